#pragma once

// Library texts around a test body, and the program the compiler makes of one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "compiler/CShaderCompiler.h"
#include "compiler/ShaderAST.h"
#include "support/JoinedMessages.h"

namespace testsupport {

// A library text named `name` whose body (between the braces) is `body`. The
// body starts on line 4.
inline std::string LibraryText(const std::string& body, const std::string& name = "Lib") {
    return "#version 1\nnuvllib \"" + name + "\"\n{\n" + body + "\n}\n";
}

// The program of the library named `name` whose body is `body`; null when
// the text does not compile to a library, with the compiler's messages in
// `messages` when it is given.
inline std::shared_ptr<shaderengine::SASTShaderProgram> CompileLibraryBody(const std::string& body,
                                                                           const std::string& name = "Lib",
                                                                           std::string* messages = nullptr) {
    shaderengine::CShaderCompiler compiler;
    if (!compiler.Build(LibraryText(body, name), name) ||
        compiler.GetFileType() != shaderengine::ENUVLFileType::Library) {
        if (messages != nullptr) {
            *messages += JoinMessages(compiler.GetCompileStatus()->errorMessages);
        }
        return nullptr;
    }
    return compiler.GetNUVLLibDescriptor()->program;
}

// As CompileLibraryBody, for a body that must compile: null with a test
// failure naming the body and the messages otherwise.
inline std::shared_ptr<shaderengine::SASTShaderProgram> ParseLibraryProgram(
    const std::string& body, const std::string& name = "Test") {
    std::string messages;
    auto program = CompileLibraryBody(body, name, &messages);
    if (!program) {
        ADD_FAILURE() << "does not parse:\n" << body << "\n" << messages;
    }
    return program;
}

}  // namespace testsupport

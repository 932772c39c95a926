#pragma once

// Shared by the tests of the GLSL program printer: NUVL program text is parsed
// as the body of a library and printed with a generator on a null device.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "glsl/CGLSLGenerator.h"
#include "graphics/CGraph.h"
#include "support/CaseLabel.h"
#include "support/LibraryText.h"
#include "tests/glsl/GLSLTestSupport.h"

namespace shaderengine::glslprinter_test {

// One printed statement list: the body of `void f(params)`, as printed inside
// it (one TAB deep).
struct BodyCase {
    const char* name;
    const char* params;
    const char* body;
    const char* expected;
};

inline void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << c.name;
}

inline std::string BodyCaseName(const ::testing::TestParamInfo<BodyCase>& info) {
    return info.param.name;
}

using glsl_test::JoinMessages;

// The program of a library whose body is `body`; null (with a test failure)
// when the text does not parse.
inline std::shared_ptr<SASTShaderProgram> ParseProgram(const std::string& body) {
    return testsupport::ParseLibraryProgram(body);
}

inline std::shared_ptr<SCustomShaderValue> Output(const std::string& name, gcommon::EShaderDataType type,
                                                  ESemantic semantic) {
    auto value = std::make_shared<SCustomShaderValue>();
    value->name = name;
    value->type = type;
    value->semantic = semantic;
    return value;
}

// A fragment stage with the outputs o_color (vec4, FS_COLOR) and o_depth
// (float, FS_DEPTH).
inline std::shared_ptr<SShaderIO> FragmentIO() {
    auto io = std::make_shared<SShaderIO>();
    io->outputs["o_color"] = Output("o_color", gcommon::EShaderDataType::Vec4, ESemantic::FS_COLOR);
    io->outputs["o_depth"] = Output("o_depth", gcommon::EShaderDataType::Float, ESemantic::FS_DEPTH);
    return io;
}

// Prints programs with one generator, whose mapper and indentation carry over
// from one program to the next, and one used-uniform record.
class GLSLPrinterTest : public ::testing::Test {
protected:
    GLSLPrinterTest() = default;
    GLSLPrinterTest(bool useWebGL10, int32_t textureLod) : device(useWebGL10, textureLod) {}

    // Prints the program `body`; false when it does not parse or print.
    bool Print(const std::string& body, std::string& text,
               gcommon::EShaderStage stage = gcommon::EShaderStage::Fragment,
               const std::shared_ptr<SShaderIO>& io = nullptr) {
        const auto program = ParseProgram(body);
        return program && generator.CreateShaderProgram(stage, text, usedUniforms, program, io, renderParam);
    }

    // The printed program, or a test failure with the generator's messages.
    std::string PrintOrFail(const std::string& body,
                            gcommon::EShaderStage stage = gcommon::EShaderStage::Fragment,
                            const std::shared_ptr<SShaderIO>& io = nullptr) {
        std::string text;
        if (!Print(body, text, stage, io)) {
            ADD_FAILURE() << "does not print:\n" << body << "\n" << Messages();
        }
        return text;
    }

    // The statements of `void f(params) { body }` as printed, without the
    // header and the braces of the function.
    std::string PrintBody(const std::string& params, const std::string& body,
                          gcommon::EShaderStage stage = gcommon::EShaderStage::Fragment,
                          const std::shared_ptr<SShaderIO>& io = nullptr) {
        const std::string text = PrintOrFail("void f(" + params + ")\n{\n" + body + "\n}", stage, io);
        const size_t open = text.find("{\n");
        const size_t close = text.rfind("}\n");
        if (open == std::string::npos || close == std::string::npos || close < open + 2) {
            ADD_FAILURE() << "unexpected function text: " << testsupport::CaseLabel(text, 200);
            return text;
        }
        return text.substr(open + 2, close - open - 2);
    }

    // The names in the used-uniform record, joined by " ".
    std::string UsedNames() const {
        std::string names;
        for (const auto& entry : usedUniforms) {
            names += names.empty() ? "" : " ";
            names += entry.first;
        }
        return names;
    }

    std::string Messages() const { return JoinMessages(generator.GetCompileStatus()->errorMessages); }

    graphgl::CGraph device;
    CGLSLGenerator generator{&device};
    GLSLUsedUniforms usedUniforms;
    SCustomShaderRenderParam renderParam;  // colour space 0: linear
};

// Runs one table of body cases.
class BodyTest : public GLSLPrinterTest, public ::testing::WithParamInterface<BodyCase> {};

}  // namespace shaderengine::glslprinter_test

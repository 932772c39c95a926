#pragma once

// Shared by the tests of the ShaderLab program printer: NUVL program text is
// parsed as the body of a library and printed with a fresh generator.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "shaderlab/CShaderLabGenerator.h"
#include "support/LibraryText.h"

namespace shaderengine::programprinter_test {

// One printed statement list: the body of a function with the given
// parameters, statements as printed inside it (one TAB deep).
struct BodyCase {
    const char* name;
    const char* params;
    const char* body;
    const char* expected;
};

inline void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << c.name;
}

// One printed program: NUVL program text in, the whole Cg text out.
struct ProgramCase {
    const char* name;
    const char* program;
    const char* expected;
};

inline void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.name;
}

inline std::string JoinMessages(const std::vector<std::string>& messages) {
    std::string joined;
    for (const auto& message : messages) {
        joined += message;
    }
    return joined;
}

// The program of a library whose body is `body`; null (with a test failure)
// when the text does not parse.
inline std::shared_ptr<SASTShaderProgram> ParseProgram(const std::string& body) {
    return testsupport::ParseLibraryProgram(body);
}

class ProgramPrinterTest : public ::testing::Test {
protected:
    // Prints the program `body`; false when it does not parse or print.
    bool Print(const std::string& body, std::string& text,
               gcommon::EShaderStage stage = gcommon::EShaderStage::Vertex,
               const std::shared_ptr<SShaderIO>& io = nullptr, const ShaderLabBlendAttributes& blend = {}) {
        const auto program = ParseProgram(body);
        return program && generator.CreateShaderProgram(stage, text, program, io, blend);
    }

    // The printed program, or a test failure with the generator's messages.
    std::string PrintOrFail(const std::string& body,
                            gcommon::EShaderStage stage = gcommon::EShaderStage::Vertex,
                            const std::shared_ptr<SShaderIO>& io = nullptr,
                            const ShaderLabBlendAttributes& blend = {}) {
        std::string text;
        if (!Print(body, text, stage, io, blend)) {
            ADD_FAILURE() << "does not print:\n" << body << "\n" << Messages();
        }
        return text;
    }

    // The statements of `void f(params) { body }` as printed, without the
    // header and the braces of the function.
    std::string PrintBody(const std::string& params, const std::string& body,
                          gcommon::EShaderStage stage = gcommon::EShaderStage::Vertex) {
        const std::string text = PrintOrFail("void f(" + params + ")\n{\n" + body + "\n}", stage);
        const size_t open = text.find("{\n");
        const size_t close = text.rfind("}\n");
        if (open == std::string::npos || close == std::string::npos || close < open + 2) {
            ADD_FAILURE() << "unexpected function text: " << text;
            return text;
        }
        return text.substr(open + 2, close - open - 2);
    }

    std::string Messages() const { return JoinMessages(generator.GetCompileStatus()->errorMessages); }

    CShaderLabGenerator generator{nullptr};
};

// Runs one table of body cases.
class BodyTest : public ProgramPrinterTest, public ::testing::WithParamInterface<BodyCase> {};

inline std::string BodyCaseName(const ::testing::TestParamInfo<BodyCase>& info) {
    return info.param.name;
}

// Runs one table of program cases.
class ProgramCaseTest : public ProgramPrinterTest, public ::testing::WithParamInterface<ProgramCase> {};

inline std::string ProgramCaseName(const ::testing::TestParamInfo<ProgramCase>& info) {
    return info.param.name;
}

}  // namespace shaderengine::programprinter_test

#pragma once

// The fixture of the program-printer tests of both back ends: NUVL program
// text is parsed as the body of a library and printed with one generator,
// whose registrations and indentation carry over from one program to the
// next. A back end gives it a rig (see CProgramPrinterTest), so this header
// needs neither back end.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "compiler/ShaderAST.h"
#include "generator/CustomShaderRecords.h"
#include "support/CaseLabel.h"
#include "support/JoinedMessages.h"
#include "support/LibraryText.h"
#include "support/SmallStack.h"

namespace testsupport {

// One printed statement list: the body of `void f(params)`, as printed inside
// it (one TAB deep).
struct SBodyCase : SLabelledCase {
    const char* params;
    const char* body;
    const char* expected;
};

// One printed program: program text in, the whole printed text out.
struct SProgramCase : SLabelledCase {
    const char* program;
    const char* expected;
};

// One program that does not print, with the generator's messages joined.
struct SFailureCase : SLabelledCase {
    const char* program;
    const char* messages;
};

// The fixture over a back end's rig `TRig`, which holds `generator` and what
// its printer reads besides the program, and gives
//   static constexpr gcommon::EShaderStage kStage;  // the stage printed for by default
//   bool PrintProgram(stage, text, program, io);    // the printer's call
template <typename TRig>
class CProgramPrinterTest : public ::testing::Test, public TRig {
protected:
    using TRig::TRig;
    using Program = std::shared_ptr<shaderengine::SASTShaderProgram>;
    using IO = std::shared_ptr<shaderengine::SShaderIO>;

    // Prints the program `body`; false when it does not parse or print.
    bool Print(const std::string& body, std::string& text, gcommon::EShaderStage stage = TRig::kStage,
               const IO& io = nullptr) {
        const Program program = ParseLibraryProgram(body);
        return program && this->PrintProgram(stage, text, program, io);
    }

    // The printed program, or a test failure with the generator's messages.
    std::string PrintOrFail(const std::string& body, gcommon::EShaderStage stage = TRig::kStage,
                            const IO& io = nullptr) {
        std::string text;
        if (!Print(body, text, stage, io)) {
            ADD_FAILURE() << "does not print:\n" << body << "\n" << Messages();
        }
        return text;
    }

    // The statements of `void f(params) { body }` as printed, without the
    // header and the braces of the function.
    std::string PrintBody(const std::string& params, const std::string& body,
                          gcommon::EShaderStage stage = TRig::kStage, const IO& io = nullptr) {
        const std::string text = PrintOrFail("void f(" + params + ")\n{\n" + body + "\n}", stage, io);
        const size_t open = text.find("{\n");
        const size_t close = text.rfind("}\n");
        if (open == std::string::npos || close == std::string::npos || close < open + 2) {
            ADD_FAILURE() << "unexpected function text: " << CaseLabel(text, 200);
            return text;
        }
        return text.substr(open + 2, close - open - 2);
    }

    // Prints `program` on a thread with the stack the library promises its
    // hosts.
    bool PrintOnHostStack(const Program& program, gcommon::EShaderStage stage = TRig::kStage,
                          const IO& io = nullptr) {
        bool printed = false;
        RunOnStack(kHostStackBytes, [&] {
            std::string text;
            printed = this->PrintProgram(stage, text, program, io);
        });
        return printed;
    }

    std::string Messages() const { return JoinMessages(this->generator.GetCompileStatus()->errorMessages); }
};

// Runs one table of body cases.
template <typename TRig>
class CBodyTest : public CProgramPrinterTest<TRig>, public ::testing::WithParamInterface<SBodyCase> {};

// Runs one table of program cases.
template <typename TRig>
class CProgramCaseTest : public CProgramPrinterTest<TRig>,
                         public ::testing::WithParamInterface<SProgramCase> {};

}  // namespace testsupport

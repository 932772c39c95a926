// The entry refuses a shader or host-library text longer than 2^31 - 1 bytes
// as a compile error, before it copies the text. The texts are real texts of
// 2^31 bytes whose memory costs a few MiB (tests/HugeText.h).
#include <gtest/gtest.h>

#include <string>

#include "compiler/CShaderCompiler.h"
#include "library.h"
#include "support/CaseLabel.h"
#include "support/HugeText.h"

namespace {

using shaderengine::CShaderCompiler;

// The smallest length that is refused: the messages below give the limit as 2147483647, so this is
// 2147483648 bytes, one past it.
constexpr size_t kTooLong = CShaderCompiler::kMaxTextLength + 1;

// Passed when the host library is the huge text, so that the library is the only text over the
// limit.
const char* const kShader = "#version 1\nnuvl \"S\"\n{\n}\n";

struct SHugeCase : testsupport::SLabelledCase {
    bool hugeShader;  // otherwise the host library is the huge text
    // The exact text expected in the log buffer, line breaks included.
    std::string log;
    // What the call itself must print, empty when nothing may reach standard output.
    std::string standardOutput;
};

class EntryTextLength : public testing::TestWithParam<SHugeCase> {};

TEST_P(EntryTextLength, TooLongTextIsACompileError) {
    // Has to outlive the call, because the entry gets a bare pointer into it, either as the shader
    // or through libSources.
    const testsupport::CHugeText huge(kTooLong, 'a');
    ASSERT_NE(huge.c_str(), nullptr);
    const char* libSources[] = {GetParam().hugeShader ? "#version 1\nnuvllib \"L\"\n{\n}\n" : huge.c_str()};
    const char* libNames[] = {"Big/Lib"};
    char log[1024];
    int logLength = 0;
    int logWritten = 0;
    // Starts as true so that the check for false proves that the entry wrote it.
    bool succeeded = true;
    testing::internal::CaptureStdout();
    const char* text = CompileNUVL2Lab(GetParam().hugeShader ? huge.c_str() : kShader, "Big", libSources,
                                       libNames, 1, log, sizeof log, &logLength, &logWritten, &succeeded);
    // Reading the captured text also ends the capture, so this comes before the other checks:
    // their failure messages then reach the real output.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), GetParam().standardOutput);
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(logWritten, 1);
    EXPECT_EQ(log, GetParam().log);
    // The reported length counts the terminating null, hence one more than the string's size.
    EXPECT_EQ(logLength, static_cast<int>(GetParam().log.size() + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EntryTextLength,
    testing::Values(SHugeCase{"Shader", true,
                              "[ShaderCompileError] Big : Shader text too long.\n"
                              "The text has 2147483648 bytes; at most 2147483647 bytes can be compiled.\n",
                              ""},
                    SHugeCase{"HostLibrary", false,
                              "Big/Lib : Shader text too long.\n"
                              "The text has 2147483648 bytes; at most 2147483647 bytes can be compiled.\n",
                              "[ShaderCompileError] shader: Big/Lib.\n"}),
    [](const testing::TestParamInfo<SHugeCase>& info) { return std::string(info.param.label); });

}  // namespace

// Tests of the exported entry CompileNUVL2Lab and its helpers Compile,
// CompileLib and OutputLog: every path of a call, the log protocol, the line
// on standard output and the handling of null pointers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "library.h"
#include "support/CaseLabel.h"
#include "support/EntryCall.h"

using testsupport::Call;
using testsupport::kFill;
using testsupport::kUntouched;
using testsupport::SCallResult;
using testsupport::SLibrary;

namespace {

// A shader without passes: the smallest text that compiles and generates.
const std::string kEmptyShader = "#version 1\nnuvl \"Declared\"\n{\n}\n";
// Compared with the returned text as a whole, so each tab and newline counts.
const std::string kEmptyShaderLab =
    "Shader \"Declared\"\n"
    "{\n"
    "\tProperties\n"
    "\t{\n"
    "\t}\n"
    "\tSubShader\n"
    "\t{\n"
    "\t\tTags { \"RenderType\"=\"Opaque\" \"Queue\"=\"Geometry+-2147483648\" }\n"
    "\t\tLOD 100\n"
    "\t}\n"
    "}\n";

// One pass with both stage programs; the fragment program includes the library "Host/Lib".
const std::string kPassShader = R"(#version 1
nuvl "Pass"
{
	pass Geometry_Opaque
	{
		attribute { vec3 pos : VS_POSITION; }
		output vertex { vec4 clip : VS_OUT_POSITION; }
		shader vertex
		{
			void main() { clip = vec4(pos, 1.0); }
		}
		output fragment { vec4 col : FS_COLOR; }
		shader fragment
		{
			#include "Host/Lib"
			void main() { col = vec4(1.0); }
		}
	}
}
)";

// A library declared as declaredName with one function: «float <function>() { return 1.0; }».
std::string OneFunctionLibrary(const std::string& declaredName, const std::string& function) {
    // The declared name decides which include finds the library. The function name is what tests
    // search for in the generated text, so a distinct one shows whose library was used.
    return "#version 1\nnuvllib \"" + declaredName + "\"\n{\n\tfloat " + function +
           "()\n\t{\n\t\treturn 1.0;\n\t}\n}\n";
}

// The declared name must stay equal to the include in kPassShader, or the tests that look for
// HostHelper find nothing.
const std::string kHostLib = OneFunctionLibrary("Host/Lib", "HostHelper");

// A host library that declares the name of a core library.
const std::string kFakeCoreLib = OneFunctionLibrary("NUVLCore/Common", "Hijack");

// Compiles as a library, yet is the wrong kind of text where a shader is expected, so it serves
// for both outcomes.
const std::string kEmptyLib = "#version 1\nnuvllib \"L\"\n{\n}\n";

// Texts that stop the tokenizer at '$'.
const std::string kBrokenShader = "#version 1\nnuvl \"S\"\n{\n$\n}\n";
const std::string kBrokenLib = "#version 1\nnuvllib \"L\"\n{\n$\n}\n";

// The tokenizer's two messages for kBrokenShader and kBrokenLib, joined as the log joins them.
std::string TokenizeError(const std::string& compileName) {
    // The messages start with the name the caller passed, not the one the text declares: "mylib"
    // gives "mylib : Shader tokenize error occurred.", and an empty name leaves the line starting
    // with " : ".
    return compileName + " : Shader tokenize error occurred.\nInvalid charactor : $\nUnknown token found.\n" +
           "Analyze Token Error.\n";
}

// A uniform type that the ShaderLab properties do not accept: generation fails.
const std::string kGenerateErrorShader = R"(#version 1
nuvl "Declared"
{
	pass Geometry_Opaque
	{
		uniform vertex { vec3 tint; }
	}
}
)";

// Requires from to be at most bytes.size(). When they are equal the range is empty and the result
// is true.
bool AllBytesAre(const std::vector<char>& bytes, std::size_t from, char value) {
    return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(),
                       [value](char c) { return c == value; });
}

// Checks a copied log message: whole, zero-terminated, zero-filled to the end, length plus one reported.
void ExpectLogCopied(const SCallResult& result, const std::string& message) {
    EXPECT_EQ(result.logWritten, 1);
    // The reported length counts the terminator: "Success!!" has 9 characters and reports 10.
    EXPECT_EQ(result.logLength, static_cast<int>(message.size()) + 1);
    EXPECT_EQ(result.Log(), message);
    // Starting at message.size() covers the terminator itself as well as the unused tail of the
    // buffer.
    EXPECT_TRUE(AllBytesAre(result.buffer, message.size(), '\0'));
}

// Checks a log message that was not copied: buffer and length untouched.
void ExpectLogNotCopied(const SCallResult& result) {
    // The flag is written even when the message is not: it becomes 0 while the length keeps its
    // preset value, so a caller must look at the flag before using the length.
    EXPECT_EQ(result.logWritten, 0);
    EXPECT_EQ(result.logLength, kUntouched);
    EXPECT_TRUE(AllBytesAre(result.buffer, 0, kFill));
}

// Covers the text and the success flag only. The log differs by kind of failure, so callers pair
// this with ExpectLogCopied.
void ExpectFailed(const SCallResult& result) {
    EXPECT_EQ(result.text, "");
    EXPECT_FALSE(result.succeeded);
}

// Runs a call and returns what it wrote to standard output.
std::string StdoutOf(const std::string& source, const std::vector<SLibrary>& libraries, SCallResult& result) {
    // GoogleTest allows one stdout capture at a time, so this must not be called while another
    // capture is open. The call's own result goes out through the parameter, since the return
    // value is the captured text.
    testing::internal::CaptureStdout();
    result = Call(source, "Host", libraries);
    return testing::internal::GetCapturedStdout();
}

TEST(Entry, SuccessReturnsShaderLabTextAndSuccessLog) {
    // The source declares "Declared" and the call passes "Host"; the expected text carries the
    // declared name.
    const SCallResult result = Call(kEmptyShader, "Host");
    EXPECT_EQ(result.text, kEmptyShaderLab);
    EXPECT_TRUE(result.succeeded);
    ExpectLogCopied(result, "Success!!");
}

TEST(Entry, EmptyShaderTextEndsTheCallAtOnce) {
    // The cast gives both list elements the type const char*; a bare nullptr has a type of its
    // own, and the list's element type could not be deduced.
    for (const char* source : {"", static_cast<const char*>(nullptr)}) {
        std::vector<char> buffer(16, kFill);
        int logLength = kUntouched;
        int logWritten = kUntouched;
        // Preset to true so that the false expected below can only come from the call writing it.
        bool succeeded = true;
        // The library arrays are null although the count says 2: they must not be read.
        const char* text =
            CompileNUVL2Lab(source, "Host", nullptr, nullptr, 2, buffer.data(),
                            static_cast<int>(buffer.size()), &logLength, &logWritten, &succeeded);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "");
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(logLength, kUntouched);
        // Here even the written flag stays untouched, unlike a message that does not fit, where
        // the flag is set to 0. The success flag is the only output this path writes.
        EXPECT_EQ(logWritten, kUntouched);
        EXPECT_TRUE(AllBytesAre(buffer, 0, kFill));
    }
}

// The log message is copied whole or not at all, whatever the path.
struct SLogSizeCase : testsupport::SLabelledCase {
    // A pointer, because the test recognises the successful case by the address of kEmptyShader.
    const std::string* source;
    std::string message;
    // The size for the call's log buffer; zero and negative sizes are among the cases.
    int bufferSize;
    bool copied;
};

class LogSize : public testing::TestWithParam<SLogSizeCase> {};

TEST_P(LogSize, CopiesTheMessageWholeOrNotAtAll) {
    const SLogSizeCase& c = GetParam();
    const SCallResult result = Call(*c.source, "Host", {}, c.bufferSize);
    // Compares addresses, not contents: a case that points to a copy of the empty shader would be
    // expected to fail.
    const bool success = c.source == &kEmptyShader;
    EXPECT_EQ(result.succeeded, success);
    // The text and the success flag do not depend on the log: with 9 bytes for "Success!!" the
    // message is lost, but the full ShaderLab text still comes back.
    EXPECT_EQ(result.text, success ? kEmptyShaderLab : "");
    if (c.copied) {
        ExpectLogCopied(result, c.message);
    } else {
        ExpectLogNotCopied(result);
    }
}

// Declared ahead of the cases below, which take their buffer sizes from its length: size plus one
// fits exactly, the bare size is one byte short.
const std::string kBrokenShaderLog = "[ShaderCompileError] " + TokenizeError("Host");

// "Success!!" needs 9 characters and a terminator, so 10 bytes take it and 9 do not. By the same
// count an empty message needs one byte, and with size 0 even that is not copied.
INSTANTIATE_TEST_SUITE_P(
    Entry, LogSize,
    testing::Values(SLogSizeCase{"SuccessFitsExactly", &kEmptyShader, "Success!!", 10, true},
                    SLogSizeCase{"SuccessOneByteShort", &kEmptyShader, "Success!!", 9, false},
                    SLogSizeCase{"SuccessZeroSize", &kEmptyShader, "Success!!", 0, false},
                    SLogSizeCase{"SuccessNegativeSize", &kEmptyShader, "Success!!", -1, false},
                    SLogSizeCase{"ErrorFitsExactly", &kBrokenShader, kBrokenShaderLog,
                                 static_cast<int>(kBrokenShaderLog.size()) + 1, true},
                    SLogSizeCase{"ErrorOneByteShort", &kBrokenShader, kBrokenShaderLog,
                                 static_cast<int>(kBrokenShaderLog.size()), false},
                    SLogSizeCase{"ErrorZeroSize", &kBrokenShader, kBrokenShaderLog, 0, false},
                    // A library passed as the shader: the empty message fits a buffer of one byte.
                    SLogSizeCase{"EmptyMessageFitsOneByte", &kEmptyLib, "", 1, true},
                    SLogSizeCase{"EmptyMessageZeroSize", &kEmptyLib, "", 0, false}),
    [](const testing::TestParamInfo<SLogSizeCase>& info) { return std::string(info.param.label); });

TEST(Entry, NullLogBufferIsNeverWritten) {
    for (const std::string* source : {&kEmptyShader, &kBrokenShader}) {
        int logLength = kUntouched;
        int logWritten = kUntouched;
        bool succeeded = false;
        // The size of 64 claims room that the null buffer does not have, so the pointer itself
        // must be checked and not only the size.
        CompileNUVL2Lab(source->c_str(), "Host", nullptr, nullptr, 0, nullptr, 64, &logLength, &logWritten,
                        &succeeded);
        EXPECT_EQ(logWritten, 0);
        EXPECT_EQ(logLength, kUntouched);
        EXPECT_EQ(succeeded, source == &kEmptyShader);
    }
}

TEST(Entry, NullFlagPointersAreNotWritten) {
    char buffer[32];
    const char* text = CompileNUVL2Lab(kEmptyShader.c_str(), "Host", nullptr, nullptr, 0, buffer,
                                       sizeof(buffer), nullptr, nullptr, nullptr);
    // Copied into a string before the next call, because a returned pointer is only good until
    // this thread calls the entry again.
    EXPECT_EQ(std::string(text), kEmptyShaderLab);
    EXPECT_STREQ(buffer, "Success!!");
    // The error message is longer than the 32 bytes of the buffer, so it is not copied and only
    // the returned text is checked.
    text = CompileNUVL2Lab(kBrokenShader.c_str(), "Host", nullptr, nullptr, 0, buffer, sizeof(buffer),
                           nullptr, nullptr, nullptr);
    EXPECT_STREQ(text, "");
}

TEST(Entry, NullShaderNameIsTheEmptyName) {
    SCallResult result;
    // The result is filled by hand so that ExpectLogCopied can check a call made with a null name.
    // The 256 bytes hold the whole message and leave a tail for the zero-fill check.
    result.buffer.assign(256, kFill);
    const char* text =
        CompileNUVL2Lab(kBrokenShader.c_str(), nullptr, nullptr, nullptr, 0, result.buffer.data(), 256,
                        &result.logLength, &result.logWritten, &result.succeeded);
    EXPECT_STREQ(text, "");
    ExpectLogCopied(result, "[ShaderCompileError] " + TokenizeError(""));
}

TEST(Entry, NullLibraryTextsAreEmptyTexts) {
    // An empty library text is no library: its compilation fails and names the library on standard output.
    const char* names[] = {"nolib"};
    int logLength = kUntouched;
    int logWritten = kUntouched;
    bool succeeded = true;
    char buffer[512];
    testing::internal::CaptureStdout();
    // The whole array of texts is null although the count is 1, so the entry has to take the
    // missing array as one empty text. The name still comes from the other array.
    const char* text = CompileNUVL2Lab(kEmptyShader.c_str(), "Host", nullptr, names, 1, buffer,
                                       sizeof(buffer), &logLength, &logWritten, &succeeded);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ShaderCompileError] shader: nolib.\n");
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(succeeded);
    // An empty library text does reach the log, whereas an empty shader text ends the call before
    // the log outputs are touched.
    EXPECT_EQ(logWritten, 1);

    // A null name is the empty name.
    const char* sources[] = {kBrokenLib.c_str()};
    // This time the array exists and its single element is null. The library text is broken on
    // purpose, because only a failure makes the name visible.
    const char* nullNames[] = {nullptr};
    testing::internal::CaptureStdout();
    CompileNUVL2Lab(kEmptyShader.c_str(), "Host", sources, nullNames, 1, buffer, sizeof(buffer), &logLength,
                    &logWritten, &succeeded);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ShaderCompileError] shader: .\n");
    EXPECT_EQ(std::string(buffer), TokenizeError(""));
}

TEST(Entry, NegativeLibraryCountMeansNone) {
    int logLength = kUntouched;
    int logWritten = kUntouched;
    bool succeeded = false;
    // With null arrays nothing can be read for a count of -3; the shader must compile as it does
    // with a count of 0.
    const char* text = CompileNUVL2Lab(kEmptyShader.c_str(), "Host", nullptr, nullptr, -3, nullptr, 0,
                                       &logLength, &logWritten, &succeeded);
    EXPECT_EQ(std::string(text), kEmptyShaderLab);
    EXPECT_TRUE(succeeded);
}

TEST(Entry, ShaderCompileErrorLogsPrefixedMessagesAndNothingOnStdout) {
    SCallResult result;
    // StdoutOf fills result, so it has to run before the checks that read it.
    EXPECT_EQ(StdoutOf(kBrokenShader, {}, result), "");
    ExpectFailed(result);
    ExpectLogCopied(result, "[ShaderCompileError] " + TokenizeError("Host"));
}

TEST(Entry, LibraryCompileErrorLogsBareMessagesAndNamesTheLibraryOnStdout) {
    // The shader is broken too: it is never compiled, so its messages never show.
    SCallResult result;
    EXPECT_EQ(StdoutOf(kBrokenShader, {{"mylib", kBrokenLib}}, result),
              "[ShaderCompileError] shader: mylib.\n");
    ExpectFailed(result);
    // The messages lack the "[ShaderCompileError] " prefix that a shader's messages get; for a
    // library that tag appears on standard output only.
    ExpectLogCopied(result, TokenizeError("mylib"));
}

// The order is that of byte values: 'B' is 66 and 'a' is 97, so the libraries passed as b, a, B
// compile as B, a, b. The first failure ends the call, so exactly one name is printed.
TEST(Entry, HostLibrariesCompileInByteOrderOfTheirNames) {
    SCallResult result;
    // "B" sorts before "a" and compiles; "a" fails before "b" is reached.
    EXPECT_EQ(StdoutOf(kEmptyShader, {{"b", kBrokenLib}, {"a", kBrokenLib}, {"B", kEmptyLib}}, result),
              "[ShaderCompileError] shader: a.\n");
    ExpectFailed(result);
    ExpectLogCopied(result, TokenizeError("a"));
}

TEST(Entry, LibraryNameGivenTwiceKeepsItsFirstText) {
    SCallResult result;
    // The second text is broken, yet nothing is printed and the call succeeds: a repeated name is
    // dropped before its text is compiled.
    EXPECT_EQ(StdoutOf(kEmptyShader, {{"dup", kEmptyLib}, {"dup", kBrokenLib}}, result), "");
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.text, kEmptyShaderLab);

    // With the texts swapped the call fails, which shows that the first text is kept for its
    // position and not because it compiles.
    EXPECT_EQ(StdoutOf(kEmptyShader, {{"dup", kBrokenLib}, {"dup", kEmptyLib}}, result),
              "[ShaderCompileError] shader: dup.\n");
    ExpectFailed(result);
    ExpectLogCopied(result, TokenizeError("dup"));
}

// A text of the wrong kind ends the call with an empty log message.
struct SWrongKindCase : testsupport::SLabelledCase {
    std::string source;
    std::vector<SLibrary> libraries;
};

// A text of the wrong kind is one that compiles but is a library where a shader is expected, or
// the reverse.
class WrongKind : public testing::TestWithParam<SWrongKindCase> {};

TEST_P(WrongKind, EndsTheCallWithAnEmptyMessage) {
    SCallResult result;
    // Standard output stays empty even when a library is at fault, unlike a library that fails to
    // compile, whose name is printed.
    EXPECT_EQ(StdoutOf(GetParam().source, GetParam().libraries, result), "");
    ExpectFailed(result);
    // An empty message still counts as copied: the flag is 1 and the length is 1, for the
    // terminator alone.
    ExpectLogCopied(result, "");
}

// In the second case the shader would compile by itself, so the failure can only come from the
// library. In the third, compiling the shader would put its tokenizer messages into the log.
INSTANTIATE_TEST_SUITE_P(
    Entry, WrongKind,
    testing::Values(SWrongKindCase{"LibraryAsShader", kEmptyLib, {}},
                    SWrongKindCase{"ShaderAsLibrary", kEmptyShader, {{"lib", kEmptyShader}}},
                    // The shader is not compiled after the failing library.
                    SWrongKindCase{
                        "ShaderAsLibraryBeforeBrokenShader", kBrokenShader, {{"lib", kEmptyShader}}}),
    [](const testing::TestParamInfo<SWrongKindCase>& info) { return std::string(info.param.label); });

TEST(Entry, LibrariesAreFoundByTheNameTheyDeclare) {
    // Passed as "hostlib", declared and included as "Host/Lib".
    SCallResult result = Call(kPassShader, "Host", {{"hostlib", kHostLib}});
    ASSERT_TRUE(result.succeeded) << result.Log();
    // No main function calls HostHelper, so its name can reach the output only through the
    // include.
    EXPECT_NE(result.text.find("HostHelper"), std::string::npos);

    // Without the library the include names nothing and is skipped.
    result = Call(kPassShader, "Host");
    // Success is asserted first, because an include that finds no library is not an error; the
    // function is merely absent from the text.
    ASSERT_TRUE(result.succeeded) << result.Log();
    EXPECT_EQ(result.text.find("HostHelper"), std::string::npos);
}

TEST(Entry, HostLibraryNeverReplacesACoreLibrary) {
    // The core libraries are registered before every host library, whether its name sorts after them
    // ("fake") or before them ("A").
    for (const char* name : {"fake", "A"}) {
        const SCallResult result = Call(kPassShader, "Host", {{name, kFakeCoreLib}});
        // A declared name that is already taken does not fail the call either: the host library
        // loses its place and the core library stays.
        ASSERT_TRUE(result.succeeded) << name << ": " << result.Log();
        EXPECT_EQ(result.text.find("Hijack"), std::string::npos) << name;
    }
}

TEST(Entry, HostLibraryThatDeclaresACoreNameIsStillCompiled) {
    // The name is already held by a core library, so this text could never be registered. Its '$'
    // shows that it is compiled all the same, and that its error ends the call.
    const std::string brokenFakeCore = "#version 1\nnuvllib \"NUVLCore/Common\"\n{\n$\n}\n";
    SCallResult result;
    EXPECT_EQ(StdoutOf(kPassShader, {{"A", brokenFakeCore}}, result), "[ShaderCompileError] shader: A.\n");
    ExpectFailed(result);
    ExpectLogCopied(result, TokenizeError("A"));
}

TEST(Entry, FirstHostLibraryInNameOrderKeepsADeclaredName) {
    // Both declare "Host/Lib"; "a" is compiled and registered first although it is passed second.
    const std::string libraryA = OneFunctionLibrary("Host/Lib", "FromA");
    // The two libraries differ only in their function name, so the output tells which of them the
    // include found.
    const std::string libraryB = OneFunctionLibrary("Host/Lib", "FromB");
    const SCallResult result = Call(kPassShader, "Host", {{"b", libraryB}, {"a", libraryA}});
    ASSERT_TRUE(result.succeeded) << result.Log();
    EXPECT_NE(result.text.find("FromA"), std::string::npos);
    EXPECT_EQ(result.text.find("FromB"), std::string::npos);
}

// Parse errors take the same paths as tokenize errors: a shader's messages get the prefix and nothing goes
// to standard output; a library's messages go bare, and standard output names the library.
struct SParseErrorCase : testsupport::SLabelledCase {
    std::string source;
    std::vector<SLibrary> libraries;
    // The complete expected message, including the prefix where the failing text is the shader.
    std::string log;
    // Empty when the shader fails, and the line that names the library when a library fails.
    std::string standardOutput;
};

class ParseError : public testing::TestWithParam<SParseErrorCase> {};

TEST_P(ParseError, LogsTheLocatedMessages) {
    const SParseErrorCase& c = GetParam();
    SCallResult result;
    EXPECT_EQ(StdoutOf(c.source, c.libraries, result), c.standardOutput);
    ExpectFailed(result);
    ExpectLogCopied(result, c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Entry, ParseError,
    testing::Values(
        SParseErrorCase{
            "Shader",
            "#version 1\nnuvl \"S\"\n{\n\tpass Nowhere\n\t{\n\t}\n}\n",
            {},
            "[ShaderCompileError] Host(4) : Shader parsing error occurred.\n"
            "> \tpass Nowhere\n"
            "Failed to parse shader pass. Invalid ShaderPassName -> NowhereFailed to read render pass.\n"
            "Failed to read NUVL.\n",
            ""},
        SParseErrorCase{"Library",
                        kEmptyShader,
                        {{"plib", "#version 1\nnuvllib \"L\"\n{\n\tfloat f(\n}\n"}},
                        "Unexpected token: }\n"
                        "plib(4) : Shader parsing error occurred.\n"
                        "> \tfloat f(\n"
                        "An unexpected token appeared.\n"
                        "Failed to read function.\n"
                        "Failed to read shader program.\n"
                        "Failed to read NUVLLib.\n",
                        "[ShaderCompileError] shader: plib.\n"}),
    [](const testing::TestParamInfo<SParseErrorCase>& info) { return std::string(info.param.label); });

TEST(Entry, GenerationErrorNamesTheHostsShaderName) {
    SCallResult result;
    // Captured here and not through StdoutOf, which fixes the shader name to "Host"; the passed
    // name "S" must differ from the declared "Declared" to show which one the message uses.
    testing::internal::CaptureStdout();
    result = Call(kGenerateErrorShader, "S");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ExpectFailed(result);
    ExpectLogCopied(
        result,
        "[ShaderGenerateError] shader: S =>vec3 cannot be used in Uniform. / UniformName: tint\n\n"
        "Failed to generate Properties code.\n\n");
}

TEST(Entry, VersionBeyondTheIntRangeFailsWithALogMessage) {
    // The number is above 2147483647, the largest 32-bit int. The call must report this as an
    // ordinary failure and not let an exception out.
    const SCallResult result = Call("#version 99999999999\nnuvl \"S\"\n{\n}\n", "Host");
    ExpectFailed(result);
    EXPECT_EQ(result.logWritten, 1);
    // Only the presence of a message is checked, not its wording.
    EXPECT_FALSE(result.Log().empty());
}

TEST(Entry, ResultIsNeverNull) {
    // One text for each way a call can end here: success, a compile error, a text of the wrong
    // kind and a generation error.
    for (const std::string* source : {&kEmptyShader, &kBrokenShader, &kEmptyLib, &kGenerateErrorShader}) {
        const char* text = CompileNUVL2Lab(source->c_str(), "Host", nullptr, nullptr, 0, nullptr, 0, nullptr,
                                           nullptr, nullptr);
        EXPECT_NE(text, nullptr);
    }
}

// --- the helpers ---

struct SOutputLogCase : testsupport::SLabelledCase {
    std::string message;
    // The size that OutputLog is told. The real buffer has 16 bytes, so a positive value must not
    // exceed 16.
    int bufferSize;
    // Passes null in place of the buffer while bufferSize stays as given.
    bool nullBuffer;
    // The expected return value: 1 when the message is copied, 0 when nothing is written.
    int result;
};

class OutputLogCopy : public testing::TestWithParam<SOutputLogCase> {};

TEST_P(OutputLogCopy, CopiesWholeOrNothing) {
    const SOutputLogCase& c = GetParam();
    std::vector<char> buffer(16, kFill);
    std::int32_t length = kUntouched;
    EXPECT_EQ(OutputLog(c.message, c.nullBuffer ? nullptr : buffer.data(), c.bufferSize, &length), c.result);
    if (c.result == 1) {
        EXPECT_EQ(length, static_cast<int>(c.message.size()) + 1);
        EXPECT_EQ(std::string(buffer.data()), c.message);
        // For "abc" with size 8, bytes 3 to 7 must be zero and bytes 8 to 15 must keep the fill
        // value.
        EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(c.message.size()),
                                buffer.begin() + c.bufferSize, [](char b) { return b == '\0'; }));
        // Nothing beyond the given size is touched.
        EXPECT_TRUE(
            std::all_of(buffer.begin() + c.bufferSize, buffer.end(), [](char b) { return b == kFill; }));
    } else {
        // OutputLog leaves the length alone when it copies nothing, which is the behaviour
        // ExpectLogNotCopied sees through the entry.
        EXPECT_EQ(length, kUntouched);
        EXPECT_TRUE(AllBytesAre(buffer, 0, kFill));
    }
}

// "abc" takes 4 bytes with its terminator, so size 4 fits and size 3 does not; the empty message
// fits 1 byte but not 0.
INSTANTIATE_TEST_SUITE_P(Entry, OutputLogCopy,
                         testing::Values(SOutputLogCase{"Fits", "abc", 8, false, 1},
                                         SOutputLogCase{"FitsExactly", "abc", 4, false, 1},
                                         SOutputLogCase{"OneByteShort", "abc", 3, false, 0},
                                         SOutputLogCase{"EmptyMessage", "", 1, false, 1},
                                         SOutputLogCase{"ZeroSize", "", 0, false, 0},
                                         SOutputLogCase{"NegativeSize", "abc", -4, false, 0},
                                         SOutputLogCase{"NullBuffer", "abc", 8, true, 0}),
                         [](const testing::TestParamInfo<SOutputLogCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(EntryHelpers, CompileAcceptsOnlyShaders) {
    // Compile takes the source as bytes, whereas CompileLib takes a string.
    auto bytes = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    std::shared_ptr<shaderengine::SAstNUVLDescriptor> descriptor;
    // Starts with some text so that the checks can tell appending from overwriting.
    std::string log = "before:";

    EXPECT_TRUE(Compile(bytes(kEmptyShader), "Host", descriptor, log));
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->name, "Declared");
    EXPECT_EQ(log, "before:");

    // Sharing ownership keeps the first descriptor alive, so a new one cannot land at its address
    // and equal pointers prove that a failed call leaves the caller's descriptor in place.
    const auto kept = descriptor;
    EXPECT_FALSE(Compile(bytes(kEmptyLib), "Host", descriptor, log));
    EXPECT_EQ(descriptor, kept);
    EXPECT_EQ(log, "before:");

    EXPECT_FALSE(Compile(bytes(kBrokenShader), "Host", descriptor, log));
    EXPECT_EQ(descriptor, kept);
    // Compile adds the prefix itself and appends to what the log already holds.
    EXPECT_EQ(log, "before:[ShaderCompileError] " + TokenizeError("Host"));
}

TEST(EntryHelpers, CompileLibAcceptsOnlyLibraries) {
    std::shared_ptr<shaderengine::SAstNUVLLibDescriptor> descriptor;
    std::string log;

    testing::internal::CaptureStdout();
    EXPECT_TRUE(CompileLib(kHostLib, "hostlib", descriptor, log));
    // A shader given as a library returns false without a message or output, and the descriptor
    // from the call before survives, as its name below shows.
    EXPECT_FALSE(CompileLib(kEmptyShader, "shader", descriptor, log));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->name, "Host/Lib");
    EXPECT_EQ(log, "");

    const auto kept = descriptor;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(CompileLib(kBrokenLib, "broken", descriptor, log));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ShaderCompileError] shader: broken.\n");
    EXPECT_EQ(descriptor, kept);
    // Unlike Compile, CompileLib leaves its messages without a prefix and prints the line with the
    // library's name itself.
    EXPECT_EQ(log, TokenizeError("broken"));
}

}  // namespace

// The sample shaders of examples/shaders against their reviewed ShaderLab
// texts in tests/golden, through the entry and through the nuvl-host program.
//
// To regenerate the golden files after an intended change of the output:
//   NUVL_UPDATE_GOLDEN=1 ./build/tests/test_library --gtest_filter='Samples/SampleGolden.*'
// then review the diff of tests/golden/ before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "support/EntryCall.h"
#include "support/TempDir.h"

using testsupport::Call;
using testsupport::GoldenPath;
using testsupport::ReadFile;
using testsupport::SampleLibraries;
using testsupport::SampleNames;
using testsupport::SamplePath;
using testsupport::SCallResult;
using testsupport::SCommandRun;
using testsupport::ShellQuoted;

namespace {

// Only the exact value "1" switches to rewriting; unset, empty, "0" or "true" all leave the tests
// comparing. The null check has to come first, since a std::string cannot be built from the null
// pointer getenv returns for an unset variable.
bool UpdatingGolden() {
    const char* update = std::getenv("NUVL_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

// The sample name becomes the last part of the test name, as in
// Samples/SampleGolden.CompilesToItsGoldenText/textured. GoogleTest accepts only unique names of
// letters, digits and underscores here, so a sample file name with a hyphen would break the
// registration.
std::string SampleTestName(const testing::TestParamInfo<std::string>& info) {
    return info.param;
}

class SampleGolden : public testing::TestWithParam<std::string> {};

TEST_P(SampleGolden, CompilesToItsGoldenText) {
    const std::string& sample = GetParam();
    const SCallResult result = Call(ReadFile(SamplePath(sample)), sample + ".nuvl", SampleLibraries());
    // Stops the test before the update branch, so a sample that fails to compile cannot overwrite
    // its golden file with a failed result.
    ASSERT_TRUE(result.succeeded) << result.Log();
    EXPECT_EQ(result.Log(), "Success!!");
    if (UpdatingGolden()) {
        testsupport::WriteFile(GoldenPath(sample), result.text);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(GoldenPath(sample)))
        << GoldenPath(sample) << " is missing; run this test with NUVL_UPDATE_GOLDEN=1 and review the file";
    EXPECT_EQ(result.text, ReadFile(GoldenPath(sample)));
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleGolden, testing::ValuesIn(SampleNames()), SampleTestName);

// Covers the direction the parameterized test cannot see: when a sample is renamed or removed, its
// old golden text would otherwise stay behind unnoticed.
TEST(SampleGoldenFiles, EveryGoldenFileBelongsToASample) {
    const std::vector<std::string> samples = SampleNames();
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(NUVL_SOURCE_DIR) + "/tests/golden")) {
        // The iteration is not recursive and also meets the folders glsl430 and webgl1, which hold
        // the GLSL texts and are skipped here by their extension.
        if (entry.path().extension() != ".shaderlab") {
            continue;
        }
        const std::string stem = entry.path().stem().string();
        EXPECT_NE(std::find(samples.begin(), samples.end(), stem), samples.end())
            << entry.path() << " has no sample shader";
    }
}

// --- nuvl-host ---

// Runs nuvl-host with the given arguments (already quoted where needed).
SCommandRun RunHost(const std::string& arguments) {
    return testsupport::RunCommand(ShellQuoted(NUVL_HOST_PATH) + " " + arguments);
}

// Yields one option per library, such as -l 'toon=<path>/toon.nuvllib', each with a leading space
// so that they can be joined directly. Name and path are quoted together because the shell must
// pass them on as a single argument.
std::string LibraryArguments() {
    std::string arguments;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(NUVL_SOURCE_DIR) + "/examples/shaders")) {
        if (entry.path().extension() == ".nuvllib") {
            arguments += " -l " + ShellQuoted(entry.path().stem().string() + "=" + entry.path().string());
        }
    }
    return arguments;
}

class SampleHost : public testing::TestWithParam<std::string> {};

// Skipped during an update because SampleGolden may not have rewritten the file yet, so the
// comparison could run against the old text. The shader text must arrive alone on stdout, with the
// log on stderr and ended by a newline that the entry's own log lacks.
TEST_P(SampleHost, PrintsTheGoldenTextOnStdout) {
    if (UpdatingGolden()) {
        GTEST_SKIP() << "golden files are being rewritten";
    }
    const std::string& sample = GetParam();
    const SCommandRun run = RunHost(LibraryArguments() + " " + ShellQuoted(SamplePath(sample)));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "Success!!\n");
    EXPECT_EQ(run.out, ReadFile(GoldenPath(sample)));
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleHost, testing::ValuesIn(SampleNames()), SampleTestName);

TEST(Host, LoadsTheLibraryGivenWithLib) {
    const SCommandRun run =
        RunHost("--lib " + ShellQuoted(NUVL_LIBRARY_PATH) + " " + ShellQuoted(SamplePath("textured")));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "Success!!\n");
    // Searching backwards from position 0 can only match at the start, so a result of 0 means the
    // output begins with this line.
    EXPECT_EQ(run.out.rfind("Shader \"Examples/Textured\"\n", 0), 0u);
}

// The lone $ is no valid token, so compilation stops in the tokenizer. The message carries the
// path exactly as it was passed on the command line.
TEST(Host, CompileErrorExitsWithOneAndLogsToStderr) {
    const testsupport::CTempDir dir("nuvl_host");
    const std::string path = dir.File("broken.nuvl");
    testsupport::WriteFile(path, "#version 1\nnuvl \"S\"\n{\n$\n}\n");
    const SCommandRun run = RunHost(ShellQuoted(path));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "[ShaderCompileError] " + path +
                           " : Shader tokenize error occurred.\nInvalid charactor : $\nUnknown token found.\n"
                           "Analyze Token Error.\n");
}

// Three names are in play: the file is brokenlib, its text declares "L", and the option calls it
// mylib. The message uses the one from the option.
TEST(Host, BrokenLibraryIsNamedOnStdout) {
    const testsupport::CTempDir dir("nuvl_host");
    const std::string path = dir.File("brokenlib.nuvllib");
    testsupport::WriteFile(path, "#version 1\nnuvllib \"L\"\n{\n$\n}\n");
    const SCommandRun run =
        RunHost("-l " + ShellQuoted("mylib=" + path) + " " + ShellQuoted(SamplePath("textured")));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "[ShaderCompileError] shader: mylib.\n");
}

TEST(Host, LibraryGivenAsShaderIsReported) {
    const SCommandRun run =
        RunHost(ShellQuoted(std::string(NUVL_SOURCE_DIR) + "/examples/shaders/toon.nuvllib"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("is not a shader file"), std::string::npos) << run.err;
}

// An unreadable input ends with exit code 2, as bad arguments do, while a text that was read but
// rejected ends with 1.
TEST(Host, SaysThatAFolderIsNoShaderFile) {
    const testsupport::CTempDir dir("nuvl_host");
    const SCommandRun run = RunHost(ShellQuoted(dir.Path()));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "nuvl-host: cannot read '" + dir.Path() + "': Is a directory\n");
}

TEST(Host, BadArgumentsExitWithTwo) {
    // In order: no arguments, an option without its value, a library without the = between name
    // and path, an unknown option, a missing shader file and a compiler library that cannot be
    // loaded. Each element is spelled as a std::string because a braced list in a range-for needs
    // a single element type.
    for (const std::string& arguments :
         {std::string(), std::string("-l"), std::string("-l nameonly ") + ShellQuoted(SamplePath("textured")),
          std::string("--bogus x"), std::string("/nonexistent/shader.nuvl"),
          "--lib /nonexistent/libNUVLCompiler.so " + ShellQuoted(SamplePath("textured"))}) {
        const SCommandRun run = RunHost(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_FALSE(run.err.empty()) << arguments;
    }
}

}  // namespace

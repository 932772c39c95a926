// The nuvl-glsl sample host: its output forms, its exit codes and its options.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/CommandRun.h"
#include "support/EntryCall.h"
#include "support/PickShader.h"
#include "support/TempDir.h"

using testsupport::ReadFile;
using testsupport::SamplePath;
using testsupport::SCommandRun;
using testsupport::ShellQuoted;

namespace {

// The arguments go into the command line as they are, so callers quote each path themselves with
// ShellQuoted.
SCommandRun RunGLSLHost(const std::string& arguments) {
    return testsupport::RunCommand(ShellQuoted(NUVL_GLSL_HOST_PATH) + " " + arguments);
}

std::string Textured() {
    return ShellQuoted(SamplePath("textured"));
}

// The expected text of one stage of the textured sample: "webgl1" and "pass0_Geometry_Opaque.vert"
// read tests/golden/webgl1/textured/pass0_Geometry_Opaque.vert.
std::string GoldenStage(const std::string& target, const std::string& file) {
    return ReadFile(std::string(NUVL_SOURCE_DIR) + "/tests/golden/" + target + "/textured/" + file);
}

TEST(GLSLHost, PrintsEveryStageUnderAHeaderLine) {
    const SCommandRun run = RunGLSLHost(ShellQuoted(SamplePath("textured")));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The success line goes to standard error, which leaves standard output with nothing but the
    // shader text compared next.
    EXPECT_EQ(run.err, "Success!!\n");
    EXPECT_EQ(run.out, "// pass 0 Geometry_Opaque vertex\n" +
                           GoldenStage("glsl430", "pass0_Geometry_Opaque.vert") +
                           "// pass 0 Geometry_Opaque fragment\n" +
                           GoldenStage("glsl430", "pass0_Geometry_Opaque.frag"));
}

// The golden files serve as expected content here too, but from the webgl1 folder, since the
// option --webgl1 selects that target. The file names are the same for both targets.
TEST(GLSLHost, WritesOneFilePerStageIntoTheOutputFolder) {
    const testsupport::CTempDir dir("nuvl_glsl_host");
    const SCommandRun run =
        RunGLSLHost("--webgl1 -o " + ShellQuoted(dir.Path()) + " " + ShellQuoted(SamplePath("textured")));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // With -o the stages go to files only, without a copy on standard output.
    EXPECT_EQ(run.out, "");
    for (const char* file : {"pass0_Geometry_Opaque.vert", "pass0_Geometry_Opaque.frag"}) {
        EXPECT_EQ(ReadFile(dir.File(file)), GoldenStage("webgl1", file)) << file;
    }
}

TEST(GLSLHost, MakesAMissingOutputFolder) {
    const testsupport::CTempDir dir("nuvl_glsl_host");
    // Two levels are missing, so making just the last folder would not be enough.
    const std::string out = dir.File("new/deeper");
    const SCommandRun run = RunGLSLHost("-o " + ShellQuoted(out) + " " + Textured());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(out + "/pass0_Geometry_Opaque.frag"),
              GoldenStage("glsl430", "pass0_Geometry_Opaque.frag"));
}

// A file that cannot be made or written is named with the system's reason.
TEST(GLSLHost, SaysWhyAnOutputCannotBeWritten) {
    // Sets up three obstacles. "file" is a plain file, so it can serve neither as the output
    // folder nor as the parent of "file/sub". "out" is a usable folder, but a directory already
    // has the name of the vertex stage's file, so making the folder succeeds and writing the file
    // fails.
    const testsupport::CTempDir dir("nuvl_glsl_host");
    testsupport::WriteFile(dir.File("file"), "");
    std::filesystem::create_directories(dir.File("out/pass0_Geometry_Opaque.vert"));
    const struct {
        std::string output;
        std::string message;
    } cases[] = {
        {dir.File("file"), "nuvl-glsl: cannot make the folder '" + dir.File("file") + "': Not a directory\n"},
        {dir.File("file/sub"),
         "nuvl-glsl: cannot make the folder '" + dir.File("file/sub") + "': Not a directory\n"},
        {dir.File("out"),
         "nuvl-glsl: cannot write '" + dir.File("out/pass0_Geometry_Opaque.vert") + "': Is a directory\n"},
    };
    for (const auto& c : cases) {
        const SCommandRun run = RunGLSLHost("-o " + ShellQuoted(c.output) + " " + Textured());
        EXPECT_EQ(run.exitCode, 2) << c.output;
        // Compares the whole of standard error, so a success line or a second message after the
        // failure would fail the test.
        EXPECT_EQ(run.err, c.message);
    }
}

TEST(GLSLHost, UsageNamesTheVertexFormatsAndTheOptionsMeaning) {
    const SCommandRun run = RunGLSLHost("--help");
    ASSERT_EQ(run.exitCode, 0);
    // Looks for fragments rather than the whole help text, so other wording can change freely. The
    // list of vertex formats is one fragment, which pins its order and its closing semicolon as
    // well.
    for (const char* part :
         {"INSTANCEID,POSITION,NORMAL,TANGENT,COLOR,COLOR2,UV,UV2,UV3,BLENDINDEX,BLENDWEIGHT,MORPHPOS0,"
          "MORPHPOS1,MORPHPOS2,MORPHPOS3,MORPHPOS4,MORPHPOS5,MORPHPOS6,MORPHPOS7;",
          "texture-LOD extension", "NAME names it in messages",
          "by the name that the library itself declares"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part << " in\n" << run.out;
    }
}

// Both hosts register host libraries as the entry does: by compile name in byte-wise order, so of two
// libraries that declare one name, the one passed as "a" is kept, whatever the order of the options.
TEST(GLSLHost, KeepsTheSameOfTwoLibrariesAsTheEntry) {
    const testsupport::CTempDir dir("nuvl_glsl_host");
    const std::string shader = dir.File("pick.nuvl");
    testsupport::WriteFile(shader, testsupport::kPickShader);
    // The value marks each library: whichever is kept shows up in the generated code as "return
    // 1.5;" or "return 2.5;".
    for (const char* value : {"1.5", "2.5"}) {
        testsupport::WriteFile(dir.File(std::string(value) + ".nuvllib"), testsupport::PickLibrary(value));
    }
    // "b" is given first on purpose. A host that kept the first library in option order would
    // return 2.5, while byte-wise order puts "a" first and returns 1.5.
    const std::string libraries = "-l " + ShellQuoted("b=" + dir.File("2.5.nuvllib")) + " -l " +
                                  ShellQuoted("a=" + dir.File("1.5.nuvllib")) + " " + ShellQuoted(shader);
    for (const std::string& host : {std::string(NUVL_GLSL_HOST_PATH), std::string(NUVL_HOST_PATH)}) {
        const SCommandRun run = testsupport::RunCommand(ShellQuoted(host) + " " + libraries);
        ASSERT_EQ(run.exitCode, 0) << host << ": " << run.err;
        EXPECT_NE(run.out.find("return 1.5;"), std::string::npos) << host << ":\n" << run.out;
        // The second search matters as much as the first: output holding both values would mean
        // that the dropped library was still generated.
        EXPECT_EQ(run.out.find("return 2.5;"), std::string::npos) << host << ":\n" << run.out;
    }
}

// A shader that cannot be generated exits with 1, unlike the 2 for bad arguments and for outputs
// that cannot be written, so a calling script can tell them apart.
TEST(GLSLHost, GenerationErrorExitsWithOneAndLogsTheMessages) {
    // The mesh lacks the UV stream that the sample's attribute block reads.
    const SCommandRun run = RunGLSLHost("--formats POSITION,NORMAL " + ShellQuoted(SamplePath("textured")));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    // The two messages must follow each other directly, but other log text may stand around them.
    EXPECT_NE(run.err.find("Primitive does not have the attribute UV\nFailed to generate Attribute code.\n"),
              std::string::npos)
        << run.err;
}

// The cases are no arguments at all, an option without its value, a value that is not a number, an
// unknown vertex format, an unknown option and a shader path that does not exist. The wording of
// the messages is left open: there only has to be one, on standard error.
TEST(GLSLHost, BadArgumentsExitWithTwo) {
    for (const std::string& arguments :
         {std::string(), std::string("--lod"), std::string("--lod x ") + ShellQuoted(SamplePath("textured")),
          std::string("--formats BOGUS ") + ShellQuoted(SamplePath("textured")), std::string("--bogus x"),
          std::string("/nonexistent/shader.nuvl")}) {
        const SCommandRun run = RunGLSLHost(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_FALSE(run.err.empty()) << arguments;
    }
}

}  // namespace

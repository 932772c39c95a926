// The nuvl-glsl sample host: its output forms, its exit codes and its options.
#include <gtest/gtest.h>

#include <string>

#include "EntryCall.h"
#include "support/CommandRun.h"
#include "support/TempDir.h"

using entrytest::ReadFile;
using entrytest::SamplePath;
using testsupport::SCommandRun;
using testsupport::ShellQuoted;

namespace {

SCommandRun RunGLSLHost(const std::string& arguments) {
    return testsupport::RunCommand(ShellQuoted(NUVL_GLSL_HOST_PATH) + " " + arguments);
}

std::string GoldenStage(const std::string& target, const std::string& file) {
    return ReadFile(std::string(NUVL_SOURCE_DIR) + "/tests/golden/" + target + "/textured/" + file);
}

TEST(GLSLHost, PrintsEveryStageUnderAHeaderLine) {
    const SCommandRun run = RunGLSLHost(ShellQuoted(SamplePath("textured")));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "Success!!\n");
    EXPECT_EQ(run.out, "// pass 0 Geometry_Opaque vertex\n" +
                           GoldenStage("glsl430", "pass0_Geometry_Opaque.vert") +
                           "// pass 0 Geometry_Opaque fragment\n" +
                           GoldenStage("glsl430", "pass0_Geometry_Opaque.frag"));
}

TEST(GLSLHost, WritesOneFilePerStageIntoTheOutputFolder) {
    const testsupport::CTempDir dir("nuvl_glsl_host");
    const SCommandRun run =
        RunGLSLHost("--webgl1 -o " + ShellQuoted(dir.Path()) + " " + ShellQuoted(SamplePath("textured")));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    for (const char* file : {"pass0_Geometry_Opaque.vert", "pass0_Geometry_Opaque.frag"}) {
        EXPECT_EQ(ReadFile(dir.File(file)), GoldenStage("webgl1", file)) << file;
    }
}

TEST(GLSLHost, GenerationErrorExitsWithOneAndLogsTheMessages) {
    // The mesh lacks the UV stream that the sample's attribute block reads.
    const SCommandRun run = RunGLSLHost("--formats POSITION,NORMAL " + ShellQuoted(SamplePath("textured")));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Primitive does not have the attribute UV\nFailed to generate Attribute code.\n"),
              std::string::npos)
        << run.err;
}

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

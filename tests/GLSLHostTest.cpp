// The nuvl-glsl sample host: its output forms, its exit codes and its options.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "EntryCall.h"

using entrytest::ReadFile;
using entrytest::SamplePath;

namespace {

namespace fs = std::filesystem;

struct SHostRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

std::string TempBase() {
    static std::atomic<int> counter{0};
    return testing::TempDir() + "nuvl_glsl_host_" + std::to_string(getpid()) + "_" +
           std::to_string(counter++);
}

SHostRun RunGLSLHost(const std::string& arguments) {
    const std::string base = TempBase();
    const std::string command = Quoted(NUVL_GLSL_HOST_PATH) + " " + arguments + " >" + Quoted(base + ".out") +
                                " 2>" + Quoted(base + ".err");
    const int status = std::system(command.c_str());
    SHostRun run;
    if (status != -1 && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    run.out = ReadFile(base + ".out");
    run.err = ReadFile(base + ".err");
    fs::remove(base + ".out");
    fs::remove(base + ".err");
    return run;
}

std::string GoldenStage(const std::string& target, const std::string& file) {
    return ReadFile(std::string(NUVL_SOURCE_DIR) + "/tests/golden/" + target + "/textured/" + file);
}

TEST(GLSLHost, PrintsEveryStageUnderAHeaderLine) {
    const SHostRun run = RunGLSLHost(Quoted(SamplePath("textured")));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "Success!!\n");
    EXPECT_EQ(run.out, "// pass 0 Geometry_Opaque vertex\n" +
                           GoldenStage("glsl430", "pass0_Geometry_Opaque.vert") +
                           "// pass 0 Geometry_Opaque fragment\n" +
                           GoldenStage("glsl430", "pass0_Geometry_Opaque.frag"));
}

TEST(GLSLHost, WritesOneFilePerStageIntoTheOutputFolder) {
    const std::string dir = TempBase() + "_dir";
    fs::create_directories(dir);
    const SHostRun run = RunGLSLHost("--webgl1 -o " + Quoted(dir) + " " + Quoted(SamplePath("textured")));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    for (const char* file : {"pass0_Geometry_Opaque.vert", "pass0_Geometry_Opaque.frag"}) {
        EXPECT_EQ(ReadFile(dir + "/" + file), GoldenStage("webgl1", file)) << file;
    }
    fs::remove_all(dir);
}

TEST(GLSLHost, GenerationErrorExitsWithOneAndLogsTheMessages) {
    // The mesh lacks the UV stream that the sample's attribute block reads.
    const SHostRun run = RunGLSLHost("--formats POSITION,NORMAL " + Quoted(SamplePath("textured")));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Primitive does not have the attribute UV\nFailed to generate Attribute code.\n"),
              std::string::npos)
        << run.err;
}

TEST(GLSLHost, BadArgumentsExitWithTwo) {
    for (const std::string& arguments :
         {std::string(), std::string("--lod"), std::string("--lod x ") + Quoted(SamplePath("textured")),
          std::string("--formats BOGUS ") + Quoted(SamplePath("textured")), std::string("--bogus x"),
          std::string("/nonexistent/shader.nuvl")}) {
        const SHostRun run = RunGLSLHost(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_FALSE(run.err.empty()) << arguments;
    }
}

}  // namespace

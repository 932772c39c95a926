// The sample shaders of examples/shaders printed as GLSL through the class
// interface, against their reviewed stage texts in tests/golden/glsl430 and
// tests/golden/webgl1, and every GLSL 4.30 stage checked by glslangValidator.
//
// To regenerate the golden files after an intended change of the output:
//   NUVL_UPDATE_GOLDEN=1 ./build/tests/test_library --gtest_filter='Samples/GLSLSampleGolden.*'
// then review the diff of tests/golden/ before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "NUVLCompiler.h"
#include "support/CommandRun.h"
#include "support/EntryCall.h"
#include "support/RequiredTool.h"
#include "support/TempDir.h"
#include "tools/GLSLPipeline.h"

using testsupport::ReadFile;
using testsupport::SampleLibraries;
using testsupport::SampleNames;
using testsupport::SamplePath;

namespace {

namespace fs = std::filesystem;

bool UpdatingGolden() {
    const char* update = std::getenv("NUVL_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

struct STarget {
    const char* folder;
    bool webGL10;
};

constexpr STarget kTargets[] = {{"glsl430", false}, {"webgl1", true}};

// One generated stage: its file name (pass<N>_<draw path>.vert or .frag) and text.
struct SStageText {
    std::string file;
    std::string code;
};

// Compiles a sample with the core and sample libraries and prints it for one target; an empty list and
// the messages in `failure` when something fails.
std::vector<SStageText> GenerateSample(const std::string& sample, bool webGL10, std::string& failure) {
    std::vector<nuvltools::SSourceText> libraries;
    for (const auto& library : SampleLibraries()) {
        libraries.push_back({library.name, library.text});
    }
    nuvltools::SGLSLTarget target;
    target.webGL10 = webGL10;
    std::shared_ptr<shaderengine::SCustomShaderDescriptor> generated;
    nuvltools::SPipelineFailure stopped;
    if (!nuvltools::RunGLSLPipeline({sample + ".nuvl", ReadFile(SamplePath(sample))}, libraries, target,
                                    generated, stopped)) {
        failure = stopped.JoinedMessages();
        if (stopped.step != nuvltools::EPipelineStep::Generation) {
            failure = stopped.name + " does not compile:\n" + failure;
        }
        return {};
    }
    std::vector<SStageText> stages;
    for (std::size_t index = 0; index < generated->passes.size(); ++index) {
        const auto& pass = std::get<0>(generated->passes[index]);
        for (const auto& [stage, record] : pass.stages) {
            stages.push_back({nuvltools::StageFileName(index, pass.drawPath, stage), record->code});
        }
    }
    return stages;
}

std::string GoldenDir(const STarget& target, const std::string& sample) {
    return std::string(NUVL_SOURCE_DIR) + "/tests/golden/" + target.folder + "/" + sample;
}

std::string SampleTestName(const testing::TestParamInfo<std::string>& info) {
    return info.param;
}

class GLSLSampleGolden : public testing::TestWithParam<std::string> {};

// A stage set that a target cannot take (several render targets on WebGL 1.0) has the generator's
// messages as its golden file instead of stage texts.
constexpr const char* kMessagesFile = "messages.txt";

TEST_P(GLSLSampleGolden, PrintsItsGoldenStages) {
    const std::string& sample = GetParam();
    for (const STarget& target : kTargets) {
        SCOPED_TRACE(target.folder);
        std::string failure;
        std::vector<SStageText> stages = GenerateSample(sample, target.webGL10, failure);
        if (stages.empty()) {
            // GLSL 4.30 takes every sample.
            ASSERT_TRUE(target.webGL10) << failure;
            stages.push_back({kMessagesFile, failure});
        }
        const std::string dir = GoldenDir(target, sample);
        if (UpdatingGolden()) {
            fs::remove_all(dir);
            fs::create_directories(dir);
            for (const SStageText& stage : stages) {
                testsupport::WriteFile(dir + "/" + stage.file, stage.code);
            }
            continue;
        }
        std::size_t goldenFiles = 0;
        if (fs::exists(dir)) {
            goldenFiles = static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
        }
        EXPECT_EQ(goldenFiles, stages.size()) << dir << " does not hold one file per generated stage";
        for (const SStageText& stage : stages) {
            const std::string path = dir + "/" + stage.file;
            ASSERT_TRUE(fs::exists(path))
                << path << " is missing; run this test with NUVL_UPDATE_GOLDEN=1 and review it";
            EXPECT_EQ(stage.code, ReadFile(path)) << path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, GLSLSampleGolden, testing::ValuesIn(SampleNames()), SampleTestName);

TEST(GLSLSampleGoldenFiles, EveryGoldenFolderBelongsToASample) {
    const std::vector<std::string> samples = SampleNames();
    for (const STarget& target : kTargets) {
        const std::string root = std::string(NUVL_SOURCE_DIR) + "/tests/golden/" + target.folder;
        if (!fs::exists(root)) {
            continue;
        }
        for (const auto& entry : fs::directory_iterator(root)) {
            const std::string stem = entry.path().filename().string();
            EXPECT_NE(std::find(samples.begin(), samples.end(), stem), samples.end())
                << entry.path() << " has no sample shader";
        }
    }
}

// --- glslangValidator ---

// Runs glslangValidator on one file (the stage comes from its extension); the exit code and its output.
int Validate(const std::string& path, std::string& output) {
    const testsupport::SCommandRun run =
        testsupport::RunCommand("glslangValidator " + testsupport::ShellQuoted(path));
    output = run.out + run.err;
    return run.exitCode;
}

class GLSLSampleValidation : public testing::TestWithParam<std::string> {};

TEST_P(GLSLSampleValidation, EveryGLSL430StageCompiles) {
    NUVL_REQUIRE_TOOL("NUVL_REQUIRE_GLSLANG", testsupport::ValidatorMissing());
    const std::string& sample = GetParam();
    std::string failure;
    const std::vector<SStageText> stages = GenerateSample(sample, false, failure);
    ASSERT_FALSE(stages.empty()) << failure;
    const testsupport::CTempDir dir("nuvl_glsl");
    for (const SStageText& stage : stages) {
        const std::string path = dir.File(stage.file);
        testsupport::WriteFile(path, stage.code);
        std::string output;
        EXPECT_EQ(Validate(path, output), 0) << stage.file << ":\n" << output;
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, GLSLSampleValidation, testing::ValuesIn(SampleNames()), SampleTestName);

}  // namespace

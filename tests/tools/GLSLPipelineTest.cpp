// The GLSL pipeline of the tools: the order in which it registers libraries,
// where it stops and what it reports, and the file names of the stages.
#include "tools/GLSLPipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/CustomShaderRecords.h"
#include "support/CaseLabel.h"
#include "support/LibraryText.h"
#include "support/PickShader.h"

namespace {

using nuvltools::EPipelineStep;
using nuvltools::SPipelineFailure;
using nuvltools::SSourceText;

// The default shader of RunPipeline. Its compile name is also the one that the GenerationError
// case expects in the failure.
const SSourceText kShader{"shader.nuvl", testsupport::kPickShader};

// The tests search the fragment text for "return <value>;" to see which library was used, so two
// libraries in one run need different values to be told apart.
SSourceText SharedLib(const std::string& compileName, const std::string& value) {
    return {compileName, testsupport::PickLibrary(value)};
}

struct SRun {
    bool ok = false;
    SPipelineFailure failure;
    std::string fragment;  // the fragment stage of the only pass, on success
};

// Runs with the default target and no shared core libraries, so each call compiles the core
// libraries anew. A stop before generation leaves `result` null, which is why the fragment is read
// only after success.
SRun RunPipeline(const std::vector<SSourceText>& libraries, const SSourceText& shader = kShader) {
    SRun run;
    std::shared_ptr<shaderengine::SCustomShaderDescriptor> result;
    run.ok = nuvltools::RunGLSLPipeline(shader, libraries, {}, result, run.failure);
    if (run.ok) {
        // at() throws when the pass or the stage is absent, so a missing stage fails the test
        // instead of giving an empty text.
        run.fragment = std::get<0>(result->passes.at(0)).stages.at(gcommon::EShaderStage::Fragment)->code;
    }
    return run;
}

// Host libraries go in byte-wise order of their compile names, whatever the order of the list, and
// the first library that declares a name keeps it.
TEST(GLSLPipeline, TheFirstCompileNameInByteOrderKeepsADeclaredName) {
    // Both list orders must give the same winner. "a" sorts before "b", so 1.0 is registered first
    // and 2.0, which declares the same name, is dropped.
    for (const auto& libraries : {std::vector<SSourceText>{SharedLib("b", "2.0"), SharedLib("a", "1.0")},
                                  std::vector<SSourceText>{SharedLib("a", "1.0"), SharedLib("b", "2.0")}}) {
        const SRun run = RunPipeline(libraries);
        ASSERT_TRUE(run.ok) << run.failure.JoinedMessages();
        EXPECT_NE(run.fragment.find("return 1.0;"), std::string::npos) << run.fragment;
        EXPECT_EQ(run.fragment.find("return 2.0;"), std::string::npos) << run.fragment;
    }
}

// A compile name given twice keeps its first text; the second is never compiled.
TEST(GLSLPipeline, ACompileNameGivenTwiceKeepsItsFirstText) {
    // The second text would stop the run at HostLibrary if it were compiled, so a run that
    // succeeds shows that it was skipped.
    const SRun run = RunPipeline({SharedLib("lib", "1.0"), {"lib", "not a library"}});
    ASSERT_TRUE(run.ok) << run.failure.JoinedMessages();
    EXPECT_NE(run.fragment.find("return 1.0;"), std::string::npos) << run.fragment;
}

// A host library that declares a core library's name is compiled but does not replace it.
TEST(GLSLPipeline, AHostLibraryDoesNotReplaceACoreLibrary) {
    nuvltools::LibraryDescriptors libraries;
    SPipelineFailure failure;
    ASSERT_TRUE(nuvltools::CompileCoreLibraries(libraries, failure)) << failure.JoinedMessages();
    // Keeps the shared pointer itself. Comparing it after the host libraries are registered shows
    // that the map still holds the same descriptor, not merely an equal one.
    const auto core = libraries.at("NUVLCore/Common");
    ASSERT_TRUE(nuvltools::CompileHostLibraries(
        {{"mine", testsupport::LibraryText("float Mine() { return 1.0; }", "NUVLCore/Common")}}, libraries,
        failure));
    EXPECT_EQ(libraries.at("NUVLCore/Common"), core);

    // The `$` text cannot be compiled. The failure shows that a host library goes through the
    // compiler even when the name it declares is already taken.
    const SRun broken = RunPipeline({{"mine", testsupport::LibraryText("$", "NUVLCore/Common")}});
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.failure.step, EPipelineStep::HostLibrary);
}

// One set of inputs and the failure record it must produce. The label of the base struct becomes
// the name of the test instance.
struct SStopCase : testsupport::SLabelledCase {
    std::vector<SSourceText> libraries;
    SSourceText shader;
    EPipelineStep step;
    std::string name;
    bool wrongKind;
};

// Has the frame of a shader, but its body does not compile, so the run stops with messages rather
// than with wrongKind.
const char kBrokenShader[] = "#version 1\nnuvl \"S\"\n{\n$\n}\n";

class PipelineStop : public testing::TestWithParam<SStopCase> {};

// Checks the whole failure record and not just the false result, because hosts build their report
// from the step, the name and the messages.
TEST_P(PipelineStop, SaysWhereAndWhy) {
    const SStopCase& c = GetParam();
    const SRun run = RunPipeline(c.libraries, c.shader);
    ASSERT_FALSE(run.ok);
    EXPECT_EQ(run.failure.step, c.step);
    EXPECT_EQ(run.failure.name, c.name);
    EXPECT_EQ(run.failure.wrongKind, c.wrongKind);
    // A text of the wrong kind has no messages; every other failure has some.
    EXPECT_EQ(run.failure.messages.empty(), c.wrongKind) << run.failure.JoinedMessages();
}

// In each case the steps before the expected one succeed, so the reported step is really the one
// that stopped the run. The wrongKind cases swap valid texts: a shader in the library list and a
// library in the shader's place. In the last case every text compiles by itself and only the
// generator can notice the missing function.
INSTANTIATE_TEST_SUITE_P(
    Steps, PipelineStop,
    testing::Values(SStopCase{"BrokenHostLibrary",
                              {{"lib", testsupport::LibraryText("$")}},
                              kShader,
                              EPipelineStep::HostLibrary,
                              "lib",
                              false},
                    SStopCase{"ShaderGivenAsLibrary",
                              {{"lib", kShader.text}},
                              kShader,
                              EPipelineStep::HostLibrary,
                              "lib",
                              true},
                    SStopCase{"BrokenShader",
                              {SharedLib("lib", "1.0")},
                              {"s.nuvl", kBrokenShader},
                              EPipelineStep::Shader,
                              "s.nuvl",
                              false},
                    SStopCase{"LibraryGivenAsShader",
                              {},
                              {"l.nuvllib", testsupport::LibraryText("")},
                              EPipelineStep::Shader,
                              "l.nuvllib",
                              true},
                    // Pick() is not defined when no library declares "Shared/Lib".
                    SStopCase{
                        "GenerationError", {}, kShader, EPipelineStep::Generation, "shader.nuvl", false}),
    [](const testing::TestParamInfo<SStopCase>& info) { return std::string(info.param.label); });

// Core libraries compiled once by the caller must lead to the same fragment code as those that the
// pipeline compiles for itself. The two runs differ only in the `core` pointer, so a difference in
// the text would come from the sharing.
TEST(GLSLPipeline, SharedCoreLibrariesGiveTheSameStages) {
    nuvltools::LibraryDescriptors core;
    SPipelineFailure failure;
    ASSERT_TRUE(nuvltools::CompileCoreLibraries(core, failure));
    std::shared_ptr<shaderengine::SCustomShaderDescriptor> shared;
    ASSERT_TRUE(nuvltools::RunGLSLPipeline(kShader, {SharedLib("lib", "1.0")}, {}, shared, failure, &core))
        << failure.JoinedMessages();
    const SRun own = RunPipeline({SharedLib("lib", "1.0")});
    ASSERT_TRUE(own.ok);
    EXPECT_EQ(std::get<0>(shared->passes.at(0)).stages.at(gcommon::EShaderStage::Fragment)->code,
              own.fragment);
}

// The pass index is written in decimal without padding, so 12 gives "pass12". The draw path keeps
// the underscore and the capitals of its keyword, and the stage shows only in the extension.
TEST(GLSLPipeline, StageFileNames) {
    using gcommon::EDrawPath;
    using gcommon::EShaderStage;
    EXPECT_EQ(nuvltools::StageFileName(0, EDrawPath::Geometry_Opaque, EShaderStage::Vertex),
              "pass0_Geometry_Opaque.vert");
    EXPECT_EQ(nuvltools::StageFileName(12, EDrawPath::Foreground_AlphaBlending, EShaderStage::Fragment),
              "pass12_Foreground_AlphaBlending.frag");
    EXPECT_EQ(nuvltools::StageFileName(1, EDrawPath::Background_Opaque, EShaderStage::Fragment),
              "pass1_Background_Opaque.frag");
}

}  // namespace

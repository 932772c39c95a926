// The generator base: members, Build and the message list.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generator/ShaderGeneratorTestSupport.h"

namespace shaderengine::generatortest {
namespace {

using gcommon::EShaderDataType;
using gcommon::EVertexFormat;
using Libraries = std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>;
using Keywords = std::map<std::string, bool>;

// Checks the generator base class alone and through a subclass that records its input. Build hands
// its arguments to the virtual GenerateShader, and the base version accepts them without doing
// anything. OutputError appends to the generator's compile status, which the tests read back
// through Messages. No test shares a generator with another, because messages pile up in the
// status over a generator's whole life.
TEST(ShaderGenerator, StartsWithEmptyStatusFilledTablesAndEmptyDescriptor) {
    CShaderGenerator generator;
    ASSERT_TRUE(generator.GetCompileStatus());
    EXPECT_TRUE(generator.GetCompileStatus()->errorMessages.empty());
    ASSERT_TRUE(generator.GetCommonCompileParam());
    EXPECT_EQ(generator.GetCommonCompileParam()->GetValueTypeTextFromType(EShaderDataType::Sampler2D),
              "Texture2D");
    ASSERT_TRUE(generator.GetShaderDescriptor());
    EXPECT_EQ(generator.GetShaderDescriptor()->name, "");
    EXPECT_TRUE(generator.GetShaderDescriptor()->passes.empty());
}

TEST(ShaderGenerator, EachGeneratorOwnsItsMembers) {
    CShaderGenerator first;
    CShaderGenerator second;
    EXPECT_NE(first.GetCompileStatus(), second.GetCompileStatus());
    EXPECT_NE(first.GetCommonCompileParam(), second.GetCommonCompileParam());
    EXPECT_NE(first.GetShaderDescriptor(), second.GetShaderDescriptor());
    // The pointers above differ, and this write shows the same by effect: a message given to one
    // generator does not turn up in the other's list.
    first.OutputError("only in the first");
    EXPECT_TRUE(Messages(second).empty());
}

TEST(ShaderGenerator, BaseBuildSucceedsWithoutEffect) {
    CShaderGenerator generator;
    const auto descriptor = std::make_shared<SAstNUVLDescriptor>();
    EXPECT_TRUE(generator.Build(descriptor, {EVertexFormat::Position}, Libraries{}, Keywords{{"K", true}}));
    // A null descriptor with empty formats, libraries and keywords also succeeds, so the base
    // result says nothing about the input.
    EXPECT_TRUE(generator.Build(nullptr, {}, Libraries{}, Keywords{}));
    EXPECT_TRUE(Messages(generator).empty());
    EXPECT_TRUE(generator.GetShaderDescriptor()->passes.empty());
}

// A back end that records what Build hands it.
class CRecordingGenerator : public CShaderGenerator {
public:
    explicit CRecordingGenerator(bool result) : result(result) {}

    // Copies each argument into a member before returning, so a test can compare them after Build
    // has finished. The override is what Build reaches by virtual dispatch.
    bool GenerateShader(const std::shared_ptr<SAstNUVLDescriptor>& astDescriptor,
                        const std::vector<EVertexFormat>& vertexFormats, const Libraries& libraries,
                        const Keywords& enabledKeywords) override {
        ++calls;
        seenDescriptor = astDescriptor;
        seenFormats = vertexFormats;
        seenLibraries = libraries;
        seenKeywords = enabledKeywords;
        // One message per call lets the message list serve as a second call counter beside calls.
        OutputError("generated\n");
        return result;
    }

    // Returned as it is by GenerateShader, so a test picks success or failure when it constructs
    // the object.
    bool result;
    int calls = 0;
    std::shared_ptr<SAstNUVLDescriptor> seenDescriptor;
    std::vector<EVertexFormat> seenFormats;
    Libraries seenLibraries;
    Keywords seenKeywords;
};

TEST(ShaderGenerator, BuildHandsItsArgumentsToTheBackEndAndReturnsItsResult) {
    const auto descriptor = std::make_shared<SAstNUVLDescriptor>();
    const auto library = std::make_shared<SAstNUVLLibDescriptor>();
    const std::vector<EVertexFormat> formats = {EVertexFormat::InstanceId, EVertexFormat::MorphPos7};
    const Libraries libraries = {{"Lib", library}};
    const Keywords keywords = {{"A", false}};

    CRecordingGenerator failing(false);
    // Calling through a base reference shows that a host holding only CShaderGenerator still
    // reaches the override.
    CShaderGenerator& base = failing;
    EXPECT_FALSE(base.Build(descriptor, formats, libraries, keywords));
    EXPECT_EQ(failing.calls, 1);
    // Comparing shared pointers compares addresses, so this asks for the very same descriptor and
    // not an equal one. The library map below is compared by pointer in the same way.
    EXPECT_EQ(failing.seenDescriptor, descriptor);
    EXPECT_EQ(failing.seenFormats, formats);
    EXPECT_EQ(failing.seenLibraries, libraries);
    EXPECT_EQ(failing.seenKeywords, keywords);

    // Nothing is reset between builds: messages accumulate.
    CRecordingGenerator succeeding(true);
    EXPECT_TRUE(succeeding.Build(descriptor, formats, libraries, keywords));
    EXPECT_TRUE(succeeding.Build(descriptor, formats, libraries, keywords));
    EXPECT_EQ(succeeding.calls, 2);
    EXPECT_EQ(Messages(succeeding), (std::vector<std::string>{"generated\n", "generated\n"}));
}

TEST(ShaderGenerator, OutputErrorAppendsMessagesUnchanged) {
    CShaderGenerator generator;
    generator.OutputError("first");
    generator.OutputError("second\n");
    // An empty text still takes an entry of its own, so the list has three elements and not two.
    generator.OutputError("");
    EXPECT_EQ(Messages(generator), (std::vector<std::string>{"first", "second\n", ""}));
}

TEST(ShaderGenerator, StatusOutlivesTheGenerator) {
    // Declared outside the inner block so that this pointer is still there after the generator is
    // destroyed. The shared pointer then keeps the status and its message alive.
    std::shared_ptr<SCompileStatus> status;
    {
        CShaderGenerator generator;
        generator.OutputError("kept");
        status = generator.GetCompileStatus();
    }
    EXPECT_EQ(status->errorMessages, (std::vector<std::string>{"kept"}));
}

}  // namespace
}  // namespace shaderengine::generatortest

// The compile driver: which descriptor a text fills, what a failure leaves
// behind, and that its results outlive it.

#include "compiler/CShaderCompiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using shaderengine::CShaderCompiler;
using shaderengine::ENUVLFileType;

// The body is a single division, so in the finished tree the first statement, followed through two
// left links, ends on the operand x. DescriptorsOutliveTheDriver walks exactly that path; changing
// this text means changing that walk.
const char* const kLibraryText =
    "#version 3\nnuvllib \"My/Lib\"\n{\n\tfloat half(float x) { return x / 2.0; }\n}\n";
const char* const kShaderText =
    "#version 2\nnuvl \"Water\"\n{\n\tpass Geometry_Opaque\n\t{\n\t}\n\tpass "
    "Foreground_Opaque\n\t{\n\t}\n}\n";

// The state of a driver whose parser has not run: type Shader, version -1 in both descriptors and
// no library program. It does not hold after every failed build, because a parser error can come
// after the file type was already switched to Library.
void ExpectUntouched(const CShaderCompiler& compiler) {
    EXPECT_EQ(compiler.GetFileType(), ENUVLFileType::Shader);
    EXPECT_EQ(compiler.GetNUVLDescriptor()->version, -1);
    EXPECT_EQ(compiler.GetNUVLDescriptor()->name, "");
    EXPECT_TRUE(compiler.GetNUVLDescriptor()->passes.empty());
    EXPECT_EQ(compiler.GetNUVLLibDescriptor()->version, -1);
    EXPECT_EQ(compiler.GetNUVLLibDescriptor()->name, "");
    EXPECT_EQ(compiler.GetNUVLLibDescriptor()->program, nullptr);
}

TEST(ShaderCompilerTest, FreshDriverHoldsEmptyResults) {
    CShaderCompiler compiler;
    ExpectUntouched(compiler);
    EXPECT_TRUE(compiler.GetCompileStatus()->errorMessages.empty());
}

// The text says nuvllib, so a parser run would have moved the file type to Library.
// ExpectUntouched finds it still at Shader, which shows that the build ended with the tokenizer.
TEST(ShaderCompilerTest, TokenizerErrorStopsBeforeTheParser) {
    CShaderCompiler compiler;
    EXPECT_FALSE(compiler.Build("#version 1\nnuvllib \"L\" { float a = 1 % 2; }", "Broken"));
    const auto& messages = compiler.GetCompileStatus()->errorMessages;
    // The size is asserted, not just expected, because the lines below index the list.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0],
              "Broken : Shader tokenize error occurred.\nInvalid charactor : %\nUnknown token found.\n");
    EXPECT_EQ(messages[1], "Analyze Token Error.\n");
    ExpectUntouched(compiler);
}

TEST(ShaderCompilerTest, LibraryTextFillsTheLibraryDescriptor) {
    CShaderCompiler compiler;
    ASSERT_TRUE(compiler.Build(kLibraryText, "HostName"));
    EXPECT_EQ(compiler.GetFileType(), ENUVLFileType::Library);
    // The temporary shared_ptr dies at the end of this statement; the reference stays valid
    // because the driver still holds the descriptor.
    const auto& library = *compiler.GetNUVLLibDescriptor();
    EXPECT_EQ(library.version, 3);
    EXPECT_EQ(library.name, "My/Lib");
    ASSERT_NE(library.program, nullptr);
    ASSERT_EQ(library.program->functions.size(), 1u);
    EXPECT_EQ(library.program->functions[0]->name, "half");
    // A library body does not include the common library by itself.
    EXPECT_TRUE(library.program->includes.empty());
    // A text fills one descriptor only, so the shader side still has its starting version of -1.
    EXPECT_EQ(compiler.GetNUVLDescriptor()->version, -1);
    EXPECT_TRUE(compiler.GetCompileStatus()->errorMessages.empty());
}

TEST(ShaderCompilerTest, ShaderTextFillsTheShaderDescriptor) {
    CShaderCompiler compiler;
    ASSERT_TRUE(compiler.Build(kShaderText, "HostName"));
    EXPECT_EQ(compiler.GetFileType(), ENUVLFileType::Shader);
    const auto& shader = *compiler.GetNUVLDescriptor();
    EXPECT_EQ(shader.version, 2);
    EXPECT_EQ(shader.name, "Water");
    // Each pass is a tuple that starts with its draw path, and the passes keep the order of the
    // text.
    ASSERT_EQ(shader.passes.size(), 2u);
    EXPECT_EQ(std::get<0>(shader.passes[0]), gcommon::EDrawPath::Geometry_Opaque);
    EXPECT_EQ(std::get<0>(shader.passes[1]), gcommon::EDrawPath::Foreground_Opaque);
    EXPECT_EQ(compiler.GetNUVLLibDescriptor()->program, nullptr);
}

// The compile name, not the declared name, starts the messages.
TEST(ShaderCompilerTest, MessagesNameTheCompileName) {
    CShaderCompiler compiler;
    // The initialiser is missing on the fourth line of the text, hence "Passed(4)" and the quoted
    // source line, tab included, in the second message.
    EXPECT_FALSE(compiler.Build("#version 1\nnuvllib \"Declared\"\n{\n\tfloat a = ;\n}\n", "Passed"));
    const auto& messages = compiler.GetCompileStatus()->errorMessages;
    // Five messages are counted but only the first two are compared by text, so rewording a later
    // one passes while adding or dropping one fails.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0], "Unexpected token: ;\n");
    EXPECT_EQ(messages[1],
              "Passed(4) : Shader parsing error occurred.\n> \tfloat a = ;\nAn unexpected token appeared.\n");
    // A failed parse does not roll back: the file type set from nuvllib stays although Build
    // answered false.
    EXPECT_EQ(compiler.GetFileType(), ENUVLFileType::Library);
}

// The inner scope destroys both drivers before anything is read. Whatever the descriptors reach,
// down to the text of a tree node, must therefore be owned by them and not borrowed from a driver.
TEST(ShaderCompilerTest, DescriptorsOutliveTheDriver) {
    std::shared_ptr<shaderengine::SAstNUVLLibDescriptor> library;
    std::shared_ptr<shaderengine::SAstNUVLDescriptor> shader;
    {
        CShaderCompiler libraryCompiler;
        ASSERT_TRUE(libraryCompiler.Build(kLibraryText, "L"));
        library = libraryCompiler.GetNUVLLibDescriptor();
        CShaderCompiler shaderCompiler;
        ASSERT_TRUE(shaderCompiler.Build(kShaderText, "S"));
        shader = shaderCompiler.GetNUVLDescriptor();
    }
    EXPECT_EQ(library->name, "My/Lib");
    ASSERT_EQ(library->program->functions.size(), 1u);
    EXPECT_EQ(library->program->functions[0]->body->children[0]->left->left->text, "x");
    EXPECT_EQ(shader->name, "Water");
    EXPECT_EQ(shader->passes.size(), 2u);
}

// Both drivers exist before either builds, so a status held in common would show the two messages
// of the failing one in the passing one.
TEST(ShaderCompilerTest, DriversShareNoStatusOrTables) {
    CShaderCompiler failing;
    CShaderCompiler passing;
    EXPECT_FALSE(failing.Build("nuvl", "A"));
    EXPECT_TRUE(passing.Build(kLibraryText, "B"));
    // This compares the pointers, not the contents: two separate status objects are required.
    EXPECT_NE(failing.GetCompileStatus(), passing.GetCompileStatus());
    EXPECT_EQ(failing.GetCompileStatus()->errorMessages.size(), 2u);
    EXPECT_TRUE(passing.GetCompileStatus()->errorMessages.empty());
}

// Nothing is reset between builds: messages pile up and a second shader's
// passes join the first one's.
TEST(ShaderCompilerTest, SecondBuildAppends) {
    // The failed build leaves two messages and no pass. Each good build then adds two passes and
    // no message, which gives 2 messages and 2 + 2 = 4 passes.
    CShaderCompiler compiler;
    EXPECT_FALSE(compiler.Build("nuvl", "A"));
    ASSERT_TRUE(compiler.Build(kShaderText, "A"));
    ASSERT_TRUE(compiler.Build(kShaderText, "A"));
    EXPECT_EQ(compiler.GetCompileStatus()->errorMessages.size(), 2u);
    EXPECT_EQ(compiler.GetNUVLDescriptor()->passes.size(), 4u);
}

// A version beyond the 32-bit range is a bad version, not an exception.
TEST(ShaderCompilerTest, HugeVersionIsABadVersion) {
    // The first value is one above the largest int32, the second is too large even for 64 bits,
    // and the third would become 1 if it were cut to 32 bits, which would pass for a real version.
    for (const char* version : {"2147483648", "99999999999999999999999", "4294967297.5"}) {
        // A new driver for each value, because messages pile up and the list is compared as a
        // whole.
        CShaderCompiler compiler;
        EXPECT_FALSE(compiler.Build(std::string("#version ") + version + "\nnuvllib \"L\" { }", "L"))
            << version;
        EXPECT_EQ(compiler.GetCompileStatus()->errorMessages,
                  std::vector<std::string>{"Failed to read version.\n"})
            << version;
    }
    // The largest int32 itself is still accepted, which fixes the edge from the other side.
    CShaderCompiler largest;
    ASSERT_TRUE(largest.Build("#version 2147483647\nnuvllib \"L\" { }", "L"));
    EXPECT_EQ(largest.GetNUVLLibDescriptor()->version, 2147483647);
}

}  // namespace

// The limits of one text: the compile driver refuses a text longer than
// 2^31 - 1 bytes, whose tokens a 32-bit index could not count, and the
// tokenizer a text of more than a million tokens, which bounds the memory of
// its token list and its syntax tree.
//
// The length limit is checked by number: a real text beyond it would take
// gigabytes of memory, which a test run cannot spare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "compiler/CShaderTokenizer.h"
#include "support/TextRepeat.h"

namespace {

using shaderengine::CShaderCompiler;
using shaderengine::CShaderTokenizer;

std::vector<std::string> Messages(const CShaderCompiler& compiler) {
    return compiler.GetCompileStatus()->errorMessages;
}

TEST(TextLengthLimit, LimitIsTheLargestInt32) {
    EXPECT_EQ(CShaderCompiler::kMaxTextLength, size_t{2147483647});
    EXPECT_TRUE(CShaderCompiler::AcceptsTextLength(CShaderCompiler::kMaxTextLength));
    EXPECT_FALSE(CShaderCompiler::AcceptsTextLength(CShaderCompiler::kMaxTextLength + 1));
    EXPECT_EQ(CShaderCompiler::TextTooLongMessage("Big", 2147483648),
              "Big : Shader text too long.\n"
              "The text has 2147483648 bytes; at most 2147483647 bytes can be compiled.\n");
}

// Line breaks are tokens too. A text of exactly the limit is tokenized and
// then parsed; one token more is refused before the parser runs.
TEST(TokenLimit, TextOfOneTokenMoreIsRefused) {
    ASSERT_EQ(CShaderTokenizer::kMaxTokens, size_t{1000000});
    const std::string head = "#version 1\nnuvllib \"Big\"\n{\n";  // 9 tokens
    const std::string atLimit =
        head + testsupport::Repeat(std::string(";"), CShaderTokenizer::kMaxTokens - 10) + "}";
    CShaderCompiler compiler;
    EXPECT_FALSE(compiler.Build(atLimit, "Big"));
    ASSERT_FALSE(Messages(compiler).empty());
    EXPECT_EQ(Messages(compiler)[0], "Unexpected token: ;\n");

    CShaderCompiler refusing;
    EXPECT_FALSE(refusing.Build(atLimit + " ;", "Big"));
    EXPECT_EQ(
        Messages(refusing),
        (std::vector<std::string>{"Big : Shader text too large.\nThe text has more than 1000000 tokens; at "
                                  "most 1000000 tokens can be compiled.\n",
                                  "Analyze Token Error.\n"}));
}

}  // namespace

// The parenthesis rule and the number texts built with it.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "generator/ShaderGeneratorTestSupport.h"

namespace shaderengine::generatortest {
namespace {

// A pair is written only if the operand was parenthesised and has a parent. Precedence is not
// consulted: a bare "a + b" under NODE_MUL stays bare, so the caller has to pass the flag
// faithfully. NODE_NONE counts as a parent; only kNoParent marks the outermost expression.
TEST(Parentheses, KeptOnlyForAParenthesisedOperand) {
    struct SCase {
        ENodeType parent;
        bool parenthesized;
        const char* expected;
    };
    const SCase cases[] = {
        {ENodeType::NODE_MUL, true, "(a + b)"},
        {ENodeType::NODE_MUL, false, "a + b"},
        {kNoParent, true, "a + b"},
        {kNoParent, false, "a + b"},
        {ENodeType::NODE_ADD, true, "(a + b)"},
        {ENodeType::NODE_LOGICAL_AND, true, "(a + b)"},
        {ENodeType::NODE_NONE, true, "(a + b)"},
    };
    CShaderGenerator generator;
    for (const SCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.parent));
        EXPECT_EQ(generator.AddParentheses("a + b", c.parent, c.parenthesized), c.expected);
    }
    // The operand text is not examined, so an empty one still gets its pair.
    EXPECT_EQ(generator.AddParentheses("", ENodeType::NODE_SUB, true), "()");
}

// For a row with ok false, text is a placeholder that is not compared.
struct SNumberTextCase {
    const char* expression;
    bool ok;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing row would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const SNumberTextCase& c) {
    return out << c.expression;
}

class NumberTextTest : public ::testing::TestWithParam<SNumberTextCase> {};

// Each row is parsed and then printed as an outermost expression. In "1 - (2 + 3)" the difference
// has no parent, while the sum carries the parenthesis flag and has the difference as its parent,
// which gives "1-(2+3)".
TEST_P(NumberTextTest, JoinsTheLiteralsWithoutBlanks) {
    const SNumberTextCase& c = GetParam();
    const auto expression = ParseInitializer(c.expression);
    ASSERT_TRUE(expression);
    CShaderGenerator generator;
    // The old content shows that a successful call replaces the text and does not append to it.
    std::string text = "stale";
    EXPECT_EQ(generator.OutputNumberASTText(text, expression, kNoParent), c.ok);
    if (c.ok) {
        EXPECT_EQ(text, c.text);
    }
}

// A negative literal is a difference and not a number, so it keeps its pair where a number loses
// it: "1 - (-1)" gives "1-(-1)", but "(1) + (2)" gives "1+2". One unfit operand at any depth shown
// here fails the whole expression, as the product in "1 + 2 * 3" does.
INSTANTIATE_TEST_SUITE_P(
    Evaluator, NumberTextTest,
    ::testing::Values(SNumberTextCase{"1.5", true, "1.5"}, SNumberTextCase{"1 + 2", true, "1+2"},
                      // The outermost expression never keeps its parentheses.
                      SNumberTextCase{"(1 + 2)", true, "1+2"}, SNumberTextCase{"((1 + 2))", true, "1+2"},
                      SNumberTextCase{"1 - (2 + 3)", true, "1-(2+3)"},
                      SNumberTextCase{"(1 + 2) - 3", true, "(1+2)-3"},
                      SNumberTextCase{"1 + (2 - (3 + 4))", true, "1+(2-(3+4))"},
                      SNumberTextCase{"1 + 2 - 3 + 4", true, "1+2-3+4"},
                      // A number keeps no parentheses of its own.
                      SNumberTextCase{"(1) + (2)", true, "1+2"},
                      // A unary minus is a difference with an empty left operand.
                      SNumberTextCase{"-1", true, "-1"}, SNumberTextCase{"2 - -1", true, "2--1"},
                      SNumberTextCase{"- -1", true, "--1"}, SNumberTextCase{"-(1 + 2)", true, "-(1+2)"},
                      SNumberTextCase{"1 - (-1)", true, "1-(-1)"}, SNumberTextCase{"+1", true, "1"},
                      // Anything but numbers, sums and differences fails.
                      SNumberTextCase{"-x", false, ""}, SNumberTextCase{"1 + x", false, ""},
                      SNumberTextCase{"1 * 2", false, ""}, SNumberTextCase{"1 + 2 * 3", false, ""},
                      SNumberTextCase{"true", false, ""}, SNumberTextCase{"f(1)", false, ""},
                      SNumberTextCase{"1 + f(1)", false, ""}, SNumberTextCase{"vec2", false, ""},
                      SNumberTextCase{"\"1\"", false, ""}, SNumberTextCase{"1 < 2", false, ""}));

// A missing expression counts as success with empty text, which keeps it apart from an expression
// that cannot be printed.
TEST(NumberText, EmptyForANullNode) {
    CShaderGenerator generator;
    std::string text = "stale";
    EXPECT_TRUE(generator.OutputNumberASTText(text, nullptr, kNoParent));
    EXPECT_EQ(text, "");
}

// The same tree is printed twice, so only the parent kind can account for the difference. The flag
// is asserted first because without it both results would be bare.
TEST(NumberText, ParentKindDecidesTheOuterParentheses) {
    const auto sum = ParseInitializer("(1 + 2)");
    ASSERT_TRUE(sum);
    ASSERT_TRUE(sum->hasParentheses);
    CShaderGenerator generator;
    std::string text;
    EXPECT_TRUE(generator.OutputNumberASTText(text, sum, ENodeType::NODE_MUL));
    EXPECT_EQ(text, "(1+2)");
    EXPECT_TRUE(generator.OutputNumberASTText(text, sum, kNoParent));
    EXPECT_EQ(text, "1+2");
}

}  // namespace
}  // namespace shaderengine::generatortest

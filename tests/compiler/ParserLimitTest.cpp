// Limits that keep untrusted text from exhausting the stack or the memory:
// the nesting limit (while reading and for the height of every tree built,
// macro expansions included) and the macro expansion budget. Every text here
// is compiled on a thread with a 1 MiB stack.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "ParserTestSupport.h"
#include "compiler/CShaderParser.h"
#include "support/CaseLabel.h"
#include "support/SmallStack.h"
#include "support/TextRepeat.h"

namespace {

using namespace parsertest;
using shaderengine::CShaderParser;
using testsupport::kHostStackBytes;
using testsupport::Repeat;
using testsupport::RunOnStack;

const std::string kNestingMessage = "Nesting exceeds the limit of 200 levels.\n";
const std::string kBudgetMessage = "Macro expansion exceeds the limit of 1000000 nodes.\n";

// Compiles on the small stack; the driver, and with it every tree, is also
// released there.
SCompiled CompileOnSmallStack(const std::string& text) {
    SCompiled result;
    RunOnStack(kHostStackBytes, [&] { result = Compile(text, "Lib"); });
    return result;
}

TEST(ParserLimitTest, LimitsAreThoseTheMessagesName) {
    EXPECT_EQ(CShaderParser::kMaxNestingDepth, 200);
    EXPECT_EQ(CShaderParser::kMacroExpansionBudget, 1000000u);
    EXPECT_EQ(CShaderParser::kMaxSyntaxNodes, 1000000u);
}

struct SDeepText : testsupport::SLabelledCase {
    std::string body;         // library body, starting on line 4
    std::string summaryLine;  // the line of the program item that fails
};

class ParserDeepTextTest : public testing::TestWithParam<SDeepText> {};

// Whether a located message ends with the given detail.
bool EndsWithDetail(const std::string& message, const std::string& detail) {
    return message.size() >= detail.size() + 1 &&
           message.compare(message.size() - detail.size() - 1, std::string::npos, "\n" + detail) == 0;
}

// Far beyond the limit: the text fails with the located nesting message and
// the summary lines, instead of overflowing the stack.
TEST_P(ParserDeepTextTest, FailsWithTheNestingMessage) {
    const SDeepText& param = GetParam();
    const SCompiled compiled = CompileOnSmallStack(LibraryText(param.body));
    ASSERT_FALSE(compiled.ok);
    ASSERT_EQ(compiled.messages.size(), 4u) << param.label;
    EXPECT_EQ(compiled.messages[0].rfind("Lib(", 0), 0u);
    EXPECT_NE(compiled.messages[0].find(" : Shader parsing error occurred.\n> "), std::string::npos);
    EXPECT_TRUE(EndsWithDetail(compiled.messages[0], kNestingMessage)) << compiled.messages[0].substr(0, 200);
    EXPECT_EQ(compiled.messages[1], param.summaryLine);
    EXPECT_EQ(compiled.messages[2], "Failed to read shader program.\n");
    EXPECT_EQ(compiled.messages[3], "Failed to read NUVLLib.\n");
}

const std::string kGlobal = "Failed to read global variable.\n";
const std::string kFunction = "Failed to read function.\n";
const std::string kPreprocessor = "Failed to read preprocessor.\n";

// A define whose body is a chain of 150 additions: its expansion is 150 nodes
// high, so two expansions nested in one another exceed the limit.
const std::string kTallMacro = "#define TALL(x) x" + Repeat(" + 1", 150) + "\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, ParserDeepTextTest,
    testing::Values(
        SDeepText{"parentheses", "float x = " + Repeat("(", 100000) + "1" + Repeat(")", 100000) + ";",
                  kGlobal},
        SDeepText{"unclosed parentheses", "float x = " + Repeat("(", 100000), kGlobal},
        SDeepText{"sum", "float x = 1" + Repeat(" + 1", 199999) + ";", kGlobal},
        SDeepText{"product chain", "float x = a" + Repeat("*a", 100000) + ";", kGlobal},
        SDeepText{"logical chain", "bool x = a" + Repeat("&&a", 100000) + ";", kGlobal},
        SDeepText{"blocks", "void f() " + Repeat("{", 100000) + Repeat("}", 100000), kFunction},
        SDeepText{"if nesting", "void f() { " + Repeat("if (a) ", 100000) + "x; }", kFunction},
        SDeepText{"prefix minus", "float x = " + Repeat("- ", 100000) + "1;", kGlobal},
        SDeepText{"prefix plus", "float x = " + Repeat("+ ", 100000) + "1;", kGlobal},
        SDeepText{"assignment chain", "void f() { " + Repeat("a = ", 100000) + "1; }", kFunction},
        SDeepText{"index chain", "float x = a" + Repeat("[0]", 100000) + ";", kGlobal},
        SDeepText{"member chain", "float x = a" + Repeat(".x", 100000) + ";", kGlobal},
        SDeepText{"postfix increments", "float x = a" + Repeat("++", 100000) + ";", kGlobal},
        SDeepText{"nested calls", "float x = " + Repeat("f(", 100000) + "1" + Repeat(")", 100000) + ";",
                  kGlobal},
        SDeepText{"nested macro calls",
                  "#define F(x) x\nfloat y = " + Repeat("F(", 100000) + "1" + Repeat(")", 100000) + ";",
                  kGlobal},
        SDeepText{"macro expanded inside a macro argument", kTallMacro + "float y = TALL(TALL(1));", kGlobal},
        SDeepText{"object-like macro inside a chain",
                  "#define A 1" + Repeat(" + 1", 150) + "\nfloat y = A" + Repeat(" + 1", 100) + ";", kGlobal},
        SDeepText{"object-like macro inside a define",
                  "#define A 1" + Repeat(" + 1", 150) + "\n#define B A" + Repeat(" + 1", 100) + "\n",
                  kPreprocessor},
        SDeepText{"directive argument", "#define A " + Repeat("(", 100000) + "\n", kPreprocessor},
        SDeepText{"struct member", "struct S { float x = " + Repeat("(", 100000) + "; };",
                  "Failed to read struct declaration.\n"}));

// Texts just within the limit are accepted, and parse and release on the
// small stack; one level more fails.
struct SBoundary : testsupport::SLabelledCase {
    std::string withinLimit;
    std::string beyondLimit;
};

class ParserBoundaryTest : public testing::TestWithParam<SBoundary> {};

TEST_P(ParserBoundaryTest, TheLastAcceptedLevel) {
    const SBoundary& param = GetParam();
    const SCompiled within = CompileOnSmallStack(LibraryText(param.withinLimit));
    EXPECT_TRUE(within.ok) << param.label << ": " << (within.messages.empty() ? "" : within.messages[0]);
    const SCompiled beyond = CompileOnSmallStack(LibraryText(param.beyondLimit));
    ASSERT_FALSE(beyond.ok) << param.label;
    EXPECT_TRUE(EndsWithDetail(beyond.messages[0], kNestingMessage)) << beyond.messages[0];
}

// A global declaration with an initialiser: the statement and the
// initialiser are one level each, every parenthesis one more. The sum's tree
// is its number of terms high, below an assignment and a statement node.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParserBoundaryTest,
    testing::Values(SBoundary{"parentheses", "float x = " + Repeat("(", 198) + "1" + Repeat(")", 198) + ";",
                              "float x = " + Repeat("(", 199) + "1" + Repeat(")", 199) + ";"},
                    SBoundary{"sum", "float x = 1" + Repeat("+1", 197) + ";",
                              "float x = 1" + Repeat("+1", 198) + ";"},
                    SBoundary{"blocks", "void f() " + Repeat("{", 200) + Repeat("}", 200),
                              "void f() " + Repeat("{", 201) + Repeat("}", 201)},
                    SBoundary{"nested calls", "float x = " + Repeat("f(", 197) + "1" + Repeat(")", 197) + ";",
                              "float x = " + Repeat("f(", 198) + "1" + Repeat(")", 198) + ";"}));

// Long lists are wide, not deep: they are accepted.
TEST(ParserLimitTest, LongListsAreAccepted) {
    constexpr size_t kAssignments = 100000;
    constexpr size_t kElseIfs = 20000;
    constexpr size_t kArguments = 50001;
    const std::string body = "void f() { " + Repeat("x = 1;", kAssignments) + " if (a) x; " +
                             Repeat("else if (a) x; ", kElseIfs) + "else x; g(" +
                             Repeat("1, ", kArguments - 1) + "1); }";
    const SCompiled compiled = CompileOnSmallStack(LibraryText(body));
    ASSERT_TRUE(compiled.ok) << compiled.messages[0];
    ASSERT_EQ(compiled.library->program->functions.size(), 1u);
    const auto& statements = compiled.library->program->functions[0]->body->children;
    // The assignments, then the if chain, then the call.
    ASSERT_EQ(statements.size(), kAssignments + 2);
    EXPECT_EQ(statements[kAssignments]->elseIfs.size(), kElseIfs);
    EXPECT_EQ(statements[kAssignments + 1]->left->children.size(), kArguments);
}

// Each call doubles the expansion: forty nested calls would make 2^40 nodes.
TEST(ParserLimitTest, DoublingMacroFailsQuicklyWithTheBudgetMessage) {
    const std::string body =
        "#define D(x) x + x\nfloat y = " + Repeat("D(", 40) + "1" + Repeat(")", 40) + ";";
    const auto start = std::chrono::steady_clock::now();
    const SCompiled compiled = CompileOnSmallStack(LibraryText(body));
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_FALSE(compiled.ok);
    ASSERT_EQ(compiled.messages.size(), 4u);
    EXPECT_EQ(
        compiled.messages[0],
        Located("Lib", 5, "float y = " + Repeat("D(", 40) + "1" + Repeat(")", 40) + ";", kBudgetMessage));
    EXPECT_EQ(compiled.messages[1], kGlobal);
    EXPECT_LT(seconds, 20.0);
}

// Object-like macros multiply too: each define holds ten copies of the one before.
TEST(ParserLimitTest, MultiplyingObjectMacrosFailWithTheBudgetMessage) {
    std::string body = "#define M0 a + a + a + a + a + a + a + a + a + a\n";
    for (int i = 1; i < 8; ++i) {
        const std::string previous = "M" + std::to_string(i - 1);
        body += "#define M" + std::to_string(i) + " f(" + previous;
        for (int j = 1; j < 10; ++j) {
            body += ", " + previous;
        }
        body += ")\n";
    }
    const SCompiled compiled = CompileOnSmallStack(LibraryText(body));
    ASSERT_FALSE(compiled.ok);
    EXPECT_TRUE(EndsWithDetail(compiled.messages[0], kBudgetMessage)) << compiled.messages[0];
    EXPECT_EQ(compiled.messages.back(), "Failed to read NUVLLib.\n");
}

// The budget counts every copy of one compilation, not one expansion.
TEST(ParserLimitTest, BudgetCoversTheWholeCompilation) {
    // Each use of M copies 1001 nodes; a thousand uses stay within the budget.
    const std::string macro = "#define M f(" + Repeat("1, ", 999) + "1)\n";
    EXPECT_TRUE(CompileOnSmallStack(LibraryText(macro + Repeat("float x = M;\n", 999))).ok);
    const SCompiled over = CompileOnSmallStack(LibraryText(macro + Repeat("float x = M;\n", 1000)));
    ASSERT_FALSE(over.ok);
    EXPECT_TRUE(EndsWithDetail(over.messages[0], kBudgetMessage)) << over.messages[0];
}

// A statement of ten negations makes 24 nodes of 15 tokens, so a text within
// the token limit reaches the node limit: it fails in the statement that
// passes it, the 41667th (the version directive made two nodes).
TEST(ParserLimitTest, SyntaxTreeBeyondAMillionNodesIsRefused) {
    const std::string statement = "y = " + Repeat(std::string("- "), 10) + "x;\n";
    {
        const SCompiled within = Compile(LibraryText(Repeat(statement, 41666)), "Lib");
        EXPECT_TRUE(within.ok) << (within.messages.empty() ? "" : within.messages[0]);
    }
    const SCompiled over = Compile(LibraryText(Repeat(statement, 41667)), "Lib");
    ASSERT_FALSE(over.ok);
    EXPECT_EQ(over.messages, (std::vector<std::string>{
                                 Located("Lib", 3 + 41667, statement.substr(0, statement.size() - 1),
                                         "Syntax tree exceeds the limit of 1000000 nodes.\n"),
                                 kGlobal, "Failed to read shader program.\n", "Failed to read NUVLLib.\n"}));
}

}  // namespace

// Statements, declarations and expressions: the shapes of the trees (grouping,
// node kinds, the fields each kind uses), the texts that two-operand nodes
// carry, and the messages of each failure.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ParserTestSupport.h"
#include "support/CaseLabel.h"

namespace {

using namespace parsertest;
using Messages = std::vector<std::string>;

// A library with one function whose body holds the given line (line 6).
std::string InFunction(const std::string& line) {
    return LibraryText("void f()\n{\n" + line + "\n}");
}

// The statements of that body.
std::vector<std::shared_ptr<SASTNode>> BodyOf(const std::string& lines) {
    const SCompiled compiled = Compile(InFunction(lines), "Lib");
    // ADD_FAILURE is used because the ASSERT macros need a function that returns void. The caller
    // gets an empty list after a failure, so it has to check the size before indexing.
    if (!compiled.ok) {
        ADD_FAILURE() << lines << ": " << compiled.messages[0];
        return {};
    }
    // The list is returned by value, and its shared pointers keep the statements alive after the
    // compile result is destroyed.
    return compiled.library->program->functions[0]->body->children;
}

// Gives the tree of a single statement. If the text was split into none or several, the count
// takes the place of the tree, so the comparison fails with a readable message and nothing is
// indexed out of range.
std::string ShapeOf(const std::string& statement) {
    const auto statements = BodyOf(statement);
    return statements.size() == 1 ? Shape(statements[0])
                                  : "(" + std::to_string(statements.size()) + " statements)";
}

struct SShapeCase {
    const char* source;
    // The expected tree in prefix form: "a - b" is (- a b). A trailing ^ marks an expression that
    // stood in parentheses, # leads a number, ? leads true or false, and _ stands for an empty
    // slot.
    const char* shape;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as the struct. Without it, a failing case would be printed as raw bytes.
void PrintTo(const SShapeCase& c, std::ostream* os) {
    testsupport::PrintCaseText(c.source, os);
}

// Adds nothing to the base class; it gives the suites below a common name, so that one test body
// runs for all their cases.
class ParserShapeTest : public testing::TestWithParam<SShapeCase> {};

TEST_P(ParserShapeTest, Tree) {
    EXPECT_EQ(ShapeOf(GetParam().source), GetParam().shape) << GetParam().source;
}

// Arithmetic groups to the left and assignments to the right: a - b - c is (a - b) - c, but a = b
// += c is a = (b += c). Because "&&" does not bind tighter than "||", a || b && c means (a || b)
// && c, unlike in C. Comparisons by size bind tighter than "==" and "!=". Doubled parentheses
// leave a single mark.
INSTANTIATE_TEST_SUITE_P(Grouping, ParserShapeTest,
                         testing::Values(
                             // "&&" and "||" share one level and group to the left.
                             SShapeCase{"a || b && c;", "(STMT (&& (|| a b) c))"},
                             SShapeCase{"a && b || c;", "(STMT (|| (&& a b) c))"},
                             SShapeCase{"a == b != c;", "(STMT (!= (== a b) c))"},
                             SShapeCase{"a < b == c >= d;", "(STMT (== (< a b) (>= c d)))"},
                             SShapeCase{"a <= b > c;", "(STMT (> (<= a b) c))"},
                             SShapeCase{"a - b - c;", "(STMT (- (- a b) c))"},
                             SShapeCase{"a + b * c - d / e;", "(STMT (- (+ a (* b c)) (/ d e)))"},
                             SShapeCase{"a * b / c;", "(STMT (/ (* a b) c))"},
                             SShapeCase{"a || b + c == d;", "(STMT (|| a (== (+ b c) d)))"},
                             SShapeCase{"a = b += c;", "(STMT (= a (+= b c)))"},
                             SShapeCase{"a -= b *= c /= d;", "(STMT (-= a (*= b (/= c d))))"},
                             SShapeCase{"a = b || c;", "(STMT (= a (|| b c)))"},
                             SShapeCase{"(a + b) * c;", "(STMT (* (+ a b)^ c))"},
                             SShapeCase{"((a));", "(STMT a^)"},
                             SShapeCase{"x = (a = b);", "(STMT (= x (= a b)^))"}));

// Unary plus leaves no node. A negation is built as a subtraction whose left operand is a number
// without text, shown as a lone #, so code that walks the tree must not take that operand for a
// real one. Member access binds tighter than the sign. Parentheses after an index make an array
// initializer, even where the name before it is no type.
INSTANTIATE_TEST_SUITE_P(
    PrefixAndPostfix, ParserShapeTest,
    testing::Values(SShapeCase{"-x * y;", "(STMT (* (- # x) y))"}, SShapeCase{"+x;", "(STMT x)"},
                    SShapeCase{"- -x;", "(STMT (- # (- # x)))"}, SShapeCase{"++a;", "(STMT (PRE++ a))"},
                    SShapeCase{"--a;", "(STMT (PRE-- a))"}, SShapeCase{"a--;", "(STMT (POST-- a))"},
                    SShapeCase{"a++ + ++b;", "(STMT (+ (POST++ a) (PRE++ b)))"},
                    SShapeCase{"- a.x;", "(STMT (- # (MEMBER:x a)))"},
                    SShapeCase{"a[i].xyz++;", "(STMT (POST++ (MEMBER:xyz (INDEX a i))))"},
                    SShapeCase{"m[i][j] = 1;", "(STMT (= (INDEX (INDEX m i) j) #1))"},
                    SShapeCase{"x = vec3(1.0).x;", "(STMT (= x (MEMBER:x (CALL:vec3 #1.0))))"},
                    SShapeCase{"x = a[1](2);",
                               "(STMT (= x (ARR_INIT (INDEX a #1) (CALL:NODE_ARR_INIT #2))))"}));

// Numbers keep their spelling, so "1." does not become "1.0". A type name without parentheses is
// accepted as a plain operand.
INSTANTIATE_TEST_SUITE_P(
    Primaries, ParserShapeTest,
    testing::Values(SShapeCase{"f();", "(STMT (CALL:f))"},
                    SShapeCase{"x = f(a, b + c, g(d));", "(STMT (= x (CALL:f a (+ b c) (CALL:g d))))"},
                    SShapeCase{"x = vec3;", "(STMT (= x vec3))"},
                    SShapeCase{"x = \"text\";", "(STMT (= x \"text\"))"},
                    SShapeCase{"x = true && false;", "(STMT (= x (&& ?true ?false)))"},
                    SShapeCase{"x = 1. + 0.0275;", "(STMT (= x (+ #1. #0.0275)))"},
                    // Only "return", "if", "else", "for" and "struct" are keywords.
                    SShapeCase{"break;", "(STMT break)"}, SShapeCase{"discard;", "(STMT discard)"}));

// Two names in a row start a declaration, whether or not the first is a known type: Light and even
// const end up as the type. An initial value puts an assignment around the declaration, and a
// semantic wraps it from outside, after the array size.
INSTANTIATE_TEST_SUITE_P(
    Declarations, ParserShapeTest,
    testing::Values(SShapeCase{"float a;", "(STMT (DECL T:float a))"},
                    SShapeCase{"Light l = make();", "(STMT (= (DECL T:Light l) (CALL:make)))"},
                    SShapeCase{"vec3 n : VS_NORMAL;", "(STMT (SEM_DECL (DECL T:vec3 n) S:VS_NORMAL))"},
                    SShapeCase{"float w[4] : FS_COLOR;",
                               "(STMT (SEM_DECL (ARR_DECL (DECL T:float w) #4) S:FS_COLOR))"},
                    SShapeCase{"float k[3] = float[3](1.0, 2.0, 3.0);",
                               "(STMT (= (ARR_DECL (DECL T:float k) #3) (ARR_INIT (INDEX float #3) "
                               "(CALL:NODE_ARR_INIT #1.0 #2.0 "
                               "#3.0))))"},
                    SShapeCase{"bool true;", "(STMT (DECL T:bool ?true))"},
                    SShapeCase{"const c;", "(STMT (DECL T:const c))"}));

// A chain of else-if links stays flat: the links are children of the first IF, side by side with
// the final ELSE. An "if" inside braces after "else" is nested instead. For both IF and FOR the
// condition is the third slot. The first and last parts of a loop header come after it as
// children, and a part that is left out leaves no placeholder there.
INSTANTIATE_TEST_SUITE_P(
    Statements, ParserShapeTest,
    testing::Values(
        SShapeCase{"return a + b;", "(RETURN (+ a b))"},
        SShapeCase{"{ a; { b; } }", "(BLOCK (STMT a) (BLOCK (STMT b)))"}, SShapeCase{"{ }", "(BLOCK)"},
        SShapeCase{"if (a) x;", "(IF _ _ a (STMT x))"},
        SShapeCase{"if (a) x; else y;", "(IF _ _ a (STMT x) (ELSE (STMT y)))"},
        // "else", a line break and "if" still form an else-if link.
        SShapeCase{"if (a) x;\nelse\nif (b) y;\nelse if (c) z;\nelse w;",
                   "(IF _ _ a (STMT x) (ELSE_IF _ _ b (STMT y)) (ELSE_IF _ _ c (STMT z)) (ELSE (STMT w)))"},
        SShapeCase{"if (a) x; else { if (b) y; }", "(IF _ _ a (STMT x) (ELSE (BLOCK (IF _ _ b (STMT y)))))"},
        SShapeCase{"for (;;) x;", "(FOR (STMT x))"},
        SShapeCase{"for (int i = 0; i < 4; i++) x;",
                   "(FOR _ _ (< i #4) (EXPR (= (DECL T:int i) #0)) (POST++ i) (STMT x))"},
        SShapeCase{"for (i = 0; ; ) { }", "(FOR _ _ _ (= i #0) (BLOCK))"},
        SShapeCase{"for (; a; ) x;", "(FOR _ _ a (STMT x))"},
        SShapeCase{"#ifdef NUVL_X", "(DIRECTIVE:ifdef NUVL_X)"},
        // Inside a statement list a directive needs no argument.
        SShapeCase{"#endif", "(DIRECTIVE:endif)"}));

TEST(ParserExpressionTest, DirectiveStatementKeepsItsRecord) {
    const auto statements = BodyOf("#define LOCAL 1\nx = LOCAL;");
    // Both statements are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(statements.size(), 2u);
    ASSERT_NE(statements[0]->preprocessor, nullptr);
    EXPECT_EQ(statements[0]->preprocessor->type, shaderengine::EPreprocessorType::Define);
    // The two arguments are LOCAL and 1; the directive's own name is held in the type and is not
    // counted.
    EXPECT_EQ(statements[0]->preprocessor->args.size(), 2u);
    // A define inside a function is no macro.
    EXPECT_EQ(Shape(statements[1]), "(STMT (= x LOCAL))");
}

// A two-operand node carries the text of the token after its right operand.
TEST(ParserExpressionTest, TwoOperandNodesCarryTheFollowingToken) {
    // These texts are not the operators: 1 + 2 + 3 gives an outer node with ";" and an inner one
    // with "+", because the second plus follows the 2. Code that needs the operator has to look at
    // the kind of the node.
    const auto statements = BodyOf("1 + 2 + 3;\nfloat k = -a;\nx = m[1] * 2;\nx = float[2](1, 2) ;");
    ASSERT_EQ(statements.size(), 4u);
    const auto& outer = statements[0]->left;
    EXPECT_EQ(outer->text, ";");
    EXPECT_EQ(outer->left->text, "+");

    const auto& assignment = statements[1]->left;
    EXPECT_EQ(assignment->text, ";");
    EXPECT_EQ(assignment->right->text, ";");  // the negation
    // The left operand of a negation is the empty number that stands in for the missing one.
    EXPECT_EQ(assignment->right->left->text, "");

    const auto& product = statements[2]->left->right;
    EXPECT_EQ(product->text, ";");
    // The right operand of the index is 1, and the bracket that closes it is the next token.
    EXPECT_EQ(product->left->text, "]");  // the index

    const auto& init = statements[3]->left->right;
    // The node ends with the closing parenthesis of the values, so the semicolon follows, and the
    // space before it does not count.
    EXPECT_EQ(init->text, ";");
    EXPECT_EQ(init->left->text, "]");
    // One-operand nodes and declarations carry no such text.
    EXPECT_EQ(statements[0]->text, "");
    EXPECT_EQ(statements[1]->left->left->text, "");
}

TEST(ParserExpressionTest, TextAtTheEndOfTheTokens) {
    // The version's number is the last token: a node made there has empty text.
    const SCompiled compiled = Compile("#version 1\nnuvllib \"L\"\n{\nfloat a = b + c;\n}");
    ASSERT_TRUE(compiled.ok);
    // The global is a statement whose left is the assignment; the right of that is b + c, and the
    // semicolon comes after c.
    EXPECT_EQ(compiled.library->program->globals[0]->left->right->text, ";");
}

// Every failure: the token operation's message, the located message, then
// the summary lines of the function, the program and the library.
struct SFailure {
    const char* line;     // line 6 of the text
    const char* message;  // the token operation's message
    int locatedLine;      // the line of the last token consumed
};

void PrintTo(const SFailure& c, std::ostream* os) {
    testsupport::PrintCaseText(c.line, os);
}

class ParserStatementFailureTest : public testing::TestWithParam<SFailure> {};

TEST_P(ParserStatementFailureTest, Messages) {
    const SFailure& param = GetParam();
    const std::string lines[] = {"void f()", "{", param.line, "}"};
    const SCompiled compiled = Compile(InFunction(param.line), "Lib");
    EXPECT_FALSE(compiled.ok);
    // The whole list is compared, from the innermost cause to the outermost summary, so an extra,
    // missing or reordered message fails the case.
    EXPECT_EQ(compiled.messages,
              (Messages{param.message, Located("Lib", param.locatedLine, lines[param.locatedLine - 4]),
                        "Failed to read function.\n", "Failed to read shader program.\n",
                        "Failed to read NUVLLib.\n"}))
        << param.line;
}

INSTANTIATE_TEST_SUITE_P(Statements, ParserStatementFailureTest,
                         testing::Values(SFailure{"return;", "Unexpected token: ;\n", 6},
                                         SFailure{"return a", "Unexpected token: }\n", 6},
                                         SFailure{"if a) x;", "Unexpected token: a\n", 6},
                                         SFailure{"if (a x;", "Unexpected token: x\n", 6},
                                         SFailure{"if (a) x; else if b) y;", "Unexpected token: b\n", 6},
                                         SFailure{"if (a) x; else if (b y;", "Unexpected token: y\n", 6},
                                         SFailure{"for i = 0;;) x;", "Unexpected token: i\n", 6},
                                         SFailure{"for (i = 0 i < 1;) x;", "Unexpected token: i\n", 6},
                                         SFailure{"for (; i < 1) x;", "Unexpected token: )\n", 6},
                                         SFailure{"for (;; i++ x;", "Unexpected token: x\n", 6},
                                         // The declaration takes the first ";", where the condition stands.
                                         SFailure{"for (int i; i < 4; i++) x;", "Unexpected token: i\n", 6},
                                         SFailure{"a + b", "Unexpected token: }\n", 6},
                                         // A loop keyword of other languages is a call, and its body fails.
                                         SFailure{"while (a) { }", "Unexpected token: {\n", 6},
                                         // A value type at the start of a statement begins a declaration.
                                         SFailure{"vec3(1.0);", "Unexpected token: (\n", 6}));

// A declaration takes one name and at most one array size, which has to be a number and not a
// name. The semantic comes after the size, so "a : S[2]" fails at the bracket. A type keyword
// cannot be the declared name.
INSTANTIATE_TEST_SUITE_P(Declarations, ParserStatementFailureTest,
                         testing::Values(SFailure{"float a, b;", "Unexpected token: ,\n", 6},
                                         SFailure{"float a[N];", "Unexpected token: N\n", 6},
                                         SFailure{"float a[3;", "Unexpected token: ;\n", 6},
                                         SFailure{"float a[3][2];", "Unexpected token: [\n", 6},
                                         SFailure{"float a : ;", "Unexpected token: ;\n", 6},
                                         SFailure{"float a : S[2];", "Unexpected token: [\n", 6},
                                         SFailure{"float a 1;", "Unexpected token: 1\n", 6},
                                         SFailure{"float a = 1", "Unexpected token: }\n", 6},
                                         SFailure{"float vec3;", "Unexpected token: vec3\n", 6}));

// An argument list must not end with a comma, and a type keyword cannot be a member name. In
// f(a)(b) the first call is complete, so the second parenthesis is unexpected; the same goes for a
// member or a name in parentheses.
INSTANTIATE_TEST_SUITE_P(Expressions, ParserStatementFailureTest,
                         testing::Values(SFailure{"x = (a + b;", "Unexpected token: ;\n", 6},
                                         SFailure{"x = ;", "Unexpected token: ;\n", 6},
                                         SFailure{"x = return;", "Unexpected token: return\n", 6},
                                         SFailure{"x = a[1;", "Unexpected token: ;\n", 6},
                                         SFailure{"x = a.1;", "Unexpected token: 1\n", 6},
                                         SFailure{"x = a.vec3;", "Unexpected token: vec3\n", 6},
                                         SFailure{"x = f(a;", "Unexpected token: ;\n", 6},
                                         SFailure{"x = f(a,);", "Unexpected token: )\n", 6},
                                         // Calls exist only in primary position.
                                         SFailure{"f(a)(b);", "Unexpected token: (\n", 6},
                                         SFailure{"a.b(c);", "Unexpected token: (\n", 6},
                                         SFailure{"(f)(c);", "Unexpected token: (\n", 6},
                                         SFailure{"x = 1 +;", "Unexpected token: ;\n", 6},
                                         SFailure{"x = -;", "Unexpected token: ;\n", 6}));

// The located line is the line of the last token consumed, often the line
// before the offending token.
TEST(ParserExpressionTest, LocatedLineIsThatOfTheLastTokenConsumed) {
    const SCompiled compiled = Compile(InFunction("x = a\n+\n;"), "Lib");
    // Only the first two messages matter here; the check keeps the indexing below in range.
    ASSERT_GE(compiled.messages.size(), 2u);
    EXPECT_EQ(compiled.messages[0], "Unexpected token: ;\n");
    EXPECT_EQ(compiled.messages[1], Located("Lib", 7, "+"));
}

TEST(ParserExpressionTest, DirectiveStatementFailure) {
    // The space after "#" makes the difference: the name has to follow the sign directly, so
    // "define" is reported as unexpected. A directive adds its own summary line before that of the
    // function.
    const SCompiled compiled = Compile(InFunction("# define X"), "Lib");
    EXPECT_EQ(compiled.messages, (Messages{"Unexpected token: define\n", Located("Lib", 6, "# define X"),
                                           "Failed to read preprocessor.\n", "Failed to read function.\n",
                                           "Failed to read shader program.\n", "Failed to read NUVLLib.\n"}));
}

TEST(ParserExpressionTest, EndOfTextInsideAnExpression) {
    const SCompiled cut = Compile("#version 1\nnuvllib \"L\"\n{\nvoid f() { x = ", "L");
    ASSERT_GE(cut.messages.size(), 2u);
    EXPECT_EQ(cut.messages[0], "Unexpected end of file.\n");
    EXPECT_EQ(cut.messages[1], Located("L", 4, "void f() { x = "));

    const SCompiled lineBreak = Compile("#version 1\nnuvllib \"L\"\n{\nvoid f() { x = a\n", "L");
    ASSERT_GE(lineBreak.messages.size(), 2u);
    // The line break at the end of the text is itself the offending token: the first break in the
    // message is that token, the second ends the message.
    EXPECT_EQ(lineBreak.messages[0], "Unexpected token: \n\n");
    EXPECT_EQ(lineBreak.messages[1], Located("L", 4, "void f() { x = a"));
}

}  // namespace

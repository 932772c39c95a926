// Macro expansion while reading (object-like and parameterised defines, the
// substitution rules) and the life of the macro table across program bodies,
// blocks and passes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ParserTestSupport.h"
#include "support/CaseLabel.h"

namespace {

using namespace parsertest;
using gcommon::EShaderStage;

// The shape of the last global of a library body.
std::string LastGlobal(const std::string& body) {
    const auto program = LibraryProgram(body);
    if (!program || program->globals.empty()) {
        return "(no global)";
    }
    return Shape(program->globals.back());
}

struct SExpansionCase : testsupport::SLabelledCase {
    const char* body;
    const char* lastGlobal;
};

class ParserExpansionTest : public testing::TestWithParam<SExpansionCase> {};

TEST_P(ParserExpansionTest, Tree) {
    EXPECT_EQ(LastGlobal(GetParam().body), GetParam().lastGlobal) << GetParam().label;
}

INSTANTIATE_TEST_SUITE_P(
    ObjectLike, ParserExpansionTest,
    testing::Values(
        SExpansionCase{"value", "#define ONE 1\nx = ONE;", "(STMT (= x #1))"},
        SExpansionCase{"declared name", "#define ONE 1\nfloat ONE;", "(STMT (DECL T:float #1))"},
        SExpansionCase{"inside an expression", "#define SCALE 2.0\ny = x * SCALE;",
                       "(STMT (= y (* x #2.0)))"},
        SExpansionCase{"first definition wins", "#define SCALE 2.0\n#define SCALE 3.0\ny = SCALE;",
                       "(STMT (= y #2.0))"},
        SExpansionCase{"value keeps its parentheses", "#define P 2 * (a + b)\ny = P;",
                       "(STMT (= y (* #2 (+ a b)^)))"},
        SExpansionCase{"expanded inside a later define", "#define A 1\n#define B A + A\ny = B;",
                       "(STMT (= y (+ #1 #1)))"},
        SExpansionCase{"used before its define", "y = LATER;\n#define LATER 1", "(STMT (= y LATER))"},
        // A "(" after a blank starts the value, as in a C preprocessor, and
        // the value keeps its parentheses; so does a signed value its sign.
        SExpansionCase{"parenthesised value", "#define PAREN (x)\ny = PAREN;", "(STMT (= y x^))"},
        SExpansionCase{"parenthesised number", "#define K (2.0)\ny = vec4(K);",
                       "(STMT (= y (CALL:vec4 #2.0^)))"},
        SExpansionCase{"parenthesised sum of macros", "#define K (2.0)\n#define B (K + K)\ny = B * 3.0;",
                       "(STMT (= y (* (+ #2.0^ #2.0^)^ #3.0)))"},
        SExpansionCase{"negative value", "#define NEG -1.0\ny = vec4(NEG);",
                       "(STMT (= y (CALL:vec4 (- # #1.0))))"},
        // A call of an object-like macro's name is no parameterised use.
        SExpansionCase{"call of an object-like macro", "#define PAREN (x)\ny = PAREN(2);",
                       "(STMT (= y (CALL:PAREN #2)))"},
        // The name after the directive word is the macro's name, never expanded.
        SExpansionCase{"name defined twice", "#define A 1\n#define A 2\ny = A;", "(STMT (= y #1))"},
        // A parameterised macro's name alone gives its body as it stands.
        SExpansionCase{"bare parameterised name", "#define SQ(v) v * v\ny = SQ;", "(STMT (= y (* v v)))"},
        SExpansionCase{"true stays a boolean", "#define true 0\ny = true;", "(STMT (= y ?true))"}));

INSTANTIATE_TEST_SUITE_P(
    Parameterised, ParserExpansionTest,
    testing::Values(
        // An argument whose root is an operator is marked as parenthesised
        // wherever it lands, so its grouping survives printing.
        SExpansionCase{"square", "#define SQ(v) v * v\ny = SQ(x + 1);",
                       "(STMT (= y (* (+ x #1)^ (+ x #1)^)))"},
        SExpansionCase{"argument keeps its parentheses", "#define SQ(v) v * v\ny = SQ((a));",
                       "(STMT (= y (* a^ a^)))"},
        SExpansionCase{"grouped square", "#define SQR(x) ((x) * (x))\ny = SQR(1.0 - n);",
                       "(STMT (= y (* (- #1.0 n)^ (- #1.0 n)^)^))"},
        // A parameter that the body wrote in parentheses takes the argument's flag.
        SExpansionCase{"name argument drops the body's parentheses", "#define P(v) (v) * 2\ny = P(a);",
                       "(STMT (= y (* a #2)))"},
        SExpansionCase{"operator argument under the body's parentheses",
                       "#define P(v) (v) * 2\ny = P(a + b);", "(STMT (= y (* (+ a b)^ #2)))"},
        SExpansionCase{"only the argument's root is marked", "#define SQ(v) v * v\ny = SQ(a + b * c);",
                       "(STMT (= y (* (+ a (* b c))^ (+ a (* b c))^)))"},
        SExpansionCase{"unary minus argument", "#define HALF(v) v / 2.0\ny = HALF(-a);",
                       "(STMT (= y (/ (- # a)^ #2.0)))"},
        SExpansionCase{"comparison argument", "#define NOT(v) v == 0\ny = NOT(a < b);",
                       "(STMT (= y (== (< a b)^ #0)))"},
        SExpansionCase{"logical argument", "#define BOTH(p, q) p && q\ny = BOTH(a || b, c);",
                       "(STMT (= y (&& (|| a b)^ c)))"},
        SExpansionCase{"assignment argument", "#define TWICE(v) v * 2\ny = TWICE(a = b);",
                       "(STMT (= y (* (= a b)^ #2)))"},
        SExpansionCase{"increment argument", "#define TWICE(v) v * 2\ny = TWICE(i++);",
                       "(STMT (= y (* (POST++ i)^ #2)))"},
        SExpansionCase{"member of an operator argument", "#define X_OF(v) v.x\ny = X_OF(a + b);",
                       "(STMT (= y (MEMBER:x (+ a b)^)))"},
        SExpansionCase{"index of an operator argument", "#define FIRST(v) v[0]\ny = FIRST(a * b);",
                       "(STMT (= y (INDEX (* a b)^ #0)))"},
        // Arguments that are no operator stay as they are.
        SExpansionCase{"call, member and index arguments",
                       "#define ADD3(a, b, c) a + b + c\ny = ADD3(f(x), p.y, q[1]);",
                       "(STMT (= y (+ (+ (CALL:f x) (MEMBER:y p)) (INDEX q #1))))"},
        SExpansionCase{"number argument", "#define SQ(v) v * v\ny = SQ(2.0);", "(STMT (= y (* #2.0 #2.0)))"},
        SExpansionCase{"call in parentheses", "#define SQ(v) v * v\ny = (SQ(a)) + 1;",
                       "(STMT (= y (+ (* a a)^ #1)))"},
        SExpansionCase{"wrong argument count", "#define SQ(v) v * v\ny = SQ(1, 2);",
                       "(STMT (= y (CALL:SQ #1 #2)))"},
        SExpansionCase{"no arguments", "#define SQ(v) v * v\ny = SQ();", "(STMT (= y (CALL:SQ)))"},
        SExpansionCase{"two parameters", "#define MIX(a, b, t) a * (1.0 - t) + b * t\ny = MIX(p, q, 0.5);",
                       "(STMT (= y (+ (* p (- #1.0 #0.5)^) (* q #0.5))))"},
        // The body's root is substituted like every other node.
        SExpansionCase{"body is a parameter", "#define ID(x) x\ny = ID(a + b);", "(STMT (= y (+ a b)^))"},
        SExpansionCase{"repeated parameter name", "#define DUP(a, a) a + 0\ny = DUP(1, 2);",
                       "(STMT (= y (+ #1 #0)))"},
        // Parameters are names: a macro of the same name does not reach the body.
        SExpansionCase{"parameter named like a macro", "#define N 4\n#define G(N) N + 1\ny = G(7) + N;",
                       "(STMT (= y (+ (+ #7 #1) #4)))"},
        SExpansionCase{"signed body", "#define NEGATE(v) -v\ny = NEGATE(a);", "(STMT (= y (- # a)))"},
        SExpansionCase{"parenthesised body", "#define TWICE(v) (v + v)\ny = TWICE(a) * 2.0;",
                       "(STMT (= y (* (+ a a)^ #2.0)))"},
        SExpansionCase{"member names stay", "#define M(x) a.x + x\ny = M(b);",
                       "(STMT (= y (+ (MEMBER:x a) b)))"},
        SExpansionCase{"callee names stay", "#define C(f) f(f)\ny = C(g);", "(STMT (= y (CALL:f g)))"},
        SExpansionCase{"index and member in the body", "#define AT(v, i) v[i].x\ny = AT(m, 2);",
                       "(STMT (= y (MEMBER:x (INDEX m #2))))"},
        SExpansionCase{"nested calls", "#define SQ(v) v * v\ny = SQ(SQ(a));",
                       "(STMT (= y (* (* a a)^ (* a a)^)))"},
        SExpansionCase{"object-like macro in an argument", "#define ONE 1\n#define SQ(v) v * v\ny = SQ(ONE);",
                       "(STMT (= y (* #1 #1)))"},
        SExpansionCase{"macro in a later body", "#define ONE 1\n#define INC(v) v + ONE\ny = INC(a);",
                       "(STMT (= y (+ a #1)))"},
        SExpansionCase{"defined after use", "y = LATE(a);\n#define LATE(v) v",
                       "(STMT (= y (CALL:LATE a)))"}));

// Every use is a copy of its own: the define's nodes never enter the tree.
TEST(ParserMacroTest, EveryUseIsACopy) {
    const auto program = LibraryProgram("#define SQ(v) v * v\n#define ONE 1\nx = SQ(y);\nz = ONE;\nw = ONE;");
    ASSERT_NE(program, nullptr);
    const auto& square = program->globals[0]->left->right;
    EXPECT_NE(square->left, square->right);
    EXPECT_NE(square, program->defines[0]->args[1]);
    const auto& one = program->defines[1]->args[1];
    EXPECT_NE(program->globals[1]->left->right, one);
    EXPECT_NE(program->globals[1]->left->right, program->globals[2]->left->right);
    // The define keeps its own body.
    EXPECT_EQ(Shape(program->defines[0]->args[1]), "(* v v)");
}

// The table maps each name to the record that the define set holds.
TEST(ParserMacroTest, SecondDefineIsKeptButNotUsed) {
    const auto program = LibraryProgram("#define SCALE 2.0\n#define SCALE 3.0\ny = SCALE;");
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->defines.size(), 2u);
    EXPECT_EQ(Shape(program->defines[1]->args[1]), "#3.0");
    EXPECT_EQ(Shape(program->globals[0]), "(STMT (= y #2.0))");
}

// The define's header: its name alone, or its name with the parameter names
// when the "(" follows the name without a blank.
TEST(ParserMacroTest, DefineHeaders) {
    const auto program = LibraryProgram(
        "#define F(a, b) a\n#define G() 1\n#define H (a) b\n#define N -1\n#define N 2\n#define FLAG\n");
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->defines.size(), 6u);
    std::vector<std::string> shapes;
    for (const auto& define : program->defines) {
        std::string shape;
        for (const auto& arg : define->args) {
            shape += (shape.empty() ? "" : " | ") + Shape(arg);
        }
        shapes.push_back(shape);
    }
    EXPECT_EQ(shapes, (std::vector<std::string>{"(CALL:F a b) | a", "(CALL:G) | #1", "H | a^ | b",
                                                "N | (- # #1)", "N | #2", "FLAG"}));
}

// A define that holds no value, or several, fails where a program uses its
// name as a value; as a directive argument the name stays.
TEST(ParserMacroTest, DefineWithoutSingleValueUsedAsValue) {
    const struct {
        const char* label;
        const char* body;
        const char* line;
        const char* name;
    } cases[] = {
        {"no value", "#define FOGGY\ny = FOGGY;", "y = FOGGY;", "FOGGY"},
        {"two values", "#define T3 1.5 2.5\ny = vec2(T3);", "y = vec2(T3);", "T3"},
        {"parameter list after a blank", "#define TWICE (v) v * 2.0\ny = TWICE;", "y = TWICE;", "TWICE"},
        {"parameterised without body", "#define EMPTY(v)\ny = EMPTY;", "y = EMPTY;", "EMPTY"},
        {"declared name", "#define FOGGY\nfloat FOGGY;", "float FOGGY;", "FOGGY"},
    };
    for (const auto& c : cases) {
        const SCompiled compiled = CompileLibrary(c.body);
        EXPECT_FALSE(compiled.ok) << c.label;
        EXPECT_EQ(
            compiled.messages,
            (std::vector<std::string>{
                Located("Lib", 5, c.line,
                        std::string("Macro ") + c.name +
                            " cannot be used as a value: its define does not hold exactly one value.\n"),
                "Failed to read global variable.\n", "Failed to read shader program.\n",
                "Failed to read NUVLLib.\n"}))
            << c.label;
    }
}

TEST(ParserMacroTest, DefineWithoutValueStaysADirectiveArgument) {
    const auto program = LibraryProgram(
        "#define FOGGY\n#define T3 1.5 2.5\nvoid f()\n{\n#ifdef FOGGY\n#if defined(T3)\n#endif\n#endif\n}\n");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(Shape(program->functions[0]->body),
              "(BLOCK (DIRECTIVE:ifdef FOGGY) (DIRECTIVE:if (CALL:defined T3)) (DIRECTIVE:endif) "
              "(DIRECTIVE:endif))");
}

// A parameter list holds names only.
TEST(ParserMacroTest, ParameterThatIsNoName) {
    const SCompiled compiled = CompileLibrary("#define K(1, b) b + 0\n");
    EXPECT_FALSE(compiled.ok);
    EXPECT_EQ(compiled.messages,
              (std::vector<std::string>{"Unexpected token: 1\n", Located("Lib", 4, "#define K(1, b) b + 0"),
                                        "Failed to read preprocessor.\n", "Failed to read shader program.\n",
                                        "Failed to read NUVLLib.\n"}));
}

// Defines read as statements or at pass level never enter the table.
TEST(ParserMacroTest, OnlyProgramLevelDefinesAreMacros) {
    const auto program = LibraryProgram(
        "void f()\n{\n#define LOCAL 1\n}\nstruct S { #define MEMBER 1\n float b; };\n"
        "x = LOCAL + MEMBER;");
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->defines.empty());
    EXPECT_EQ(Shape(program->globals[0]), "(STMT (= x (+ LOCAL MEMBER)))");
}

std::shared_ptr<shaderengine::SASTShaderPassDescriptor> PassOf(const SCompiled& compiled, size_t index) {
    return std::get<1>(compiled.shader->passes.at(index));
}

std::string FirstStatement(const std::shared_ptr<shaderengine::SASTShaderUniform>& block) {
    return block && !block->statements.empty() ? Shape(block->statements[0]) : "(none)";
}

// The table is emptied when a program body opens and stays in force after it
// ends: for the later groups of the pass and for the groups of later passes
// up to their own program.
TEST(ParserMacroTest, TableLivesFromOneProgramToTheNext) {
    const SCompiled compiled = Compile(
        "#version 1\nnuvl \"S\"\n{\n"
        "\tpass Geometry_Opaque\n\t{\n"
        "\t\tuniform vertex { float S; }\n"
        "\t\tshader vertex\n\t\t{\n#define S 2.0\n\t\t}\n"
        "\t\tuniform fragment { float S; }\n"
        "\t\tshader fragment { void main() { x = S; } }\n"
        "\t}\n"
        "\tpass Geometry_Opaque\n\t{\n"
        "\t\tuniform vertex { float S; }\n"
        "\t}\n"
        "\tpass Geometry_Opaque\n\t{\n"
        "\t\tshader vertex\n\t\t{\n#define S 3.0\n#define T 1.0\n\t\t}\n"
        "\t\tshader fragment { float T; }\n"
        "\t\tuniform fragment { float S; float T; }\n"
        "\t}\n"
        "}\n",
        "S");
    ASSERT_TRUE(compiled.ok) << compiled.messages[0];
    const auto first = PassOf(compiled, 0);
    // Before any program of the text, the name is a name.
    EXPECT_EQ(FirstStatement(first->shaders.at(EShaderStage::Vertex)->uniform), "(STMT (DECL T:float S))");
    // After the vertex program, its macro is in force.
    EXPECT_EQ(FirstStatement(first->shaders.at(EShaderStage::Fragment)->uniform),
              "(STMT (DECL T:float #2.0))");
    // The fragment program opened with an empty table.
    const auto& main = first->shaders.at(EShaderStage::Fragment)->program->functions[0];
    EXPECT_EQ(Shape(main->body), "(BLOCK (STMT (= x S)))");
    // The fragment program defined nothing, so the next pass sees an empty table.
    EXPECT_EQ(FirstStatement(PassOf(compiled, 1)->shaders.at(EShaderStage::Vertex)->uniform),
              "(STMT (DECL T:float S))");
    const auto third = PassOf(compiled, 2);
    EXPECT_EQ(Shape(third->shaders.at(EShaderStage::Fragment)->program->globals[0]),
              "(STMT (DECL T:float T))");
    const auto& uniform = third->shaders.at(EShaderStage::Fragment)->uniform;
    ASSERT_EQ(uniform->statements.size(), 2u);
    EXPECT_EQ(Shape(uniform->statements[0]), "(STMT (DECL T:float S))");
    EXPECT_EQ(Shape(uniform->statements[1]), "(STMT (DECL T:float T))");
}

TEST(ParserMacroTest, MacrosOfAPassStayForTheFollowingPasses) {
    const SCompiled compiled = Compile(
        "#version 1\nnuvl \"S\"\n{\n"
        "\tpass Geometry_Opaque { shader vertex {\n#define S 2.0\n} }\n"
        "\tpass Geometry_Opaque { uniform vertex { float S; } #define P 1\n uniform fragment { float P; } }\n"
        "}\n",
        "S");
    ASSERT_TRUE(compiled.ok) << compiled.messages[0];
    const auto second = PassOf(compiled, 1);
    EXPECT_EQ(FirstStatement(second->shaders.at(EShaderStage::Vertex)->uniform),
              "(STMT (DECL T:float #2.0))");
    // A pass-level define is read and dropped.
    EXPECT_EQ(FirstStatement(second->shaders.at(EShaderStage::Fragment)->uniform), "(STMT (DECL T:float P))");
}

// Each text has its own parser, so a library's macros never reach a shader.
TEST(ParserMacroTest, LibraryMacrosStayInTheLibrary) {
    ASSERT_NE(LibraryProgram("#define S 2.0\n"), nullptr);
    const SCompiled shader =
        Compile("#version 1\nnuvl \"S\" { pass Geometry_Opaque { uniform vertex { float S; } } }", "S");
    ASSERT_TRUE(shader.ok);
    EXPECT_EQ(FirstStatement(PassOf(shader, 0)->shaders.at(EShaderStage::Vertex)->uniform),
              "(STMT (DECL T:float S))");
}

// An array count must be a number literal as written: a macro name there is
// not expanded and fails like any other name.
TEST(ParserMacroTest, ArrayCountIsNeverAMacro) {
    const SCompiled compiled = CompileLibrary("#define N 3\nfloat a[N];");
    EXPECT_FALSE(compiled.ok);
    EXPECT_EQ(compiled.messages,
              (std::vector<std::string>{"Unexpected token: N\n", Located("Lib", 5, "float a[N];"),
                                        "Failed to read global variable.\n",
                                        "Failed to read shader program.\n", "Failed to read NUVLLib.\n"}));
}

}  // namespace

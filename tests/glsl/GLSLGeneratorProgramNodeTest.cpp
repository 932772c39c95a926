// The GLSL program printer's statement and expression forms: every node kind,
// the parenthesis rule, control-flow layout, directives inside bodies,
// precision words, built-in uniforms under their stage names, the colour-space
// rewrite and the names under which calls are printed.

#include "support/DefineLineCases.h"
#include "tests/glsl/GLSLGeneratorProgramFixture.h"

namespace shaderengine::glslprinter_test {
namespace {

using gcommon::EShaderDataType;
using gcommon::EShaderStage;

// Parameters shared by most of the expression cases. The bodies also use names that are declared
// nowhere, such as x, y, i and s, and the expected text shows them printed unchanged and without a
// message, so a new case need not declare what it uses.
constexpr const char* kParams = "vec4 a, vec4 b, vec4 c, float k, bool t";

// A type of its own ties the suites below to the one TEST_P that follows. gtest puts the
// instantiation's name before the class name, as in Expressions/NodeFormTest and
// Blocks/NodeFormTest, so a label has to be unique only within its own instantiation.
class NodeFormTest : public BodyTest {};

TEST_P(NodeFormTest, PrintsStatements) {
    // The expected text holds the statements without the function around them. It starts at one
    // tab, the level of a function body, and each statement ends with a newline.
    EXPECT_EQ(PrintBody(GetParam().params, GetParam().body), GetParam().expected);
    // Matching text is not enough: a case also fails when printing it leaves a message behind.
    // EXPECT rather than ASSERT above lets this line still run after a mismatch, so the messages
    // that may explain it are shown too.
    EXPECT_EQ(Messages(), "");
}

// The blanks are part of the expected form. Unary minus is printed as " - ", so `y = -x` gives "y
// =  - x" with two blanks, and `a - -b` gives "a -  - b", where the two signs cannot join into a
// decrement. Comparisons group from the left and take parentheses as operands: `k == 1.0 != t`
// becomes "((k == 1.0) != t)". Number literals keep their spelling, so 2.50 does not become 2.5.
INSTANTIATE_TEST_SUITE_P(
    Expressions, NodeFormTest,
    ::testing::Values(
        BodyCase{"Assignments", kParams, "x = a; x += a; x -= a; x *= a; x /= a;",
                 "\tx = a;\n\tx += a;\n\tx -= a;\n\tx *= a;\n\tx /= a;\n"},
        BodyCase{"ChainedAssignment", kParams, "x = y = a;", "\tx = y = a;\n"},
        BodyCase{"Arithmetic", kParams, "x = a + b - c * k / k;", "\tx = a + b - c * k / k;\n"},
        BodyCase{"Comparisons", kParams, "x = a < b; y = a >= b; z = a > b; w = a <= b;",
                 "\tx = (a < b);\n\ty = (a >= b);\n\tz = (a > b);\n\tw = (a <= b);\n"},
        BodyCase{"Equality", kParams, "x = k == 1.0 != t;", "\tx = ((k == 1.0) != t);\n"},
        BodyCase{"LogicalOperators", kParams, "x = t && t || t;", "\tx = ((t && t) || t);\n"},
        BodyCase{"UnaryMinus", kParams, "y = -x; z = a - -b;", "\ty =  - x;\n\tz = a -  - b;\n"},
        BodyCase{"UnaryMinusOfParenthesis", kParams, "y = -(a + b);", "\ty =  - (a + b);\n"},
        BodyCase{"UnaryPlusDropped", kParams, "y = +x;", "\ty = x;\n"},
        BodyCase{"IncrementsAndDecrements", kParams, "i++; i--; ++i; --i;",
                 "\ti++;\n\ti--;\n\t++i;\n\t--i;\n"},
        BodyCase{"MemberAndSwizzle", kParams, "x = a.xyz; a.w = k; y = s.m.x;",
                 "\tx = a.xyz;\n\ta.w = k;\n\ty = s.m.x;\n"},
        BodyCase{"Index", kParams, "x = a[2]; a[i + 1] = v.x;", "\tx = a[2];\n\ta[i + 1] = v.x;\n"},
        BodyCase{"Return", kParams, "return a + b;", "\treturn a + b;\n"},
        BodyCase{"BooleanAndNumberLiterals", kParams, "t = true; t = false; k = 2.50;",
                 "\tt = true;\n\tt = false;\n\tk = 2.50;\n"},
        BodyCase{"Calls", kParams, "x = max(a, b); y = dot(a.xyz, vec3(0.3, 0.6, 0.1));",
                 "\tx = max(a, b);\n\ty = dot(a.xyz, vec3(0.3, 0.6, 0.1));\n"},
        BodyCase{"ConstructorsKeepTheirArguments", kParams, "x = vec4(1.0); m = mat4(k); n = ivec2(1, 2);",
                 "\tx = vec4(1.0);\n\tm = mat4(k);\n\tn = ivec2(1, 2);\n"},
        BodyCase{"CallWithoutArgumentsOfTheFunctionItself", "", "f();", "\tf();\n"},
        BodyCase{"ExpressionStatementOfAName", "", "discard;", "\tdiscard;\n"}),
    testsupport::SLabelName());

// Types are printed under their GLSL names: Texture2D becomes sampler2D, while sampler2D and
// samplerCube stay as they are. A name that is no built-in type, such as Light, passes through as
// written. The size of an array follows the variable's name, and an array constructor keeps its
// own size, as in "float k[3] = float[3](...)".
INSTANTIATE_TEST_SUITE_P(
    Declarations, NodeFormTest,
    ::testing::Values(
        BodyCase{"ValueTypes", "",
                 "int i; ivec2 i2; ivec3 i3; ivec4 i4; float f; vec2 v2; vec3 v3; vec4 v4; bool b;",
                 "\tint i;\n\tivec2 i2;\n\tivec3 i3;\n\tivec4 i4;\n\tfloat f;\n\tvec2 v2;\n\tvec3 v3;\n"
                 "\tvec4 v4;\n\tbool b;\n"},
        BodyCase{"MatrixAndSamplerTypes", "",
                 "mat2 m2; mat3 m3; mat4 m4; Texture2D t; sampler2D s; samplerCube c;",
                 "\tmat2 m2;\n\tmat3 m3;\n\tmat4 m4;\n\tsampler2D t;\n\tsampler2D s;\n\tsamplerCube c;\n"},
        BodyCase{"StructTypeAsWritten", "", "Light l;", "\tLight l;\n"},
        BodyCase{"Initialiser", "", "float y = 1.0;", "\tfloat y = 1.0;\n"},
        BodyCase{"ArrayDeclaration", "", "vec4 arr[4];", "\tvec4 arr[4];\n"},
        BodyCase{"ArrayInitialiser", "", "float k[3] = float[3](1.0, 2.0, 3.0);",
                 "\tfloat k[3] = float[3](1.0, 2.0, 3.0);\n"},
        BodyCase{"ArrayParameter", "float w[4]", "x = w[3];", "\tx = w[3];\n"}),
    testsupport::SLabelName());

// Each nested block adds one tab to its braces and one more to its statements, so `y = 2.0;` two
// blocks deep stands at three tabs. An empty block still prints its two braces on separate lines.
INSTANTIATE_TEST_SUITE_P(Blocks, NodeFormTest,
                         ::testing::Values(BodyCase{"NestedBlocks", "", "{ x = 1.0; { y = 2.0; } }",
                                                    "\t{\n\t\tx = 1.0;\n\t\t{\n\t\t\ty = 2.0;\n\t\t}\n\t}\n"},
                                           BodyCase{"EmptyBlock", "", "{ }", "\t{\n\t}\n"}),
                         testsupport::SLabelName());

// A source parenthesis is printed around a sum, difference, product or
// quotient that is an operand of another node; a comparison or logical
// operation is parenthesised exactly when it is an operand; nothing else ever.
INSTANTIATE_TEST_SUITE_P(
    Parentheses, NodeFormTest,
    ::testing::Values(
        BodyCase{"SumAsOperand", kParams, "x = (a + b) * c;", "\tx = (a + b) * c;\n"},
        BodyCase{"SumUnderAssignment", kParams, "x = (a + b);", "\tx = (a + b);\n"},
        BodyCase{"NameDropsThem", kParams, "x = a + (b);", "\tx = a + b;\n"},
        BodyCase{"ArgumentDropsThem", kParams, "f((a + b));", "\tf(a + b);\n"},
        BodyCase{"RightNestedDifference", kParams, "y = a - (b - c);", "\ty = a - (b - c);\n"},
        BodyCase{"ComparisonUnderAssignment", kParams, "x = a < b;", "\tx = (a < b);\n"},
        BodyCase{"ChainedEquality", kParams, "x = a == b == c;", "\tx = ((a == b) == c);\n"},
        BodyCase{"ComparisonAsArgument", kParams, "x = max(a < b, c);", "\tx = max(a < b, c);\n"},
        BodyCase{"ReturnOfName", kParams, "return (x);", "\treturn x;\n"},
        BodyCase{"ReturnOfSum", kParams, "return (a + b);", "\treturn (a + b);\n"},
        BodyCase{"StatementOfSum", kParams, "(a + b);", "\t(a + b);\n"},
        BodyCase{"CallAndAssignmentDropThem", kParams, "x = (max(a, b)); y = (z = a);",
                 "\tx = max(a, b);\n\ty = z = a;\n"},
        BodyCase{"MemberBase", kParams, "x = (a + b).xyz;", "\tx = (a + b).xyz;\n"},
        BodyCase{"IndexOperand", kParams, "x = a[(i + 1)];", "\tx = a[(i + 1)];\n"},
        BodyCase{"IfCondition", kParams, "if (a < b && c > d) x = 1.0;",
                 "\tif((a < b) && (c > d))\tx = 1.0;\n"},
        BodyCase{"IfConditionInParentheses", kParams, "if ((k + 1.0)) x = 1.0;", "\tif(k + 1.0)\tx = 1.0;\n"},
        BodyCase{"ForClauses", "", "for (i = (0); (i < 4); i += (1)) {}",
                 "\tfor(i = 0;i < 4;i += 1)\t{\n\t}\n"}),
    testsupport::SLabelName());

// The statement after the ")" of an if or a for, or after "else", starts on
// the same line with its own indentation, which is the level of the if.
INSTANTIATE_TEST_SUITE_P(
    ControlFlow, NodeFormTest,
    ::testing::Values(
        BodyCase{"IfStatement", kParams, "if (a < b) x = 1.0;", "\tif(a < b)\tx = 1.0;\n"},
        BodyCase{"IfElseBlocks", kParams, "if (a < b) { x = 1.0; } else { x = 2.0; }",
                 "\tif(a < b)\t{\n\t\tx = 1.0;\n\t}\n\telse\t{\n\t\tx = 2.0;\n\t}\n"},
        BodyCase{"IfElseStatements", kParams, "if (t) x = 1.0; else x = 2.0;",
                 "\tif(t)\tx = 1.0;\n\telse\tx = 2.0;\n"},
        BodyCase{"ElseIfChain", kParams,
                 "if (k == 0.0) { x = 1.0; } else if (k == 3.0) { x = 2.0; } else if (t) x = 3.0; else { x = "
                 "4.0; }",
                 "\tif(k == 0.0)\t{\n\t\tx = 1.0;\n\t}\n\telse if(k == 3.0)\t{\n\t\tx = 2.0;\n\t}\n"
                 "\telse if(t)\tx = 3.0;\n\telse\t{\n\t\tx = 4.0;\n\t}\n"},
        BodyCase{"NestedIf", kParams, "if (t) if (t) x = 1.0;", "\tif(t)\tif(t)\tx = 1.0;\n"},
        BodyCase{"ForStatement", "float w[4]", "for (int i = 0; i < 4; i++) s += w[i];",
                 "\tfor(int i = 0;i < 4;i++)\ts += w[i];\n"},
        BodyCase{"ForWithoutClauses", "", "for (;;) {}", "\tfor(;;)\t{\n\t}\n"},
        BodyCase{"ForWithOnlyACondition", "", "for (; i < 4;) { i++; }",
                 "\tfor(;i < 4;)\t{\n\t\ti++;\n\t}\n"},
        BodyCase{"IfInsideFor", kParams, "for (int i = 0; i < 2; ++i) { if (t) { x = 1.0; } }",
                 "\tfor(int i = 0;i < 2;++i)\t{\n\t\tif(t)\t\t{\n\t\t\tx = 1.0;\n\t\t}\n\t}\n"}),
    testsupport::SLabelName());

// Directive lines inside a body: a blank after the word, one blank between two
// arguments, and the arguments as written.
INSTANTIATE_TEST_SUITE_P(
    Directives, NodeFormTest,
    ::testing::Values(BodyCase{"IfdefAndEndif", "", "#ifdef FOG\nx = 1.0;\n#endif\n",
                               "\t#ifdef FOG\n\tx = 1.0;\n\t#endif \n"},
                      BodyCase{"IfDefinedElse", "", "#if defined(FOG)\nx = 1.0;\n#else\nx = 2.0;\n#endif\n",
                               "\t#if defined(FOG)\n\tx = 1.0;\n\t#else \n\tx = 2.0;\n\t#endif \n"},
                      BodyCase{"ConditionsAsOperands", "", "#elif (A > 1) && B\n", "\t#elif (A > 1) && B\n"},
                      BodyCase{"ConditionAsArgument", "", "#if (A > 1)\n", "\t#if A > 1\n"},
                      BodyCase{"DefineWithValue", "", "#define SCALE 2.0\nx = SCALE;\n",
                               "\t#define SCALE 2.0\n\tx = SCALE;\n"},
                      BodyCase{"InsideNestedBlock", "", "{\n#ifndef FOG\nx = 1.0;\n#endif\n}",
                               "\t{\n\t\t#ifndef FOG\n\t\tx = 1.0;\n\t\t#endif \n\t}\n"},
                      BodyCase{"PragmaInBody", "", "#pragma optimize off\n", "\t#pragma optimize off\n"}),
    testsupport::SLabelName());

// These cases come from a table in testsupport, so their expected text is changed there. They run
// through the same TEST_P as the suites above and must leave no message either.
INSTANTIATE_TEST_SUITE_P(DefineLines, NodeFormTest, ::testing::ValuesIn(testsupport::DefineLineCases()),
                         testsupport::SLabelName());

// --- directive arguments ---

struct DirectiveCase : testsupport::SLabelledCase {
    // A directive runs to the end of its line, so the text carries its own newline after it.
    const char* body;
    const char* expected;
    // The names are joined by one blank, and an empty string demands that nothing was recorded.
    const char* used;  // the used-uniform record afterwards
};

// GLSLPrinterTest is already a gtest fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second ::testing::Test base.
class DirectiveArgumentTest : public GLSLPrinterTest, public ::testing::WithParamInterface<DirectiveCase> {};

TEST_P(DirectiveArgumentTest, PrintsMacroTextAsWrittenAndValuesAsCode) {
    // FragmentIO makes this the body of a stage program, which the ColourOutput case needs: with
    // o_color known as a colour output, `o_color = c` inside a define's value becomes "o_color =
    // korLineartoGamma(c)". Without the outputs the value would be printed unchanged.
    EXPECT_EQ(PrintBody("", GetParam().body, EShaderStage::Fragment, FragmentIO()), GetParam().expected);
    // The record is checked apart from the text, since a name could be printed correctly and still
    // be recorded wrongly. `#ifdef KOR_SHADOWMAP` must leave it empty, while `#define NOW
    // KOR_TIME` must add KOR_TIME_fragment even though the name occurs only in the define's value.
    EXPECT_EQ(UsedNames(), GetParam().used);
    EXPECT_EQ(Messages(), "");
}

// The platform defines make KOR_SHADOWMAP a macro in a shadow pass: a renamed
// condition would test a macro that is never defined and drop the guarded
// code. Names and calls of conditions and of a define's name are macro text.
INSTANTIATE_TEST_SUITE_P(
    MacroText, DirectiveArgumentTest,
    ::testing::Values(
        DirectiveCase{"Ifdef", "#ifdef KOR_SHADOWMAP\n", "\t#ifdef KOR_SHADOWMAP\n", ""},
        DirectiveCase{"Ifndef", "#ifndef KOR_INSTANCE_DATA_MAP\n", "\t#ifndef KOR_INSTANCE_DATA_MAP\n", ""},
        DirectiveCase{"IfDefined", "#if defined(KOR_INSTANCE_DATA_MAP) && KOR_TIME > 1\n",
                      "\t#if defined(KOR_INSTANCE_DATA_MAP) && (KOR_TIME > 1)\n", ""},
        DirectiveCase{"Elif", "#elif KOR_LIGHTMAP\n", "\t#elif KOR_LIGHTMAP\n", ""},
        DirectiveCase{"MacroCall", "#if FEATURE(2) == 1\n", "\t#if FEATURE(2) == 1\n", ""},
        DirectiveCase{"PragmaCall", "#pragma optimize(off)\n", "\t#pragma optimize(off)\n", ""},
        DirectiveCase{"DefineName", "#define KOR_TIME_SCALE 2.0\n", "\t#define KOR_TIME_SCALE 2.0\n", ""},
        DirectiveCase{"FunctionLikeDefineName", "#define KOR_TIME(x) x\n", "\t#define KOR_TIME(x) x\n", ""},
        DirectiveCase{"NegativeValue", "#define OFFSET -1\n", "\t#define OFFSET  - 1\n", ""}),
    testsupport::SLabelName());

// A define's value is pasted where its name is used, so it is printed as code:
// built-in uniforms under their stage names, calls under the target's names.
INSTANTIATE_TEST_SUITE_P(
    DefineValues, DirectiveArgumentTest,
    ::testing::Values(
        DirectiveCase{"BuiltInUniform", "#define NOW KOR_TIME\nx = NOW;\n",
                      "\t#define NOW KOR_TIME_fragment\n\tx = NOW;\n", "KOR_TIME_fragment"},
        DirectiveCase{"Comparison", "#define BELOW(a) a < 1.0\n", "\t#define BELOW(a) a < 1.0\n", ""},
        DirectiveCase{"TargetCall", "#define SKY(c, d) korTextureCubeRaw(c, d)\n",
                      "\t#define SKY(c, d) texture(c, d)\n", ""},
        DirectiveCase{"ColourOutput", "#define SET o_color = c\n",
                      "\t#define SET o_color = korLineartoGamma(c)\n", ""},
        DirectiveCase{"SeveralTokens", "#define PAIR KOR_TIME KOR_TIME\n",
                      "\t#define PAIR KOR_TIME_fragment KOR_TIME_fragment\n", "KOR_TIME_fragment"}),
    testsupport::SLabelName());

TEST_F(GLSLPrinterTest, UniformOutsideDirectiveStillRenamed) {
    // One body holds both kinds of place: the condition keeps KOR_SHADOWMAP as macro text, and the
    // statement it guards gets the stage name. No stage is passed, so the fixture's default, the
    // fragment stage, supplies the suffix.
    EXPECT_EQ(PrintBody("", "#ifdef KOR_SHADOWMAP\nx = KOR_TIME;\n#endif\n"),
              "\t#ifdef KOR_SHADOWMAP\n\tx = KOR_TIME_fragment;\n\t#endif \n");
    // KOR_SHADOWMAP must not appear here, because testing a macro does not use the uniform.
    EXPECT_EQ(UsedNames(), "KOR_TIME_fragment");
}

// --- precision words ---

// Labelled by the type that the pragma names and the global is declared with.
struct PrecisionCase : testsupport::SLabelledCase {
    const char* expected;  // the printed global
};

class PrecisionTest : public GLSLPrinterTest, public ::testing::WithParamInterface<PrecisionCase> {};

// Only the int and float kinds take the word; bool, matrices and samplers
// never do, though the parser accepts the pragma.
TEST_P(PrecisionTest, PrefixesOnlyIntAndFloatKinds) {
    // The label does double duty as test name and as source text, so it must be a type the parser
    // knows and also consist of characters that gtest accepts in a name.
    const std::string keyword = GetParam().label;
    EXPECT_EQ(PrintOrFail("#pragma precision mediump " + keyword + "\n" + keyword + " g;"),
              GetParam().expected);
}

// Each case sets the word for its own type only. Texture2D and sampler2D are separate cases with
// the same expected text, because both source names are printed as sampler2D.
INSTANTIATE_TEST_SUITE_P(
    Types, PrecisionTest,
    ::testing::Values(PrecisionCase{"int", "mediump int g;\n"}, PrecisionCase{"ivec2", "mediump ivec2 g;\n"},
                      PrecisionCase{"ivec3", "mediump ivec3 g;\n"},
                      PrecisionCase{"ivec4", "mediump ivec4 g;\n"},
                      PrecisionCase{"float", "mediump float g;\n"},
                      PrecisionCase{"vec2", "mediump vec2 g;\n"}, PrecisionCase{"vec3", "mediump vec3 g;\n"},
                      PrecisionCase{"vec4", "mediump vec4 g;\n"}, PrecisionCase{"mat2", "mat2 g;\n"},
                      PrecisionCase{"mat3", "mat3 g;\n"}, PrecisionCase{"mat4", "mat4 g;\n"},
                      PrecisionCase{"bool", "bool g;\n"}, PrecisionCase{"Texture2D", "sampler2D g;\n"},
                      PrecisionCase{"sampler2D", "sampler2D g;\n"},
                      PrecisionCase{"samplerCube", "samplerCube g;\n"}),
    testsupport::SLabelName());

TEST_F(GLSLPrinterTest, PrecisionWordWhereverATypeIsPrinted) {
    const std::string program = R"(
#pragma precision highp float
#pragma precision lowp ivec2
#pragma precision mediump void
struct S { float s; ivec2 n; };
float g;
float f(float a, ivec2 b, float w[2])
{
	float x = float(b.x);
	float k[3] = float[3](1.0, 2.0, 3.0);
	for (float i = 0.0; i < 2.0; i += 1.0) { x += i; }
	return x;
}
void h() { }
)";
    // The layout comes from the printer and not from the source: the struct written on one line is
    // spread over several, the function's opening brace moves up behind its ")", and the loop body
    // gets lines of its own.
    EXPECT_EQ(PrintOrFail(program),
              "struct S\n{\n\thighp float s;\n\tlowp ivec2 n;\n};\n"
              "highp float g;\n"
              "highp float f(highp float a, lowp ivec2 b, highp float w[2]){\n"
              "\thighp float x = float(b.x);\n"
              "\thighp float k[3] = float[3](1.0, 2.0, 3.0);\n"
              "\tfor(highp float i = 0.0;i < 2.0;i += 1.0)\t{\n\t\tx += i;\n\t}\n"
              "\treturn x;\n"
              "}\n"
              "void h(){\n}\n");
}

// A program's pragmas act on that program's code only.
TEST_F(GLSLPrinterTest, PrecisionWordsBelongToTheirProgram) {
    // The order of the two prints matters. Both go through the same generator, so a highp left
    // over from the first program would show up as "highp float b;" in the second.
    EXPECT_EQ(PrintOrFail("#pragma precision highp float\nfloat a;"), "highp float a;\n");
    EXPECT_EQ(PrintOrFail("float b;"), "float b;\n");
}

TEST_F(GLSLPrinterTest, GetGLSLDataTypeOfAnUnknownTypeIsEmpty) {
    GLSLPrecisions precisions{{EShaderDataType::Float, "highp"}};
    EXPECT_EQ(generator.GetGLSLDataType(EShaderDataType::Float, precisions), "highp float");
    // A type without a GLSL name gives an entirely empty string, not a lone precision word or a
    // stray blank. The cast in the next check produces a further enum value for which the same is
    // expected.
    EXPECT_EQ(generator.GetGLSLDataType(gcommon::kNoDataType, precisions), "");
    EXPECT_EQ(generator.GetGLSLDataType(static_cast<EShaderDataType>(15), precisions), "");
}

// --- built-in uniforms ---

struct UniformCase : testsupport::SLabelledCase {
    // Decides the suffix of the printed names: KOR_TIME becomes KOR_TIME_fragment or
    // KOR_TIME_vertex.
    EShaderStage stage;
    // Goes between the parentheses of `void f(...)`. A built-in uniform's name may stand here too,
    // as in the ParameterName case.
    const char* params;
    const char* body;
    // The signature is included because a parameter can be renamed as well, which the body alone
    // would not show.
    const char* expected;  // the whole function
    // Several names are listed in the order in which the record is iterated, as in
    // "KOR_LIGHTMAP_fragment KOR_TIME_fragment". A name used more than once is listed once.
    const char* used;      // the used-uniform record afterwards
};

class BuiltInUniformTest : public GLSLPrinterTest, public ::testing::WithParamInterface<UniformCase> {};

// Every variable node that names a built-in uniform, wherever it stands, is
// written under the stage name and recorded as used by the stage.
TEST_P(BuiltInUniformTest, WrittenUnderTheStageName) {
    const auto& c = GetParam();
    // The source function is assembled here instead of through PrintBody, which returns only the
    // statements. For ParameterName it reads `void f(float KOR_TIME)` with the body `x =
    // KOR_TIME;`, and both places must come out as KOR_TIME_vertex, or the body would no longer
    // refer to its parameter.
    EXPECT_EQ(PrintOrFail(std::string("void f(") + c.params + ")\n{\n" + c.body + "\n}", c.stage),
              c.expected);
    EXPECT_EQ(UsedNames(), c.used);
}

// The last cases of each kind mark the limits of the renaming. A name after a dot (`s.KOR_TIME`)
// and a name in the place of a type (`KOR_TIME v`) keep their text and are not recorded. KOR_Pos
// stays too, so the prefix KOR_ alone does not make a name a built-in uniform. A local declared as
// KOR_TIME is renamed and recorded like a use.
INSTANTIATE_TEST_SUITE_P(
    Places, BuiltInUniformTest,
    ::testing::Values(
        UniformCase{"UseInFragment", EShaderStage::Fragment, "", "x = KOR_TIME * 2.0;",
                    "void f(){\n\tx = KOR_TIME_fragment * 2.0;\n}\n", "KOR_TIME_fragment"},
        UniformCase{"UseInVertex", EShaderStage::Vertex, "", "x = KOR_TIME * 2.0;",
                    "void f(){\n\tx = KOR_TIME_vertex * 2.0;\n}\n", "KOR_TIME_vertex"},
        UniformCase{"MemberBase", EShaderStage::Fragment, "", "x = KOR_LIGHT_DIR.xyz;",
                    "void f(){\n\tx = KOR_LIGHT_DIR_fragment.xyz;\n}\n", "KOR_LIGHT_DIR_fragment"},
        UniformCase{"DeclaredLocal", EShaderStage::Fragment, "", "float KOR_TIME = 1.0;",
                    "void f(){\n\tfloat KOR_TIME_fragment = 1.0;\n}\n", "KOR_TIME_fragment"},
        UniformCase{"ParameterName", EShaderStage::Vertex, "float KOR_TIME", "x = KOR_TIME;",
                    "void f(float KOR_TIME_vertex){\n\tx = KOR_TIME_vertex;\n}\n", "KOR_TIME_vertex"},
        UniformCase{"ArgumentAndIndex", EShaderStage::Fragment, "",
                    "x = korTexture(KOR_LIGHTMAP, v[KOR_TIME]);",
                    "void f(){\n\tx = korTexture(KOR_LIGHTMAP_fragment, v[KOR_TIME_fragment]);\n}\n",
                    "KOR_LIGHTMAP_fragment KOR_TIME_fragment"},
        UniformCase{"MemberNameKeepsItsText", EShaderStage::Fragment, "", "x = s.KOR_TIME;",
                    "void f(){\n\tx = s.KOR_TIME;\n}\n", ""},
        UniformCase{"TypeNameKeepsItsText", EShaderStage::Fragment, "", "KOR_TIME v;",
                    "void f(){\n\tKOR_TIME v;\n}\n", ""},
        UniformCase{"MatrixInVertex", EShaderStage::Vertex, "", "p = KOR_MATRIX_P * KOR_MATRIX_V * q;",
                    "void f(){\n\tp = KOR_MATRIX_P_vertex * KOR_MATRIX_V_vertex * q;\n}\n",
                    "KOR_MATRIX_P_vertex KOR_MATRIX_V_vertex"},
        UniformCase{"StageInputsAndUserUniformsKeepTheirNames", EShaderStage::Fragment, "",
                    "x = v_uv + u_tint + KOR_Pos;", "void f(){\n\tx = v_uv + u_tint + KOR_Pos;\n}\n", ""}),
    testsupport::SLabelName());

TEST_F(GLSLPrinterTest, BuiltInUniformsInGlobalsAndStructMembers) {
    // Neither name stands inside a function body: one is a struct member's declaration, the other
    // a global's initialiser. The stage is passed explicitly, since the default would give the
    // suffix _fragment.
    EXPECT_EQ(PrintOrFail("struct S { vec4 KOR_CAMERA_POS; };\nfloat g = KOR_TIME;", EShaderStage::Vertex),
              "struct S\n{\n\tvec4 KOR_CAMERA_POS_vertex;\n};\nfloat g = KOR_TIME_vertex;\n");
    // Both places feed the same record as function bodies do.
    EXPECT_EQ(UsedNames(), "KOR_CAMERA_POS_vertex KOR_TIME_vertex");
}

// --- colour-space rewrite ---

struct ColourCase : testsupport::SLabelledCase {
    EShaderStage stage;
    // 0 is linear and is the value under which the cases expect the rewrite. With 1 and with 7 the
    // assignment is printed as written, so a value other than 0 must not be treated as linear.
    int32_t colorSpace;
    bool stageProgram;  // printed with the stage's io (a stage program) or without (a library)
    // Written against the parameters `vec4 c, float d` that the test passes and the outputs that
    // IO() declares.
    const char* body;
    const char* expected;
};

class ColourSpaceTest : public GLSLPrinterTest, public ::testing::WithParamInterface<ColourCase> {
protected:
    // o_color vec4 FS_COLOR, o_depth float FS_DEPTH, o_normal vec3 FS_COLOR1,
    // o_last vec4 FS_COLOR9.
    static std::shared_ptr<SShaderIO> IO() {
        // FragmentIO builds a new object on each call, so the two outputs added here do not reach
        // other tests. They probe the edges of the rule: o_normal has a colour semantic but is no
        // vec4, and o_last is a vec4 with a colour semantic other than FS_COLOR.
        auto io = FragmentIO();
        io->outputs["o_normal"] = Output("o_normal", EShaderDataType::Vec3, ESemantic::FS_COLOR1);
        io->outputs["o_last"] = Output("o_last", EShaderDataType::Vec4, ESemantic::FS_COLOR9);
        return io;
    }
};

TEST_P(ColourSpaceTest, WrapsOnlyAPlainAssignmentToAVec4ColourOutput) {
    const auto& c = GetParam();
    // Must be set before PrintBody, because the rig passes renderParam to the generator at the
    // moment of printing.
    renderParam.colorSpace = c.colorSpace;
    // A null io stands for a library: no outputs are known, so `o_color = c` is an ordinary
    // assignment there.
    EXPECT_EQ(PrintBody("vec4 c, float d", c.body, c.stage, c.stageProgram ? IO() : nullptr), c.expected);
}

// The whole right side is wrapped once. `o_last = c * d` becomes "o_last = korLineartoGamma(c *
// d)", and in `o_color = x = c` the call encloses "x = c" while the inner assignment stays plain.
// The target has to be the output's bare name: a swizzle such as `o_color.rgb`, a member such as
// `s.o_color`, a compound assignment and a declaration that reuses the name are all left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourSpaceTest,
    ::testing::Values(
        ColourCase{"ColourOutput", EShaderStage::Fragment, 0, true, "o_color = c;",
                   "\to_color = korLineartoGamma(c);\n"},
        ColourCase{"LastColourOutput", EShaderStage::Fragment, 0, true, "o_last = c * d;",
                   "\to_last = korLineartoGamma(c * d);\n"},
        ColourCase{"InsideControlFlow", EShaderStage::Fragment, 0, true, "if (d > 0.5) { o_color = c; }",
                   "\tif(d > 0.5)\t{\n\t\to_color = korLineartoGamma(c);\n\t}\n"},
        ColourCase{"ChainedAssignment", EShaderStage::Fragment, 0, true, "o_color = x = c;",
                   "\to_color = korLineartoGamma(x = c);\n"},
        ColourCase{"DepthOutput", EShaderStage::Fragment, 0, true, "o_depth = d;", "\to_depth = d;\n"},
        ColourCase{"CompoundAssignment", EShaderStage::Fragment, 0, true, "o_color += c;",
                   "\to_color += c;\n"},
        ColourCase{"Swizzle", EShaderStage::Fragment, 0, true, "o_color.rgb = c.rgb;",
                   "\to_color.rgb = c.rgb;\n"},
        ColourCase{"MemberNamedLikeAnOutput", EShaderStage::Fragment, 0, true, "s.o_color = c;",
                   "\ts.o_color = c;\n"},
        ColourCase{"Vec3ColourOutput", EShaderStage::Fragment, 0, true, "o_normal = c.xyz;",
                   "\to_normal = c.xyz;\n"},
        ColourCase{"DeclarationWithInitialiser", EShaderStage::Fragment, 0, true, "vec4 o_color = c;",
                   "\tvec4 o_color = c;\n"},
        ColourCase{"GammaColourSpace", EShaderStage::Fragment, 1, true, "o_color = c;", "\to_color = c;\n"},
        ColourCase{"OtherColourSpaceValue", EShaderStage::Fragment, 7, true, "o_color = c;",
                   "\to_color = c;\n"},
        ColourCase{"VertexStage", EShaderStage::Vertex, 0, true, "o_color = c;", "\to_color = c;\n"},
        ColourCase{"LibraryFunction", EShaderStage::Fragment, 0, false, "o_color = c;", "\to_color = c;\n"}),
    testsupport::SLabelName());

// Globals, struct members and parameters are printed without the stage's io.
TEST_F(GLSLPrinterTest, RewriteOnlyInsideFunctionBodies) {
    // The same kind of assignment to o_color stands in a global's initialiser and in main, and
    // both are printed in one run with the same outputs. Only the one in main gains
    // korLineartoGamma.
    EXPECT_EQ(PrintOrFail("vec4 g = o_color = vec4(1.0);\nvoid main() { o_color = g; }",
                          EShaderStage::Fragment, FragmentIO()),
              "vec4 g = o_color = vec4(1.0);\nvoid main(){\n\to_color = korLineartoGamma(g);\n}\n");
}

// --- calls ---

struct CallCase : testsupport::SLabelledCase {
    // Selects the device the printer runs on: false for GLSL 4.30, true for the WebGL 1.0 answers.
    bool webGL10;
    EShaderStage stage;
    const char* body;
    const char* expected;
};

class CallNameTest : public GLSLPrinterTest, public ::testing::WithParamInterface<CallCase> {
protected:
    // The device has to be configured when the fixture is built, so the parameter is read in the
    // constructor. gtest allows this, as it sets the parameter before it creates the test object.
    // The second argument, textureLod, is 1 for every case, so the expected names are pinned for
    // that value alone.
    CallNameTest() : GLSLPrinterTest(GetParam().webGL10, 1) {}
};

TEST_P(CallNameTest, PrintsTheTargetName) {
    // The parameters give the cases one argument of each kind: a cube sampler c, a 2D texture t
    // and a direction d, of which the 2D reads take `d.xy`.
    EXPECT_EQ(PrintBody("samplerCube c, Texture2D t, vec3 d", GetParam().body, GetParam().stage),
              GetParam().expected);
}

// Only the WebGL 1.0 fragment stage defines texture as texture2D, so the
// vertex stage names its 2D reads itself.
INSTANTIATE_TEST_SUITE_P(
    Targets, CallNameTest,
    ::testing::Values(CallCase{"CubeRaw", false, EShaderStage::Fragment, "x = korTextureCubeRaw(c, d);",
                               "\tx = texture(c, d);\n"},
                      CallCase{"CubeLodRaw", false, EShaderStage::Fragment,
                               "x = korTextureCubeLODRaw(c, d, 2.0);", "\tx = textureLod(c, d, 2.0);\n"},
                      CallCase{"RawInVertex", false, EShaderStage::Vertex, "x = korTextureRaw(t, d.xy);",
                               "\tx = texture(t, d.xy);\n"},
                      CallCase{"RawInFragment", false, EShaderStage::Fragment, "x = korTextureRaw(t, d.xy);",
                               "\tx = texture(t, d.xy);\n"},
                      CallCase{"PlatformFunctionsKeepTheirNames", false, EShaderStage::Fragment,
                               "x = korTexture(t, d.xy); y = korTextureCube(c, d);",
                               "\tx = korTexture(t, d.xy);\n\ty = korTextureCube(c, d);\n"},
                      CallCase{"WebGL10CubeRaw", true, EShaderStage::Fragment, "x = korTextureCubeRaw(c, d);",
                               "\tx = textureCube(c, d);\n"},
                      CallCase{"WebGL10CubeLodRaw", true, EShaderStage::Fragment,
                               "x = korTextureCubeLODRaw(c, d, 2.0);",
                               "\tx = textureCubeLodEXT(c, d, 2.0);\n"},
                      CallCase{"WebGL10RawInVertex", true, EShaderStage::Vertex,
                               "x = korTextureRaw(t, d.xy);", "\tx = texture2D(t, d.xy);\n"},
                      CallCase{"WebGL10RawInFragment", true, EShaderStage::Fragment,
                               "x = korTextureRaw(t, d.xy);", "\tx = texture(t, d.xy);\n"}),
    testsupport::SLabelName());

// Object-like defines with a parenthesised or signed value expand to that
// value; a define inside a body stays a line for the target's preprocessor.
TEST_F(GLSLPrinterTest, DefinesKeepTheirValues) {
    // Traced through the defines: K in `vec4(K)` becomes 2.0, as an argument drops its
    // parentheses. B expands to K + K and then to "(2.0 + 2.0)", whose parentheses stay because
    // the sum is an operand of a product. NEG gives " - 1.0" with the blanks of a unary minus, and
    // PAREN gives the parameter x. M0 and M1 are defined inside the body, so their lines are
    // printed and M1 is left unexpanded in the return statement.
    EXPECT_EQ(PrintOrFail("#define K (2.0)\n#define B (K + K)\n#define NEG -1.0\n#define PAREN (x)\n"
                          "vec4 f(float x)\n{\n"
                          "\tvec4 c = vec4(K) * B + vec4(NEG) * PAREN;\n"
                          "#define M0 1.0\n#define M1 (M0 + M0)\n"
                          "\treturn c * M1;\n}"),
              "vec4 f(float x){\n"
              "\tvec4 c = vec4(2.0) * (2.0 + 2.0) + vec4( - 1.0) * x;\n"
              "\t#define M0 1.0\n\t#define M1 (M0 + M0)\n\treturn c * M1;\n}\n");
}

}  // namespace
}  // namespace shaderengine::glslprinter_test

// Whole programs as the GLSL printer prints them: the order of structs,
// globals and functions, registrations with the mapper, the failures and what
// they leave behind, single nodes through OutputASTText, the core libraries
// and the printer's stack use on the deepest trees.

#include "compiler/CShaderParser.h"
#include "corelib/lib_nuvl_common.h"
#include "corelib/lib_nuvl_lighting.h"
#include "support/DeepTreeShapes.h"
#include "support/LibraryText.h"
#include "tests/glsl/GLSLGeneratorProgramFixture.h"

namespace shaderengine::glslprinter_test {
namespace {

using gcommon::EShaderDataType;
using gcommon::EShaderStage;

// Builds library source with a compiler of its own and hands back only the parsed program. A build
// error is recorded with ADD_FAILURE because the fatal GoogleTest macros need a function that
// returns void; the null result then lets the caller's ASSERT_TRUE stop the test before the
// program is used.
std::shared_ptr<SASTShaderProgram> ParseLibrary(const char* source) {
    CShaderCompiler compiler;
    if (!compiler.Build(source, "Library")) {
        ADD_FAILURE() << JoinMessages(compiler.GetCompileStatus()->errorMessages);
        return nullptr;
    }
    // The result is a shared pointer, so the program outlives the local compiler that built it.
    return compiler.GetNUVLLibDescriptor()->program;
}

// --- the worked example ---

constexpr const char* kExample = R"(
#pragma precision mediump float
struct Light { vec3 dir; vec4 color; };
float lum(vec3 c) { return dot(c, vec3(0.3, 0.6, 0.1)); }
void main() { float k = lum(KOR_LIGHT_DIR.xyz) * KOR_TIME; o_color = vec4(k); }
)";

// One row of the worked example. It is filled by brace initialisation with the label of the base
// first, so the order of the fields must match the rows below. The label becomes part of the test
// name and has to be unique within the suite.
struct ExampleCase : testsupport::SLabelledCase {
    EShaderStage stage;
    // With 0 the fragment stage wraps the value assigned to o_color in korLineartoGamma, with 1 it
    // prints the value unchanged. The vertex row also has 0 and gets no wrapping, so the
    // conversion depends on the stage as well.
    int32_t colorSpace;
    const char* main;  // the text of "main"
    // The uniform names recorded while printing, separated by a space and carrying the suffix of
    // the stage, as UsedNames returns them.
    const char* used;
};

class WorkedExampleTest : public GLSLPrinterTest, public ::testing::WithParamInterface<ExampleCase> {};

TEST_P(WorkedExampleTest, PrintsExactly) {
    const auto& c = GetParam();
    // Has to be set before printing, since the colour space reaches the printer through this
    // fixture member and not through an argument of PrintOrFail.
    renderParam.colorSpace = c.colorSpace;
    EXPECT_EQ(PrintOrFail(kExample, c.stage, FragmentIO()),
              std::string("struct Light\n{\n\tvec3 dir;\n\tvec4 color;\n};\n"
                          "mediump float lum(vec3 c){\n\treturn dot(c, vec3(0.3, 0.6, 0.1));\n}\n") +
                  c.main);
    // Valid only after the print above, which is what fills the set of used names.
    EXPECT_EQ(UsedNames(), c.used);
}

// The two fragment rows differ only in colour space, and the vertex row repeats colour space 0 in
// the other stage. Together they tell apart the two inputs that decide whether o_color is
// converted; KOR_TIME becomes KOR_TIME_fragment or KOR_TIME_vertex by the stage alone.
INSTANTIATE_TEST_SUITE_P(
    Stages, WorkedExampleTest,
    ::testing::Values(
        ExampleCase{"FragmentLinear", EShaderStage::Fragment, 0,
                    "void main(){\n\tmediump float k = lum(KOR_LIGHT_DIR_fragment.xyz) * KOR_TIME_fragment;\n"
                    "\to_color = korLineartoGamma(vec4(k));\n}\n",
                    "KOR_LIGHT_DIR_fragment KOR_TIME_fragment"},
        ExampleCase{"FragmentGamma", EShaderStage::Fragment, 1,
                    "void main(){\n\tmediump float k = lum(KOR_LIGHT_DIR_fragment.xyz) * KOR_TIME_fragment;\n"
                    "\to_color = vec4(k);\n}\n",
                    "KOR_LIGHT_DIR_fragment KOR_TIME_fragment"},
        ExampleCase{"Vertex", EShaderStage::Vertex, 0,
                    "void main(){\n\tmediump float k = lum(KOR_LIGHT_DIR_vertex.xyz) * KOR_TIME_vertex;\n"
                    "\to_color = vec4(k);\n}\n",
                    "KOR_LIGHT_DIR_vertex KOR_TIME_vertex"}),
    testsupport::SLabelName());

// --- the core libraries ---

// Lighting's pragmas set highp for float, vec3 and vec4; its struct, which
// the source places after four functions, comes first.
TEST_F(GLSLPrinterTest, LightingLibraryForTheFragmentStage) {
    const auto program = ParseLibrary(nuvllib_lighting::GetSource());
    ASSERT_TRUE(program);
    std::string text;
    ASSERT_TRUE(generator.CreateShaderProgram(EShaderStage::Fragment, text, usedUniforms, program, nullptr,
                                              renderParam))
        << Messages();
    // Only the start of the library is compared, enough to show the struct ahead of the first
    // function and highp on float and vec3. The raw string is compared byte for byte, so its TABs
    // must not be turned into spaces.
    const std::string opening = R"(struct KORIBLResult
{
	highp vec3 specular;
	highp vec3 diffuse;
	highp vec3 FssEss;
};
highp vec3 korCalcDiffuseBRDF(highp vec3 surfaceColor, highp float metallic){
	highp float oneMinusReflectivity = (1.0 - 0.04) - metallic * (1.0 - 0.04);
	highp vec3 diffuseColor = surfaceColor.rgb * oneMinusReflectivity;
	return diffuseColor;
}
)";
    // substr shortens the count when the text is too short, so truncated output fails as a plain
    // mismatch and does not throw.
    EXPECT_EQ(text.substr(0, opening.size()), opening);
    const std::string irradiance = R"(highp vec3 korGetIrradiance(highp vec3 normal_forEnv, ivec2 hdriFormat){
	highp vec4 diffuseTexel = korTextureCube(KOR_IBL_DIFFUSE_MAP_fragment, normal_forEnv);
	highp vec3 irradiance;
	#ifdef NUVL_COLOR_SPACE_IS_LINEAR
	diffuseTexel = korLineartoGamma(diffuseTexel);
	#endif 
	if(hdriFormat.x == 0)	{
		irradiance = pow(diffuseTexel.rgb, vec3(2.2));
	}
	else if(hdriFormat.x == 3)	{
		irradiance = diffuseTexel.rgb * pow(2.0, diffuseTexel.a * 255.0 - 128.0);
	}
	else	{
		irradiance = diffuseTexel.rgb;
	}
	return irradiance;
}
)";
    EXPECT_NE(text.find(irradiance), std::string::npos) << text;
    EXPECT_NE(usedUniforms.count("KOR_IBL_DIFFUSE_MAP_fragment"), 0u);
    EXPECT_EQ(generator.GetCompileStatus()->errorMessages.size(), 0u);
}

// A program without content is a success and replaces the old text with an empty one. That differs
// from a failure, which leaves "previous" in place, so a caller can't take empty text as a sign of
// an error.
TEST_F(GLSLPrinterTest, EmptyCommonLibraryPrintsNothing) {
    const auto program = ParseLibrary(nuvllib_common::GetSource());
    ASSERT_TRUE(program);
    std::string text = "previous";
    EXPECT_TRUE(generator.CreateShaderProgram(EShaderStage::Vertex, text, usedUniforms, program, nullptr,
                                              renderParam));
    EXPECT_EQ(text, "");
}

// --- order of a program and registrations ---

class ProgramTest : public GLSLPrinterTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramTest, PrintsExactly) {
    EXPECT_EQ(PrintOrFail(GetParam().program), GetParam().expected);
}

// Each row compares the complete output, line ends included. In ConstructorInBody the source has f
// above Light, yet the struct is printed first, so the constructor call in f is already known when
// the body is printed. Functions get no such reordering and can call only themselves and what
// stands above them. Plain variables are not checked: SingleStatementBody assigns to x, which
// nothing declares.
INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramTest,
    ::testing::Values(
        // A global may have the type of a struct of the same program, so
        // structs come before globals.
        ProgramCase{"StructsBeforeGlobals", "Light g;\nstruct Light { vec3 dir; };\nfloat h = 1.0;",
                    "struct Light\n{\n\tvec3 dir;\n};\nLight g;\nfloat h = 1.0;\n"},
        ProgramCase{
            "ConstructorAtGlobalScope",
            "struct Light { vec3 dir; vec4 color; };\nLight g = Light(vec3(0.0), vec4(1.0));",
            "struct Light\n{\n\tvec3 dir;\n\tvec4 color;\n};\nLight g = Light(vec3(0.0), vec4(1.0));\n"},
        ProgramCase{
            "ConstructorInBody",
            "void f() { Light l = Light(vec3(1.0)); l.dir = vec3(0.0); }\nstruct Light { vec3 dir; };",
            "struct Light\n{\n\tvec3 dir;\n};\n"
            "void f(){\n\tLight l = Light(vec3(1.0));\n\tl.dir = vec3(0.0);\n}\n"},
        ProgramCase{"StructReturnedAndPassed", "struct S { float a; };\nS make(S s) { return S(s.a); }",
                    "struct S\n{\n\tfloat a;\n};\nS make(S s){\n\treturn S(s.a);\n}\n"},
        ProgramCase{"CallsOfFunctionsAboveAndOfItself",
                    "float a(float x) { return x; }\nfloat b(float x) { return a(x) + b(x - 1.0); }",
                    "float a(float x){\n\treturn x;\n}\nfloat b(float x){\n\treturn a(x) + b(x - 1.0);\n}\n"},
        ProgramCase{"ParametersJoined", "void f(float a, vec2 b, Texture2D t) { }",
                    "void f(float a, vec2 b, sampler2D t){\n}\n"},
        ProgramCase{"LibraryMain", "void main() { }", "void main(){\n}\n"},
        // GLSL takes only a block as a function body.
        ProgramCase{"SingleStatementBody", "float one() return 1.0;\nvoid f() x = one();",
                    "float one(){\n\treturn 1.0;\n}\nvoid f(){\n\tx = one();\n}\n"},
        ProgramCase{"GlobalStatements", "float g[2];\nvec4 c = vec4(1.0);\n",
                    "float g[2];\nvec4 c = vec4(1.0);\n"}),
    testsupport::SLabelName());

// A name that the language allows and GLSL reserves is printed with the
// prefix "kor_" wherever it stands; directive arguments, the jump statements
// and other names stay.
INSTANTIATE_TEST_SUITE_P(
    ReservedNames, ProgramTest,
    ::testing::Values(
        ProgramCase{"LocalDeclarationAndUses",
                    "vec4 f() { vec4 sample = vec4(1.0); sample.x = 0.5; return sample * 2.0; }",
                    "vec4 f(){\n\tvec4 kor_sample = vec4(1.0);\n\tkor_sample.x = 0.5;\n"
                    "\treturn kor_sample * 2.0;\n}\n"},
        ProgramCase{"ReservedWords",
                    "float f() { float input = 1.0; float output = input; float filter = output; "
                    "float common = filter; float partition = common; float active = partition; "
                    "float superp = active; float uint = superp; float in = uint; return in; }",
                    "float f(){\n\tfloat kor_input = 1.0;\n\tfloat kor_output = kor_input;\n"
                    "\tfloat kor_filter = kor_output;\n\tfloat kor_common = kor_filter;\n"
                    "\tfloat kor_partition = kor_common;\n\tfloat kor_active = kor_partition;\n"
                    "\tfloat kor_superp = kor_active;\n\tfloat kor_uint = kor_superp;\n"
                    "\tfloat kor_in = kor_uint;\n\treturn kor_in;\n}\n"},
        ProgramCase{
            "FunctionAndParameters",
            "float filter(float input, vec2 output) { return input + output.x; }\n"
            "float f() { return filter(1.0, vec2(0.0)); }",
            "float kor_filter(float kor_input, vec2 kor_output){\n\treturn kor_input + kor_output.x;\n}\n"
            "float f(){\n\treturn kor_filter(1.0, vec2(0.0));\n}\n"},
        ProgramCase{"StructNameMembersAndConstructor",
                    "struct common { vec3 sample; float half; };\n"
                    "common f(common c) { c.sample = vec3(1.0); return common(c.sample, c.half); }",
                    "struct kor_common\n{\n\tvec3 kor_sample;\n\tfloat kor_half;\n};\n"
                    "kor_common f(kor_common c){\n\tc.kor_sample = vec3(1.0);\n"
                    "\treturn kor_common(c.kor_sample, c.kor_half);\n}\n"},
        ProgramCase{"GlobalAndArray",
                    "float partition[2];\nfloat active = 0.5;\nfloat f() { return partition[1] * active; }",
                    "float kor_partition[2];\nfloat kor_active = 0.5;\n"
                    "float f(){\n\treturn kor_partition[1] * kor_active;\n}\n"},
        ProgramCase{"DirectiveArgumentsKeepTheirText", "void f() {\n#ifdef sample\nx = 1.0;\n#endif\n}",
                    "void f(){\n\t#ifdef sample\n\tx = 1.0;\n\t#endif \n}\n"},
        ProgramCase{
            "JumpsAndOtherNamesStay",
            "void f() { float samples = 1.0; float linear = 2.0; for (;;) { break; continue; } discard; }",
            "void f(){\n\tfloat samples = 1.0;\n\tfloat linear = 2.0;\n"
            "\tfor(;;)\t{\n\t\tbreak;\n\t\tcontinue;\n\t}\n\tdiscard;\n}\n"}),
    testsupport::SLabelName());

// Registrations carry over to later programs that the same generator prints
// (the stage assembly clears them at the start of each stage).
TEST_F(GLSLPrinterTest, LaterProgramsCallWhatEarlierOnesDefine) {
    // Printed only for what it registers, the constructor Light and the function lum; the text
    // itself is not needed.
    PrintOrFail("struct Light { vec3 dir; };\nfloat lum(vec3 c) { return c.x; }");
    // This source defines neither Light nor lum. Without the registrations of the first program
    // both calls would be reported as undefined functions.
    EXPECT_EQ(PrintOrFail("Light g = Light(vec3(1.0));\nvoid f() { x = lum(g.dir); }"),
              "Light g = Light(vec3(1.0));\nvoid f(){\n\tx = lum(g.dir);\n}\n");
}

// --- failures ---

class FailureTest : public GLSLPrinterTest, public ::testing::WithParamInterface<FailureCase> {};

// A failing program leaves the text as it was.
TEST_P(FailureTest, FailsWithItsMessages) {
    std::string text = "previous";
    EXPECT_FALSE(Print(GetParam().program, text));
    EXPECT_EQ(text, "previous");
    // Some rows expect an empty string here: a semantic or a string literal makes printing fail
    // without any message. The returned false is therefore the only reliable sign of failure, and
    // the messages merely add detail.
    EXPECT_EQ(Messages(), GetParam().messages);
}

// Undefined calls name the function that is missing. Printing ends at the first one, so
// FirstFailureEnds reports "one" and never reaches "two". In UnknownCallInDefineValue the macro F
// passes as the name being defined, while G in its value is looked up like any other call.
// TargetNameAsCall shows that a function GLSL itself has is still rejected when the mapper does
// not know it under that name.
INSTANTIATE_TEST_SUITE_P(
    Programs, FailureTest,
    ::testing::Values(FailureCase{"FunctionFurtherDown",
                                  "void f() { x = later(1.0); }\nvoid later(float a) { }",
                                  "Undefined function later found.\n"},
                      FailureCase{"FunctionFromAGlobal", "float g = h();\nfloat h() { return 1.0; }",
                                  "Undefined function h found.\n"},
                      FailureCase{"ConstructorWithoutRow", "void f() { n = ivec3(1, 2, 3); }",
                                  "Undefined function ivec3 found.\n"},
                      FailureCase{"TargetNameAsCall", "void f(Texture2D t) { x = texture(t, uv); }",
                                  "Undefined function texture found.\n"},
                      FailureCase{"UnknownCallInDefineValue", "void f() {\n#define F(x) G(x)\n}",
                                  "Undefined function G found.\n"},
                      FailureCase{"FirstFailureEnds", "void f() { x = one(); y = two(); }",
                                  "Undefined function one found.\n"},
                      FailureCase{"GlobalWithSemantic", "vec4 c : FS_COLOR;", ""},
                      FailureCase{"ParameterWithSemantic", "void f(vec4 c : FS_COLOR) { }", ""},
                      FailureCase{"MemberWithSemantic", "struct S { vec4 c : FS_COLOR; };", ""},
                      FailureCase{"StringArgument", "void f() { x = max(\"s\", 1.0); }", ""},
                      FailureCase{"StringInDirective", "void f() {\n#include \"NUVLCore/Texture\"\n}", ""}),
    testsupport::SLabelName());

TEST_F(GLSLPrinterTest, NullProgram) {
    std::string text = "previous";
    // Null is rejected with a message and before the output is touched, so the text keeps its old
    // content as it does for other failures.
    EXPECT_FALSE(generator.CreateShaderProgram(EShaderStage::Fragment, text, usedUniforms, nullptr, nullptr,
                                               renderParam));
    EXPECT_EQ(text, "previous");
    EXPECT_EQ(Messages(), "ShaderProgram is null.\n");
}

// A function is registered before its header and body are printed, a struct
// only once complete; both stay as they are after a failure.
TEST_F(GLSLPrinterTest, RegistrationsAfterAFailure) {
    std::string text;
    EXPECT_FALSE(Print("void bad(vec4 c : FS_COLOR) { }", text));
    // Succeeds although the text of bad was never delivered: the name was registered before its
    // parameter failed. After a failure, a generator that is used further can thus accept calls to
    // functions absent from its output.
    EXPECT_EQ(PrintOrFail("void g() { bad(); }"), "void g(){\n\tbad();\n}\n");
    EXPECT_FALSE(Print("struct S { vec4 c : FS_COLOR; };", text));
    EXPECT_FALSE(Print("void h() { s = S(1.0); }", text));
    // The two semantic failures above add no message, so the only one to expect is that of the
    // constructor S, which was not registered because its struct never completed.
    EXPECT_EQ(Messages(), "Undefined function S found.\n");
}

TEST_F(GLSLPrinterTest, UsedUniformsStayAfterAFailure) {
    std::string text;
    // The statements are printed in order, so KOR_TIME is recorded before nope ends the print. The
    // set can therefore hold names from text that was never handed out.
    EXPECT_FALSE(Print("void f() { x = KOR_TIME; y = nope(); }", text));
    EXPECT_EQ(UsedNames(), "KOR_TIME_fragment");
}

// Each open block keeps its level after a failure inside it; the generator's
// later lines begin with those TABs.
TEST_F(GLSLPrinterTest, IndentationStaysRaisedAfterAFailure) {
    std::string text;
    // Two blocks are open when nope fails, the function body and the inner one, which gives the
    // two TABs before "float g;" in the next program.
    EXPECT_FALSE(Print("void f() { { x = nope(); } }", text));
    EXPECT_EQ(PrintOrFail("float g;"), "\t\tfloat g;\n");
}

TEST_F(GLSLPrinterTest, CompleteProgramLeavesTheIndentationAsFound) {
    // Three nested blocks and a struct are opened and closed here. Each one has to give back its
    // level, or the next program would start with TABs.
    PrintOrFail("struct S { float a; };\nvoid f() { { if (t) { x = 1.0; } } }");
    EXPECT_EQ(PrintOrFail("float g;"), "float g;\n");
}

// --- single nodes ---

std::shared_ptr<SASTNode> Node(ENodeType type, const std::string& text = "",
                               std::shared_ptr<SASTNode> left = nullptr,
                               std::shared_ptr<SASTNode> right = nullptr) {
    // Builds a tree node by hand, without the parser. Arguments of a call, the parentheses flag
    // and the record of a directive are not set here; a test that needs them fills them in
    // afterwards.
    auto node = std::make_shared<SASTNode>();
    node->type = type;
    node->text = text;
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
}

// Calls OutputASTText directly on hand-made nodes, which allows trees the parser might not produce
// and shows the effect of a single node. The stage is fixed to Fragment, so uniforms are recorded
// with that suffix.
class OutputNodeTest : public GLSLPrinterTest {
protected:
    bool Output(const std::shared_ptr<SASTNode>& node, std::string& text,
                ENodeType parentType = static_cast<ENodeType>(0)) {
        return generator.OutputASTText(text, EShaderStage::Fragment, node, parentType, usedUniforms,
                                       precisions, nullptr, renderParam);
    }
    // Maps a type to the precision word printed before it; a type without an entry prints bare.
    // GoogleTest creates the fixture anew for each test, so entries set by one test do not reach
    // another.
    GLSLPrecisions precisions;
};

TEST_F(OutputNodeTest, EmptiesTheTextFirst) {
    std::string text = "previous";
    // A null node counts as success and prints nothing, so an absent operand needs no special
    // treatment by the caller.
    EXPECT_TRUE(Output(nullptr, text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(Output(Node(ENodeType::NODE_NUMBER, "2.0"), text));
    EXPECT_EQ(text, "2.0");
}

// parentType is the kind of the node of which the printed node is an operand.
TEST_F(OutputNodeTest, ParenthesesFollowTheGivenParentKind) {
    auto sum = Node(ENodeType::NODE_ADD, "", Node(ENodeType::NODE_VARIABLE, "a"),
                    Node(ENodeType::NODE_VARIABLE, "b"));
    // The flag alone does not produce parentheses. The same sum prints as "(a + b)" under NODE_MUL
    // and as "a + b" with the default parent kind 0, which stands for no enclosing operator.
    sum->hasParentheses = true;
    std::string text;
    EXPECT_TRUE(Output(sum, text, ENodeType::NODE_MUL));
    EXPECT_EQ(text, "(a + b)");
    EXPECT_TRUE(Output(sum, text));
    EXPECT_EQ(text, "a + b");
}

TEST_F(OutputNodeTest, TypeWithPrecisionWord) {
    precisions[EShaderDataType::Vec3] = "lowp";
    std::string text;
    EXPECT_TRUE(Output(Node(ENodeType::NODE_DATA_TYPE, "vec3"), text));
    EXPECT_EQ(text, "lowp vec3");
    EXPECT_TRUE(Output(Node(ENodeType::NODE_DATA_TYPE, "Light"), text));
    EXPECT_EQ(text, "Light");
}

// Kinds without a GLSL form fail without a message, after their operands.
TEST_F(OutputNodeTest, KindsWithoutAForm) {
    for (const auto type : {ENodeType::NODE_STRUCT, ENodeType::NODE_SEMANTIC_DECL, ENodeType::NODE_SEMANTIC,
                            ENodeType::NODE_STRING, ENodeType::NODE_NONE, static_cast<ENodeType>(0),
                            static_cast<ENodeType>(45)}) {
        std::string text;
        // The left operand is a uniform, so its name in the used set below proves that operands
        // are visited even though the node itself then fails.
        EXPECT_FALSE(Output(Node(type, "x", Node(ENodeType::NODE_VARIABLE, "KOR_TIME")), text))
            << static_cast<int>(type);
    }
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(UsedNames(), "KOR_TIME_fragment");
    std::string text;
    // Here the operand fails first, and its message is the one that remains, since the enclosing
    // kind adds none.
    EXPECT_FALSE(
        Output(Node(ENodeType::NODE_SEMANTIC_DECL, "", Node(ENodeType::NODE_FUNC_CALL, "nope")), text));
    EXPECT_EQ(Messages(), "Undefined function nope found.\n");
}

TEST_F(OutputNodeTest, DirectiveWithoutItsRecord) {
    std::string text;
    EXPECT_FALSE(Output(Node(ENodeType::NODE_PREPROCESSOR), text));
    EXPECT_EQ(Messages(), "");
}

// A call is built from its arguments alone.
TEST_F(OutputNodeTest, CallDropsOperands) {
    // KOR_TIME hangs on the node as its left operand and not as an argument. It is missing from
    // the printed call, but it is still visited and so ends up among the used uniforms.
    auto call = Node(ENodeType::NODE_FUNC_CALL, "max", Node(ENodeType::NODE_VARIABLE, "KOR_TIME"));
    // The arguments of a call are taken from children, in order, and joined with a comma and a
    // space.
    call->children = {Node(ENodeType::NODE_VARIABLE, "a"), Node(ENodeType::NODE_NUMBER, "1.0")};
    std::string text;
    EXPECT_TRUE(Output(call, text));
    EXPECT_EQ(text, "max(a, 1.0)");
    EXPECT_EQ(UsedNames(), "KOR_TIME_fragment");
}

// --- stack use ---

class DeepTreeTest : public GLSLPrinterTest, public ::testing::WithParamInterface<testsupport::SDeepShape> {};

// The deepest program of each shape that the parser accepts prints within the
// promised stack.
TEST_P(DeepTreeTest, PrintsWithinTheStack) {
    const auto program = testsupport::DeepestProgram(GetParam());
    ASSERT_TRUE(program);
    // The printer recurses no deeper than the given stack allows only if its frames stay small, so
    // larger locals in the printing path can make this test fail while the shallow ones still
    // pass.
    EXPECT_TRUE(PrintOnHostStack(program, EShaderStage::Fragment, FragmentIO())) << Messages();
}

// The shapes come from the shared support list, so a shape added there is tested here without a
// change to this suite. Its label must be unique, as it becomes the test name.
INSTANTIATE_TEST_SUITE_P(Shapes, DeepTreeTest, ::testing::ValuesIn(testsupport::DeepTreeShapes()),
                         testsupport::SLabelName());

}  // namespace
}  // namespace shaderengine::glslprinter_test

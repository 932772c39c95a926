// Programs as the ShaderLab document prints them: Unity's entry functions with
// the stage variables, library programs, the Lighting core library, the output
// budget of a generation and the printer's stack use on the deepest trees.

#include <chrono>

#include "compiler/CShaderParser.h"
#include "corelib/lib_nuvl_lighting.h"
#include "support/CaseLabel.h"
#include "support/DeepTreeShapes.h"
#include "support/LibraryText.h"
#include "support/TextRepeat.h"
#include "tests/shaderlab/ShaderLabGeneratorProgramFixture.h"

namespace shaderengine::programprinter_test {
namespace {

using gcommon::EShaderDataType;
using gcommon::EShaderStage;
using gcommon::EVertexFormat;
using testsupport::Repeat;

// Sets only the type and the name; the other members keep their defaults. Each call returns a new
// object, so records placed in different maps are not shared.
std::shared_ptr<SCustomShaderValue> Value(EShaderDataType type, const std::string& name) {
    auto value = std::make_shared<SCustomShaderValue>();
    value->type = type;
    value->name = name;
    return value;
}

// A stage with the input "uv" and the output "o_color".
std::shared_ptr<SShaderIO> StageIO() {
    // The map keys repeat the names inside the records. The tests refer to these two by name in
    // their programs and expect "uv" behind KorInput and "o_color" behind KorOutput, whichever
    // stage is printed.
    auto io = std::make_shared<SShaderIO>();
    io->inputs["uv"] = Value(EShaderDataType::Vec2, "uv");
    io->outputs["o_color"] = Value(EShaderDataType::Vec4, "o_color");
    return io;
}

class StageProgramTest : public ProgramPrinterTest {};

// The entry function has a fixed signature: the parameter written in the program's "main" is
// dropped and does not reach the expected text. The default blend values are assigned before
// KorOutput is declared.
TEST_F(StageProgramTest, VertexMainWithBlendAttributes) {
    // The weight is added before the index, yet the expected text assigns the index first, so the
    // order of insertion does not decide the order of the output. The default gives the first bone
    // the full weight: index 0 in each component, weight 1.0 in the first.
    blendAttributes[EVertexFormat::BlendWeight] = Value(EShaderDataType::Vec4, "bw");
    blendAttributes[EVertexFormat::BlendIndex] = Value(EShaderDataType::Vec4, "bi");
    blendAttributes[EVertexFormat::Normal] =
        Value(EShaderDataType::Vec3, "nrm");                                      // other formats add nothing
    blendAttributes[EVertexFormat::Uv] = Value(gcommon::kNoDataType, "untyped");  // no Cg type: skipped
    const std::string text =
        PrintOrFail("void main(vec4 ignored) { vec2 t = uv; o_color = vec4(t, 0.0, 1.0); }",
                    EShaderStage::Vertex, StageIO());
    EXPECT_EQ(text,
              "v2f vert (appdata KorInput)\n"
              "{\n"
              "\tbi = uint4(0, 0, 0, 0);\n"
              "\tbw = float4(1.0, 0.0, 0.0, 0.0);\n"
              "\tv2f KorOutput;\n"
              "\tfloat2 t = KorInput.uv;\n"
              "\tKorOutput.o_color = float4(t, 0.0, 1.0);\n"
              "\treturn KorOutput;\n"
              "}\n");
}

TEST_F(StageProgramTest, FragmentMainIgnoresBlendAttributes) {
    // The same entry makes the vertex test print an assignment; here the body must open directly
    // with the declaration of KorOutput.
    blendAttributes[EVertexFormat::BlendIndex] = Value(EShaderDataType::Vec4, "bi");
    EXPECT_EQ(PrintOrFail("void main() { o_color = vec4(uv, 0.0, 1.0); }", EShaderStage::Fragment, StageIO()),
              "f2s frag (v2f KorInput)\n"
              "{\n"
              "\tf2s KorOutput;\n"
              "\tKorOutput.o_color = float4(KorInput.uv, 0.0, 1.0);\n"
              "\treturn KorOutput;\n"
              "}\n");
}

TEST_F(StageProgramTest, StageVariablesKeepTheirNamesOutsideMain) {
    // KorInput and KorOutput exist only inside the entry function, so a helper that mentioned them
    // would not compile. The same o_color therefore prints bare in "helper" and prefixed in
    // "main".
    EXPECT_EQ(PrintOrFail("vec2 helper() { return uv + o_color.xy; }\nvoid main() { o_color.xy = helper(); }",
                          EShaderStage::Fragment, StageIO()),
              "float2 helper(){\n\treturn uv + o_color.xy;\n}\n"
              "f2s frag (v2f KorInput)\n{\n\tf2s KorOutput;\n\tKorOutput.o_color.xy = helper();\n"
              "\treturn KorOutput;\n}\n");
}

TEST_F(StageProgramTest, StageVariablesArePrefixedInsideNestedStatements) {
    // The prefix has to reach both the condition and the body of the branch. The declaration of
    // KorOutput and its return stay at the outer level, so the output is returned even when the
    // condition is false.
    EXPECT_EQ(PrintOrFail("void main() { if (uv.x > 0.5) { o_color = vec4(uv, uv); } }", EShaderStage::Vertex,
                          StageIO()),
              "v2f vert (appdata KorInput)\n{\n\tv2f KorOutput;\n"
              "\tif(KorInput.uv.x > 0.5)\t{\n\t\tKorOutput.o_color = float4(KorInput.uv, KorInput.uv);\n\t}\n"
              "\treturn KorOutput;\n}\n");
}

// A local of "main" declared with the name of a stage variable hides it from
// the end of its declaration to the end of its scope, under the prefixed
// name; around that scope the name is the stage variable's again. The
// expected text is the body of the fragment entry between its first and its
// last line.
class HidingLocalTest : public ProgramCaseTest {};

TEST_P(HidingLocalTest, PrintsThePrefixedLocalWhereItIsInForce) {
    // Every case gets the same stage record with two more inputs. "tbn" is a matrix that a vector
    // local can hide, and "linear" is a vector that a matrix local can hide.
    auto io = StageIO();
    io->inputs["tbn"] = Value(EShaderDataType::Mat3, "tbn");
    io->inputs["linear"] = Value(EShaderDataType::Vec2, "linear");
    // Only the middle of the function comes from the case. The frame around it is fixed, so a case
    // fails as well if a hiding local disturbs the declaration or the return of KorOutput.
    EXPECT_EQ(PrintOrFail(GetParam().program, EShaderStage::Fragment, io),
              std::string("f2s frag (v2f KorInput)\n{\n\tf2s KorOutput;\n") + GetParam().expected +
                  "\treturn KorOutput;\n}\n");
}

// In the first case the right-hand uv still prints as KorInput.uv, because the local comes into
// force only after its own initialiser; the next statement then reads kor_uv. In the last case the
// stage variable is itself renamed, so both print as kor_linear and only the KorInput prefix tells
// them apart. The transpose there is needed because a GLSL matrix constructor takes columns and a
// Cg one takes rows.
INSTANTIATE_TEST_SUITE_P(
    Scopes, HidingLocalTest,
    ::testing::Values(
        ProgramCase{
            "InitialiserReadsTheStageVariable",
            "void main() { vec2 uv = uv * 2.0; o_color = vec4(uv, 0.0, 1.0); }",
            "\tfloat2 kor_uv = KorInput.uv * 2.0;\n\tKorOutput.o_color = float4(kor_uv, 0.0, 1.0);\n"},
        ProgramCase{
            "OutputHiddenInAnInnerBlock",
            "void main() { if (uv.x > 0.5) { vec4 o_color = vec4(uv, uv); o_color.x = 1.0; }"
            " o_color = vec4(uv, uv); }",
            "\tif(KorInput.uv.x > 0.5)\t{\n\t\tfloat4 kor_o_color = float4(KorInput.uv, KorInput.uv);\n"
            "\t\tkor_o_color.x = 1.0;\n\t}\n\tKorOutput.o_color = float4(KorInput.uv, KorInput.uv);\n"},
        ProgramCase{
            "ForClauseHidesInTheLoopOnly",
            "void main() { for (float uv = 0.0; uv < 1.0; uv += 0.5) { o_color.x = uv; } o_color.xy = uv; }",
            "\tfor(float kor_uv = 0.0;kor_uv < 1.0;kor_uv += 0.5)\t{\n\t\tKorOutput.o_color.x = kor_uv;\n"
            "\t}\n\tKorOutput.o_color.xy = KorInput.uv;\n"},
        ProgramCase{"BranchDeclarationEndsWithTheBranch",
                    "void main() { if (o_color.x > 0.5) vec2 uv = uv; else vec2 uv = uv; o_color.xy = uv; }",
                    "\tif(KorOutput.o_color.x > 0.5)\tfloat2 kor_uv = KorInput.uv;\n"
                    "\telse\tfloat2 kor_uv = KorInput.uv;\n\tKorOutput.o_color.xy = KorInput.uv;\n"},
        ProgramCase{"ArrayDeclaration", "void main() { vec2 uv[2]; uv[0] = o_color.xy; o_color.xy = uv[0]; }",
                    "\tfloat2 kor_uv[2];\n\tkor_uv[0] = KorOutput.o_color.xy;\n\tKorOutput.o_color.xy = "
                    "kor_uv[0];\n"},
        // The local's own type chooses the forms: a vector is no matrix.
        ProgramCase{"LocalKeepsItsOwnType",
                    "void main() { vec3 tbn = o_color.xyz; o_color.xyz = tbn * o_color.xyz; }",
                    "\tfloat3 kor_tbn = KorOutput.o_color.xyz;\n"
                    "\tKorOutput.o_color.xyz = kor_tbn * KorOutput.o_color.xyz;\n"},
        ProgramCase{"MatrixLocalHidesAVector",
                    "void main() { mat2 linear = mat2(linear, linear); o_color.xy = linear * uv; }",
                    "\tfloat2x2 kor_linear = transpose(float2x2(KorInput.kor_linear, KorInput.kor_linear));\n"
                    "\tKorOutput.o_color.xy = mul(kor_linear, KorInput.uv);\n"}),
    testsupport::SLabelName());

// A program's own names that the ShaderLab text uses for its stage structs,
// entry functions, their variables and the struct constructors are prefixed.
TEST_F(StageProgramTest, NamesOfTheTextArePrefixed) {
    // The struct constructor v2f(...) becomes a call of the generated korMake_v2f, so the
    // program's own function of that name has to move to kor_korMake_v2f. The field KorResult
    // moves too, since the generated function uses that name for its local. For example,
    // v2f(vert(v2f(uv.xyx))) prints as korMake_v2f(kor_vert(korMake_v2f(KorInput.uv.xyx))).
    EXPECT_EQ(PrintOrFail("struct v2f { vec3 KorResult; };\n"
                          "vec3 vert(v2f KorOutput) { return KorOutput.KorResult; }\n"
                          "float korMake_v2f(float frag) { return frag; }\n"
                          "void main() { v2f appdata = v2f(vert(v2f(uv.xyx)));"
                          " o_color = vec4(appdata.KorResult, korMake_v2f(1.0)); }",
                          EShaderStage::Fragment, StageIO()),
              "struct kor_v2f\n{\n\tfloat3 kor_KorResult;\n};\n"
              "kor_v2f korMake_v2f(float3 kor_KorResult)\n{\n\tkor_v2f KorResult;\n"
              "\tKorResult.kor_KorResult = kor_KorResult;\n\treturn KorResult;\n}\n"
              "float3 kor_vert(kor_v2f kor_KorOutput){\n\treturn kor_KorOutput.kor_KorResult;\n}\n"
              "float kor_korMake_v2f(float kor_frag){\n\treturn kor_frag;\n}\n"
              "f2s frag (v2f KorInput)\n{\n\tf2s KorOutput;\n"
              "\tkor_v2f kor_appdata = korMake_v2f(kor_vert(korMake_v2f(KorInput.uv.xyx)));\n"
              "\tKorOutput.o_color = float4(kor_appdata.kor_KorResult, kor_korMake_v2f(1.0));\n"
              "\treturn KorOutput;\n}\n");
}

TEST_F(StageProgramTest, BuiltInUniformBeforeStageVariable) {
    auto io = StageIO();
    // This input has the name of a built-in uniform. The built-in meaning wins: the name prints as
    // Unity's _Time.y and not as KorInput.KOR_TIME.
    io->inputs["KOR_TIME"] = Value(EShaderDataType::Float, "KOR_TIME");
    EXPECT_EQ(PrintOrFail("void main() { o_color.x = KOR_TIME; }", EShaderStage::Fragment, io),
              "f2s frag (v2f KorInput)\n{\n\tf2s KorOutput;\n\tKorOutput.o_color.x = _Time.y;\n"
              "\treturn KorOutput;\n}\n");
}

TEST_F(StageProgramTest, MatrixStageVariableIsAMatrix) {
    auto io = StageIO();
    // The operator * works component by component in Cg, so a matrix times a vector must print as
    // mul. That choice depends on the type recorded here; the case LocalKeepsItsOwnType shows the
    // same expression with a vector local, where * stays.
    io->inputs["tbn"] = Value(EShaderDataType::Mat3, "tbn");
    EXPECT_EQ(PrintOrFail("void main() { o_color.xyz = tbn * o_color.xyz; }", EShaderStage::Fragment, io),
              "f2s frag (v2f KorInput)\n{\n\tf2s KorOutput;\n"
              "\tKorOutput.o_color.xyz = mul(KorInput.tbn, KorOutput.o_color.xyz);\n"
              "\treturn KorOutput;\n}\n");
}

TEST_F(StageProgramTest, ReservedStageVariableNamesArePrefixed) {
    // "sample", "linear" and "point" are keywords in HLSL and cannot serve as identifiers. The
    // blend attribute prints without a struct, as kor_sample, while the other two are renamed
    // behind their struct, as KorInput.kor_linear and KorOutput.kor_point.
    blendAttributes[EVertexFormat::BlendIndex] = Value(EShaderDataType::Vec4, "sample");
    auto io = StageIO();
    io->inputs["linear"] = Value(EShaderDataType::Vec2, "linear");
    io->outputs["point"] = Value(EShaderDataType::Vec4, "point");
    EXPECT_EQ(PrintOrFail("void main() { point = vec4(linear, 0.0, 1.0); }", EShaderStage::Vertex, io),
              "v2f vert (appdata KorInput)\n{\n\tkor_sample = uint4(0, 0, 0, 0);\n\tv2f KorOutput;\n"
              "\tKorOutput.kor_point = float4(KorInput.kor_linear, 0.0, 1.0);\n\treturn KorOutput;\n}\n");
}

TEST_F(StageProgramTest, LibraryMainWithoutStageRecord) {
    // With no stage record passed, no name counts as a stage variable: x and uv print bare, and
    // KorOutput is neither declared nor returned. The entry signature still follows from the
    // stage.
    EXPECT_EQ(PrintOrFail("void main() { x = uv; }", EShaderStage::Fragment),
              "f2s frag (v2f KorInput)\n{\n\tx = uv;\n}\n");
}

TEST_F(StageProgramTest, MainForAnotherStageFailsWithoutMessage) {
    std::string text = "kept";
    // The value 2 is neither of the stages the other tests use, so there is no entry function for
    // "main". The function f before it could be printed, but the caller's string must stay
    // untouched: a failed print hands out no partial text.
    EXPECT_FALSE(
        Print("float f() { return 1.0; }\nvoid main() { }", text, static_cast<EShaderStage>(2), StageIO()));
    EXPECT_EQ(text, "kept");
    // The return value is the only sign of this failure, so a caller that waits for a message
    // would miss it.
    EXPECT_EQ(Messages(), "");
    // Functions other than "main" print for any stage.
    EXPECT_EQ(PrintOrFail("float g() { return f(); }", static_cast<EShaderStage>(2)),
              "float g(){\n\treturn f();\n}\n");
}

TEST_F(StageProgramTest, MainBodyForAnotherStageReportsTheStage) {
    // The body is handed straight to OutputASTText, past the step that prints the entry function.
    // On this path the unsupported stage does produce a message, unlike in the test above.
    const auto program = testsupport::ParseLibraryProgram("void main() { }");
    // The program must exist before functions[0] is read below; "main" is its only function and so
    // the first entry.
    ASSERT_TRUE(program);
    std::string text;
    SCodeGenContext context;
    EXPECT_FALSE(generator.OutputASTText(
        text, static_cast<EShaderStage>(2), program->functions[0]->body, static_cast<ENodeType>(0), nullptr,
        StageIO(), std::make_shared<SShaderLabVariableTable>(), context, true, true, {}));
    EXPECT_EQ(Messages(), "Invalid shader type.\n");
}

// --- the Lighting core library as Cg ---

TEST_F(StageProgramTest, LightingLibrary) {
    // The source is built as a library, so the result is read through GetNUVLLibDescriptor. The
    // shader helpers further down use GetNUVLDescriptor instead.
    CShaderCompiler compiler;
    ASSERT_TRUE(compiler.Build(nuvllib_lighting::GetSource(), "NUVLCore/Lighting"));
    std::string text;
    // A library has no stage variables of its own, so the stage record is null and the blend
    // attributes are empty.
    ASSERT_TRUE(generator.CreateShaderProgram(EShaderStage::Fragment, text,
                                              compiler.GetNUVLLibDescriptor()->program, nullptr, {}))
        << Messages();

    // The struct and its constructor come first: the library has no globals.
    EXPECT_EQ(text.substr(0, text.find("float3 korCalcDiffuseBRDF")),
              "struct KORIBLResult\n{\n\tfloat3 specular;\n\tfloat3 diffuse;\n\tfloat3 FssEss;\n};\n"
              "KORIBLResult korMake_KORIBLResult(float3 specular, float3 diffuse, float3 FssEss)\n{\n"
              "\tKORIBLResult KorResult;\n\tKorResult.specular = specular;\n\tKorResult.diffuse = diffuse;\n"
              "\tKorResult.FssEss = FssEss;\n\treturn KorResult;\n}\n");
    // Each entry must occur somewhere in the text; their order is not checked. Spacing counts: a
    // unary minus prints with a space on both sides, so a negative argument after a comma shows
    // two spaces. Entries made of several literals rely on the compiler joining them, so a comma
    // lost between two entries would merge them into one longer text to search for.
    const char* statements[] = {
        "float3 korCalcDiffuseBRDF(float3 surfaceColor, float metallic){\n"
        "\tfloat oneMinusReflectivity = (1.0 - 0.04) - metallic * (1.0 - 0.04);\n"
        "\tfloat3 diffuseColor = surfaceColor.rgb * oneMinusReflectivity;\n"
        "\treturn diffuseColor;\n}\n",
        "\tfloat3 specularColor = lerp(float3(0.04, 0.04, 0.04), surfaceColor.rgb, metallic);\n",
        "\tfloat specularTerm = a / (max(0.32, LdH) * (1.5 + a) * d);\n",
        "\tfloat3 col = (F0 + (1.0 - F0) * pow(1.0 - NdV, 5.0));\n",
        "\tfloat3 l = normalize( - lightDir);\n",
        "\tfloat4 c0 = float4( - 1,  - 0.0275,  - 0.572, 0.022);\n",
        "\tfloat a004 = min(r.x * r.x, exp2( - 9.28 * NoV)) * r.x + r.y;\n",
        "\tfloat4 diffuseTexel = UNITY_SAMPLE_TEXCUBE(unity_SpecCube0, normal_forEnv);\n"
        "\tfloat3 irradiance;\n"
        "\t#ifdef NUVL_COLOR_SPACE_IS_LINEAR\n"
        "\tdiffuseTexel = korLineartoGamma(diffuseTexel);\n"
        "\t#endif \n"
        "\tif(hdriFormat.x == 0)\t{\n"
        "\t\tirradiance = pow(diffuseTexel.rgb, float3(2.2, 2.2, 2.2));\n"
        "\t}\n"
        "\telse if(hdriFormat.x == 3)\t{\n"
        "\t\tirradiance = diffuseTexel.rgb * pow(2.0, diffuseTexel.a * 255.0 - 128.0);\n"
        "\t}\n"
        "\telse\t{\n"
        "\t\tirradiance = diffuseTexel.rgb;\n"
        "\t}\n"
        "\treturn irradiance;\n",
        "\tfloat4 specularTexel = UNITY_SAMPLE_TEXCUBE_LOD(unity_SpecCube0, reflection, lod);\n",
        ("KORIBLResult korIBL(float NdotV, float3 viewDirection, float3 albedo, float3 F0, "
         "float perceptualRoughness, int2 hdriFormat, float3 normal_forEnv, float3 reflection){\n"),
        "\tfloat mipCount = UNITY_SPECCUBE_LOD_STEPS;\n",
        "\tKORIBLResult result;\n\tresult.FssEss = FssEss;\n",
        "\tfloat4 reflectCol = UNITY_SAMPLE_TEXCUBE_LOD(unity_SpecCube0, reflectVec, mipIndex);\n",
        "\tint2 hdriFormat = int2(3, 3);\n",
        ("\tKORIBLResult result = korIBL(NdotV,  - eyeVec, realAlbedo, realSpecularColor, r, hdriFormat, "
         "normalize(worldNormal), IBLRVec);\n"),
        "\tfloat3 iblCol = float3(1, 1, 1) * result.diffuse + result.specular * float3(1, 1, 1);\n",
    };
    for (const char* statement : statements) {
        // A missing entry does not stop the loop, so one run reports all of them, each with the
        // whole printed text.
        EXPECT_NE(text.find(statement), std::string::npos) << "missing:\n" << statement << "\nin:\n" << text;
    }
}

// --- output budget ---

// Each level of a one-argument vec4 constructor of a vector is the vector
// itself: sixteen levels print the scalar at the bottom four times, once.
TEST_F(StageProgramTest, NestedConstructorsGrowByOneConstructorPerLevel) {
    std::string text;
    // Printing the argument once per component at every level would repeat k 4^16 times, about 4.3
    // billion. Only the innermost constructor has a scalar argument and spreads it, as float4(k,
    // k, k, k); each outer one wraps a vector and adds a single constructor call.
    ASSERT_TRUE(
        Print("float f(float k) { vec4 x = "
              "vec4(vec4(vec4(vec4(vec4(vec4(vec4(vec4(vec4(vec4(vec4(vec4(vec4(vec4(vec4(vec4("
              "k)))))))))))))))); return k; }",
              text))
        << Messages();
    EXPECT_EQ(
        text,
        "float f(float k){\n\tfloat4 x = "
        "float4(float4(float4(float4(float4(float4(float4(float4(float4(float4(float4(float4(float4(float4("
        "float4(float4(k, k, k, k))))))))))))))));\n\treturn k;\n}\n");
}

// The tests compare this text exactly, final newline included, so a change of the limit or of the
// wording has to be made here too.
constexpr const char* kBudgetMessage = "Program text exceeds the output limit of 64 MiB.\n";

// A library whose one function prints about 225 KiB: a thousand statements,
// each writing a fifty-letter scalar once per component of a vec4.
std::string WideLibraryBody() {
    // The long name is what makes the output large: a statement holds it once in the source and
    // four times when printed, which is 200 characters for the names alone.
    const std::string k(50, 'k');
    return "float wide(float " + k + ") { vec4 x; " + Repeat("x = vec4(" + k + "); ", 1000) + "return 1.0; }";
}

TEST_F(StageProgramTest, ExplicitResetRenewsTheBudget) {
    // Programs printed outside a generation share one budget until it is reset.
    const auto program = testsupport::ParseLibraryProgram(WideLibraryBody());
    ASSERT_TRUE(program);
    // Each call prints into a new string, so what adds up from call to call is the count kept by
    // the generator and not the length of one text.
    auto print = [&] {
        std::string text;
        return generator.CreateShaderProgram(EShaderStage::Vertex, text, program, nullptr, {});
    };
    int printed = 0;
    // The bound of 1024 ends the loop if the budget never takes effect; the assertion below then
    // reports that case instead of letting the test run on.
    while (printed < 1024 && print()) {
        ++printed;
    }
    // At least one print has to succeed before the limit is met, or the test would show nothing
    // about several prints sharing a budget.
    ASSERT_GT(printed, 0);
    ASSERT_LT(printed, 1024);
    EXPECT_EQ(Messages(), kBudgetMessage);
    // Being over the limit is lasting: without a reset the next print fails as well, although it
    // starts with an empty string.
    EXPECT_FALSE(print());

    // The failure leaves the indentation two levels up, so every later print
    // is two TABs per line longer: the renewed budget holds one print fewer.
    generator.ResetProgramTextBudget();
    for (int i = 0; i < printed - 1; ++i) {
        EXPECT_TRUE(print()) << "print " << i << " after the reset";
    }
    // The reset grants one more budget and does not lift the limit, so the prints run out again.
    EXPECT_FALSE(print());
}

// A shader whose vertex program holds `function` before its "main".
std::shared_ptr<SAstNUVLDescriptor> ShaderWith(const std::string& function) {
    CShaderCompiler compiler;
    // The function goes in front of "main" inside the vertex program. The raw string literals keep
    // the line breaks and TABs of the source as written.
    const std::string text = R"(#version 1
nuvl "Budget"
{
	pass Geometry_Opaque
	{
		attribute { vec3 pos : VS_POSITION; }
		output vertex { vec4 opos : VS_OUT_POSITION; }
		output fragment { vec4 col : FS_COLOR; }
		shader vertex
		{
)" + function + R"(
			void main() { opos = vec4(pos, 1.0); }
		}
		shader fragment { void main() { col = vec4(1.0); } }
	}
}
)";
    if (!compiler.Build(text, "Budget")) {
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one. The failure is recorded here, and the null result then stops the caller at its own
        // assertion.
        ADD_FAILURE() << JoinMessages(compiler.GetCompileStatus()->errorMessages);
        return nullptr;
    }
    // The caller holds the descriptor through a shared pointer, so it remains usable after the
    // local compiler is gone.
    return compiler.GetNUVLDescriptor();
}

// A shader of `passes` passes whose vertex programs include the library
// "Wide": each pass's program block prints the library once.
std::shared_ptr<SAstNUVLDescriptor> ShaderIncludingWide(int passes) {
    // The include inside the literal belongs to the shader source. Only its name takes part in
    // this compile; the library itself is passed to the generator's Build later, under the same
    // name.
    const std::string pass = R"(
	pass Geometry_Opaque
	{
		attribute { vec3 pos : VS_POSITION; }
		output vertex { vec4 opos : VS_OUT_POSITION; }
		output fragment { vec4 col : FS_COLOR; }
		shader vertex
		{
			#include "Wide"
			void main() { opos = vec4(pos, 1.0); }
		}
		shader fragment { void main() { col = vec4(1.0); } }
	}
)";
    CShaderCompiler compiler;
    // The pass text is repeated unchanged, so the number of passes alone sets how often the
    // library is printed and how much output a generation makes.
    if (!compiler.Build("#version 1\nnuvl \"Budget\"\n{\n" + Repeat(pass, passes) + "}\n", "Budget")) {
        ADD_FAILURE() << JoinMessages(compiler.GetCompileStatus()->errorMessages);
        return nullptr;
    }
    return compiler.GetNUVLDescriptor();
}

// The key has to match the name in the include line of ShaderIncludingWide. If the compile fails,
// the result is an empty map and the failure is already recorded.
ShaderLabLibraries WideLibrary() {
    CShaderCompiler compiler;
    if (!compiler.Build(testsupport::LibraryText(WideLibraryBody(), "Wide"), "Wide")) {
        ADD_FAILURE() << JoinMessages(compiler.GetCompileStatus()->errorMessages);
        return {};
    }
    return {{"Wide", compiler.GetNUVLLibDescriptor()}};
}

TEST_F(StageProgramTest, BudgetFailureEndsTheGeneration) {
    // 300 passes print the library's 225 KiB 300 times, more than the budget.
    const auto shader = ShaderIncludingWide(300);
    ASSERT_TRUE(shader);
    EXPECT_FALSE(generator.Build(shader, {}, WideLibrary(), {}));
    // The messages run from the cause outwards: first the budget, then the program block, then the
    // SubShader that contains it.
    EXPECT_EQ(Messages(), std::string(kBudgetMessage) +
                              "Failed to generate Program code.\nFailed to generate SubShader code.\n");
    // The header written before the failure stays in the generator and nothing of the failed
    // SubShader follows it. A caller must therefore go by the result of Build and not by whether
    // there is text.
    EXPECT_EQ(generator.GetShaderLabCode(), "Shader \"Budget\"\n{\n");
}

TEST_F(StageProgramTest, BudgetHoldsPerGeneration) {
    // Sixteen generations of 20 passes print more than one budget.
    const auto shader = ShaderIncludingWide(20);
    ASSERT_TRUE(shader);
    const ShaderLabLibraries libraries = WideLibrary();
    // The text is not taken between the rounds, so each document is appended to the ones before
    // it. Only the budget starts anew with each call of Build.
    for (int generation = 0; generation < 16; ++generation) {
        ASSERT_TRUE(generator.Build(shader, {}, libraries, {}))
            << "generation " << generation << ": " << Messages();
    }
    // The sixteen documents together must exceed one budget; otherwise the loop would also pass
    // with a budget shared between generations.
    EXPECT_GT(generator.GetShaderLabCode().size(), CShaderLabGenerator::kProgramTextBudget);
}

TEST_F(StageProgramTest, TakenTextLeavesTheNextGenerationItsOwnText) {
    const auto shader = ShaderWith("float f(float k) { return vec4(k).x; }");
    ASSERT_TRUE(shader);
    ASSERT_TRUE(generator.Build(shader, {}, {}, {})) << Messages();
    // The copy is made first because taking the text empties the generator.
    const std::string copied = generator.GetShaderLabCode();
    const std::string taken = generator.TakeShaderLabCode();
    EXPECT_EQ(taken, copied);
    EXPECT_EQ(generator.GetShaderLabCode(), "");
    // The next document is not appended to the text handed over.
    ASSERT_TRUE(generator.Build(shader, {}, {}, {})) << Messages();
    // The same shader gives the same document, so any remainder of the first one would make this
    // text longer than the copy.
    EXPECT_EQ(generator.TakeShaderLabCode(), copied);
}

TEST_F(StageProgramTest, BudgetCountsTheOutputOnce) {
    // A sum of long names nests one operator per name: the output is about
    // twice the names' length (declared, then added up), however deep the sum.
    constexpr int kNames = 150;
    // The sizes separate the two ways of counting. Counted once, the names make 2 * 150 * 10,000 =
    // 3 million characters. Counted again at every nested operator, the partial sums would add up
    // to about 113 million, beyond the 64 MiB limit, and Build would fail.
    constexpr size_t kNameLength = 10000;
    std::string declarations;
    std::string sum;
    for (int i = 0; i < kNames; ++i) {
        std::string name = "n" + std::to_string(i);
        // Padding with a letter keeps the names distinct, because the number ends at a different
        // place: n1 continues with "a" where n10 has "0".
        name.resize(kNameLength, 'a');
        declarations += "float " + name + " = k; ";
        sum += (i > 0 ? " + " : "") + name;
    }
    const auto shader =
        ShaderWith("float f(float k) { " + declarations + "float x = " + sum + "; return x; }");
    ASSERT_TRUE(shader);
    ASSERT_TRUE(generator.Build(shader, {}, {}, {})) << Messages();
    const std::string code = generator.GetShaderLabCode();
    // The whole sum must appear on one line as it was written, without added parentheses around
    // the nested operators.
    EXPECT_NE(code.find("\tfloat x = " + sum + ";\n"), std::string::npos);
    // The extra 10,000 characters leave room for the keywords, operators and indentation and for
    // the rest of the document.
    EXPECT_LT(code.size(), 2 * kNames * kNameLength + 10000);
}

// --- stack use ---

class DeepTreeTest : public ProgramPrinterTest,
                     public ::testing::WithParamInterface<testsupport::SDeepShape> {};

// The deepest program of each shape that the parser accepts prints within
// the promised stack.
TEST_P(DeepTreeTest, PrintsWithinTheStack) {
    // The tree comes from the parser, so its depth is one that real input can reach; a null result
    // means that no such program was obtained.
    const auto program = testsupport::DeepestProgram(GetParam());
    ASSERT_TRUE(program);
    // No stage record is passed, since only the depth of the tree matters here. The printed text
    // is not compared.
    EXPECT_TRUE(PrintOnHostStack(program, EShaderStage::Vertex, nullptr)) << Messages();
}

// Each shape becomes a test of its own, named by its label, so a failure points to the kind of
// nesting that caused it.
INSTANTIATE_TEST_SUITE_P(Shapes, DeepTreeTest, ::testing::ValuesIn(testsupport::DeepTreeShapes()),
                         testsupport::SLabelName());

}  // namespace
}  // namespace shaderengine::programprinter_test

// The stage interface of the ShaderLab back end: the vertex-input struct with
// the blend globals, the vertex-to-fragment and fragment-output structs, the
// uniform declarations and the stage's input and output record, read from the
// blocks of compiled NUVL passes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "shaderlab/CShaderLabGenerator.h"
#include "support/CaseLabel.h"
#include "tests/shaderlab/GeneratedDocument.h"

namespace {

using namespace shaderengine;
using shaderengine::shaderlab_test::Generated;
using shaderengine::shaderlab_test::Messages;
using shaderengine::shaderlab_test::RunGenerator;

const std::string kSummary = "Failed to generate SubShader code.\n";

// Compiles one pass of a shader file and runs the generator over it.
Generated GeneratePass(const std::string& passBody) {
    const std::string text =
        "#version 1\nnuvl \"Stages\"\n{\npass Geometry_Opaque\n{\n" + passBody + "}\n}\n";
    CShaderCompiler compiler;
    Generated result;
    if (!compiler.Build(text, "Stages")) {
        result.messages = compiler.GetCompileStatus()->errorMessages;
        result.messages.insert(result.messages.begin(), "<parse failed>");
        return result;
    }
    CShaderLabGenerator generator(nullptr);
    return RunGenerator(generator, compiler.GetNUVLDescriptor());
}

const std::string kVertexOutput = "output vertex { vec4 position : VS_OUT_POSITION; }\n";
const std::string kFragmentOutput = "output fragment { vec4 color : FS_COLOR; }\n";
const std::string kPositionAttribute = "attribute { vec3 pos : VS_POSITION; }\n";

struct BlockCase : testsupport::SLabelledCase {
    std::string block;
    std::string expected;  // the section's text; empty when the generation fails
    Messages messages;     // the messages of a failed generation
};

std::string CaseName(const ::testing::TestParamInfo<BlockCase>& info) {
    return info.param.label;
}

// Checks a generation against a case: the section on success, the messages
// and the untouched header on failure.
void ExpectCase(const Generated& result, const BlockCase& c, const std::string& section) {
    if (c.expected.empty()) {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.messages, c.messages);
        EXPECT_EQ(result.code, "Shader \"Stages\"\n{\n");
        return;
    }
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    EXPECT_EQ(section, c.expected);
}

class AttributeTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(AttributeTest, BuildsAppdataInFormatOrder) {
    const Generated result = GeneratePass(GetParam().block + kVertexOutput + kFragmentOutput);
    ExpectCase(result, GetParam(), result.Section("struct appdata", "struct v2f"));
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, AttributeTest,
    ::testing::Values(
        BlockCase{
            "FormatOrderNotSourceOrder",
            "attribute { vec2 uv : VS_UV; vec3 pos : VS_POSITION; }\n",
            "\t\t\tstruct appdata\n\t\t\t{\n\t\t\t\tfloat3 pos : POSITION;\n\t\t\t\tfloat2 uv : TEXCOORD0;\n"
            "\t\t\t};\n",
            {}},
        BlockCase{
            "EveryMemberFormat",
            "attribute { vec2 c : VS_UV3; vec2 b : VS_UV2; vec4 a : VS_COLOR2; vec4 d : VS_COLOR;\n"
            "            vec3 t : VS_TANGENT; vec3 n : VS_NORMAL; float id : VS_INSTANCEID; }\n",
            "\t\t\tstruct appdata\n\t\t\t{\n\t\t\t\tuint id : SV_InstanceID;\n\t\t\t\tfloat3 n : NORMAL;\n"
            "\t\t\t\tfloat3 t : TANGENT;\n\t\t\t\tfloat4 d : COLOR;\n\t\t\t\tfloat4 a : COLOR1;\n"
            "\t\t\t\tfloat2 b : TEXCOORD1;\n\t\t\t\tfloat2 c : TEXCOORD2;\n\t\t\t};\n",
            {}},
        BlockCase{
            "BlendAttributesBecomeGlobals",
            "attribute { vec4 bw : VS_BLENDWEIGHT; vec3 pos : VS_POSITION; vec4 bi : VS_BLENDINDEX; }\n",
            "\t\t\tstruct appdata\n\t\t\t{\n\t\t\t\tfloat3 pos : POSITION;\n\t\t\t};\n\t\t\tstatic uint4 "
            "bi;\n"
            "\t\t\tstatic float4 bw;\n",
            {}},
        BlockCase{"EmptyBlock", "attribute { }\n", "\t\t\tstruct appdata\n\t\t\t{\n\t\t\t};\n", {}},
        BlockCase{"ReservedNamesPrefixed",
                  "attribute { vec3 point : VS_POSITION; vec4 sample : VS_BLENDWEIGHT; }\n",
                  "\t\t\tstruct appdata\n\t\t\t{\n\t\t\t\tfloat3 kor_point : POSITION;\n\t\t\t};\n"
                  "\t\t\tstatic float4 kor_sample;\n",
                  {}},
        BlockCase{"WrongType",
                  "attribute { vec4 p : VS_POSITION; }\n",
                  "",
                  {"Attribute p type is incorrect. Correct type: vec3\n", kSummary}},
        BlockCase{"InstanceIdMustBeDeclaredFloat",
                  "attribute { int id : VS_INSTANCEID; }\n",
                  "",
                  {"Attribute id type is incorrect. Correct type: float\n", kSummary}},
        BlockCase{"DuplicatedFormat",
                  "attribute { vec2 a : VS_UV; vec2 b : VS_UV; }\n",
                  "",
                  {"Attribute UV is duplicated.\n", kSummary}},
        BlockCase{"NoSemantic", "attribute { vec3 p; }\n", "", {"Invalid semantic found: \n", kSummary}},
        BlockCase{"OutputSemantic",
                  "attribute { vec4 p : VS_OUT_POSITION; }\n",
                  "",
                  {"Invalid semantic found: VS_OUT_POSITION\n", kSummary}},
        // Every statement is checked before the first member line is built.
        BlockCase{"ChecksRunBeforeLines",
                  "attribute { vec3 m : VS_MORPHPOS0; vec2 a : VS_UV; vec2 b : VS_UV; }\n",
                  "",
                  {"Attribute UV is duplicated.\n", kSummary}},
        BlockCase{"MorphPositionFailsSilently", "attribute { vec3 m : VS_MORPHPOS3; }\n", "", {kSummary}},
        BlockCase{"NoAttributeBlock", "", "", {kSummary}},
        BlockCase{"EvaluationFails",
                  "attribute { float id : VS_INSTANCEID = KOR_UNKNOWN; }\n",
                  "",
                  {"Invalid const variable: KOR_UNKNOWN", kSummary}}),
    CaseName);

class VertexOutputTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(VertexOutputTest, BuildsV2FInDeclarationOrder) {
    const Generated result = GeneratePass(kPositionAttribute + GetParam().block + kFragmentOutput);
    ExpectCase(result, GetParam(), result.Section("struct v2f", "struct f2s"));
}

INSTANTIATE_TEST_SUITE_P(
    VertexOutputs, VertexOutputTest,
    ::testing::Values(
        BlockCase{
            "NumberedAroundThePosition",
            "output vertex { vec2 uv; vec4 pos : VS_OUT_POSITION; vec3 n; }\n",
            "\t\t\tstruct v2f\n\t\t\t{\n\t\t\t\tfloat2 uv : TEXCOORD0;\n\t\t\t\tfloat4 pos : SV_POSITION;\n"
            "\t\t\t\tfloat3 n : TEXCOORD1;\n\t\t\t};\n",
            {}},
        BlockCase{
            "OtherSemanticsAreNumberedToo",
            "output vertex { vec4 c : FS_COLOR; vec4 p : VS_OUT_POSITION; vec4 q : VS_OUT_POSITION; }\n",
            "\t\t\tstruct v2f\n\t\t\t{\n\t\t\t\tfloat4 c : TEXCOORD0;\n\t\t\t\tfloat4 p : SV_POSITION;\n"
            "\t\t\t\tfloat4 q : SV_POSITION;\n\t\t\t};\n",
            {}},
        BlockCase{"ReservedNamesPrefixed",
                  "output vertex { vec4 linear : VS_OUT_POSITION; vec2 line; }\n",
                  "\t\t\tstruct v2f\n\t\t\t{\n\t\t\t\tfloat4 kor_linear : SV_POSITION;\n"
                  "\t\t\t\tfloat2 kor_line : TEXCOORD0;\n\t\t\t};\n",
                  {}},
        BlockCase{"PositionNotVec4",
                  "output vertex { vec3 pos : VS_OUT_POSITION; }\n",
                  "",
                  {"VS_OUT_POSITION must be vec4.\n", kSummary}},
        BlockCase{"NoPosition",
                  "output vertex { vec2 uv; }\n",
                  "",
                  {"Position variable is not defined in vertex shader output.\n", kSummary}},
        BlockCase{"StatementDeclaringNothing",
                  "output vertex { vec4 pos : VS_OUT_POSITION; pos; }\n",
                  "",
                  {kSummary}},
        BlockCase{"NoOutputBlock", "", "", {kSummary}}),
    CaseName);

class FragmentOutputTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(FragmentOutputTest, BuildsF2SWithTargetsByPosition) {
    const Generated result = GeneratePass(kPositionAttribute + kVertexOutput + GetParam().block);
    ExpectCase(result, GetParam(), result.Section("struct f2s", "ENDCG"));
}

INSTANTIATE_TEST_SUITE_P(
    FragmentOutputs, FragmentOutputTest,
    ::testing::Values(
        BlockCase{"DepthDoesNotCount",
                  "output fragment { vec4 c : FS_COLOR; float d : FS_DEPTH; vec4 e : FS_COLOR1; }\n",
                  "\t\t\tstruct f2s\n\t\t\t{\n\t\t\t\tfloat4 c : SV_Target0;\n\t\t\t\tfloat d : SV_Depth;\n"
                  "\t\t\t\tfloat4 e : SV_Target1;\n\t\t\t};\n",
                  {}},
        BlockCase{"TargetNumberIsThePosition",
                  "output fragment { vec4 c : FS_COLOR3; }\n",
                  "\t\t\tstruct f2s\n\t\t\t{\n\t\t\t\tfloat4 c : SV_Target0;\n\t\t\t};\n",
                  {}},
        BlockCase{"LaterColoursHaveNoFixedType",
                  "output fragment { vec3 c : FS_COLOR2; ivec2 k : FS_COLOR9; }\n",
                  "\t\t\tstruct f2s\n\t\t\t{\n\t\t\t\tfloat3 c : SV_Target0;\n\t\t\t\tint2 k : "
                  "SV_Target1;\n\t\t\t};\n",
                  {}},
        BlockCase{"ReservedNamesPrefixed",
                  "output fragment { vec4 sample : FS_COLOR; }\n",
                  "\t\t\tstruct f2s\n\t\t\t{\n\t\t\t\tfloat4 kor_sample : SV_Target0;\n\t\t\t};\n",
                  {}},
        BlockCase{"DepthNotFloat",
                  "output fragment { vec4 d : FS_DEPTH; }\n",
                  "",
                  {"FS_DEPTH must be float.\n", kSummary}},
        BlockCase{"ColourNotVec4",
                  "output fragment { vec3 c : FS_COLOR; }\n",
                  "",
                  {"FS_COLOR must be vec4.\n", kSummary}},
        BlockCase{"NoOutputBlock", "", "", {kSummary}}),
    CaseName);

// Vertex declarations come after struct v2f, fragment ones after struct f2s.
// A line that the fragment stage repeats from the vertex stage is declared
// once, because both stages share one CGPROGRAM block.
TEST(UniformDeclarationTest, DeclaresEachStageAndSkipsLinesTheVertexStageHas) {
    const Generated result =
        GeneratePass(kPositionAttribute + kVertexOutput + kFragmentOutput +
                     "uniform vertex { float g; vec4 col = vec4(1.0); sampler2D tex; samplerCube env; }\n"
                     "uniform fragment { vec4 col; float h; Texture2D tex; float g = 2.0; }\n");
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    EXPECT_EQ(result.Section("};\n\t\t\tfloat g;", "struct f2s"),
              "\t\t\t};\n\t\t\tfloat g;\n\t\t\tfloat4 col;\n\t\t\tUNITY_DECLARE_TEX2D(tex);\n"
              "\t\t\tUNITY_DECLARE_TEXCUBE(env);\n");
    EXPECT_EQ(result.Section("struct f2s", "ENDCG"),
              "\t\t\tstruct f2s\n\t\t\t{\n\t\t\t\tfloat4 color : SV_Target0;\n\t\t\t};\n\t\t\tfloat h;\n");
}

// The engine sets uniforms by name: a reserved name cannot be printed under
// another one.
TEST(UniformDeclarationTest, ReservedUniformNameFailsTheGeneration) {
    for (const char* block :
         {"uniform vertex { float linear; }\n", "uniform fragment { Texture2D texture; }\n"}) {
        const Generated result = GeneratePass(kPositionAttribute + kVertexOutput + kFragmentOutput + block);
        EXPECT_FALSE(result.ok);
        const std::string name =
            std::string(block).find("linear") != std::string::npos ? "linear" : "texture";
        EXPECT_EQ(
            result.messages,
            Messages({"Uniform " + name +
                          " has a name that Cg reserves; the engine sets uniforms by name, so it must be "
                          "renamed.\n",
                      kSummary}));
        EXPECT_EQ(result.code, "Shader \"Stages\"\n{\n");
    }
}

TEST(UniformDeclarationTest, StageWithoutUniformBlockDeclaresNothing) {
    const Generated result = GeneratePass(kPositionAttribute + kVertexOutput + kFragmentOutput);
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    EXPECT_EQ(result.Section("struct f2s", "ENDCG"),
              "\t\t\tstruct f2s\n\t\t\t{\n\t\t\t\tfloat4 color : SV_Target0;\n\t\t\t};\n");
}

TEST(CgNameTest, DataTypes) {
    CShaderLabGenerator generator(nullptr);
    const char* const names[] = {"void",     "int",      "int2",   "int3",      "int4",
                                 "float",    "float2",   "float3", "float4",    "float2x2",
                                 "float3x3", "float4x4", "bool",   "sampler2D", "samplerCUBE"};
    for (int type = 0; type < 15; ++type) {
        EXPECT_EQ(generator.GetShaderLabDataType(static_cast<gcommon::EShaderDataType>(type)), names[type]);
    }
    EXPECT_EQ(generator.GetShaderLabDataType(gcommon::kNoDataType), "");
    EXPECT_EQ(generator.GetShaderLabDataType(static_cast<gcommon::EShaderDataType>(15)), "");
}

TEST(CgNameTest, VertexSemantics) {
    CShaderLabGenerator generator(nullptr);
    const char* const names[] = {"SV_InstanceID", "POSITION",  "NORMAL",    "TANGENT",  "COLOR",
                                 "COLOR1",        "TEXCOORD0", "TEXCOORD1", "TEXCOORD2"};
    for (int format = -1; format <= 20; ++format) {
        const bool member = format >= 0 && format <= 8;
        EXPECT_EQ(generator.GetShaderLabVertexSemantic(static_cast<gcommon::EVertexFormat>(format)),
                  member ? names[format] : "")
            << format;
    }
}

TEST(CgNameTest, NumberedSemanticsSkipThePositionAndTheDepth) {
    CShaderLabGenerator generator(nullptr);
    int32_t index = 0;
    EXPECT_EQ(generator.GetShaderLabV2FSemantic(kNoSemantic, index), "TEXCOORD0");
    EXPECT_EQ(generator.GetShaderLabV2FSemantic(ESemantic::VS_OUT_POSITION, index), "SV_POSITION");
    EXPECT_EQ(generator.GetShaderLabV2FSemantic(ESemantic::FS_DEPTH, index), "TEXCOORD1");
    EXPECT_EQ(index, 2);
    index = 0;
    EXPECT_EQ(generator.GetShaderLabF2SSemantic(ESemantic::FS_COLOR5, index), "SV_Target0");
    EXPECT_EQ(generator.GetShaderLabF2SSemantic(ESemantic::FS_DEPTH, index), "SV_Depth");
    EXPECT_EQ(generator.GetShaderLabF2SSemantic(ESemantic::FS_COLOR, index), "SV_Target1");
    EXPECT_EQ(index, 2);
}

// Inside "main" the stage's inputs are reached through KorInput and its
// outputs through KorOutput; the blend globals are neither.
TEST(StageIOTest, MainReachesInputsAndOutputsThroughTheEntryStructs) {
    const Generated result = GeneratePass(
        "attribute { vec3 pos : VS_POSITION; vec4 bw : VS_BLENDWEIGHT; }\n"
        "output vertex { vec4 position : VS_OUT_POSITION; vec2 uv; }\n"
        "input fragment { vec2 uv; }\n" +
        kFragmentOutput +
        "shader vertex { void main() { position = vec4(pos, bw.x); uv = pos.xy; } }\n"
        "shader fragment { void main() { color = vec4(uv, 0.0, 1.0); } }\n");
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    EXPECT_EQ(result.Section("v2f vert", "struct f2s"),
              "\t\t\tv2f vert (appdata KorInput)\n\t\t\t{\n"
              "\t\t\t\tbw = float4(1.0, 0.0, 0.0, 0.0);\n"
              "\t\t\t\tv2f KorOutput;\n"
              "\t\t\t\tKorOutput.position = float4(KorInput.pos, bw.x);\n"
              "\t\t\t\tKorOutput.uv = KorInput.pos.xy;\n"
              "\t\t\t\treturn KorOutput;\n"
              "\t\t\t}\n");
    EXPECT_EQ(result.Section("f2s frag", "ENDCG"),
              "\t\t\tf2s frag (v2f KorInput)\n\t\t\t{\n"
              "\t\t\t\tf2s KorOutput;\n"
              "\t\t\t\tKorOutput.color = float4(KorInput.uv, 0.0, 1.0);\n"
              "\t\t\t\treturn KorOutput;\n"
              "\t\t\t}\n");
}

TEST(StageIOTest, FailingInputBlockFailsTheProgramBlockSilently) {
    const Generated result = GeneratePass(kPositionAttribute + kVertexOutput + kFragmentOutput +
                                          "input fragment { vec2 uv = vec2(1.0, 2.0, 3.0); }\n"
                                          "shader vertex { void main() { } }\n"
                                          "shader fragment { void main() { } }\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messages, Messages{kSummary});
}

}  // namespace

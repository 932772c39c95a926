// The ShaderLab document: skeleton, properties, tags, pass state lines, the
// order of the CGPROGRAM block, the failure messages and the text that stays
// after a failure. Shaders are compiled from NUVL text with the core
// libraries and run through the generator.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "corelib/nuvl_corelib.h"
#include "shaderlab/CShaderLabGenerator.h"
#include "shaderlab/lab_platformlib.h"
#include "support/CaseLabel.h"
#include "tests/shaderlab/GeneratedDocument.h"

namespace {

using namespace shaderengine;
using shaderengine::shaderlab_test::Generated;
using shaderengine::shaderlab_test::Libraries;
using shaderengine::shaderlab_test::Messages;
using shaderengine::shaderlab_test::RunGenerator;

// Expected text written with one '>' per leading TAB; the line break right
// after the opening of the raw string is dropped.
std::string Tabs(const char* text) {
    // Trace: a line break, then ">>a > b" gives two TABs and "a > b". Only markers before the
    // first other character of a line are turned, so a '>' inside shader text survives.
    std::string out;
    bool lineStart = true;
    for (const char* p = *text == '\n' ? text + 1 : text; *p != '\0'; ++p) {
        if (lineStart && *p == '>') {
            out += '\t';
            // Skips the update of lineStart, which therefore stays true through a run of markers;
            // without that only the first one would become a TAB.
            continue;
        }
        lineStart = *p == '\n';
        out += *p;
    }
    return out;
}

// The source is appended to the string passed in, hence the empty start. The expected library text
// comes from the same function the product offers, so these tests check which switches are passed
// on and where the text lands, not its wording.
std::string Platform(bool shadow = false, bool instancing = false, bool skinning = false) {
    std::string text;
    shaderlablib::GetPlatformLibSource(text, shadow, instancing, skinning);
    return text;
}

// A shader file named "Test" holding the given passes.
std::string ShaderText(const std::string& passes) {
    // An empty argument gives a valid shader with no pass at all, which several tests use as the
    // shortest document.
    return "#version 1\nnuvl \"Test\"\n{\n" + passes + "}\n";
}

// A pass with the blocks every pass needs (a position attribute, the vertex
// position output, one colour output) followed by `extra`.
std::string MinimalPass(const std::string& drawPath, const std::string& extra = "") {
    return "pass " + drawPath +
           "\n{\n"
           "    attribute { vec3 pos : VS_POSITION; }\n"
           "    output vertex { vec4 position : VS_OUT_POSITION; }\n"
           "    output fragment { vec4 color : FS_COLOR; }\n" +
           extra + "}\n";
}

// The program block of MinimalPass without programs, from the structs on.
const std::string kMinimalStages = Tabs(R"(
>>>struct appdata
>>>{
>>>>float3 pos : POSITION;
>>>};
>>>struct v2f
>>>{
>>>>float4 position : SV_POSITION;
>>>};
>>>struct f2s
>>>{
>>>>float4 color : SV_Target0;
>>>};
>>>ENDCG
)");

// The opening lines of a program block without keywords or switches.
const std::string kProgramHead = Tabs(R"(
>>>CGPROGRAM
>>>#pragma vertex vert
>>>#pragma fragment frag
>>>#include "UnityCG.cginc"
>>>#include "Lighting.cginc"
>>>#define NUVL_PLATFORM_UNITY
)");

// The whole program block of MinimalPass without programs or switches.
std::string MinimalProgram() {
    // Holds only for a pass without keywords, shadow switch, defines or stage programs, as each of
    // these puts lines between or into the three pieces.
    return kProgramHead + Platform() + kMinimalStages;
}

// Parses NUVL text with the real front end and feeds the result to a generator. Tests use Generate
// for a single run, Run to keep one generator over several runs, and GenerateDescriptor when the
// parsed tree was altered first.
class ShaderLabDocumentTest : public ::testing::Test {
protected:
    static std::shared_ptr<SAstNUVLDescriptor> ParseShader(const std::string& text) {
        CShaderCompiler compiler;
        const bool built = compiler.Build(text, "Test");
        // An ASSERT cannot be used in a function that returns a value, so a parse failure is
        // recorded here and the function still returns. Tests that read through the descriptor
        // themselves check it first where that matters.
        EXPECT_TRUE(built) << ::testing::PrintToString(compiler.GetCompileStatus()->errorMessages);
        EXPECT_EQ(compiler.GetFileType(), ENUVLFileType::Shader);
        // The shared pointer keeps the descriptor alive after the local compiler is gone.
        return compiler.GetNUVLDescriptor();
    }

    // Registers a library under the name its text declares.
    void AddLibrary(const std::string& text) {
        CShaderCompiler compiler;
        // A failing ASSERT leaves only this function and not the test that called it. When it
        // happens during SetUp, GoogleTest does not run the test body.
        ASSERT_TRUE(compiler.Build(text, "library"))
            << ::testing::PrintToString(compiler.GetCompileStatus()->errorMessages);
        ASSERT_EQ(compiler.GetFileType(), ENUVLFileType::Library);
        // Since emplace does not overwrite, the first library registered under a name stays and a
        // later one of the same name is ignored. Names used by the tests must therefore differ
        // from those of the core libraries.
        libraries.emplace(compiler.GetNUVLLibDescriptor()->name, compiler.GetNUVLLibDescriptor());
    }

    // Runs before each test on a new fixture object, so a library added by one test is not seen by
    // another.
    void SetUp() override {
        for (const auto& entry : nuvllib::GetNUVLCoreLibList()) {
            AddLibrary(entry.second);
        }
    }

    // The generator comes from the caller because some of its state outlives a run: the document
    // text, the messages and the indentation level. Tests of repeated generation depend on that.
    Generated Run(CShaderLabGenerator& generator, const std::string& text) {
        return RunGenerator(generator, ParseShader(text), libraries);
    }

    // A new generator per call, so neither text nor messages of an earlier run can show up in the
    // result.
    Generated Generate(const std::string& text) {
        CShaderLabGenerator generator(nullptr);
        return Run(generator, text);
    }

    // Generates a descriptor that the test has changed after parsing.
    Generated GenerateDescriptor(const std::shared_ptr<SAstNUVLDescriptor>& descriptor) {
        CShaderLabGenerator generator(nullptr);
        return RunGenerator(generator, descriptor, libraries);
    }

    // Passed to the generator on every run; a library must be added before the generation that
    // includes it.
    Libraries libraries;
};

// What remains of a document after a failure: the generator opens the shader before it starts on
// the properties and passes.
const std::string kHeader = "Shader \"Test\"\n{\n";

TEST_F(ShaderLabDocumentTest, ShaderWithoutPassesKeepsTheLowestQueueOffset) {
    const Generated result = Generate(ShaderText(""));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    // The offset is the largest over all passes, and without a pass nothing replaces the lowest
    // 32-bit value it starts from. The plus sign is printed before any offset other than 0, which
    // gives "+-2147483648".
    EXPECT_EQ(result.code, Tabs(R"(
Shader "Test"
{
>Properties
>{
>}
>SubShader
>{
>>Tags { "RenderType"="Opaque" "Queue"="Geometry+-2147483648" }
>>LOD 100
>}
}
)"));
    EXPECT_TRUE(result.messages.empty());
}

TEST_F(ShaderLabDocumentTest, OpaquePassWithoutProgramsGivesTheWholeSkeleton) {
    const Generated result = Generate(ShaderText(MinimalPass("Geometry_Opaque")));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    // The whole text is compared, so extra lines and blanks count too. The line of three TABs
    // before CGPROGRAM is where a blending pass has its blend line.
    EXPECT_EQ(result.code, Tabs(R"(
Shader "Test"
{
>Properties
>{
>}
>SubShader
>{
>>Tags { "RenderType"="Opaque" "Queue"="Geometry" }
>>LOD 100
>>Pass
>>{
>>>Cull Back
>>>ZWrite On
>>>ZTest Less
>>>
)") + MinimalProgram() + Tabs(R"(
>>}
>}
}
)"));
}

// The pass blocks of a document, each from "Pass" to its closing brace (the
// platform library holds lines of two TABs and a brace too, so the block ends
// at the brace after "ENDCG").
std::vector<std::string> PassBlocks(const std::string& code) {
    // Works by plain text search, and the blocks come back in document order, so index i belongs
    // to the shader's pass i.
    std::vector<std::string> blocks;
    const std::string open = "\t\tPass\n";
    const std::string close = "\t\t\tENDCG\n\t\t}\n";
    for (size_t at = code.find(open); at != std::string::npos; at = code.find(open, at + 1)) {
        const size_t end = code.find(close, at);
        // If the closing text is not found, the rest of the document is taken, so the failing
        // comparison shows what was really printed.
        blocks.push_back(end == std::string::npos ? code.substr(at)
                                                  : code.substr(at, end + close.size() - at));
    }
    return blocks;
}

// One row of input and expectation. The expected texts use the '>' notation and go through Tabs in
// the test.
struct PropertiesCase : testsupport::SLabelledCase {
    std::string passes;
    std::string properties;            // from the shader's first line to the Properties block's end
    // Needs one entry per pass, with an empty string for a pass without keywords.
    std::vector<std::string> pragmas;  // the shader_feature lines of each pass's program block
};

class ShaderLabPropertiesTest : public ShaderLabDocumentTest,
                                public ::testing::WithParamInterface<PropertiesCase> {};

// Toggles come per pass, keywords in byte-wise order (capitals before small
// letters), on and off alike; uniforms give one property line per name and
// type across all stages and passes, the first declaration's default staying.
// Each pass's program block declares its own keywords.
TEST_P(ShaderLabPropertiesTest, TogglesPerPassUniformsOncePerNameAndType) {
    const Generated result = Generate(ShaderText(GetParam().passes));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    // Should the SubShader line be absent, find gives npos and the whole document is compared,
    // which fails with the full text in view.
    EXPECT_EQ(result.code.substr(0, result.code.find("\tSubShader\n")), Tabs(GetParam().properties.c_str()));
    const std::vector<std::string> blocks = PassBlocks(result.code);
    ASSERT_EQ(blocks.size(), GetParam().pragmas.size()) << result.code;
    for (size_t i = 0; i < blocks.size(); ++i) {
        // The expected lines are joined without a gap, from CGPROGRAM through the keywords to the
        // first include, so a keyword leaking in from another pass breaks the match as surely as
        // one left out.
        const std::string head = Tabs(R"(
>>>CGPROGRAM
>>>#pragma vertex vert
>>>#pragma fragment frag
)") + Tabs(GetParam().pragmas[i].c_str()) +
                                 Tabs(R"(
>>>#include "UnityCG.cginc"
)");
        EXPECT_NE(blocks[i].find(head), std::string::npos) << blocks[i];
    }
}

// In the first case x is a float in two stages and gives one line, with the vertex stage's 0.5;
// the vec4 x of the second pass has another type and gets its own line. USE_FOG is toggled once
// per pass, 1 and then 0. In the second case A_UP, USE_FOG, b_low is byte order, and the later
// vec4 tint adds nothing even though it brings a default of its own.
INSTANTIATE_TEST_SUITE_P(
    Properties, ShaderLabPropertiesTest,
    ::testing::Values(
        PropertiesCase{"EveryKindAndDefault",
                       MinimalPass("Geometry_Opaque",
                                   "    variant { int USE_RIM = 0; int USE_FOG = 1; }\n"
                                   "    uniform vertex { float x = 0.5; vec4 tint; }\n"
                                   "    uniform fragment { float x; sampler2D tex; samplerCube env; }\n") +
                           MinimalPass("Geometry_AlphaBlending",
                                       "    variant { int USE_FOG = 0; }\n"
                                       "    uniform fragment { vec4 x = vec4(1.0, -2.0, 0.25, 3); }\n"),
                       R"(
Shader "Test"
{
>Properties
>{
>>[Toggle(USE_FOG)] USE_FOG("USE_FOG", Int) = 1
>>[Toggle(USE_RIM)] USE_RIM("USE_RIM", Int) = 0
>>x("x",Float) = 0.500000
>>tint("tint",Vector) = (0.000000,0.000000,0.000000,0.000000)
>>tex("tex",2D) = "white" {}
>>env("env",Cube) = "defaulttexture" {}
>>[Toggle(USE_FOG)] USE_FOG("USE_FOG", Int) = 0
>>x("x",Vector) = (1.000000,-2.000000,0.250000,3.000000)
>}
)",
                       {R"(
>>>#pragma shader_feature _ USE_FOG
>>>#pragma shader_feature _ USE_RIM
)",
                        R"(
>>>#pragma shader_feature _ USE_FOG
)"}},
        PropertiesCase{"ByteOrderAndLaterPassesDeclaringAgain",
                       MinimalPass("Geometry_Opaque",
                                   "    variant { int b_low = 1; int USE_FOG = 1; int A_UP = 0; }\n"
                                   "    uniform fragment { vec4 tint; }\n") +
                           MinimalPass("Geometry_Opaque",
                                       "    variant { int USE_FOG = 0; }\n"
                                       "    uniform vertex { vec4 tint = vec4(1.0); float tint = 2.0; }\n") +
                           MinimalPass("Geometry_Opaque"),
                       R"(
Shader "Test"
{
>Properties
>{
>>[Toggle(A_UP)] A_UP("A_UP", Int) = 0
>>[Toggle(USE_FOG)] USE_FOG("USE_FOG", Int) = 1
>>[Toggle(b_low)] b_low("b_low", Int) = 1
>>tint("tint",Vector) = (0.000000,0.000000,0.000000,0.000000)
>>[Toggle(USE_FOG)] USE_FOG("USE_FOG", Int) = 0
>>tint("tint",Float) = 2.000000
>}
)",
                       {R"(
>>>#pragma shader_feature _ A_UP
>>>#pragma shader_feature _ USE_FOG
>>>#pragma shader_feature _ b_low
)",
                        R"(
>>>#pragma shader_feature _ USE_FOG
)",
                        ""}}),
    testsupport::SLabelName());

// The messages are listed in the order the generator must report them: the detailed one first, if
// there is one, then the steps that enclose it.
struct FailureCase : testsupport::SLabelledCase {
    std::string passes;
    Messages messages;
};

class ShaderLabDocumentFailureTest : public ShaderLabDocumentTest,
                                     public ::testing::WithParamInterface<FailureCase> {};

// After any failure only the two header lines stay.
TEST_P(ShaderLabDocumentFailureTest, ReportsInnermostFirstAndKeepsOnlyTheHeader) {
    const Generated result = Generate(ShaderText(GetParam().passes));
    EXPECT_FALSE(result.ok);
    // Compares the whole list, so an additional or repeated message fails as well.
    EXPECT_EQ(result.messages, GetParam().messages);
    EXPECT_EQ(result.code, kHeader);
}

// The rows differ in how much detail is reported. A uniform given a bool default, or a pass
// without fragment output, yields only the message of the enclosing step, while a vec3 uniform is
// named first. The variant row puts its fault in the second pass, so a good first pass must not
// save the run. Faults in uniforms and variants end in the Properties step, the others in the
// SubShader step.
INSTANTIATE_TEST_SUITE_P(
    Failures, ShaderLabDocumentFailureTest,
    ::testing::Values(
        FailureCase{"UniformTypeNotAllowed",
                    MinimalPass("Geometry_Opaque", "    uniform fragment { vec3 dir; }\n"),
                    {"vec3 cannot be used in Uniform. / UniformName: dir\n",
                     "Failed to generate Properties code.\n"}},
        FailureCase{"UniformWithoutDefault",
                    MinimalPass("Geometry_Opaque", "    uniform vertex { float f = true; }\n"),
                    {"Failed to generate Properties code.\n"}},
        FailureCase{"UniformEvaluationFails",
                    MinimalPass("Geometry_Opaque", "    uniform vertex { float f = KOR_CULL_BACK; }\n"),
                    {"Invalid const variable: KOR_CULL_BACK", "Failed to generate Properties code.\n"}},
        FailureCase{"VariantEvaluationFails",
                    MinimalPass("Geometry_Opaque") +
                        MinimalPass("Geometry_Opaque", "    variant { int A = 1 * 2; }\n"),
                    {"Failed to generate ShaderVariant code.\n", "Failed to generate Properties code.\n"}},
        FailureCase{"RenderParamFails",
                    MinimalPass("Geometry_Opaque", "    renderparam { int kor_cull_mode = 1 * 2; }\n"),
                    {"Failed to generate RenderParam code.\n", "Failed to generate SubShader code.\n"}},
        FailureCase{"NoPositionOutput",
                    "pass Geometry_Opaque\n{\n    attribute { vec3 pos : VS_POSITION; }\n"
                    "    output vertex { vec4 p; }\n    output fragment { vec4 color : FS_COLOR; }\n}\n",
                    {"Position variable is not defined in vertex shader output.\n",
                     "Failed to generate SubShader code.\n"}},
        FailureCase{"NoFragmentOutput",
                    "pass Geometry_Opaque\n{\n    attribute { vec3 pos : VS_POSITION; }\n"
                    "    output vertex { vec4 position : VS_OUT_POSITION; }\n}\n",
                    {"Failed to generate SubShader code.\n"}}),
    testsupport::SLabelName());

// The expected tags are one full line without its indentation; the test adds the two TABs.
struct TagsCase : testsupport::SLabelledCase {
    std::string passes;
    std::string tags;
};

class ShaderLabTagsTest : public ShaderLabDocumentTest, public ::testing::WithParamInterface<TagsCase> {};

TEST_P(ShaderLabTagsTest, TagsFollowTransparencyAndLargestQueueOffset) {
    const Generated result = Generate(ShaderText(GetParam().passes));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    // The searched text runs from the end of the Properties block to the first Pass line, which
    // proves that the tags appear once at the top of the subshader, directly before the LOD line.
    EXPECT_NE(result.code.find("\t}\n\tSubShader\n\t{\n\t\t" + GetParam().tags + "\n\t\tLOD 100\n\t\tPass\n"),
              std::string::npos)
        << result.code;
}

// A negative number is written as it is, so -5 becomes "= -5;" in the shader text.
std::string WithOffset(const std::string& drawPath, int offset) {
    return MinimalPass(drawPath,
                       "    renderparam { int kor_render_queue_offset = " + std::to_string(offset) + "; }\n");
}

// Trace: offsets 3 and -2 give a largest value of 3 and so "Geometry+3"; 0 and -5 give 0, which
// prints no suffix; a lone -5 prints "Geometry+-5". One blending pass among three is enough to
// switch both the render type and the queue name for the whole subshader.
INSTANTIATE_TEST_SUITE_P(
    Tags, ShaderLabTagsTest,
    ::testing::Values(TagsCase{"Opaque", MinimalPass("Geometry_Opaque"),
                               R"(Tags { "RenderType"="Opaque" "Queue"="Geometry" })"},
                      TagsCase{"LargestOffset",
                               WithOffset("Geometry_Opaque", 3) + WithOffset("Foreground_Opaque", -2),
                               R"(Tags { "RenderType"="Opaque" "Queue"="Geometry+3" })"},
                      TagsCase{"ZeroBeatsNegative",
                               WithOffset("Geometry_Opaque", 0) + WithOffset("Geometry_Opaque", -5),
                               R"(Tags { "RenderType"="Opaque" "Queue"="Geometry" })"},
                      TagsCase{"NegativeOffset", WithOffset("Geometry_Opaque", -5),
                               R"(Tags { "RenderType"="Opaque" "Queue"="Geometry+-5" })"},
                      TagsCase{"OneBlendingPassMakesItTransparent",
                               MinimalPass("Geometry_Opaque") + MinimalPass("PostGeometry_AlphaBlending") +
                                   MinimalPass("Geometry_ShadowMap"),
                               R"(Tags { "RenderType"="Transparent" "Queue"="Transparent" })"},
                      TagsCase{"TransparentWithOffset", WithOffset("GeometryEdge_AlphaBlending", 7),
                               R"(Tags { "RenderType"="Transparent" "Queue"="Transparent+7" })"}),
    testsupport::SLabelName());

// The render parameters are the statements alone; an empty string means that the pass has no
// renderparam block at all, which is how the defaults are tested.
struct StateCase : testsupport::SLabelledCase {
    std::string drawPath;
    std::string renderParam;
    std::string lines;  // from the cull line to "CGPROGRAM"
};

class ShaderLabPassStateTest : public ShaderLabDocumentTest,
                               public ::testing::WithParamInterface<StateCase> {};

TEST_P(ShaderLabPassStateTest, StateLinesFollowTheRenderParameters) {
    // An empty parameter string leaves the block out instead of writing an empty one.
    const std::string block =
        GetParam().renderParam.empty() ? "" : "    renderparam { " + GetParam().renderParam + " }\n";
    const Generated result = Generate(ShaderText(MinimalPass(GetParam().drawPath, block)));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    // Anchored at the pass's opening brace and at CGPROGRAM, so no state line may be added,
    // dropped or moved.
    EXPECT_NE(result.code.find("\t\tPass\n\t\t{\n" + Tabs(GetParam().lines.c_str()) + "\t\t\tCGPROGRAM\n"),
              std::string::npos)
        << result.code;
}

// Parameters may be numbers or built-in constants: cull 2 is Front, depth 3 is LEqual, 5 is
// NotEqual and 7 is Always. Values outside the known range, such as cull 5 or depth 9, fall back
// to Back and Less, and depth 0 gives Less too. In LaterStatementWins the values are 0 and then 7,
// so Always can only come from the second statement.
INSTANTIATE_TEST_SUITE_P(
    States, ShaderLabPassStateTest,
    ::testing::Values(StateCase{"Defaults", "Geometry_Opaque", "", R"(
>>>Cull Back
>>>ZWrite On
>>>ZTest Less
>>>
)"},
                      StateCase{"CullNoneDepthLEqual", "Background_Opaque",
                                "int kor_cull_mode = KOR_CULL_NONE; int kor_depth_func = 3;", R"(
>>>Cull Off
>>>ZWrite On
>>>ZTest LEqual
>>>
)"},
                      StateCase{"CullFrontNoDepthWrite", "Foreground_Opaque",
                                "int kor_cull_mode = 2; bool kor_z_write = false;", R"(
>>>Cull Front
>>>ZWrite Off
>>>ZTest Less
>>>
)"},
                      StateCase{"OutOfRangeValues", "GeometryEdge_Opaque",
                                "int kor_cull_mode = 5; int kor_depth_func = 9;", R"(
>>>Cull Back
>>>ZWrite On
>>>ZTest Less
>>>
)"},
                      StateCase{"LaterStatementWins", "Geometry_Opaque",
                                "int kor_depth_func = 0; int kor_depth_func = 7;", R"(
>>>Cull Back
>>>ZWrite On
>>>ZTest Always
>>>
)"},
                      StateCase{"DepthZero", "Geometry_Opaque", "int kor_depth_func = 0;", R"(
>>>Cull Back
>>>ZWrite On
>>>ZTest Less
>>>
)"},
                      StateCase{"BlendingPassHasBlendAndEmptyLine", "Foreground_AlphaBlending",
                                "int kor_depth_func = KOR_DEPTH_FUNC_GEQUAL;", R"(
>>>Cull Back
>>>ZWrite On
>>>ZTest GEqual
>>>Blend SrcAlpha OneMinusSrcAlpha

)"},
                      StateCase{"ShadowMapPassIsTaggedAsShadowCaster", "Geometry_ShadowMap",
                                "int kor_depth_func = 5;", R"(
>>>Cull Back
>>>ZWrite On
>>>ZTest NotEqual
>>>
>>>Tags { "LightMode"="ShadowCaster" }
)"}),
    testsupport::SLabelName());

// The shadow switch adds Unity's forward-base variants and shadow includes to
// its own pass and one shadow-caster pass after all passes.
TEST_F(ShaderLabDocumentTest, NormalShadowMapOnSecondPassOnly) {
    const Generated result = Generate(
        ShaderText(MinimalPass("Geometry_Opaque") +
                   MinimalPass("Geometry_Opaque", "    #pragma nuvl_enabled_extension normal_shadowmap\n")));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    const std::string programStart = Tabs(R"(
>>>CGPROGRAM
>>>#pragma vertex vert
>>>#pragma fragment frag
>>>#include "UnityCG.cginc"
>>>#include "Lighting.cginc"
)");
    const std::string plainPass = programStart + Tabs(R"(
>>>#define NUVL_PLATFORM_UNITY
)") + Platform() + kMinimalStages;
    // Three things differ from the plain pass: the multi_compile line, the AutoLight include, and
    // the platform library built with its shadow part. The order matters in the match, as both
    // lines stand before the platform define.
    const std::string shadowPass = programStart + Tabs(R"(
>>>#pragma multi_compile_fwdbase nolightmap nodirlightmap nodynlightmap novertexlight
>>>#include "AutoLight.cginc"
>>>#define NUVL_PLATFORM_UNITY
)") + Platform(true) + kMinimalStages;
    const size_t plain = result.code.find(plainPass);
    ASSERT_NE(plain, std::string::npos) << result.code;
    // The search starts at the plain pass, so the shadow text has to come after it, in the second
    // pass.
    EXPECT_NE(result.code.find(shadowPass, plain), std::string::npos) << result.code;
    const std::string usePass = "\t\tUsePass \"Legacy Shaders/VertexLit/SHADOWCASTER\"\n";
    const std::string ending = "\t\t}\n" + usePass + "\t}\n}\n";
    // Guards the subtraction below: with a shorter document the unsigned difference would wrap
    // round and substr would throw.
    ASSERT_GE(result.code.size(), ending.size());
    EXPECT_EQ(result.code.substr(result.code.size() - ending.size()), ending);
    // The first and the last occurrence are the same, so the line is there exactly once.
    EXPECT_EQ(result.code.find(usePass), result.code.rfind(usePass));
}

TEST_F(ShaderLabDocumentTest, PlatformLibraryFollowsThePassSwitches) {
    const Generated result = Generate(
        ShaderText(MinimalPass("Geometry_Opaque", "    #pragma nuvl_enabled_extension skinmesh_animation\n") +
                   MinimalPass("Geometry_Opaque",
                               "    #pragma nuvl_enabled_extension instance_data_map\n"
                               "    #pragma nuvl_enabled_extension skinmesh_animation\n")));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    const std::string define = "\t\t\t#define NUVL_PLATFORM_UNITY\n";
    // The struct line is part of the searched text, so the library must end right where the
    // structs begin. A library with more pieces than asked for would not match.
    const size_t first = result.code.find(define + Platform(false, false, true) + "\t\t\tstruct appdata\n");
    ASSERT_NE(first, std::string::npos);
    // Searching from the first match keeps the passes in order: skinning alone first, then
    // instancing together with skinning.
    EXPECT_NE(result.code.find(define + Platform(false, true, true) + "\t\t\tstruct appdata\n", first),
              std::string::npos);
    // Neither pass asks for shadows, so there is no shadow-caster pass.
    EXPECT_EQ(result.code.find("UsePass"), std::string::npos);
}

// A pass with a program per stage: the structs, then each stage program
// behind its own declarations.
TEST_F(ShaderLabDocumentTest, PassWithProgramsGivesTheWholeBlock) {
    // A blending pass with one uniform and both stages, small enough for the whole document to be
    // compared.
    const Generated result =
        Generate(ShaderText(MinimalPass("Geometry_AlphaBlending",
                                        "    uniform fragment { vec4 tint; }\n"
                                        "    shader vertex { void main() { position = vec4(pos, 1.0); } }\n"
                                        "    shader fragment { void main() { color = tint; } }\n")));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    // Shows how names are rewritten: the attribute pos becomes KorInput.pos, the outputs become
    // members of KorOutput, vec4 becomes float4, and main turns into vert or frag, which declares
    // and returns its output struct. The uniform keeps its bare name and is declared just before
    // the stage that lists it.
    EXPECT_EQ(result.code, Tabs(R"(
Shader "Test"
{
>Properties
>{
>>tint("tint",Vector) = (0.000000,0.000000,0.000000,0.000000)
>}
>SubShader
>{
>>Tags { "RenderType"="Transparent" "Queue"="Transparent" }
>>LOD 100
>>Pass
>>{
>>>Cull Back
>>>ZWrite On
>>>ZTest Less
>>>Blend SrcAlpha OneMinusSrcAlpha

)") + kProgramHead + Platform() +
                               Tabs(R"(
>>>struct appdata
>>>{
>>>>float3 pos : POSITION;
>>>};
>>>struct v2f
>>>{
>>>>float4 position : SV_POSITION;
>>>};
>>>v2f vert (appdata KorInput)
>>>{
>>>>v2f KorOutput;
>>>>KorOutput.position = float4(KorInput.pos, 1.0);
>>>>return KorOutput;
>>>}
>>>struct f2s
>>>{
>>>>float4 color : SV_Target0;
>>>};
>>>float4 tint;
>>>f2s frag (v2f KorInput)
>>>{
>>>>f2s KorOutput;
>>>>KorOutput.color = tint;
>>>>return KorOutput;
>>>}
>>>ENDCG
>>}
>}
}
)"));
}

// Only a define of a bare name is printed, before the stage's structs.
TEST_F(ShaderLabDocumentTest, DefineLinesOfEachStageComeBeforeItsStructs) {
    // The vertex stage mixes bare defines with one that has a value and one that takes a
    // parameter; only USE_X and USE_Y may reach the output, in their order.
    const Generated result = Generate(ShaderText(MinimalPass("Geometry_Opaque",
                                                             "    shader vertex {\n"
                                                             "        #define USE_X\n"
                                                             "        #define SCALE 2.0\n"
                                                             "        #define TWICE(a) a * 2.0\n"
                                                             "        #define USE_Y\n"
                                                             "        void main() { }\n"
                                                             "    }\n"
                                                             "    shader fragment {\n"
                                                             "        #define FRAG_ONLY\n"
                                                             "        void main() { }\n"
                                                             "    }\n")));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    EXPECT_NE(result.code.find("\t\t\t#define NUVL_PLATFORM_UNITY\n" + Platform() +
                               "\t\t\t#define USE_X\n\t\t\t#define USE_Y\n\t\t\tstruct appdata\n"),
              std::string::npos)
        << result.code;
    // The brace in front closes the vertex function, so the fragment stage's define comes after
    // the whole vertex program and not at the top of the block.
    EXPECT_NE(result.code.find("\t\t\t}\n\t\t\t#define FRAG_ONLY\n\t\t\tstruct f2s\n"), std::string::npos);
    EXPECT_EQ(result.code.find("SCALE"), std::string::npos);
    EXPECT_EQ(result.code.find("TWICE"), std::string::npos);
}

// Steps on by one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa". The texts searched for here cannot overlap themselves.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Unity compiles one CGPROGRAM block as one text: a library that both stages
// include is printed once per block, in the first stage that includes it.
TEST_F(ShaderLabDocumentTest, LibraryIsPrintedOncePerProgramBlock) {
    AddLibrary("#version 1\nnuvllib \"Host/Util\"\n{\n    float twice(float x) { return x * 2.0; }\n}\n");
    AddLibrary("#version 1\nnuvllib \"Host/Frag\"\n{\n    float halve(float x) { return x / 2.0; }\n}\n");
    // Host/Util is included by both stages and Host/Frag by the fragment stage only. No library
    // called Host/Missing is registered, and the generation must succeed all the same: an unknown
    // include is passed over.
    const std::string pass = MinimalPass("Geometry_Opaque",
                                         "    shader vertex {\n"
                                         "        #include \"Host/Util\"\n"
                                         "        #include \"Host/Missing\"\n"
                                         "        void main() { position = vec4(pos, twice(1.0)); }\n"
                                         "    }\n"
                                         "    shader fragment {\n"
                                         "        #include \"Host/Frag\"\n"
                                         "        #include \"Host/Util\"\n"
                                         "        void main() { color = vec4(halve(twice(1.0))); }\n"
                                         "    }\n");
    // The same pass twice gives two program blocks, so a record of printed libraries that was kept
    // for the whole document would leave the second block without them.
    const Generated result = Generate(ShaderText(pass + pass));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);

    // A function body starts on its header's line, behind its own indentation.
    const std::string twice = "\t\t\tfloat twice(float x)\t\t\t{\n\t\t\t\treturn x * 2.0;\n\t\t\t}\n";
    const std::string halve = "\t\t\tfloat halve(float x)\t\t\t{\n\t\t\t\treturn x / 2.0;\n\t\t\t}\n";
    // Finds the second pass by searching again just behind the first. If no pass exists, npos plus
    // 1 wraps to 0 and the second search fails as well, which the check below catches.
    const size_t secondPass = result.code.find("\t\tPass\n", result.code.find("\t\tPass\n") + 1);
    ASSERT_NE(secondPass, std::string::npos);
    // The first part also holds the document's opening lines, which is harmless because the
    // searched functions occur only in program blocks.
    for (const std::string& block : {result.code.substr(0, secondPass), result.code.substr(secondPass)}) {
        EXPECT_EQ(Count(block, twice), 1u) << block;
        EXPECT_EQ(Count(block, halve), 1u) << block;
        // The shared function stands between the v2f struct and the vertex function, since the
        // vertex stage is printed first.
        EXPECT_NE(block.find("\t\t\t};\n" + twice + "\t\t\tv2f vert (appdata KorInput)\n"), std::string::npos)
            << block;
        // Only halve stands between f2s and frag: the fragment stage's own include of Host/Util
        // adds nothing, yet its main can still call twice, defined earlier in the block.
        EXPECT_NE(block.find("\t\t\t};\n" + halve + "\t\t\tf2s frag (v2f KorInput)\n"), std::string::npos)
            << block;
    }
}

// A library that both stages include is printed once for both: its reads with
// derivatives go through macros that take the form of the stage being
// compiled, defined once per block before the first library that uses them.
// A library of one stage reads in that stage's form directly.
TEST_F(ShaderLabDocumentTest, LibraryOfBothStagesReadsByTheStageBeingCompiled) {
    // The library mixes reads that use derivatives with one that names its level, to show that
    // only the former need a form per stage.
    AddLibrary(
        "#version 1\nnuvllib \"Host/Both\"\n{\n"
        "    vec4 tinted(sampler2D t, vec2 uv) { return korTexture(t, uv) * korTextureRaw(t, uv); }\n"
        "    vec4 sky(samplerCube c, vec3 d) { return korTextureCube(c, d) + korTextureCubeLOD(c, d, 2.0); "
        "}\n}\n");
    AddLibrary(
        "#version 1\nnuvllib \"Host/Both2\"\n{\n"
        "    vec4 plain(sampler2D t, vec2 uv) { return korTexture(t, uv); }\n}\n");
    AddLibrary(
        "#version 1\nnuvllib \"Host/Vertex\"\n{\n"
        "    vec4 early(sampler2D t, vec2 uv) { return korTexture(t, uv); }\n}\n");
    // Host/Vertex is included by the vertex stage alone, and it comes after the two shared
    // libraries, so the output shows both treatments side by side.
    const std::string pass = MinimalPass("Geometry_Opaque",
                                         "    shader vertex {\n"
                                         "        #include \"Host/Both\"\n"
                                         "        #include \"Host/Both2\"\n"
                                         "        #include \"Host/Vertex\"\n"
                                         "        void main() { position = vec4(pos, 1.0); }\n"
                                         "    }\n"
                                         "    shader fragment {\n"
                                         "        #include \"Host/Both\"\n"
                                         "        #include \"Host/Both2\"\n"
                                         "        void main() { color = vec4(1.0); }\n"
                                         "    }\n");
    const Generated result = Generate(ShaderText(pass + pass));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    // In a vertex shader there are no derivatives, so the macros read level 0 there and use the
    // plain read otherwise. The korTextureCubeLOD call keeps its level 2.0 and needs no macro. The
    // function early, used by one stage, gets the level 0 read written out directly.
    const std::string libraries =
        "\t\t\t#if defined(SHADER_STAGE_VERTEX)\n"
        "\t\t\t#define KOR_STAGE_SAMPLE_TEX2D(tex, uv) UNITY_SAMPLE_TEX2D_LOD(tex, uv, 0)\n"
        "\t\t\t#define KOR_STAGE_SAMPLE_TEXCUBE(tex, dir) UNITY_SAMPLE_TEXCUBE_LOD(tex, dir, 0)\n"
        "\t\t\t#else\n"
        "\t\t\t#define KOR_STAGE_SAMPLE_TEX2D(tex, uv) UNITY_SAMPLE_TEX2D(tex, uv)\n"
        "\t\t\t#define KOR_STAGE_SAMPLE_TEXCUBE(tex, dir) UNITY_SAMPLE_TEXCUBE(tex, dir)\n"
        "\t\t\t#endif\n"
        "\t\t\tfloat4 tinted(UNITY_ARGS_TEX2D(t), float2 uv)\t\t\t{\n"
        "\t\t\t\treturn KOR_STAGE_SAMPLE_TEX2D(t, uv) * KOR_STAGE_SAMPLE_TEX2D(t, uv);\n"
        "\t\t\t}\n"
        "\t\t\tfloat4 sky(UNITY_ARGS_TEXCUBE(c), float3 d)\t\t\t{\n"
        "\t\t\t\treturn KOR_STAGE_SAMPLE_TEXCUBE(c, d) + UNITY_SAMPLE_TEXCUBE_LOD(c, d, 2.0);\n"
        "\t\t\t}\n"
        "\t\t\tfloat4 plain(UNITY_ARGS_TEX2D(t), float2 uv)\t\t\t{\n"
        "\t\t\t\treturn KOR_STAGE_SAMPLE_TEX2D(t, uv);\n"
        "\t\t\t}\n"
        "\t\t\tfloat4 early(UNITY_ARGS_TEX2D(t), float2 uv)\t\t\t{\n"
        "\t\t\t\treturn UNITY_SAMPLE_TEX2D_LOD(t, uv, 0);\n"
        "\t\t\t}\n"
        "\t\t\tv2f vert (appdata KorInput)\n";
    const size_t secondPass = result.code.find("\t\tPass\n", result.code.find("\t\tPass\n") + 1);
    ASSERT_NE(secondPass, std::string::npos);
    for (const std::string& block : {result.code.substr(0, secondPass), result.code.substr(secondPass)}) {
        // Two shared libraries need the macros, but the definitions must appear once per block;
        // the second block needs them again because it is compiled separately.
        EXPECT_EQ(Count(block, "#if defined(SHADER_STAGE_VERTEX)"), 1u) << block;
        EXPECT_NE(block.find("\t\t\t};\n" + libraries), std::string::npos) << block;
    }
}

// Unity compiles each CGPROGRAM block on its own: the fragment stage may call
// what the vertex program of its block defines, a later block may not.
TEST_F(ShaderLabDocumentTest, FunctionsAndStructsHoldForTheirProgramBlock) {
    // The vertex program defines a struct and a function, and the fragment program of the same
    // pass calls the function without defining it.
    const std::string defining =
        MinimalPass("Geometry_Opaque",
                    "    shader vertex {\n"
                    "        struct Tint { vec4 c; };\n"
                    "        float lift(float x) { return x + 1.0; }\n"
                    "        void main() { position = vec4(pos, lift(1.0)); }\n"
                    "    }\n"
                    "    shader fragment { void main() { color = vec4(lift(0.0)); } }\n");
    // The control run: the defining pass alone must succeed, otherwise the failures below could
    // have their cause in that pass.
    const Generated alone = Generate(ShaderText(defining));
    EXPECT_TRUE(alone.ok) << ::testing::PrintToString(alone.messages);

    struct Case {
        std::string fragmentProgram;
        Messages messages;
    };
    // A struct's constructor call is looked up like a function, so the unknown Tint is reported
    // with the same wording as lift.
    const Case cases[] = {
        {"void main() { color = vec4(lift(0.0)); }",
         {"Undefined function lift found.\n", "Failed to generate SubShader code.\n"}},
        {"void main() { color = Tint(vec4(1.0)).c; }",
         {"Undefined function Tint found.\n", "Failed to generate SubShader code.\n"}},
    };
    for (const Case& c : cases) {
        // This pass has only a fragment program, so the names can come from nowhere but the pass
        // before it.
        const std::string calling =
            MinimalPass("Geometry_AlphaBlending", "    shader fragment { " + c.fragmentProgram + " }\n");
        const Generated result = Generate(ShaderText(defining + calling));
        EXPECT_FALSE(result.ok) << c.fragmentProgram;
        EXPECT_EQ(result.messages, c.messages);
    }

    // Nor does a later generation by the same generator know them.
    CShaderLabGenerator generator(nullptr);
    // Keeps one generator for two runs: after a success that registered lift, the second shader
    // must still fail to find it. The set of known functions has to be emptied between runs as
    // well as between blocks.
    ASSERT_TRUE(Run(generator, ShaderText(defining)).ok);
    const Generated later =
        Run(generator, ShaderText(MinimalPass("Geometry_Opaque",
                                              "    shader fragment { " + cases[0].fragmentProgram + " }\n")));
    EXPECT_FALSE(later.ok);
}

// A texture uniform handed to a function of the program goes with its sampler,
// also from the other stage of the block.
TEST_F(ShaderLabDocumentTest, TextureUniformsAreHandedOnWithTheirSamplers) {
    // The cube map is declared in the vertex uniform block but used by the fragment program, and
    // mainTex is declared as Texture2D while the parameter is a sampler2D. Both must be recognised
    // as textures at the call.
    const Generated result =
        Generate(ShaderText(MinimalPass("Geometry_Opaque",
                                        "    uniform vertex { samplerCube envMap; }\n"
                                        "    uniform fragment { Texture2D mainTex; vec4 tint; }\n"
                                        "    shader vertex { void main() { position = vec4(pos, 1.0); } }\n"
                                        "    shader fragment {\n"
                                        "        vec4 read(sampler2D t, samplerCube e, vec4 k) { return "
                                        "korTexture(t, k.xy) + korTextureCube(e, k.xyz); }\n"
                                        "        void main() { color = read(mainTex, envMap, tint); }\n"
                                        "    }\n")));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    // Each texture parameter becomes a macro that stands for a texture and its sampler, whereas
    // the vec4 is simply renamed to float4.
    EXPECT_NE(result.code.find("\t\t\tfloat4 read(UNITY_ARGS_TEX2D(t), UNITY_ARGS_TEXCUBE(e), float4 k)"),
              std::string::npos)
        << result.code;
    // The arguments have to use the matching pass macros, or the argument count would not fit the
    // parameters once Unity expands them. The plain uniform tint is handed over bare.
    EXPECT_NE(result.code.find(
                  "\t\t\t\tKorOutput.color = read(UNITY_PASS_TEX2D(mainTex), UNITY_PASS_TEXCUBE(envMap), "
                  "tint);\n"),
              std::string::npos)
        << result.code;
}

TEST_F(ShaderLabDocumentTest, ProgramFailuresEndTheGeneration) {
    // The front end accepts the call to an unknown function, as AddLibrary asserts a successful
    // build; the fault only surfaces when the generator prints the library.
    AddLibrary("#version 1\nnuvllib \"Host/Bad\"\n{\n    float bad() { return nowhere(1.0); }\n}\n");
    const std::string stages = "    shader fragment { void main() { } }\n";
    struct Case {
        std::string vertexProgram;
        Messages messages;
    };
    // A fault inside an included library is reported with an additional Program message between
    // the cause and the SubShader message; a fault in the stage's own code goes without it.
    const Case cases[] = {
        {"#include \"Host/Bad\"\n void main() { }",
         {"Undefined function nowhere found.\n", "Failed to generate Program code.\n",
          "Failed to generate SubShader code.\n"}},
        {"void main() { position = missing(pos); }",
         {"Undefined function missing found.\n", "Failed to generate SubShader code.\n"}},
    };
    for (const Case& c : cases) {
        const Generated result = Generate(ShaderText(
            MinimalPass("Geometry_Opaque", "    shader vertex { " + c.vertexProgram + " }\n" + stages)));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.messages, c.messages);
        EXPECT_EQ(result.code, kHeader);
    }
}

// Each pass keeps its own blend line: the blending pass has the blend line
// and an empty line, the others a line of TABs only; only the shadow-map pass
// carries the shadow-caster tag, and a shadow-map draw path adds nothing else.
TEST_F(ShaderLabDocumentTest, BlendLineAndShadowCasterTagArePerPass) {
    // Three passes that differ only in their draw path, so any difference between their blocks
    // comes from the path.
    const Generated result =
        Generate(ShaderText(MinimalPass("Geometry_Opaque") + MinimalPass("Geometry_AlphaBlending") +
                            MinimalPass("Geometry_ShadowMap")));
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    const std::vector<std::string> blocks = PassBlocks(result.code);
    ASSERT_EQ(blocks.size(), 3u) << result.code;
    const std::string state = Tabs(R"(
>>Pass
>>{
>>>Cull Back
>>>ZWrite On
>>>ZTest Less
)");
    const std::string program = MinimalProgram() + "\t\t}\n";
    // Whole blocks are compared for equality, which rules out a blend line or tag carried over
    // from a neighbouring pass.
    EXPECT_EQ(blocks[0], state + "\t\t\t\n" + program);
    EXPECT_EQ(blocks[1], state + "\t\t\tBlend SrcAlpha OneMinusSrcAlpha\n\n" + program);
    EXPECT_EQ(blocks[2], state + "\t\t\t\n\t\t\tTags { \"LightMode\"=\"ShadowCaster\" }\n" + program);
    // The tags are common to the subshader: the one blending pass makes them transparent even
    // though the other two do not blend.
    EXPECT_NE(result.code.find("\t\tTags { \"RenderType\"=\"Transparent\" \"Queue\"=\"Transparent\" }\n"
                               "\t\tLOD 100\n"),
              std::string::npos);
    EXPECT_EQ(result.code.find("UsePass"), std::string::npos);
}

// The variance switch, which no text sets, brings the shadow functions into
// the platform library but neither Unity's forward-base shadow lines nor the
// shadow-caster pass, which follow the normal shadow map only.
TEST_F(ShaderLabDocumentTest, VarianceShadowMapOnlyAddsTheShadowFunctions) {
    const std::shared_ptr<SAstNUVLDescriptor> descriptor =
        ParseShader(ShaderText(MinimalPass("Geometry_Opaque")));
    ASSERT_EQ(descriptor->passes.size(), 1u);
    // Set directly in the parsed tree, which stores each pass behind its draw path. It has to
    // happen before the generation, as the switch is read while the program block is written.
    std::get<1>(descriptor->passes[0])->extension.varianceShadowMap = true;
    const Generated result = GenerateDescriptor(descriptor);
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.messages);
    // The platform define must follow directly on the Lighting include, which leaves no room for
    // the forward-base lines, and the library must be the one with shadows.
    EXPECT_NE(result.code.find(Tabs(R"(
>>>#include "Lighting.cginc"
>>>#define NUVL_PLATFORM_UNITY
)") + Platform(true) + kMinimalStages),
              std::string::npos)
        << result.code;
    EXPECT_EQ(result.code.find("multi_compile_fwdbase"), std::string::npos);
    EXPECT_EQ(result.code.find("AutoLight.cginc"), std::string::npos);
    EXPECT_EQ(result.code.find("UsePass"), std::string::npos);
}

// The program block evaluates the variant and uniform blocks again; reached
// directly, without the properties step before it, it reports their faults
// itself.
TEST_F(ShaderLabDocumentTest, ProgramBlockRepeatsTheChecksOfTheProperties) {
    // Each row holds a block that the parser accepts and the generator refuses.
    const struct {
        std::string extra;
        Messages messages;
    } cases[] = {
        {"    variant { int A = 1 * 2; }\n", {"Failed to generate ShaderVariant code.\n"}},
        {"    uniform fragment { float g; vec3 dir; }\n",
         {"vec3 cannot be used in Uniform. / UniformName: dir\n"}},
    };
    for (const auto& c : cases) {
        const auto descriptor = ParseShader(ShaderText(MinimalPass("Geometry_Opaque", c.extra)));
        ASSERT_EQ(descriptor->passes.size(), 1u);
        CShaderLabGenerator generator(nullptr);
        std::string out;
        // Calls the step on its own, so the list holds only the message of the fault; the
        // Properties and SubShader messages are added by the steps that normally surround it.
        EXPECT_FALSE(generator.CreateCGPROGRAM(out, std::get<1>(descriptor->passes[0]), libraries))
            << c.extra;
        EXPECT_EQ(generator.GetCompileStatus()->errorMessages, c.messages);
    }
}

TEST(ShaderLabPlatformLibraryTest, AppendsThePiecesOfTheSwitches) {
    CShaderLabGenerator generator(nullptr);
    struct Case {
        SASTExtension extension;
        std::string pieces;
    };
    SASTExtension all;
    all.normalShadowMap = all.varianceShadowMap = all.instanceDataMap = all.skinMeshAnimation = true;
    SASTExtension variance;
    variance.varianceShadowMap = true;
    SASTExtension skinning;
    skinning.skinMeshAnimation = true;
    // Either shadow switch brings the same shadow piece: the variance switch alone equals
    // Platform(true), and both together do not print it twice.
    const Case cases[] = {
        {SASTExtension(), Platform()},
        {variance, Platform(true)},
        {skinning, Platform(false, false, true)},
        {all, Platform(true, true, true)},
    };
    for (const Case& c : cases) {
        // Starts with text in place to show that the library is appended and does not replace what
        // is there.
        std::string out = "before";
        EXPECT_TRUE(generator.CreatePlatformLibrary(out, c.extension));
        EXPECT_EQ(out, "before" + c.pieces);
    }
}

// The public steps refuse a missing pass instead of reading through it.
TEST(ShaderLabPassTest, MissingPassFailsWithoutText) {
    CShaderLabGenerator generator(nullptr);
    std::string out;
    bool isTransparent = false;
    int32_t offset = 0;
    EXPECT_FALSE(generator.CreateCGPROGRAM(out, nullptr, {}));
    // The flag and the offset are outputs that CreatePass fills for its caller; they must be
    // passed even when the pass is null.
    EXPECT_FALSE(
        generator.CreatePass(out, isTransparent, offset, gcommon::EDrawPath::Geometry_Opaque, nullptr, {}));
    EXPECT_EQ(out, "");
    // A null pass is refused by the return value alone, without a message, so a caller has to look
    // at the result.
    EXPECT_TRUE(generator.GetCompileStatus()->errorMessages.empty());
}

// A host that drives the document operations itself gets its text back as it
// was after a failure, whichever step fails: no partial subshader, pass or
// program block is left behind. On success each appends behind it.
TEST_F(ShaderLabDocumentTest, FailingOperationLeavesTheTextAsItWas) {
    const std::string good = MinimalPass("Geometry_Opaque");
    // In both shaders a good pass comes first, so text has already been produced when the second
    // one fails. That makes it visible whether a step rolls back its own output.
    const std::string failures[] = {
        // in the second pass's program block
        good + MinimalPass("Geometry_Opaque",
                           "    shader vertex { void main() { position = missing(pos); } }\n"),
        // in the second pass's render parameters
        good + MinimalPass("Geometry_Opaque", "    renderparam { int kor_render_queue_offset = nowhere; }\n"),
    };
    for (const std::string& passes : failures) {
        const auto shader = ParseShader(ShaderText(passes));
        ASSERT_TRUE(shader);
        CShaderLabGenerator generator(nullptr);
        std::string out = "kept";
        // The first pass was written successfully by then, and it must be taken back together with
        // the subshader's opening lines.
        EXPECT_FALSE(generator.CreateSubShader(out, shader, libraries));
        EXPECT_EQ(out, "kept");
        // The last pass is the failing one, so the next call tests the rollback of a single pass
        // without the subshader step around it.
        const auto& [drawPath, pass] = shader->passes.back();
        bool isTransparent = false;
        int32_t offset = 0;
        EXPECT_FALSE(generator.CreatePass(out, isTransparent, offset, drawPath, pass, libraries));
        EXPECT_EQ(out, "kept");
    }
    const auto shader = ParseShader(ShaderText(
        MinimalPass("Geometry_Opaque", "    shader vertex { void main() { position = missing(pos); } }\n")));
    ASSERT_TRUE(shader);
    CShaderLabGenerator generator(nullptr);
    std::string out = "kept";
    // The innermost of the three operations: it too must leave out unchanged when called directly.
    EXPECT_FALSE(generator.CreateCGPROGRAM(out, std::get<1>(shader->passes.front()), libraries));
    EXPECT_EQ(out, "kept");

    // A fresh generator: a failure leaves the indentation raised.
    CShaderLabGenerator fresh(nullptr);
    std::string whole = "kept";
    EXPECT_TRUE(fresh.CreateSubShader(whole, ParseShader(ShaderText(good)), libraries));
    // 15 characters are 4 of "kept", 1 TAB, 9 of "SubShader" and 1 line break, so the new text
    // starts right behind the old.
    EXPECT_EQ(whole.substr(0, 15), "kept\tSubShader\n");
}

// The text only grows: a second generation appends a second document.
TEST_F(ShaderLabDocumentTest, SecondGenerationAppendsASecondDocument) {
    // One generator for both runs, since the document text it holds is what is being tested.
    CShaderLabGenerator generator(nullptr);
    const Generated first = Run(generator, ShaderText(""));
    const Generated second = Run(generator, ShaderText(""));
    ASSERT_TRUE(second.ok);
    // Equality with the doubled text also shows that the indentation is back at zero after a
    // success; otherwise the second copy would be shifted.
    EXPECT_EQ(second.code, first.code + first.code);
}

// A failure leaves the level where the failing step stood; the next document
// starts its lines that deep.
TEST_F(ShaderLabDocumentTest, FailureLeavesTheIndentationOfTheFailingStep) {
    // The indent is the number of TABs left over from the failing run, in front of the next
    // document's first line.
    struct Case {
        std::string failingPasses;
        std::string indent;
    };
    // The deeper the failing step, the larger the rest: a bad uniform in the Properties step
    // leaves one TAB, a bad render parameter or a repeated position attribute three, and an
    // attribute refused while the struct's members are written leaves four.
    const Case cases[] = {
        {MinimalPass("Geometry_Opaque", "    uniform vertex { vec2 v; }\n"), "\t"},
        {MinimalPass("Geometry_Opaque", "    renderparam { int kor_cull_mode = 1 * 2; }\n"), "\t\t\t"},
        {"pass Geometry_Opaque\n{\n    attribute { vec3 pos : VS_POSITION; vec3 n : VS_POSITION; }\n}\n",
         "\t\t\t"},
        {"pass Geometry_Opaque\n{\n    attribute { vec3 pos : VS_POSITION; vec3 m : VS_MORPHPOS0; }\n}\n",
         "\t\t\t\t"},
    };
    for (const Case& c : cases) {
        CShaderLabGenerator generator(nullptr);
        ASSERT_FALSE(Run(generator, ShaderText(c.failingPasses)).ok);
        const Generated next = Run(generator, ShaderText(""));
        ASSERT_TRUE(next.ok);
        // The header of the failed run stays in front, so the expected text is that header
        // followed by a shifted opening. The inner Properties line has its own TAB on top of the
        // leftover ones.
        const std::string expected =
            kHeader + c.indent + "Shader \"Test\"\n" + c.indent + "{\n" + c.indent + "\tProperties\n";
        EXPECT_EQ(next.code.substr(0, expected.size()), expected) << c.failingPasses;
    }
}

TEST(ShaderLabBlendTest, OnlyAlphaBlendingDrawPathsBlend) {
    CShaderLabGenerator generator(nullptr);
    // Draw paths 0 to 10 are the valid ones; 11 is tried after the loop as the first value beyond
    // them.
    for (int path = 0; path <= 10; ++path) {
        const auto drawPath = static_cast<gcommon::EDrawPath>(path);
        const bool blends = path == 1 || path == 3 || path == 5 || path == 8 || path == 10;
        // The flags start with the opposite of the expected value, except for the shadow-map and
        // edge flags on paths where true is right, so a call that wrote nothing would be noticed.
        bool isAlphaBlend = !blends;
        bool isShadowMap = true;
        bool isEdge = true;
        ASSERT_TRUE(generator.SetDrawFlag(drawPath, isAlphaBlend, isShadowMap, isEdge));
        EXPECT_EQ(isAlphaBlend, blends) << path;
        EXPECT_EQ(isShadowMap, path == 6) << path;
        EXPECT_EQ(isEdge, path == 4 || path == 5) << path;

        bool isTransparent = false;
        EXPECT_EQ(generator.GetShaderLabBlend(drawPath, isTransparent),
                  blends ? "Blend SrcAlpha OneMinusSrcAlpha\n" : "");
        EXPECT_EQ(isTransparent, blends);
        // Never reset once set.
        isTransparent = true;
        // The flag is an accumulator: the caller hands the same variable to pass after pass, and a
        // later opaque pass must not undo what an earlier blending pass set.
        generator.GetShaderLabBlend(drawPath, isTransparent);
        EXPECT_TRUE(isTransparent);
    }
    bool a = false, s = false, e = false;
    // An unknown path is refused through the return value.
    EXPECT_FALSE(generator.SetDrawFlag(static_cast<gcommon::EDrawPath>(11), a, s, e));
    bool isTransparent = false;
    // Having no draw path counts as not blending: empty text and an untouched flag.
    EXPECT_EQ(generator.GetShaderLabBlend(gcommon::kNoDrawPath, isTransparent), "");
    EXPECT_FALSE(isTransparent);
}

TEST(ShaderLabPropertyTest, KindsAndDefaults) {
    CShaderLabGenerator generator(nullptr);
    // Indexed by the numeric value of the data type, so the order of the entries is that of the
    // enumeration. Types 0 and -1 have no property kind; the last entry, index 15, serves only for
    // -1.
    const char* const kinds[] = {"",       "Int",    "Vector", "Vector", "Vector", "Float",
                                 "Vector", "Vector", "Vector", "Matrix", "Matrix", "Matrix",
                                 "Float",  "2D",     "Cube",   ""};
    // Starts one below the enumeration to cover a value outside it.
    for (int type = -1; type < 15; ++type) {
        EXPECT_EQ(generator.GetShaderLabProperyType(static_cast<gcommon::EShaderDataType>(type)),
                  kinds[type < 0 ? 15 : type])
            << type;
    }

    // The byte size and the data are given separately so that they can disagree; the rows below
    // use this to see which of the two limits the read.
    auto value = [](gcommon::EShaderDataType type, uint64_t byteSize, std::vector<float> floats) {
        auto result = std::make_shared<SCustomShaderValue>();
        result->type = type;
        result->byteSize = byteSize;
        for (float f : floats) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(&f);
            // Copies the four raw bytes of each float, the form in which the value is stored.
            result->data.insert(result->data.end(), bytes, bytes + 4);
        }
        return result;
    };
    using T = gcommon::EShaderDataType;
    EXPECT_EQ(generator.GetShaderLabInitValue(value(T::Float, 4, {-2.0f})), "-2.000000");
    EXPECT_EQ(generator.GetShaderLabInitValue(value(T::Float, 4, {})), "");
    EXPECT_EQ(generator.GetShaderLabInitValue(value(T::Float, 0, {1.0f})), "");
    // Two components where a float has one: the count does not fit, so the default "0.0" is
    // printed and not the first number. No bytes at all, as in the two rows before, gives an empty
    // text instead.
    EXPECT_EQ(generator.GetShaderLabInitValue(value(T::Float, 8, {1.0f, 2.0f})), "0.0");
    EXPECT_EQ(generator.GetShaderLabInitValue(value(T::Vec4, 16, {0.5f, 1.0f, 0.0f, -1.0f})),
              "(0.500000,1.000000,0.000000,-1.000000)");
    // The same rule for a vector: 8 bytes are 2 components and not 4, so the zero vector is
    // printed, in a fixed spelling without decimals.
    EXPECT_EQ(generator.GetShaderLabInitValue(value(T::Vec4, 8, {0.5f, 1.0f})), "(0, 0, 0, 0)");
    // Fewer data bytes than the byte size: only the bytes present are read.
    EXPECT_EQ(generator.GetShaderLabInitValue(value(T::Vec4, 16, {0.5f})), "(0, 0, 0, 0)");
    // The size claims 16 bytes but only 4 are present, so one component is read, which is exactly
    // what a float needs: 0.5 is printed.
    EXPECT_EQ(generator.GetShaderLabInitValue(value(T::Float, 16, {0.5f})), "0.500000");
    EXPECT_EQ(generator.GetShaderLabInitValue(value(T::Sampler2D, 0, {})), "\"white\" {}");
    EXPECT_EQ(generator.GetShaderLabInitValue(value(T::SamplerCube, 0, {})), "\"defaulttexture\" {}");
    // A vec3 or an int has no default text, however complete its data is; in the failure cases
    // above a vec3 uniform is refused outright.
    EXPECT_EQ(generator.GetShaderLabInitValue(value(T::Vec3, 12, {1.0f, 2.0f, 3.0f})), "");
    EXPECT_EQ(generator.GetShaderLabInitValue(value(T::Int, 4, {1.0f})), "");
}

}  // namespace

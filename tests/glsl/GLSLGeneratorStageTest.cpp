// The stage texts of the GLSL back end: the fixed pieces of both targets, the
// attribute, input and output sections, the platform defines, the define
// lines and variant keywords, the order of a whole stage text, the failures
// with their messages and what stays in the descriptor, and the GLSL 4.30
// texts judged by glslangValidator.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "glsl/lib_nuvl_platform.h"
#include "support/CaseLabel.h"
#include "tests/glsl/GLSLTestSupport.h"

namespace shaderengine::glsl_test {
namespace {

using gcommon::EShaderDataType;
using gcommon::EShaderStage;
using gcommon::EVertexFormat;

using gcommon::kNoStage;

// Names a stage for the glslang report labels. A value outside the two real stages gives "Other"
// instead of failing, so the helper can take casted stage numbers as well.
const char* StageLabel(EShaderStage stage) {
    return stage == EShaderStage::Vertex ? "Vertex" : stage == EShaderStage::Fragment ? "Fragment" : "Other";
}

// Copies the names in list order, so comparing the result with an expected vector checks the order
// of the stage's list as well as its content. Each entry is dereferenced: call it only on lists
// without null entries.
std::vector<std::string> Names(const Values& values) {
    std::vector<std::string> names;
    for (const auto& value : values) {
        names.push_back(value->name);
    }
    return names;
}

// --- fixed pieces ---

// The null device that counts the texture-LOD questions put to it.
class SCountingDevice : public graphgl::CGraph {
public:
    // Passes both answers on to the null device, so a generator built on this device sees the same
    // target as one built on the plain device.
    SCountingDevice(bool webGL10, int32_t lod) : graphgl::CGraph(webGL10, lod) {}
    // Counts first and then forwards to the base, so counting does not change the answer that the
    // generator gets.
    int GetShaderExtension_TextureLod() const override {
        ++asked;
        return graphgl::CGraph::GetShaderExtension_TextureLod();
    }
    // Mutable because the overridden query is const. The test resets it by hand, since questions
    // put during construction of the generator are counted too.
    mutable int asked = 0;
};

// One row is a target and stage pair with the exact text of each fixed piece. The texts are
// compared whole, so a changed space or line order in the generator fails the row.
struct SFixedCase : testsupport::SLabelledCase {
    STarget target;
    EShaderStage stage;
    const char* version;
    const char* extensions;
    const char* inOut;
    // The number of LOD questions expected from the version and extension calls together. It is 1
    // for a WebGL 1.0 fragment stage, whether the device answers yes or no, and 0 for the other
    // rows: no question may be asked where the answer has no use.
    int lodQuestions;
};

// The rows come from the Targets instantiation below, which gtest registers as
// Targets/FixedPiecesTest.
class FixedPiecesTest : public ::testing::TestWithParam<SFixedCase> {};

TEST_P(FixedPiecesTest, VersionExtensionsAndInOutMacros) {
    // Builds the generator directly on the counting device instead of using the usual rig, because
    // the rig brings a device of its own that counts nothing.
    const auto& c = GetParam();
    SCountingDevice device(c.target.webGL10, c.target.textureLod);
    CGLSLGenerator generator(&device);
    device.asked = 0;  // the mapper asks while it is built
    EXPECT_EQ(generator.GetVersionDefineCode(c.target.webGL10), c.version);
    // The extension text depends on three things: the stage, the target and the device's LOD
    // answer. Only the WebGL 1.0 fragment row whose device supports LOD expects any lines; the
    // same stage without LOD expects an empty text.
    EXPECT_EQ(generator.GetExtensionCode(&device, c.stage, c.target.webGL10), c.extensions);
    // This check must stand directly after the version and extension calls. The in/out and
    // precision calls below it are not part of the count.
    EXPECT_EQ(device.asked, c.lodQuestions);
    // The start value shows that a successful call replaces the text: the comparison below would
    // fail if the macros were appended to "untouched".
    std::string inOut = "untouched";
    EXPECT_TRUE(generator.GetInOutDefineCode(c.stage, c.target.webGL10, inOut));
    EXPECT_EQ(inOut, c.inOut);
    // The method that picks by stage and the two methods for one stage must agree. The conditional
    // sends whatever is not the vertex stage to the fragment method, which is enough here because
    // the rows hold just those two stages.
    EXPECT_EQ(c.stage == EShaderStage::Vertex ? generator.GetVSInOutDefineCode(c.target.webGL10)
                                              : generator.GetPSInOutDefineCode(c.target.webGL10),
              c.inOut);
    // No precision text is printed for the target of any row, so a stage text carries default
    // precisions only if the shader's own program writes them.
    EXPECT_EQ(generator.GetPrecisionCode(), "");
}

// The two lines differ in spacing before the colon, and the comparison is literal, so keep them as
// they are. The whole-text test uses the same constant between the version line and the macros.
const char kLodExtensions[] =
    "#extension GL_EXT_shader_texture_lod : enable\n#extension GL_OES_standard_derivatives: enable\n";
// A GLSL 4.30 target whose device answers 0 to the LOD question. Its row expects the same text as
// the plain GLSL 4.30 fragment row and no question, which shows that this target ignores the
// answer.
const STarget kGLSL430NoLod{"GLSL430NoLod", false, 0};

// The macro sets differ per stage, and other helpers rely on that. The GLSL 4.30 fragment stage
// maps textureCube onto texture, while the WebGL 1.0 fragment stage maps texture onto texture2D
// and has no OUT macro, because its outputs are built-in variables. DefinesOf uses the last macro
// line of each set as its start mark.
INSTANTIATE_TEST_SUITE_P(
    Targets, FixedPiecesTest,
    ::testing::Values(SFixedCase{"GLSL430Vertex", kGLSL430, EShaderStage::Vertex, "#version 430 core\n", "",
                                 "#define IN in\n#define OUT out\n", 0},
                      SFixedCase{"GLSL430Fragment", kGLSL430, EShaderStage::Fragment, "#version 430 core\n",
                                 "", "#define IN in\n#define textureCube texture\n#define OUT out\n", 0},
                      SFixedCase{"GLSL430NoLodFragment", kGLSL430NoLod, EShaderStage::Fragment,
                                 "#version 430 core\n", "",
                                 "#define IN in\n#define textureCube texture\n#define OUT out\n", 0},
                      SFixedCase{"WebGL10Vertex", kWebGL10, EShaderStage::Vertex, "#version 120\n", "",
                                 "#define IN attribute\n#define OUT varying\n", 0},
                      SFixedCase{"WebGL10Fragment", kWebGL10, EShaderStage::Fragment, "#version 120\n",
                                 kLodExtensions, "#define IN varying\n#define texture texture2D\n", 1},
                      SFixedCase{"WebGL10NoLodFragment", kWebGL10NoLod, EShaderStage::Fragment,
                                 "#version 120\n", "", "#define IN varying\n#define texture texture2D\n", 1}),
    testsupport::SLabelName());

// A plain TEST may share the suite name with the parameterised fixture, because gtest registers
// the rows under the Targets prefix. It has no parameter, so GetParam must not be used here.
TEST(FixedPiecesTest, AnotherStageHasNoInOutMacros) {
    SGLSLRig rig(kGLSL430);
    std::string text = "untouched";
    // On failure the method returns false and leaves the caller's text alone. It also records no
    // message: the step that calls it during a generation adds "Failed to generate InOutDefine
    // code.", as StagesOutsideTheTwo shows.
    EXPECT_FALSE(rig.generator.GetInOutDefineCode(static_cast<EShaderStage>(2), false, text));
    EXPECT_FALSE(rig.generator.GetInOutDefineCode(kNoStage, true, text));
    EXPECT_EQ(text, "untouched");
    // Asked with the WebGL 1.0 flag set, the one that can produce extension lines, so the empty
    // result comes from the stage and not from the target.
    EXPECT_EQ(rig.generator.GetExtensionCode(&rig.device, static_cast<EShaderStage>(2), true), "");
    EXPECT_TRUE(rig.generator.GetCompileStatus()->errorMessages.empty());
}

// Walks the raw values from -1 to 31 to catch a range that is off by one at either end. Values 20
// to 29 inclusive count as colours, which makes ten; 19 and 30 must be refused. Renumbering the
// enum breaks this test on purpose of its fixed bounds.
TEST(ColorSemanticTest, OnlyTheTenColourOutputs) {
    SGLSLRig rig(kGLSL430);
    for (int semantic = -1; semantic <= 31; ++semantic) {
        EXPECT_EQ(rig.generator.IsColorSemantic(static_cast<ESemantic>(semantic)),
                  semantic >= 20 && semantic <= 29)
            << semantic;
    }
}

// The same generator runs three times, and its passes pile up in one descriptor. That is why the
// texts are read at pass index 0, then 1, then 2.
TEST(IndentTest, OneTabPerLevelAboveZero) {
    SGLSLRig rig(kGLSL430);
    // The define lines take the indentation of the moment; the printer raises
    // and lowers it. Observe it through the platform defines of a generation.
    rig.generator.AddIndent();
    // The second call brings the level to two, so the define line must start with two TABs.
    // Generating does not reset the level: whatever the caller has set is the base for the text.
    rig.generator.AddIndent();
    const SGenerated raised = Generate(rig.generator, ParseShader(ShaderText({kMinimalPass})));
    ASSERT_TRUE(raised.ok) << JoinMessages(raised.messages);
    EXPECT_NE(raised.Code(0, EShaderStage::Vertex).find("\t\t#define NUVL_PLATFORM_KORVANTE\n"),
              std::string::npos);
    rig.generator.ReduceIndent();
    rig.generator.ReduceIndent();
    // Three reductions from level two leave the level at -1, not at 0. The text for a negative
    // level is empty, the same as for level zero.
    rig.generator.ReduceIndent();  // below zero: no TAB
    const SGenerated below = Generate(rig.generator, ParseShader(ShaderText({kMinimalPass})));
    ASSERT_TRUE(below.ok);
    // The leading line break in the searched text matters: it demands that the define starts its
    // line, so a single TAB in front would make the search fail.
    EXPECT_NE(below.Code(1, EShaderStage::Vertex).find("\n#define NUVL_PLATFORM_KORVANTE\n"),
              std::string::npos);
    // One step up from -1 gives 0, so the line must still have no TAB. This tells a counter that
    // really goes below zero from one that stops at zero: the latter would now be at 1 and print a
    // TAB.
    rig.generator.AddIndent();
    // Rebuilds the indentation text from the current level. Calling it once more by hand must not
    // move the level or add a TAB.
    rig.generator.UpdateIndentText();
    const SGenerated zero = Generate(rig.generator, ParseShader(ShaderText({kMinimalPass})));
    ASSERT_TRUE(zero.ok);
    EXPECT_NE(zero.Code(2, EShaderStage::Vertex).find("\n#define NUVL_PLATFORM_KORVANTE\n"),
              std::string::npos);
}

// --- sections ---

struct SSectionCase : testsupport::SLabelledCase {
    // Aggregate initialisation fills the base first, so a row starts with its label, followed by
    // these members in their order. Moving a member means moving the value in each row that gives
    // it.
    std::string block;     // the statements of the block
    std::string expected;  // the section; ignored when `ok` is false
    // Compared whole and in order, also for rows that succeed, where the list must be empty. The
    // section's own messages are meant here, without the "Failed to generate ..." line that a full
    // generation adds.
    Messages messages;     // the messages of the section
    bool ok = true;
    std::vector<EVertexFormat> formats;  // attributes only
    // The list is checked after failures too. A section refused by its semantic, format or type
    // has already listed its statements, while an initialiser that fails to evaluate ends the list
    // there.
    size_t values = 0;                   // values in the stage's list afterwards
};

// Gives gtest the name of a row. gtest needs these to be unique within the instantiation and made
// of letters, digits and underscores, so a label is no place for free text.
std::string SectionName(const ::testing::TestParamInfo<SSectionCase>& info) {
    return info.param.label;
}

// The section tests run each row on both targets. Where the texts differ, the row carries one
// expectation for each.
const STarget kTargets[] = {kGLSL430, kWebGL10};

class AttributeSectionTest : public ::testing::TestWithParam<SSectionCase> {};

// The attribute section is the same on both targets.
TEST_P(AttributeSectionTest, DeclaresTheEngineAttributesInFormatOrder) {
    // The block is parsed once, outside the loop over the targets, and the same tree is handed to
    // both generators. Creating a section must therefore not alter the tree in a way that changes
    // the second result.
    const auto& c = GetParam();
    const auto shader = ParseStage("attribute\n{\n" + c.block + "\n}\n", EShaderStage::Vertex);
    // An empty block still gives a block object, as the EmptyBlock row needs. A missing block is a
    // null pointer, which NullBlockAddsNothing covers.
    ASSERT_TRUE(shader->attribute);
    for (const STarget& target : kTargets) {
        SCOPED_TRACE(target.label);
        // A fresh rig for each target keeps the compile status empty at the start, so the messages
        // compared below belong to this call alone.
        SGLSLRig rig(target);
        std::string text;
        Values attributes;
        EXPECT_EQ(rig.generator.CreateShaderAttribute(text, attributes, shader->attribute, c.formats), c.ok);
        EXPECT_EQ(rig.generator.GetCompileStatus()->errorMessages, c.messages);
        EXPECT_EQ(attributes.size(), c.values);
        // The text is compared on success only. After a failure it may hold the lines written
        // before the refused attribute, and callers must not use it.
        if (c.ok) {
            EXPECT_EQ(text, c.expected);
        }
    }
}

// A mesh with just these two formats. The rows about types, duplicates and semantics use it so
// that the format check passes and the later check is the one that fails.
const std::vector<EVertexFormat> kPositionUv = {EVertexFormat::Position, EVertexFormat::Uv};

// Lines follow the engine's attribute order, not the source. EveryRow writes its 19 attributes in
// exactly the reverse of the expected order, so printing in source order could not pass. The list
// of values keeps counting statements: Duplicated lists three and then fails, while
// EvaluationFails lists uv, stops at the initialiser of f and leaves one. That evaluation message
// has no line break at its end, unlike the messages of the section itself.
INSTANTIATE_TEST_SUITE_P(
    Rows, AttributeSectionTest,
    ::testing::Values(
        SSectionCase{"FormatOrderNotSourceOrder",
                     "vec2 uv : VS_UV; vec3 pos : VS_POSITION;",
                     "IN vec3 KOR_Pos;\n#define pos KOR_Pos\nIN vec2 KOR_Tex;\n#define uv KOR_Tex\n",
                     {},
                     true,
                     kPositionUv,
                     2},
        SSectionCase{"EveryRow",
                     "vec3 m7 : VS_MORPHPOS7; vec3 m6 : VS_MORPHPOS6; vec3 m5 : VS_MORPHPOS5;\n"
                     "vec3 m4 : VS_MORPHPOS4; vec3 m3 : VS_MORPHPOS3; vec3 m2 : VS_MORPHPOS2;\n"
                     "vec3 m1 : VS_MORPHPOS1; vec3 m0 : VS_MORPHPOS0; vec4 bw : VS_BLENDWEIGHT;\n"
                     "vec4 bi : VS_BLENDINDEX; vec2 uv3 : VS_UV3; vec2 uv2 : VS_UV2; vec2 uv : VS_UV;\n"
                     "vec4 c2 : VS_COLOR2; vec4 c : VS_COLOR; vec3 t : VS_TANGENT; vec3 n : VS_NORMAL;\n"
                     "vec3 p : VS_POSITION; float id : VS_INSTANCEID;",
                     "IN float KOR_InstanceId;\n#define id KOR_InstanceId\n"
                     "IN vec3 KOR_Pos;\n#define p KOR_Pos\n"
                     "IN vec3 KOR_Normal;\n#define n KOR_Normal\n"
                     "IN vec3 KOR_Tangent;\n#define t KOR_Tangent\n"
                     "IN vec4 KOR_VertexDiffuse;\n#define c KOR_VertexDiffuse\n"
                     "IN vec4 KOR_Color1;\n#define c2 KOR_Color1\n"
                     "IN vec2 KOR_Tex;\n#define uv KOR_Tex\n"
                     "IN vec2 KOR_Tex2;\n#define uv2 KOR_Tex2\n"
                     "IN vec2 KOR_Tex3;\n#define uv3 KOR_Tex3\n"
                     "IN vec4 KOR_Index;\n#define bi KOR_Index\n"
                     "IN vec4 KOR_Weight;\n#define bw KOR_Weight\n"
                     "IN vec3 KOR_MorphPos0;\n#define m0 KOR_MorphPos0\n"
                     "IN vec3 KOR_MorphPos1;\n#define m1 KOR_MorphPos1\n"
                     "IN vec3 KOR_MorphPos2;\n#define m2 KOR_MorphPos2\n"
                     "IN vec3 KOR_MorphPos3;\n#define m3 KOR_MorphPos3\n"
                     "IN vec3 KOR_MorphPos4;\n#define m4 KOR_MorphPos4\n"
                     "IN vec3 KOR_MorphPos5;\n#define m5 KOR_MorphPos5\n"
                     "IN vec3 KOR_MorphPos6;\n#define m6 KOR_MorphPos6\n"
                     "IN vec3 KOR_MorphPos7;\n#define m7 KOR_MorphPos7\n",
                     {},
                     true,
                     AllFormats(),
                     19},
        // A name that GLSL reserves is defined with the prefix the programs use.
        SSectionCase{
            "ReservedNamesPrefixed",
            "vec3 input : VS_POSITION; vec2 sample : VS_UV;",
            "IN vec3 KOR_Pos;\n#define kor_input KOR_Pos\nIN vec2 KOR_Tex;\n#define kor_sample KOR_Tex\n",
            {},
            true,
            kPositionUv,
            2},
        // The instance id comes from the draw call, whatever the mesh has.
        SSectionCase{"InstanceIdWithoutFormats",
                     "float id : VS_INSTANCEID;",
                     "IN float KOR_InstanceId;\n#define id KOR_InstanceId\n",
                     {},
                     true,
                     {},
                     1},
        SSectionCase{"EmptyBlock", "", "", {}, true, {}, 0},
        SSectionCase{"MissingFormat",
                     "vec3 pos : VS_POSITION;",
                     "",
                     {"Primitive does not have the attribute POSITION\n"},
                     false,
                     {},
                     1},
        SSectionCase{"MissingMorphTarget",
                     "vec3 pos : VS_POSITION; vec3 m : VS_MORPHPOS3;",
                     "",
                     {"Primitive does not have the attribute MORPHPOS3\n"},
                     false,
                     kPositionUv,
                     2},
        // The formats are checked before the type.
        SSectionCase{"MissingFormatOfTheWrongType",
                     "vec4 pos : VS_POSITION;",
                     "",
                     {"Primitive does not have the attribute POSITION\n"},
                     false,
                     {},
                     1},
        SSectionCase{"WrongType",
                     "vec4 pos : VS_POSITION;",
                     "",
                     {"Attribute pos type is incorrect. Correct type: vec3\n"},
                     false,
                     kPositionUv,
                     1},
        SSectionCase{"InstanceIdMustBeFloat",
                     "int id : VS_INSTANCEID;",
                     "",
                     {"Attribute id type is incorrect. Correct type: float\n"},
                     false,
                     {},
                     1},
        SSectionCase{"Duplicated",
                     "vec2 a : VS_UV; vec3 p : VS_POSITION; vec2 b : VS_UV;",
                     "",
                     {"Attribute UV is duplicated.\n"},
                     false,
                     kPositionUv,
                     3},
        SSectionCase{"NoSemantic", "vec3 p;", "", {"Invalid semantic found: \n"}, false, kPositionUv, 1},
        SSectionCase{"OutputSemantic",
                     "vec4 p : VS_OUT_POSITION;",
                     "",
                     {"Invalid semantic found: VS_OUT_POSITION\n"},
                     false,
                     kPositionUv,
                     1},
        SSectionCase{"EvaluationFails",
                     "vec2 uv : VS_UV; float f : VS_INSTANCEID = KOR_CULL_BACK;",
                     "",
                     {"Invalid const variable: KOR_CULL_BACK"},
                     false,
                     kPositionUv,
                     1}),
    SectionName);

// A stage without an attribute block is valid: the call succeeds, keeps the text it was given and
// lists nothing. The formats are empty too, which shows that they are not asked for unless an
// attribute needs them.
TEST(AttributeSectionTest, NullBlockAddsNothing) {
    SGLSLRig rig(kGLSL430);
    std::string text = "before";
    Values attributes;
    EXPECT_TRUE(rig.generator.CreateShaderAttribute(text, attributes, nullptr, {}));
    EXPECT_EQ(text, "before");
    EXPECT_TRUE(attributes.empty());
}

// Input and output cases carry the text of each target.
struct STargetSectionCase : testsupport::SLabelledCase {
    // Read by the output test, which builds its block header from it. The input test parses a
    // fragment block whatever stands here, so its rows give Fragment.
    EShaderStage stage;
    std::string block;
    std::string glsl430;  // the section, or the joined messages after "!"
    // Follows the same "!" convention as the GLSL 4.30 text. The two cells can differ in kind as
    // well as in wording: a NumberedColour row succeeds on one target and fails on the other.
    std::string webGL10;
    // The size of the list after the call, the same for both targets even where only one of them
    // fails.
    size_t values;
};

// A failing section's messages, joined, after "!".
std::string Failure(const Messages& messages) {
    // The mark keeps a failure apart from a section, which does not start with "!". A section that
    // fails without any message gives the bare "!", and the DeclaresNothing rows expect exactly
    // that, while an empty but successful section gives an empty text.
    return "!" + JoinMessages(messages);
}

// The rows run under Rows/InputSectionTest. The plain tests of the same suite name below do not
// use this fixture.
class InputSectionTest : public ::testing::TestWithParam<STargetSectionCase> {};

// The call takes neither a stage nor a target flag. The target comes from the device that the rig
// gave the generator, and it decides whether integers get the flat qualifier.
TEST_P(InputSectionTest, DeclaresEachInput) {
    const auto& c = GetParam();
    const auto shader = ParseStage("input fragment\n{\n" + c.block + "\n}\n", EShaderStage::Fragment);
    ASSERT_TRUE(shader->input);
    for (const STarget& target : kTargets) {
        SCOPED_TRACE(target.label);
        SGLSLRig rig(target);
        std::string text;
        Values inputs;
        const bool ok = rig.generator.CreateShaderInput(text, inputs, shader->input);
        // One comparison covers both outcomes. A section that succeeds where a failure is expected
        // shows its text without the "!" and fails the row, and the reverse shows the messages in
        // the test output.
        EXPECT_EQ(ok ? text : Failure(rig.generator.GetCompileStatus()->errorMessages),
                  target.webGL10 ? c.webGL10 : c.glsl430);
        // Counts the refused inputs too. In the Bool row the section fails at b, but both
        // statements are already listed, so the count is 2.
        EXPECT_EQ(inputs.size(), c.values);
    }
}

// The lines keep the source order, unlike attributes, which follow a table. Two failures differ in
// how far they get. DeclaresNothing lists three entries, then stops at foo without a message and
// does not reach the complaint about bool b. EvaluationFails stops while the list is being made:
// uv is in it, f is not, and b is not looked at, so the count is 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, InputSectionTest,
    ::testing::Values(
        STargetSectionCase{"InSourceOrder", EShaderStage::Fragment, "vec4 tint; vec2 uv; mat3 basis;",
                           "IN vec4 tint;\nIN vec2 uv;\nIN mat3 basis;\n",
                           "IN vec4 tint;\nIN vec2 uv;\nIN mat3 basis;\n", 3},
        STargetSectionCase{"SemanticIsNotRead", EShaderStage::Fragment, "vec2 uv : VS_UV;", "IN vec2 uv;\n",
                           "IN vec2 uv;\n", 1},
        STargetSectionCase{"EmptyBlock", EShaderStage::Fragment, "", "", "", 0},
        STargetSectionCase{"ReservedNamesPrefixed", EShaderStage::Fragment, "vec2 sample; int filter;",
                           "IN vec2 kor_sample;\nflat IN int kor_filter;\n",
                           "IN vec2 kor_sample;\nIN int kor_filter;\n", 2},
        // GLSL 4.30 interpolates no integer: it needs the flat qualifier.
        STargetSectionCase{"Integers", EShaderStage::Fragment, "int id; ivec2 a; ivec3 b; ivec4 c;",
                           "flat IN int id;\nflat IN ivec2 a;\nflat IN ivec3 b;\nflat IN ivec4 c;\n",
                           "IN int id;\nIN ivec2 a;\nIN ivec3 b;\nIN ivec4 c;\n", 4},
        STargetSectionCase{"Bool", EShaderStage::Fragment, "vec2 uv; bool b;",
                           "!bool cannot be used in Input. / InputName: b\n",
                           "!bool cannot be used in Input. / InputName: b\n", 2},
        STargetSectionCase{"Sampler", EShaderStage::Fragment, "Texture2D t;",
                           "!Texture2D cannot be used in Input. / InputName: t\n",
                           "!Texture2D cannot be used in Input. / InputName: t\n", 1},
        // Every statement is evaluated before the first line is checked.
        STargetSectionCase{"DeclaresNothing", EShaderStage::Fragment, "vec2 uv; foo; bool b;", "!", "!", 3},
        STargetSectionCase{
            "EvaluationFails", EShaderStage::Fragment, "vec2 uv; float f = KOR_CULL_BACK; bool b;",
            "!Invalid const variable: KOR_CULL_BACK", "!Invalid const variable: KOR_CULL_BACK", 1}),
    [](const auto& info) { return std::string(info.param.label); });

// The vertex stage writes its position output to gl_Position, which is no
// varying: the fragment input of that name reads the window position. An
// input named like another output of the vertex stage stays a varying.
TEST(InputSectionTest, InputNamedLikeThePositionOutputReadsTheWindowPosition) {
    // The fragment block lists texCoord before clipPos, so the expected lines also show that the
    // macro takes the place of the declaration in source order and is not moved to the front.
    const std::string pass =
        "attribute { vec3 position : VS_POSITION; }\n"
        "output vertex { vec4 clipPos : VS_OUT_POSITION; vec2 texCoord; }\n"
        "shader vertex { void main() { clipPos = vec4(position, 1.0); texCoord = position.xy; } }\n"
        "input fragment { vec2 texCoord; vec4 clipPos; }\n"
        "output fragment { vec4 color : FS_COLOR; }\n"
        "shader fragment { void main() { color = clipPos * texCoord.x; } }\n";
    for (const STarget& target : kTargets) {
        SCOPED_TRACE(target.label);
        SGLSLRig rig(target);
        // This needs a whole generation. The section call gets just the fragment block, while the
        // name of the position output comes from the vertex stage of the same pass.
        const SGenerated result = Generate(rig.generator, ParseShader(ShaderText({pass})));
        ASSERT_TRUE(result.ok) << JoinMessages(result.messages);
        const std::string code = result.Code(0, EShaderStage::Fragment);
        // Two consecutive lines are searched as one text, so texCoord must stay a declared varying
        // and clipPos must follow directly as a macro.
        EXPECT_NE(code.find("IN vec2 texCoord;\n#define clipPos gl_FragCoord\n"), std::string::npos) << code;
        // A declaration next to the macro would be rewritten by it into one of gl_FragCoord, so
        // its absence is checked as well.
        EXPECT_EQ(code.find("IN vec4 clipPos;"), std::string::npos) << code;
        // The engine's record of the inputs still lists it.
        ASSERT_EQ(result.Stage(0, EShaderStage::Fragment)->inputs.size(), 2u);
        // Index 1, because the list keeps the source order. The entry keeps the shader's name and
        // not the name of the built-in variable.
        EXPECT_EQ(result.Stage(0, EShaderStage::Fragment)->inputs[1]->name, "clipPos");
    }
}

// A stage without an input block succeeds and keeps the text it was given, the same contract as
// for attributes.
TEST(InputSectionTest, NullBlockAddsNothing) {
    SGLSLRig rig(kGLSL430);
    std::string text = "before";
    Values inputs;
    EXPECT_TRUE(rig.generator.CreateShaderInput(text, inputs, nullptr));
    EXPECT_EQ(text, "before");
}

class OutputSectionTest : public ::testing::TestWithParam<STargetSectionCase> {};

// Unlike inputs, the output call takes both the stage and the WebGL 1.0 flag: the same semantic is
// written differently per stage, for example FS_COLOR is a macro in a WebGL 1.0 fragment stage and
// a varying in a vertex stage.
TEST_P(OutputSectionTest, FollowsTheTargetStageAndSemanticTable) {
    const auto& c = GetParam();
    // The header must name the stage that is passed to ParseStage and to the generator below. The
    // rows hold vertex and fragment stages only, so two names are enough.
    const char* stageName = c.stage == EShaderStage::Vertex ? "vertex" : "fragment";
    const auto shader = ParseStage(std::string("output ") + stageName + "\n{\n" + c.block + "\n}\n", c.stage);
    ASSERT_TRUE(shader->output);
    for (const STarget& target : kTargets) {
        SCOPED_TRACE(target.label);
        SGLSLRig rig(target);
        std::string text;
        Values outputs;
        const bool ok =
            rig.generator.CreateShaderOutput(text, outputs, c.stage, target.webGL10, shader->output);
        // As in the input test, the joined messages stand in for the text on failure, and the
        // column is picked by the target's flag.
        EXPECT_EQ(ok ? text : Failure(rig.generator.GetCompileStatus()->errorMessages),
                  target.webGL10 ? c.webGL10 : c.glsl430);
        EXPECT_EQ(outputs.size(), c.values);
    }
}

const char kMRT[] = "!WebGL1 does not support MRT.\n";

INSTANTIATE_TEST_SUITE_P(
    Rows, OutputSectionTest,
    ::testing::Values(
        STargetSectionCase{"FragmentColor", EShaderStage::Fragment, "vec4 c : FS_COLOR;", "OUT vec4 c;\n",
                           "#define c gl_FragColor\n", 1},
        STargetSectionCase{"FragmentColorAndDepth", EShaderStage::Fragment,
                           "vec4 c : FS_COLOR; float d : FS_DEPTH;", "OUT vec4 c;\n#define d gl_FragDepth\n",
                           "#define c gl_FragColor\n#define d gl_FragDepth\n", 2},
        STargetSectionCase{"FragmentReservedNamesPrefixed", EShaderStage::Fragment,
                           "vec4 sample : FS_COLOR; float filter : FS_DEPTH;",
                           "OUT vec4 kor_sample;\n#define kor_filter gl_FragDepth\n",
                           "#define kor_sample gl_FragColor\n#define kor_filter gl_FragDepth\n", 2},
        STargetSectionCase{"VertexReservedNamesPrefixed", EShaderStage::Vertex,
                           "vec4 output : VS_OUT_POSITION; vec2 input;",
                           "#define kor_output gl_Position\nOUT vec2 kor_input;\n",
                           "#define kor_output gl_Position\nOUT vec2 kor_input;\n", 2},
        STargetSectionCase{"FragmentColorNotVec4", EShaderStage::Fragment, "vec3 c : FS_COLOR;",
                           "!FS_COLOR must be vec4.\n", "!FS_COLOR must be vec4.\n", 1},
        STargetSectionCase{"FragmentDepthNotFloat", EShaderStage::Fragment,
                           "vec4 c : FS_COLOR; int d : FS_DEPTH;", "!FS_DEPTH must be float.\n",
                           "!FS_DEPTH must be float.\n", 2},
        // Numbered colours need no particular type, but WebGL 1.0 has only one.
        STargetSectionCase{"NumberedColour", EShaderStage::Fragment, "vec3 c : FS_COLOR2;", "OUT vec3 c;\n",
                           kMRT, 1},
        STargetSectionCase{"NumberedColourVec4", EShaderStage::Fragment, "vec4 c : FS_COLOR1;",
                           "OUT vec4 c;\n", kMRT, 1},
        STargetSectionCase{"FragmentWithoutSemantic", EShaderStage::Fragment, "vec4 c;", "OUT vec4 c;\n",
                           kMRT, 1},
        // A fragment result is never interpolated: no flat qualifier.
        STargetSectionCase{"FragmentIntegerColour", EShaderStage::Fragment, "ivec4 ids : FS_COLOR1;",
                           "OUT ivec4 ids;\n", kMRT, 1},
        STargetSectionCase{"FragmentMatrix", EShaderStage::Fragment, "mat4 m : FS_COLOR1;",
                           "!mat4 cannot be used in Output. / OutputName: m\n", kMRT, 1},
        // The semantic is not checked against the stage.
        STargetSectionCase{"PositionInTheFragmentStage", EShaderStage::Fragment, "vec4 p : VS_OUT_POSITION;",
                           "#define p gl_Position\n", kMRT, 1},
        STargetSectionCase{"VertexPositionAndVaryings", EShaderStage::Vertex,
                           "vec4 p : VS_OUT_POSITION; vec2 uv; mat4 m;",
                           "#define p gl_Position\nOUT vec2 uv;\nOUT mat4 m;\n",
                           "#define p gl_Position\nOUT vec2 uv;\nOUT mat4 m;\n", 3},
        STargetSectionCase{"VertexPositionNotVec4", EShaderStage::Vertex, "vec3 p : VS_OUT_POSITION;",
                           "!VS_OUT_POSITION must be vec4.\n", "!VS_OUT_POSITION must be vec4.\n", 1},
        STargetSectionCase{"DepthInTheVertexStage", EShaderStage::Vertex, "float d : FS_DEPTH;",
                           "#define d gl_FragDepth\n", "#define d gl_FragDepth\n", 1},
        STargetSectionCase{"ColourInTheVertexStage", EShaderStage::Vertex,
                           "vec4 c : FS_COLOR; vec3 c1 : FS_COLOR1;", "OUT vec4 c;\nOUT vec3 c1;\n",
                           "OUT vec4 c;\nOUT vec3 c1;\n", 2},
        STargetSectionCase{"ColourInTheVertexStageNotVec4", EShaderStage::Vertex, "vec2 c : FS_COLOR;",
                           "!FS_COLOR must be vec4.\n", "!FS_COLOR must be vec4.\n", 1},
        STargetSectionCase{"VertexIntegers", EShaderStage::Vertex, "int id; ivec2 cell;",
                           "flat OUT int id;\nflat OUT ivec2 cell;\n", "OUT int id;\nOUT ivec2 cell;\n", 2},
        STargetSectionCase{"VertexBool", EShaderStage::Vertex, "bool b;",
                           "!bool cannot be used in Output. / OutputName: b\n",
                           "!bool cannot be used in Output. / OutputName: b\n", 1},
        STargetSectionCase{"VertexSampler", EShaderStage::Vertex, "samplerCube s;",
                           "!samplerCube cannot be used in Output. / OutputName: s\n",
                           "!samplerCube cannot be used in Output. / OutputName: s\n", 1},
        STargetSectionCase{"DeclaresNothing", EShaderStage::Vertex, "vec4 p : VS_OUT_POSITION; foo;", "!",
                           "!", 2},
        STargetSectionCase{
            "EvaluationFails", EShaderStage::Vertex, "vec4 p : VS_OUT_POSITION = KOR_CULL_BACK;",
            "!Invalid const variable: KOR_CULL_BACK", "!Invalid const variable: KOR_CULL_BACK", 0}),
    [](const auto& info) { return std::string(info.param.label); });

// --- defines ---

// The text between the in/out macros and the first section line.
std::string DefinesOf(const std::string& code, const std::string& firstSection) {
    // The last in/out macro line of each set. "OUT out" ends both GLSL 4.30 sets and "OUT varying"
    // the WebGL 1.0 vertex set. The WebGL 1.0 fragment set has no OUT macro, so its texture line
    // is the mark. If the generator adds a macro behind one of these, it shows up as part of the
    // defines.
    const std::string inOutEnd[] = {"#define OUT out\n", "#define OUT varying\n",
                                    "#define texture texture2D\n"};
    size_t start = std::string::npos;
    for (const std::string& end : inOutEnd) {
        const size_t at = code.find(end);
        if (at != std::string::npos) {
            // Starts behind the mark, so the macros themselves are left out. For "#define OUT
            // out\n#define FOG\nIN vec3 KOR_Pos;\n" and the section line "IN vec3 KOR_Pos;\n" the
            // result is "#define FOG\n".
            start = at + end.size();
            break;
        }
    }
    // With no mark found, start is npos; the search then begins beyond the text and finds nothing.
    // Both cases end in "<missing>", which matches no expected define block and so fails the
    // comparison with a readable value instead of throwing from substr.
    const size_t end = code.find(firstSection, start);
    return start == std::string::npos || end == std::string::npos ? "<missing>"
                                                                  : code.substr(start, end - start);
}

// One row is a switch setting with the defines and the packed values of both stages. The
// expectations hold for both targets, since aliases and platform macros do not depend on the GLSL
// version.
struct SPlatformDefinesCase : testsupport::SLabelledCase {
    std::string passHead;  // pass-level pragmas and blocks
    bool variance;         // no text sets the variance switch
    std::string vertex;    // the vertex stage's platform defines
    std::string fragment;
    // Uniforms first, samplers after them, in the order in which the test joins the two lists. The
    // order differs from the alias lines: KOR_SHADOWMAP has the first alias but comes last here.
    std::vector<std::string> vertexValues;  // the stage's packed values and samplers
    std::vector<std::string> fragmentValues;
};

// The rows come from the Switches instantiation below.
class PlatformDefinesTest : public ::testing::TestWithParam<SPlatformDefinesCase> {};

TEST_P(PlatformDefinesTest, AliasesAndMacrosBySwitchAndColourSpace) {
    const auto& c = GetParam();
    const auto shader = ParseShader(ShaderText({c.passHead + kMinimalPass}));
    ASSERT_TRUE(shader);
    // Written straight into the parsed pass before the generation. The row's value is assigned in
    // each case, so a row that wants the switch has to say so in its variance field and not in its
    // text.
    std::get<1>(shader->passes.front())->extension.varianceShadowMap = c.variance;
    for (const STarget& target : kTargets) {
        SCOPED_TRACE(target.label);
        SGLSLRig rig(target);
        const SGenerated result = Generate(rig.generator, shader);
        ASSERT_TRUE(result.ok) << JoinMessages(result.messages);
        // The position attribute is the first section line of the minimal vertex stage, so
        // everything between the macros and it counts as defines.
        EXPECT_EQ(DefinesOf(result.Code(0, EShaderStage::Vertex), "IN vec3 KOR_Pos;\n"), c.vertex);
        // The first section line of the fragment stage depends on the target: WebGL 1.0 turns the
        // output into a macro, GLSL 4.30 declares it. The lower case in "#define color" matters,
        // because the platform defines hold an upper-case NUVL_COLOR_SPACE name that must not end
        // the range early.
        EXPECT_EQ(
            DefinesOf(result.Code(0, EShaderStage::Fragment), target.webGL10 ? "#define color" : "OUT vec4"),
            c.fragment);
        for (const auto stage : {EShaderStage::Vertex, EShaderStage::Fragment}) {
            const auto record = result.Stage(0, stage);
            // Joins both lists of the record, so one comparison covers which values the switch
            // adds and into which of the two lists they go.
            std::vector<std::string> names = Names(record->uniforms);
            for (const std::string& name : Names(record->samplers)) {
                names.push_back(name);
            }
            EXPECT_EQ(names, stage == EShaderStage::Vertex ? c.vertexValues : c.fragmentValues);
        }
    }
}

// The block that closes the platform defines of a pass without a colour space of its own: linear
// is the default. The aliases of the switches stand in front of it.
const std::string kLinear = "#define NUVL_PLATFORM_KORVANTE\n#define NUVL_COLOR_SPACE_IS_LINEAR\n";
// These two strings are joined in front of a pass, so each must keep its line break: a directive
// ends with its line.
const std::string kShadowPragma = "#pragma nuvl_enabled_extension normal_shadowmap\n";
const std::string kInstancePragma = "#pragma nuvl_enabled_extension instance_data_map\n";
// Maps the name that shaders use to the name that the vertex stage declares. The stage suffix
// keeps the same built-in apart in the two stages.
const std::string kVertexShadowAlias = "#define KOR_MATRIX_SHADOW_VP KOR_MATRIX_SHADOW_VP_vertex\n";
// The three instancing aliases in their fixed print order: the map first and then its two
// parameters.
const std::string kVertexInstanceAliases =
    "#define KOR_INSTANCE_DATA_MAP KOR_INSTANCE_DATA_MAP_vertex\n"
    "#define KOR_INSTANCE_DATA_PARAM_0 KOR_INSTANCE_DATA_PARAM_0_vertex\n"
    "#define KOR_INSTANCE_DATA_PARAM_1 KOR_INSTANCE_DATA_PARAM_1_vertex\n";

INSTANTIATE_TEST_SUITE_P(
    Switches, PlatformDefinesTest,
    ::testing::Values(
        SPlatformDefinesCase{"NoSwitchLinear", "", false, kLinear, kLinear, {}, {}},
        SPlatformDefinesCase{"Gamma",
                             "renderparam { int kor_color_space = KOR_COLOR_SPACE_GAMMA; }\n",
                             false,
                             "#define NUVL_PLATFORM_KORVANTE\n#define NUVL_COLOR_SPACE_IS_GAMMA\n",
                             "#define NUVL_PLATFORM_KORVANTE\n#define NUVL_COLOR_SPACE_IS_GAMMA\n",
                             {},
                             {}},
        SPlatformDefinesCase{"ColourSpaceTwo",
                             "renderparam { int kor_color_space = 2; }\n",
                             false,
                             "#define NUVL_PLATFORM_KORVANTE\n",
                             "#define NUVL_PLATFORM_KORVANTE\n",
                             {},
                             {}},
        SPlatformDefinesCase{
            "NormalShadow",
            kShadowPragma,
            false,
            kVertexShadowAlias + kLinear,
            "#define KOR_SHADOWMAP KOR_SHADOWMAP_fragment\n"
            "#define KOR_SHADOW_PARAM_0 KOR_SHADOW_PARAM_0_fragment\n"
            "#define KOR_SHADOW_PARAM_1 KOR_SHADOW_PARAM_1_fragment\n" +
                kLinear,
            {},
            {"KOR_SHADOW_PARAM_0_fragment", "KOR_SHADOW_PARAM_1_fragment", "KOR_SHADOWMAP_fragment"}},
        SPlatformDefinesCase{"Instancing",
                             kInstancePragma,
                             false,
                             kVertexInstanceAliases + kLinear,
                             kLinear,
                             {"KOR_INSTANCE_DATA_PARAM_0_vertex", "KOR_INSTANCE_DATA_PARAM_1_vertex",
                              "KOR_INSTANCE_DATA_MAP_vertex"},
                             {}},
        SPlatformDefinesCase{
            "ShadowAndInstancing",
            kInstancePragma + kShadowPragma,
            false,
            kVertexShadowAlias + kVertexInstanceAliases + kLinear,
            "#define KOR_SHADOWMAP KOR_SHADOWMAP_fragment\n"
            "#define KOR_SHADOW_PARAM_0 KOR_SHADOW_PARAM_0_fragment\n"
            "#define KOR_SHADOW_PARAM_1 KOR_SHADOW_PARAM_1_fragment\n" +
                kLinear,
            {"KOR_INSTANCE_DATA_PARAM_0_vertex", "KOR_INSTANCE_DATA_PARAM_1_vertex",
             "KOR_INSTANCE_DATA_MAP_vertex"},
            {"KOR_SHADOW_PARAM_0_fragment", "KOR_SHADOW_PARAM_1_fragment", "KOR_SHADOWMAP_fragment"}},
        // The vertex library's korCalcShadowCoord reads the shadow matrix for either switch.
        SPlatformDefinesCase{"VarianceShadowAliasesOnlyTheShadowMatrix",
                             "",
                             true,
                             kVertexShadowAlias + kLinear,
                             kLinear,
                             {},
                             {}}),
    [](const auto& info) { return std::string(info.param.label); });

// Only name-only defines of the stage program print, then the variant
// keywords that the host switches on.
TEST(DefineLinesTest, NameOnlyDefinesThenVariantKeywords) {
    // The fragment part stands before the vertex part on purpose of mixing: the order of blocks in
    // the source does not decide where the defines go. The vertex program holds name-only defines,
    // one with a value and one with a parameter, and USE_FOG twice.
    const auto shader = ParseShader(ShaderText(
        {"variant { int RIM = 1; int FOG = 0; int DUST; }\n" + kMinimalFragment +
         "attribute { vec3 position : VS_POSITION; }\n"
         "output vertex { vec4 clipPos : VS_OUT_POSITION; }\n"
         "shader vertex\n{\n"
         "#define USE_FOG\n#define SCALE 2.0\n#define SQ(x) x*x\n#define USE_RIM\n#define USE_FOG\n"
         "void main() { clipPos = vec4(position, SCALE); }\n}\n"}));
    SGLSLRig rig(kGLSL430);
    // The map names FOG with false, DUST with true, and SNOW, which the shader does not declare.
    // RIM is declared with the value 1 but is missing from the map.
    const SGenerated result =
        Generate(rig.generator, shader, {}, {{"FOG", false}, {"DUST", true}, {"SNOW", true}});
    ASSERT_TRUE(result.ok) << JoinMessages(result.messages);
    // The program's own defines come first, in source order and with the repeated USE_FOG. DUST
    // and FOG follow in name order, not in the order of the variant block. FOG prints although the
    // map holds false for it: being named by the host turns a declared keyword on, and the mapped
    // value does not matter.
    EXPECT_EQ(DefinesOf(result.Code(0, EShaderStage::Vertex), "IN vec3 KOR_Pos;\n"),
              kLinear + "#define USE_FOG\n#define USE_RIM\n#define USE_FOG\n#define DUST\n#define FOG\n");
    // Variant keywords reach both stages, while a stage program's own defines stay in its stage:
    // no USE_FOG or USE_RIM here.
    EXPECT_EQ(DefinesOf(result.Code(0, EShaderStage::Fragment), "OUT vec4"),
              kLinear + "#define DUST\n#define FOG\n");
    // The record lists the declared keywords with their final state. FOG is true despite the false
    // given by the host, RIM is false despite its value 1 in the shader, and the undeclared SNOW
    // is left out.
    const std::map<std::string, bool> keywords = {{"DUST", true}, {"FOG", true}, {"RIM", false}};
    EXPECT_EQ(std::get<1>(result.descriptor->passes.front()).keywords, keywords);
}

// --- whole stage texts ---

const char kShadeLibrary[] =
    "#version 1\n"
    "nuvllib \"Test/Shade\"\n"
    "{\n"
    "\tvec4 shade(vec4 c) { return c * 2.0; }\n"
    "}\n";

// One pass that uses each section once. The attributes are written out of the engine's order, the
// program includes a library that nobody registers next to one that exists, and both built-in and
// declared uniforms are read. Changing it means changing the whole expected texts and value lists
// below.
const char kAssemblyPass[] =
    "variant { int FOG = 0; }\n"
    "attribute { vec2 uv : VS_UV; vec3 position : VS_POSITION; vec4 weights : VS_BLENDWEIGHT; }\n"
    "output vertex { vec4 clipPos : VS_OUT_POSITION; vec2 texCoord; }\n"
    "uniform vertex { float wave; }\n"
    "shader vertex\n"
    "{\n"
    "#define USE_WAVE\n"
    "void main() { clipPos = KOR_MATRIX_P * vec4(position, wave); texCoord = uv; }\n"
    "}\n"
    "input fragment { vec2 texCoord; }\n"
    "output fragment { vec4 color : FS_COLOR; }\n"
    "uniform fragment { vec4 baseColor; Texture2D tex; }\n"
    "shader fragment\n"
    "{\n"
    "#include \"Test/Missing\"\n"
    "#include \"Test/Shade\"\n"
    "void main() { color = shade(korTexture(tex, texCoord)) * baseColor * KOR_TIME; }\n"
    "}\n";

// Takes the expected platform library from its own source function, without shadow and in linear
// space, as kAssemblyPass asks for neither a shadow nor another colour space. The test thus checks
// that the library is placed whole and in the right spot; changes inside the library do not break
// it.
std::string PlatformLibrary(graphgl::CGraph& device, EShaderStage stage) {
    std::string text;
    nuvllib::GetPlatformLibSource(text, &device, false, stage, gcommon::kNoShadow, false, false,
                                  gcommon::EColorSpace::Linear);
    return text;
}

// Runs on three targets. The two WebGL 1.0 ones differ in the extension lines of the fragment
// stage.
class StageTextTest : public ::testing::TestWithParam<STarget> {};

// Every piece in its place, nothing between them.
TEST_P(StageTextTest, PiecesInTheirOrder) {
    const STarget& target = GetParam();
    SGLSLRig rig(target);
    // FOG is passed as false and still expected as a define, by the same rule as in
    // DefineLinesTest: a declared keyword that the map names is on.
    const SGenerated result = Generate(rig.generator, ParseShader(ShaderText({kAssemblyPass})),
                                       CompileLibraries({{"shade", kShadeLibrary}}), {{"FOG", false}});
    ASSERT_TRUE(result.ok) << JoinMessages(result.messages);

    // The stage's packed block has a fixed size that paddings fill up. WebGL 1.0 has 19 vec4,
    // which is 76 floats: wave takes one, and the paddings numbered 0 to 74 take the other 75,
    // starting at register 0, component 1. The matrices stand in front as uniforms of their own on
    // WebGL 1.0 and inside the buffer on GLSL 4.30.
    const std::string vertexUniforms =
        target.webGL10 ? kVertexMatricesWebGL10 +
                             std::string(
                                 "uniform vec4 g_KOR_Vec4Array_vertex[19];\n"
                                 "\t#define wave g_KOR_Vec4Array_vertex[0].x\n") +
                             WebGL10Paddings("g_KOR_Vec4Array_vertex", 0, 74, 0, 1)
                       : "layout(std140) uniform ConstantBuffer0 {\n" + VertexMatrices430() +
                             "\tfloat wave_vertex;\n" + Std140Paddings(0, 74) + "};\n";
    // The fixed order of the pieces: version, in/out macros, platform defines, the program's
    // defines, variant keywords, attributes, outputs, uniforms, platform library, program.
    // Position comes before uv here although the pass declares uv first.
    const std::string vertex =
        std::string(target.webGL10 ? "#version 120\n#define IN attribute\n#define OUT varying\n"
                                   : "#version 430 core\n#define IN in\n#define OUT out\n") +
        "#define NUVL_PLATFORM_KORVANTE\n#define NUVL_COLOR_SPACE_IS_LINEAR\n"
        "#define USE_WAVE\n#define FOG\n"
        "IN vec3 KOR_Pos;\n#define position KOR_Pos\n"
        "IN vec2 KOR_Tex;\n#define uv KOR_Tex\n"
        "IN vec4 KOR_Weight;\n#define weights KOR_Weight\n"
        "#define clipPos gl_Position\nOUT vec2 texCoord;\n" +
        vertexUniforms + PlatformLibrary(rig.device, EShaderStage::Vertex) +
        "void main(){\n"
        // A GLSL 4.30 uniform is read under its stage name.
        "\tclipPos = KOR_MATRIX_P_vertex * vec4(position, " +
        (target.webGL10 ? "wave" : "wave_vertex") +
        ");\n"
        "\ttexCoord = uv;\n"
        "}\n";
    // The whole text is compared, so an extra blank line or a doubled piece fails as well as a
    // missing one.
    EXPECT_EQ(result.Code(0, EShaderStage::Vertex), vertex);

    // KOR_TIME follows the declared uniforms because the program reads it. The block has 30 vec4,
    // or 120 floats: baseColor takes 4, KOR_TIME 1, and the paddings 75 to 189 the other 115, from
    // register 1, component 1 on. The padding numbers go on from the vertex stage's last one, 74,
    // so no name occurs in both stages.
    const std::string fragmentUniforms = target.webGL10
                                             ? "uniform vec4 g_KOR_Vec4Array_fragment[30];\n"
                                               "\t#define baseColor g_KOR_Vec4Array_fragment[0]\n"
                                               "\t#define KOR_TIME_fragment g_KOR_Vec4Array_fragment[1].x\n" +
                                                   WebGL10Paddings("g_KOR_Vec4Array_fragment", 75, 189, 1, 1)
                                             : "layout(std140) uniform ConstantBuffer2 {\n"
                                               "\tvec4 baseColor_fragment;\n"
                                               "\tfloat KOR_TIME_fragment;\n" +
                                                   Std140Paddings(75, 189) + "};\n";
    // The GLSL 4.30 head; the WebGL 1.0 targets replace it as a whole below.
    std::string fragmentHead =
        "#version 430 core\n#define IN in\n#define textureCube texture\n#define OUT out\n";
    if (target.webGL10) {
        // The extension lines stand directly behind the version line and ahead of any macro. GLSL
        // wants #extension before the first non-preprocessor token, and this order ensures it.
        // They appear only for the target whose device supports LOD.
        fragmentHead = std::string("#version 120\n") + (target.textureLod == 1 ? kLodExtensions : "") +
                       "#define IN varying\n#define texture texture2D\n";
    }
    // The included library's function stands between the platform library and the stage program,
    // so it may call platform functions and be called by main. The unregistered Test/Missing
    // leaves no trace. The assignment to the colour output is wrapped in korLineartoGamma because
    // the pass works in linear space.
    const std::string fragment = fragmentHead +
                                 "#define NUVL_PLATFORM_KORVANTE\n#define NUVL_COLOR_SPACE_IS_LINEAR\n"
                                 "#define FOG\n"
                                 "IN vec2 texCoord;\n" +
                                 (target.webGL10 ? "#define color gl_FragColor\n" : "OUT vec4 color;\n") +
                                 fragmentUniforms + "uniform sampler2D tex;\n" +
                                 PlatformLibrary(rig.device, EShaderStage::Fragment) +
                                 "vec4 shade(vec4 c){\n"
                                 "\treturn c * 2.0;\n"
                                 "}\n"
                                 "void main(){\n"
                                 "\tcolor = korLineartoGamma(shade(korTexture(tex, texCoord)) * " +
                                 (target.webGL10 ? "baseColor" : "baseColor_fragment") +
                                 " * KOR_TIME_fragment);\n"
                                 "}\n";
    // The fragment text must not hold USE_WAVE, which belongs to the vertex program, but it does
    // hold FOG.
    EXPECT_EQ(result.Code(0, EShaderStage::Fragment), fragment);
}

TEST_P(StageTextTest, StageRecordsHoldTheirValueLists) {
    // Runs without a keyword map, so no variant is on. The value lists do not depend on that.
    SGLSLRig rig(GetParam());
    const SGenerated result = Generate(rig.generator, ParseShader(ShaderText({kAssemblyPass})),
                                       CompileLibraries({{"shade", kShadeLibrary}}));
    ASSERT_TRUE(result.ok) << JoinMessages(result.messages);
    ASSERT_EQ(result.descriptor->name, "Test");
    ASSERT_EQ(result.descriptor->passes.size(), 1u);
    // Each entry of the descriptor's passes is a pair: the pass record first, its variant with the
    // keywords second.
    const auto& pass = std::get<0>(result.descriptor->passes.front());
    EXPECT_EQ(pass.drawPath, gcommon::EDrawPath::Geometry_Opaque);
    EXPECT_EQ(pass.stages.size(), 2u);
    const auto vertex = result.Stage(0, EShaderStage::Vertex);
    const auto fragment = result.Stage(0, EShaderStage::Fragment);
    ASSERT_TRUE(vertex && fragment);
    // The stage field inside a record keeps -1. Which stage a record belongs to is known from its
    // key in the pass's stage map, so code must not read it from the record.
    EXPECT_EQ(static_cast<int>(vertex->stage), -1);
    EXPECT_EQ(static_cast<int>(fragment->stage), -1);
    // Blend attributes are declared and listed like every attribute.
    EXPECT_EQ(Names(vertex->attributes), (std::vector<std::string>{"uv", "position", "weights"}));
    // The vertex stage has no inputs in this list: what it reads from the mesh is listed as
    // attributes.
    EXPECT_TRUE(vertex->inputs.empty());
    EXPECT_EQ(Names(vertex->outputs), (std::vector<std::string>{"clipPos", "texCoord"}));
    // KOR_MATRIX_P is read by the program but not listed, since matrices are kept out of the
    // packed uniforms.
    EXPECT_EQ(Names(vertex->uniforms), (std::vector<std::string>{"wave"}));
    EXPECT_TRUE(vertex->samplers.empty());
    EXPECT_TRUE(fragment->attributes.empty());
    EXPECT_EQ(Names(fragment->inputs), (std::vector<std::string>{"texCoord"}));
    EXPECT_EQ(Names(fragment->outputs), (std::vector<std::string>{"color"}));
    // A declared uniform is listed under the shader's name, by which the engine sets it, even
    // though the GLSL 4.30 text reads baseColor_fragment. A built-in is listed under its stage
    // name, behind the declared ones.
    EXPECT_EQ(Names(fragment->uniforms), (std::vector<std::string>{"baseColor", "KOR_TIME_fragment"}));
    EXPECT_EQ(Names(fragment->samplers), (std::vector<std::string>{"tex"}));
    // Index 1 is KOR_TIME. The flag tells the engine's own value from one that the shader
    // declares.
    EXPECT_TRUE(fragment->uniforms[1]->isBuiltIn);
}

// The label names each target in the test output. The list is smaller than a full table because
// the expected texts are built from the target's flags and not written once per target.
INSTANTIATE_TEST_SUITE_P(Targets, StageTextTest, ::testing::Values(kGLSL430, kWebGL10, kWebGL10NoLod),
                         [](const auto& info) { return std::string(info.param.label); });

// A registered library descriptor without a program is skipped, like a name
// that no registered library declares.
TEST(StageTextTest, IncludedLibraryWithoutProgramPrintsNothing) {
    // The program is the minimal one plus an include, so any text that the include adds shows up
    // as a difference from the plain pass below.
    const std::string includingPass = kMinimalVertex +
                                      "output fragment { vec4 color : FS_COLOR; }\n"
                                      "shader fragment {\n#include \"Empty\"\n"
                                      "void main() { color = vec4(1.0); } }\n";
    // Made by hand, not by CompileLibraries, since the case needs a registered descriptor whose
    // program is null.
    Libraries libraries = {{"Empty", std::make_shared<SAstNUVLLibDescriptor>()}};
    libraries["Empty"]->program = nullptr;
    SGLSLRig rig(kGLSL430);
    const SGenerated result = Generate(rig.generator, ParseShader(ShaderText({includingPass})), libraries);
    ASSERT_TRUE(result.ok) << JoinMessages(result.messages);
    // A second generator, because passes pile up in the first. With its own rig, the plain text
    // stands at pass 0 too and shares no state with the first run.
    SGLSLRig plainRig(kGLSL430);
    const SGenerated plain = Generate(plainRig.generator, ParseShader(ShaderText({kMinimalPass})));
    ASSERT_TRUE(plain.ok) << JoinMessages(plain.messages);
    // Equality of the whole texts means that the empty library leaves not even a blank line.
    EXPECT_EQ(result.Code(0, EShaderStage::Fragment), plain.Code(0, EShaderStage::Fragment));
}

TEST(StageTextTest, FragmentStageWithoutColourSpaceDefine) {
    SGLSLRig rig(kGLSL430);
    const SGenerated result =
        Generate(rig.generator,
                 ParseShader(ShaderText({"renderparam { int kor_color_space = 2; }\n" + kMinimalPass})));
    ASSERT_TRUE(result.ok) << JoinMessages(result.messages);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix. The output declaration follows the platform line directly, which shows that no
    // colour space macro is printed for the value 2.
    EXPECT_EQ(result.Code(0, EShaderStage::Fragment)
                  .rfind("#version 430 core\n#define IN in\n#define textureCube texture\n#define OUT out\n"
                         "#define NUVL_PLATFORM_KORVANTE\nOUT vec4 color;\n",
                         0),
              0u);
    // The value is kept in the record as given, although no define was made for it.
    EXPECT_EQ(std::get<0>(result.descriptor->passes.front()).renderParam.colorSpace, 2);
}

// A shader with no pass is no error: the generation succeeds, sets the name and leaves the pass
// list empty.
TEST(GenerationTest, AShaderWithoutPasses) {
    SGLSLRig rig(kGLSL430);
    const SGenerated result = Generate(rig.generator, ParseShader("#version 1\nnuvl \"Empty\"\n{\n}\n"));
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.descriptor->name, "Empty");
    EXPECT_TRUE(result.descriptor->passes.empty());
    EXPECT_TRUE(result.messages.empty());
}

// The name is overwritten, the passes accumulate over Build calls.
TEST(GenerationTest, BuildCallsAccumulatePasses) {
    // Two passes from the first call, so the pass of the second call lands at index 2 of the same
    // descriptor.
    SGLSLRig rig(kGLSL430);
    ASSERT_TRUE(Generate(rig.generator, ParseShader(ShaderText({kMinimalPass, kMinimalPass}))).ok);
    const SGenerated second = Generate(
        rig.generator, ParseShader("#version 1\nnuvl \"Second\"\n{\npass Foreground_AlphaBlending\n{\n" +
                                   kMinimalPass + "}\n}\n"));
    ASSERT_TRUE(second.ok) << JoinMessages(second.messages);
    EXPECT_EQ(second.descriptor->name, "Second");
    ASSERT_EQ(second.descriptor->passes.size(), 3u);
    // The draw path is read from the pass header in the shader text, here a different one from the
    // passes made before.
    EXPECT_EQ(std::get<0>(second.descriptor->passes[2]).drawPath,
              gcommon::EDrawPath::Foreground_AlphaBlending);
}

// A library program is printed for each stage that includes it; the
// registrations of one stage do not reach the other.
TEST(GenerationTest, EachStagePrintsTheLibrariesItIncludes) {
    // Both stages include the same library and call its function. If the library were printed once
    // per pass or once per generation, one of the stages would call a function that its text does
    // not define.
    const std::string pass =
        "attribute { vec3 position : VS_POSITION; }\n"
        "output vertex { vec4 clipPos : VS_OUT_POSITION; }\n"
        "shader vertex { #include \"Test/Shade\"\n void main() { clipPos = shade(vec4(position, 1.0)); } }\n"
        "output fragment { vec4 color : FS_COLOR; }\n"
        "shader fragment { #include \"Test/Shade\"\n void main() { color = shade(vec4(1.0)); } }\n";
    SGLSLRig rig(kGLSL430);
    const Libraries libraries = CompileLibraries({{"shade", kShadeLibrary}});
    const SGenerated result = Generate(rig.generator, ParseShader(ShaderText({pass, pass})), libraries);
    ASSERT_TRUE(result.ok) << JoinMessages(result.messages);
    // Two passes with two stages give four texts, and each must define shade itself, since each is
    // compiled on its own.
    for (size_t p = 0; p < 2; ++p) {
        for (const auto stage : {EShaderStage::Vertex, EShaderStage::Fragment}) {
            EXPECT_NE(result.Code(p, stage).find("vec4 shade(vec4 c){\n"), std::string::npos);
        }
    }
}

// --- failures ---

struct SFailureCase : testsupport::SLabelledCase {
    // A constructor makes this type no aggregate, so the base is set by hand and the library map
    // can be left out of most rows. The parameters have the names of the members: inside the
    // parentheses the parameter is meant, and it is moved from.
    SFailureCase(const char* label, std::string failingPass, Messages messages,
                 std::map<std::string, std::string> libraries = {})
        : SLabelledCase{label},
          failingPass(std::move(failingPass)),
          messages(std::move(messages)),
          libraries(std::move(libraries)) {}

    std::string failingPass;
    // The inner cause comes first and the step that failed comes last. Some steps fail without a
    // cause, so a row may hold the step's line alone.
    Messages messages;
    // Maps a file name to library source text. These are compiled and registered in addition to
    // the core libraries.
    std::map<std::string, std::string> libraries;
};

class StageAssemblyFailureTest : public ::testing::TestWithParam<SFailureCase> {};

// The first pass succeeds and stays; the failing pass and the pass after it
// leave nothing in the descriptor.
TEST_P(StageAssemblyFailureTest, MessagesInnermostFirstAndEarlierPassesStay) {
    const auto& c = GetParam();
    // The core libraries are registered for each row, so rows about NUVLCore fail because a stage
    // does not include the library and not because it is unknown.
    Libraries libraries = CoreLibraries();
    for (auto& [name, library] : CompileLibraries(c.libraries)) {
        // emplace does not overwrite, so a row's library under a name that a core library has
        // would be ignored. Give such libraries names of their own.
        libraries.emplace(name, library);
    }
    SGLSLRig rig(kGLSL430);
    // The failing pass stands between two good ones. The first shows what is kept, the third that
    // the generation stops at the failure and does not go on with later passes.
    const SGenerated result = Generate(
        rig.generator, ParseShader(ShaderText({kMinimalPass, c.failingPass, kMinimalPass})), libraries);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messages, c.messages);
    // The name is set before the passes are generated, so it is there even when the generation
    // fails.
    EXPECT_EQ(result.descriptor->name, "Test");
    // Exactly one pass: a failing pass is not stored in part, even if its vertex stage was already
    // complete.
    ASSERT_EQ(result.descriptor->passes.size(), 1u);
    // The kept pass is still readable and its text starts with the version line, so the failure
    // has not touched it.
    EXPECT_EQ(result.Stage(0, EShaderStage::Fragment)->code.find("#version 430 core\n"), 0u);
}

// Compiling this library works, since a call to an unknown function is not noticed until the
// program is printed. The failure therefore belongs to the stage that includes it.
const char kBrokenLibrary[] =
    "#version 1\nnuvllib \"Test/Broken\"\n{\n\tvec4 broken(vec4 c) { return nowhere(c); }\n}\n";

// The last message tells which step fails. A broken library and a broken stage program give the
// same pair, because both are printed by the program step. MatrixInTheFragmentStage fails earlier,
// in the uniform step, although the mistake is in the program text: the values that a program
// reads are gathered before it is printed. Variant and Input fail with the step's line alone.
// UniformType and ReservedUniformName put a good uniform first, so the message must name the
// second one.
INSTANTIATE_TEST_SUITE_P(
    Steps, StageAssemblyFailureTest,
    ::testing::Values(
        SFailureCase{"RenderParam",
                     "renderparam { int kor_cull_mode = CULL_BOTH; }\n" + kMinimalPass,
                     {"Invalid const variable: CULL_BOTH", "Failed to generate RenderParam code.\n"}},
        SFailureCase{"Variant",
                     "variant { int FOG = -x; }\n" + kMinimalPass,
                     {"Failed to generate ShaderVariant code.\n"}},
        SFailureCase{"PositionInputOfAnotherType",
                     kMinimalVertex + "input fragment { vec3 clipPos; }\n" + kMinimalFragment,
                     {"Input clipPos reads the vertex position (gl_FragCoord) and must be vec4.\n",
                      "Failed to generate Input code.\n"}},
        SFailureCase{"Attribute",
                     "attribute { vec4 position : VS_POSITION; }\n"
                     "output vertex { vec4 clipPos : VS_OUT_POSITION; }\n"
                     "shader vertex { void main() { clipPos = position; } }\n" +
                         kMinimalFragment,
                     {"Attribute position type is incorrect. Correct type: vec3\n",
                      "Failed to generate Attribute code.\n"}},
        SFailureCase{"Input",
                     kMinimalPass + "input fragment { vec2 uv; foo; }\n",
                     {"Failed to generate Input code.\n"}},
        SFailureCase{
            "InputOfBoolType",
            kMinimalPass + "input fragment { bool lit; }\n",
            {"bool cannot be used in Input. / InputName: lit\n", "Failed to generate Input code.\n"}},
        SFailureCase{"Output",
                     kMinimalVertex + "output fragment { vec3 color : FS_COLOR; }\n"
                                      "shader fragment { void main() { color = vec3(1.0); } }\n",
                     {"FS_COLOR must be vec4.\n", "Failed to generate Output code.\n"}},
        SFailureCase{"LibraryProgram",
                     kMinimalVertex + "output fragment { vec4 color : FS_COLOR; }\n"
                                      "shader fragment { #include \"Test/Broken\"\n"
                                      " void main() { color = vec4(1.0); } }\n",
                     {"Undefined function nowhere found.\n", "Failed to generate Program code.\n"},
                     {{"broken", kBrokenLibrary}}},
        SFailureCase{"StageProgram",
                     kMinimalVertex + "output fragment { vec4 color : FS_COLOR; }\n"
                                      "shader fragment { void main() { color = nowhere(); } }\n",
                     {"Undefined function nowhere found.\n", "Failed to generate Program code.\n"}},
        SFailureCase{"NoFragmentProgram",
                     kMinimalVertex + "output fragment { vec4 color : FS_COLOR; }\n",
                     {"ShaderProgram is null.\n", "Failed to generate Program code.\n"}},
        // Each stage text defines only what its own programs define.
        SFailureCase{"FunctionOfTheOtherStage",
                     "attribute { vec3 position : VS_POSITION; }\n"
                     "output vertex { vec4 clipPos : VS_OUT_POSITION; }\n"
                     "shader vertex { vec4 helper() { return vec4(1.0); }\n"
                     " void main() { clipPos = helper(); } }\n"
                     "output fragment { vec4 color : FS_COLOR; }\n"
                     "shader fragment { void main() { color = helper(); } }\n",
                     {"Undefined function helper found.\n", "Failed to generate Program code.\n"}},
        SFailureCase{
            "LibraryOfTheOtherStage",
            "attribute { vec3 position : VS_POSITION; vec2 uv : VS_UV; }\n"
            "output vertex { vec4 clipPos : VS_OUT_POSITION; }\n"
            "shader vertex { #include \"NUVLCore/Texture\"\n"
            " void main() { clipPos = vec4(korCalcUVTransform(uv, vec4(1.0)), position.z, 1.0); } }\n"
            "output fragment { vec4 color : FS_COLOR; }\n"
            "shader fragment { void main() { color = vec4(korCalcUVTransform(vec2(0.0), vec4(1.0)), "
            "0.0, 1.0); } }\n",
            {"Undefined function korCalcUVTransform found.\n", "Failed to generate Program code.\n"}},
        SFailureCase{
            "UniformType",
            kMinimalPass + "uniform fragment { vec4 ok; vec3 tint; }\n",
            {"vec3 cannot be used in Uniform. / UniformName: tint\n", "Failed to generate Uniform code.\n"}},
        SFailureCase{"UniformEvaluation",
                     kMinimalPass + "uniform vertex { float f = KOR_CULL_BACK; }\n",
                     {"Invalid const variable: KOR_CULL_BACK", "Failed to generate Uniform code.\n"}},
        // The engine sets uniforms by name: a reserved one cannot be renamed.
        SFailureCase{"ReservedUniformName",
                     kMinimalPass + "uniform fragment { vec4 ok; float sample; }\n",
                     {"Uniform sample has a name that GLSL reserves; the engine sets uniforms by name, so it "
                      "must be renamed.\n",
                      "Failed to generate Uniform code.\n"}},
        SFailureCase{"ReservedSamplerName",
                     kMinimalPass + "uniform vertex { Texture2D filter; }\n",
                     {"Uniform filter has a name that GLSL reserves; the engine sets uniforms by name, so it "
                      "must be renamed.\n",
                      "Failed to generate Uniform code.\n"}},
        // A platform function that the stage's platform library lacks.
        SFailureCase{
            "ShadowAttenuationInTheVertexStage",
            "#pragma nuvl_enabled_extension normal_shadowmap\n"
            "attribute { vec3 position : VS_POSITION; }\n"
            "output vertex { vec4 clipPos : VS_OUT_POSITION; }\n"
            "shader vertex { void main() { clipPos = vec4(position, "
            "korCalcShadowAttenuation(vec4(position, 1.0), position)); } }\n" +
                kMinimalFragment,
            {"Undefined function korCalcShadowAttenuation found.\n", "Failed to generate Program code.\n"}},
        SFailureCase{
            "ShadowAttenuationWithoutShadow",
            kMinimalVertex + "output fragment { vec4 color : FS_COLOR; }\n"
                             "shader fragment { void main() {\n"
                             " color = vec4(korCalcShadowAttenuation(vec4(1.0), vec3(0.0))); } }\n",
            {"Undefined function korCalcShadowAttenuation found.\n", "Failed to generate Program code.\n"}},
        SFailureCase{"SkinMatrixWithoutSkinning",
                     "attribute { vec3 position : VS_POSITION; }\n"
                     "output vertex { vec4 clipPos : VS_OUT_POSITION; }\n"
                     "shader vertex { void main() {\n"
                     " clipPos = korCalcSkinMatrix(vec4(0.0), vec4(1.0)) * vec4(position, 1.0); } }\n" +
                         kMinimalFragment,
                     {"Undefined function korCalcSkinMatrix found.\n", "Failed to generate Program code.\n"}},
        SFailureCase{"InstanceColourInTheFragmentStage",
                     "#pragma nuvl_enabled_extension instance_data_map\n" + kMinimalVertex +
                         "output fragment { vec4 color : FS_COLOR; }\n"
                         "shader fragment { void main() { color = korCalcInstanceDiffuseColor(0.0); } }\n",
                     {"Undefined function korCalcInstanceDiffuseColor found.\n",
                      "Failed to generate Program code.\n"}},
        SFailureCase{
            "MatrixInTheFragmentStage",
            kMinimalVertex + "output fragment { vec4 color : FS_COLOR; }\n"
                             "shader fragment { void main() { color = KOR_MATRIX_V * vec4(1.0); } }\n",
            {"KOR_MATRIX_V cannot be used in the fragment stage.\n", "Failed to generate Uniform code.\n"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The platform library of a stage holds while that stage is generated only:
// a program printed on its own afterwards may call every platform row.
TEST(StageAssemblyFailureTest, PlatformLibraryOfAStageEndsWithIt) {
    // The first generation leaves the generator as it is after a stage without shadow, where a
    // call of korCalcShadowCoord would have been refused.
    SGLSLRig rig(kGLSL430);
    const SGenerated result = Generate(rig.generator, ParseShader(ShaderText({kMinimalPass})));
    ASSERT_TRUE(result.ok) << JoinMessages(result.messages);
    // Parsed and printed outside any generation. If the limits of the last stage were still in
    // force, the call below would fail with "Undefined function korCalcShadowCoord found."
    const auto shader = ParseStage("shader vertex { vec4 f() { return korCalcShadowCoord(vec3(1.0)); } }\n",
                                   EShaderStage::Vertex);
    std::string text;
    GLSLUsedUniforms used;
    // Prints the program directly, without libraries, so the text holds nothing but the function
    // itself.
    EXPECT_TRUE(rig.generator.CreateShaderProgram(EShaderStage::Vertex, text, used, shader->program, nullptr,
                                                  SCustomShaderRenderParam()));
    EXPECT_EQ(text, "vec4 f(){\n\treturn korCalcShadowCoord(vec3(1.0));\n}\n");
}

// Stage values that the parser never makes: -1 is refused at once, any other
// value has no in/out macros.
TEST(StageAssemblyFailureTest, StagesOutsideTheTwo) {
    for (const int stage : {-1, 2}) {
        SCOPED_TRACE(stage);
        // Parsed anew in each round, because the next lines edit the tree and a stage added for -1
        // must not be there for 2.
        const auto shader = ParseShader(ShaderText({kMinimalPass}));
        auto& pass = std::get<1>(shader->passes.front());
        // Puts the good fragment shader under a stage number that does not exist, so the number is
        // the only thing wrong with the pass.
        pass->shaders[static_cast<EShaderStage>(stage)] = pass->shaders[EShaderStage::Fragment];
        SGLSLRig rig(kGLSL430);
        const SGenerated result = Generate(rig.generator, shader);
        EXPECT_FALSE(result.ok);
        // For -1 the check comes before any step, so no "Failed to generate" line is added. The
        // value 2 passes that check and fails in the in/out macros, the first step that has no
        // text for it.
        EXPECT_EQ(result.messages, stage == -1 ? Messages{"Invalid shader type\n"}
                                               : Messages{"Failed to generate InOutDefine code.\n"});
        // The two valid stages of the pass do not save it: a pass is stored only when its stages
        // have all succeeded.
        EXPECT_TRUE(result.descriptor->passes.empty());
    }
}

// The stage texts of one generation share an output budget: a shader of many
// passes over a large library fails once its texts would pass it, and the
// passes made before stay. The next generation has the whole budget again.
TEST(StageAssemblyFailureTest, StageTextsOfAGenerationHaveABudget) {
    // A library of about 6 MiB of text from a few thousand tokens: one local of a long name.
    const std::string name(1000, 'n');
    // Built as statements of one repeated name, so the text is large while the number of tokens
    // stays small and the parser has little to do.
    std::string body;
    for (int i = 0; i < 2000; ++i) {
        // One line has 3 names of 1000 characters and 8 other characters, 3008 in total. 2000
        // lines give 6,016,000 characters, about 5.7 MiB for each stage that includes the library.
        body += name + " = " + name + " + " + name + ";\n";
    }
    const Libraries libraries =
        CompileLibraries({{"Big", "#version 1\nnuvllib \"Big\"\n{\nfloat Grow(float " + name + ")\n{\n" +
                                      body + "return " + name + ";\n}\n}\n"}});
    // Both stages include the library, so one pass costs about 11.5 MiB. The mains are empty:
    // nothing has to call the function for its text to be printed and counted.
    const std::string pass =
        "shader vertex { #include \"Big\"\n void main() { } }\n"
        "shader fragment { #include \"Big\"\n void main() { } }\n";
    // Eight passes would need about 92 MiB, well over the limit, so the generation has to stop
    // part of the way.
    const auto shader = ParseShader(ShaderText(std::vector<std::string>(8, pass)));
    SGLSLRig rig(kGLSL430);
    const SGenerated result = Generate(rig.generator, shader, libraries);
    EXPECT_FALSE(result.ok);
    // The budget message stands alone, without the line of a failed step.
    EXPECT_EQ(result.messages, Messages{"Stage text exceeds the output limit of 64 MiB.\n"});
    ASSERT_NE(result.descriptor, nullptr);
    // Five passes take about 57.4 MiB and fit into 64. A sixth would bring the sum to about 68.9
    // MiB, so it is dropped whole. A much larger platform library or another statement length can
    // shift this number.
    EXPECT_EQ(result.descriptor->passes.size(), 5u);
    size_t made = 0;
    for (const auto& [record, variant] : result.descriptor->passes) {
        for (const auto& [stage, text] : record.stages) {
            made += text->code.size();
        }
    }
    // Sums the kept texts of both stages over the kept passes. The descriptor must not hold more
    // text than the budget allows, whatever the pass count is.
    EXPECT_LE(made, CGLSLGenerator::kStageTextBudget);

    // Uses the same generator, whose descriptor still holds the five passes. One more pass fits
    // only if the count starts at zero again: added to the old 57.4 MiB, its 11.5 MiB would go
    // over the limit.
    const SGenerated next = Generate(rig.generator, ParseShader(ShaderText({pass})), libraries);
    EXPECT_TRUE(next.ok) << JoinMessages(next.messages);
}

// --- GLSL 4.30 texts a GLSL compiler accepts ---

struct SValidCase : testsupport::SLabelledCase {
    // The statements of one pass. ShaderText wraps them into a full shader.
    std::string pass;
};

// Only the GLSL 4.30 target is judged here, so a row need not be valid for WebGL 1.0. A row may,
// for example, write several colour outputs.
class GlslangTest : public ::testing::TestWithParam<SValidCase> {};

TEST_P(GlslangTest, EveryGeneratedStageIsAccepted) {
    if (!HasGlslangValidator()) {
        // A missing tool skips the test instead of failing it. On such a machine these rows prove
        // nothing about the texts, so a skipped run is no pass.
        GTEST_SKIP() << "glslangValidator is not installed";
    }
    const auto& c = GetParam();
    Libraries libraries = CoreLibraries();
    for (auto& [name, library] : CompileLibraries({{"shade", kShadeLibrary}})) {
        // Adds the small test library to the core ones, as some rows include Test/Shade.
        libraries.emplace(name, library);
    }
    SGLSLRig rig(kGLSL430);
    // FOG is offered to each row. Rows that declare no such variant ignore it.
    const SGenerated result =
        Generate(rig.generator, ParseShader(ShaderText({c.pass})), libraries, {{"FOG", true}});
    ASSERT_TRUE(result.ok) << JoinMessages(result.messages);
    for (const auto stage : {EShaderStage::Vertex, EShaderStage::Fragment}) {
        const std::string code = result.Code(0, stage);
        // The report is empty when glslang accepts the text. The label is joined with the stage so
        // that the vertex and fragment reports of a row have different names, and a failure prints
        // the generated code.
        EXPECT_EQ(GlslangReport(code, stage, std::string(c.label) + StageLabel(stage)), "") << code;
    }
}

// IntegerVaryingsAndMatrices needs the flat qualifier on both sides of the varyings, or glslang
// refuses the fragment inputs. ShadowInstancingSkinning turns on three switches at once and
// declares five floats, 20 bytes, before a vec4, which std140 aligns to 16 bytes. GammaAtTheBudget
// declares v0 to v29: 30 vec4, or 120 floats, exactly the size of the fragment block, so no room
// is left for paddings.
INSTANTIATE_TEST_SUITE_P(
    Passes, GlslangTest,
    ::testing::Values(
        SValidCase{"Assembly", kAssemblyPass}, SValidCase{"Minimal", kMinimalPass},
        SValidCase{
            "IntegerVaryingsAndMatrices",
            "attribute { vec3 position : VS_POSITION; float id : VS_INSTANCEID; }\n"
            "output vertex { vec4 clipPos : VS_OUT_POSITION; int index; ivec2 cell; mat3 basis; }\n"
            "shader vertex { void main() { clipPos = vec4(position, 1.0); index = int(id);\n"
            " cell = ivec2(1, 2); basis = mat3(1.0); } }\n"
            "input fragment { int index; ivec2 cell; mat3 basis; }\n"
            "output fragment { vec4 color : FS_COLOR; vec3 extra : FS_COLOR1; float depth : FS_DEPTH; }\n"
            "shader fragment { void main() { color = vec4(float(index + cell.x) * basis[0].x);\n"
            " extra = vec3(1.0); depth = 0.5; } }\n"},
        SValidCase{"ShadowInstancingSkinning",
                   "#pragma nuvl_enabled_extension normal_shadowmap\n"
                   "#pragma nuvl_enabled_extension instance_data_map\n"
                   "#pragma nuvl_enabled_extension skinmesh_animation\n"
                   "variant { int FOG = 0; }\n"
                   "attribute { vec3 position : VS_POSITION; float id : VS_INSTANCEID;\n"
                   " vec4 bi : VS_BLENDINDEX; vec4 bw : VS_BLENDWEIGHT; }\n"
                   "output vertex { vec4 clipPos : VS_OUT_POSITION; vec4 shadowCoord; vec3 worldPos; }\n"
                   "uniform vertex { float wave; vec4 tint; }\n"
                   "shader vertex { void main() {\n"
                   " mat4 world = korCalcInstanceWorldMatrix(id) * korCalcSkinMatrix(bi, bw);\n"
                   " vec4 p = world * vec4(position, 1.0);\n"
                   " worldPos = p.xyz; shadowCoord = korCalcShadowCoord(p.xyz);\n"
                   " clipPos = KOR_MATRIX_P * (KOR_MATRIX_V * p) * wave + tint; } }\n"
                   "input fragment { vec4 shadowCoord; vec3 worldPos; }\n"
                   "output fragment { vec4 color : FS_COLOR; }\n"
                   "uniform fragment { float a; float b; float c; float d; float e; vec4 baseColor;\n"
                   " Texture2D tex; samplerCube env; }\n"
                   "shader fragment { #include \"Test/Shade\"\n"
                   " void main() { float s = korCalcShadowAttenuation(shadowCoord, worldPos);\n"
                   " color = shade(korTexture(tex, vec2(a, b)) * korTextureCube(env, vec3(c, d, e)))\n"
                   "  * baseColor * s * KOR_TIME * KOR_LIGHT_DIR; } }\n"},
        // Names that GLSL reserves in every section and program piece.
        SValidCase{"ReservedNames",
                   "attribute { vec3 input : VS_POSITION; vec2 sample : VS_UV; }\n"
                   "output vertex { vec4 output : VS_OUT_POSITION; vec2 filter; int common; }\n"
                   "shader vertex { struct partition { vec2 active; };\n"
                   " partition superp(vec2 in) { return partition(in); }\n"
                   " void main() { partition p = superp(sample); filter = p.active; common = 1;\n"
                   "  output = vec4(input, 1.0); } }\n"
                   "input fragment { vec2 filter; int common; }\n"
                   "output fragment { vec4 sample : FS_COLOR; }\n"
                   "shader fragment { void main() { vec4 uint = vec4(filter, float(common), 1.0);\n"
                   "  float gl_weight = 0.5; sample = uint * gl_weight; } }\n"},
        SValidCase{
            "GammaAtTheBudget",
            "renderparam { int kor_color_space = KOR_COLOR_SPACE_GAMMA; }\n" + kMinimalVertex +
                "output fragment { vec4 color : FS_COLOR; }\n"
                "uniform fragment { vec4 v0; vec4 v1; vec4 v2; vec4 v3; vec4 v4; vec4 v5; vec4 v6; vec4 v7;\n"
                " vec4 v8; vec4 v9; vec4 v10; vec4 v11; vec4 v12; vec4 v13; vec4 v14; vec4 v15; vec4 v16;\n"
                " vec4 v17; vec4 v18; vec4 v19; vec4 v20; vec4 v21; vec4 v22; vec4 v23; vec4 v24;\n"
                " vec4 v25; vec4 v26; vec4 v27; vec4 v28; vec4 v29; }\n"
                "shader fragment { void main() { color = v0 + v29; } }\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// A generator constructed without a device answers like the null device: the
// GLSL 4.30 target with its bone count.
TEST(NullDeviceTest, GeneratorWithoutDeviceUsesTheNullDevicesAnswers) {
    // Skinning is switched on because its text holds an array sized by the bone count, a number
    // that has to come from the device's answers.
    const auto shader =
        ParseShader(ShaderText({"#pragma nuvl_enabled_extension skinmesh_animation\n" + kMinimalPass}));
    ASSERT_TRUE(shader);
    // The null pointer is a supported argument: the generator must not call through it, neither
    // while it is built nor during the generation.
    CGLSLGenerator withoutDevice(nullptr);
    SGLSLRig withDevice(kGLSL430);
    const SGenerated expected = Generate(withDevice.generator, shader);
    // Both generators work from the same parsed shader, one after the other, so the first run must
    // leave the tree as it found it.
    const SGenerated actual = Generate(withoutDevice, shader);
    ASSERT_TRUE(expected.ok) << JoinMessages(expected.messages);
    ASSERT_TRUE(actual.ok) << JoinMessages(actual.messages);
    for (const auto stage : {EShaderStage::Vertex, EShaderStage::Fragment}) {
        EXPECT_EQ(actual.Code(0, stage), expected.Code(0, stage));
    }
    // Two equal texts could both lack the array, so its size is searched as well. It is printed as
    // a product and not worked out to 462.
    EXPECT_NE(actual.Code(0, EShaderStage::Vertex).find("[154 * 3]"), std::string::npos);
}

}  // namespace
}  // namespace shaderengine::glsl_test

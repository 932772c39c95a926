/*
 * Checks the GLSL text that nuvllib supplies to a shader stage, at three depths. The constant
 * pieces are held to a layout, which BodyOf and FindLine then rely on to pick single statements
 * out of a function. The texture functions and the joined library are compared as whole strings or
 * as outlines of their headers, for the devices that MakeDevice builds from small records.
 * DefinesPlatformFunction is asked which names a stage receives. Last, complete GLSL 4.30 stages
 * are put together around the library and passed to glslangValidator, which finds errors that
 * comparing strings cannot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "glsl/lib_nuvl_platform.h"
#include "graphics/CGraph.h"
#include "support/CaseLabel.h"
#include "support/CommandRun.h"
#include "support/RequiredTool.h"
#include "support/TempDir.h"

namespace {

using gcommon::EColorSpace;
using gcommon::EShaderStage;
using gcommon::EShadowType;

using gcommon::kNoShadow;
// Stands for a stage that is neither Vertex nor Fragment, to show what the library gives when no
// stage-specific branch applies.
const EShaderStage kOtherStage = static_cast<EShaderStage>(2);

// --- The constant pieces ---

struct Piece : testsupport::SLabelledCase {
    // The text under test. The label comes before it in each initializer, because the base class
    // is the first element of the aggregate.
    const char* text;
    // Function headers, in order.
    std::vector<std::string> headers;
};

const std::vector<Piece>& Pieces() {
    // Built at the first call and then shared by reference. A header listed here must match its
    // line in the piece character for character, and the list must be complete: the layout test
    // compares whole vectors, so a function added to a piece needs its header added here, at the
    // same position.
    static const std::vector<Piece> pieces = {
        {"CommonSource",
         nuvllib::CommonSource,
         {"vec4 korGammatoLinear(vec4 SrcCol)", "vec4 korLineartoGamma(vec4 SrcCol)"}},
        {"VertCommonSource", nuvllib::VertCommonSource, {"vec2 korCalcLightMapUV(vec2 SrcUV, vec4 TexST)"}},
        {"FragCommonSource", nuvllib::FragCommonSource, {"vec2 korCalcLightMapUV(vec2 SrcUV, vec4 TexST)"}},
        {"VertShadowSource", nuvllib::VertShadowSource, {"vec4 korCalcShadowCoord(vec3 worldPos)"}},
        {"FragShadowSourceWebGL10",
         nuvllib::FragShadowSourceWebGL10,
         {"float korCalcShadowAttenuation(vec4 shadowCoord, vec3 worldPos)"}},
        {"FragShadowSourceWebGL20",
         nuvllib::FragShadowSourceWebGL20,
         {"float korCalcShadowAttenuation(vec4 shadowCoord, vec3 worldPos)"}},
        {"InstanceDataSourceWebGL10",
         nuvllib::InstanceDataSourceWebGL10,
         {"highp vec4 korFetchElement(int vec4_idx)"}},
        {"InstanceDataSourceWebGL20",
         nuvllib::InstanceDataSourceWebGL20,
         {"highp vec4 korFetchElement(int vec4_idx)"}},
        {"InstanceDataSourceCommon",
         nuvllib::InstanceDataSourceCommon,
         {"float korFetchScalarNo16BytesAligned(int scalar_idx)", "mat4 korFetchMat4(int vec4_idx)",
          "mat4 korCalcInstanceWorldMatrix(float InstanceID)",
          "vec4 korCalcInstanceUVScaleOffset(float InstanceID)",
          "vec4 korCalcInstanceDiffuseColor(float InstanceID)"}},
        {"SkinMeshAnimSource",
         nuvllib::SkinMeshAnimSource,
         {"mat4 korGetMatrixFromDualQuaternion(int Index)",
          "mat4 korCalcSkinMatrix(vec4 Index, vec4 Weight)"}},
        {"InverseSourceWebGL10",
         nuvllib::InverseSourceWebGL10,
         {"mat2 korInverse(mat2 m)", "mat3 korInverse(mat3 m)", "mat4 korInverse(mat4 m)"}},
    };
    return pieces;
}

// Splits at each line break and keeps what follows the last one, even when that is empty. So
// "a\nb\n" gives "a", "b" and "", and an empty text gives one empty string. The result therefore
// has at least one element, and a final line break shows up as an empty last element.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

class PlatformPiece : public testing::TestWithParam<Piece> {};

// Layout: a line break first; each function's header and braces at the left
// margin, statements one TAB deeper per level (directives at the margin), one
// empty line between two functions; the last brace ends the text.
TEST_P(PlatformPiece, HoldsItsFunctionsInOrderWithTheirLayout) {
    // The walk below treats the lines as a small state machine: separator, header, opening brace,
    // body, closing brace. A brace counts as the end of a function only at the left margin, since
    // those of nested blocks have a TAB before them.
    const std::vector<std::string> lines = SplitLines(GetParam().text);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "");
    EXPECT_EQ(lines.back(), "") << "the text ends with the line break of its last brace";

    std::vector<std::string> headers;
    size_t i = 1;
    while (i + 1 < lines.size()) {
        // The first function follows the leading line break directly; a separator is due only once
        // a header has been collected.
        if (!headers.empty()) {
            ASSERT_EQ(lines[i], "") << "no empty line before function " << headers.size() + 1;
            ++i;
        }
        // Catches a second empty line, and also an empty line after the last function. For a text
        // ending in "}\n\n" the split ends with two empty strings: the first passes as a separator
        // and the second stops the test here, before lines[i + 1] would read past the end.
        ASSERT_FALSE(lines[i].empty());
        ASSERT_NE(lines[i][0], '\t') << lines[i];
        headers.push_back(lines[i]);
        ASSERT_EQ(lines[i + 1], "{");
        i += 2;
        while (i < lines.size() && lines[i] != "}") {
            // A statement has a TAB first and no blank straight after it: the first blank of "\t
            // x" is at index 1, so that line is refused. An empty line has neither a TAB nor a
            // '#', so bodies cannot contain one.
            const bool statement = lines[i].compare(0, 1, "\t") == 0 && lines[i].find(' ') != 1;
            const bool directive = lines[i].compare(0, 1, "#") == 0;
            ASSERT_TRUE(statement || directive) << lines[i];
            EXPECT_EQ(lines[i].find("    "), std::string::npos) << "blanks for indentation: " << lines[i];
            ++i;
        }
        // Reached with i at the end when the text stops inside a body without a final line break.
        // With a final line break, the empty last element already fails the check for a statement
        // or directive.
        ASSERT_LT(i, lines.size()) << "unclosed function " << headers.back();
        ++i;
    }
    // Comparing the whole vectors reports a missing, an extra and a misplaced function alike.
    EXPECT_EQ(headers, GetParam().headers);
}

TEST_P(PlatformPiece, BracketsBalance) {
    const std::string text = GetParam().text;
    // Each kind of bracket is counted on its own. The depth may not drop below zero on the way, so
    // ")(" fails at its first character although its total is zero.
    for (const auto& [open, close] : {std::pair{'(', ')'}, std::pair{'{', '}'}, std::pair{'[', ']'}}) {
        int depth = 0;
        for (char c : text) {
            depth += c == open ? 1 : c == close ? -1 : 0;
            ASSERT_GE(depth, 0) << open;
        }
        EXPECT_EQ(depth, 0) << open;
    }
}

INSTANTIATE_TEST_SUITE_P(AllPieces, PlatformPiece, testing::ValuesIn(Pieces()), testsupport::SLabelName());

TEST(PlatformPieces, LightMapTransformIsTheSameTextInBothStages) {
    // The y coordinate is flipped, scaled and shifted, then flipped back. With y = 0.25, a scale
    // of 0.5 and an offset of 0.5: 1 - 0.25 = 0.75, then 0.75 * 0.5 + 0.5 = 0.875, then 1 - 0.875
    // = 0.125. With scale 1 and offset 0 the two flips cancel out.
    const char* const expected = R"(
vec2 korCalcLightMapUV(vec2 SrcUV, vec4 TexST)
{
	vec2 DstUV = vec2(SrcUV.x, 1.0 - SrcUV.y) * TexST.xy + TexST.zw;
	DstUV.y = 1.0 - DstUV.y;
	return DstUV;
}
)";
    EXPECT_EQ(std::string(nuvllib::VertCommonSource), expected);
    EXPECT_EQ(std::string(nuvllib::FragCommonSource), expected);
}

// CommonSource and VertCommonSource: see VertexStageWithoutSwitchesOnTheNullDevice.
TEST(PlatformPieces, ShadowCoordinateHasItsExactText) {
    // The fourth component of 1.0 makes the position a point, so that the translation in the
    // matrix takes effect. The matrix must stay on the left, since GLSL would otherwise treat the
    // vector as a row.
    EXPECT_EQ(std::string(nuvllib::VertShadowSource), R"(
vec4 korCalcShadowCoord(vec3 worldPos)
{
	return KOR_MATRIX_SHADOW_VP * vec4(worldPos, 1.0);
}
)");
}

// --- What the functions compute ---

struct Computation : testsupport::SLabelledCase {
    // The piece that contains the function; several cases may name the same piece with different
    // headers.
    const char* text;
    // The complete header line, parameters included, since BodyOf looks for it between two line
    // breaks.
    const char* header;
    // Lines of the body, each without its leading TABs, in order; other lines
    // may stand between them.
    std::vector<std::string> statements;
};

// The body of the function with the given header: the lines between its
// opening and closing brace lines.
std::string BodyOf(const std::string& text, const std::string& header) {
    // The line break in front ties the header to the start of a line. It is also there for the
    // first function of a piece, as the pieces begin with one.
    const std::string open = "\n" + header + "\n{\n";
    const size_t start = text.find(open);
    // An empty result means that the header was not found; callers have to check for it before
    // they look at statements.
    if (start == std::string::npos) {
        return "";
    }
    const size_t bodyStart = start + open.size();
    // Finds the first closing brace at the left margin and keeps the line break in front of it, so
    // that the last statement also ends in "\n", as FindLine needs. Without a closing brace npos +
    // 1 wraps to 0, the count becomes very large and substr returns the rest of the text.
    return text.substr(bodyStart, text.find("\n}\n", bodyStart) + 1 - bodyStart);
}

// The position of `statement` as the whole rest of a line of `body` (after
// the line's TABs), at or after `from`; npos when there is none.
size_t FindLine(const std::string& body, const std::string& statement, size_t from) {
    // The line break at the end makes a match run to the end of its line, so "return 1.0;" does
    // not match a line that goes on after it.
    const std::string line = statement + "\n";
    for (size_t found = body.find(line, from); found != std::string::npos;
         found = body.find(line, found + 1)) {
        // Refuses a match that begins in the middle of a line: "if (p == 1)" is also the tail of
        // "else if (p == 1)", but there a blank comes before it. The loop then tries again one
        // character further on.
        if (found == 0 || body[found - 1] == '\t' || body[found - 1] == '\n') {
            return found;
        }
    }
    return std::string::npos;
}

class PlatformFunction : public testing::TestWithParam<Computation> {};

TEST_P(PlatformFunction, ComputesWhatItShould) {
    const std::string body = BodyOf(GetParam().text, GetParam().header);
    // Stops here when the header is missing; otherwise the failure would be reported as a missing
    // statement.
    ASSERT_FALSE(body.empty()) << GetParam().header;
    size_t at = 0;
    for (const std::string& statement : GetParam().statements) {
        const size_t found = FindLine(body, statement, at);
        ASSERT_NE(found, std::string::npos) << GetParam().header << ": " << statement;
        // The next search begins at the line break that ends the matched line. That enforces the
        // order and lets a repeated entry stand for a second line: "return 1.0;" is listed twice
        // for the shadow functions and must be found under both #elif and #else.
        at = found + statement.size();
    }
}

// Shared by both shadow cases, so that the two targets are held to the same window.
const char* const kAttenuationWindow = "if (0.01 < p.x && 0.01 < p.y && p.x < 0.99 && p.y < 0.99)";

// How the shadow rows work out, with area = 10 and fade = 2: at d = 5, below 8, the rate is 1; at
// d = 9 it is (10 - 9) / 2 = 0.5; from d = 10 on it stays 0. An unlit fragment at rate 0.5 has
// shadow 0.5 and the result 0.5 * 0.5 + 0.5 = 0.75. At rate 1 the result is 0.5, the darkest value
// this formula gives.
INSTANTIATE_TEST_SUITE_P(
    Bodies, PlatformFunction,
    testing::Values(
        Computation{
            "ShadowAttenuationWebGL10",
            nuvllib::FragShadowSourceWebGL10,
            "float korCalcShadowAttenuation(vec4 shadowCoord, vec3 worldPos)",
            {"#ifdef NUVL_SHADOW_NORMAL", "float result = 1.0;", "float bias = KOR_SHADOW_PARAM_0.x;",
             "vec2 p = shadowCoord.xy / shadowCoord.w;",
             // Strict bounds: a coordinate on 0.01 or 0.99 is outside and keeps 1.0.
             kAttenuationWindow, "vec3 centre = KOR_SHADOW_PARAM_0.yzw;",
             "float area = KOR_SHADOW_PARAM_1.x;", "float fade = KOR_SHADOW_PARAM_1.y;",
             "float d = distance(worldPos, centre);", "float rate = 0.0;", "if (d < area - fade)",
             "rate = 1.0;", "else if (d < area)", "rate = (area - d) / fade;",
             "float depth = clamp(shadowCoord.z - bias / shadowCoord.w, 0.0, 1.0);",
             "float lit = texture2DProj(KOR_SHADOWMAP, shadowCoord).r >= depth ? 1.0 : 0.0;",
             "float shadow = (1.0 - lit) * rate;", "result = (1.0 - shadow) * 0.5 + 0.5;", "return result;",
             "#elif defined(NUVL_SHADOW_VARIANCE)", "return 1.0;", "#else", "return 1.0;", "#endif"}},
        Computation{"ShadowAttenuationGLSL430",
                    nuvllib::FragShadowSourceWebGL20,
                    "float korCalcShadowAttenuation(vec4 shadowCoord, vec3 worldPos)",
                    {"#ifdef NUVL_SHADOW_NORMAL", kAttenuationWindow,
                     "float depth = clamp(shadowCoord.z - bias / shadowCoord.w, 0.0, 1.0);",
                     "float lit = textureProj(KOR_SHADOWMAP, shadowCoord).r >= depth ? 1.0 : 0.0;",
                     "result = (1.0 - shadow) * 0.5 + 0.5;", "return result;",
                     "#elif defined(NUVL_SHADOW_VARIANCE)", "return 1.0;", "#else", "return 1.0;", "#endif"}},
        // With W = 4, element 5: t = 5.5 / 4 = 1.375, so u = 0.375 = 1.5 / 4 and
        // v = 1.5 / H: the centre of texel (1, 1).
        Computation{
            "FetchElementWebGL10",
            nuvllib::InstanceDataSourceWebGL10,
            "highp vec4 korFetchElement(int vec4_idx)",
            {"highp vec2 invSize = 1.0 / KOR_INSTANCE_DATA_PARAM_0.xy;",
             "highp float t = (float(vec4_idx) + 0.5) * invSize.x;",
             "return texture2D(KOR_INSTANCE_DATA_MAP, vec2(fract(t), (floor(t) + 0.5) * invSize.y));"}},
        // With W = 4, element 5: (5 % 4, 5 / 4) = (1, 1).
        Computation{"FetchElementGLSL430",
                    nuvllib::InstanceDataSourceWebGL20,
                    "highp vec4 korFetchElement(int vec4_idx)",
                    {"int width = int(KOR_INSTANCE_DATA_PARAM_0.x);",
                     "ivec2 uv = ivec2(vec4_idx % width, vec4_idx / width);",
                     "return texelFetch(KOR_INSTANCE_DATA_MAP, uv, 0);"}},
        Computation{"FetchScalar",
                    nuvllib::InstanceDataSourceCommon,
                    "float korFetchScalarNo16BytesAligned(int scalar_idx)",
                    {"int p = int(mod(float(scalar_idx), 4.0));",
                     "vec4 element = korFetchElement((scalar_idx - p) / 4);", "if (p == 0)",
                     "return element.x;", "else if (p == 1)", "return element.y;", "else if (p == 2)",
                     "return element.z;", "else if (p == 3)", "return element.w;"}},
        Computation{
            "FetchMat4",
            nuvllib::InstanceDataSourceCommon,
            "mat4 korFetchMat4(int vec4_idx)",
            {"vec4 column0 = korFetchElement(vec4_idx);", "vec4 column1 = korFetchElement(vec4_idx + 1);",
             "vec4 column2 = korFetchElement(vec4_idx + 2);", "vec4 column3 = korFetchElement(vec4_idx + 3);",
             "return mat4(column0, column1, column2, column3);"}},
        Computation{"InstanceWorldMatrix",
                    nuvllib::InstanceDataSourceCommon,
                    "mat4 korCalcInstanceWorldMatrix(float InstanceID)",
                    {"float visible = korFetchScalarNo16BytesAligned(int(KOR_INSTANCE_DATA_PARAM_1.x) * 4 + "
                     "int(InstanceID));",
                     "if (visible == 0.0)", "return mat4(0.0);",
                     "return korFetchMat4(int(KOR_INSTANCE_DATA_PARAM_1.y) + int(InstanceID) * 4);"}},
        Computation{"InstanceUVScaleOffset",
                    nuvllib::InstanceDataSourceCommon,
                    "vec4 korCalcInstanceUVScaleOffset(float InstanceID)",
                    {"if (KOR_INSTANCE_DATA_PARAM_1.w == -1.0)", "return vec4(1.0, 1.0, 0.0, 0.0);",
                     "return korFetchElement(int(KOR_INSTANCE_DATA_PARAM_1.w) + int(InstanceID));"}},
        Computation{"InstanceDiffuseColor",
                    nuvllib::InstanceDataSourceCommon,
                    "vec4 korCalcInstanceDiffuseColor(float InstanceID)",
                    {"if (KOR_INSTANCE_DATA_PARAM_1.z == -1.0)", "return vec4(1.0, 1.0, 1.0, 1.0);",
                     "return korFetchElement(int(KOR_INSTANCE_DATA_PARAM_1.z) + int(InstanceID));"}},
        Computation{
            "BoneMatrix",
            nuvllib::SkinMeshAnimSource,
            "mat4 korGetMatrixFromDualQuaternion(int Index)",
            {"vec4 X = g_KOR_Matrix4x3Array_vertex[Index * 3 + 0];",
             "vec4 Y = g_KOR_Matrix4x3Array_vertex[Index * 3 + 1];",
             "vec4 Z = g_KOR_Matrix4x3Array_vertex[Index * 3 + 2];", "return mat4(X.x, Y.x, Z.x, 0.0,",
             "X.y, Y.y, Z.y, 0.0,", "X.z, Y.z, Z.z, 0.0,", "X.w, Y.w, Z.w, 1.0);"}},
        Computation{"SkinMatrix",
                    nuvllib::SkinMeshAnimSource,
                    "mat4 korCalcSkinMatrix(vec4 Index, vec4 Weight)",
                    {"mat4 skin = korGetMatrixFromDualQuaternion(int(Index.x)) * Weight.x;",
                     "skin += korGetMatrixFromDualQuaternion(int(Index.y)) * Weight.y;",
                     "skin += korGetMatrixFromDualQuaternion(int(Index.z)) * Weight.z;",
                     "skin += korGetMatrixFromDualQuaternion(int(Index.w)) * Weight.w;", "return skin;"}}),
    testsupport::SLabelName());

// The fetch helper has no return after its chain of four tests.
TEST(PlatformFunctions, ScalarFetchEndsWithItsLastTest) {
    // For scalar 13 the function computes p = 1 and element (13 - 1) / 4 = 3, and returns its y.
    // The list of statements in the FetchScalar case allows other lines in between and after, so
    // the end of the body is pinned here by its exact text.
    const std::string body =
        BodyOf(nuvllib::InstanceDataSourceCommon, "float korFetchScalarNo16BytesAligned(int scalar_idx)");
    const std::string tail = "\telse if (p == 3)\n\t{\n\t\treturn element.w;\n\t}\n";
    // Guards the unsigned subtraction in the next statement. An empty body, which is what BodyOf
    // returns for an unknown header, would make it wrap and substr throw.
    ASSERT_GE(body.size(), tail.size());
    EXPECT_EQ(body.substr(body.size() - tail.size()), tail);
}

// --- Devices ---

// One device answer; hasDevice false passes a null device.
struct Device {
    // Goes into the text built by Label, and from there into file names, so it should hold only
    // characters that suit both.
    const char* label;
    bool hasDevice;
    bool useWebGL10;
    // In the WebGL 1.0 fragment cases below, 1 makes the cube read with a level use
    // textureCubeLodEXT, while 0 makes it use textureCube with the level as third argument.
    int32_t textureLod;
};

// With hasDevice false the last two values are not read by MakeDevice.
const Device kNullDevice{"NullDevice", false, false, 0};
const Device kGLSL430{"GLSL430", true, false, 1};
const Device kWebGL10Lod{"WebGL10Lod1", true, true, 1};
const Device kWebGL10NoLod{"WebGL10Lod0", true, true, 0};

// The caller owns the device. The functions under test receive only the raw pointer from get(), so
// the result has to be kept in a local variable for as long as they run.
std::unique_ptr<graphgl::CGraph> MakeDevice(const Device& device) {
    return device.hasDevice ? std::make_unique<graphgl::CGraph>(device.useWebGL10, device.textureLod)
                            : nullptr;
}

// --- Texture functions ---

struct TextureCase : testsupport::SLabelledCase {
    Device device;
    EShaderStage stage;
    EColorSpace colorSpace;
    // The complete text, compared for equality, so blanks, TABs and line breaks count as well.
    const char* expected;
};

// The WebGL 1.0 fragment functions without the extension, read as they are.
const char kWebGL10NoLodFragmentAsRead[] =
    "vec4 korTexture(sampler2D tex, vec2 uv)\n{\n"
    "\tvec4 col = texture(tex, uv);\n"
    "\treturn col;\n}\n"
    "vec4 korTextureCube(samplerCube tex, vec3 dir)\n{\n"
    "\tvec4 col = textureCube(tex, dir);\n"
    "\treturn col;\n}\n"
    "vec4 korTextureCubeLOD(samplerCube tex, vec3 dir, float lod)\n{\n"
    "\tvec4 col = textureCube(tex, dir, lod);\n"
    "\treturn col;\n}\n";

// The GLSL 4.30 vertex functions in the gamma colour space: the cube reads
// take level 0 or the given level.
const char kGLSL430VertexAsRead[] =
    "vec4 korTexture(sampler2D tex, vec2 uv)\n{\n"
    "\tvec4 col = texture(tex, uv);\n"
    "\treturn col;\n}\n"
    "vec4 korTextureCube(samplerCube tex, vec3 dir)\n{\n"
    "\tvec4 col = textureLod(tex, dir, 0.0);\n"
    "\treturn col;\n}\n"
    "vec4 korTextureCubeLOD(samplerCube tex, vec3 dir, float lod)\n{\n"
    "\tvec4 col = textureLod(tex, dir, lod);\n"
    "\treturn col;\n}\n";

// A linear colour space adds three pow lines after each read, which turn a stored 0.5 into about
// 0.218; alpha is left alone. The vertex rows read cube maps at an explicit level 0, because a
// vertex shader has no screen-space derivatives from which a level could be chosen. The two named
// texts are shared by several rows, so changing one alters the expectation of each row that uses
// it.
const TextureCase kTextureCases[] = {
    {"NullDeviceVertexLinear", kNullDevice, EShaderStage::Vertex, EColorSpace::Linear,
     "vec4 korTexture(sampler2D tex, vec2 uv)\n{\n"
     "\tvec4 col = texture(tex, uv);\n"
     "\tcol.r = pow(col.r, 2.2);\n\tcol.g = pow(col.g, 2.2);\n\tcol.b = pow(col.b, 2.2);\n"
     "\treturn col;\n}\n"
     "vec4 korTextureCube(samplerCube tex, vec3 dir)\n{\n"
     "\tvec4 col = textureLod(tex, dir, 0.0);\n"
     "\tcol.r = pow(col.r, 2.2);\n\tcol.g = pow(col.g, 2.2);\n\tcol.b = pow(col.b, 2.2);\n"
     "\treturn col;\n}\n"
     "vec4 korTextureCubeLOD(samplerCube tex, vec3 dir, float lod)\n{\n"
     "\tvec4 col = textureLod(tex, dir, lod);\n"
     "\tcol.r = pow(col.r, 2.2);\n\tcol.g = pow(col.g, 2.2);\n\tcol.b = pow(col.b, 2.2);\n"
     "\treturn col;\n}\n"},
    {"GLSL430FragmentGamma", kGLSL430, EShaderStage::Fragment, EColorSpace::Gamma,
     "vec4 korTexture(sampler2D tex, vec2 uv)\n{\n"
     "\tvec4 col = texture(tex, uv);\n"
     "\treturn col;\n}\n"
     "vec4 korTextureCube(samplerCube tex, vec3 dir)\n{\n"
     "\tvec4 col = texture(tex, dir);\n"
     "\treturn col;\n}\n"
     "vec4 korTextureCubeLOD(samplerCube tex, vec3 dir, float lod)\n{\n"
     "\tvec4 col = textureLod(tex, dir, lod);\n"
     "\treturn col;\n}\n"},
    {"WebGL10Lod1FragmentLinear", kWebGL10Lod, EShaderStage::Fragment, EColorSpace::Linear,
     "vec4 korTexture(sampler2D tex, vec2 uv)\n{\n"
     "\tvec4 col = texture(tex, uv);\n"
     "\tcol.r = pow(col.r, 2.2);\n\tcol.g = pow(col.g, 2.2);\n\tcol.b = pow(col.b, 2.2);\n"
     "\treturn col;\n}\n"
     "vec4 korTextureCube(samplerCube tex, vec3 dir)\n{\n"
     "\tvec4 col = textureCube(tex, dir);\n"
     "\tcol.r = pow(col.r, 2.2);\n\tcol.g = pow(col.g, 2.2);\n\tcol.b = pow(col.b, 2.2);\n"
     "\treturn col;\n}\n"
     "vec4 korTextureCubeLOD(samplerCube tex, vec3 dir, float lod)\n{\n"
     "\tvec4 col = textureCubeLodEXT(tex, dir, lod);\n"
     "\tcol.r = pow(col.r, 2.2);\n\tcol.g = pow(col.g, 2.2);\n\tcol.b = pow(col.b, 2.2);\n"
     "\treturn col;\n}\n"},
    {"WebGL10Lod0FragmentGamma", kWebGL10NoLod, EShaderStage::Fragment, EColorSpace::Gamma,
     kWebGL10NoLodFragmentAsRead},
    // The WebGL 1.0 vertex stage has no "texture" define of its own, and
    // reads a cube level without the extension.
    {"WebGL10VertexGamma", kWebGL10NoLod, EShaderStage::Vertex, EColorSpace::Gamma,
     "vec4 korTexture(sampler2D tex, vec2 uv)\n{\n"
     "\tvec4 col = texture2D(tex, uv);\n"
     "\treturn col;\n}\n"
     "vec4 korTextureCube(samplerCube tex, vec3 dir)\n{\n"
     "\tvec4 col = textureCubeLod(tex, dir, 0.0);\n"
     "\treturn col;\n}\n"
     "vec4 korTextureCubeLOD(samplerCube tex, vec3 dir, float lod)\n{\n"
     "\tvec4 col = textureCubeLod(tex, dir, lod);\n"
     "\treturn col;\n}\n"},
    {"GLSL430VertexGamma", kGLSL430, EShaderStage::Vertex, EColorSpace::Gamma, kGLSL430VertexAsRead},
    // Any colour space other than linear is read as it is.
    {"GLSL430VertexColorSpace2", kGLSL430, EShaderStage::Vertex, static_cast<EColorSpace>(2),
     kGLSL430VertexAsRead},
    {"WebGL10FragmentColorSpaceMinus1", kWebGL10NoLod, EShaderStage::Fragment, static_cast<EColorSpace>(-1),
     kWebGL10NoLodFragmentAsRead},
    // A stage that is neither vertex nor fragment gets korTexture only, read
    // with "texture" even on WebGL 1.0.
    {"WebGL10OtherStageLinear", kWebGL10Lod, kOtherStage, EColorSpace::Linear,
     "vec4 korTexture(sampler2D tex, vec2 uv)\n{\n"
     "\tvec4 col = texture(tex, uv);\n"
     "\tcol.r = pow(col.r, 2.2);\n\tcol.g = pow(col.g, 2.2);\n\tcol.b = pow(col.b, 2.2);\n"
     "\treturn col;\n}\n"},
};

class TextureSource : public testing::TestWithParam<TextureCase> {};

TEST_P(TextureSource, BuildsTheTargetsReads) {
    const auto device = MakeDevice(GetParam().device);
    // Unlike the constant pieces, this text starts directly with a header and has no empty line
    // between its functions, so the layout test above does not apply to it.
    EXPECT_EQ(nuvllib::CreateTextureSource(device.get(), GetParam().stage, GetParam().colorSpace),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextureSource, testing::ValuesIn(kTextureCases), testsupport::SLabelName());

// --- The whole library of a stage ---

TEST(PlatformLibrary, VertexStageWithoutSwitchesOnTheNullDevice) {
    // Pins the joints between the parts as well as their content. korTexture follows the gamma
    // functions without an empty line, since the texture text has no leading line break, while
    // korCalcLightMapUV has one in front from its own piece.
    std::string out;
    nuvllib::GetPlatformLibSource(out, nullptr, false, EShaderStage::Vertex, kNoShadow, false, false,
                                  EColorSpace::Linear);
    EXPECT_EQ(out, R"(
vec4 korGammatoLinear(vec4 SrcCol)
{
	return vec4(pow(SrcCol.rgb, vec3(2.2)), SrcCol.a);
}

vec4 korLineartoGamma(vec4 SrcCol)
{
	return vec4(pow(SrcCol.rgb, vec3(1.0 / 2.2)), SrcCol.a);
}
vec4 korTexture(sampler2D tex, vec2 uv)
{
	vec4 col = texture(tex, uv);
	col.r = pow(col.r, 2.2);
	col.g = pow(col.g, 2.2);
	col.b = pow(col.b, 2.2);
	return col;
}
vec4 korTextureCube(samplerCube tex, vec3 dir)
{
	vec4 col = textureLod(tex, dir, 0.0);
	col.r = pow(col.r, 2.2);
	col.g = pow(col.g, 2.2);
	col.b = pow(col.b, 2.2);
	return col;
}
vec4 korTextureCubeLOD(samplerCube tex, vec3 dir, float lod)
{
	vec4 col = textureLod(tex, dir, lod);
	col.r = pow(col.r, 2.2);
	col.g = pow(col.g, 2.2);
	col.b = pow(col.b, 2.2);
	return col;
}

vec2 korCalcLightMapUV(vec2 SrcUV, vec4 TexST)
{
	vec2 DstUV = vec2(SrcUV.x, 1.0 - SrcUV.y) * TexST.xy + TexST.zw;
	DstUV.y = 1.0 - DstUV.y;
	return DstUV;
}
)");
}

// One set of arguments for GetPlatformLibSource. The cases are initialized by position, and the
// order here differs from that of the call: the stage comes before the shadow switch here and
// after it there.
struct LibraryCase {
    Device device;
    EShaderStage stage;
    bool useShadow;
    EShadowType shadowType;
    bool useInstancing;
    bool useSkinning;
    EColorSpace colorSpace;
};

// Covers every field, so two different cases get different labels. That matters because the label
// becomes a file name in a directory shared by all the cases; two equal labels for one stage would
// write the same file.
std::string Label(const LibraryCase& c) {
    std::ostringstream os;
    os << c.device.label << "_stage" << static_cast<int>(c.stage) << "_shadow" << c.useShadow << "type"
       << static_cast<int>(c.shadowType) << "_instancing" << c.useInstancing << "_skinning" << c.useSkinning
       << "_colorSpace" << static_cast<int>(c.colorSpace);
    std::string label = os.str();
    // An enum value below zero prints with a minus sign; "type-1" becomes "typem1", so that the
    // name has no '-' in it.
    for (char& ch : label) {
        ch = ch == '-' ? 'm' : ch;
    }
    return label;
}

// Every stage, switch and colour space of the GLSL 4.30 target, for the
// compiler below.
std::vector<LibraryCase> GLSL430LibraryCases() {
    // Yields 2 stages * 5 shadow pairs * 4 masks * 2 colour spaces = 80 cases. The device is the
    // null one, for which the library takes the GLSL 4.30 forms.
    std::vector<LibraryCase> cases;
    for (EShaderStage stage : {EShaderStage::Vertex, EShaderStage::Fragment}) {
        // Besides the three sensible pairs, this holds the switch without a type and a type
        // without the switch, since either may be set on its own and the text must still compile.
        for (const auto& [useShadow, shadowType] :
             {std::pair{false, kNoShadow}, std::pair{true, EShadowType::Normal},
              std::pair{true, EShadowType::Variance}, std::pair{true, kNoShadow},
              std::pair{false, EShadowType::Normal}}) {
            // Bit 0 is instancing and bit 1 is skinning: mask 2 is skinning alone, mask 3 both.
            // The fragment stage goes through the same masks, although it takes neither.
            for (int mask = 0; mask < 4; ++mask) {
                for (EColorSpace colorSpace : {EColorSpace::Linear, EColorSpace::Gamma}) {
                    cases.push_back({kNullDevice, stage, useShadow, shadowType, (mask & 1) != 0,
                                     (mask & 2) != 0, colorSpace});
                }
            }
        }
    }
    return cases;
}

// The outline of a library text: its macro line and function headers, in
// order (the lines at the left margin other than braces and the directives
// inside korCalcShadowAttenuation).
std::vector<std::string> Outline(const std::string& text) {
    std::vector<std::string> outline;
    for (const std::string& line : SplitLines(text)) {
        // Statements and nested braces start with a TAB, so the first character is enough to tell
        // them from headers. Of the directives only "#define " is kept; #ifdef, #elif, #else and
        // #endif are dropped. Empty lines are dropped too, so an outline says nothing about
        // spacing.
        if (line.empty() || line[0] == '\t' || line[0] == '{' || line[0] == '}' ||
            (line[0] == '#' && line.compare(0, 8, "#define ") != 0)) {
            continue;
        }
        outline.push_back(line);
    }
    return outline;
}

const std::vector<std::string> kGammaHeaders = {"vec4 korGammatoLinear(vec4 SrcCol)",
                                                "vec4 korLineartoGamma(vec4 SrcCol)"};
// The list for vertex and fragment stages. Another kind of stage gets only the first of these, so
// its case spells that header out instead of using this list.
const std::vector<std::string> kTextureHeaders = {
    "vec4 korTexture(sampler2D tex, vec2 uv)", "vec4 korTextureCube(samplerCube tex, vec3 dir)",
    "vec4 korTextureCubeLOD(samplerCube tex, vec3 dir, float lod)"};
// The element fetch comes from a piece chosen by target and the rest from a common piece. It must
// stay first, because GLSL requires a function to be declared before it is called and the others
// are built on it.
const std::vector<std::string> kInstanceHeaders = {"highp vec4 korFetchElement(int vec4_idx)",
                                                   "float korFetchScalarNo16BytesAligned(int scalar_idx)",
                                                   "mat4 korFetchMat4(int vec4_idx)",
                                                   "mat4 korCalcInstanceWorldMatrix(float InstanceID)",
                                                   "vec4 korCalcInstanceUVScaleOffset(float InstanceID)",
                                                   "vec4 korCalcInstanceDiffuseColor(float InstanceID)"};
const std::vector<std::string> kInverseHeaders = {"mat2 korInverse(mat2 m)", "mat3 korInverse(mat3 m)",
                                                  "mat4 korInverse(mat4 m)"};

struct OutlineCase : testsupport::SLabelledCase {
    // Initialized as a nested list in the field order of LibraryCase.
    LibraryCase settings;
    std::vector<std::vector<std::string>> outline;  // groups of lines, joined in order
    const char* holds;                              // a read that the text must hold
};

const std::vector<OutlineCase>& OutlineCases() {
    // Each case sets switches that its stage should ignore or that pull against each other, and
    // the outline shows what is left. The inverse functions come last and appear for the WebGL 1.0
    // vertex and fragment stages; the last case also runs on a WebGL 1.0 device, but with the
    // other stage, and gets none.
    static const std::vector<OutlineCase> cases = {
        {"GLSL430VertexWithEverySwitch",
         {kGLSL430, EShaderStage::Vertex, true, EShadowType::Normal, true, true, EColorSpace::Gamma},
         {{"#define NUVL_SHADOW_NORMAL"},
          kGammaHeaders,
          kTextureHeaders,
          {"vec2 korCalcLightMapUV(vec2 SrcUV, vec4 TexST)", "vec4 korCalcShadowCoord(vec3 worldPos)"},
          kInstanceHeaders,
          {"mat4 korGetMatrixFromDualQuaternion(int Index)",
           "mat4 korCalcSkinMatrix(vec4 Index, vec4 Weight)"}},
         "texelFetch(KOR_INSTANCE_DATA_MAP, uv, 0)"},
        // The fragment stage takes neither instancing nor skinning.
        {"WebGL10FragmentVarianceShadow",
         {kWebGL10Lod, EShaderStage::Fragment, true, EShadowType::Variance, true, true, EColorSpace::Linear},
         {{"#define NUVL_SHADOW_VARIANCE"},
          kGammaHeaders,
          kTextureHeaders,
          {"vec2 korCalcLightMapUV(vec2 SrcUV, vec4 TexST)",
           "float korCalcShadowAttenuation(vec4 shadowCoord, vec3 worldPos)"},
          kInverseHeaders},
         "texture2DProj(KOR_SHADOWMAP, shadowCoord)"},
        // A shadow switch without a shadow type defines no macro.
        {"WebGL10VertexShadowWithoutTypeAndInstancing",
         {kWebGL10NoLod, EShaderStage::Vertex, true, kNoShadow, true, false, EColorSpace::Gamma},
         {kGammaHeaders,
          kTextureHeaders,
          {"vec2 korCalcLightMapUV(vec2 SrcUV, vec4 TexST)", "vec4 korCalcShadowCoord(vec3 worldPos)"},
          kInstanceHeaders,
          kInverseHeaders},
         "texture2D(KOR_INSTANCE_DATA_MAP, "},
        // A shadow type without the switch defines nothing either.
        {"NullDeviceFragmentTypeWithoutShadow",
         {kNullDevice, EShaderStage::Fragment, false, EShadowType::Normal, false, false, EColorSpace::Gamma},
         {kGammaHeaders, kTextureHeaders, {"vec2 korCalcLightMapUV(vec2 SrcUV, vec4 TexST)"}},
         "texture(tex, dir);"},
        {"NullDeviceOtherStageWithEverySwitch",
         {kWebGL10Lod, kOtherStage, true, EShadowType::Normal, true, true, EColorSpace::Linear},
         {{"#define NUVL_SHADOW_NORMAL"}, kGammaHeaders, {"vec4 korTexture(sampler2D tex, vec2 uv)"}},
         "texture(tex, uv);"},
    };
    return cases;
}

class LibraryOutline : public testing::TestWithParam<OutlineCase> {};

TEST_P(LibraryOutline, AppendsItsFunctionsInOrder) {
    const LibraryCase& c = GetParam().settings;
    const auto device = MakeDevice(c.device);
    // Text that is there beforehand shows that the call appends to its output and does not replace
    // it.
    std::string out = "already there\n";
    nuvllib::GetPlatformLibSource(out, device.get(), c.useShadow, c.stage, c.shadowType, c.useInstancing,
                                  c.useSkinning, c.colorSpace);
    // 14 is the length of "already there" plus its line break.
    ASSERT_EQ(out.compare(0, 14, "already there\n"), 0);
    // The earlier text starts at the left margin, so Outline reports it as the first line.
    std::vector<std::string> expected = {"already there"};
    for (const auto& group : GetParam().outline) {
        expected.insert(expected.end(), group.begin(), group.end());
    }
    EXPECT_EQ(Outline(out), expected);
    // The outline sees headers only and these are the same for both targets; this read tells which
    // target's body was taken.
    EXPECT_NE(out.find(GetParam().holds), std::string::npos) << GetParam().holds;
}

INSTANTIATE_TEST_SUITE_P(ChosenSettings, LibraryOutline, testing::ValuesIn(OutlineCases()),
                         testsupport::SLabelName());

TEST(PlatformLibrary, ShadowPassesStartWithTheirMacroInBothStages) {
    for (EShaderStage stage : {EShaderStage::Vertex, EShaderStage::Fragment}) {
        std::string out;
        nuvllib::GetPlatformLibSource(out, nullptr, true, stage, EShadowType::Normal, false, false,
                                      EColorSpace::Linear);
        // The macro has to come before the library functions, as korCalcShadowAttenuation picks
        // its body with #ifdef and the preprocessor works from top to bottom. The empty line after
        // the macro comes from the line break that opens the gamma piece.
        const std::string start = "\n#define NUVL_SHADOW_NORMAL\n\nvec4 korGammatoLinear(vec4 SrcCol)\n";
        EXPECT_EQ(out.compare(0, start.size(), start), 0) << static_cast<int>(stage);
    }
    std::string vertex;
    nuvllib::GetPlatformLibSource(vertex, nullptr, true, EShaderStage::Vertex, EShadowType::Normal, false,
                                  false, EColorSpace::Linear);
    EXPECT_NE(vertex.find("\nvec4 korCalcShadowCoord(vec3 worldPos)\n"), std::string::npos);
    // The shadow work is divided between the stages: the vertex stage computes the coordinate and
    // the fragment stage looks it up. Each text must therefore lack the other's function.
    EXPECT_EQ(vertex.find("korCalcShadowAttenuation"), std::string::npos);
    std::string fragment;
    nuvllib::GetPlatformLibSource(fragment, nullptr, true, EShaderStage::Fragment, EShadowType::Normal, false,
                                  false, EColorSpace::Linear);
    EXPECT_NE(fragment.find("\nfloat korCalcShadowAttenuation(vec4 shadowCoord, vec3 worldPos)\n"),
              std::string::npos);
    // The null device takes the GLSL 4.30 form of the lookup, not texture2DProj.
    EXPECT_NE(fragment.find("textureProj(KOR_SHADOWMAP"), std::string::npos);
    EXPECT_EQ(fragment.find("korCalcShadowCoord"), std::string::npos);
}

TEST(PlatformLibrary, InstancingReachesOnlyTheVertexStage) {
    graphgl::CGraph webgl(true, 1);
    std::string vertex;
    nuvllib::GetPlatformLibSource(vertex, &webgl, false, EShaderStage::Vertex, kNoShadow, true, false,
                                  EColorSpace::Gamma);
    // The line breaks on both sides make this the definition of the function; a call to it inside
    // another body would not match.
    const size_t fetch = vertex.find("\nhighp vec4 korFetchElement(int vec4_idx)\n");
    ASSERT_NE(fetch, std::string::npos);
    EXPECT_NE(vertex.find("texture2D(KOR_INSTANCE_DATA_MAP"), std::string::npos);
    // The scalar fetch calls the element fetch, so the definition of the latter has to come first.
    EXPECT_LT(fetch, vertex.find("\nfloat korFetchScalarNo16BytesAligned(int scalar_idx)\n"));

    std::string fragment;
    // Both instancing and skinning are switched on here, so that their absence is due to the
    // stage.
    nuvllib::GetPlatformLibSource(fragment, &webgl, false, EShaderStage::Fragment, kNoShadow, true, true,
                                  EColorSpace::Gamma);
    EXPECT_EQ(fragment.find("korFetchElement"), std::string::npos);
    EXPECT_EQ(fragment.find("korCalcSkinMatrix"), std::string::npos);
}

// --- Accepted by a GLSL 4.30 compiler ---

// Runs glslangValidator on one file (the stage comes from its extension);
// its exit code, with its output.
int Validate(const std::string& path, std::string& output) {
    const testsupport::SCommandRun run =
        testsupport::RunCommand("glslangValidator " + testsupport::ShellQuoted(path));
    // Both streams are joined, so the failure message shows the diagnostics whichever stream they
    // were written to.
    output = run.out + run.err;
    return run.exitCode;
}

// A GLSL 4.30 stage as the stage assembly lays it out: the engine names that
// the library uses defined onto declared stage uniforms, the library, then a
// main that calls every function the stage's library defines.
std::string GLSL430Stage(const LibraryCase& c) {
    // Whatever is not a vertex stage is laid out as a fragment stage, so the case passed in must
    // be one of these two.
    const bool vertex = c.stage == EShaderStage::Vertex;
    // GLSL accepts nothing but blanks and comments before #version, so this line has to open the
    // text.
    std::string text = "#version 430 core\n";
    if (vertex) {
        // The library uses names without a stage suffix, and these defines lead them to the
        // declared uniforms. The skinning array needs no define, since the library names it with
        // its suffix. It has 154 * 3 = 462 vectors, three for each matrix, so index 153 reads
        // elements 459 to 461, the last three.
        text += R"(#define IN in
#define OUT out
#define KOR_MATRIX_SHADOW_VP KOR_MATRIX_SHADOW_VP_vertex
#define KOR_INSTANCE_DATA_MAP KOR_INSTANCE_DATA_MAP_vertex
#define KOR_INSTANCE_DATA_PARAM_0 KOR_INSTANCE_DATA_PARAM_0_vertex
#define KOR_INSTANCE_DATA_PARAM_1 KOR_INSTANCE_DATA_PARAM_1_vertex
IN vec3 KOR_Pos;
IN vec2 KOR_Tex;
layout(std140) uniform ConstantBuffer0 {
	mat4 KOR_MATRIX_SHADOW_VP_vertex;
	vec4 KOR_INSTANCE_DATA_PARAM_0_vertex;
	vec4 KOR_INSTANCE_DATA_PARAM_1_vertex;
};
layout(std140) uniform ConstantBuffer1 {
	vec4		g_KOR_Matrix4x3Array_vertex[154 * 3];
};
uniform sampler2D KOR_INSTANCE_DATA_MAP_vertex;
uniform sampler2D tex0;
uniform samplerCube env;
)";
    } else {
        // The define for textureCube leaves korTextureCube alone, because the preprocessor
        // replaces whole identifiers only.
        text += R"(#define IN in
#define textureCube texture
#define OUT out
#define KOR_SHADOWMAP KOR_SHADOWMAP_fragment
#define KOR_SHADOW_PARAM_0 KOR_SHADOW_PARAM_0_fragment
#define KOR_SHADOW_PARAM_1 KOR_SHADOW_PARAM_1_fragment
IN vec2 v_uv;
OUT vec4 o_color;
layout(std140) uniform ConstantBuffer2 {
	vec4 KOR_SHADOW_PARAM_0_fragment;
	vec4 KOR_SHADOW_PARAM_1_fragment;
};
uniform sampler2D KOR_SHADOWMAP_fragment;
uniform sampler2D tex0;
uniform samplerCube env;
)";
    }
    // Comes after the declarations, as the function bodies use the uniforms, and before main,
    // which calls the functions. The null device selects the GLSL 4.30 text.
    nuvllib::GetPlatformLibSource(text, nullptr, c.useShadow, c.stage, c.shadowType, c.useInstancing,
                                  c.useSkinning, c.colorSpace);
    text += "void main()\n{\n";
    text += vertex ? "\tvec4 c = korTexture(tex0, korCalcLightMapUV(KOR_Tex, vec4(1.0)));\n"
                   : "\tvec4 c = korTexture(tex0, korCalcLightMapUV(v_uv, vec4(1.0)));\n";
    // One nested call takes in both gamma functions.
    text += "\tc = korGammatoLinear(korLineartoGamma(c));\n";
    if (vertex) {
        text += "\tc += korTextureCube(env, vec3(1.0)) + korTextureCubeLOD(env, vec3(1.0), 2.0);\n";
        // Starts as the identity, so the line that sets gl_Position is the same with and without
        // instancing and skinning.
        text += "\tmat4 m = mat4(1.0);\n";
        // The conditional calls follow the same switches as the library. A call without its switch
        // would name an undefined function and fail to compile.
        if (c.useShadow) {
            text += "\tc += korCalcShadowCoord(KOR_Pos);\n";
        }
        if (c.useInstancing) {
            text += "\tm = korCalcInstanceWorldMatrix(1.0);\n";
            text += "\tc += korCalcInstanceUVScaleOffset(1.0) + korCalcInstanceDiffuseColor(1.0);\n";
        }
        if (c.useSkinning) {
            // Four different indices, each weighted 0.25, so the weights add up to 1. The highest
            // index, 3, reads array elements 9 to 11. With instancing on, the product puts the
            // instance matrix to the left of the skin matrix, so skinning applies first.
            text += "\tm = m * korCalcSkinMatrix(vec4(0.0, 1.0, 2.0, 3.0), vec4(0.25));\n";
        }
        text += "\tgl_Position = m * vec4(KOR_Pos, 1.0) + c;\n";
    } else {
        text += "\tc += korTextureCube(env, vec3(1.0)) + korTextureCubeLOD(env, vec3(1.0), 2.0);\n";
        // Depends on the switch alone and not on the shadow type: without a type the function
        // still exists, and its #else branch returns 1.0.
        if (c.useShadow) {
            text += "\tc *= korCalcShadowAttenuation(c, vec3(0.0));\n";
        }
        text += "\to_color = c;\n";
    }
    text += "}\n";
    return text;
}

// --- which functions a stage's library defines ---

// Labelled by the function's name.
struct DefinesCase : testsupport::SLabelledCase {
    Device device;
    EShaderStage stage;
    bool useShadow;
    bool useInstancing;
    bool useSkinning;
    // The expected answer for this stage and these switches. It does not concern
    // IsPlatformFunction, which must be true for each row, also for rows where this is false.
    bool defined;
};

class PlatformFunctionDefined : public testing::TestWithParam<DefinesCase> {};

TEST_P(PlatformFunctionDefined, AsTheStageLibraryHoldsIt) {
    const DefinesCase& c = GetParam();
    const auto device = MakeDevice(c.device);
    // Knowing a name is separate from defining it: korInverse is a platform function even where
    // the GLSL 4.30 target leaves it out.
    EXPECT_TRUE(nuvllib::IsPlatformFunction(c.label));
    EXPECT_EQ(nuvllib::DefinesPlatformFunction(c.label, device.get(), c.stage, c.useShadow, c.useInstancing,
                                               c.useSkinning),
              c.defined);
}

constexpr auto kVertexStage = EShaderStage::Vertex;
constexpr auto kFragmentStage = EShaderStage::Fragment;

// Several of the false rows switch on everything that should make no difference.
// korCalcShadowCoord, for one, is asked for in the vertex stage with instancing and skinning but
// no shadow, and in the fragment stage with all three switches.
INSTANTIATE_TEST_SUITE_P(
    ChosenSettings, PlatformFunctionDefined,
    testing::Values(
        DefinesCase{"korTexture", kNullDevice, kOtherStage, true, true, true, true},
        DefinesCase{"korLineartoGamma", kWebGL10Lod, kFragmentStage, false, false, false, true},
        // Both stages read cube maps; a stage of another kind has korTexture only.
        DefinesCase{"korTextureCube", kNullDevice, kVertexStage, false, false, false, true},
        DefinesCase{"korTextureCubeLOD", kWebGL10NoLod, kVertexStage, false, false, false, true},
        DefinesCase{"korTextureCubeLOD", kGLSL430, kFragmentStage, false, false, false, true},
        DefinesCase{"korTextureCube", kNullDevice, kOtherStage, true, true, true, false},
        DefinesCase{"korCalcLightMapUV", kNullDevice, kOtherStage, true, true, true, false},
        DefinesCase{"korCalcShadowCoord", kNullDevice, kVertexStage, true, false, false, true},
        DefinesCase{"korCalcShadowCoord", kNullDevice, kVertexStage, false, true, true, false},
        DefinesCase{"korCalcShadowCoord", kNullDevice, kFragmentStage, true, true, true, false},
        DefinesCase{"korCalcShadowAttenuation", kGLSL430, kFragmentStage, true, false, false, true},
        DefinesCase{"korCalcShadowAttenuation", kGLSL430, kVertexStage, true, true, true, false},
        DefinesCase{"korFetchElement", kWebGL10Lod, kVertexStage, false, true, false, true},
        DefinesCase{"korCalcInstanceDiffuseColor", kNullDevice, kFragmentStage, true, true, true, false},
        DefinesCase{"korCalcSkinMatrix", kNullDevice, kVertexStage, false, false, true, true},
        DefinesCase{"korGetMatrixFromDualQuaternion", kNullDevice, kVertexStage, true, true, false, false},
        // Only the WebGL 1.0 target lacks a matrix inverse of its own.
        DefinesCase{"korInverse", kWebGL10Lod, kVertexStage, false, false, false, true},
        DefinesCase{"korInverse", kWebGL10NoLod, kFragmentStage, false, false, false, true},
        DefinesCase{"korInverse", kWebGL10Lod, kOtherStage, false, false, false, false},
        DefinesCase{"korInverse", kGLSL430, kVertexStage, false, false, false, false},
        DefinesCase{"korInverse", kNullDevice, kFragmentStage, false, false, false, false}));

// Without a device the answer is that of the GLSL 4.30 target.
TEST(PlatformFunctions, WithoutADeviceTheAnswerIsThatOfGLSL430) {
    // Uses the overload that takes no device at all, which must agree with passing a null one.
    EXPECT_TRUE(
        nuvllib::DefinesPlatformFunction("korTextureCube", EShaderStage::Vertex, false, false, false));
    // All three switches are on, to show that none of them brings the inverse in.
    EXPECT_FALSE(nuvllib::DefinesPlatformFunction("korInverse", EShaderStage::Vertex, true, true, true));
    EXPECT_TRUE(
        nuvllib::DefinesPlatformFunction("korCalcSkinMatrix", EShaderStage::Vertex, false, false, true));
}

TEST(PlatformFunctions, OtherNamesAreNone) {
    // Includes the empty name, names from GLSL itself and names that start with "kor", so a test
    // of the prefix alone would not pass.
    for (const char* name : {"", "mix", "korTextureRaw", "korTextureCubeRaw", "korCalcUVTransform", "main"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(nuvllib::IsPlatformFunction(name));
        // All switches are on in the vertex stage, where the library is at its largest, so a false
        // answer is not due to a missing switch.
        EXPECT_FALSE(nuvllib::DefinesPlatformFunction(name, EShaderStage::Vertex, true, true, true));
    }
}

TEST(PlatformLibraryValidation, EveryGLSL430StageCompiles) {
    NUVL_REQUIRE_TOOL("NUVL_REQUIRE_GLSLANG", testsupport::ValidatorMissing());
    // Declared outside the loop, so that all the cases share one directory and it outlasts each
    // run of the validator.
    const testsupport::CTempDir dir("nuvl_glsl_platform");
    for (const LibraryCase& c : GLSL430LibraryCases()) {
        // The extension tells glslangValidator which stage to compile, so it has to agree with the
        // layout that GLSL430Stage chose.
        const std::string path = dir.File(Label(c) + (c.stage == EShaderStage::Vertex ? ".vert" : ".frag"));
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before the validator opens it. A named stream would have to be
        // closed first.
        std::ofstream(path, std::ios::binary) << GLSL430Stage(c);
        std::string output;
        // An EXPECT and not an ASSERT, so that one stage that fails does not hide the results of
        // those after it.
        EXPECT_EQ(Validate(path, output), 0) << Label(c) << ":\n" << output;
    }
}

}  // namespace

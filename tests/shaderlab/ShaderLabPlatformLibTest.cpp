/*
 * Checks the ShaderLab platform library as text; no shader is compiled or run. Pieces() pairs each
 * library string with the function headers it must contain, and serves both the layout tests and
 * BodyOf, which cuts one function's body out of the pieces. The body tests then look for expected
 * statements in that cut, relying on the fixed tab layout that the layout tests enforce. The last
 * tests check how GetPlatformLibSource joins the pieces for each combination of switches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shaderlab/lab_platformlib.h"
#include "support/CaseLabel.h"

namespace {

// The label names the piece in test names; it is the first value of each initialiser because the
// base comes before the members.
struct Piece : testsupport::SLabelledCase {
    const char* text;
    // Function headers, in order.
    std::vector<std::string> headers;
};

// Built on the first call, whether that comes from the test instantiation or from BodyOf, so the
// list does not depend on the order in which file-level objects are initialised.
const std::vector<Piece>& Pieces() {
    static const std::vector<Piece> pieces = {
        {"Source",
         shaderlablib::Source,
         {"float korMod(float a, float b)", "float2 korMod(float2 a, float2 b)",
          "float3 korMod(float3 a, float3 b)", "float4 korMod(float4 a, float4 b)",
          "float2x2 korUpdateMatrix(float2x2 m, int column, float2 v)",
          "float3x3 korUpdateMatrix(float3x3 m, int column, float3 v)",
          "float4x4 korUpdateMatrix(float4x4 m, int column, float4 v)", "float2x2 korInverse(float2x2 m)",
          "float3x3 korInverse(float3x3 m)", "float4x4 korInverse(float4x4 m)",
          "float2 korCalcLightMapUV(float2 SrcUV, float4 TexST)", "float4 korGammatoLinear(float4 SrcCol)",
          "float4 korLineartoGamma(float4 SrcCol)"}},
        {"ShadowSource",
         shaderlablib::ShadowSource,
         {"float4 korCalcShadowCoord(float3 worldPos)",
          "float korCalcShadowAttenuation(float4 shadowCoord, float3 worldPos)"}},
        {"InstanceDataSource",
         shaderlablib::InstanceDataSource,
         {"float4x4 korCalcInstanceWorldMatrix(float InstanceID)",
          "float4 korCalcInstanceUVScaleOffset(float InstanceID)",
          "float4 korCalcInstanceDiffuseColor(float InstanceID)"}},
        {"SkinMeshAnimSource",
         shaderlablib::SkinMeshAnimSource,
         {"float4x4 korCalcSkinMatrix(uint4 BoneIndexes, float4 BoneWeights)"}},
    };
    return pieces;
}

// Splits at line breaks and keeps empty lines, giving one entry more than there are breaks.
// "\na\n\t" yields "", "a" and "\t", and an empty text yields one empty entry.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    // The rest after the last break is kept even when empty, which is how the layout test can see
    // the closing tab.
    lines.push_back(text.substr(start));
    return lines;
}

// The body of the function with the given header: the text between its
// opening and closing brace lines.
std::string BodyOf(const std::string& header) {
    for (const Piece& piece : Pieces()) {
        const std::string text = piece.text;
        // The whole header line and its brace line are matched, so overloads such as the four of
        // korMod are told apart by their full parameter lists.
        const std::string open = "\t\t" + header + "\n\t\t{\n";
        const size_t start = text.find(open);
        if (start == std::string::npos) {
            continue;
        }
        const size_t bodyStart = start + open.size();
        // The closing brace is found by its exact two tabs; a nested brace sits deeper and does
        // not match. The + 1 keeps the line break of the last statement, which the body test needs
        // because it searches for each statement followed by a break.
        return text.substr(bodyStart, text.find("\n\t\t}\n", bodyStart) + 1 - bodyStart);
    }
    // An unknown header gives an empty string, which the caller turns into a test failure.
    return "";
}

class PlatformPiece : public testing::TestWithParam<Piece> {};

TEST_P(PlatformPiece, StartsWithLineBreakAndEndsWithLineBreakAndTab) {
    const std::string text = GetParam().text;
    // Without two characters, size() - 2 would wrap around and substr would throw.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.front(), '\n');
    EXPECT_EQ(text.substr(text.size() - 2), "\n\t");
}

// Layout: header and braces at two TABs, statements deeper, one empty line
// between two functions, nothing else at the outer level.
TEST_P(PlatformPiece, HoldsItsFunctionsInOrderWithTheirLayout) {
    const std::vector<std::string> lines = SplitLines(GetParam().text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "");
    EXPECT_EQ(lines.back(), "\t");

    std::vector<std::string> headers;
    size_t i = 1;
    // Stops before the last line, which holds only the closing tab and belongs to no function.
    while (i + 1 < lines.size()) {
        if (!headers.empty()) {
            ASSERT_EQ(lines[i], "") << "no empty line before function " << headers.size() + 1;
            ++i;
        }
        ASSERT_EQ(lines[i].compare(0, 2, "\t\t"), 0) << lines[i];
        // A third tab would make this a statement outside a function. On a line of exactly two
        // tabs, index 2 reads the string's terminating null, which is allowed.
        ASSERT_NE(lines[i][2], '\t') << lines[i];
        headers.push_back(lines[i].substr(2));
        ASSERT_EQ(lines[i + 1], "\t\t{");
        i += 2;
        while (i < lines.size() && lines[i] != "\t\t}") {
            // Preprocessor lines start in the first column, as the #ifdef in
            // korCalcShadowAttenuation does. An empty line inside a body is neither kind and
            // fails.
            const bool statement = lines[i].compare(0, 3, "\t\t\t") == 0;
            const bool directive = lines[i].compare(0, 1, "#") == 0;
            ASSERT_TRUE(statement || directive) << lines[i];
            ++i;
        }
        ASSERT_LT(i, lines.size()) << "unclosed function " << headers.back();
        ++i;
    }
    // Comparing whole lists catches a missing, extra or reordered function at once.
    EXPECT_EQ(headers, GetParam().headers);
}

TEST_P(PlatformPiece, BracketsBalance) {
    const std::string text = GetParam().text;
    // Each kind of bracket is counted on its own over the whole piece.
    for (const auto& [open, close] : {std::pair{'(', ')'}, std::pair{'{', '}'}, std::pair{'[', ']'}}) {
        int depth = 0;
        for (char c : text) {
            depth += c == open ? 1 : c == close ? -1 : 0;
            // The running depth catches a wrong order that the final sum would miss: ")(" ends at
            // 0 but drops to -1 on its first character.
            ASSERT_GE(depth, 0) << open;
        }
        EXPECT_EQ(depth, 0) << open;
    }
}

INSTANTIATE_TEST_SUITE_P(AllPieces, PlatformPiece, testing::ValuesIn(Pieces()), testsupport::SLabelName());

// Labelled by the function's header.
struct Computation : testsupport::SLabelledCase {
    // Statement lines of the body, each without its leading TABs, in order;
    // other lines may stand between them.
    std::vector<std::string> statements;
};

class PlatformFunction : public testing::TestWithParam<Computation> {};

// Searches for the statements one after another, each from where the last one ended, so their
// order counts. In korUpdateMatrix the column must be written after the first transpose and before
// the second.
TEST_P(PlatformFunction, ComputesWhatItShould) {
    const std::string body = BodyOf(GetParam().label);
    ASSERT_FALSE(body.empty()) << GetParam().label;
    size_t at = 0;
    for (const std::string& statement : GetParam().statements) {
        // The added line break ties the match to the end of a line but not to its start. That lets
        // an entry give only the tail of a long line, as some of the 4x4 inverse do.
        const size_t found = body.find(statement + "\n", at);
        ASSERT_NE(found, std::string::npos) << GetParam().label << ": " << statement;
        at = found + statement.size();
    }
}

// Shared by the instance matrix and the skin matrix. The continuation lines carry their tabs and
// spaces because the comparison is exact, while the first line omits its tabs like the other
// statements.
const std::string kIdentity =
    "return float4x4(1.0, 0.0, 0.0, 0.0,\n"
    "\t\t\t                0.0, 1.0, 0.0, 0.0,\n"
    "\t\t\t                0.0, 0.0, 1.0, 0.0,\n"
    "\t\t\t                0.0, 0.0, 0.0, 1.0);";

// korMod rounds down, so korMod(-1, 3) is -1 - 3 * floor(-1/3) = 2, where fmod would give -1.
// korUpdateMatrix transposes twice because indexing a Cg matrix selects a row: for rows (1,2) and
// (3,4), column 1 and v = (9,8), the transpose has rows (1,3) and (2,4), the second becomes (9,8),
// and transposing back gives (1,9) and (3,8). No name generator is passed, so these tests are
// numbered and failures print the header.
INSTANTIATE_TEST_SUITE_P(
    Bodies, PlatformFunction,
    testing::Values(
        Computation{"float korMod(float a, float b)", {"return a - b * floor(a / b);"}},
        Computation{"float2 korMod(float2 a, float2 b)", {"return a - b * floor(a / b);"}},
        Computation{"float3 korMod(float3 a, float3 b)", {"return a - b * floor(a / b);"}},
        Computation{"float4 korMod(float4 a, float4 b)", {"return a - b * floor(a / b);"}},
        Computation{"float2x2 korUpdateMatrix(float2x2 m, int column, float2 v)",
                    {"float2x2 dst = transpose(m);", "dst[column] = v;", "return transpose(dst);"}},
        Computation{"float3x3 korUpdateMatrix(float3x3 m, int column, float3 v)",
                    {"float3x3 dst = transpose(m);", "dst[column] = v;", "return transpose(dst);"}},
        Computation{"float4x4 korUpdateMatrix(float4x4 m, int column, float4 v)",
                    {"float4x4 dst = transpose(m);", "dst[column] = v;", "return transpose(dst);"}},
        // The inverse is the adjugate over the determinant; the texts of the
        // three sizes were checked against a numeric inverse.
        Computation{"float2x2 korInverse(float2x2 m)",
                    {"float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];",
                     "return float2x2(m[1][1], -m[0][1],\n\t\t\t                -m[1][0], m[0][0]) / det;"}},
        Computation{"float3x3 korInverse(float3x3 m)",
                    {"float3 c0 = cross(m[1], m[2]);", "float3 c1 = cross(m[2], m[0]);",
                     "float3 c2 = cross(m[0], m[1]);", "float det = dot(m[0], c0);",
                     "return transpose(float3x3(c0, c1, c2)) / det;"}},
        Computation{"float4x4 korInverse(float4x4 m)",
                    {"float s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];",
                     "float c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];",
                     "float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;",
                     "m[1][1] * c5 - m[1][2] * c4 + m[1][3] * c3,",
                     "m[2][0] * s3 - m[2][1] * s1 + m[2][2] * s0) / det;"}},
        Computation{"float2 korCalcLightMapUV(float2 SrcUV, float4 TexST)",
                    {"return SrcUV.xy * TexST.xy + TexST.zw;"}},
        Computation{"float4 korGammatoLinear(float4 SrcCol)", {"return SrcCol;"}},
        Computation{"float4 korLineartoGamma(float4 SrcCol)", {"return SrcCol;"}},
        Computation{
            "float4 korCalcShadowCoord(float3 worldPos)",
            {"return ComputeScreenPos( mul(UNITY_MATRIX_P, mul(UNITY_MATRIX_V, float4(worldPos, 1.0) )) );"}},
        Computation{"float korCalcShadowAttenuation(float4 shadowCoord, float3 worldPos)",
                    {"#ifdef SHADOWS_SCREEN", "float shadow = unitySampleShadow(shadowCoord);", "#else",
                     "float shadow = 1.0;", "#endif", "return shadow;"}},
        Computation{"float4x4 korCalcInstanceWorldMatrix(float InstanceID)", {kIdentity}},
        Computation{"float4 korCalcInstanceUVScaleOffset(float InstanceID)",
                    {"return float4(1.0, 1.0, 0.0, 0.0);"}},
        Computation{"float4 korCalcInstanceDiffuseColor(float InstanceID)",
                    {"return float4(1.0, 1.0, 1.0, 1.0);"}},
        Computation{"float4x4 korCalcSkinMatrix(uint4 BoneIndexes, float4 BoneWeights)", {kIdentity}}));

// The switches stand in the order in which GetPlatformLibSource takes them.
struct Switches : testsupport::SLabelledCase {
    bool shadow;
    bool instancing;
    bool skinning;
};

class PlatformLibrary : public testing::TestWithParam<Switches> {};

TEST_P(PlatformLibrary, AppendsBaseThenSwitchedPiecesInOrder) {
    const Switches s = GetParam();
    // Starting from existing text shows that the library is appended and that earlier output
    // survives.
    std::string expected = "already there\n";
    expected += shaderlablib::Source;
    if (s.shadow) {
        expected += shaderlablib::ShadowSource;
    }
    if (s.instancing) {
        expected += shaderlablib::InstanceDataSource;
    }
    if (s.skinning) {
        expected += shaderlablib::SkinMeshAnimSource;
    }

    std::string out = "already there\n";
    shaderlablib::GetPlatformLibSource(out, s.shadow, s.instancing, s.skinning);
    EXPECT_EQ(out, expected);
}

// All eight combinations of three switches. "InstancingSkinning", for example, expects the base
// text, then the instance piece, then the skin piece, with no shadow text between.
INSTANTIATE_TEST_SUITE_P(
    EverySwitchCombination, PlatformLibrary,
    testing::Values(Switches{"None", false, false, false}, Switches{"Shadow", true, false, false},
                    Switches{"Instancing", false, true, false}, Switches{"Skinning", false, false, true},
                    Switches{"ShadowInstancing", true, true, false},
                    Switches{"ShadowSkinning", true, false, true},
                    Switches{"InstancingSkinning", false, true, true}, Switches{"All", true, true, true}),
    testsupport::SLabelName());

// Joined pieces: each piece's closing TAB is followed by the next one's line
// break, so the joint is a line holding one TAB.
TEST(PlatformLibrary, PiecesJoinAtATabLine) {
    // With only the shadow switch on, the shadow piece directly follows the base text. The
    // expected joint spans the end of korLineartoGamma and the header of korCalcShadowCoord, so it
    // changes if either stops being the last or first function of its piece.
    std::string out;
    shaderlablib::GetPlatformLibSource(out, true, false, false);
    const std::string joint =
        "\t\t\treturn SrcCol;\n\t\t}\n\t\n\t\tfloat4 korCalcShadowCoord(float3 worldPos)\n";
    EXPECT_NE(out.find(joint), std::string::npos);
}

}  // namespace

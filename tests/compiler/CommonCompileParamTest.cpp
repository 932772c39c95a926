/*
 * Pins the lookup tables behind CCommonCompileParam: draw paths, shader stages, value types,
 * semantics, vertex input rows, built-in uniforms and integer constants. The expected rows are
 * written out with plain numbers for most enum values, so a renumbered enum or a changed keyword
 * fails here. A failed lookup shows in one of two ways: a function that returns an enum gives -1,
 * and one that fills an out parameter returns false and leaves the parameter as it was. Lookups
 * that return text give an empty string for an unknown value. The last test compares table
 * addresses across instances and threads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "compiler/CCommonCompileParam.h"

using gcommon::EDrawPath;
using gcommon::EShaderDataType;
using gcommon::EShaderStage;
using gcommon::EVertexFormat;
using shaderengine::CCommonCompileParam;
using shaderengine::ESemantic;

namespace {

class CommonCompileParamTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each test gets its own instance. The
    // pointer to const limits the tests to the const lookups.
    std::shared_ptr<const CCommonCompileParam> params = std::make_shared<CCommonCompileParam>();
};

// Makes an enum value from a number even where no enumerator has it. The tests need this for the
// not-found result -1 and for inputs out of range, such as 99.
template <typename Enum>
Enum FromInt(int32_t value) {
    return static_cast<Enum>(value);
}

// Every keyword of the tables: the lookups by text and by value must agree
// with these rows.
struct DrawPathRow {
    const char* keyword;
    // Kept as a number so that the rows pin the numbering itself and not just the names.
    int32_t value;
};
// The values run from 0 to 10 without a gap. Geometry_ShadowMap at 6 has no blending partner, so
// the opaque paths are even before it and odd after it (7 and 9): whether a path blends cannot be
// told from its parity.
const DrawPathRow kDrawPaths[] = {
    {"Background_Opaque", 0},      {"Background_AlphaBlending", 1},  {"Geometry_Opaque", 2},
    {"Geometry_AlphaBlending", 3}, {"GeometryEdge_Opaque", 4},       {"GeometryEdge_AlphaBlending", 5},
    {"Geometry_ShadowMap", 6},     {"PostGeometry_Opaque", 7},       {"PostGeometry_AlphaBlending", 8},
    {"Foreground_Opaque", 9},      {"Foreground_AlphaBlending", 10},
};

struct ValueTypeRow {
    const char* keyword;
    int32_t value;
    // The size without padding: vec3 takes 12 bytes and not 16. It is 0 for void and for the
    // samplers.
    uint64_t byteSize;
};
// Sixteen keywords share fifteen values, since "Texture2D" and "sampler2D" both mean 13. The way
// from value back to text is therefore not unique, and the tests treat 13 apart.
const ValueTypeRow kValueTypes[] = {
    {"void", 0, 0},   {"int", 1, 4},        {"ivec2", 2, 8},      {"ivec3", 3, 12},
    {"ivec4", 4, 16}, {"float", 5, 4},      {"vec2", 6, 8},       {"vec3", 7, 12},
    {"vec4", 8, 16},  {"mat2", 9, 16},      {"mat3", 10, 36},     {"mat4", 11, 64},
    {"bool", 12, 4},  {"Texture2D", 13, 0}, {"sampler2D", 13, 0}, {"samplerCube", 14, 0},
};

// The position in this array is the numeric value of the semantic, so a new name in the middle
// would shift all that follow. Vertex inputs take 0 to 18, VS_OUT_POSITION is 19, the colour
// outputs take 20 to 29 and FS_DEPTH is 30.
const char* const kSemantics[] = {
    "VS_INSTANCEID", "VS_POSITION",     "VS_NORMAL",    "VS_TANGENT",    "VS_COLOR",       "VS_COLOR2",
    "VS_UV",         "VS_UV2",          "VS_UV3",       "VS_BLENDINDEX", "VS_BLENDWEIGHT", "VS_MORPHPOS0",
    "VS_MORPHPOS1",  "VS_MORPHPOS2",    "VS_MORPHPOS3", "VS_MORPHPOS4",  "VS_MORPHPOS5",   "VS_MORPHPOS6",
    "VS_MORPHPOS7",  "VS_OUT_POSITION", "FS_COLOR",     "FS_COLOR1",     "FS_COLOR2",      "FS_COLOR3",
    "FS_COLOR4",     "FS_COLOR5",       "FS_COLOR6",    "FS_COLOR7",     "FS_COLOR8",      "FS_COLOR9",
    "FS_DEPTH",
};

}  // namespace

TEST_F(CommonCompileParamTest, DrawPathKeywordsGiveTheirValues) {
    for (const auto& row : kDrawPaths) {
        // No draw path has the value -5, so a lookup that returns true without writing its result
        // fails the comparison below.
        auto path = FromInt<EDrawPath>(-5);
        EXPECT_TRUE(params->GetDrawPathTypeFromText(path, row.keyword)) << row.keyword;
        EXPECT_EQ(path, FromInt<EDrawPath>(row.value)) << row.keyword;
        EXPECT_EQ(params->GetDrawPathTextFromType(FromInt<EDrawPath>(row.value)), row.keyword);
    }
}

TEST_F(CommonCompileParamTest, DrawPathWithoutKeywordHasNoText) {
    // The last keyword has the value 10, so 11 is the first value past the table.
    for (const int32_t value : {-1, 11, 12}) {
        EXPECT_EQ(params->GetDrawPathTextFromType(FromInt<EDrawPath>(value)), "") << value;
    }
}

TEST_F(CommonCompileParamTest, UnknownDrawPathLeavesTheOutParameter) {
    // Each text misses a keyword narrowly, by case, by a trailing space or by being just its
    // beginning: the lookup has to compare the whole text and must not trim it.
    for (const char* keyword : {"Geometry_opaque", "", "Geometry_Opaque ", "Foreground"}) {
        // The preset is a real path with a value other than 0, so resetting the parameter to zero
        // on failure would show as well.
        auto path = EDrawPath::Foreground_Opaque;
        EXPECT_FALSE(params->GetDrawPathTypeFromText(path, keyword)) << keyword;
        EXPECT_EQ(path, EDrawPath::Foreground_Opaque) << keyword;
    }
}

TEST_F(CommonCompileParamTest, Stages) {
    EXPECT_EQ(params->GetShaderTypeFromText("vertex"), EShaderStage::Vertex);
    EXPECT_EQ(params->GetShaderTypeFromText("fragment"), EShaderStage::Fragment);
    // There is no separate success flag here, so a caller has to compare the result with -1 before
    // using it as a stage.
    EXPECT_EQ(params->GetShaderTypeFromText("Vertex"), FromInt<EShaderStage>(-1));
    EXPECT_EQ(params->GetShaderTypeFromText(""), FromInt<EShaderStage>(-1));

    EXPECT_EQ(params->GetShaderTypeTextFromType(EShaderStage::Vertex), "vertex");
    EXPECT_EQ(params->GetShaderTypeTextFromType(EShaderStage::Fragment), "fragment");
    EXPECT_EQ(params->GetShaderTypeTextFromType(FromInt<EShaderStage>(2)), "");
    EXPECT_EQ(params->GetShaderTypeTextFromType(FromInt<EShaderStage>(-1)), "");

    EXPECT_EQ(params->GetShaderTypeMap().size(), 2u);
}

TEST_F(CommonCompileParamTest, ValueTypeKeywordsGiveTypeAndSize) {
    // The equal sizes rule out a keyword in the table that has no row here; the loop alone would
    // not notice one.
    ASSERT_EQ(params->GetValueTypeMap().size(), std::size(kValueTypes));
    for (const auto& row : kValueTypes) {
        EXPECT_EQ(params->GetValueTypeFromText(row.keyword), FromInt<EShaderDataType>(row.value))
            << row.keyword;
        const auto found = params->GetValueTypeMap().find(row.keyword);
        // This stops the test on a missing keyword, because the next line dereferences the
        // iterator.
        ASSERT_NE(found, params->GetValueTypeMap().end()) << row.keyword;
        // Reading the size from the map entry covers both keywords of value 13, which a lookup by
        // type could not tell apart.
        EXPECT_EQ(std::get<1>(found->second), row.byteSize) << row.keyword;
    }
}

TEST_F(CommonCompileParamTest, ValueTypeLookupsAreCaseSensitive) {
    for (const char* keyword : {"Vec3", "FLOAT", "texture2D", "Sampler2D", "vec3 ", ""}) {
        EXPECT_EQ(params->GetValueTypeFromText(keyword), FromInt<EShaderDataType>(-1)) << keyword;
    }
}

TEST_F(CommonCompileParamTest, ValueTypeTextIsTheFirstKeywordInByteOrder) {
    // Upper-case letters sort first, so the sampler's text is "Texture2D".
    EXPECT_EQ(params->GetValueTypeMap().begin()->first, "Texture2D");
    // "T" sorts before "s" in byte order, so the reverse lookup finds "Texture2D" first. The
    // keyword "sampler2D" does not survive a round trip through its type.
    EXPECT_EQ(params->GetValueTypeTextFromType(EShaderDataType::Sampler2D), "Texture2D");
    for (const auto& row : kValueTypes) {
        // The row of "sampler2D" would expect its own keyword back and fail, so both rows of 13
        // are left to the checks outside the loop.
        if (row.value != 13) {
            EXPECT_EQ(params->GetValueTypeTextFromType(FromInt<EShaderDataType>(row.value)), row.keyword);
            EXPECT_EQ(params->GetByteSizeFromValueType(FromInt<EShaderDataType>(row.value)), row.byteSize);
        }
    }
    EXPECT_EQ(params->GetValueTypeTextFromType(FromInt<EShaderDataType>(-1)), "");
    // The last value type, samplerCube, is 14, so 15 is one past the end.
    EXPECT_EQ(params->GetValueTypeTextFromType(FromInt<EShaderDataType>(15)), "");
}

TEST_F(CommonCompileParamTest, ByteSizes) {
    // Nine floats of 4 bytes, tightly packed. A std140 uniform block would take 48 bytes for the
    // same matrix, so this size is no guide to such a layout.
    EXPECT_EQ(params->GetByteSizeFromValueType(EShaderDataType::Mat3), 36u);
    EXPECT_EQ(params->GetByteSizeFromValueType(EShaderDataType::Sampler2D), 0u);
    // An unknown type gives 0, the same as void or a sampler. A caller cannot recognise an invalid
    // type by its size.
    EXPECT_EQ(params->GetByteSizeFromValueType(FromInt<EShaderDataType>(-1)), 0u);
    EXPECT_EQ(params->GetByteSizeFromValueType(FromInt<EShaderDataType>(99)), 0u);
}

TEST_F(CommonCompileParamTest, SemanticNamesAndValuesAgree) {
    ASSERT_EQ(params->GetSemanticTypeMap().size(), std::size(kSemantics));
    // The index serves as the semantic value in both directions, which is why the order of
    // kSemantics matters.
    for (int32_t value = 0; value < static_cast<int32_t>(std::size(kSemantics)); ++value) {
        const char* name = kSemantics[value];
        EXPECT_EQ(params->GetSemanticTypeFromText(name), FromInt<ESemantic>(value)) << name;
        EXPECT_EQ(params->GetSemanticTypeTextFromType(FromInt<ESemantic>(value)), name);
    }
    EXPECT_EQ(params->GetSemanticTypeFromText("vs_position"), FromInt<ESemantic>(-1));
    EXPECT_EQ(params->GetSemanticTypeFromText("POSITION"), FromInt<ESemantic>(-1));
    EXPECT_EQ(params->GetSemanticTypeTextFromType(FromInt<ESemantic>(-1)), "");
    EXPECT_EQ(params->GetSemanticTypeTextFromType(FromInt<ESemantic>(31)), "");
}

TEST_F(CommonCompileParamTest, VertexInputRows) {
    using Row = CCommonCompileParam::VertexFormatRow;
    // The position of a row is the value of the semantic and not that of the vertex format. The
    // two agree up to BlendWeight at 10; MorphPos0 stands at position 11 but has the format value
    // 12.
    const Row expected[] = {
        {EVertexFormat::InstanceId, EShaderDataType::Float, "INSTANCEID", "KOR_InstanceId"},
        {EVertexFormat::Position, EShaderDataType::Vec3, "POSITION", "KOR_Pos"},
        {EVertexFormat::Normal, EShaderDataType::Vec3, "NORMAL", "KOR_Normal"},
        {EVertexFormat::Tangent, EShaderDataType::Vec3, "TANGENT", "KOR_Tangent"},
        {EVertexFormat::Color, EShaderDataType::Vec4, "COLOR", "KOR_VertexDiffuse"},
        {EVertexFormat::Color2, EShaderDataType::Vec4, "COLOR2", "KOR_Color1"},
        {EVertexFormat::Uv, EShaderDataType::Vec2, "UV", "KOR_Tex"},
        {EVertexFormat::Uv2, EShaderDataType::Vec2, "UV2", "KOR_Tex2"},
        {EVertexFormat::Uv3, EShaderDataType::Vec2, "UV3", "KOR_Tex3"},
        {EVertexFormat::BlendIndex, EShaderDataType::Vec4, "BLENDINDEX", "KOR_Index"},
        {EVertexFormat::BlendWeight, EShaderDataType::Vec4, "BLENDWEIGHT", "KOR_Weight"},
        {EVertexFormat::MorphPos0, EShaderDataType::Vec3, "MORPHPOS0", "KOR_MorphPos0"},
        {EVertexFormat::MorphPos1, EShaderDataType::Vec3, "MORPHPOS1", "KOR_MorphPos1"},
        {EVertexFormat::MorphPos2, EShaderDataType::Vec3, "MORPHPOS2", "KOR_MorphPos2"},
        {EVertexFormat::MorphPos3, EShaderDataType::Vec3, "MORPHPOS3", "KOR_MorphPos3"},
        {EVertexFormat::MorphPos4, EShaderDataType::Vec3, "MORPHPOS4", "KOR_MorphPos4"},
        {EVertexFormat::MorphPos5, EShaderDataType::Vec3, "MORPHPOS5", "KOR_MorphPos5"},
        {EVertexFormat::MorphPos6, EShaderDataType::Vec3, "MORPHPOS6", "KOR_MorphPos6"},
        {EVertexFormat::MorphPos7, EShaderDataType::Vec3, "MORPHPOS7", "KOR_MorphPos7"},
    };
    ASSERT_EQ(params->GetVertexFormatMap().size(), std::size(expected));
    for (int32_t value = 0; value < static_cast<int32_t>(std::size(expected)); ++value) {
        // Made anew in each round, so that a row left over from the previous semantic cannot pass
        // for a result.
        Row row;
        EXPECT_TRUE(params->GetVertexFormatFromSemantic(FromInt<ESemantic>(value), row)) << value;
        EXPECT_EQ(row, expected[value]) << value;
        EXPECT_EQ(params->GetVertexFormatTextFromSemantic(FromInt<ESemantic>(value)),
                  std::get<2>(expected[value]));
    }
    // The formats skip 11, so casting a semantic to a format would be off by one for the morph
    // positions. The conversion has to go through the table.
    EXPECT_EQ(static_cast<int32_t>(EVertexFormat::MorphPos0), 12);
}

TEST(CommonCompileParamEnums, VertexFormatAndStageValues) {
    const std::pair<EVertexFormat, int32_t> formats[] = {
        {EVertexFormat::InstanceId, 0}, {EVertexFormat::Position, 1},     {EVertexFormat::Normal, 2},
        {EVertexFormat::Tangent, 3},    {EVertexFormat::Color, 4},        {EVertexFormat::Color2, 5},
        {EVertexFormat::Uv, 6},         {EVertexFormat::Uv2, 7},          {EVertexFormat::Uv3, 8},
        {EVertexFormat::BlendIndex, 9}, {EVertexFormat::BlendWeight, 10}, {EVertexFormat::MorphPos0, 12},
        {EVertexFormat::MorphPos1, 13}, {EVertexFormat::MorphPos2, 14},   {EVertexFormat::MorphPos3, 15},
        {EVertexFormat::MorphPos4, 16}, {EVertexFormat::MorphPos5, 17},   {EVertexFormat::MorphPos6, 18},
        {EVertexFormat::MorphPos7, 19},
    };
    for (const auto& [format, value] : formats) {
        EXPECT_EQ(static_cast<int32_t>(format), value);
    }
    EXPECT_EQ(static_cast<int32_t>(EShaderStage::Vertex), 0);
    EXPECT_EQ(static_cast<int32_t>(EShaderStage::Fragment), 1);
    // The tests cast these enums from and to int32_t; four bytes keep the two the same size.
    EXPECT_EQ(sizeof(EVertexFormat), 4u);
    EXPECT_EQ(sizeof(EShaderStage), 4u);
    EXPECT_EQ(sizeof(EShaderDataType), 4u);
    EXPECT_EQ(sizeof(EDrawPath), 4u);
    EXPECT_EQ(sizeof(ESemantic), 4u);
}

TEST_F(CommonCompileParamTest, OutputsAndUnknownSemanticsHaveNoVertexRow) {
    // No table row pairs Uv with Int or holds these texts, so even a partial write to the row
    // would show.
    const CCommonCompileParam::VertexFormatRow before{EVertexFormat::Uv, EShaderDataType::Int, "keep", "me"};
    // These are the output semantics at the ends of their ranges, 19, 20, 29 and 30, and the
    // numbers just outside the semantics, -1 and 31.
    for (int32_t value : {19, 20, 29, 30, -1, 31}) {
        auto row = before;
        EXPECT_FALSE(params->GetVertexFormatFromSemantic(FromInt<ESemantic>(value), row)) << value;
        EXPECT_EQ(row, before) << value;
        EXPECT_EQ(params->GetVertexFormatTextFromSemantic(FromInt<ESemantic>(value)), "") << value;
    }
}

TEST_F(CommonCompileParamTest, BuiltInUniformsInTheirOrder) {
    using Row = CCommonCompileParam::BuiltInUniformRow;
    // The rows are compared as one vector, so their order counts too. The third field cannot serve
    // as a key: "unity_SpecCube0" stands in three rows.
    const std::vector<Row> expected = {
        {"KOR_MATRIX_W", EShaderDataType::Mat4, "unity_ObjectToWorld"},
        {"KOR_MATRIX_V", EShaderDataType::Mat4, "UNITY_MATRIX_V"},
        {"KOR_MATRIX_P", EShaderDataType::Mat4, "UNITY_MATRIX_P"},
        {"KOR_MATRIX_INV_W", EShaderDataType::Mat4, "unity_WorldToObject"},
        {"KOR_MATRIX_INV_V", EShaderDataType::Mat4, "unity_CameraToWorld"},
        {"KOR_MATRIX_INV_P", EShaderDataType::Mat4, "unity_CameraInvProjection"},
        {"KOR_MATRIX_SHADOW_VP", EShaderDataType::Mat4, "unity_WorldToShadow[0]"},
        {"KOR_CAMERA_POS", EShaderDataType::Vec4, "_WorldSpaceCameraPos"},
        {"KOR_LIGHT_COLOR", EShaderDataType::Vec4, "_LightColor0"},
        {"KOR_LIGHT_DIR", EShaderDataType::Vec4, "_WorldSpaceLightPos0"},
        {"KOR_TIME", EShaderDataType::Float, "_Time.y"},
        {"KOR_REFLECTION_CUBE", EShaderDataType::SamplerCube, "unity_SpecCube0"},
        {"KOR_REFLECTIONCUBE_MIPCOUNT", EShaderDataType::Float, "UNITY_SPECCUBE_LOD_STEPS"},
        {"KOR_LIGHTMAP", EShaderDataType::Sampler2D, "unity_Lightmap"},
        {"KOR_LIGHTMAP_ST", EShaderDataType::Vec4, "unity_LightmapST"},
        {"KOR_SHADOWMAP", EShaderDataType::Sampler2D, ""},
        {"KOR_SHADOW_PARAM_0", EShaderDataType::Vec4, ""},
        {"KOR_SHADOW_PARAM_1", EShaderDataType::Vec4, ""},
        {"KOR_INSTANCE_DATA_MAP", EShaderDataType::Sampler2D, ""},
        {"KOR_INSTANCE_DATA_PARAM_0", EShaderDataType::Vec4, ""},
        {"KOR_INSTANCE_DATA_PARAM_1", EShaderDataType::Vec4, ""},
        {"KOR_IBL_DIFFUSE_MAP", EShaderDataType::SamplerCube, "unity_SpecCube0"},
        {"KOR_IBL_SPECULAR_MAP", EShaderDataType::SamplerCube, "unity_SpecCube0"},
        {"KOR_IBL_SPECULAR_MIPCOUNT", EShaderDataType::Float, "UNITY_SPECCUBE_LOD_STEPS"},
    };
    EXPECT_EQ(params->GetBuiltInUniformValues(), expected);
    for (const auto& row : expected) {
        // Starting from an invalid type proves that the lookup writes the parameter and does not
        // merely return true.
        auto type = FromInt<EShaderDataType>(-1);
        EXPECT_TRUE(params->IsBuiltInUniform(std::get<0>(row), type)) << std::get<0>(row);
        EXPECT_EQ(type, std::get<1>(row)) << std::get<0>(row);
    }
}

TEST_F(CommonCompileParamTest, OnlyEngineNamesAreBuiltInUniforms) {
    // Only the names of the first column count. "unity_ObjectToWorld" and "_Time.y" are texts from
    // the third column, "KOR_MATRIX" is just the beginning of several names, and lower case does
    // not match.
    for (const char* name : {"unity_ObjectToWorld", "kor_matrix_w", "KOR_MATRIX", "", "_Time.y"}) {
        // No built-in uniform has the type Bool, so a write on failure could not go unnoticed.
        auto type = EShaderDataType::Bool;
        EXPECT_FALSE(params->IsBuiltInUniform(name, type)) << name;
        EXPECT_EQ(type, EShaderDataType::Bool) << name;
    }
}

TEST_F(CommonCompileParamTest, BuiltInIntegerConstants) {
    // Values repeat between the groups: KOR_CULL_BACK, KOR_DEPTH_FUNC_LESS and
    // KOR_COLOR_SPACE_GAMMA are all 1. A name can therefore be turned into a number but not back.
    // The depth functions start at 1.
    const std::pair<const char*, int32_t> expected[] = {
        {"KOR_CULL_NONE", 0},          {"KOR_CULL_BACK", 1},           {"KOR_CULL_FRONT", 2},
        {"KOR_DEPTH_FUNC_LESS", 1},    {"KOR_DEPTH_FUNC_EQUAL", 2},    {"KOR_DEPTH_FUNC_LEQUAL", 3},
        {"KOR_DEPTH_FUNC_GREATER", 4}, {"KOR_DEPTH_FUNC_NOTEQUAL", 5}, {"KOR_DEPTH_FUNC_GEQUAL", 6},
        {"KOR_DEPTH_FUNC_ALWAYS", 7},  {"KOR_COLOR_SPACE_LINEAR", 0},  {"KOR_COLOR_SPACE_GAMMA", 1},
    };
    for (const auto& [name, value] : expected) {
        // The start value -100 belongs to no constant, so a result that was never written fails
        // the comparison.
        int32_t found = -100;
        EXPECT_TRUE(params->GetBuiltInConstValue_INT(name, found)) << name;
        EXPECT_EQ(found, value) << name;
    }
    // One variable serves both failing lookups; if either wrote to it, the single check after them
    // would fail.
    int32_t untouched = 42;
    EXPECT_FALSE(params->GetBuiltInConstValue_INT("kor_cull_none", untouched));
    EXPECT_FALSE(params->GetBuiltInConstValue_INT("KOR_DEPTH_FUNC_NEVER", untouched));
    EXPECT_EQ(untouched, 42);
}

TEST_F(CommonCompileParamTest, NoFloatConstants) {
    // The integer constant and the float uniform are here to show that neither is offered as a
    // float constant.
    for (const char* name : {"KOR_CULL_NONE", "KOR_TIME", "", "PI"}) {
        // 2.5 has an exact binary form, so comparing with == is reliable here.
        float value = 2.5f;
        EXPECT_FALSE(params->GetBuiltInConstValue_FLOAT(name, value)) << name;
        EXPECT_EQ(value, 2.5f) << name;
    }
}

namespace {

// The addresses of one instance's tables.
std::vector<const void*> TableAddresses(const CCommonCompileParam& params) {
    // Taking the addresses works only while the getters return references. A getter that returned
    // its table by value would no longer compile here.
    return {&params.GetShaderTypeMap(), &params.GetValueTypeMap(), &params.GetSemanticTypeMap(),
            &params.GetVertexFormatMap(), &params.GetBuiltInUniformValues()};
}

TEST(CommonCompileParamSharing, EveryInstanceOnEveryThreadReadsTheOneSetOfTables) {
    const CCommonCompileParam first;
    const auto expected = TableAddresses(first);
    // Sized before the threads start: each thread writes to its own element through a reference,
    // so no lock is needed, but the vector must not grow while they run.
    std::vector<std::vector<const void*>> seen(8);
    std::vector<std::thread> threads;
    for (auto& addresses : seen) {
        // The instance made here is gone when the statement ends, and only its addresses are kept.
        // Since the first instance stays alive throughout, a table owned by another instance could
        // not have the same address by chance.
        threads.emplace_back(
            [&addresses] { addresses = TableAddresses(*std::make_shared<CCommonCompileParam>()); });
    }
    // Joining makes the written addresses visible to this thread, and destroying a thread that was
    // not joined would end the program.
    for (auto& thread : threads) {
        thread.join();
    }
    for (const auto& addresses : seen) {
        EXPECT_EQ(addresses, expected);
    }
    // A copy reads the same tables as well.
    const CCommonCompileParam copy = first;
    EXPECT_EQ(TableAddresses(copy), expected);
}

}  // namespace

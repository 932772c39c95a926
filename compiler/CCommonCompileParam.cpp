/*
 * Holds the compiler's keyword tables and answers lookups on them in both directions. The STables
 * constructor fills the maps and the uniform list, SharedTables keeps that one constant set, and
 * an instance stores only a pointer to it. Text-to-value lookups go through the map's own search,
 * while value-to-text lookups walk a map in key order and stop at the first row that fits. A miss
 * is told by a false result, an empty text, a zero size or a "none" value, and the caller's
 * out-parameter then stays as it was.
 */
#include "compiler/CCommonCompileParam.h"

#include "compiler/VocabularyNames.h"

namespace shaderengine {

namespace {

// The first row, in the map's key order, whose value `matches` accepts. Value
// types have two keywords for one type, so the order decides which of them
// names the type.
template <typename Map, typename Matches>
typename Map::const_iterator FindFirstWhere(const Map& map, Matches matches) {
    // A plain walk, because these maps are sorted by keyword and not by the value that is searched
    // for. The tables are short and fixed, so the cost stays small.
    auto row = map.begin();
    while (row != map.end() && !matches(row->second)) {
        ++row;
    }
    // On a miss this is the map's end iterator, so a caller has to compare it with end() before
    // reading the row.
    return row;
}

// The key of that row, or the empty text when there is none.
template <typename Map, typename Matches>
std::string FirstKeyWhere(const Map& map, Matches matches) {
    // The key is returned as a copy, so the text does not depend on the map row after the call.
    const auto row = FindFirstWhere(map, matches);
    return row == map.end() ? std::string() : row->first;
}

// Looks up a key and copies its value only on a hit. On a miss `out` keeps what the caller put
// there, which lets a caller preset its own "not found" value and ignore the result.
template <typename Map, typename Value>
bool CopyFound(const Map& map, const typename Map::key_type& key, Value& out) {
    const auto found = map.find(key);
    if (found == map.end()) {
        return false;
    }
    out = found->second;
    return true;
}

}  // namespace

// The whole vocabulary as one object. It is defined here and only declared in the header, so rows
// and containers can change without touching code that includes the header. Its constructor is the
// only place that writes to it; after that it is reached through pointers and references to const.
struct CCommonCompileParam::STables {
    STables();

    std::map<std::string, gcommon::EDrawPath> drawPathMap;
    std::map<std::string, gcommon::EShaderStage> shaderTypeMap;
    // Two keywords, "Texture2D" and "sampler2D", share one data type, so going from type back to
    // keyword is not a plain inverse of this map.
    std::map<std::string, ValueTypeRow> valueTypeMap;
    std::map<std::string, ESemantic> semanticTypeMap;
    // Keyed by semantic and not by text: a semantic name is first turned into its value through
    // semanticTypeMap and then looked up here.
    std::map<ESemantic, VertexFormatRow> vertexFormatMap;
    // A vector and not a map, since the row order is part of the contract for code that walks the
    // list. Searching by name is therefore linear.
    std::vector<BuiltInUniformRow> builtInUniformValues;
    std::map<std::string, int32_t> builtInConstIntMap;
    std::map<std::string, float> builtInConstFloatMap;
};

// Takes the address of the shared set; the first instance made in the process also pays for
// building it.
CCommonCompileParam::CCommonCompileParam() : tables(&SharedTables()) {}

// The instance does not own the tables, so nothing is released here and other instances keep
// reading them.
CCommonCompileParam::~CCommonCompileParam() = default;

const CCommonCompileParam::STables& CCommonCompileParam::SharedTables() {
    // A function-local static lives until the process ends, so the references that the map getters
    // return outlast the instance they were asked from.
    static const STables shared;
    return shared;
}

// Fills the tables one after the other. Assigning a braced list replaces the whole content of a
// container, so rows that are added singly, like the morph targets, have to come after the
// assignment of their map.
CCommonCompileParam::STables::STables() {
    // Each draw path has one keyword here, so the reverse lookup gives back the keyword that was
    // read. Matching is exact, including upper and lower case.
    drawPathMap = {
        {"Background_Opaque", EDrawPath::Background_Opaque},
        {"Background_AlphaBlending", EDrawPath::Background_AlphaBlending},
        {"Geometry_Opaque", EDrawPath::Geometry_Opaque},
        {"Geometry_AlphaBlending", EDrawPath::Geometry_AlphaBlending},
        {"GeometryEdge_Opaque", EDrawPath::GeometryEdge_Opaque},
        {"GeometryEdge_AlphaBlending", EDrawPath::GeometryEdge_AlphaBlending},
        {"Geometry_ShadowMap", EDrawPath::Geometry_ShadowMap},
        {"PostGeometry_Opaque", EDrawPath::PostGeometry_Opaque},
        {"PostGeometry_AlphaBlending", EDrawPath::PostGeometry_AlphaBlending},
        {"Foreground_Opaque", EDrawPath::Foreground_Opaque},
        {"Foreground_AlphaBlending", EDrawPath::Foreground_AlphaBlending},
    };

    // A stage name outside these two rows is turned into gcommon::kNoStage by
    // GetShaderTypeFromText, which is how an invalid stage is noticed.
    shaderTypeMap = {
        {"vertex", EShaderStage::Vertex},
        {"fragment", EShaderStage::Fragment},
    };

    // Byte sizes of tightly packed 4-byte components; samplers have none.
    valueTypeMap = {
        {"void", {EShaderDataType::Void, 0}},           {"int", {EShaderDataType::Int, 4}},
        {"ivec2", {EShaderDataType::IVec2, 8}},         {"ivec3", {EShaderDataType::IVec3, 12}},
        {"ivec4", {EShaderDataType::IVec4, 16}},        {"float", {EShaderDataType::Float, 4}},
        {"vec2", {EShaderDataType::Vec2, 8}},           {"vec3", {EShaderDataType::Vec3, 12}},
        {"vec4", {EShaderDataType::Vec4, 16}},          {"mat2", {EShaderDataType::Mat2, 16}},
        {"mat3", {EShaderDataType::Mat3, 36}},          {"mat4", {EShaderDataType::Mat4, 64}},
        {"bool", {EShaderDataType::Bool, 4}},           {"Texture2D", {EShaderDataType::Sampler2D, 0}},
        {"sampler2D", {EShaderDataType::Sampler2D, 0}}, {"samplerCube", {EShaderDataType::SamplerCube, 0}},
    };

    // Inputs and outputs share this map. A name found here is therefore not yet a vertex input:
    // VS_OUT_POSITION and the FS_ rows are known semantics without a vertex format.
    semanticTypeMap = {
        {"VS_INSTANCEID", ESemantic::VS_INSTANCEID},
        {"VS_POSITION", ESemantic::VS_POSITION},
        {"VS_NORMAL", ESemantic::VS_NORMAL},
        {"VS_TANGENT", ESemantic::VS_TANGENT},
        {"VS_COLOR", ESemantic::VS_COLOR},
        {"VS_COLOR2", ESemantic::VS_COLOR2},
        {"VS_UV", ESemantic::VS_UV},
        {"VS_UV2", ESemantic::VS_UV2},
        {"VS_UV3", ESemantic::VS_UV3},
        {"VS_BLENDINDEX", ESemantic::VS_BLENDINDEX},
        {"VS_BLENDWEIGHT", ESemantic::VS_BLENDWEIGHT},
        {"VS_MORPHPOS0", ESemantic::VS_MORPHPOS0},
        {"VS_MORPHPOS1", ESemantic::VS_MORPHPOS1},
        {"VS_MORPHPOS2", ESemantic::VS_MORPHPOS2},
        {"VS_MORPHPOS3", ESemantic::VS_MORPHPOS3},
        {"VS_MORPHPOS4", ESemantic::VS_MORPHPOS4},
        {"VS_MORPHPOS5", ESemantic::VS_MORPHPOS5},
        {"VS_MORPHPOS6", ESemantic::VS_MORPHPOS6},
        {"VS_MORPHPOS7", ESemantic::VS_MORPHPOS7},
        {"VS_OUT_POSITION", ESemantic::VS_OUT_POSITION},
        {"FS_COLOR", ESemantic::FS_COLOR},
        {"FS_COLOR1", ESemantic::FS_COLOR1},
        {"FS_COLOR2", ESemantic::FS_COLOR2},
        {"FS_COLOR3", ESemantic::FS_COLOR3},
        {"FS_COLOR4", ESemantic::FS_COLOR4},
        {"FS_COLOR5", ESemantic::FS_COLOR5},
        {"FS_COLOR6", ESemantic::FS_COLOR6},
        {"FS_COLOR7", ESemantic::FS_COLOR7},
        {"FS_COLOR8", ESemantic::FS_COLOR8},
        {"FS_COLOR9", ESemantic::FS_COLOR9},
        {"FS_DEPTH", ESemantic::FS_DEPTH},
    };

    // One row per vertex input; the outputs have none.
    vertexFormatMap = {
        {ESemantic::VS_INSTANCEID,
         {EVertexFormat::InstanceId, EShaderDataType::Float, "INSTANCEID", "KOR_InstanceId"}},
        {ESemantic::VS_POSITION, {EVertexFormat::Position, EShaderDataType::Vec3, "POSITION", "KOR_Pos"}},
        {ESemantic::VS_NORMAL, {EVertexFormat::Normal, EShaderDataType::Vec3, "NORMAL", "KOR_Normal"}},
        {ESemantic::VS_TANGENT, {EVertexFormat::Tangent, EShaderDataType::Vec3, "TANGENT", "KOR_Tangent"}},
        {ESemantic::VS_COLOR, {EVertexFormat::Color, EShaderDataType::Vec4, "COLOR", "KOR_VertexDiffuse"}},
        {ESemantic::VS_COLOR2, {EVertexFormat::Color2, EShaderDataType::Vec4, "COLOR2", "KOR_Color1"}},
        {ESemantic::VS_UV, {EVertexFormat::Uv, EShaderDataType::Vec2, "UV", "KOR_Tex"}},
        {ESemantic::VS_UV2, {EVertexFormat::Uv2, EShaderDataType::Vec2, "UV2", "KOR_Tex2"}},
        {ESemantic::VS_UV3, {EVertexFormat::Uv3, EShaderDataType::Vec2, "UV3", "KOR_Tex3"}},
        {ESemantic::VS_BLENDINDEX,
         {EVertexFormat::BlendIndex, EShaderDataType::Vec4, "BLENDINDEX", "KOR_Index"}},
        {ESemantic::VS_BLENDWEIGHT,
         {EVertexFormat::BlendWeight, EShaderDataType::Vec4, "BLENDWEIGHT", "KOR_Weight"}},
    };
    // The morph targets: from here on the vertex format is the semantic's
    // value plus one (format 11 has no row).
    for (int32_t n = 0; n < 8; ++n) {
        // Relies on the eight morph semantics being consecutive in ESemantic, and the next line on
        // the same for EVertexFormat. For n = 3 the row joins VS_MORPHPOS3 with the format three
        // after MorphPos0, the text "MORPHPOS3" and the attribute "KOR_MorphPos3". Reordering
        // either enum would pair the wrong rows without any error.
        const auto semantic = static_cast<ESemantic>(static_cast<int32_t>(ESemantic::VS_MORPHPOS0) + n);
        const auto format = static_cast<EVertexFormat>(static_cast<int32_t>(EVertexFormat::MorphPos0) + n);
        // One character is enough only while n is below 10; the loop ends at 7.
        const std::string digit(1, static_cast<char>('0' + n));
        vertexFormatMap.emplace(semantic, VertexFormatRow(format, EShaderDataType::Vec3, "MORPHPOS" + digit,
                                                          "KOR_MorphPos" + digit));
    }

    // The engine's built-in uniforms in the order of every walk over them. An
    // empty ShaderLab name: Unity has no counterpart.
    builtInUniformValues = {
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

    // The values a render-parameter block assigns to the cull mode, the depth
    // function (those of gcommon::EDepthFunc) and the colour space.
    builtInConstIntMap = {
        {"KOR_CULL_NONE", 0},          {"KOR_CULL_BACK", 1},           {"KOR_CULL_FRONT", 2},
        {"KOR_DEPTH_FUNC_LESS", 1},    {"KOR_DEPTH_FUNC_EQUAL", 2},    {"KOR_DEPTH_FUNC_LEQUAL", 3},
        {"KOR_DEPTH_FUNC_GREATER", 4}, {"KOR_DEPTH_FUNC_NOTEQUAL", 5}, {"KOR_DEPTH_FUNC_GEQUAL", 6},
        {"KOR_DEPTH_FUNC_ALWAYS", 7},  {"KOR_COLOR_SPACE_LINEAR", 0},  {"KOR_COLOR_SPACE_GAMMA", 1},
    };

    // builtInConstFloatMap has no rows.
}

// False for an unknown keyword, with `out` left unchanged.
bool CCommonCompileParam::GetDrawPathTypeFromText(EDrawPath& out, const std::string& keyword) const {
    return CopyFound(tables->drawPathMap, keyword, out);
}

// Searches by value; the lambda holds a copy of the path, so nothing refers to the caller's
// variable.
std::string CCommonCompileParam::GetDrawPathTextFromType(EDrawPath path) const {
    return FirstKeyWhere(tables->drawPathMap, [path](EDrawPath value) { return value == path; });
}

const std::map<std::string, EShaderStage>& CCommonCompileParam::GetShaderTypeMap() const {
    return tables->shaderTypeMap;
}

// Presets the "no stage" value, which CopyFound replaces only on a hit, so its result need not be
// looked at.
EShaderStage CCommonCompileParam::GetShaderTypeFromText(const std::string& name) const {
    auto stage = gcommon::kNoStage;
    CopyFound(tables->shaderTypeMap, name, stage);
    return stage;
}

std::string CCommonCompileParam::GetShaderTypeTextFromType(EShaderStage stage) const {
    return FirstKeyWhere(tables->shaderTypeMap, [stage](EShaderStage value) { return value == stage; });
}

// A reference to the shared map and not a copy. The parser uses it for a membership test on each
// possible type name, where copying would be costly.
const std::map<std::string, CCommonCompileParam::ValueTypeRow>& CCommonCompileParam::GetValueTypeMap() const {
    return tables->valueTypeMap;
}

// Reads the type out of the row; an unknown keyword gives gcommon::kNoDataType, so callers compare
// with that value instead of getting a flag.
EShaderDataType CCommonCompileParam::GetValueTypeFromText(const std::string& keyword) const {
    const auto found = tables->valueTypeMap.find(keyword);
    return found == tables->valueTypeMap.end() ? gcommon::kNoDataType : std::get<0>(found->second);
}

// For a type with two keywords the first in byte order wins: Sampler2D gives "Texture2D" and not
// "sampler2D", because a capital T sorts before a small s.
std::string CCommonCompileParam::GetValueTypeTextFromType(EShaderDataType type) const {
    return FirstKeyWhere(tables->valueTypeMap,
                         [type](const ValueTypeRow& row) { return std::get<0>(row) == type; });
}

// Goes from the type to its first row and takes the size from there. Mat3 gives 36, nine
// components of 4 bytes. The result 0 is ambiguous: it stands for void, for samplers and for a
// type without a row.
uint64_t CCommonCompileParam::GetByteSizeFromValueType(EShaderDataType type) const {
    const auto row = FindFirstWhere(tables->valueTypeMap,
                                    [type](const ValueTypeRow& value) { return std::get<0>(value) == type; });
    return row == tables->valueTypeMap.end() ? 0 : std::get<1>(row->second);
}

const std::map<std::string, ESemantic>& CCommonCompileParam::GetSemanticTypeMap() const {
    return tables->semanticTypeMap;
}

// The same preset pattern as for stages: an unknown name comes back as kNoSemantic.
ESemantic CCommonCompileParam::GetSemanticTypeFromText(const std::string& name) const {
    auto semantic = kNoSemantic;
    CopyFound(tables->semanticTypeMap, name, semantic);
    return semantic;
}

std::string CCommonCompileParam::GetSemanticTypeTextFromType(ESemantic semantic) const {
    return FirstKeyWhere(tables->semanticTypeMap, [semantic](ESemantic value) { return value == semantic; });
}

// Also serves as the test for a vertex input: false for an output such as FS_COLOR, and `row` is
// then not written.
bool CCommonCompileParam::GetVertexFormatFromSemantic(ESemantic semantic, VertexFormatRow& row) const {
    return CopyFound(tables->vertexFormatMap, semantic, row);
}

// Gives the third part of the row, for example "UV2" for VS_UV2, and the empty text for a semantic
// without a row.
std::string CCommonCompileParam::GetVertexFormatTextFromSemantic(ESemantic semantic) const {
    const auto found = tables->vertexFormatMap.find(semantic);
    return found == tables->vertexFormatMap.end() ? std::string() : std::get<2>(found->second);
}

const std::map<ESemantic, CCommonCompileParam::VertexFormatRow>& CCommonCompileParam::GetVertexFormatMap()
    const {
    return tables->vertexFormatMap;
}

const std::vector<CCommonCompileParam::BuiltInUniformRow>& CCommonCompileParam::GetBuiltInUniformValues()
    const {
    return tables->builtInUniformValues;
}

// Compares whole names from the first row on and writes `type` only on a match: "KOR_TIME" yields
// Float and true, "KOR_TIM" yields false and leaves `type` alone.
bool CCommonCompileParam::IsBuiltInUniform(const std::string& name, EShaderDataType& type) const {
    for (const auto& row : tables->builtInUniformValues) {
        if (std::get<0>(row) == name) {
            type = std::get<1>(row);
            return true;
        }
    }
    return false;
}

// The flag matters because 0 is a real value here: "KOR_CULL_NONE" gives true with 0, while an
// unknown name gives false and leaves `value` untouched.
bool CCommonCompileParam::GetBuiltInConstValue_INT(const std::string& name, int32_t& value) const {
    return CopyFound(tables->builtInConstIntMap, name, value);
}

bool CCommonCompileParam::GetBuiltInConstValue_FLOAT(const std::string& name, float& value) const {
    return CopyFound(tables->builtInConstFloatMap, name, value);
}

}  // namespace shaderengine

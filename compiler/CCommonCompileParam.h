#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "common/Export.h"

namespace gcommon {

// The render stage of a pass in which a pass is drawn; each enumerator is
// spelled as the keyword that names it in a shader text.
enum class EDrawPath : int32_t {
    Background_Opaque = 0,
    Background_AlphaBlending = 1,
    Geometry_Opaque = 2,
    Geometry_AlphaBlending = 3,
    GeometryEdge_Opaque = 4,
    GeometryEdge_AlphaBlending = 5,
    Geometry_ShadowMap = 6,
    PostGeometry_Opaque = 7,
    PostGeometry_AlphaBlending = 8,
    Foreground_Opaque = 9,
    Foreground_AlphaBlending = 10,
};

// A programmable stage; -1 stands for "no stage".
enum class EShaderStage : int32_t {
    Vertex = 0,
    Fragment = 1,
};

// The value types of the shading language; -1 stands for "no type".
enum class EShaderDataType : int32_t {
    Void = 0,
    Int = 1,
    IVec2 = 2,
    IVec3 = 3,
    IVec4 = 4,
    Float = 5,
    Vec2 = 6,
    Vec3 = 7,
    Vec4 = 8,
    Mat2 = 9,
    Mat3 = 10,
    Mat4 = 11,
    Bool = 12,
    Sampler2D = 13,
    SamplerCube = 14,
};

// The vertex streams of the engine's meshes. 11 is not used.
enum class EVertexFormat : int32_t {
    InstanceId = 0,
    Position = 1,
    Normal = 2,
    Tangent = 3,
    Color = 4,
    Color2 = 5,
    Uv = 6,
    Uv2 = 7,
    Uv3 = 8,
    BlendIndex = 9,
    BlendWeight = 10,
    MorphPos0 = 12,
    MorphPos1 = 13,
    MorphPos2 = 14,
    MorphPos3 = 15,
    MorphPos4 = 16,
    MorphPos5 = 17,
    MorphPos6 = 18,
    MorphPos7 = 19,
};

}  // namespace gcommon

namespace shaderengine {

// The semantics a declaration may carry; each enumerator is spelled as its
// keyword. 0 to 18 are vertex inputs, 19 to 30 stage outputs; -1 stands for
// "no semantic".
enum class ESemantic : int32_t {
    VS_INSTANCEID = 0,
    VS_POSITION = 1,
    VS_NORMAL = 2,
    VS_TANGENT = 3,
    VS_COLOR = 4,
    VS_COLOR2 = 5,
    VS_UV = 6,
    VS_UV2 = 7,
    VS_UV3 = 8,
    VS_BLENDINDEX = 9,
    VS_BLENDWEIGHT = 10,
    VS_MORPHPOS0 = 11,
    VS_MORPHPOS1 = 12,
    VS_MORPHPOS2 = 13,
    VS_MORPHPOS3 = 14,
    VS_MORPHPOS4 = 15,
    VS_MORPHPOS5 = 16,
    VS_MORPHPOS6 = 17,
    VS_MORPHPOS7 = 18,
    VS_OUT_POSITION = 19,
    FS_COLOR = 20,
    FS_COLOR1 = 21,
    FS_COLOR2 = 22,
    FS_COLOR3 = 23,
    FS_COLOR4 = 24,
    FS_COLOR5 = 25,
    FS_COLOR6 = 26,
    FS_COLOR7 = 27,
    FS_COLOR8 = 28,
    FS_COLOR9 = 29,
    FS_DEPTH = 30,
};

// The fixed vocabulary shared by the whole compiler: draw paths, stages, value
// types with their byte sizes, semantics, vertex-input rows, built-in uniforms
// and built-in constants. Nothing changes the tables: they are built once per
// process, by the first instance, and every instance reads that one set, so an
// instance costs nothing to make. No lookup reports a message: the caller
// decides what a miss means. String-keyed maps are ordered byte-wise
// ("Texture2D" before "bool").
class NUVL_API CCommonCompileParam {
public:
    // (type, byte size) of a value-type keyword.
    using ValueTypeRow = std::tuple<gcommon::EShaderDataType, uint64_t>;
    // (vertex format, required type, format text, engine attribute name).
    using VertexFormatRow =
        std::tuple<gcommon::EVertexFormat, gcommon::EShaderDataType, std::string, std::string>;
    // (engine name, type, ShaderLab name; empty when there is none).
    using BuiltInUniformRow = std::tuple<std::string, gcommon::EShaderDataType, std::string>;

    CCommonCompileParam();
    virtual ~CCommonCompileParam();

    bool GetDrawPathTypeFromText(gcommon::EDrawPath& out, const std::string& keyword) const;

    const std::map<std::string, gcommon::EShaderStage>& GetShaderTypeMap() const;
    gcommon::EShaderStage GetShaderTypeFromText(const std::string& name) const;
    std::string GetShaderTypeTextFromType(gcommon::EShaderStage stage) const;

    const std::map<std::string, ValueTypeRow>& GetValueTypeMap() const;
    gcommon::EShaderDataType GetValueTypeFromText(const std::string& keyword) const;
    std::string GetValueTypeTextFromType(gcommon::EShaderDataType type) const;
    uint64_t GetByteSizeFromValueType(gcommon::EShaderDataType type) const;

    const std::map<std::string, ESemantic>& GetSemanticTypeMap() const;
    ESemantic GetSemanticTypeFromText(const std::string& name) const;
    std::string GetSemanticTypeTextFromType(ESemantic semantic) const;

    bool GetVertexFormatFromSemantic(ESemantic semantic, VertexFormatRow& row) const;
    std::string GetVertexFormatTextFromSemantic(ESemantic semantic) const;
    const std::map<ESemantic, VertexFormatRow>& GetVertexFormatMap() const;

    const std::vector<BuiltInUniformRow>& GetBuiltInUniformValues() const;
    bool IsBuiltInUniform(const std::string& name, gcommon::EShaderDataType& type) const;

    bool GetBuiltInConstValue_INT(const std::string& name, int32_t& value) const;
    bool GetBuiltInConstValue_FLOAT(const std::string& name, float& value) const;

private:
    struct STables;

    // The process's one set, built on first use under the guard of a
    // function-local static (a build that throws is tried again by the next).
    static const STables& SharedTables();

    const STables* tables;
};

}  // namespace shaderengine

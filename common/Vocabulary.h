#pragma once

#include <cstdint>

// The enumerations of the shading vocabulary: draw paths, stages, value types,
// vertex streams and semantics. The vocabulary tables of the compiler
// (compiler/CCommonCompileParam.h) map keywords onto them; the description
// records and the device interface use them without the tables.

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

// "No draw path": a value that names none of the draw paths.
inline constexpr EDrawPath kNoDrawPath = static_cast<EDrawPath>(-1);

// A programmable stage; kNoStage stands for "no stage".
enum class EShaderStage : int32_t {
    Vertex = 0,
    Fragment = 1,
};

inline constexpr EShaderStage kNoStage = static_cast<EShaderStage>(-1);

// The value types of the shading language; kNoDataType stands for "no type".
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

inline constexpr EShaderDataType kNoDataType = static_cast<EShaderDataType>(-1);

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
// keyword. 0 to 18 are vertex inputs, 19 to 30 stage outputs; kNoSemantic
// stands for "no semantic".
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

inline constexpr ESemantic kNoSemantic = static_cast<ESemantic>(-1);

}  // namespace shaderengine

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/Vocabulary.h"
#include "common/WordFilter.h"
#include "generator/ExpressionType.h"

// The engine's names in the printed text of both back ends: the platform
// functions, and the prefix under which a program's own name is printed when
// the target takes it.

namespace shaderengine {

// The piece of the GLSL platform library that defines a platform function in
// a stage text, by stage, target and pass switch.
enum class EGLSLPlatformPiece : uint8_t {
    None,              // not defined there: a call maps onto a GLSL function
    EveryStage,        // the common piece and korTexture
    VertexOrFragment,  // the cube reads and the common piece of the two stages
    WebGL10,           // korInverse, in both stages of the WebGL 1.0 target
    VertexShadow,
    FragmentShadow,
    VertexInstancing,
    VertexSkinning,
};

// One platform function: a kor function that programs and the core libraries
// call, or one that a back end's platform library or printer defines for its
// own use.
struct SPlatformFunction {
    std::string_view name;
    // A built-in name of the language: each mapper has a row for it. Empty
    // for a function that programs do not call: the Cg/Unity name under which
    // the ShaderLab printer writes a call.
    std::string_view shaderLabCall;
    // Whether the ShaderLab platform library defines a function of this name.
    bool shaderLabDefines;
    EGLSLPlatformPiece glslPiece;
    // The value of a call, for a function that programs call.
    SExpressionType result;

    constexpr bool IsCallable() const { return !shaderLabCall.empty(); }
};

inline constexpr SPlatformFunction kPlatformFunctions[] = {
    // The sampling functions: Unity's sampling macros in Cg; in GLSL the
    // platform library's own reads, and the raw reads the target's sampling
    // functions.
    {"korTexture", "UNITY_SAMPLE_TEX2D", false, EGLSLPlatformPiece::EveryStage, SExpressionType::Vector(4)},
    {"korTextureRaw", "UNITY_SAMPLE_TEX2D", false, EGLSLPlatformPiece::None, SExpressionType::Vector(4)},
    {"korTextureCube", "UNITY_SAMPLE_TEXCUBE", false, EGLSLPlatformPiece::VertexOrFragment,
     SExpressionType::Vector(4)},
    {"korTextureCubeRaw", "UNITY_SAMPLE_TEXCUBE", false, EGLSLPlatformPiece::None,
     SExpressionType::Vector(4)},
    {"korTextureCubeLOD", "UNITY_SAMPLE_TEXCUBE_LOD", false, EGLSLPlatformPiece::VertexOrFragment,
     SExpressionType::Vector(4)},
    {"korTextureCubeLODRaw", "UNITY_SAMPLE_TEXCUBE_LOD", false, EGLSLPlatformPiece::None,
     SExpressionType::Vector(4)},
    // Called under their own names, defined by both platform libraries.
    {"korCalcShadowCoord", "korCalcShadowCoord", true, EGLSLPlatformPiece::VertexShadow,
     SExpressionType::Vector(4)},
    {"korCalcShadowAttenuation", "korCalcShadowAttenuation", true, EGLSLPlatformPiece::FragmentShadow,
     SExpressionType::Scalar()},
    {"korCalcLightMapUV", "korCalcLightMapUV", true, EGLSLPlatformPiece::VertexOrFragment,
     SExpressionType::Vector(2)},
    {"korCalcInstanceWorldMatrix", "korCalcInstanceWorldMatrix", true, EGLSLPlatformPiece::VertexInstancing,
     SExpressionType::Matrix(4)},
    {"korCalcInstanceUVScaleOffset", "korCalcInstanceUVScaleOffset", true,
     EGLSLPlatformPiece::VertexInstancing, SExpressionType::Vector(4)},
    {"korCalcInstanceDiffuseColor", "korCalcInstanceDiffuseColor", true, EGLSLPlatformPiece::VertexInstancing,
     SExpressionType::Vector(4)},
    {"korCalcSkinMatrix", "korCalcSkinMatrix", true, EGLSLPlatformPiece::VertexSkinning,
     SExpressionType::Matrix(4)},
    {"korGammatoLinear", "korGammatoLinear", true, EGLSLPlatformPiece::EveryStage,
     SExpressionType::Vector(4)},
    {"korLineartoGamma", "korLineartoGamma", true, EGLSLPlatformPiece::EveryStage,
     SExpressionType::Vector(4)},
    // The libraries' and printers' own functions.
    {"korFetchElement", "", false, EGLSLPlatformPiece::VertexInstancing, SExpressionType()},
    {"korFetchScalarNo16BytesAligned", "", false, EGLSLPlatformPiece::VertexInstancing, SExpressionType()},
    {"korFetchMat4", "", false, EGLSLPlatformPiece::VertexInstancing, SExpressionType()},
    {"korGetMatrixFromDualQuaternion", "", false, EGLSLPlatformPiece::VertexSkinning, SExpressionType()},
    {"korInverse", "", true, EGLSLPlatformPiece::WebGL10, SExpressionType()},
    {"korMod", "", true, EGLSLPlatformPiece::None, SExpressionType()},
    {"korUpdateMatrix", "", true, EGLSLPlatformPiece::None, SExpressionType()},
};

constexpr gcommon::SWordFilter MakePlatformFunctionFilter() {
    gcommon::SWordFilter filter;
    for (const SPlatformFunction& row : kPlatformFunctions) {
        filter.Add(row.name[0], row.name.size());
    }
    return filter;
}

inline constexpr gcommon::SWordFilter kPlatformFunctionFilter = MakePlatformFunctionFilter();

// The row of a platform function, or null. Allocates nothing: the mappers ask
// it for calls they print, and most names leave at the filter.
constexpr const SPlatformFunction* FindPlatformFunction(std::string_view name) {
    if (!kPlatformFunctionFilter.MayHold(name)) {
        return nullptr;
    }
    for (const SPlatformFunction& row : kPlatformFunctions) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// Whether the GLSL platform library of a stage with these switches, on the
// WebGL 1.0 target or not, holds the piece.
constexpr bool GLSLStageHoldsPiece(EGLSLPlatformPiece piece, bool webGL10, gcommon::EShaderStage stage,
                                   bool useShadow, bool useInstancing, bool useSkinning) {
    const bool vertex = stage == gcommon::EShaderStage::Vertex;
    const bool fragment = stage == gcommon::EShaderStage::Fragment;
    switch (piece) {
        case EGLSLPlatformPiece::None:
            return false;
        case EGLSLPlatformPiece::EveryStage:
            return true;
        case EGLSLPlatformPiece::VertexOrFragment:
            return vertex || fragment;
        case EGLSLPlatformPiece::WebGL10:
            return (vertex || fragment) && webGL10;
        case EGLSLPlatformPiece::VertexShadow:
            return vertex && useShadow;
        case EGLSLPlatformPiece::FragmentShadow:
            return fragment && useShadow;
        case EGLSLPlatformPiece::VertexInstancing:
            return vertex && useInstancing;
        case EGLSLPlatformPiece::VertexSkinning:
            return vertex && useSkinning;
    }
    return false;
}

// A program's own name that the target takes (a reserved word, a function
// that the printed text defines) is printed with this prefix.
inline constexpr char kTakenNamePrefix[] = "kor_";

// The name under which a program's identifier is printed: the prefix before
// a taken name, any other as it is.
inline std::string NameUnlessTaken(const std::string& name, bool taken) {
    return taken ? kTakenNamePrefix + name : name;
}

}  // namespace shaderengine

#include "shaderlab/CShaderLabMapper.h"

#include <utility>

namespace shaderengine {

namespace {

struct SBuiltInFunction {
    const char* name;
    const char* shaderLabName;
};

// Language names and their Cg/Unity counterparts. The sampling functions
// become Unity's sampling macros; "mod" goes to the platform library's korMod,
// since Cg's fmod truncates instead of flooring, and "inverse" to its
// korInverse, since Cg has no matrix inverse.
constexpr SBuiltInFunction kRenamedFunctions[] = {
    {"korTexture", "UNITY_SAMPLE_TEX2D"},
    {"korTextureRaw", "UNITY_SAMPLE_TEX2D"},
    {"korTextureCube", "UNITY_SAMPLE_TEXCUBE"},
    {"korTextureCubeRaw", "UNITY_SAMPLE_TEXCUBE"},
    {"korTextureCubeLOD", "UNITY_SAMPLE_TEXCUBE_LOD"},
    {"korTextureCubeLODRaw", "UNITY_SAMPLE_TEXCUBE_LOD"},
    {"vec2", "float2"},
    {"vec3", "float3"},
    {"vec4", "float4"},
    {"ivec2", "int2"},
    {"mat2", "float2x2"},
    {"mat3", "float3x3"},
    {"mat4", "float4x4"},
    {"inversesqrt", "rsqrt"},
    {"fract", "frac"},
    {"mod", "korMod"},
    {"inverse", "korInverse"},
    {"atan", "atan2"},
    {"dFdx", "ddx"},
    {"dFdy", "ddy"},
    {"mix", "lerp"},
};

// Names printed as they are: the platform library's kor functions, "defined"
// (so an "#if defined(X)" line prints unchanged), the scalar constructors and
// the functions that Cg shares with the language.
constexpr const char* kSameNameFunctions[] = {
    "korCalcShadowCoord",
    "korCalcShadowAttenuation",
    "korCalcLightMapUV",
    "korCalcInstanceWorldMatrix",
    "korCalcInstanceUVScaleOffset",
    "korCalcInstanceDiffuseColor",
    "korCalcSkinMatrix",
    "korGammatoLinear",
    "korLineartoGamma",
    "defined",
    "void",
    "int",
    "float",
    "bool",
    "pow",
    "exp",
    "exp2",
    "log",
    "log2",
    "sqrt",
    "abs",
    "sign",
    "floor",
    "ceil",
    "min",
    "max",
    "radians",
    "degrees",
    "sin",
    "cos",
    "tan",
    "asin",
    "acos",
    "length",
    "distance",
    "dot",
    "cross",
    "normalize",
    "reflect",
    "refract",
    "transpose",
    "clamp",
    "step",
    "smoothstep",
};

}  // namespace

CShaderLabMapper::CShaderLabMapper() {
    InitBuiltInVariables();
    InitBuiltInFunctions();
}

CShaderLabMapper::~CShaderLabMapper() = default;

void CShaderLabMapper::InitBuiltInVariables() {
    builtInVariables.clear();
}

void CShaderLabMapper::InitBuiltInFunctions() {
    for (const SBuiltInFunction& row : kRenamedFunctions) {
        builtInFunctions.emplace(row.name, row.shaderLabName);
    }
    for (const char* name : kSameNameFunctions) {
        builtInFunctions.emplace(name, name);
    }
}

void CShaderLabMapper::AssignUserFunction(const std::string& name, const std::string& returnType) {
    userFunctions.emplace(name, returnType);
}

void CShaderLabMapper::AssignUserStruct(const std::string& name) {
    if (userFunctions.emplace(name, name).second) {
        userStructs.insert(name);
    }
}

std::string CShaderLabMapper::StructConstructorName(const std::string& name) {
    return "korMake_" + name;
}

void CShaderLabMapper::ClearUserFunctions() {
    userFunctions.clear();
    userStructs.clear();
}

bool CShaderLabMapper::CheckFunction(const std::string& name, std::string& mapped) {
    // Built-in rows win, so a program's own "mix" is still printed as "lerp".
    auto builtIn = builtInFunctions.find(name);
    if (builtIn != builtInFunctions.end()) {
        mapped = builtIn->second;
        return true;
    }
    if (userStructs.count(name) != 0) {
        mapped = StructConstructorName(name);
        return true;
    }
    if (userFunctions.count(name) != 0) {
        mapped = name;
        return true;
    }
    return false;
}

bool CShaderLabMapper::IsBuiltInFunction(const std::string& name) const {
    return builtInFunctions.count(name) != 0;
}

std::string CShaderLabMapper::GetUserFuncReturnType(const std::string& name) const {
    auto found = userFunctions.find(name);
    return found != userFunctions.end() ? found->second : std::string();
}

std::string CShaderLabMapper::CheckVariable(std::string name) {
    auto found = builtInVariables.find(name);
    return found != builtInVariables.end() ? found->second : name;
}

}  // namespace shaderengine

#include "glsl/CGLSLMapper.h"

#include "graphics/CGraph.h"

namespace shaderengine {

namespace {

// Names printed as they are: the platform library's kor functions, "defined"
// (so an "#if defined(X)" line prints unchanged), the constructors and the
// functions that GLSL shares with the language.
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
    "vec2",
    "vec3",
    "vec4",
    "bvec2",
    "bvec3",
    "bvec4",
    "ivec2",
    "mat2",
    "mat3",
    "mat4",
    "pow",
    "exp",
    "exp2",
    "log",
    "log2",
    "sqrt",
    "inversesqrt",
    "abs",
    "sign",
    "floor",
    "ceil",
    "fract",
    "mod",
    "min",
    "max",
    "radians",
    "degrees",
    "sin",
    "cos",
    "tan",
    "asin",
    "acos",
    "atan",
    "dFdx",
    "dFdy",
    "length",
    "distance",
    "dot",
    "cross",
    "normalize",
    "reflect",
    "refract",
    "inverse",
    "transpose",
    "clamp",
    "mix",
    "step",
    "smoothstep",
};

}  // namespace

CGLSLMapper::CGLSLMapper(graphgl::CGraph* device) {
    InitBuiltInVariables(device);
    InitBuiltInFunctions(device);
}

CGLSLMapper::~CGLSLMapper() = default;

void CGLSLMapper::InitBuiltInVariables(graphgl::CGraph*) {
    builtInVariables.clear();
}

void CGLSLMapper::InitBuiltInFunctions(graphgl::CGraph* device) {
    // The sampling functions of the platform library keep their names.
    builtInFunctions.emplace("korTexture", "korTexture");
    builtInFunctions.emplace("korTextureCube", "korTextureCube");
    builtInFunctions.emplace("korTextureCubeLOD", "korTextureCubeLOD");
    // The raw reads go straight to the target's sampling functions. WebGL 1.0
    // has an explicit-LOD cube read only through its texture-LOD extension;
    // without it the level is passed to textureCube as a bias.
    if (device != nullptr && device->IsUseWebGL10()) {
        builtInFunctions.emplace("korTextureCubeRaw", "textureCube");
        builtInFunctions.emplace("korTextureCubeLODRaw", device->GetShaderExtension_TextureLod() == 1
                                                             ? "textureCubeLodEXT"
                                                             : "textureCube");
    } else {
        builtInFunctions.emplace("korTextureCubeRaw", "texture");
        builtInFunctions.emplace("korTextureCubeLODRaw", "textureLod");
    }
    // On both targets: the WebGL 1.0 fragment stage defines "texture" as
    // texture2D itself.
    builtInFunctions.emplace("korTextureRaw", "texture");
    for (const char* name : kSameNameFunctions) {
        builtInFunctions.emplace(name, name);
    }
}

void CGLSLMapper::AssignUserFunction(const std::string& name) {
    userFunctions.insert(name);
}

void CGLSLMapper::ClearUserFunctions() {
    userFunctions.clear();
}

bool CGLSLMapper::CheckFunction(const std::string& name, std::string& mapped) const {
    // Built-in rows win, so a program's own korTextureCubeRaw still prints as
    // the target's sampling function.
    auto builtIn = builtInFunctions.find(name);
    if (builtIn != builtInFunctions.end()) {
        mapped = builtIn->second;
        return true;
    }
    if (userFunctions.count(name) != 0) {
        mapped = name;
        return true;
    }
    return false;
}

std::string CGLSLMapper::CheckVariable(std::string name) const {
    auto found = builtInVariables.find(name);
    return found != builtInVariables.end() ? found->second : name;
}

}  // namespace shaderengine

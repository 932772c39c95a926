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

// The rows of one target: the raw reads under the target's sampling
// functions, every other row by its own name.
std::map<std::string, std::string> BuildBuiltInFunctions(const char* textureCubeRaw,
                                                         const char* textureCubeLODRaw) {
    std::map<std::string, std::string> rows;
    // The sampling functions of the platform library keep their names.
    rows.emplace("korTexture", "korTexture");
    rows.emplace("korTextureCube", "korTextureCube");
    rows.emplace("korTextureCubeLOD", "korTextureCubeLOD");
    rows.emplace("korTextureCubeRaw", textureCubeRaw);
    rows.emplace("korTextureCubeLODRaw", textureCubeLODRaw);
    // On both targets: the WebGL 1.0 fragment stage defines "texture" as
    // texture2D itself.
    rows.emplace("korTextureRaw", "texture");
    for (const char* name : kSameNameFunctions) {
        rows.emplace(name, name);
    }
    return rows;
}

// The rows for the device's target (a null device: GLSL 4.30). They never
// change, so each target's table is built once per process, on first use, and
// shared read-only by every mapper; should building one fail, it stays unbuilt
// and the next mapper tries again. The raw reads go straight to the target's
// sampling functions. WebGL 1.0 has an explicit-LOD cube read only through its
// texture-LOD extension; without it the level is passed to textureCube as a
// bias.
const std::map<std::string, std::string>& SharedBuiltInFunctions(graphgl::CGraph* device) {
    if (device == nullptr || !device->IsUseWebGL10()) {
        static const auto glsl430 = BuildBuiltInFunctions("texture", "textureLod");
        return glsl430;
    }
    if (device->GetShaderExtension_TextureLod() == 1) {
        static const auto webGL10WithLod = BuildBuiltInFunctions("textureCube", "textureCubeLodEXT");
        return webGL10WithLod;
    }
    static const auto webGL10 = BuildBuiltInFunctions("textureCube", "textureCube");
    return webGL10;
}

}  // namespace

CGLSLMapper::CGLSLMapper(graphgl::CGraph* device) : builtInFunctions(SharedBuiltInFunctions(device)) {
    InitBuiltInVariables(device);
}

CGLSLMapper::~CGLSLMapper() = default;

void CGLSLMapper::InitBuiltInVariables(graphgl::CGraph*) {
    builtInVariables.clear();
}

// The shared table already holds every row, and an existing key keeps its row.
void CGLSLMapper::InitBuiltInFunctions(graphgl::CGraph*) {}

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

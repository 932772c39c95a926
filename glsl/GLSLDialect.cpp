#include "glsl/GLSLDialect.h"

#include "graphics/CGraph.h"

namespace shaderengine {

namespace {

// WebGL 1.0 has no "in"/"out" storage words and reads 2D textures with
// texture2D; in GLSL 4.30 the cube reads of the core libraries become texture.
constexpr SGLSLDialect kGLSL430 = {
    false,
    "#version 430 core\n",
    "#define IN in\n#define OUT out\n",
    "#define IN in\n#define textureCube texture\n#define OUT out\n",
    "",
    "flat ",
    EGLSLUniformForm::Std140Block,
    "layout(std140) uniform ConstantBuffer1 {\n\tvec4\t\tg_KOR_Matrix4x3Array_vertex[%d * 3];\n};\n",
    "textureCube",
    "texture",
    "textureLod",
    "texture",
    "textureLod",
    "textureProj",
    "inverse",
};

// GLSL 1.20 has textureCubeLod in the vertex stage without an extension, and
// no inverse: the platform library defines korInverse.
constexpr SGLSLDialect kWebGL10 = {
    true,
    "#version 120\n",
    "#define IN attribute\n#define OUT varying\n",
    "#define IN varying\n#define texture texture2D\n",
    "#extension GL_EXT_shader_texture_lod : enable\n#extension GL_OES_standard_derivatives: enable\n",
    "",
    EGLSLUniformForm::PackedArrays,
    "uniform vec4\tg_KOR_Matrix4x3Array_vertex[%d * 3];\n",
    "texture",
    "texture2D",
    "textureCubeLod",
    "textureCube",
    "textureCubeLodEXT",
    "texture2DProj",
    "korInverse",
};

// Without the extension a fragment stage can pass the level only as a bias.
constexpr SGLSLDialect kWebGL10WithoutLod = [] {
    SGLSLDialect dialect = kWebGL10;
    dialect.fragmentExtensions = "";
    dialect.fragmentCubeLodRead = "textureCube";
    return dialect;
}();

}  // namespace

const SGLSLDialect& GLSLDialectOf(const graphgl::CGraph* device) {
    if (device == nullptr || !device->IsUseWebGL10()) {
        return kGLSL430;
    }
    return device->GetShaderExtension_TextureLod() == 1 ? kWebGL10 : kWebGL10WithoutLod;
}

const SGLSLDialect& GLSLDialectOf(bool webGL10) {
    return webGL10 ? kWebGL10 : kGLSL430;
}

}  // namespace shaderengine

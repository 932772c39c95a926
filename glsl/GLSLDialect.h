#pragma once

#include "common/EngineTypes.h"

namespace graphgl {
class CGraph;
}

namespace shaderengine {

// How a target declares the packed float and vec4 uniforms of a stage.
enum class EGLSLUniformForm {
    PackedArrays,  // WebGL 1.0: two uniform arrays and one alias define per value
    Std140Block,   // GLSL 4.30: one std140 block per stage
};

// The dialect of a GLSL target: everything in which the two targets differ,
// decided once per device; the generator, its mapper and the platform library
// read the same record. Every other line of a stage text is the same for both
// targets.
struct SGLSLDialect {
    bool webGL10;
    const char* version;
    const char* vertexInOut;
    const char* fragmentInOut;
    // The fragment stage's extension lines (WebGL 1.0 with the texture-LOD
    // extension only); every other stage has none.
    const char* fragmentExtensions;
    // In front of an integer stage variable: GLSL 4.30 interpolates only
    // floating-point values, WebGL 1.0 texts keep their declarations.
    const char* flatQualifier;
    EGLSLUniformForm uniformForm;
    // The bone-matrix array of a skinning vertex stage; "%d" is the bone count.
    const char* boneMatrices;
    // The macro of the fragment in/out lines that renames a sampling function.
    const char* fragmentReadMacro;
    // The sampling functions, by stage where the stages differ. The vertex
    // stage has no derivatives: its cube reads take an explicit level.
    const char* vertexTextureRead;
    const char* vertexCubeLodRead;
    const char* fragmentCubeRead;
    const char* fragmentCubeLodRead;
    // The projective read of the shadow map.
    const char* projectiveRead;
    // The function under which a call of "inverse" is printed.
    const char* inverse;
};

// The dialect of a device's target: WebGL 1.0 when it is a graphgl::CGraph that reports
// it, with or without the texture-LOD extension; otherwise (a null device
// included) GLSL 4.30. Only the WebGL 1.0 target asks for the extension.
const SGLSLDialect& GLSLDialectOf(const graphgl::CGraph* device);

// The dialect for a WebGL 1.0 flag; the WebGL 1.0 record is the one with the
// texture-LOD extension.
const SGLSLDialect& GLSLDialectOf(bool webGL10);

}  // namespace shaderengine

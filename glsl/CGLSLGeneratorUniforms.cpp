// Uniform packing of CGLSLGenerator: per-stage names of built-in uniforms and
// the engine's uniform-buffer layout.
#include "glsl/CGLSLGenerator.h"

namespace shaderengine {

// TODO(uniform packing)

}  // namespace shaderengine

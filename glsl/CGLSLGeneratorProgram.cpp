// Program printer of CGLSLGenerator: syntax trees as GLSL text.
#include "glsl/CGLSLGenerator.h"

namespace shaderengine {

// TODO(program printer)

}  // namespace shaderengine

#include "glsl/lib_nuvl_platform.h"

#include "graphics/CGraph.h"

namespace nuvllib {

// TODO(platform library)

}  // namespace nuvllib

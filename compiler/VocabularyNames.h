#pragma once

// The vocabulary's enumerations under their short names in the compiler's
// namespace, for the sources of the compiler and of both back ends. Not
// installed: the public headers keep the gcommon:: names.

#include "common/Vocabulary.h"

namespace shaderengine {

using gcommon::EDrawPath;
using gcommon::EShaderDataType;
using gcommon::EShaderStage;
using gcommon::EVertexFormat;

}  // namespace shaderengine

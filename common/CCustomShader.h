#pragma once

#include "common/Export.h"

namespace gcommon {

// The engine's custom-shader type, shared with the renderer. The compiler
// carries the type only; it has no state.
class NUVL_API CCustomShader {
public:
    CCustomShader() = default;
    virtual ~CCustomShader();
};

}  // namespace gcommon

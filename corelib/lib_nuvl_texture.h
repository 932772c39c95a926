#pragma once

#include "common/Export.h"

namespace nuvllib_texture {

// The NUVL text of the core library "NUVLCore/Texture".
NUVL_API const char* GetSource();

}  // namespace nuvllib_texture

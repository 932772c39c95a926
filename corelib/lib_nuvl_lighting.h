#pragma once

#include "common/Export.h"

namespace nuvllib_lighting {

// The NUVL text of the core library "NUVLCore/Lighting".
NUVL_API const char* GetSource();

}  // namespace nuvllib_lighting

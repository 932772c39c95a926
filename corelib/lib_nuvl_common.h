#pragma once

#include "common/Export.h"

namespace nuvllib_common {

// The NUVL text of the core library "NUVLCore/Common".
NUVL_API const char* GetSource();

}  // namespace nuvllib_common

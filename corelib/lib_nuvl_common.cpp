#include "corelib/lib_nuvl_common.h"

namespace nuvllib_common {

// Included by every stage program; it defines nothing yet.
const char* GetSource() {
    return R"(
#version 1

nuvllib "NUVLCore/Common"
{
}

)";
}

}  // namespace nuvllib_common

#pragma once

namespace nuvllib_common {

// The NUVL text of the core library "NUVLCore/Common".
const char* GetSource();

}  // namespace nuvllib_common

#pragma once

namespace nuvllib_lighting {

// The NUVL text of the core library "NUVLCore/Lighting".
const char* GetSource();

}  // namespace nuvllib_lighting

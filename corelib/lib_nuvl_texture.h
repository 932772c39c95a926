#pragma once

namespace nuvllib_texture {

// The NUVL text of the core library "NUVLCore/Texture".
const char* GetSource();

}  // namespace nuvllib_texture

#include "corelib/nuvl_corelib.h"

#include "corelib/lib_nuvl_common.h"
#include "corelib/lib_nuvl_lighting.h"
#include "corelib/lib_nuvl_texture.h"

namespace nuvllib {

std::map<std::string, std::string> GetNUVLCoreLibList() {
    std::map<std::string, std::string> libs;
    libs.emplace("NUVLCore/Common", nuvllib_common::GetSource());
    libs.emplace("NUVLCore/Texture", nuvllib_texture::GetSource());
    libs.emplace("NUVLCore/Lighting", nuvllib_lighting::GetSource());
    return libs;
}

}  // namespace nuvllib

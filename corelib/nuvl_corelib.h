#pragma once

#include <map>
#include <string>

#include "common/Export.h"

namespace nuvllib {

// The built-in libraries, from library name to NUVL text, ordered byte-wise by
// name. A new map on every call; each name is also the one its text declares.
NUVL_API std::map<std::string, std::string> GetNUVLCoreLibList();

}  // namespace nuvllib

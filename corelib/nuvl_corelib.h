#pragma once

#include <map>
#include <string>

namespace nuvllib {

// The built-in libraries, from library name to NUVL text, ordered byte-wise by
// name. A new map on every call; each name is also the one its text declares.
std::map<std::string, std::string> GetNUVLCoreLibList();

}  // namespace nuvllib

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shaderengine {
struct SAstNUVLLibDescriptor;
}  // namespace shaderengine

#include "common/Export.h"

namespace nuvllib {

// The built-in libraries, from library name to NUVL text, ordered byte-wise by
// name. A new map on every call; each name is also the one its text declares.
NUVL_API std::map<std::string, std::string> GetNUVLCoreLibList();

// One core library as its compile driver left it.
struct SCompiledCoreLib {
    std::string name;       // its name in GetNUVLCoreLibList, under which it was compiled
    bool compiled = false;  // the driver's Build succeeded
    std::string messages;   // the driver's messages, joined with nothing, when it did not
    // The parse result when the text compiled as a library, else null. Shared
    // by every caller and never changed.
    std::shared_ptr<const shaderengine::SAstNUVLLibDescriptor> descriptor;
};

// The core libraries compiled, in the order of GetNUVLCoreLibList. Their texts
// never change, so they are compiled once per process, by the first call, and
// the result is shared read-only by every caller and thread; later calls only
// read it, without a lock.
//
// While the first call compiles them, `compiling` holds the name of the
// library being compiled. A failure thrown there (memory exhaustion) reaches
// that caller with the name in place; nothing is kept, and the next call
// compiles them again.
NUVL_API const std::vector<SCompiledCoreLib>& GetCompiledNUVLCoreLibs(std::string& compiling);

}  // namespace nuvllib

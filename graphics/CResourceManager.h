#pragma once

#include <vector>

#include "common/Export.h"

namespace gcommon {

// A list of device resources of one kind. The manager does not own the
// resources: its destructor releases the list, not the objects it points to.
template <typename T>
class NUVL_API CResourceManager {
public:
    CResourceManager() = default;
    virtual ~CResourceManager() = default;

    std::vector<T*> resources;
};

}  // namespace gcommon

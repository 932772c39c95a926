#pragma once

#include <string>
#include <vector>

#include "common/Export.h"

namespace shaderengine {

// The messages of one compilation or one generation, in the order in which
// they were added: the innermost failure first, then the summary lines of the
// enclosing steps. Writers only append; nothing clears the list.
struct NUVL_API SCompileStatus {
    std::vector<std::string> errorMessages;
};

}  // namespace shaderengine

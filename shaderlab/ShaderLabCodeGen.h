#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/Export.h"

namespace shaderengine {

// The variables declared in the function being printed, one map per open scope (the innermost last).
// The key is the name as printed; the value holds the type as printed ("float4x4") and whether the
// variable was declared as an array. A new scope starts empty and holds only the names declared in
// it; lookups search the open scopes from the innermost outward, and a name that is visible in any
// open scope keeps its first declaration.
struct NUVL_API SShaderLabVariableTable {
    std::vector<std::map<std::string, std::pair<std::string, bool>>> scopes;
};

// Flags handed by reference down the recursion of the program printer.
struct NUVL_API SCodeGenContext {
    // The expression stands neither at nor below the right side of an assignment.
    bool isWriteContext = true;
    // Set by a node, for whoever handed it the record, when its value counts as a matrix.
    bool isMatrixResult = false;
    // Set by a matrix index that has already printed the text of its enclosing operator.
    bool isParentPrinted = false;
};

}  // namespace shaderengine

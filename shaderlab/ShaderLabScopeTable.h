#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/Export.h"
#include "generator/ExpressionType.h"

namespace shaderengine {

// The declared type of a variable or struct member: the type as printed ("float4x4", a struct name)
// and whether it was declared as an array.
using ShaderLabDeclaredType = std::pair<std::string, bool>;

// The variables of one scope by the name as printed; a name is looked up by any text (a part of
// the output being printed) without copying it.
using ShaderLabScope = std::map<std::string, ShaderLabDeclaredType, std::less<>>;

// The variables declared in the function being printed, one map per open scope (the innermost last),
// by the name as printed. A new scope starts empty and holds only the names declared in it; lookups
// search the open scopes from the innermost outward, so a declaration in an inner block hides one of
// the same name outside it, while a second declaration in the same scope keeps the first one.
struct NUVL_API SShaderLabVariableTable {
    std::vector<ShaderLabScope> scopes;
};

// The record that the program printer hands down with a node, by reference:
// what the parent tells the node, and what the node tells its parent back.
struct NUVL_API SCodeGenContext {
    // The expression stands neither at nor below the right side of an assignment.
    bool isWriteContext = true;
    // The node is written to: the left operand of an assignment in a write
    // context, or the left part of an element, column or member that is written.
    bool isTarget = false;
    // Set by OutputASTText: the value of the node printed counts as a matrix.
    bool isMatrixResult = false;
    // Set by OutputASTText: the type of the value of the node printed.
    SExpressionType valueType;
    // Set by a matrix index that has already printed the text of its enclosing operator.
    bool isParentPrinted = false;
    // Set by a write through a swizzle of a matrix column, printed as components of the Cg matrix:
    // a compound assignment to it is printed as a plain assignment of the combined value.
    bool isSwizzleWrite = false;
};

}  // namespace shaderengine

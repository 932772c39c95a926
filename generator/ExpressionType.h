#pragma once

#include <cstdint>
#include <string_view>

#include "common/Export.h"
#include "compiler/ShaderAST.h"

namespace shaderengine {

// What GLSL's typing rules say about the value of an expression, as far as a
// printer needs it to choose a form: scalar, vector or matrix, and its size.
// A printer builds it bottom-up: leaves from their declarations, every other
// node from the types of its operands by the functions below.
struct NUVL_API SExpressionType {
    enum class EKind : uint8_t {
        Unknown,  // nothing is known (an undeclared name, a struct member of an unknown struct)
        Scalar,   // float, int, uint, bool
        Vector,   // size components
        Matrix,   // size x size
        Other,    // a struct, a sampler, an array, void
    };

    EKind kind = EKind::Unknown;
    // Components of a vector, rows (and columns) of a matrix, 1 for a scalar, else 0.
    uint8_t size = 0;

    static constexpr SExpressionType Scalar() { return {EKind::Scalar, 1}; }
    static constexpr SExpressionType Vector(int components) {
        return {EKind::Vector, static_cast<uint8_t>(components)};
    }
    static constexpr SExpressionType Matrix(int rows) { return {EKind::Matrix, static_cast<uint8_t>(rows)}; }
    static constexpr SExpressionType Other() { return {EKind::Other, 0}; }

    constexpr bool IsScalar() const { return kind == EKind::Scalar; }
    constexpr bool IsVector() const { return kind == EKind::Vector; }
    constexpr bool IsMatrix() const { return kind == EKind::Matrix; }
    constexpr bool IsKnown() const { return kind != EKind::Unknown; }
    constexpr bool operator==(const SExpressionType& other) const {
        return kind == other.kind && size == other.size;
    }
    constexpr bool operator!=(const SExpressionType& other) const { return !(*this == other); }
};

// The type a type name stands for, in the language's spelling ("vec3",
// "ivec2", "mat4", "float") or in Cg's ("float3", "int2", "uint4", "float4x4");
// a sampler or "void" is Other, any other name (a struct) Other as well, an
// empty name Unknown.
NUVL_API SExpressionType TypeOfTypeName(std::string_view name);

// A member of a value: a swizzle of one to four component letters (xyzw or
// rgba) of a scalar or vector gives a scalar or a vector of its length;
// anything else is Unknown.
NUVL_API SExpressionType TypeOfSwizzle(SExpressionType base, std::string_view member);

// An element of a value by index: a component of a vector, a column of a matrix.
NUVL_API SExpressionType TypeOfElement(SExpressionType base);

// The value of an operator with operands of the given types, by GLSL's rules:
// a scalar combines with anything into the other operand's type; matrix times
// vector and vector times matrix are vectors; two values of the same shape
// keep it; comparisons and logical operators are one bool; assignments have
// the type of their target. Unknown where an operand is unknown or the rules
// give nothing.
NUVL_API SExpressionType TypeOfOperator(ENodeType op, SExpressionType left, SExpressionType right);

// The value of a call of a built-in function or constructor of the language,
// named as the source writes it, by its GLSL signature: the type of the first
// argument for the component-wise functions, of the last for step and
// smoothstep, fixed types for the geometric functions, the texture reads and
// the platform functions. `first` and `last` are the types of the first and
// the last of its `count` arguments. Unknown for any other name.
NUVL_API SExpressionType TypeOfBuiltInCall(std::string_view name, SExpressionType first, SExpressionType last,
                                           size_t count);

// The value that a constructor of the language's vector and matrix keywords
// makes ("vec3", "ivec2", "mat4"); Unknown for any other name, scalars and
// structs included.
NUVL_API SExpressionType TypeOfConstructor(std::string_view name);

// The value of an expression with what its declaration adds to its type: the
// declared type name (as the printer writes it) of a variable, an array
// element, a struct member or a call returning a struct, and whether the
// declaration is an array. The name views the printer's own tables and is
// read at once, never kept.
struct NUVL_API SExpressionValue {
    SExpressionType type;
    bool isDeclared = false;
    std::string_view declaredType;
    bool isArray = false;
};

// What only the printer of a program knows about its names: the
// declarations visible where an expression stands, its structs and its
// functions.
class NUVL_API IExpressionNames {
public:
    // A variable, from its declaration or, for names of the stage and the
    // engine, from the stage's interface.
    virtual SExpressionValue VariableValue(const SASTNode& variable) const = 0;
    // The member `member` (as the source writes it) of the struct declared as
    // `structType`; not declared when there is no such struct or member.
    virtual SExpressionValue MemberValue(std::string_view structType, const std::string& member) const = 0;
    // Whether `name` is a built-in function or constructor, typed by its
    // signature, rather than a function or struct of the program.
    virtual bool IsBuiltInCall(const std::string& name) const = 0;
    // A call of a function or struct constructor of the program.
    virtual SExpressionValue UserCallValue(const std::string& name) const = 0;
    // The value worked out before for `node`, while the names have stayed as
    // they are, or null; a printer that asks about nested expressions keeps
    // them so that no part of the tree is walked twice.
    virtual const SExpressionValue* KnownValue(const SASTNode& node) const;
    virtual void KeepValue(const SASTNode& node, const SExpressionValue& value) const;

protected:
    ~IExpressionNames() = default;
};

// The value of `node` (null: Unknown), worked out from the tree alone without
// printing it: leaves from `names`, an element of an array and a member of a
// struct from their declarations, every other node from its operands by the
// rules above. A printer asks it before it writes an operator whose form
// depends on its operands. It visits every variable of the expression once,
// in the order in which a printer writes them (left operand, right operand,
// arguments), so that `names` can follow what printing them would declare.
NUVL_API SExpressionValue ValueOfExpression(const SASTNode* node, const IExpressionNames& names);

}  // namespace shaderengine

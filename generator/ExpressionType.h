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

}  // namespace shaderengine

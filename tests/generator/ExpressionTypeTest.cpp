// The types of expressions by GLSL's rules, as the printers choose forms by them.

#include "generator/ExpressionType.h"

#include <gtest/gtest.h>

namespace shaderengine {
namespace {

// The value-initialised type means that nothing is known, and the rules below return it when none
// of them fits. It differs from kOther, which is a known type without scalar, vector or
// square-matrix form, such as a sampler or a struct.
constexpr SExpressionType kUnknown{};
constexpr SExpressionType kScalar = SExpressionType::Scalar();
constexpr SExpressionType kVec2 = SExpressionType::Vector(2);
constexpr SExpressionType kVec3 = SExpressionType::Vector(3);
constexpr SExpressionType kVec4 = SExpressionType::Vector(4);
constexpr SExpressionType kMat3 = SExpressionType::Matrix(3);
constexpr SExpressionType kMat4 = SExpressionType::Matrix(4);
constexpr SExpressionType kOther = SExpressionType::Other();

// The component kind is dropped, so int, bool and uint all count as a scalar and ivec3 equals
// float3. The whole name has to match: "myvec3" and "vec5" fall through to kOther, as does the
// non-square float2x3. Of these rows only the empty name is unknown.
TEST(ExpressionType, TypeNamesOfBothSpellings) {
    const struct {
        const char* name;
        SExpressionType type;
    } cases[] = {
        {"float", kScalar},    {"int", kScalar},        {"bool", kScalar},   {"uint", kScalar},
        {"vec2", kVec2},       {"ivec3", kVec3},        {"bvec4", kVec4},    {"float3", kVec3},
        {"int2", kVec2},       {"uint4", kVec4},        {"half4", kVec4},    {"mat3", kMat3},
        {"mat4x4", kMat4},     {"float4x4", kMat4},     {"float3x3", kMat3}, {"float2x3", kOther},
        {"sampler2D", kOther}, {"samplerCUBE", kOther}, {"void", kOther},    {"Light", kOther},
        {"myvec3", kOther},    {"vec5", kOther},        {"", kUnknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypeOfTypeName(c.name), c.type) << c.name;
    }
}

// The number of letters decides the result: one gives a scalar, two to four give a vector of that
// size, and five are refused. Each letter must exist in the source, but it may repeat, so "xxxx"
// widens a scalar to a vec4. A matrix takes no swizzle.
TEST(ExpressionType, SwizzlesAndElements) {
    EXPECT_EQ(TypeOfSwizzle(kVec4, "xyz"), kVec3);
    EXPECT_EQ(TypeOfSwizzle(kVec4, "x"), kScalar);
    EXPECT_EQ(TypeOfSwizzle(kVec2, "rg"), kVec2);
    EXPECT_EQ(TypeOfSwizzle(kScalar, "xxxx"), kVec4);
    EXPECT_EQ(TypeOfSwizzle(kVec2, "xyz"), kUnknown);  // z is no component of a vec2
    EXPECT_EQ(TypeOfSwizzle(kVec4, "xyzwx"), kUnknown);
    EXPECT_EQ(TypeOfSwizzle(kVec4, "diffuse"), kUnknown);
    EXPECT_EQ(TypeOfSwizzle(kMat4, "x"), kUnknown);
    EXPECT_EQ(TypeOfElement(kVec3), kScalar);
    // Indexing a matrix gives one column, here a vec3, and not a scalar.
    EXPECT_EQ(TypeOfElement(kMat3), kVec3);
    EXPECT_EQ(TypeOfElement(kScalar), kUnknown);
}

// A scalar operand takes on the shape of the other side, while a matrix times a vector gives the
// vector and needs equal sizes: mat4 * vec4 is a vec4, mat4 * vec3 is unknown. Comparisons give
// one scalar even for vectors. An unknown right side spoils an addition but not NODE_POST_INC,
// which has only a left operand.
TEST(ExpressionType, Operators) {
    const struct {
        ENodeType op;
        SExpressionType left;
        SExpressionType right;
        SExpressionType result;
    } cases[] = {
        {ENodeType::NODE_MUL, kMat4, kVec4, kVec4},
        {ENodeType::NODE_MUL, kVec3, kMat3, kVec3},
        {ENodeType::NODE_MUL, kMat4, kMat4, kMat4},
        {ENodeType::NODE_MUL, kMat4, kScalar, kMat4},
        {ENodeType::NODE_MUL, kScalar, kMat3, kMat3},
        {ENodeType::NODE_MUL, kVec4, kVec4, kVec4},
        {ENodeType::NODE_MUL, kMat4, kVec3, kUnknown},
        {ENodeType::NODE_SUB, kScalar, kMat4, kMat4},
        {ENodeType::NODE_ADD, kMat4, kMat4, kMat4},
        {ENodeType::NODE_ADD, kMat4, kVec4, kUnknown},
        {ENodeType::NODE_DIV, kVec2, kScalar, kVec2},
        {ENodeType::NODE_ADD, kVec2, kUnknown, kUnknown},
        {ENodeType::NODE_ADD, kOther, kScalar, kUnknown},
        {ENodeType::NODE_EQUAL, kVec4, kVec4, kScalar},
        {ENodeType::NODE_LOGICAL_AND, kScalar, kScalar, kScalar},
        {ENodeType::NODE_MUL_ASSIGN, kVec4, kMat4, kVec4},
        {ENodeType::NODE_ASSIGN, kMat3, kMat3, kMat3},
        {ENodeType::NODE_POST_INC, kScalar, kUnknown, kScalar},
        {ENodeType::NODE_STATEMENT, kVec4, kUnknown, kUnknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypeOfOperator(c.op, c.left, c.right), c.result) << OperatorText(c.op);
    }
}

// The two types are those of the first and the last argument, the same one if there is a single
// argument; the number is the argument count.
TEST(ExpressionType, BuiltInCallsByTheirSignatures) {
    EXPECT_EQ(TypeOfBuiltInCall("normalize", kVec3, kVec3, 1), kVec3);
    EXPECT_EQ(TypeOfBuiltInCall("mix", kMat4, kScalar, 3), kMat4);
    // The edges of step and smoothstep may be scalars, so the last argument gives the type; mix
    // takes it from the first because its weight may be a scalar.
    EXPECT_EQ(TypeOfBuiltInCall("step", kScalar, kVec2, 2), kVec2);
    EXPECT_EQ(TypeOfBuiltInCall("smoothstep", kScalar, kVec4, 3), kVec4);
    EXPECT_EQ(TypeOfBuiltInCall("dot", kVec4, kVec4, 2), kScalar);
    EXPECT_EQ(TypeOfBuiltInCall("length", kVec3, kVec3, 1), kScalar);
    EXPECT_EQ(TypeOfBuiltInCall("cross", kVec3, kVec3, 2), kVec3);
    EXPECT_EQ(TypeOfBuiltInCall("transpose", kMat3, kMat3, 1), kMat3);
    EXPECT_EQ(TypeOfBuiltInCall("korTexture", kOther, kVec2, 2), kVec4);
    EXPECT_EQ(TypeOfBuiltInCall("korCalcSkinMatrix", kVec4, kVec4, 2), kMat4);
    EXPECT_EQ(TypeOfBuiltInCall("korCalcLightMapUV", kVec2, kVec4, 2), kVec2);
    // A constructor's name alone fixes the result: vec3 of one scalar is a vec3, and float of a
    // vec4 is a scalar.
    EXPECT_EQ(TypeOfBuiltInCall("vec3", kScalar, kScalar, 1), kVec3);
    EXPECT_EQ(TypeOfBuiltInCall("mat2", kScalar, kScalar, 1), SExpressionType::Matrix(2));
    EXPECT_EQ(TypeOfBuiltInCall("float", kVec4, kVec4, 1), kScalar);
    EXPECT_EQ(TypeOfBuiltInCall("abs", kUnknown, kUnknown, 0), kUnknown);
    EXPECT_EQ(TypeOfBuiltInCall("shade", kVec4, kVec4, 1), kUnknown);
}

}  // namespace
}  // namespace shaderengine

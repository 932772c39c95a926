#include "generator/ExpressionType.h"

#include <algorithm>
#include <iterator>

#include "generator/PlatformFunctions.h"

namespace shaderengine {

namespace {

using namespace std::string_view_literals;
using EKind = SExpressionType::EKind;

// How a built-in function's value follows from its arguments.
enum class EResult : uint8_t {
    FirstArgument,  // genType f(genType, ...)
    LastArgument,   // step(edge, x), smoothstep(e0, e1, x)
    Fixed,          // the row's type
};

struct SBuiltInSignature {
    std::string_view name;
    EResult result;
    SExpressionType type;  // for a fixed result
};

constexpr SExpressionType kFloat = SExpressionType::Scalar();
constexpr SExpressionType kNone{};

// The built-in functions of the language with their GLSL signatures; the
// platform functions that programs call have their values in
// kPlatformFunctions. Sorted byte-wise, for a binary search.
constexpr SBuiltInSignature kBuiltInSignatures[] = {
    {"abs", EResult::FirstArgument, kNone},       {"acos", EResult::FirstArgument, kNone},
    {"asin", EResult::FirstArgument, kNone},      {"atan", EResult::FirstArgument, kNone},
    {"ceil", EResult::FirstArgument, kNone},      {"clamp", EResult::FirstArgument, kNone},
    {"cos", EResult::FirstArgument, kNone},       {"cross", EResult::Fixed, SExpressionType::Vector(3)},
    {"dFdx", EResult::FirstArgument, kNone},      {"dFdy", EResult::FirstArgument, kNone},
    {"defined", EResult::Fixed, kFloat},          {"degrees", EResult::FirstArgument, kNone},
    {"distance", EResult::Fixed, kFloat},         {"dot", EResult::Fixed, kFloat},
    {"exp", EResult::FirstArgument, kNone},       {"exp2", EResult::FirstArgument, kNone},
    {"floor", EResult::FirstArgument, kNone},     {"fract", EResult::FirstArgument, kNone},
    {"inverse", EResult::FirstArgument, kNone},   {"inversesqrt", EResult::FirstArgument, kNone},
    {"length", EResult::Fixed, kFloat},           {"log", EResult::FirstArgument, kNone},
    {"log2", EResult::FirstArgument, kNone},      {"max", EResult::FirstArgument, kNone},
    {"min", EResult::FirstArgument, kNone},       {"mix", EResult::FirstArgument, kNone},
    {"mod", EResult::FirstArgument, kNone},       {"normalize", EResult::FirstArgument, kNone},
    {"pow", EResult::FirstArgument, kNone},       {"radians", EResult::FirstArgument, kNone},
    {"reflect", EResult::FirstArgument, kNone},   {"refract", EResult::FirstArgument, kNone},
    {"sign", EResult::FirstArgument, kNone},      {"sin", EResult::FirstArgument, kNone},
    {"smoothstep", EResult::LastArgument, kNone}, {"sqrt", EResult::FirstArgument, kNone},
    {"step", EResult::LastArgument, kNone},       {"tan", EResult::FirstArgument, kNone},
    {"transpose", EResult::FirstArgument, kNone},
};

constexpr bool IsSortedByName() {
    for (size_t i = 1; i < std::size(kBuiltInSignatures); ++i) {
        if (!(kBuiltInSignatures[i - 1].name < kBuiltInSignatures[i].name)) {
            return false;
        }
    }
    return true;
}
static_assert(IsSortedByName(), "kBuiltInSignatures must be sorted for the binary search");

// Scalar type names of both spellings; a vector or matrix name is one of
// these followed by its size.
constexpr std::string_view kScalarNames[] = {"bool", "float", "half", "int", "uint", "double"};

int Dimension(char c) {
    return c >= '2' && c <= '4' ? c - '0' : 0;
}

// "vec3", "ivec2", "bvec4", "mat4" (also "mat4x4"): the language's spelling.
SExpressionType TypeOfLanguageName(std::string_view name) {
    const size_t vec = name.find("vec"sv);
    if (vec != std::string_view::npos && name.size() == vec + 4 &&
        (vec == 0 || (vec == 1 && (name[0] == 'i' || name[0] == 'u' || name[0] == 'b')))) {
        const int size = Dimension(name.back());
        return size ? SExpressionType::Vector(size) : kNone;
    }
    if (name.size() >= 4 && name.substr(0, 3) == "mat"sv) {
        const int rows = Dimension(name[3]);
        if (rows &&
            (name.size() == 4 || (name.size() == 6 && name[4] == 'x' && Dimension(name[5]) == rows))) {
            return SExpressionType::Matrix(rows);
        }
    }
    return kNone;
}

}  // namespace

SExpressionType TypeOfTypeName(std::string_view name) {
    if (name.empty()) {
        return kNone;
    }
    const SExpressionType language = TypeOfLanguageName(name);
    if (language.IsKnown()) {
        return language;
    }
    for (const std::string_view scalar : kScalarNames) {
        if (name.substr(0, scalar.size()) != scalar) {
            continue;
        }
        const std::string_view shape = name.substr(scalar.size());
        if (shape.empty()) {
            return kFloat;
        }
        if (shape.size() == 1 && Dimension(shape[0])) {
            return SExpressionType::Vector(Dimension(shape[0]));
        }
        if (shape.size() == 3 && shape[1] == 'x' && Dimension(shape[0]) && shape[0] == shape[2]) {
            return SExpressionType::Matrix(Dimension(shape[0]));
        }
    }
    return SExpressionType::Other();
}

SExpressionType TypeOfSwizzle(SExpressionType base, std::string_view member) {
    if ((!base.IsScalar() && !base.IsVector()) || member.empty() || member.size() > 4) {
        return kNone;
    }
    for (const char letter : member) {
        const size_t xyzw = "xyzw"sv.find(letter);
        const size_t rgba = "rgba"sv.find(letter);
        const size_t component = xyzw != std::string_view::npos ? xyzw : rgba;
        if (component == std::string_view::npos || component >= base.size) {
            return kNone;
        }
    }
    return member.size() == 1 ? kFloat : SExpressionType::Vector(static_cast<int>(member.size()));
}

SExpressionType TypeOfElement(SExpressionType base) {
    if (base.IsVector()) {
        return kFloat;
    }
    return base.IsMatrix() ? SExpressionType::Vector(base.size) : kNone;
}

SExpressionType TypeOfOperator(ENodeType op, SExpressionType left, SExpressionType right) {
    // Assignments, increments and decrements: the target's type.
    if (IsAssignKind(op) || IsIncrementKind(op) || op == ENodeType::NODE_EXPRESSION) {
        return left;
    }
    // Comparisons and logical operators.
    if (IsComparisonKind(op)) {
        return kFloat;
    }
    if (!IsArithmeticKind(op)) {
        return kNone;
    }
    const bool numeric = (left.IsScalar() || left.IsVector() || left.IsMatrix()) &&
                         (right.IsScalar() || right.IsVector() || right.IsMatrix());
    if (!numeric) {
        return kNone;
    }
    if (left.IsScalar()) {
        return right;
    }
    if (right.IsScalar() || left == right) {
        return left;
    }
    if (op == ENodeType::NODE_MUL && left.size == right.size) {
        // Matrix times vector and vector times matrix.
        return SExpressionType::Vector(left.size);
    }
    return kNone;
}

SExpressionType TypeOfBuiltInCall(std::string_view name, SExpressionType first, SExpressionType last,
                                  size_t count) {
    const SExpressionType constructed = TypeOfLanguageName(name);
    if (constructed.IsKnown()) {
        return constructed;
    }
    if (name == "float"sv || name == "int"sv || name == "uint"sv || name == "bool"sv) {
        return kFloat;
    }
    const SPlatformFunction* platform = FindPlatformFunction(name);
    if (platform != nullptr) {
        return platform->result;
    }
    const auto row = std::lower_bound(
        std::begin(kBuiltInSignatures), std::end(kBuiltInSignatures), name,
        [](const SBuiltInSignature& entry, std::string_view key) { return entry.name < key; });
    if (row == std::end(kBuiltInSignatures) || row->name != name) {
        return kNone;
    }
    switch (row->result) {
        case EResult::FirstArgument:
            return count > 0 ? first : kNone;
        case EResult::LastArgument:
            return count > 0 ? last : kNone;
        default:
            return row->type;
    }
}

}  // namespace shaderengine

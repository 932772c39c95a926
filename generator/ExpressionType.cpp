/*
 * Works out the shape of a shader expression's value (scalar, vector or matrix, and its size) from
 * the syntax tree alone. ValueOfExpression drives the walk: it returns a value that the names
 * object already holds, or has ValueOfNode recurse into the operands and then hands the result
 * back to be kept. The TypeOf functions are pure rules that combine operand types and know nothing
 * of the tree. Declarations, structs and kept values all live behind IExpressionNames, so the walk
 * holds no state of its own. Where no rule applies the result is Unknown, which usually makes the
 * enclosing operator Unknown too.
 */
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

// The type column is read for Fixed rows alone; the other rows carry kNone as a filler.
struct SBuiltInSignature {
    std::string_view name;
    EResult result;
    SExpressionType type;  // for a fixed result
};

// Stands for every scalar, int and bool included, since only the shape is tracked.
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

// Evaluated at compile time. The strict comparison rejects a duplicate name as well as a misplaced
// one. The order is by byte, so capitals come before small letters: "dFdx" precedes "defined"
// because 'F' is less than 'e'.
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

// Zero doubles as "not a size", so callers can test the result directly; '1' and '5' both give 0.
int Dimension(char c) {
    return c >= '2' && c <= '4' ? c - '0' : 0;
}

// "vec3", "ivec2", "bvec4", "mat4" (also "mat4x4"): the language's spelling.
SExpressionType TypeOfLanguageName(std::string_view name) {
    // The size test allows exactly one character after "vec", and the position test at most one
    // prefix letter: "ivec2" has vec = 1 and length 5. "vec5" passes both but has no valid
    // dimension, so it ends as Unknown.
    const size_t vec = name.find("vec"sv);
    if (vec != std::string_view::npos && name.size() == vec + 4 &&
        (vec == 0 || (vec == 1 && (name[0] == 'i' || name[0] == 'u' || name[0] == 'b')))) {
        const int size = Dimension(name.back());
        return size ? SExpressionType::Vector(size) : kNone;
    }
    // Square matrices only: "mat3" and "mat3x3" match, while "mat3x4" falls through to Unknown.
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
    // Splits the name into a scalar prefix and a shape: "int2" leaves "2" and gives a vector of 2,
    // "float4x4" leaves "4x4" and gives a matrix of 4. A shape that fits neither form, as in
    // "float3x4", drops out of the loop and ends as Other.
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
    // Each letter must name a component the base has. On a vec2, "z" has index 2, which is not
    // below size 2, so the result is Unknown. A scalar has size 1, so "xxx" on it passes and makes
    // a vector of 3.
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

// The order of the tests matters: an assignment is settled by its target even when the right
// operand is Unknown, and a comparison is a scalar whatever its operands are.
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
    // Without this test two operands of kind Other would count as equal below and pass their type
    // on.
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
    // Both operands are non-scalar and different here, so equal sizes mean one is a vector and the
    // other a matrix: mat4 * vec4 gives a vector of 4, while mat3 * vec4 stays Unknown.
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
    // TypeOfLanguageName knows vector and matrix names only, so the scalar conversions are matched
    // separately.
    if (name == "float"sv || name == "int"sv || name == "uint"sv || name == "bool"sv) {
        return kFloat;
    }
    const SPlatformFunction* platform = FindPlatformFunction(name);
    // A platform row ends the search even if its result is Unknown, as it is for the rows that
    // programs do not call.
    if (platform != nullptr) {
        return platform->result;
    }
    const auto row = std::lower_bound(
        std::begin(kBuiltInSignatures), std::end(kBuiltInSignatures), name,
        [](const SBuiltInSignature& entry, std::string_view key) { return entry.name < key; });
    // The search yields the first row not less than the name, which need not be a match: "foo"
    // lands on "fract". The end test has to come first, because the end cannot be dereferenced.
    if (row == std::end(kBuiltInSignatures) || row->name != name) {
        return kNone;
    }
    // For example, smoothstep(0.0, 1.0, uv) with a vec2 uv takes the last type and is a vector of
    // 2, whereas dot is a scalar for any arguments.
    switch (row->result) {
        case EResult::FirstArgument:
            return count > 0 ? first : kNone;
        case EResult::LastArgument:
            return count > 0 ? last : kNone;
        default:
            return row->type;
    }
}

// Accepts fewer spellings than TypeOfLanguageName: "bvec2", "uvec3" and "mat4x4" are Unknown here.
// The length test checks only the keyword's form, and the lookup then rejects a bad size such as
// "vec5".
SExpressionType TypeOfConstructor(std::string_view name) {
    const bool isKeyword =
        (name.size() == 4 && (name.substr(0, 3) == "vec"sv || name.substr(0, 3) == "mat"sv)) ||
        (name.size() == 5 && name.substr(0, 4) == "ivec"sv);
    return isKeyword ? TypeOfLanguageName(name) : kNone;
}

namespace {

// Leaves isDeclared false, so a later index or member access goes by vector and matrix rules.
SExpressionValue Typed(SExpressionType type) {
    SExpressionValue value;
    value.type = type;
    return value;
}

// Stores a view of the name, not a copy, so the text must outlive the value. isArray stays false,
// as the result stands for a single element.
SExpressionValue DeclaredAs(std::string_view declaredType) {
    SExpressionValue value;
    value.type = TypeOfTypeName(declaredType);
    value.isDeclared = true;
    value.declaredType = declaredType;
    return value;
}

// Walks a part that does not make the value, for the names in it.
void Visit(const SASTNode* node, const IExpressionNames& names) {
    static_cast<void>(ValueOfExpression(node, names));
}

// call := name "(" arguments ")": a built-in by its signature from the first
// and the last argument, a function of the program by its declaration.
SExpressionValue ValueOfCall(const SASTNode& call, const IExpressionNames& names) {
    // Arguments are walked before the kind of call is decided, so that the names in them are seen
    // even when their types go unused. With a single argument, first and last are the same.
    SExpressionType first;
    SExpressionType last;
    const auto& arguments = call.children;
    for (size_t i = 0; i < arguments.size(); ++i) {
        last = ValueOfExpression(arguments[i].get(), names).type;
        if (i == 0) {
            first = last;
        }
    }
    if (call.text == kArrayInitialiserText) {
        return Typed(SExpressionType::Other());
    }
    if (!names.IsBuiltInCall(call.text)) {
        return names.UserCallValue(call.text);
    }
    return Typed(TypeOfBuiltInCall(call.text, first, last, arguments.size()));
}

// index := expression "[" expression "]"; member := expression "." name.
// An element of an array has the array's declared type, a member the type
// its struct declares; otherwise the rules of vectors and matrices apply.
SExpressionValue ValueOfAccess(const SASTNode& node, const IExpressionNames& names) {
    const SExpressionValue base = ValueOfExpression(node.left.get(), names);
    Visit(node.right.get(), names);
    if (node.type == ENodeType::NODE_ARR_INDEX) {
        // The element keeps the declared name, which lets a member access follow: for an array of
        // struct S, a[i].c first yields a value declared as S, then looks up c in S. Indexing that
        // element again uses the vector and matrix rules.
        if (base.isDeclared && base.isArray) {
            return DeclaredAs(base.declaredType);
        }
        return Typed(TypeOfElement(base.type));
    }
    // A declared vec3 also comes here; if no struct member is found for it, "xy" is resolved as a
    // swizzle below.
    if (base.isDeclared && !base.isArray) {
        SExpressionValue member = names.MemberValue(base.declaredType, node.text);
        if (member.isDeclared) {
            return member;
        }
    }
    return Typed(TypeOfSwizzle(base.type, node.text));
}

// Needs a non-null node, which ValueOfExpression has checked. Operands are reached through
// ValueOfExpression again, so each nested value can be looked up and kept too.
SExpressionValue ValueOfNode(const SASTNode* node, const IExpressionNames& names) {
    switch (node->type) {
        case ENodeType::NODE_DATA_TYPE:
            return Typed(TypeOfTypeName(node->text));
        case ENodeType::NODE_NUMBER:
        case ENodeType::NODE_BOOLEAN:
            return Typed(kFloat);
        case ENodeType::NODE_VARIABLE:
            return names.VariableValue(*node);
        case ENodeType::NODE_FUNC_CALL:
            Visit(node->left.get(), names);
            Visit(node->right.get(), names);
            return ValueOfCall(*node, names);
        case ENodeType::NODE_ARR_INDEX:
        case ENodeType::NODE_MEMBER:
            return ValueOfAccess(*node, names);
        default: {
            // Two separate statements fix the order, left before right; as arguments of one call
            // they could be evaluated in either order.
            const SExpressionType left = ValueOfExpression(node->left.get(), names).type;
            const SExpressionType right = ValueOfExpression(node->right.get(), names).type;
            // A declaration has the type it declares.
            return Typed(node->type == ENodeType::NODE_VAR_DECL ? left
                                                                : TypeOfOperator(node->type, left, right));
        }
    }
}

}  // namespace

// By default nothing is remembered, and each question walks its expression afresh.
const SExpressionValue* IExpressionNames::KnownValue(const SASTNode&) const {
    return nullptr;
}

void IExpressionNames::KeepValue(const SASTNode&, const SExpressionValue&) const {}

SExpressionValue ValueOfExpression(const SASTNode* node, const IExpressionNames& names) {
    if (!node) {
        return {};
    }
    // A hit skips the whole subtree, so its variables are not asked for again. The value is copied
    // out at once, so the pointer need not stay valid after this return.
    if (const SExpressionValue* known = names.KnownValue(*node)) {
        return *known;
    }
    const SExpressionValue value = ValueOfNode(node, names);
    // Operands are kept before the node that contains them, and Unknown results are handed over
    // like any other.
    names.KeepValue(*node, value);
    return value;
}

}  // namespace shaderengine

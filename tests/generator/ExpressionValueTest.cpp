// The value of a whole expression, worked out from the tree before a printer
// writes it: leaves from the printer's names, the rest by the type rules.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "generator/ExpressionType.h"
#include "support/LibraryText.h"

namespace shaderengine {
namespace {

constexpr SExpressionType kUnknown{};
constexpr SExpressionType kScalar = SExpressionType::Scalar();
constexpr SExpressionType kVec3 = SExpressionType::Vector(3);
constexpr SExpressionType kVec4 = SExpressionType::Vector(4);
constexpr SExpressionType kMat3 = SExpressionType::Matrix(3);
constexpr SExpressionType kMat4 = SExpressionType::Matrix(4);
constexpr SExpressionType kOther = SExpressionType::Other();

// Variables by name with their declared types ("T" is a struct with a mat4
// member w and a vec3 member c), functions of the program by return type; it
// notes the variables in the order in which it is asked about them.
class FakeNames final : public IExpressionNames {
public:
    SExpressionValue VariableValue(const SASTNode& variable) const override {
        visited.push_back(variable.text);
        const auto found = kVariables.find(variable.text);
        if (found == kVariables.end()) {
            return {};
        }
        return Declared(found->second.first, found->second.second);
    }

    SExpressionValue MemberValue(std::string_view structType, const std::string& member) const override {
        if (structType != "T") {
            return {};
        }
        return member == "w"   ? Declared("float4x4", false)
               : member == "c" ? Declared("float3", false)
                               : SExpressionValue();
    }

    bool IsBuiltInCall(const std::string& name) const override { return name != "make" && name != "frame"; }

    SExpressionValue UserCallValue(const std::string& name) const override {
        return name == "make" ? Declared("T", false) : Declared("float3x3", false);
    }

    mutable std::vector<std::string> visited;

private:
    static SExpressionValue Declared(std::string_view type, bool isArray) {
        SExpressionValue value;
        value.type = isArray ? kOther : TypeOfTypeName(type);
        value.isDeclared = true;
        value.declaredType = type;
        value.isArray = isArray;
        return value;
    }

    const std::map<std::string, std::pair<std::string_view, bool>> kVariables = {
        {"m", {"float4x4", false}}, {"ms", {"float4x4", true}}, {"p", {"float4", false}},
        {"s", {"float", false}},    {"t", {"T", false}},        {"ts", {"T", true}},
    };
};

// The right side of «x = expression;» in a function of a library.
std::shared_ptr<SASTNode> ParseExpression(const std::string& expression) {
    const auto program = testsupport::ParseLibraryProgram("void f() { x = " + expression + "; }");
    if (!program || program->functions.empty() || !program->functions[0]->body ||
        program->functions[0]->body->children.empty()) {
        return nullptr;
    }
    const auto& statement = program->functions[0]->body->children[0];
    return statement && statement->left ? statement->left->right : nullptr;
}

TEST(ExpressionValue, TypesOfExpressions) {
    const struct {
        const char* expression;
        SExpressionType type;
    } cases[] = {
        {"m * p", kVec4},
        {"-m * 0.5", kMat4},
        {"(m + m) * m", kMat4},
        {"m[1]", kVec4},
        {"m[1].xyz", kVec3},
        {"ms[1]", kMat4},
        {"ms[1][2]", kVec4},
        {"ms", kOther},
        {"t.w", kMat4},
        {"t.w[3].x", kScalar},
        {"ts[0].c", kVec3},
        {"make(t).w", kMat4},
        {"frame(p)", kMat3},
        {"mat4(s)", kMat4},
        {"vec3(s)", kVec3},
        {"mix(m, m, s)", kMat4},
        {"dot(p, p) * m", kMat4},
        {"p == p", kScalar},
        {"undeclared * m", kUnknown},
        {"t.missing", kUnknown},
    };
    for (const auto& c : cases) {
        const auto node = ParseExpression(c.expression);
        ASSERT_TRUE(node) << c.expression;
        FakeNames names;
        EXPECT_EQ(ValueOfExpression(node.get(), names).type, c.type) << c.expression;
    }
}

TEST(ExpressionValue, DeclarationsOfElementsAndMembers) {
    FakeNames names;
    const SExpressionValue element = ValueOfExpression(ParseExpression("ts[1]").get(), names);
    EXPECT_TRUE(element.isDeclared);
    EXPECT_EQ(element.declaredType, "T");
    EXPECT_FALSE(element.isArray);
    const SExpressionValue sum = ValueOfExpression(ParseExpression("t.w + t.w").get(), names);
    EXPECT_FALSE(sum.isDeclared);
    EXPECT_EQ(ValueOfExpression(nullptr, names).type, kUnknown);
}

// Every variable is visited once, in the order of the printed text, even
// where it does not make the value: indexes, the middle arguments of a call.
TEST(ExpressionValue, VisitsTheVariablesInPrintingOrder) {
    FakeNames names;
    ValueOfExpression(ParseExpression("a[b].c * clamp(d, e[f], g) == h").get(), names);
    EXPECT_EQ(names.visited, (std::vector<std::string>{"a", "b", "d", "e", "f", "g", "h"}));
}

TEST(ExpressionValue, ConstructorsOfVectorAndMatrixKeywords) {
    EXPECT_EQ(TypeOfConstructor("vec3"), kVec3);
    EXPECT_EQ(TypeOfConstructor("ivec2"), SExpressionType::Vector(2));
    EXPECT_EQ(TypeOfConstructor("mat4"), kMat4);
    for (const char* name : {"float", "bvec3", "uvec2", "mat4x4", "float4", "vec5", "Light", ""}) {
        EXPECT_EQ(TypeOfConstructor(name), kUnknown) << name;
    }
}

}  // namespace
}  // namespace shaderengine

// Variant keywords of a pass from its variant block.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "generator/ShaderGeneratorTestSupport.h"

namespace shaderengine::generatortest {
namespace {

using Keywords = std::map<std::string, bool>;

// One table row: `block` is parsed and passed to CreateShaderVariant, and the other members are
// the expected return value, keyword map and messages. The rows fill it by position, so the member
// order matters.
struct SVariantCase {
    const char* block;
    bool ok;
    // The whole map is compared, so an extra keyword fails a row just as a missing one does.
    Keywords keywords;
    std::vector<std::string> messages;
};

// gtest finds this operator by argument-dependent lookup and names a failing row by its source
// text, so it has to stay in the namespace of SVariantCase.
std::ostream& operator<<(std::ostream& out, const SVariantCase& c) {
    return out << c.block;
}

class VariantTest : public ::testing::TestWithParam<SVariantCase> {};

TEST_P(VariantTest, AddsEachDeclaredKeyword) {
    const SVariantCase& c = GetParam();
    const auto block = ParseVariant(c.block);
    // Stops here on a null block, because CreateShaderVariant returns true for null and adds
    // nothing, which would let the empty-string row pass without a parsed block.
    ASSERT_TRUE(block);
    CShaderGenerator generator;
    SCustomShaderVariant variant;
    EXPECT_EQ(generator.CreateShaderVariant(variant, block), c.ok);
    EXPECT_EQ(variant.keywords, c.keywords);
    EXPECT_EQ(Messages(generator), c.messages);
}

const std::vector<std::string> kNone;

// The declared type does not matter, only the leading bytes: ivec2(1, 5) starts with 1 and is on,
// ivec2(5, 1) starts with 5 and is off. The float 1.0 has the bits 0x3F800000, which is not the
// int 1, so it is off too.
INSTANTIATE_TEST_SUITE_P(States, VariantTest,
                         ::testing::Values(
                             // On exactly when the first four data bytes hold the int 1.
                             SVariantCase{"int V = 1;", true, {{"V", true}}, kNone},
                             SVariantCase{"int V = 0;", true, {{"V", false}}, kNone},
                             SVariantCase{"int V = 2;", true, {{"V", false}}, kNone},
                             SVariantCase{"int V = -1;", true, {{"V", false}}, kNone},
                             SVariantCase{"int V = 1 + 5;", true, {{"V", true}}, kNone},
                             SVariantCase{"int V = KOR_CULL_BACK;", true, {{"V", true}}, kNone},
                             SVariantCase{"int V;", true, {{"V", false}}, kNone},
                             SVariantCase{"bool V = true;", true, {{"V", false}}, kNone},
                             SVariantCase{"float V = 1.0;", true, {{"V", false}}, kNone},
                             SVariantCase{"ivec2 V = ivec2(1, 5);", true, {{"V", true}}, kNone},
                             SVariantCase{"ivec2 V = ivec2(5, 1);", true, {{"V", false}}, kNone},
                             SVariantCase{"Texture2D V;", true, {{"V", false}}, kNone},
                             // A statement that declares nothing adds the empty keyword, off.
                             SVariantCase{"#pragma something", true, {{"", false}}, kNone},
                             SVariantCase{"V;", true, {{"", false}}, kNone},
                             SVariantCase{"", true, {}, kNone}));

INSTANTIATE_TEST_SUITE_P(Order, VariantTest,
                         ::testing::Values(
                             // The first of two equal names wins.
                             SVariantCase{"int A = 1; int A = 0;", true, {{"A", true}}, kNone},
                             SVariantCase{"int A = 0; int A = 1;", true, {{"A", false}}, kNone},
                             SVariantCase{"int B_ON = 1; int A_OFF = 0; int _C = 1;",
                                          true,
                                          {{"A_OFF", false}, {"B_ON", true}, {"_C", true}},
                                          kNone}));

// A false result can come with a message or without one, as for "V = 1;". In the last row B fails,
// so neither B nor the later C is in the map.
INSTANTIATE_TEST_SUITE_P(
    Failures, VariantTest,
    ::testing::Values(
        SVariantCase{"int V = CULL_BOTH;", false, {}, {"Invalid const variable: CULL_BOTH"}},
        SVariantCase{
            "bool V = 1;", false, {}, {"Either the type or the value is incorrect. Type: bool, Value: 1"}},
        SVariantCase{"V = 1;", false, {}, kNone}, SVariantCase{"Foo V = 1;", false, {}, kNone},
        // Keywords added before the failing statement stay.
        SVariantCase{
            "int A = 1;\nint B = x;\nint C = 1;", false, {{"A", true}}, {"Invalid const variable: x"}}));

TEST(Variant, NullBlockChangesNothing) {
    CShaderGenerator generator;
    SCustomShaderVariant variant;
    // Seeded so that a call which cleared the map would be noticed.
    variant.keywords["KEEP"] = true;
    EXPECT_TRUE(generator.CreateShaderVariant(variant, nullptr));
    // The parentheses around the braced map keep the preprocessor from splitting the macro
    // argument at its inner comma.
    EXPECT_EQ(variant.keywords, (Keywords{{"KEEP", true}}));
}

// The earlier value wins across calls as it does within one block: KEEP stays true although the
// block sets it to 0, while NEW is still added.
TEST(Variant, KeywordsAlreadyPresentAreNotOverwritten) {
    const auto block = ParseVariant("int KEEP = 0; int NEW = 1;");
    ASSERT_TRUE(block);
    CShaderGenerator generator;
    SCustomShaderVariant variant;
    variant.keywords["KEEP"] = true;
    EXPECT_TRUE(generator.CreateShaderVariant(variant, block));
    EXPECT_EQ(variant.keywords, (Keywords{{"KEEP", true}, {"NEW", true}}));
}

}  // namespace
}  // namespace shaderengine::generatortest

// Fixed-function state of a pass from its render-parameter block.

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "generator/ShaderGeneratorTestSupport.h"

namespace shaderengine::generatortest {
namespace {

// The values both back ends write before reading the block.
SCustomShaderRenderParam Defaults() {
    // These values equal With(true, 1, 1, 0, 0), the expectation of a row that changes nothing.
    // They are written out field by field, so they do not follow a change to the struct's own
    // initialisers.
    SCustomShaderRenderParam param;
    param.zWrite = true;
    param.cullMode = 1;
    param.depthFunc = 1;
    param.renderQueueOffset = 0;
    param.colorSpace = 0;
    return param;
}

// Comparing field by field lets a failure name the field. A field added to the struct goes
// unchecked until it is added here.
void ExpectParam(const SCustomShaderRenderParam& actual, const SCustomShaderRenderParam& expected) {
    EXPECT_EQ(actual.zWrite, expected.zWrite);
    EXPECT_EQ(actual.cullMode, expected.cullMode);
    EXPECT_EQ(actual.depthFunc, expected.depthFunc);
    EXPECT_EQ(actual.renderQueueOffset, expected.renderQueueOffset);
    EXPECT_EQ(actual.colorSpace, expected.colorSpace);
}

// One block and its complete outcome: the return value, the state of all five fields and the list
// of messages. The state is given for failing rows too, since a failure can come after some fields
// were written.
struct SRenderParamCase {
    const char* block;
    bool ok;
    SCustomShaderRenderParam expected;  // starting from Defaults()
    std::vector<std::string> messages;
};

std::ostream& operator<<(std::ostream& out, const SRenderParamCase& c) {
    return out << c.block;
}

// The last four parameters share one type, so swapped arguments still compile. The order is cull,
// depth, offset, colour space: With(true, 1, 3, 0, 0) changes only the depth function from the
// defaults.
SCustomShaderRenderParam With(bool zWrite, int32_t cull, int32_t depth, int32_t offset, int32_t colorSpace) {
    SCustomShaderRenderParam param;
    param.zWrite = zWrite;
    param.cullMode = cull;
    param.depthFunc = depth;
    param.renderQueueOffset = offset;
    param.colorSpace = colorSpace;
    return param;
}

class RenderParamTest : public ::testing::TestWithParam<SRenderParamCase> {};

// The block is applied on top of the defaults, so a key it leaves out must still hold its default
// afterwards. State and messages are checked whether or not the call succeeds.
TEST_P(RenderParamTest, OverwritesTheFieldsTheBlockSets) {
    const SRenderParamCase& c = GetParam();
    // A null block would make CreateRenderParam succeed without a change, which is just what the
    // rows for ignored statements expect. The assertion keeps a block that did not parse from
    // passing there.
    const auto block = ParseRenderParam(c.block);
    ASSERT_TRUE(block);
    // Messages are read back from the generator, so each row uses its own.
    CShaderGenerator generator;
    SCustomShaderRenderParam param = Defaults();
    EXPECT_EQ(generator.CreateRenderParam(param, block), c.ok);
    ExpectParam(param, c.expected);
    EXPECT_EQ(Messages(generator), c.messages);
}

// Serves failing rows as well, because some statements are refused without a message, such as one
// with the initialiser -x.
const std::vector<std::string> kNone;

// Named constants are replaced by their numbers, so KOR_CULL_FRONT writes 2 and
// KOR_DEPTH_FUNC_LEQUAL writes 3. A sum or difference is accepted but not evaluated, and its first
// number is the value: "1 + 1" writes 1 and "2 - 1" writes 2. A leading minus belongs to the
// number, as in -5.
INSTANTIATE_TEST_SUITE_P(
    Keys, RenderParamTest,
    ::testing::Values(
        SRenderParamCase{"bool kor_z_write = false;\n"
                         "int kor_cull_mode = KOR_CULL_FRONT;\n"
                         "int kor_depth_func = 3;\n"
                         "int kor_render_queue_offset = -5;\n"
                         "int kor_color_space = 1;",
                         true, With(false, 2, 3, -5, 1), kNone},
        SRenderParamCase{"", true, With(true, 1, 1, 0, 0), kNone},
        SRenderParamCase{"int kor_cull_mode = KOR_CULL_NONE;", true, With(true, 0, 1, 0, 0), kNone},
        SRenderParamCase{"int kor_depth_func = KOR_DEPTH_FUNC_LEQUAL;", true, With(true, 1, 3, 0, 0), kNone},
        SRenderParamCase{"int kor_color_space = KOR_COLOR_SPACE_GAMMA;", true, With(true, 1, 1, 0, 1), kNone},
        // Any built-in int constant serves for any key; nothing is range-checked.
        SRenderParamCase{"int kor_depth_func = KOR_CULL_FRONT;", true, With(true, 1, 2, 0, 0), kNone},
        SRenderParamCase{"int kor_cull_mode = 77;", true, With(true, 77, 1, 0, 0), kNone},
        SRenderParamCase{"int kor_render_queue_offset = -2147483648;", true,
                         With(true, 1, 1, std::numeric_limits<int32_t>::min(), 0), kNone},
        SRenderParamCase{"int kor_cull_mode = 1 + 1;", true, With(true, 1, 1, 0, 0), kNone},
        SRenderParamCase{"int kor_cull_mode = 2 - 1;", true, With(true, 2, 1, 0, 0), kNone},
        // Without initialiser, or with a boolean one, an int key reads 0.
        SRenderParamCase{"int kor_cull_mode;", true, With(true, 0, 1, 0, 0), kNone},
        SRenderParamCase{"int kor_cull_mode = true;", true, With(true, 0, 1, 0, 0), kNone},
        SRenderParamCase{"bool kor_z_write;", true, With(false, 1, 1, 0, 0), kNone},
        SRenderParamCase{"bool kor_z_write = true;", true, With(true, 1, 1, 0, 0), kNone},
        // A later statement with the same key overwrites the earlier one.
        SRenderParamCase{"int kor_cull_mode = 2; int kor_cull_mode = 0;", true, With(true, 0, 1, 0, 0),
                         kNone},
        SRenderParamCase{"int kor_cull_mode = int(2);", true, With(true, 2, 1, 0, 0), kNone}));

// Type and name must both match a key, including upper and lower case. Otherwise the statement is
// skipped and the call still returns true, so a misspelt key in a shader has no effect and gives
// no sign of it.
INSTANTIATE_TEST_SUITE_P(
    Ignored, RenderParamTest,
    ::testing::Values(
        // A key with another type, or a name outside the keys: no change, no message.
        SRenderParamCase{"float kor_cull_mode = 2.0;", true, With(true, 1, 1, 0, 0), kNone},
        SRenderParamCase{"int cull_mode = 2;", true, With(true, 1, 1, 0, 0), kNone},
        SRenderParamCase{"int kor_z_write = 0;", true, With(true, 1, 1, 0, 0), kNone},
        SRenderParamCase{"bool kor_cull_mode = false;", true, With(true, 1, 1, 0, 0), kNone},
        SRenderParamCase{"int KOR_CULL_MODE = 2;", true, With(true, 1, 1, 0, 0), kNone},
        SRenderParamCase{"ivec2 kor_cull_mode = ivec2(2);", true, With(true, 1, 1, 0, 0), kNone},
        // Statements that declare nothing pass through.
        SRenderParamCase{"kor_cull_mode;", true, With(true, 1, 1, 0, 0), kNone},
        SRenderParamCase{"#pragma kor_cull_mode 2", true, With(true, 1, 1, 0, 0), kNone}));

// The refused key keeps its earlier value. 99999999999 is refused because it exceeds the int32_t
// maximum of 2147483647. In the row with 2 * 3 the cull mode 2 stays, the depth function is
// refused, and the colour space is never reached and remains 0. The last row repeats its bad
// statement but expects one message, because the first failure ends the block.
INSTANTIATE_TEST_SUITE_P(
    Failures, RenderParamTest,
    ::testing::Values(
        SRenderParamCase{"bool kor_z_write = 1;",
                         false,
                         With(true, 1, 1, 0, 0),
                         {"Either the type or the value is incorrect. Type: bool, Value: 1"}},
        SRenderParamCase{"int kor_cull_mode = CULL_BOTH;",
                         false,
                         With(true, 1, 1, 0, 0),
                         {"Invalid const variable: CULL_BOTH"}},
        SRenderParamCase{"int kor_cull_mode = -x;", false, With(true, 1, 1, 0, 0), kNone},
        SRenderParamCase{"int kor_cull_mode = 99999999999;",
                         false,
                         With(true, 1, 1, 0, 0),
                         {"Either the type or the value is incorrect. Type: int, Value: 99999999999"}},
        SRenderParamCase{"kor_cull_mode = 2;", false, With(true, 1, 1, 0, 0), kNone},
        SRenderParamCase{"Foo kor_cull_mode;", false, With(true, 1, 1, 0, 0), kNone},
        SRenderParamCase{"int kor_cull_mode = ivec2(2, 5);", false, With(true, 1, 1, 0, 0), kNone},
        // The first failing statement ends the block; earlier writes stay.
        SRenderParamCase{"int kor_cull_mode = 2;\n"
                         "int kor_depth_func = 2 * 3;\n"
                         "int kor_color_space = 1;",
                         false, With(true, 2, 1, 0, 0), kNone},
        SRenderParamCase{"bool kor_z_write = false;\n"
                         "int kor_depth_func = KOR_DEPTH_FUNC_LESSER;\n"
                         "int kor_depth_func = KOR_DEPTH_FUNC_LESSER;",
                         false,
                         With(false, 1, 1, 0, 0),
                         {"Invalid const variable: KOR_DEPTH_FUNC_LESSER"}}));

// Every starting value differs from its default, so a call that reset the fields would be noticed
// as well as one that wrote something else.
TEST(RenderParam, NullBlockChangesNothing) {
    CShaderGenerator generator;
    SCustomShaderRenderParam param = With(false, 2, 7, -3, 1);
    EXPECT_TRUE(generator.CreateRenderParam(param, nullptr));
    ExpectParam(param, With(false, 2, 7, -3, 1));
}

// A pass without a block has a null renderParam, whereas an empty block parses to a node, as the
// "" row above requires. Both leave the defaults as they are.
TEST(RenderParam, PassWithoutBlockHasNone) {
    const auto pass = ParsePass("");
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->renderParam, nullptr);
    CShaderGenerator generator;
    SCustomShaderRenderParam param = Defaults();
    EXPECT_TRUE(generator.CreateRenderParam(param, pass->renderParam));
    ExpectParam(param, With(true, 1, 1, 0, 0));
}

}  // namespace
}  // namespace shaderengine::generatortest

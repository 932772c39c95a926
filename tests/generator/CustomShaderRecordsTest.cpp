#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "generator/CustomShaderRecords.h"

using namespace shaderengine;
using gcommon::EShaderDataType;

TEST(CustomShaderValue, FreshValueHasItsDefaults) {
    const auto value = std::make_shared<SCustomShaderValue>();
    EXPECT_EQ(value->type, gcommon::kNoDataType);
    EXPECT_EQ(value->byteSize, 0u);
    EXPECT_TRUE(value->name.empty());
    EXPECT_EQ(value->semantic, kNoSemantic);
    EXPECT_TRUE(value->data.empty());
    EXPECT_FALSE(value->boolValue);
    EXPECT_TRUE(value->swizzle.empty());
    EXPECT_EQ(value->slotIndex, -1);
    EXPECT_FALSE(value->isBuiltIn);
}

// Value bytes hold each word lowest byte first, whatever the host's byte order;
// a word appended and read back is the same word.
TEST(CustomShaderValue, ValueWordsAreLittleEndian) {
    const std::pair<uint32_t, std::vector<uint8_t>> cases[] = {
        {0x00000000u, {0x00, 0x00, 0x00, 0x00}}, {0x04030201u, {0x01, 0x02, 0x03, 0x04}},
        {0x3F800000u, {0x00, 0x00, 0x80, 0x3F}},  // 1.0f
        {0x80000001u, {0x01, 0x00, 0x00, 0x80}}, {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& [word, bytes] : cases) {
        std::vector<uint8_t> data = {0xAA};  // a byte already there stays in front
        AppendValueWord(data, word);
        ASSERT_EQ(data.size(), 5u);
        EXPECT_EQ(data[0], 0xAA);
        EXPECT_EQ(std::vector<uint8_t>(data.begin() + 1, data.end()), bytes) << std::hex << word;
        EXPECT_EQ(ReadValueWord(bytes.data()), word) << std::hex << word;
    }
}

// The state a pass keeps when its render-parameter block sets nothing.
TEST(CustomShaderRenderParam, DefaultsOfAPassWithoutRenderParameters) {
    const SCustomShaderRenderParam param;
    EXPECT_TRUE(param.zWrite);
    EXPECT_EQ(param.cullMode, 1);
    EXPECT_EQ(param.depthFunc, 1);
    EXPECT_EQ(param.renderQueueOffset, 0);
    EXPECT_EQ(param.colorSpace, 0);
}

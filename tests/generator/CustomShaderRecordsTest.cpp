#include <gtest/gtest.h>

#include <memory>

#include "generator/CustomShaderRecords.h"

using namespace shaderengine;
using gcommon::EShaderDataType;

TEST(CustomShaderValue, FreshValueHasItsDefaults) {
    const auto value = std::make_shared<SCustomShaderValue>();
    EXPECT_EQ(value->type, static_cast<EShaderDataType>(-1));
    EXPECT_EQ(value->byteSize, 0u);
    EXPECT_TRUE(value->name.empty());
    EXPECT_EQ(value->semantic, static_cast<ESemantic>(-1));
    EXPECT_TRUE(value->data.empty());
    EXPECT_FALSE(value->boolValue);
    EXPECT_TRUE(value->swizzle.empty());
    EXPECT_EQ(value->slotIndex, -1);
    EXPECT_FALSE(value->isBuiltIn);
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

#include <gtest/gtest.h>

#include <cstring>

#include "common/StackAlloc.h"

// The holder hands out the caller's buffer and leaves it alone: releasing
// stack memory must neither free nor overwrite it.
TEST(StackMemory, HoldsTheCallersBufferWithoutTouchingIt) {
    alignas(16) char buffer[64];
    std::memset(buffer, 'q', sizeof buffer);
    {
        const memory::StackMemory holder(buffer);
        EXPECT_EQ(holder.Get(), buffer);
    }
    for (char c : buffer) {
        ASSERT_EQ(c, 'q');
    }
    memory::StackFree(buffer);
    EXPECT_EQ(buffer[0], 'q');
}

TEST(StackMemory, NullBuffer) {
    const memory::StackMemory holder(nullptr);
    EXPECT_EQ(holder.Get(), nullptr);
    memory::StackFree(nullptr);
}

// The compile driver refuses a text longer than 2^31 - 1 bytes, whose tokens
// a 32-bit index could not count, and accepts one of exactly that length.
//
// The texts are real strings of that size. This program replaces the global
// allocation functions so that an allocation of 1 GiB or more gets memory
// whose blocks all share the same few MiB (tests/HugeText.h): writing and
// copying such a string costs time, not memory.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "support/HugeText.h"

namespace {

constexpr size_t kHugeAllocation = size_t{1} << 30;

struct SHugeAllocation {
    char* base = nullptr;
    size_t mapped = 0;
};
std::array<SHugeAllocation, 4> hugeAllocations;

}  // namespace

void* operator new(std::size_t size) {
    if (size >= kHugeAllocation) {
        for (SHugeAllocation& slot : hugeAllocations) {
            if (slot.base == nullptr) {
                slot.base = testsupport::MapAliased(size, &slot.mapped);
                if (slot.base == nullptr) {
                    break;
                }
                return slot.base;
            }
        }
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

namespace {

// The replacement operator new takes small blocks from malloc; GCC, seeing a
// std::string's new and delete inlined into one function, would otherwise
// warn that free does not match new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void Release(void* memory) {
    for (SHugeAllocation& slot : hugeAllocations) {
        if (slot.base != nullptr && slot.base == memory) {
            testsupport::UnmapAliased(slot.base, slot.mapped);
            slot = SHugeAllocation();
            return;
        }
    }
    std::free(memory);
}
#pragma GCC diagnostic pop

}  // namespace

void operator delete(void* memory) noexcept {
    Release(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    Release(memory);
}

namespace {

using shaderengine::CShaderCompiler;

std::vector<std::string> Messages(const CShaderCompiler& compiler) {
    return compiler.GetCompileStatus()->errorMessages;
}

TEST(TextLengthLimit, LimitIsTheLargestInt32) {
    EXPECT_EQ(CShaderCompiler::kMaxTextLength, size_t{2147483647});
    EXPECT_EQ(CShaderCompiler::TextTooLongMessage("Big", 2147483648),
              "Big : Shader text too long.\n"
              "The text has 2147483648 bytes; at most 2147483647 bytes can be compiled.\n");
}

TEST(TextLengthLimit, DriverRefusesOneByteMore) {
    const std::string text(CShaderCompiler::kMaxTextLength + 1, ' ');
    CShaderCompiler compiler;
    EXPECT_FALSE(compiler.Build(text, "Big"));
    EXPECT_EQ(Messages(compiler), (std::vector<std::string>{CShaderCompiler::TextTooLongMessage(
                                      "Big", CShaderCompiler::kMaxTextLength + 1)}));
}

// A text of exactly the limit reaches the tokenizer, which stops at its first
// character.
TEST(TextLengthLimit, DriverTokenizesATextOfTheLimit) {
    const std::string text(CShaderCompiler::kMaxTextLength, '%');
    CShaderCompiler compiler;
    EXPECT_FALSE(compiler.Build(text, "Big"));
    EXPECT_EQ(Messages(compiler),
              (std::vector<std::string>{
                  "Big : Shader tokenize error occurred.\nInvalid charactor : %\nUnknown token found.\n",
                  "Analyze Token Error.\n"}));
}

}  // namespace

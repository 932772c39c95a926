#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gcommon {

// For every first byte, one bit per length (below 64) of a word that starts
// with it: most names of a program start with a byte and have a length that
// no word of the tables has, and are told apart without a comparison.
struct SWordFilter {
    uint64_t lengths[256] = {};

    static constexpr uint64_t LengthBit(size_t length) {
        return length < 64 ? uint64_t{1} << length : ~uint64_t{0};
    }
    constexpr void Add(char first, size_t length) {
        lengths[static_cast<unsigned char>(first)] |= LengthBit(length);
    }
    template <size_t N>
    constexpr void AddAll(const std::string_view (&words)[N]) {
        for (const std::string_view word : words) {
            Add(word[0], word.size());
        }
    }
    // False only for a word that no added word can equal.
    constexpr bool MayHold(std::string_view word) const {
        return !word.empty() && (lengths[static_cast<unsigned char>(word[0])] & LengthBit(word.size())) != 0;
    }
};

}  // namespace gcommon

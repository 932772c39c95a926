#pragma once

// Building long test inputs out of repeated pieces.

#include <cstddef>
#include <string>

namespace testsupport {

// `piece` written `count` times, one after another; works for strings and
// for byte vectors alike.
template <typename Sequence>
Sequence Repeat(const Sequence& piece, size_t count) {
    Sequence text;
    text.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i) {
        text.insert(text.end(), piece.begin(), piece.end());
    }
    return text;
}

inline std::string Repeat(const char* piece, size_t count) {
    return Repeat(std::string(piece), count);
}

}  // namespace testsupport

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "common/WordFilter.h"

namespace gcommon {

// Whether a table of words is sorted byte-wise without repeats, as a binary
// search over it needs; meant for a static_assert next to the table.
template <size_t N>
constexpr bool IsSortedWordTable(const std::string_view (&words)[N]) {
    for (size_t i = 1; i < N; ++i) {
        if (!(words[i - 1] < words[i])) {
            return false;
        }
    }
    return true;
}

// Whether a sorted table holds `word`; allocates nothing.
template <size_t N>
bool HoldsWord(const std::string_view (&words)[N], std::string_view word) {
    return std::binary_search(std::begin(words), std::end(words), word);
}

// A sorted table of words behind its filter, built at compile time next to
// the table: most words that the table does not hold leave at the filter.
template <size_t N>
struct SWordSet {
    const std::string_view (&words)[N];
    SWordFilter filter;

    constexpr explicit SWordSet(const std::string_view (&table)[N]) : words(table), filter() {
        filter.AddAll(table);
    }
    // Allocates nothing.
    bool Holds(std::string_view word) const { return filter.MayHold(word) && HoldsWord(words, word); }
};

}  // namespace gcommon

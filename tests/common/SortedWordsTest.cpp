#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/SortedWords.h"

namespace {

constexpr std::string_view kWords[] = {"do", "half", "highp"};

constexpr gcommon::SWordFilter MakeFilter() {
    gcommon::SWordFilter filter;
    filter.AddAll(kWords);
    return filter;
}

// The filter may only let through words that a table word could equal: every
// word of the table passes, and so does any word of the same first byte and
// length; a word of any other first byte or length is rejected. Lengths from
// 64 up share one mark, so such a word passes whenever its first byte starts
// a word of the table.
TEST(SortedWordsTest, FilterPassesExactlyTheFirstBytesAndLengthsOfItsWords) {
    constexpr gcommon::SWordFilter filter = MakeFilter();
    const struct {
        std::string word;
        bool passes;
    } cases[] = {
        {"do", true},
        {"half", true},
        {"highp", true},
        {"hulk", true},   // first byte and length of "half"
        {"hx", false},    // "h" words have lengths 4 and 5 only
        {"d", false},     // one byte short of "do"
        {"dot", false},   // one byte beyond "do"
        {"of", false},    // no word starts with "o"
        {"", false},      // no word is empty
        {"H", false},     // the first byte is compared as it is
        {"Half", false},  // likewise
        {std::string(64, 'd'), true},
        {std::string(200, 'h'), true},
        {std::string(64, 'o'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filter.MayHold(c.word), c.passes) << c.word.size() << " bytes: " << c.word;
    }
}

// A word of 64 bytes or more marks every length of its first byte: every word
// of that byte passes, and the exact search still decides.
TEST(SortedWordsTest, FilterKeepsLongWordsOfItsFirstBytes) {
    const std::string longWord(70, 'q');
    gcommon::SWordFilter filter;
    filter.Add(longWord[0], longWord.size());
    EXPECT_TRUE(filter.MayHold(longWord));
    EXPECT_TRUE(filter.MayHold(std::string(64, 'q')));
    EXPECT_TRUE(filter.MayHold("q"));
    EXPECT_FALSE(filter.MayHold(std::string(70, 'r')));
    EXPECT_TRUE(gcommon::HoldsWord(kWords, "half"));
    EXPECT_FALSE(gcommon::HoldsWord(kWords, "hulk"));
}

// The set holds exactly its table's words, whether or not a word passes the filter.
TEST(SortedWordsTest, WordSetHoldsExactlyItsWords) {
    constexpr gcommon::SWordSet set(kWords);
    for (const char* word : {"do", "half", "highp"}) {
        EXPECT_TRUE(set.Holds(word)) << word;
    }
    for (const char* word : {"hulk", "dot", "", "Half", "highq"}) {
        EXPECT_FALSE(set.Holds(word)) << word;
    }
}

}  // namespace

/*
 * Checks the string helpers of LFormat against fixed expectations: printf-style formatting through
 * Make, joining a list from a start index, and cutting a web address out of a text. Make gets long
 * results as well as short ones, with lengths that step around 512, then reach hundreds of
 * kilobytes, and one call that runs on a 256 KiB stack. The table tests name the failing row in
 * the message, so a row can be added without further code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LFormat.h"
#include "support/SmallStack.h"

namespace {

// Holds the finished result and not the arguments, because the argument list of Make differs from
// row to row.
struct MakeCase {
    const char* name;
    std::string actual;
    std::string expected;
};

// The empty format, as a literal so that the compilers check the call; their
// warning against a zero-length format is what this case means to do.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-zero-length"
std::string MakeFromEmptyFormat() {
    return LFormat::Make("");
}
#pragma GCC diagnostic pop

}  // namespace

TEST(LFormatMake, FormatsLikePrintf) {
    const MakeCase cases[] = {
        {"empty format", MakeFromEmptyFormat(), ""},
        {"empty argument", LFormat::Make("%s", ""), ""},
        {"one number", LFormat::Make("%d", 154), "154"},
        {"bone rows", LFormat::Make("%d * 3", 154), "154 * 3"},
        {"negative", LFormat::Make("%d", -7), "-7"},
        {"percent", LFormat::Make("%%"), "%"},
        {"mixed", LFormat::Make("%s[%u]=%.2f", "KOR_PADDING", 3u, 0.5), "KOR_PADDING[3]=0.50"},
        {"width", LFormat::Make("[%5d]", 42), "[   42]"},
        {"no conversion", LFormat::Make("uniform vec4 x;\n"), "uniform vec4 x;\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

// Results of every length around the size that still fits in the scratch
// buffer on the stack, and far beyond it.
TEST(LFormatMake, KeepsEveryCharacterOfLongResults) {
    // A result of 511 characters and its terminating null take exactly 512 bytes, so 511, 512 and
    // 513 lie around that edge. The second check below moves each length up by one.
    for (std::size_t length : {1u, 255u, 510u, 511u, 512u, 513u, 1024u, 4096u, 65537u}) {
        std::string text(length, 'x');
        // Different end characters reveal a lost first or last character. At length 1 both writes
        // hit the same character and leave ">".
        text.front() = '<';
        text.back() = '>';
        EXPECT_EQ(LFormat::Make("%s", text.c_str()), text) << length;
        EXPECT_EQ(LFormat::Make("%s%d", text.c_str(), 9), text + "9") << length;
    }
}

TEST(LFormatMake, ResultOfSeveralHundredKilobytes) {
    std::string line = "uniform vec4 KOR_PADDING;\n";
    std::string big;
    // The line has 26 characters, so the loop stops after 23631 of them, at 614406 bytes.
    while (big.size() < 600 * 1024) {
        big += line;
    }
    const std::string result = LFormat::Make("// begin\n%s// end %d\n", big.c_str(), 154);
    // The 20 extra characters are 9 for "// begin" with its line break and 11 for "// end 154"
    // with its own.
    ASSERT_EQ(result.size(), big.size() + 20);
    EXPECT_EQ(result, "// begin\n" + big + "// end 154\n");
}

// A thread with a small stack formats a result many times larger than its
// stack: the text must not be built in a stack buffer.
TEST(LFormatMake, LongResultNeedsNoLargeStack) {
    const std::string text(4 << 20, 'k');
    std::string result;
    // Only the call runs on the small stack. The text of 4 MiB, 16 times that stack, and the
    // result belong to the caller and are captured by reference.
    testsupport::RunOnStack(256 * 1024, [&] { result = LFormat::Make("%s!", text.c_str()); });
    EXPECT_EQ(result.size(), text.size() + 1);
    EXPECT_EQ(result, text + "!");
}

TEST(LFormatMake, WideFieldMakesALongResult) {
    // A short format and a small argument still give 300000 characters: 299999 spaces of padding,
    // then the digit.
    const std::string result = LFormat::Make("%300000d", 1);
    ASSERT_EQ(result.size(), 300000u);
    EXPECT_EQ(result.back(), '1');
    EXPECT_EQ(result.find_first_not_of(' '), 299999u);
}

TEST(LFormatJoinDataString, JoinsFromStartWithCommas) {
    const std::vector<std::string> abc = {"a", "b", "c"};
    const std::vector<std::string> withEmpty = {"x", "", "y"};
    struct Case {
        int start;
        const std::vector<std::string>* items;
        std::string expected;
    };
    const std::vector<std::string> none;
    // A start that is negative, equal to the size or beyond it gives an empty string. Empty items
    // keep their commas, so start 1 on "x", "", "y" gives ",y". The term -2147483647 - 1 is the
    // smallest int, whose digits alone would not fit an int literal.
    const Case cases[] = {
        {0, &abc, "a,b,c"},
        {1, &abc, "b,c"},
        {2, &abc, "c"},
        {3, &abc, ""},
        {4, &abc, ""},
        {-1, &abc, ""},
        {-2147483647 - 1, &abc, ""},
        {0, &none, ""},
        {-1, &none, ""},
        {0, &withEmpty, "x,,y"},
        {1, &withEmpty, ",y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LFormat::JoinDataString(c.start, *c.items), c.expected) << "start " << c.start;
    }
}

TEST(LFormatGetURL, FindsTheAddressAtTheFirstHttp) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The first "http" decides: in the "httpd" row no "://" follows it, so the result is empty
    // although a full address comes later. A space ends the address, while a tab or a line break
    // stays part of it.
    const Case cases[] = {
        {"", ""},
        {"no address here", ""},
        {"see https://example.com/a/b?c=1 for more", "https://example.com/a/b?c=1"},
        {"http://example.com", "http://example.com"},
        {"at end http://x.org/", "http://x.org/"},
        {"tab\thttps://a.b/c\td e", "https://a.b/c\td"},
        {"line https://a.b/c\nnext word", "https://a.b/c\nnext"},
        {"the httpd daemon at http://example.com", ""},
        {"HTTP://example.com", ""},
        {"http:/x.y", ""},
        {"http", ""},
        {"https:", ""},
        {"http:// spaced", "http://"},
        {"xhttps://inside", "https://inside"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LFormat::GetURL(c.text), c.expected) << c.text;
    }
}

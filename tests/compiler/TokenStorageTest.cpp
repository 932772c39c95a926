/*
 * Checks how CTokenStorage moves its cursor and what it answers at, before and beyond the ends of
 * its list. Most tests get a storage from Tokenize, which runs a real tokenizer, so the cursor
 * already stands past any leading line breaks. Walk and the line table then step with ReadNext,
 * while other tests place the cursor with SetTokenIndex. Two rules run through the answers: where
 * there is no token an empty one is returned, and a run of line breaks is stepped over unless
 * nothing follows it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compiler/CCommonCompileParam.h"
#include "compiler/CShaderTokenizer.h"
#include "compiler/CTokenStorage.h"
#include "compiler/SCompileStatus.h"
#include "support/CaseLabel.h"

namespace shaderengine {
namespace {

// The storage as the tokenizer leaves it: filled and optimised.
std::shared_ptr<CTokenStorage> Tokenize(const std::string& text) {
    auto status = std::make_shared<SCompileStatus>();
    CShaderTokenizer tokenizer(text, status, std::make_shared<CCommonCompileParam>(), "test");
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(tokenizer.Build()) << text;
    // The caller's shared_ptr keeps the storage alive after the tokenizer is destroyed here.
    return tokenizer.GetTokenStorage();
}

// All three fields must be at their defaults. A string token from "\"\"" also has empty text, so
// the text alone would not tell them apart.
bool IsEmptyToken(const SToken& token) {
    return token.type == ETokenType::None && token.text.empty() && token.position == nullptr;
}

// What the parser sees walking the text with ReadNext: each token's text,
// with "^" in front when IsEOL holds there.
std::vector<std::string> Walk(CTokenStorage& storage) {
    std::vector<std::string> seen;
    while (!storage.IsEOF()) {
        // IsEOL is asked before ReadNext moves on, so the mark tells of a line break just before
        // the token now under the cursor.
        seen.push_back((storage.IsEOL() ? "^" : "") + storage.GetToken().text);
        EXPECT_TRUE(storage.ReadNext());
    }
    // The end of the list is answered, never the last token again.
    EXPECT_TRUE(IsEmptyToken(storage.GetToken()));
    // A ReadNext at the end must fail without moving; otherwise repeated calls would push the
    // cursor beyond the list.
    const int32_t end = storage.GetTokenIndex();
    EXPECT_FALSE(storage.ReadNext());
    EXPECT_EQ(storage.GetTokenIndex(), end);
    return seen;
}

struct WalkCase {
    const char* text;
    std::vector<std::string> seen;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    testsupport::PrintCaseText(c.text, os);
}

class TokenStorageWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(TokenStorageWalk, ReadNextSkipsLineBreaksButRestsOnTheFinalOne) {
    auto storage = Tokenize(GetParam().text);
    EXPECT_EQ(Walk(*storage), GetParam().seen) << GetParam().text;
}

// In "a\r\n\r\nb\r\n" the step from a passes two line breaks and lands on b, marked "^"; the final
// break follows b directly and so has no mark. In "a\n\n\n" the cursor rests on the last of three
// breaks, which does have one before it. A text of line breaks only shows nothing, since the
// cursor starts at the end. Breaks inside comments or strings give no mark.
INSTANTIATE_TEST_SUITE_P(Texts, TokenStorageWalk,
                         testing::Values(WalkCase{"a b", {"a", "b"}},                      //
                                         WalkCase{"a\n", {"a", "\n"}},                     //
                                         WalkCase{"a\n\n\n", {"a", "^\n"}},                //
                                         WalkCase{"a\n\nb", {"a", "^b"}},                  //
                                         WalkCase{"a\nb\nc", {"a", "^b", "^c"}},           //
                                         WalkCase{"\n\nfoo", {"^foo"}},                    //
                                         WalkCase{"\n\n", {}},                             //
                                         WalkCase{"", {}},                                 //
                                         WalkCase{"  /* only */ // comments", {}},         //
                                         WalkCase{"a // note\nb", {"a", "b"}},             //
                                         WalkCase{"a /* x\ny */ b", {"a", "b"}},           //
                                         WalkCase{"a \"x\ny\" b", {"a", "x\ny", "b"}},     //
                                         WalkCase{"a\r\n\r\nb\r\n", {"a", "^b", "\n"}}));  //

// The numeric values are fixed, including the gap between String at 5 and EndOfLine at 7, so
// inserting or reordering kinds without explicit values fails here.
TEST(TokenStorage, TokenKindValues) {
    const std::pair<ETokenType, int> kinds[] = {
        {ETokenType::None, -1},     {ETokenType::Reserved, 0},  {ETokenType::ValueType, 1},
        {ETokenType::Directive, 2}, {ETokenType::Ident, 3},     {ETokenType::Number, 4},
        {ETokenType::String, 5},    {ETokenType::EndOfLine, 7},
    };
    for (const auto& [kind, value] : kinds) {
        EXPECT_EQ(static_cast<int>(kind), value);
    }
    EXPECT_EQ(sizeof(ETokenType), 4u);
    const SToken empty;
    EXPECT_TRUE(IsEmptyToken(empty));
}

TEST(TokenStorage, EndOfListAfterLastToken) {
    auto storage = Tokenize("a b");
    ASSERT_EQ(storage->GetToken().text, "a");
    EXPECT_EQ(storage->GetNextToken().text, "b");
    ASSERT_TRUE(storage->ReadNext());
    // On the last token: nothing follows.
    EXPECT_TRUE(IsEmptyToken(storage->GetNextToken()));
    ASSERT_TRUE(storage->ReadNext());
    EXPECT_TRUE(storage->IsEOF());
    // Two tokens have the indexes 0 and 1, so the end is index 2. From there GetPrevToken still
    // reaches b.
    EXPECT_EQ(storage->GetTokenIndex(), 2);
    EXPECT_TRUE(IsEmptyToken(storage->GetToken()));
    EXPECT_TRUE(IsEmptyToken(storage->GetNextToken()));
    EXPECT_EQ(storage->GetPrevToken().text, "b");
    EXPECT_FALSE(storage->IsEOL());
    EXPECT_FALSE(storage->ReadNext());
}

TEST(TokenStorage, FinalLineBreakIsShownOnceAsLineBreakToken) {
    auto storage = Tokenize("a\n");
    ASSERT_TRUE(storage->ReadNext());
    const SToken lineBreak = storage->GetToken();
    EXPECT_EQ(lineBreak.type, ETokenType::EndOfLine);
    EXPECT_EQ(lineBreak.text, "\n");
    // The line feed is the second byte of the text, hence start + 1.
    EXPECT_EQ(lineBreak.position, storage->GetStartChara() + 1);
    ASSERT_TRUE(storage->ReadNext());
    EXPECT_TRUE(storage->IsEOF());
    // At the end IsEOL looks at the list's last token.
    EXPECT_TRUE(storage->IsEOL());
}

// The list is a, break, break, b, c, break, break, with the indexes 0 to 6. From a the peek passes
// two breaks to b; from c at index 4 it finds only breaks and gives the last one, at byte 7.
TEST(TokenStorage, NextTokenSkipsLineBreaksOrGivesTheLastOfThem) {
    auto storage = Tokenize("a\n\nb c\n\n");
    EXPECT_EQ(storage->GetNextToken().text, "b");
    storage->SetTokenIndex(4);  // on c; only line breaks follow
    ASSERT_EQ(storage->GetToken().text, "c");
    const SToken next = storage->GetNextToken();
    EXPECT_EQ(next.type, ETokenType::EndOfLine);
    EXPECT_EQ(next.position, storage->GetStartChara() + 7);  // the last line feed
    EXPECT_EQ(storage->GetTokenIndex(), 4);                  // peeking does not move
}

// Looking back from foo at index 2 passes both breaks without finding another token, so the answer
// is the break at index 0, whose position is the start of the text.
TEST(TokenStorage, PrevTokenOverOnlyLineBreaksGivesTheFirst) {
    auto storage = Tokenize("\n\nfoo");
    ASSERT_EQ(storage->GetTokenIndex(), 2);
    EXPECT_EQ(storage->GetToken().text, "foo");
    const SToken prev = storage->GetPrevToken();
    EXPECT_EQ(prev.type, ETokenType::EndOfLine);
    EXPECT_EQ(prev.position, storage->GetStartChara());
}

// With an empty list index 0 is already the end, and every query has to cope with there being no
// token on either side.
TEST(TokenStorage, TextWithoutTokens) {
    auto storage = Tokenize(" \t/* c */ // d");
    EXPECT_TRUE(storage->IsEOF());
    EXPECT_EQ(storage->GetTokenIndex(), 0);
    EXPECT_TRUE(IsEmptyToken(storage->GetToken()));
    EXPECT_TRUE(IsEmptyToken(storage->GetNextToken()));
    EXPECT_TRUE(IsEmptyToken(storage->GetPrevToken()));
    EXPECT_FALSE(storage->IsEOL());
    std::string lineText;
    int32_t line = 0;
    int32_t column = 0;
    EXPECT_FALSE(storage->GetCurrentLineText(lineText, line, column));
}

// Indexes that no caller should give back are still answered without
// reading outside the list.
TEST(TokenStorage, CursorOutsideTheListIsAnswered) {
    auto storage = Tokenize("a\nb");
    // The list has three tokens, so 3 is the ordinary end and is left out here, as is -1, which is
    // treated separately below.
    for (const int32_t index : {-5, -2, 4, 100}) {
        storage->SetTokenIndex(index);
        EXPECT_EQ(storage->GetTokenIndex(), index);
        EXPECT_TRUE(IsEmptyToken(storage->GetToken())) << index;
        EXPECT_TRUE(IsEmptyToken(storage->GetNextToken())) << index;
        EXPECT_TRUE(IsEmptyToken(storage->GetPrevToken())) << index;
        EXPECT_FALSE(storage->IsEOL()) << index;
    }
    // One step before the list still works as a starting point: the next token is the first one,
    // and ReadNext moves onto it.
    storage->SetTokenIndex(-1);
    EXPECT_EQ(storage->GetNextToken().text, "a");
    EXPECT_FALSE(storage->IsEOF());
    EXPECT_TRUE(storage->ReadNext());
    EXPECT_EQ(storage->GetToken().text, "a");
}

TEST(TokenStorage, KeepsItsOwnCopyOfTheText) {
    std::string text = "abc de";
    CTokenStorage storage(text);
    // Overwriting the caller's string shows that the storage does not refer to it.
    text.assign("zzzzzz");
    ASSERT_EQ(storage.GetEndChara() - storage.GetStartChara(), 6);
    EXPECT_EQ(std::string(storage.GetStartChara(), storage.GetEndChara()), "abc de");
    // The end pointer is one past the last character and can be read: it holds a terminating zero.
    EXPECT_EQ(*storage.GetEndChara(), '\0');
    EXPECT_TRUE(storage.IsEOF());
    // The cursor of a new storage is at index 0, which is the end while the list is empty. Adding
    // the first token puts that token under the cursor without any move.
    storage.AddToken(SToken{ETokenType::Ident, "abc", storage.GetStartChara()});
    EXPECT_FALSE(storage.IsEOF());
    EXPECT_EQ(storage.GetToken().text, "abc");
}

// Lines count from 1 and columns from 0, in bytes, so a tab counts as one. The position described
// is that of the last token already passed, not of the one under the cursor.
struct LineCase {
    const char* text;
    int steps;  // ReadNext calls after the tokenizer's Optimize
    bool found;
    std::string lineText;
    int32_t line;
    int32_t column;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    testsupport::PrintCaseText(c.text, os);
    *os << " after " << c.steps;
}

class TokenStorageLine : public testing::TestWithParam<LineCase> {};

TEST_P(TokenStorageLine, LineOfLastConsumedToken) {
    const LineCase& c = GetParam();
    auto storage = Tokenize(c.text);
    for (int i = 0; i < c.steps; ++i) {
        ASSERT_TRUE(storage->ReadNext());
    }
    // Values that no successful call could give, so that any write by a failing call is noticed.
    std::string lineText = "untouched";
    int32_t line = -7;
    int32_t column = -7;
    ASSERT_EQ(storage->GetCurrentLineText(lineText, line, column), c.found) << c.text;
    if (c.found) {
        EXPECT_EQ(lineText, c.lineText);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(column, c.column);
    } else {
        EXPECT_EQ(lineText, "untouched");
        EXPECT_EQ(line, -7);
        EXPECT_EQ(column, -7);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TokenStorageLine,
    testing::Values(LineCase{"a\n\nb", 1, true, "a", 1, 0}, LineCase{"x\r\ny", 2, true, "y", 2, 0},
                    LineCase{"x\r\ny", 1, true, "x\r", 1, 0},
                    LineCase{"p\nq\nif (a)\nr", 6, true, "if (a)", 3, 5},
                    LineCase{"a\nbc", 2, true, "bc", 2, 0}, LineCase{"\tab cd\n", 2, true, "\tab cd", 1, 4},
                    LineCase{"// c\n/* d\n */ e f", 2, true, " */ e f", 3, 6},
                    LineCase{"\"s\ntr\" z", 1, true, "\"s", 1, 1}, LineCase{"foo", 0, false, "", 0, 0},
                    LineCase{"\n\nfoo", 0, false, "", 0, 0}));

}  // namespace
}  // namespace shaderengine

/*
 * Feeds short texts to CShaderTokenizer and compares the tokens, positions and messages it leaves
 * behind. Tokenize runs one tokenizer per text and returns its status, storage and tokens
 * together; AllTokens reads the list through the storage's cursor, and Kinds reduces it to type
 * and text for the tables. One table suite lists accepted texts and another refused ones, while
 * single tests look at positions, the resting cursor and generated bytes. The last two tests build
 * the tokenizer directly, to give it null arguments or to call its recognisers without Build.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "compiler/CCommonCompileParam.h"
#include "compiler/CShaderTokenizer.h"
#include "compiler/CTokenStorage.h"
#include "compiler/SCompileStatus.h"
#include "support/CaseLabel.h"

namespace shaderengine {
namespace {

// Short forms of the token kinds, used in the expected lists of the tables below.
constexpr ETokenType R = ETokenType::Reserved;
constexpr ETokenType V = ETokenType::ValueType;
constexpr ETokenType D = ETokenType::Directive;
constexpr ETokenType I = ETokenType::Ident;
constexpr ETokenType N = ETokenType::Number;
constexpr ETokenType S = ETokenType::String;
constexpr ETokenType L = ETokenType::EndOfLine;

// A token without its position. The position is a pointer into the storage's own copy of the text,
// so it differs from run to run and cannot stand in a table.
struct Tok {
    ETokenType type;
    std::string text;
    bool operator==(const Tok& other) const { return type == other.type && text == other.text; }
};

// GoogleTest calls this when two lists differ. The kind appears as its number, and PrintToString
// escapes line feeds, zero bytes and other unprintable text.
std::ostream& operator<<(std::ostream& os, const Tok& t) {
    return os << "{" << static_cast<int>(t.type) << ", \"" << testing::PrintToString(t.text) << "\"}";
}

// Every token of the storage in list order, whatever the cursor.
std::vector<SToken> AllTokens(CTokenStorage& storage) {
    // The cursor is put back at the end because Tokenize calls this on every result, and
    // OptimizesTheCursorAfterTheLastToken afterwards checks where Build left it.
    const int32_t saved = storage.GetTokenIndex();
    std::vector<SToken> tokens;
    // Steps by index instead of ReadNext, which passes over line breaks: for "a\n\nb" it would
    // show a and b but not the two EndOfLine tokens between them. The loop ends at the first index
    // where IsEOF holds, one past the last token.
    for (int32_t i = 0;; ++i) {
        storage.SetTokenIndex(i);
        if (storage.IsEOF()) {
            break;
        }
        tokens.push_back(storage.GetToken());
    }
    storage.SetTokenIndex(saved);
    return tokens;
}

std::vector<Tok> Kinds(const std::vector<SToken>& tokens) {
    std::vector<Tok> kinds;
    for (const SToken& token : tokens) {
        kinds.push_back({token.type, token.text});
    }
    return kinds;
}

// Keeps the storage together with the tokens, because each token's position points into the
// storage's text and would dangle once the storage is gone. The status is created up front so that
// the caller can read the messages after the tokenizer has been destroyed.
struct TokenizeResult {
    std::shared_ptr<SCompileStatus> status = std::make_shared<SCompileStatus>();
    bool succeeded = false;
    std::shared_ptr<CTokenStorage> storage;
    std::vector<SToken> tokens;
};

TokenizeResult Tokenize(const std::string& text, const std::string& name = "Test/Shader") {
    TokenizeResult run;
    CShaderTokenizer tokenizer(text, run.status, std::make_shared<CCommonCompileParam>(), name);
    // Build has to run before the tokens are collected, since it is what fills the list. Its
    // result is only recorded: after a failure the tokens found so far are still collected.
    run.succeeded = tokenizer.Build();
    run.storage = tokenizer.GetTokenStorage();
    run.tokens = AllTokens(*run.storage);
    return run;
}

// The text is a std::string and not a C string because one case holds a zero byte in its middle.
struct KindCase {
    std::string text;
    std::vector<Tok> tokens;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter, so it
// must stay in the namespace of KindCase.
void PrintTo(const KindCase& c, std::ostream* os) {
    testsupport::PrintCaseText(c.text, os);
}

class TokenizerKinds : public testing::TestWithParam<KindCase> {};

// The lists are compared whole, so an extra, missing or reordered token fails as well as a wrong
// one, and a success must leave no message.
TEST_P(TokenizerKinds, TokensInTextOrder) {
    const TokenizeResult run = Tokenize(GetParam().text);
    ASSERT_TRUE(run.succeeded) << GetParam().text;
    EXPECT_TRUE(run.status->errorMessages.empty());
    EXPECT_EQ(Kinds(run.tokens), GetParam().tokens) << GetParam().text;
}

// A directive word counts as one only directly after "#": "if" alone is Reserved, and the blank in
// "# define" makes define a plain Ident. The whole word has to match, so "#iffy" and "#if1" give
// Ident. Other known words keep their own kind after "#", as "#return" and "#int" show.
INSTANTIATE_TEST_SUITE_P(
    Directives, TokenizerKinds,
    testing::Values(
        KindCase{"#ifndef X", {{R, "#"}, {D, "ifndef"}, {I, "X"}}},
        KindCase{"#ifdef X", {{R, "#"}, {D, "ifdef"}, {I, "X"}}},
        KindCase{"#if X", {{R, "#"}, {D, "if"}, {I, "X"}}}, KindCase{"#iffy", {{R, "#"}, {I, "iffy"}}},
        KindCase{"#if1", {{R, "#"}, {I, "if1"}}}, KindCase{"# define X", {{R, "#"}, {I, "define"}, {I, "X"}}},
        KindCase{"#version 100", {{R, "#"}, {D, "version"}, {N, "100"}}},
        KindCase{"#include \"NUVLCore/Common\"", {{R, "#"}, {D, "include"}, {S, "NUVLCore/Common"}}},
        KindCase{"#define A 1\n", {{R, "#"}, {D, "define"}, {I, "A"}, {N, "1"}, {L, "\n"}}},
        KindCase{"#pragma p", {{R, "#"}, {D, "pragma"}, {I, "p"}}},
        KindCase{"#elif #else #endif",
                 {{R, "#"}, {D, "elif"}, {R, "#"}, {D, "else"}, {R, "#"}, {D, "endif"}}},
        KindCase{"#elsewhere", {{R, "#"}, {I, "elsewhere"}}},
        KindCase{"#return #struct #int",
                 {{R, "#"}, {R, "return"}, {R, "#"}, {R, "struct"}, {R, "#"}, {V, "int"}}},
        KindCase{"x#if", {{I, "x"}, {R, "#"}, {D, "if"}}}, KindCase{"if else", {{R, "if"}, {R, "else"}}}));

// Keywords match whole words and exact case: "returnValue", "integer" and "Vec4" are all Ident. A
// longer name that starts with a type name, such as "sampler2DArray", is Ident too.
INSTANTIATE_TEST_SUITE_P(
    Words, TokenizerKinds,
    testing::Values(KindCase{"return;", {{R, "return"}, {R, ";"}}},
                    KindCase{"returnValue", {{I, "returnValue"}}},
                    KindCase{"for struct", {{R, "for"}, {R, "struct"}}},
                    KindCase{"samplerCube s;", {{V, "samplerCube"}, {I, "s"}, {R, ";"}}},
                    KindCase{"sampler2DArray", {{I, "sampler2DArray"}}},
                    KindCase{"Texture2D sampler2D", {{V, "Texture2D"}, {V, "sampler2D"}}},
                    KindCase{"void main", {{V, "void"}, {I, "main"}}},
                    KindCase{
                        "int integer ivec3 vec4 mat4 bool",
                        {{V, "int"}, {I, "integer"}, {V, "ivec3"}, {V, "vec4"}, {V, "mat4"}, {V, "bool"}}},
                    KindCase{"vec5 Vec4 float1", {{I, "vec5"}, {I, "Vec4"}, {I, "float1"}}},
                    KindCase{"_a1 b_2 Z", {{I, "_a1"}, {I, "b_2"}, {I, "Z"}}}));

// Two-character operators are tried before single ones, from left to right: "a++=b" gives "++"
// then "=", and "===" gives "==" then "=". A "/" at the end of the text is division, not the start
// of a comment. The zero byte case passes its length 3, since a plain literal would end at the
// zero; the byte itself becomes a Reserved token.
INSTANTIATE_TEST_SUITE_P(
    Operators, TokenizerKinds,
    testing::Values(KindCase{"a+=b", {{I, "a"}, {R, "+="}, {I, "b"}}},
                    KindCase{"a++=b", {{I, "a"}, {R, "++"}, {R, "="}, {I, "b"}}},
                    KindCase{"a=-b", {{I, "a"}, {R, "="}, {R, "-"}, {I, "b"}}},
                    KindCase{"== != && || <= >= ++ -- += -= *= /=",
                             {{R, "=="},
                              {R, "!="},
                              {R, "&&"},
                              {R, "||"},
                              {R, "<="},
                              {R, ">="},
                              {R, "++"},
                              {R, "--"},
                              {R, "+="},
                              {R, "-="},
                              {R, "*="},
                              {R, "/="}}},
                    KindCase{"===", {{R, "=="}, {R, "="}}},
                    KindCase{"+ - * / ( ) ; = { } , [ ] . < > # :",
                             {{R, "+"},
                              {R, "-"},
                              {R, "*"},
                              {R, "/"},
                              {R, "("},
                              {R, ")"},
                              {R, ";"},
                              {R, "="},
                              {R, "{"},
                              {R, "}"},
                              {R, ","},
                              {R, "["},
                              {R, "]"},
                              {R, "."},
                              {R, "<"},
                              {R, ">"},
                              {R, "#"},
                              {R, ":"}}},
                    KindCase{"a[i].x", {{I, "a"}, {R, "["}, {I, "i"}, {R, "]"}, {R, "."}, {I, "x"}}},
                    KindCase{"a/", {{I, "a"}, {R, "/"}}}, KindCase{"a<", {{I, "a"}, {R, "<"}}},
                    KindCase{std::string("a\0b", 3), {{I, "a"}, {R, std::string(1, '\0')}, {I, "b"}}}));

// A number is digits with at most one point and nothing more. A sign, an exponent or an f suffix
// becomes a token of its own, so "1e5" is the number 1 and the name e5. A leading point is not
// part of the number, while a trailing one is, and the text stays as written: "007" keeps its
// zeros.
INSTANTIATE_TEST_SUITE_P(
    Numbers, TokenizerKinds,
    testing::Values(KindCase{"x = 1.0f;", {{I, "x"}, {R, "="}, {N, "1.0"}, {I, "f"}, {R, ";"}}},
                    KindCase{"1e5", {{N, "1"}, {I, "e5"}}}, KindCase{".5", {{R, "."}, {N, "5"}}},
                    KindCase{"1.", {{N, "1."}}}, KindCase{"1.)", {{N, "1."}, {R, ")"}}},
                    KindCase{"12 3.25 007", {{N, "12"}, {N, "3.25"}, {N, "007"}}},
                    KindCase{"-2", {{R, "-"}, {N, "2"}}}));

INSTANTIATE_TEST_SUITE_P(
    BlanksAndComments, TokenizerKinds,
    testing::Values(KindCase{"a // note\nb", {{I, "a"}, {I, "b"}}},
                    KindCase{"a /* x\ny */ b", {{I, "a"}, {I, "b"}}}, KindCase{"/*/ a", {{I, "a"}}},
                    KindCase{"/**/a/***/b", {{I, "a"}, {I, "b"}}},
                    KindCase{"a /* never closed\n b", {{I, "a"}}},
                    KindCase{"a /* ends in a star *", {{I, "a"}}}, KindCase{"a // last line", {{I, "a"}}},
                    KindCase{"a\r\nb", {{I, "a"}, {L, "\n"}, {I, "b"}}},
                    KindCase{"\ta \t\r b", {{I, "a"}, {I, "b"}}},
                    KindCase{"\n\na\n", {{L, "\n"}, {L, "\n"}, {I, "a"}, {L, "\n"}}}, KindCase{"", {}},
                    KindCase{" \t\r ", {}}, KindCase{"// \xc3\xa9 \x01 \x7f \xff\n/* \x80 */", {}}));

// A backslash does not escape anything: the quote after it ends the string and the backslash stays
// in the text. Strings may run over line feeds, and the token text leaves out both quotes.
INSTANTIATE_TEST_SUITE_P(Strings, TokenizerKinds,
                         testing::Values(KindCase{"\"a\\\"", {{S, "a\\"}}}, KindCase{"\"\"", {{S, ""}}},
                                         KindCase{"\"multi\nline\" x", {{S, "multi\nline"}, {I, "x"}}},
                                         KindCase{"\"// not a comment\"", {{S, "// not a comment"}}},
                                         KindCase{"\"\xc3\xa9\t%\"", {{S, "\xc3\xa9\t%"}}},
                                         KindCase{"\"a\"\"b\"", {{S, "a"}, {S, "b"}}}));

TEST(Tokenizer, PositionsPointIntoTheStoragesCopy) {
    const std::string text = "#define A \"str\"\n  vec4 x=1.5;";
    const TokenizeResult run = Tokenize(text);
    ASSERT_TRUE(run.succeeded);
    const char* start = run.storage->GetStartChara();
    // The positions must lead into the storage's copy, not into the caller's string, which may be
    // gone before the tokens are used.
    ASSERT_NE(start, text.data());
    std::vector<std::ptrdiff_t> offsets;
    for (const SToken& token : run.tokens) {
        // Offsets from the start of the copy can be compared with fixed numbers, unlike the
        // pointers. The opening quote is at 10, so the string token, which starts behind it, is at
        // 11.
        offsets.push_back(token.position - start);
    }
    // "#", "define", "A", the string after its quote, the line feed, "vec4",
    // "x", "=", "1.5", ";".
    EXPECT_EQ(offsets, (std::vector<std::ptrdiff_t>{0, 1, 8, 11, 15, 18, 23, 24, 25, 28}));
}

// Three line breaks take the indexes 0 to 2, so Build leaves the cursor on 3, the first token that
// is not a line break.
TEST(Tokenizer, OptimizesTheCursorAfterTheLastToken) {
    const TokenizeResult run = Tokenize("\n\n\nfoo");
    EXPECT_EQ(run.storage->GetTokenIndex(), 3);
    EXPECT_EQ(run.storage->GetToken().text, "foo");
}

// Holds the text, the byte that the first message names, and the closing line of that message.
struct ErrorCase {
    std::string text;
    char stoppedAt;
    const char* detail;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    testsupport::PrintCaseText(c.text, os);
}

class TokenizerErrors : public testing::TestWithParam<ErrorCase> {};

// A failure adds exactly two messages: one that gives the compile name and the byte, then a
// general one. The byte is appended raw, so for a UTF-8 letter the message holds only its first
// byte.
TEST_P(TokenizerErrors, TwoMessagesNamingTheCharacter) {
    const ErrorCase& c = GetParam();
    const TokenizeResult run = Tokenize(c.text, "Lib/Name");
    EXPECT_FALSE(run.succeeded) << c.text;
    const std::string first =
        "Lib/Name : Shader tokenize error occurred.\nInvalid charactor : " + std::string(1, c.stoppedAt) +
        "\n" + c.detail;
    EXPECT_EQ(run.status->errorMessages, (std::vector<std::string>{first, "Analyze Token Error.\n"}))
        << c.text;
}

// The number error belongs to a second point within one number, as in "1.2.3"; the other cases end
// with the unknown token text.
constexpr const char* kUnknown = "Unknown token found.\n";
constexpr const char* kNumber = "Analyze Number Error.\n";

// "!", "&" and "|" are refused alone, since only "!=", "&&" and "||" are tokens. Form feed and
// vertical tab are not blanks here, unlike tab and carriage return. Bytes from 0x80 up are refused
// outside strings and comments, so "caf\xc3\xa9" stops at 0xc3 after the letters.
INSTANTIATE_TEST_SUITE_P(
    Texts, TokenizerErrors,
    testing::Values(ErrorCase{"1.2.3", '.', kNumber}, ErrorCase{"x = 10..5", '.', kNumber},
                    ErrorCase{"a % b", '%', kUnknown}, ErrorCase{"!a", '!', kUnknown},
                    ErrorCase{"a & b", '&', kUnknown}, ErrorCase{"a | b", '|', kUnknown},
                    ErrorCase{"$", '$', kUnknown}, ErrorCase{"'c'", '\'', kUnknown},
                    ErrorCase{"a ? b", '?', kUnknown}, ErrorCase{"@", '@', kUnknown},
                    ErrorCase{"a ^ b", '^', kUnknown}, ErrorCase{"`", '`', kUnknown},
                    ErrorCase{"~a", '~', kUnknown}, ErrorCase{"a \\ b", '\\', kUnknown},
                    ErrorCase{"a\fb", '\f', kUnknown}, ErrorCase{"a\vb", '\v', kUnknown},
                    ErrorCase{"\x01", '\x01', kUnknown}, ErrorCase{"a\x7f", '\x7f', kUnknown},
                    ErrorCase{"\x80", '\x80', kUnknown}, ErrorCase{"caf\xc3\xa9", '\xc3', kUnknown},
                    ErrorCase{"a \xff", '\xff', kUnknown},
                    // A string whose closing quote never comes stops at its opening quote.
                    ErrorCase{"x = \"never closed", '"', kUnknown}, ErrorCase{"\"", '"', kUnknown},
                    ErrorCase{"\"a\" \"b\nc", '"', kUnknown}));

// A failed Build does not clear the list. The scan ends at the "%", so c is not in it.
TEST(Tokenizer, TokensBeforeAnErrorStayInTheStorage) {
    const TokenizeResult run = Tokenize("a b % c");
    ASSERT_FALSE(run.succeeded);
    EXPECT_EQ(Kinds(run.tokens), (std::vector<Tok>{{I, "a"}, {I, "b"}}));
}

// Texts ending inside every construct, and arbitrary bytes: the scan must
// stop at the end of the text, never read beyond it, and report a failure
// exactly with its two messages.
TEST(Tokenizer, AnyBytesTokenizeSafely) {
    // Each text ends partway through a construct or directly after one. The entries with zero
    // bytes give their length, because a literal alone would stop at the first zero.
    const std::vector<std::string> endings = {
        "/*",
        "/* a *",
        "//",
        "/",
        "\"",
        "\"abc",
        "1",
        "1.",
        "12.5",
        "#",
        "a#",
        "a\r",
        "+",
        "=",
        "\n",
        std::string(1, '\0'),
        std::string("\0\0", 2),
        "#if",
        "#ifnde",
        "\x80\x80",
        "\"\xff\"",
    };
    // The fixed seed yields the same texts on every run. The engine's sequence is set by the C++
    // standard, and taking remainders avoids the distribution classes, whose results may differ
    // between libraries.
    std::mt19937 random(12345);
    std::string alphabet = "ab_19.#/*\"\n\r\t =+-&|!<>;%\x80\xfe";
    // The zero byte is appended separately, since the literal above would end at it.
    alphabet += '\0';
    std::vector<std::string> texts = endings;
    for (int i = 0; i < 3000; ++i) {
        std::string text(random() % 40, ' ');
        for (char& c : text) {
            // About one byte in four is arbitrary; the rest come from the alphabet, so that
            // comments, strings, numbers and operators turn up often within lengths of 0 to 39.
            c = random() % 4 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const TokenizeResult run = Tokenize(text);
        // Ties the message count to the result: none after a success, two after a failure.
        EXPECT_EQ(run.status->errorMessages.size(), run.succeeded ? 0u : 2u) << testing::PrintToString(text);
        const char* start = run.storage->GetStartChara();
        const char* end = run.storage->GetEndChara();
        for (const SToken& token : run.tokens) {
            ASSERT_GE(token.position, start);
            // A token may end exactly at the end of the text, so equality is allowed. The check
            // comes before the comparison below, which reads that many bytes from the position.
            ASSERT_LE(token.position + token.text.size(), end) << testing::PrintToString(text);
            // Every token's text is the text at its position.
            ASSERT_EQ(token.text, std::string(token.position, token.text.size()))
                << testing::PrintToString(text);
        }
    }
}

// Null status or tables given by a host are replaced by the tokenizer's own:
// the value-type keywords are still known and a failing text still fails.
TEST(TokenizerNullArguments, FreshStatusAndStandardTables) {
    CShaderTokenizer good("vec4 a;", nullptr, nullptr, "Host");
    ASSERT_TRUE(good.Build());
    // vec4 comes out as ValueType; without the keyword table it would be an ordinary Ident.
    EXPECT_EQ(Kinds(AllTokens(*good.GetTokenStorage())), (std::vector<Tok>{{V, "vec4"}, {I, "a"}, {R, ";"}}));
    CShaderTokenizer bad("a % b", nullptr, nullptr, "Host");
    EXPECT_FALSE(bad.Build());
}

// A host calls the recognisers outside Build, where there is no scan
// position: each answers false, adds no token and leaves the tokenizer at the
// end. The text starts with what each of them would accept.
TEST(TokenizerOutsideBuild, RecognisersAnswerFalse) {
    // Gives every recogniser the same call shape, so one loop can run them all. The text pointer
    // matters only to ReadDoubleQuote; the other entries ignore it.
    struct SRecogniser {
        const char* label;
        std::function<bool(CShaderTokenizer&, const char* text)> call;
    };
    const SRecogniser recognisers[] = {
        {"IsSkipChara", [](CShaderTokenizer& t, const char*) { return t.IsSkipChara(); }},
        {"IsReservedWord", [](CShaderTokenizer& t, const char*) { return t.IsReservedWord(); }},
        {"IsString", [](CShaderTokenizer& t, const char*) { return t.IsString(); }},
        {"IsIdent", [](CShaderTokenizer& t, const char*) { return t.IsIdent(); }},
        {"AnalyzeNumber", [](CShaderTokenizer& t, const char*) { return t.AnalyzeNumber(); }},
        {"ReadDoubleQuote", [](CShaderTokenizer& t, const char* text) { return t.ReadDoubleQuote(text); }},
        {"ReadDoubleQuote(null)",
         [](CShaderTokenizer& t, const char*) { return t.ReadDoubleQuote(nullptr); }},
    };
    // Between them the texts start with a string, a blank, a name, a number, a keyword and an
    // operator, so a false answer cannot be put down to unsuitable text.
    for (const char* text : {"\"a\"", " a", "a", "1", "return", "+"}) {
        for (const SRecogniser& recogniser : recognisers) {
            SCOPED_TRACE(std::string(recogniser.label) + " on " + text);
            auto status = std::make_shared<SCompileStatus>();
            // A new tokenizer for each pair, so no call can be affected by an earlier one.
            CShaderTokenizer tokenizer(text, status, std::make_shared<CCommonCompileParam>(), "Host");
            // The pointer passed is the start of the storage's own copy, not the literal, so
            // ReadDoubleQuote gets a place inside the text it works on and still has to answer
            // false.
            EXPECT_FALSE(recogniser.call(tokenizer, tokenizer.GetTokenStorage()->GetStartChara()));
            EXPECT_TRUE(tokenizer.IsEOF());
            EXPECT_TRUE(AllTokens(*tokenizer.GetTokenStorage()).empty());
            EXPECT_TRUE(status->errorMessages.empty());
        }
    }
}

}  // namespace
}  // namespace shaderengine

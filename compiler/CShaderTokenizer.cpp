#include "compiler/CShaderTokenizer.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "compiler/ShaderAST.h"

namespace shaderengine {

namespace {

constexpr uint8_t kLetter = 1;
constexpr uint8_t kDigit = 2;
constexpr uint8_t kOperator = 4;  // a one-character operator or punctuation symbol

constexpr std::array<uint8_t, 256> MakeCharClasses() {
    std::array<uint8_t, 256> classes{};
    for (int c = 'a'; c <= 'z'; ++c) {
        classes[c] = kLetter;
    }
    for (int c = 'A'; c <= 'Z'; ++c) {
        classes[c] = kLetter;
    }
    classes['_'] = kLetter;
    for (int c = '0'; c <= '9'; ++c) {
        classes[c] = kDigit;
    }
    for (const char c : std::string_view("+-*/();={},[].<>#:")) {
        classes[static_cast<unsigned char>(c)] = kOperator;
    }
    // A zero byte inside the text is taken as a one-character token.
    classes[0] = kOperator;
    return classes;
}

// Bytes of 128 and above belong to no class.
constexpr std::array<uint8_t, 256> kCharClasses = MakeCharClasses();

inline uint8_t ClassOf(char c) {
    return kCharClasses[static_cast<unsigned char>(c)];
}

constexpr std::array<std::string_view, 5> kKeywords = {"return", "if", "else", "for", "struct"};

// Length of the two-character operator at c ("==", "!=", "&&", "||", "<=",
// ">=", "++", "--", "+=", "-=", "*=", "/="), or 0. The caller guarantees that
// c[1] is readable (at worst it is the text's terminating zero byte).
size_t TwoCharOperatorLength(const char* c) {
    const char second = c[1];
    switch (c[0]) {
        case '=':
        case '!':
        case '<':
        case '>':
        case '*':
        case '/':
            return second == '=' ? 2 : 0;
        case '&':
        case '|':
            return second == c[0] ? 2 : 0;
        case '+':
        case '-':
            return second == c[0] || second == '=' ? 2 : 0;
        default:
            return 0;
    }
}

// The word of the given length at c is one of the words; the first byte is
// compared before the rest so that most identifiers are told apart at once.
template <typename Words>
bool IsOneOf(const char* c, size_t length, const Words& words) {
    for (const std::string_view candidate : words) {
        if (candidate.size() == length && candidate[0] == c[0] &&
            std::memcmp(candidate.data(), c, length) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

CShaderTokenizer::CShaderTokenizer(const std::string& text,
                                   const std::shared_ptr<SCompileStatus>& compileStatus,
                                   const std::shared_ptr<CCommonCompileParam>& compileParam,
                                   const std::string& name)
    : compileStatus(compileStatus ? compileStatus : std::make_shared<SCompileStatus>()),
      compileParam(compileParam ? compileParam : std::make_shared<CCommonCompileParam>()),
      name(name),
      tokenStorage(std::make_shared<CTokenStorage>(text)) {
    // The value-type keywords, looked up for every word: kept as views of the
    // table's keys, which live as long as the tables this tokenizer holds.
    for (const auto& entry : this->compileParam->GetValueTypeMap()) {
        if (!entry.first.empty()) {
            valueTypeWords.emplace_back(entry.first);
        }
    }
}

CShaderTokenizer::~CShaderTokenizer() = default;

bool CShaderTokenizer::Build() {
    current = tokenStorage->GetStartChara();
    const bool succeeded = AnalyzeToken();
    if (!succeeded) {
        compileStatus->errorMessages.push_back("Analyze Token Error.\n");
    }
    current = nullptr;
    return succeeded;
}

// Every token covers one character at least, so only a text longer than
// kMaxTokens bytes can hold too many tokens: only its scan counts them, and
// the scan of every other text runs without the check.
bool CShaderTokenizer::AnalyzeToken() {
    const bool mayHoldTooMany =
        current != nullptr && static_cast<size_t>(tokenStorage->GetEndChara() - current) > kMaxTokens;
    if (!(mayHoldTooMany ? ScanTokens<true>() : ScanTokens<false>())) {
        return false;
    }
    tokenStorage->Optimize();
    return true;
}

// The scanning loop calls the private forms of the recognisers, which assume
// a scan position inside the text. One iteration adds at most one token.
template <bool kCountTokens>
bool CShaderTokenizer::ScanTokens() {
    while (!AtEnd()) {
        if (kCountTokens && tokenStorage->GetTokenCount() > kMaxTokens) {
            return FailTooManyTokens();
        }
        // A letter can only start a reserved word or an identifier; telling
        // them apart in one scan gives the same tokens as trying the reserved
        // words first and the identifier afterwards.
        if (ClassOf(*current) == kLetter) {
            TakeWord(EWordRule::Any);
            continue;
        }
        if (ScanSkipChara() || ScanReservedWord() || ScanString()) {
            continue;
        }
        if (ClassOf(*current) == kDigit) {
            if (ScanNumber()) {
                continue;
            }
            OutputError("Analyze Number Error.\n");
            return false;
        }
        OutputError("Unknown token found.\n");
        return false;
    }
    return !kCountTokens || tokenStorage->GetTokenCount() <= kMaxTokens || FailTooManyTokens();
}

bool CShaderTokenizer::FailTooManyTokens() {
    compileStatus->errorMessages.push_back(TooManyTokensMessage(name));
    return false;
}

std::string CShaderTokenizer::TooManyTokensMessage(const std::string& name) {
    return name + " : Shader text too large.\nThe text has more than " + std::to_string(kMaxTokens) +
           " tokens; at most " + std::to_string(kMaxTokens) + " tokens can be compiled.\n";
}

bool CShaderTokenizer::IsEOF() {
    return AtEnd();
}

bool CShaderTokenizer::IsSkipChara() {
    return !AtEnd() && ScanSkipChara();
}

bool CShaderTokenizer::IsReservedWord() {
    return !AtEnd() && ScanReservedWord();
}

bool CShaderTokenizer::IsString() {
    return !AtEnd() && ScanString();
}

bool CShaderTokenizer::IsIdent() {
    return !AtEnd() && IsAlpha(current) && TakeWord(EWordRule::IdentOnly);
}

bool CShaderTokenizer::AnalyzeNumber() {
    return !AtEnd() && ScanNumber();
}

// Without a scan position (outside Build, or at the end of the text) there is
// nothing to step over.
bool CShaderTokenizer::ReadDoubleQuote(const char* c) {
    if (AtEnd() || c == nullptr || *c != '"') {
        return false;
    }
    ++current;
    return true;
}

bool CShaderTokenizer::IsAlpha(const char* c) {
    return ClassOf(*c) == kLetter;
}

bool CShaderTokenizer::IsNumber(const char* c) {
    return ClassOf(*c) == kDigit;
}

bool CShaderTokenizer::Match(const std::string& s) {
    if (current == nullptr || s.size() > static_cast<size_t>(tokenStorage->GetEndChara() - current)) {
        return false;
    }
    return std::memcmp(current, s.data(), s.size()) == 0;
}

void CShaderTokenizer::CreateToken(ETokenType type, const std::string& text, const char* position) {
    tokenStorage->AddToken(SToken{type, text, position});
}

void CShaderTokenizer::OutputError(const std::string& detail) {
    std::string message = name;
    message += " : Shader tokenize error occurred.\n";
    message += "Invalid charactor : ";
    if (!AtEnd()) {
        message += *current;  // the byte as it stands, also the first byte of a multi-byte character
    }
    message += "\n";
    message += detail;
    compileStatus->errorMessages.push_back(std::move(message));
}

// Blanks, line breaks and comments, at a position inside the text.
inline bool CShaderTokenizer::ScanSkipChara() {
    switch (*current) {
        case '\t':
        case '\r':
        case ' ':
            // Blanks make no tokens: skip the whole run at once.
            do {
                ++current;
            } while (!AtEnd() && (*current == ' ' || *current == '\t' || *current == '\r'));
            return true;
        case '\n':
            EmitToken(ETokenType::EndOfLine, current, 1);
            ++current;
            return true;
        case '/':
            // current[1] is readable: at worst it is the terminating zero byte.
            if (current[1] == '/') {
                SkipLineComment();
                return true;
            }
            if (current[1] == '*') {
                SkipBlockComment();
                return true;
            }
            return false;
        default:
            return false;
    }
}

// A line comment runs to the end of the text or through the next line feed;
// that line feed makes no line-break token.
inline void CShaderTokenizer::SkipLineComment() {
    const char* const end = tokenStorage->GetEndChara();
    const void* lineFeed = std::memchr(current, '\n', static_cast<size_t>(end - current));
    current = lineFeed ? static_cast<const char*>(lineFeed) + 1 : end;
}

// A block comment ends after the first "*/" found from its opening "/" on (so
// "/*/" is a whole comment); without one it runs silently to the end of the
// text.
inline void CShaderTokenizer::SkipBlockComment() {
    const char* const end = tokenStorage->GetEndChara();
    const char* p = current;
    while (const void* star = std::memchr(p, '*', static_cast<size_t>(end - p))) {
        p = static_cast<const char*>(star);
        if (p + 1 < end && p[1] == '/') {
            current = p + 2;
            return;
        }
        ++p;
    }
    current = end;
}

// Directive words, keywords, value-type keywords and operators, at a position
// inside the text.
inline bool CShaderTokenizer::ScanReservedWord() {
    if (ClassOf(*current) == kLetter) {
        return TakeWord(EWordRule::ReservedOnly);
    }
    return TakeOperatorToken();
}

// The one scan of a word (a letter, then word characters) at the scan
// position, taken as the rule allows: a directive word, keyword or value-type
// keyword, or an identifier.
inline bool CShaderTokenizer::TakeWord(EWordRule rule) {
    const size_t length = static_cast<size_t>(WordEnd(current) - current);
    const ETokenType type = rule == EWordRule::IdentOnly ? ETokenType::Ident : ClassifyWord(length);
    if (type == ETokenType::Ident && rule == EWordRule::ReservedOnly) {
        return false;
    }
    EmitToken(type, current, length);
    current += length;
    return true;
}

inline bool CShaderTokenizer::TakeOperatorToken() {
    size_t length = TwoCharOperatorLength(current);
    if (length == 0 && (ClassOf(*current) & kOperator) != 0) {
        length = 1;
    }
    if (length == 0) {
        return false;
    }
    EmitToken(ETokenType::Reserved, current, length);
    current += length;
    return true;
}

// The word of the given length at the scan position: a directive word (only
// directly after "#"), a keyword, a value-type keyword or an identifier. All
// candidates are words, so a whole-word match is an exact match of the word
// and at most one candidate of each list can match.
inline ETokenType CShaderTokenizer::ClassifyWord(size_t length) const {
    if (current > tokenStorage->GetStartChara() && current[-1] == '#' &&
        IsOneOf(current, length, kDirectiveWords)) {
        return ETokenType::Directive;
    }
    if (IsOneOf(current, length, kKeywords)) {
        return ETokenType::Reserved;
    }
    if (IsOneOf(current, length, valueTypeWords)) {
        return ETokenType::ValueType;
    }
    return ETokenType::Ident;
}

// No escapes: a string ends at the next double quote and may span line feeds.
// A string whose closing quote never comes is declined, so the scan stops
// with an error at its opening quote.
inline bool CShaderTokenizer::ScanString() {
    if (!ReadDoubleQuote(current)) {
        return false;
    }
    const char* const begin = current;
    const char* const end = tokenStorage->GetEndChara();
    const void* close = std::memchr(begin, '"', static_cast<size_t>(end - begin));
    if (close == nullptr) {
        --current;
        return false;
    }
    const char* const closeQuote = static_cast<const char*>(close);
    EmitToken(ETokenType::String, begin, static_cast<size_t>(closeQuote - begin));
    current = closeQuote + 1;
    return true;
}

// number := digit (digit | '.')*, with at most one '.'
inline bool CShaderTokenizer::ScanNumber() {
    const char* const begin = current;
    const char* const end = tokenStorage->GetEndChara();
    bool seenDot = false;
    for (; current < end; ++current) {
        if (*current == '.') {
            if (seenDot) {
                return false;  // stays on the second '.', which the message shows
            }
            seenDot = true;
        } else if ((ClassOf(*current) & kDigit) == 0) {
            break;
        }
    }
    EmitToken(ETokenType::Number, begin, static_cast<size_t>(current - begin));
    return true;
}

// Every token's text is the bytes at its position.
inline void CShaderTokenizer::EmitToken(ETokenType type, const char* position, size_t length) {
    tokenStorage->AddToken(type, position, length);
}

inline const char* CShaderTokenizer::WordEnd(const char* c) const {
    const char* const end = tokenStorage->GetEndChara();
    while (c < end && (ClassOf(*c) & (kLetter | kDigit)) != 0) {
        ++c;
    }
    return c;
}

}  // namespace shaderengine

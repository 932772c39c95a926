#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Export.h"

namespace shaderengine {

// The kind of a token. No kind has the value 6.
enum class ETokenType : int32_t {
    None = -1,      // the empty token
    Reserved = 0,   // keyword, operator or punctuation
    ValueType = 1,  // value-type keyword
    Directive = 2,  // directive word directly after "#"
    Ident = 3,      // identifier
    Number = 4,     // decimal number
    String = 5,     // double-quoted string, text without the quotes
    EndOfLine = 7,  // line break, text "\n"
};

// One token. The empty token (kind None, empty text, null position) stands
// wherever no token exists.
struct NUVL_API SToken {
    ETokenType type = ETokenType::None;
    std::string text;
    // First character of the token inside the storage's copy of the text (for
    // a string the character after the opening quote).
    const char* position = nullptr;
};

// One text, the tokens found in it and the parser's cursor over them. The
// cursor never rests on a line break inside the text; line breaks are seen
// only through IsEOL and, when the text ends with them, once at the very end.
class NUVL_API CTokenStorage {
public:
    explicit CTokenStorage(const std::string& text);
    virtual ~CTokenStorage();

    // Tokens point into the storage's own copy of the text.
    CTokenStorage(const CTokenStorage&) = delete;
    CTokenStorage& operator=(const CTokenStorage&) = delete;

    const char* GetStartChara() const { return startChara; }
    const char* GetEndChara() const { return endChara; }

    void AddToken(const SToken& token);
    // Appends a token whose text is the length bytes at position, built in
    // place; inline, as the tokenizer calls it for every token.
    void AddToken(ETokenType type, const char* position, size_t length) {
        // Constructing the text costs less than assigning into an empty one.
        tokens.push_back(SToken{type, std::string(position, length), position});
    }
    // Moves the cursor over leading line breaks; called once after the last token.
    void Optimize();

    size_t GetTokenCount() const { return tokens.size(); }
    bool IsEOF();
    bool ReadNext();
    SToken GetToken();
    // The token under the cursor without a copy: the same token as GetToken
    // (the empty token at the end). The reference is valid until the next
    // AddToken, which may move the list, or until the storage is destroyed;
    // moving the cursor does not change the token it refers to.
    const SToken& PeekToken() const { return IsInList(tokenIndex) ? tokens[tokenIndex] : emptyToken; }
    SToken GetNextToken();
    SToken GetPrevToken();
    // The same tokens as GetNextToken and GetPrevToken, without a copy (the
    // empty token where none exists); valid as long as PeekToken's reference.
    const SToken& PeekNextToken() const;
    const SToken& PeekPrevToken() const;
    bool IsEOL();
    int32_t GetTokenIndex();
    void SetTokenIndex(int32_t index);
    // The line of the last token before the cursor: its text without the line
    // feed, its 1-based number and the token's column. False when no token
    // other than a line break precedes the cursor.
    bool GetCurrentLineText(std::string& lineText, int32_t& line, int32_t& column);

private:
    bool IsInList(int32_t index) const { return index >= 0 && index < TokenCount(); }
    int32_t TokenCount() const { return static_cast<int32_t>(tokens.size()); }
    bool IsLineBreak(int32_t index) const { return tokens[index].type == ETokenType::EndOfLine; }

    // Each storage's own, rather than a global, so that it never depends on
    // the order in which the library's globals are initialised.
    const SToken emptyToken;

    std::string source;
    const char* startChara;
    const char* endChara;
    std::vector<SToken> tokens;
    int32_t tokenIndex = 0;
};

}  // namespace shaderengine

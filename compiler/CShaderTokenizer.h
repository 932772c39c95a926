#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Export.h"
#include "compiler/CCommonCompileParam.h"
#include "compiler/CTokenStorage.h"
#include "compiler/SCompileStatus.h"

namespace shaderengine {

// The lexical level of the shading language: scans one text byte by byte into
// the tokens of a token storage. Strict: the first character that no
// recogniser accepts ends the scan with an error; there is no recovery.
class NUVL_API CShaderTokenizer {
public:
    // The most tokens one text may hold, line breaks included: a bound on the
    // memory of its token list (48 bytes a token) and, through the parser's
    // own budget, of its syntax tree.
    static constexpr size_t kMaxTokens = 1000000;

    // A null status or null tables are replaced by fresh ones of the
    // tokenizer's own (the standard tables), so no member is ever null.
    CShaderTokenizer(const std::string& text, const std::shared_ptr<SCompileStatus>& compileStatus,
                     const std::shared_ptr<CCommonCompileParam>& compileParam, const std::string& name);
    virtual ~CShaderTokenizer();

    CShaderTokenizer(const CShaderTokenizer&) = delete;
    CShaderTokenizer& operator=(const CShaderTokenizer&) = delete;

    // Tokenizes the whole text; false after a tokenizer error, with two
    // messages added to the status.
    bool Build();
    // The message of a text with more than kMaxTokens tokens.
    static std::string TooManyTokensMessage(const std::string& name);
    const std::shared_ptr<CTokenStorage>& GetTokenStorage() const { return tokenStorage; }

    // The recognisers look at the scan position; on acceptance they advance
    // past what they consumed, otherwise they leave the position alone (a
    // failing AnalyzeNumber stops on the offending '.'). Outside Build there
    // is no scan position: every recogniser, ReadDoubleQuote included, then
    // answers false and adds no token.
    bool AnalyzeToken();
    bool IsEOF();
    bool IsSkipChara();
    bool IsReservedWord();
    bool IsString();
    bool IsIdent();
    bool AnalyzeNumber();
    bool ReadDoubleQuote(const char* c);
    bool IsAlpha(const char* c);
    bool IsNumber(const char* c);
    bool Match(const std::string& s);
    void CreateToken(ETokenType type, const std::string& text, const char* position);
    void OutputError(const std::string& detail);

private:
    // How a word is taken: as what it is (the scanning loop), only as a
    // reserved word (IsReservedWord) or as an identifier (IsIdent).
    enum class EWordRule { Any, ReservedOnly, IdentOnly };

    // The scanning loop's own forms of the recognisers, for a scan position
    // inside the text; defined inline in the source, used only there.
    bool AtEnd() const { return current == nullptr || current >= tokenStorage->GetEndChara(); }
    inline bool ScanSkipChara();
    inline bool ScanReservedWord();
    inline bool ScanString();
    inline bool ScanNumber();
    inline void SkipLineComment();
    inline void SkipBlockComment();
    inline bool TakeWord(EWordRule rule);
    inline bool TakeOperatorToken();
    inline ETokenType ClassifyWord(size_t length) const;
    inline const char* WordEnd(const char* c) const;
    inline void EmitToken(ETokenType type, const char* position, size_t length);
    bool FailTooManyTokens();
    template <bool kCountTokens>
    bool ScanTokens();

    std::shared_ptr<SCompileStatus> compileStatus;
    std::shared_ptr<CCommonCompileParam> compileParam;
    std::string name;
    const char* current = nullptr;
    std::shared_ptr<CTokenStorage> tokenStorage;
    std::vector<std::string_view> valueTypeWords;  // the keys of the value-type table
};

}  // namespace shaderengine

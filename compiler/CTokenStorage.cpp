#include "compiler/CTokenStorage.h"

#include <algorithm>

namespace shaderengine {

namespace {

// Shader text averages more than four bytes per token; reserving for that
// spares the list its reallocations while the tokenizer fills it. Beyond the
// cap the list grows as needed, so a huge text of comments reserves little.
constexpr size_t kBytesPerTokenEstimate = 4;
constexpr size_t kMaxReservedTokens = size_t{1} << 20;

}  // namespace

CTokenStorage::CTokenStorage(const std::string& text)
    : source(text), startChara(source.c_str()), endChara(source.c_str() + source.size()) {
    tokens.reserve(std::min(source.size() / kBytesPerTokenEstimate + 1, kMaxReservedTokens));
}

CTokenStorage::~CTokenStorage() = default;

void CTokenStorage::AddToken(const SToken& token) {
    tokens.push_back(token);
}

void CTokenStorage::Optimize() {
    while (IsInList(tokenIndex) && IsLineBreak(tokenIndex)) {
        ReadNext();
    }
}

bool CTokenStorage::IsEOF() {
    return tokenIndex >= TokenCount();
}

bool CTokenStorage::ReadNext() {
    if (IsEOF()) {
        return false;
    }
    const int32_t last = TokenCount() - 1;
    if (tokenIndex == last) {
        // Past the last token: from now on the end of the list is reported,
        // the last token is never shown a second time.
        tokenIndex = TokenCount();
        return true;
    }
    // Skip line breaks, but when only line breaks remain rest on the final one.
    int32_t index = std::max(tokenIndex + 1, 0);
    while (index < last && IsLineBreak(index)) {
        ++index;
    }
    tokenIndex = index;
    return true;
}

SToken CTokenStorage::GetToken() {
    return PeekToken();
}

SToken CTokenStorage::GetNextToken() {
    return PeekNextToken();
}

SToken CTokenStorage::GetPrevToken() {
    return PeekPrevToken();
}

const SToken& CTokenStorage::PeekNextToken() const {
    int32_t index = tokenIndex + 1;
    if (!IsInList(index)) {
        return emptyToken;
    }
    const int32_t last = TokenCount() - 1;
    while (index < last && IsLineBreak(index)) {
        ++index;
    }
    return tokens[index];
}

const SToken& CTokenStorage::PeekPrevToken() const {
    int32_t index = tokenIndex - 1;
    if (!IsInList(index)) {
        return emptyToken;
    }
    while (index > 0 && IsLineBreak(index)) {
        --index;
    }
    return tokens[index];
}

bool CTokenStorage::IsEOL() {
    const int32_t index = tokenIndex - 1;
    return tokenIndex >= 1 && IsInList(index) && IsLineBreak(index);
}

int32_t CTokenStorage::GetTokenIndex() {
    return tokenIndex;
}

void CTokenStorage::SetTokenIndex(int32_t index) {
    tokenIndex = index;
}

bool CTokenStorage::GetCurrentLineText(std::string& lineText, int32_t& line, int32_t& column) {
    const SToken& prev = PeekPrevToken();
    if (prev.position == nullptr || prev.type == ETokenType::EndOfLine) {
        return false;
    }
    const char* const q = prev.position;
    // Only the line feed ends a line; a carriage return stays in the line text.
    const char* lineStart = q;
    while (lineStart > startChara && lineStart[-1] != '\n') {
        --lineStart;
    }
    const char* lineEnd = std::find(q, endChara, '\n');
    line = 1 + static_cast<int32_t>(std::count(startChara, q, '\n'));
    column = static_cast<int32_t>(q - lineStart);
    lineText.assign(lineStart, lineEnd);
    return true;
}

}  // namespace shaderengine

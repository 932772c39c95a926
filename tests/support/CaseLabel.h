#pragma once

// Short, stable labels for the cases of value-parameterised tests: gtest
// shows a case through its printer in test names and failure headers, and
// without one it dumps the object's bytes, pointers included.

#include <cstdio>
#include <ostream>
#include <string>

namespace testsupport {

// `text` with line breaks, TABs, other control characters and backslashes
// escaped, cut after `limit` characters of the text (marked by "...").
inline std::string CaseLabel(const std::string& text, size_t limit = 40) {
    std::string out;
    const size_t shown = text.size() < limit ? text.size() : limit;
    for (size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (c < 0x20 || c >= 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    if (shown < text.size()) {
        out += "...";
    }
    return out;
}

// The label in quotes, so that an empty or blank text still shows.
inline void PrintCaseText(const std::string& text, std::ostream* os) {
    *os << '"' << CaseLabel(text) << '"';
}

// A case of a value-parameterised test that gtest shows by its label, in test
// names and failure headers. Derive the case record from it and give the
// label first: «struct SCase : testsupport::SLabelledCase { int size; };»,
// «SCase{"Empty", 0}». gtest finds the printer below through the base class,
// so the suite needs no printer of its own.
struct SLabelledCase {
    const char* label;
};

inline std::ostream& operator<<(std::ostream& os, const SLabelledCase& c) {
    return os << CaseLabel(c.label);
}

// Names the tests of a suite of labelled cases by their labels, which must
// then be test names (letters, digits, underscores):
// «INSTANTIATE_TEST_SUITE_P(Cases, STest, ::testing::ValuesIn(kCases), testsupport::SLabelName())».
struct SLabelName {
    template <typename TParamInfo>
    std::string operator()(const TParamInfo& info) const {
        return info.param.label;
    }
};

}  // namespace testsupport

#pragma once

// A text with its lines numbered, for reading a compiler's line numbers in a
// test's failure message.

#include <string>

namespace testsupport {

// Each line of `text` as "<number>:<line>\n", numbered from 1.
std::string NumberedLines(const std::string& text);

}  // namespace testsupport

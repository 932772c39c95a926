/*
 * Splits the text with getline, so a final line break adds no empty numbered line: "a\n" gives
 * "1:a\n".
 */
#include "support/NumberedLines.h"

#include <sstream>

namespace testsupport {

std::string NumberedLines(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    int number = 1;
    for (std::string line; std::getline(in, line); ++number) {
        out += std::to_string(number) + ":" + line + "\n";
    }
    return out;
}

}  // namespace testsupport

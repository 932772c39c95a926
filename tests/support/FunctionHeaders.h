#pragma once

// Which functions a target-language library text opens.

#include <cstddef>
#include <sstream>
#include <string>

namespace testsupport {

// Whether the text opens a function of this name: a header line starts with
// `indent` TABs and then neither a TAB nor a "#", and holds the name followed
// by "(" after a blank.
inline bool OpensFunction(const std::string& text, const std::string& name, size_t indent) {
    std::istringstream lines(text);
    const std::string opening = " " + name + "(";
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > indent && line.find_first_not_of('\t') == indent && line[indent] != '#' &&
            line.find(opening) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace testsupport

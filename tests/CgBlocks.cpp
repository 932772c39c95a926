/*
 * Cuts a document into blocks line by line, with a flag that a CGPROGRAM line sets and an ENDCG
 * line clears, and builds the header folder's path from NUVL_SOURCE_DIR.
 */
#include "CgBlocks.h"

#include <sstream>

namespace testsupport {

namespace {

std::string Trimmed(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::vector<std::string> ProgramBlocks(const std::string& document) {
    std::vector<std::string> blocks;
    std::istringstream in(document);
    std::string block;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        const std::string trimmed = Trimmed(line);
        if (!inside && trimmed == "CGPROGRAM") {
            inside = true;
            block.clear();
        } else if (inside && trimmed == "ENDCG") {
            inside = false;
            blocks.push_back(block);
        } else if (inside) {
            block += line + "\n";
        }
    }
    // A block still open when the text ends is dropped, because only its ENDCG line pushes it.
    return blocks;
}

std::string CgIncludeDir() {
    return std::string(NUVL_SOURCE_DIR) + "/tests/cg/include";
}

}  // namespace testsupport

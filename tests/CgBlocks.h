// Reading the CGPROGRAM blocks of a ShaderLab text, and finding the tools that
// compile them.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The full path of an executable found on PATH, or "" when there is none.
std::string FindOnPath(const std::string& program);

// The text between each line "CGPROGRAM" and the next line "ENDCG".
std::vector<std::string> ProgramBlocks(const std::string& document);

// The folder of the stand-in engine headers that the blocks include.
std::string CgIncludeDir();

}  // namespace testsupport

// Reading the CGPROGRAM blocks of a ShaderLab text, and finding the engine
// headers that they include.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The text between each line "CGPROGRAM" and the next line "ENDCG".
std::vector<std::string> ProgramBlocks(const std::string& document);

// The folder of the stand-in engine headers that the blocks include.
std::string CgIncludeDir();

}  // namespace testsupport

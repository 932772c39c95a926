#pragma once

// The command-line words that both sample hosts read alike: the host library
// files (-l NAME=FILE) and the one shader file. Each failure is said on
// standard error under the host's program name, "<program>: ...".

#include <string>
#include <utility>
#include <vector>

namespace nuvltools {

// Adds the (name, file) pair of a "-l" argument. False, after a message, when
// the value is not NAME=FILE with both sides present.
bool AddLibraryFile(const char* program, const std::string& value,
                    std::vector<std::pair<std::string, std::string>>& libraryFiles);

// Takes a word that no option of the host claimed as the shader file. False,
// after a message, when it is an unknown option or a second shader file.
bool TakeShaderPath(const char* program, const std::string& arg, std::string& shaderPath);

// True when a shader file was given; false after a message otherwise.
bool HasShaderPath(const char* program, const std::string& shaderPath);

}  // namespace nuvltools

/*
 * Checks command-line words and stores the accepted ones; a refusal prints one line and leaves the
 * caller's value unchanged. An empty shaderPath means that none was taken yet, which
 * TakeShaderPath and HasShaderPath both rely on.
 */
#include "tools/HostOptions.h"

#include <cstdio>

namespace nuvltools {

bool AddLibraryFile(const char* program, const std::string& value,
                    std::vector<std::pair<std::string, std::string>>& libraryFiles) {
    const std::size_t equals = value.find('=');
    // In "name=" the sign is at 4 and the size is 5, so the file part is empty.
    if (equals == std::string::npos || equals == 0 || equals + 1 == value.size()) {
        std::fprintf(stderr, "%s: -l expects NAME=FILE, got '%s'\n", program, value.c_str());
        return false;
    }
    libraryFiles.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    return true;
}

bool TakeShaderPath(const char* program, const std::string& arg, std::string& shaderPath) {
    // The size test lets a lone "-" through as a path.
    if (arg.size() > 1 && arg[0] == '-') {
        std::fprintf(stderr, "%s: unknown option '%s'\n", program, arg.c_str());
        return false;
    }
    if (!shaderPath.empty()) {
        std::fprintf(stderr, "%s: only one shader file may be given\n", program);
        return false;
    }
    shaderPath = arg;
    return true;
}

bool HasShaderPath(const char* program, const std::string& shaderPath) {
    if (shaderPath.empty()) {
        std::fprintf(stderr, "%s: no shader file given\n", program);
        return false;
    }
    return true;
}

}  // namespace nuvltools

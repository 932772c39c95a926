#include "support/RequiredTool.h"

#include <cstdlib>
#include <cstring>

namespace testsupport {

bool Required(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

std::string ValidatorMissing() {
    return std::system("command -v glslangValidator >/dev/null 2>&1") == 0
               ? ""
               : "glslangValidator is not installed (package glslang-tools)";
}

}  // namespace testsupport

/*
 * Supplies the two answers that NUVL_REQUIRE_TOOL combines: why a tool cannot run, and whether
 * that reason fails or skips the test.
 */
#include "support/RequiredTool.h"

#include <cstdlib>
#include <cstring>

#include "support/CommandRun.h"

namespace testsupport {

bool Required(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

std::string ValidatorMissing() {
    return !FindOnPath("glslangValidator").empty()
               ? ""
               : "glslangValidator is not installed (package glslang-tools)";
}

}  // namespace testsupport

#pragma once

// Ending a test when a tool that judges its output is missing: a failure where
// the environment requires the tool, as CI does, and a skip elsewhere.

#include <string>

namespace testsupport {

// Whether `variable` is "1" in the environment.
bool Required(const char* variable);

// "" when glslangValidator can be run, otherwise why it cannot.
std::string ValidatorMissing();

}  // namespace testsupport

// Ends the test when `missing` (why a tool cannot be run) is not empty: a failure where `variable` is "1" in
// the environment, a skip elsewhere.
#define NUVL_REQUIRE_TOOL(variable, missing)       \
    do {                                           \
        const std::string nuvlMissing = (missing); \
        if (!nuvlMissing.empty()) {                \
            if (testsupport::Required(variable)) { \
                FAIL() << nuvlMissing;             \
            }                                      \
            GTEST_SKIP() << nuvlMissing;           \
        }                                          \
    } while (false)

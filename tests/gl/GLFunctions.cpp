/*
 * Fills the table of entry points by expanding the two lists of GLFunctions.h into one lookup and
 * null check for each name, stopping at the first null.
 */
#include "gl/GLFunctions.h"

namespace gltest {

bool SGLFunctions::Load(void (*(*lookup)(const char*))(), bool core, std::string& missing) {
#define NUVL_GL_LOOKUP(type, name)                     \
    name = reinterpret_cast<type>(lookup("gl" #name)); \
    if (name == nullptr) {                             \
        missing = "gl" #name;                          \
        return false;                                  \
    }
    // An early return leaves the later members as they were, null in a fresh table.
    NUVL_GL_COMMON_FUNCTIONS(NUVL_GL_LOOKUP)
    if (core) {
        NUVL_GL_CORE_FUNCTIONS(NUVL_GL_LOOKUP)
    }
#undef NUVL_GL_LOOKUP
    return true;
}

}  // namespace gltest

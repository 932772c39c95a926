// Global allocation functions that can fail on request, for the tests of what
// memory exhaustion does. They replace the program's own, which serve the
// library's code as well; include this header in one source file of a test
// program only.
#pragma once

#include <cstdlib>
#include <new>

namespace testsupport {

// Counts the allocations of the calling thread, and fails the one whose number is failAt (-1: none).
inline thread_local long allocationCount = 0;
inline thread_local long failAt = -1;

}  // namespace testsupport

// The replacements pair malloc with free; once inlined into a caller that
// uses new and delete, GCC would take them for a mismatched pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    if (testsupport::allocationCount++ == testsupport::failAt) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

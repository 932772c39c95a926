#pragma once

// Memory for texts of more than 2 GiB that costs a few MiB: every whole block
// of the region is a mapping of the same small shared-memory block, so all of
// them show the same bytes. The region ends with one block of ordinary memory,
// where a text of a whole number of blocks keeps its terminating zero byte.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>

namespace testsupport {

constexpr size_t kAliasBlockSize = size_t{1} << 20;

// Maps at least length + 1 writable bytes; *mapped receives what to hand to
// UnmapAliased. Null when the system refuses.
inline char* MapAliased(size_t length, size_t* mapped) {
    const size_t blocks = length / kAliasBlockSize;
    const size_t total = (blocks + 1) * kAliasBlockSize;
    void* reserved = mmap(nullptr, total, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED) {
        return nullptr;
    }
    char* const base = static_cast<char*>(reserved);
    const int block = memfd_create("nuvl-alias-block", MFD_CLOEXEC);
    bool ok = block >= 0 && ftruncate(block, static_cast<off_t>(kAliasBlockSize)) == 0;
    for (size_t i = 0; ok && i < blocks; ++i) {
        ok = mmap(base + i * kAliasBlockSize, kAliasBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED,
                  block, 0) != MAP_FAILED;
    }
    ok = ok && mmap(base + blocks * kAliasBlockSize, kAliasBlockSize, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED;
    if (block >= 0) {
        close(block);
    }
    if (!ok) {
        munmap(base, total);
        return nullptr;
    }
    *mapped = total;
    return base;
}

inline void UnmapAliased(char* base, size_t mapped) {
    munmap(base, mapped);
}

// A zero-terminated text of `length` copies of one character.
class CHugeText {
public:
    CHugeText(size_t length, char c) : text(MapAliased(length, &mapped)) {
        if (text != nullptr) {
            const size_t blocks = length / kAliasBlockSize;
            for (size_t i = 0; i < (blocks > 0 ? kAliasBlockSize : 0); ++i) {
                text[i] = c;  // shown by every whole block
            }
            for (size_t i = blocks * kAliasBlockSize; i < length; ++i) {
                text[i] = c;
            }
            text[length] = '\0';
        }
    }
    ~CHugeText() {
        if (text != nullptr) {
            UnmapAliased(text, mapped);
        }
    }
    CHugeText(const CHugeText&) = delete;
    CHugeText& operator=(const CHugeText&) = delete;

    const char* c_str() const { return text; }

private:
    size_t mapped = 0;
    char* text;
};

}  // namespace testsupport

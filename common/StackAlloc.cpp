/*
 * Stores a borrowed pointer and hands it to a release that ignores it, so null is accepted too.
 */
#include "common/StackAlloc.h"

namespace memory {

void StackFree(void* /*buffer*/) {}

StackMemory::StackMemory(void* buffer) : buffer(buffer) {}

StackMemory::~StackMemory() {
    StackFree(buffer);
}

}  // namespace memory

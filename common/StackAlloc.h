#pragma once

#include "common/Export.h"

namespace memory {

// Releases scratch memory taken from the stack. It does nothing: the memory is
// reclaimed when the frame that allocated it returns.
NUVL_API void StackFree(void* buffer);

// Holds a scratch buffer that its creator took from its own stack frame and
// owns. The holder never allocates; its destructor hands the buffer to
// StackFree.
class NUVL_API StackMemory {
public:
    explicit StackMemory(void* buffer);
    virtual ~StackMemory();

    StackMemory(const StackMemory&) = delete;
    StackMemory& operator=(const StackMemory&) = delete;

    void* Get() const { return buffer; }

private:
    void* buffer;
};

}  // namespace memory

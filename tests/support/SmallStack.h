#pragma once

// Running test work on a thread with a given stack size, as a host thread may
// have: deep inputs must be handled within it.

#include <cstddef>
#include <functional>

namespace testsupport {

// The stack a host thread may give the library: 1 MiB.
constexpr size_t kHostStackBytes = size_t{1} << 20;

// Runs `work` on a new thread whose stack is `bytes` long and waits for it.
// A thread that cannot be started is a test failure.
void RunOnStack(size_t bytes, const std::function<void()>& work);

}  // namespace testsupport

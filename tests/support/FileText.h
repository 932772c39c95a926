#pragma once

// Reading a whole file as bytes.

#include <filesystem>
#include <string>

namespace testsupport {

// The bytes of the file; throws std::runtime_error when it cannot be read,
// so that a missing input fails the test that needed it.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace testsupport

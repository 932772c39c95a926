/*
 * Makes a uniquely named folder with mkdtemp and deletes it on destruction, unless creation failed
 * and path_ stayed empty.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <vector>

namespace testsupport {

CTempDir::CTempDir(const std::string& tag) {
    const std::string pattern = ::testing::TempDir() + tag + "_XXXXXX";
    // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a folder like " << pattern;
        return;
    }
    path_ = name.data();
}

CTempDir::~CTempDir() {
    if (!path_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
}

}  // namespace testsupport

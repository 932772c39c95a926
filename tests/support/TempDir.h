#pragma once

// A folder of its own for the files a test writes, removed with everything in
// it when the test is done with it, whether the test passed or not.

#include <string>

namespace testsupport {

class CTempDir {
public:
    // Creates a new folder under GoogleTest's temporary folder whose name
    // starts with `tag`; a folder that cannot be made is a test failure.
    explicit CTempDir(const std::string& tag);
    ~CTempDir();

    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::string& Path() const { return path_; }

    // The path of the file `name` in the folder.
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace testsupport

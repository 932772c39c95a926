// The cases of the driver tests that fail today for faults of the library
// that are being mended, listed in one table (KnownFailure.cpp) so that CI
// stays green meanwhile. A listed case that fails is reported on standard
// output and does not fail its test; a listed case that passes says so, so
// that its row is removed. The table is to be emptied.
#pragma once

#include <string>

namespace gltest {

class CKnownFailure {
public:
    // `check` is "link", "es" or "render"; `part` names the stage file (or the pass) checked.
    CKnownFailure(std::string shader, std::string check, std::string part);
    ~CKnownFailure();

    CKnownFailure(const CKnownFailure&) = delete;
    CKnownFailure& operator=(const CKnownFailure&) = delete;

    bool Listed() const { return fault_ != nullptr; }
    // The case failed with `detail`; a listed case prints it with its fault.
    void Failed(const std::string& detail);

private:
    std::string shader_;
    std::string check_;
    std::string part_;
    const char* fault_ = nullptr;
    bool failed_ = false;
};

}  // namespace gltest

#include "gl/KnownFailure.h"

#include <cstring>
#include <iostream>
#include <utility>

namespace gltest {

namespace {

struct SKnownFailureRow {
    const char* shader;
    const char* check;
    const char* part;
    const char* fault;
};

// The known failing cases: shader, check, stage file or pass, and the fault that makes it fail.
const SKnownFailureRow kKnownFailures[] = {
    {"", "", "", ""},  // (no row yet)
};

}  // namespace

CKnownFailure::CKnownFailure(std::string shader, std::string check, std::string part)
    : shader_(std::move(shader)), check_(std::move(check)), part_(std::move(part)) {
    for (const SKnownFailureRow& row : kKnownFailures) {
        if (shader_ == row.shader && check_ == row.check && part_ == row.part) {
            fault_ = row.fault;
        }
    }
}

CKnownFailure::~CKnownFailure() {
    if (Listed() && !failed_) {
        std::cout << "[known failure passes] " << shader_ << " " << check_ << " " << part_
                  << ": remove its row from the table of known failures\n";
    }
}

void CKnownFailure::Failed(const std::string& detail) {
    failed_ = true;
    if (Listed()) {
        std::cout << "[known failure] " << shader_ << " " << check_ << " " << part_ << " (" << fault_
                  << "):\n"
                  << detail << "\n";
    }
}

}  // namespace gltest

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

// The known failing cases: shader, check, stage file or pass, and the fault that makes it fail, with the
// first error each gives today. Remove a row when its fault is mended.
const SKnownFailureRow kKnownFailures[] = {
    // "declarations for uniform `_Color` are inside blocks `ConstantBuffer0` and `ConstantBuffer2`"
    {"alpha_blend", "link", "pass0_Geometry_AlphaBlending.vert", "GLSL 4.30: a uniform of both stages"},
    {"alpha_blend", "render", "pass0", "GLSL 4.30: a uniform of both stages"},
    // "0:145(36): error: no function with name 'inverse'"
    {"matrix_rig", "es", "pass1_Geometry_Opaque.vert", "WebGL 1.0: no inverse in the platform library"},
    // "identifier `gl_FragColor' uses reserved `gl_' prefix": the struct member `color` meets the output
    // alias #define color gl_FragColor
    {"terrain", "es", "pass0_Geometry_Opaque.frag",
     "WebGL 1.0: a user name that the stage defines as a macro"},
    {"toon_outline", "es", "pass1_Geometry_Opaque.frag",
     "WebGL 1.0: a user name that the stage defines as a macro"},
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

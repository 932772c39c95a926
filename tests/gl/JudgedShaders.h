// The shaders that the driver tests judge: every sample of examples/shaders
// and the small shaders of tests/gl/shaders, each of which exercises
// constructs that a back end prints in a form of its own. All are compiled
// with the samples' host libraries.
#pragma once

#include <string>
#include <vector>

#include "support/EntryCall.h"

namespace gltest {

struct SJudgedShader {
    std::string name;  // the sample's name, or "gl_" + the test shader's file name without extension
    std::string path;
};

std::vector<SJudgedShader> JudgedShaders();

// The parameter name of a judged shader in the test names.
struct SJudgedShaderName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const {
        return info.param.name;
    }
};

void PrintTo(const SJudgedShader& shader, std::ostream* os);

}  // namespace gltest

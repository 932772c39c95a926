/*
 * Builds the list of test parameters: the samples first, in the order SampleNames() gives them,
 * then the .nuvl files of tests/gl/shaders sorted by name.
 */
#include "gl/JudgedShaders.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace gltest {

std::vector<SJudgedShader> JudgedShaders() {
    std::vector<SJudgedShader> shaders;
    for (const std::string& sample : testsupport::SampleNames()) {
        shaders.push_back({sample, testsupport::SamplePath(sample)});
    }
    std::vector<SJudgedShader> own;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(NUVL_SOURCE_DIR) + "/tests/gl/shaders")) {
        if (entry.path().extension() == ".nuvl") {
            own.push_back({"gl_" + entry.path().stem().string(), entry.path().string()});
        }
    }
    // directory_iterator promises no order, so without the sort the order of the tests could
    // differ between machines. The samples are left out of it.
    std::sort(own.begin(), own.end(),
              [](const SJudgedShader& a, const SJudgedShader& b) { return a.name < b.name; });
    shaders.insert(shaders.end(), own.begin(), own.end());
    return shaders;
}

void PrintTo(const SJudgedShader& shader, std::ostream* os) {
    *os << shader.name;
}

}  // namespace gltest

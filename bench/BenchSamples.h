// The sample shaders of examples/shaders/ as the benchmark programs read them:
// every shader together with every host library of the samples.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/GLSLPipeline.h"

namespace nuvlbench {

// A sample file: its name (the file name without its extension) and its text.
using SText = nuvltools::SSourceText;

struct SSample {
    SText shader;
    std::vector<SText> libraries;
};

// The folder of the samples, from this file's place in bench/.
inline std::filesystem::path SampleDir() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "examples" / "shaders";
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The sample files with the extension, by name.
inline std::vector<SText> ReadSampleFiles(const std::string& extension) {
    std::vector<SText> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(SampleDir(), error)) {
        if (entry.path().extension() == extension) {
            files.push_back({entry.path().stem().string(), ReadFile(entry.path())});
        }
    }
    std::sort(files.begin(), files.end(), [](const SText& a, const SText& b) { return a.name < b.name; });
    return files;
}

// Every sample shader, by name, each with all host libraries.
inline std::vector<SSample> ReadSamples() {
    const std::vector<SText> libraries = ReadSampleFiles(".nuvllib");
    std::vector<SSample> samples;
    for (SText& shader : ReadSampleFiles(".nuvl")) {
        samples.push_back({std::move(shader), libraries});
    }
    return samples;
}

}  // namespace nuvlbench

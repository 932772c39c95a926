// The cost of one whole CompileNUVL2Lab call per sample shader, beside the
// cost of its front end alone: tokenizing and parsing the three core
// libraries, the sample's host libraries and the shader, as every call does.
// Generation (everything after parsing) is the difference of the two.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "corelib/nuvl_corelib.h"
#include "library.h"

namespace {

struct SText {
    std::string name;
    std::string text;
};

struct SSample {
    SText shader;
    std::vector<SText> libraries;
};

// The project root, from this file's place in bench/.
std::filesystem::path SampleDir() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "examples" / "shaders";
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::filesystem::path> FilesWithExtension(const std::string& extension) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(SampleDir(), error)) {
        if (entry.path().extension() == extension) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void WholeCall(benchmark::State& state, const SSample& sample) {
    std::vector<const char*> sources;
    std::vector<const char*> names;
    for (const SText& library : sample.libraries) {
        sources.push_back(library.text.c_str());
        names.push_back(library.name.c_str());
    }
    char log[256];
    int logLength = 0;
    int logWritten = 0;
    bool succeeded = false;
    for (auto _ : state) {
        const char* text = CompileNUVL2Lab(sample.shader.text.c_str(), sample.shader.name.c_str(),
                                           sources.data(), names.data(), static_cast<int>(sources.size()),
                                           log, sizeof(log), &logLength, &logWritten, &succeeded);
        benchmark::DoNotOptimize(text);
    }
    if (!succeeded) {
        state.SkipWithError(log);
    }
    state.SetItemsProcessed(state.iterations());
}

void FrontEnd(benchmark::State& state, const SSample& sample) {
    bool ok = true;
    for (auto _ : state) {
        for (const auto& [name, text] : nuvllib::GetNUVLCoreLibList()) {
            shaderengine::CShaderCompiler compiler;
            ok &= compiler.Build(text, name);
        }
        for (const SText& library : sample.libraries) {
            shaderengine::CShaderCompiler compiler;
            ok &= compiler.Build(library.text, library.name);
        }
        shaderengine::CShaderCompiler compiler;
        ok &= compiler.Build(sample.shader.text, sample.shader.name);
        benchmark::DoNotOptimize(compiler.GetNUVLDescriptor());
    }
    if (!ok) {
        state.SkipWithError("a text does not compile");
    }
    state.SetItemsProcessed(state.iterations());
}

// Registers the two benchmarks for every sample shader, each with all host libraries of the samples.
int RegisterSamples() {
    static std::vector<SSample> samples;
    std::vector<SText> libraries;
    for (const auto& path : FilesWithExtension(".nuvllib")) {
        libraries.push_back({path.stem().string(), ReadFile(path)});
    }
    for (const auto& path : FilesWithExtension(".nuvl")) {
        samples.push_back({{path.stem().string(), ReadFile(path)}, libraries});
    }
    for (const SSample& sample : samples) {
        benchmark::RegisterBenchmark(("WholeCall/" + sample.shader.name).c_str(), WholeCall, sample);
        benchmark::RegisterBenchmark(("FrontEnd/" + sample.shader.name).c_str(), FrontEnd, sample);
    }
    return 0;
}

const int registered = RegisterSamples();

}  // namespace

// The cost of one whole CompileNUVL2Lab call per sample shader, beside the
// cost of its front end alone: tokenizing and parsing the sample's host
// libraries and the shader, as every call does (the core libraries are
// compiled once per process). Generation (everything after parsing) is the
// difference of the two.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchSamples.h"
#include "compiler/CShaderCompiler.h"
#include "library.h"

namespace {

using nuvlbench::SSample;
using nuvlbench::SText;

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
    static const std::vector<SSample> samples = nuvlbench::ReadSamples();
    for (const SSample& sample : samples) {
        benchmark::RegisterBenchmark(("WholeCall/" + sample.shader.name).c_str(), WholeCall, sample);
        benchmark::RegisterBenchmark(("FrontEnd/" + sample.shader.name).c_str(), FrontEnd, sample);
    }
    return 0;
}

const int registered = RegisterSamples();

}  // namespace

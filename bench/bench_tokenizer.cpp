/*
 * Measures tokenizer throughput: each timed iteration tokenizes the same prebuilt text with a new
 * status and tokenizer, while the vocabulary tables are made once and shared.
 */
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "compiler/CCommonCompileParam.h"
#include "compiler/CShaderTokenizer.h"
#include "compiler/SCompileStatus.h"
#include "corelib/nuvl_corelib.h"

namespace {

constexpr size_t kTextSize = 1 << 20;

// The core library texts, one after the other, repeated to about 1 MiB: the
// kind of text the entry tokenizes on every call.
std::string CoreLibraryText() {
    std::string libraries;
    for (const auto& entry : nuvllib::GetNUVLCoreLibList()) {
        libraries += entry.second;
    }
    std::string text;
    // Whole copies are appended, so the text can pass kTextSize by less than one copy: 300000
    // bytes of libraries give four copies, 1200000 bytes, within the 1348576 reserved.
    text.reserve(kTextSize + libraries.size());
    // Without the empty check, empty libraries would never lengthen the text and the loop would
    // not end.
    while (!libraries.empty() && text.size() < kTextSize) {
        text += libraries;
    }
    return text;
}

void BM_TokenizeCoreLibraries(benchmark::State& state) {
    const std::string text = CoreLibraryText();
    if (text.empty()) {
        state.SkipWithError("no core library text");
        return;
    }
    const auto compileParam = std::make_shared<shaderengine::CCommonCompileParam>();
    for (auto _ : state) {
        auto status = std::make_shared<shaderengine::SCompileStatus>();
        shaderengine::CShaderTokenizer tokenizer(text, status, compileParam, "bench");
        const bool succeeded = tokenizer.Build();
        benchmark::DoNotOptimize(succeeded);
        if (!succeeded) {
            state.SkipWithError(status->errorMessages.front().c_str());
            return;
        }
        benchmark::DoNotOptimize(tokenizer.GetTokenStorage()->GetTokenIndex());
    }
    // Uses the real text size, since the last copy may overshoot kTextSize.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_TokenizeCoreLibraries)->Unit(benchmark::kMillisecond);

}  // namespace

// Fuzz target for the two ways untrusted shader text enters the library: the exported entry
// CompileNUVL2Lab and the compile driver CShaderCompiler::Build.
//
// Input layout: the first byte selects the mode, the rest is shader text.
//   mode % 4 == 0: the whole text goes to CompileNUVL2Lab as the shader, twice: both calls must give the
//                  same text and log, since nothing is kept between calls
//   mode % 4 == 1: the text is split at the first byte 0x01 into a host library and a shader
//   mode % 4 == 2: the text goes to CShaderCompiler::Build only
//   mode % 4 == 3: as 0, with a log buffer of (mode / 4) bytes, so short buffers are exercised
// Any text may be given to CShaderCompiler::Build directly, so no exception may leave it: one that does
// reaches libFuzzer and is reported as a crash. The entry catches everything itself and reports it as
// "[ShaderInternalError]"; such a log is treated as a finding too, except for memory exhaustion.
//
// NUVL_FUZZ_STACK_KB (environment) runs each input on a thread with that much stack, to check that
// accepted texts parse, print and release within a small stack.
#include <pthread.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/CShaderCompiler.h"
#include "library.h"

namespace {

struct SInput {
    const uint8_t* data;
    size_t size;
};

void RunDriver(const std::string& text) {
    shaderengine::CShaderCompiler compiler;
    const bool built = compiler.Build(text, "fuzz");
    if (!built && compiler.GetCompileStatus()->errorMessages.empty()) {
        // A failure must say why, except for a null descriptor, which the driver never passes.
        std::fprintf(stderr, "CShaderCompiler::Build failed without a message\n");
        std::abort();
    }
}

// What one call of the entry gave.
struct SEntryResult {
    std::string text;
    std::string log;
    bool succeeded = false;
};

SEntryResult RunEntry(const std::string& shader, const std::string* library, int logSize) {
    static char logBuffer[1 << 16];
    const char* libSources[1] = {library != nullptr ? library->c_str() : nullptr};
    const char* libNames[1] = {"fuzzlib"};
    int logLength = -7;
    int logWritten = -7;
    bool succeeded = true;
    std::memset(logBuffer, 0x55, sizeof logBuffer);
    const char* result =
        CompileNUVL2Lab(shader.c_str(), "fuzz", libSources, libNames, library != nullptr ? 1 : 0, logBuffer,
                        logSize, &logLength, &logWritten, &succeeded);
    if (result == nullptr) {
        std::fprintf(stderr, "CompileNUVL2Lab returned null\n");
        std::abort();
    }
    SEntryResult entry{result, "", succeeded};
    if (shader.empty()) {
        return entry;
    }
    if (logWritten != 0 && logWritten != 1) {
        std::fprintf(stderr, "logWritten not set: %d\n", logWritten);
        std::abort();
    }
    if (succeeded != (result[0] != '\0')) {
        std::fprintf(stderr, "succeeded flag disagrees with the result text\n");
        std::abort();
    }
    if (succeeded && std::strncmp(result, "Shader \"", 8) != 0) {
        std::fprintf(stderr, "ShaderLab text does not start with its Shader line\n");
        std::abort();
    }
    if (logWritten == 1) {
        if (logLength < 1 || logLength > logSize || logBuffer[logLength - 1] != '\0') {
            std::fprintf(stderr, "bad log length %d for buffer %d\n", logLength, logSize);
            std::abort();
        }
        if (std::strncmp(logBuffer, "[ShaderInternalError]", 21) == 0 &&
            std::strstr(logBuffer, "Out of memory") == nullptr) {
            std::fprintf(stderr, "internal error: %s\n", logBuffer);
            std::abort();
        }
        entry.log.assign(logBuffer, static_cast<size_t>(logLength - 1));
    }
    return entry;
}

void RunEntryTwice(const std::string& shader) {
    const SEntryResult first = RunEntry(shader, nullptr, 1 << 16);
    const SEntryResult second = RunEntry(shader, nullptr, 1 << 16);
    if (first.text != second.text || first.log != second.log || first.succeeded != second.succeeded) {
        std::fprintf(stderr, "two calls with the same text differ\n");
        std::abort();
    }
}

void RunInput(const SInput& input) {
    if (input.size == 0) {
        return;
    }
    const unsigned mode = input.data[0];
    std::string text(reinterpret_cast<const char*>(input.data) + 1, input.size - 1);
    // Texts reach the entry as zero-terminated strings: cut at the first zero byte.
    const std::string shader = text.substr(0, text.find('\0'));
    switch (mode % 4) {
        case 0:
            RunEntryTwice(shader);
            break;
        case 1: {
            const size_t split = shader.find('\x01');
            if (split == std::string::npos) {
                RunEntry(shader, nullptr, 1 << 16);
            } else {
                const std::string library = shader.substr(0, split);
                RunEntry(shader.substr(split + 1), &library, 1 << 16);
            }
            break;
        }
        case 2:
            RunDriver(text);
            break;
        default:
            RunEntry(shader, nullptr, static_cast<int>(mode / 4));
            break;
    }
}

void* ThreadMain(void* arg) {
    RunInput(*static_cast<const SInput*>(arg));
    return nullptr;
}

size_t StackBytes() {
    static const size_t bytes = [] {
        const char* kb = std::getenv("NUVL_FUZZ_STACK_KB");
        return kb != nullptr ? static_cast<size_t>(std::strtoul(kb, nullptr, 10)) * 1024 : 0;
    }();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SInput input{data, size};
    const size_t stack = StackBytes();
    if (stack == 0) {
        RunInput(input);
        return 0;
    }
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, stack);
    pthread_t thread;
    if (pthread_create(&thread, &attr, ThreadMain, const_cast<SInput*>(&input)) != 0) {
        std::abort();
    }
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    return 0;
}

// Fuzz target for the ways untrusted shader text enters the library: the exported entry
// CompileNUVL2Lab, the compile driver CShaderCompiler::Build and, for a text that compiles as a shader,
// the GLSL back end CGLSLGenerator, driven through the tools' GLSL pipeline as a host drives it.
//
// Input layout: the first byte selects the mode, the rest is text. The text after its first byte 0x02
// is not shader text: it lists the variant keywords that the GLSL generation switches on, separated by
// blanks. What comes before is cut at its first zero byte (texts reach the entry zero-terminated),
// except in mode 2.
//   mode % 4 == 0: the whole text goes to CompileNUVL2Lab as the shader, twice: both calls must give the
//                  same text and log, since nothing is kept between calls
//   mode % 4 == 1: the text is split at every byte 0x01: the last piece is the shader, each piece before
//                  it a host library, passed under names that sort the other way round ("fuzzlib<n>"
//                  counting down), so that the registration order is exercised
//   mode % 4 == 2: the text goes to CShaderCompiler::Build only
//   mode % 4 == 3: as 0, with a log buffer of (mode / 4) bytes, so short buffers are exercised
// After the mode's checks the shader text (in mode 1 with its host libraries, when they compile) goes
// through the compile driver and, when it is a shader, to CGLSLGenerator with the core libraries. The
// mode byte also chooses the device and the mesh:
//   mode & 0x10: the WebGL 1.0 target, else GLSL 4.30
//   mode & 0x20: the device's texture-LOD answer is 1, else 0
//   mode & 0x40: the mesh provides only positions, normals and UVs, else every vertex format
// A generation must not crash, must give a message when it fails, and its texts must stay proportional
// to the syntax trees it prints (see CheckStageText); where the sanitizer allocator is linked, the heap
// it holds at its peak must stay proportional to what it produced and to the shader's name, which the
// result keeps (see RunGLSL).
//
// Any text may be given to CShaderCompiler::Build directly, so no exception may leave it: one that does
// reaches libFuzzer and is reported as a crash. The entry catches everything itself and reports it as
// "[ShaderInternalError]"; such a log is treated as a finding too, except for memory exhaustion.
//
// NUVL_FUZZ_STACK_KB (environment) runs each input on a thread with that much stack, to check that
// accepted texts parse, print and release within a small stack.
#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "compiler/CShaderParser.h"
#include "generator/CustomShaderRecords.h"
#include "library.h"
#include "tools/GLSLPipeline.h"

// The sanitizer allocator's hooks; absent (null) when the target is linked without a sanitizer.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*)) __attribute__((weak));
size_t __sanitizer_get_allocated_size(const volatile void* p) __attribute__((weak));
}

namespace {

struct SInput {
    const uint8_t* data;
    size_t size;
};

// Gives the shader descriptor when the text compiles as a shader, else null.
std::shared_ptr<shaderengine::SAstNUVLDescriptor> RunDriver(const std::string& text) {
    std::shared_ptr<shaderengine::SAstNUVLDescriptor> descriptor;
    nuvltools::SPipelineFailure failure;
    if (!nuvltools::CompileShader({"fuzz", text}, descriptor, failure) && !failure.wrongKind &&
        failure.messages.empty()) {
        // A failure must say why, unless the text is a library.
        std::fprintf(stderr, "CShaderCompiler::Build failed without a message\n");
        std::abort();
    }
    return descriptor;
}

// What one call of the entry gave.
struct SEntryResult {
    std::string text;
    std::string log;
    bool succeeded = false;
};

SEntryResult RunEntry(const std::string& shader, const std::vector<nuvltools::SSourceText>& libraries,
                      int logSize) {
    static char logBuffer[1 << 16];
    std::vector<const char*> libSources;
    std::vector<const char*> libNames;
    for (const nuvltools::SSourceText& library : libraries) {
        libSources.push_back(library.text.c_str());
        libNames.push_back(library.name.c_str());
    }
    int logLength = -7;
    int logWritten = -7;
    bool succeeded = true;
    std::memset(logBuffer, 0x55, sizeof logBuffer);
    const char* result = CompileNUVL2Lab(shader.c_str(), "fuzz", libSources.data(), libNames.data(),
                                         static_cast<int>(libraries.size()), logBuffer, logSize, &logLength,
                                         &logWritten, &succeeded);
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
    const SEntryResult first = RunEntry(shader, {}, 1 << 16);
    const SEntryResult second = RunEntry(shader, {}, 1 << 16);
    if (first.text != second.text || first.log != second.log || first.succeeded != second.succeeded) {
        std::fprintf(stderr, "two calls with the same text differ\n");
        std::abort();
    }
}

// --- GLSL back end ------------------------------------------------------------

using nuvltools::LibraryDescriptors;
using shaderengine::SASTNode;
using shaderengine::SASTShaderProgram;

// The size of what a stage text is printed from: the nodes of its syntax trees and the bytes of their
// texts. A node shared by two parents is counted under each, as the printer prints it under each.
struct STreeSize {
    size_t nodes = 0;
    size_t textBytes = 0;
    bool complete = true;  // false when the walk stopped at kMaxVisits
};

// A walk that would visit more nodes than this is not finished; the text bound is then not checked
// (a generation over such a tree runs into the fuzzer's timeout instead).
constexpr size_t kMaxVisits = size_t{1} << 24;

void AddTree(const SASTNode* root, STreeSize& size) {
    std::vector<const SASTNode*> pending{root};
    while (!pending.empty()) {
        const SASTNode* node = pending.back();
        pending.pop_back();
        if (node == nullptr) {
            continue;
        }
        if (++size.nodes > kMaxVisits) {
            size.complete = false;
            return;
        }
        size.textBytes += node->text.size();
        pending.push_back(node->left.get());
        pending.push_back(node->right.get());
        pending.push_back(node->elseNode.get());
        pending.push_back(node->condition.get());
        pending.push_back(node->init.get());
        pending.push_back(node->increment.get());
        for (const auto& child : node->children) {
            pending.push_back(child.get());
        }
        for (const auto& child : node->elseIfs) {
            pending.push_back(child.get());
        }
        if (node->preprocessor) {
            size.textBytes += node->preprocessor->directive.size();
            for (const auto& arg : node->preprocessor->args) {
                pending.push_back(arg.get());
            }
        }
    }
}

template <typename Block>
void AddStatements(const std::shared_ptr<Block>& block, STreeSize& size) {
    if (block) {
        for (const auto& statement : block->statements) {
            AddTree(statement.get(), size);
        }
    }
}

void AddProgram(const SASTShaderProgram* program, STreeSize& size) {
    if (program == nullptr) {
        return;
    }
    for (const auto& node : program->globals) {
        AddTree(node.get(), size);
    }
    for (const auto& node : program->structs) {
        AddTree(node.get(), size);
    }
    for (const auto& function : program->functions) {
        if (function) {
            ++size.nodes;
            size.textBytes += function->returnType.size() + function->name.size();
            for (const auto& param : function->params) {
                AddTree(param.get(), size);
            }
            AddTree(function->body.get(), size);
        }
    }
    for (const auto& define : program->defines) {
        if (define) {
            ++size.nodes;
            size.textBytes += define->directive.size();
            for (const auto& arg : define->args) {
                AddTree(arg.get(), size);
            }
        }
    }
    for (const auto& [type, word] : program->precisions) {
        ++size.nodes;
        size.textBytes += word.size();
    }
}

// The blocks of one stage of a pass and the programs of the libraries that its program includes.
void AddStage(const shaderengine::SASTShader& blocks, const std::map<std::string, STreeSize>& librarySizes,
              STreeSize& size) {
    AddStatements(blocks.attribute, size);
    AddStatements(blocks.input, size);
    AddStatements(blocks.output, size);
    AddStatements(blocks.uniform, size);
    if (!blocks.program) {
        return;
    }
    AddProgram(blocks.program.get(), size);
    for (const std::string& name : blocks.program->includes) {
        const auto library = librarySizes.find(name);
        if (library != librarySizes.end()) {
            size.nodes += library->second.nodes;
            size.textBytes += library->second.textBytes;
            size.complete &= library->second.complete;
        }
    }
}

// Bounds on one stage text that every correct generation keeps. Each node gives at most a few lines
// and, beside the indentation, a bounded amount of text of its own: its name or literal, punctuation,
// a precision word, a stage suffix, the colour-space call around an assignment, the packing lines and
// padding of a uniform. The fixed part of a stage (version, extensions, in/out macros, platform defines
// and library, built-in uniform declarations) is below kStageFixedBytes. No line is indented deeper
// than the trees are high.
constexpr size_t kStageFixedBytes = 64 * 1024;
constexpr size_t kStageFixedLines = 2048;
constexpr size_t kBytesPerNode = 64;
constexpr size_t kLinesPerNode = 4;
constexpr size_t kMaxIndent = shaderengine::CShaderParser::kMaxNestingDepth + 8;

void CheckStageText(const std::string& code, const STreeSize& size) {
    if (code.compare(0, 9, "#version ") != 0) {
        std::fprintf(stderr, "GLSL stage text does not start with its version line\n");
        std::abort();
    }
    size_t lines = 0;
    size_t indentBytes = 0;
    size_t lineStart = 0;
    while (lineStart < code.size()) {
        size_t tabs = 0;
        while (lineStart + tabs < code.size() && code[lineStart + tabs] == '\t') {
            ++tabs;
        }
        if (tabs > kMaxIndent) {
            std::fprintf(stderr, "GLSL line indented by %zu TABs\n", tabs);
            std::abort();
        }
        indentBytes += tabs;
        ++lines;
        const size_t end = code.find('\n', lineStart + tabs);
        lineStart = end == std::string::npos ? code.size() : end + 1;
    }
    if (!size.complete) {
        return;
    }
    const size_t textBytes = code.size() - indentBytes;
    const size_t byteBound = kStageFixedBytes + kBytesPerNode * (size.nodes + size.textBytes);
    const size_t lineBound = kStageFixedLines + kLinesPerNode * size.nodes;
    if (textBytes > byteBound || lines > lineBound) {
        std::fprintf(stderr, "GLSL stage text of %zu bytes in %zu lines from %zu nodes of %zu text bytes\n",
                     textBytes, lines, size.nodes, size.textBytes);
        std::abort();
    }
}

// The core libraries, compiled once, under the names they declare.
const LibraryDescriptors& CoreLibraries() {
    static const LibraryDescriptors libraries = [] {
        LibraryDescriptors core;
        nuvltools::SPipelineFailure failure;
        if (!nuvltools::CompileCoreLibraries(core, failure)) {
            std::fprintf(stderr, "core library %s does not compile\n", failure.name.c_str());
            std::abort();
        }
        return core;
    }();
    return libraries;
}

// Heap use while a generation runs, followed through the sanitizer allocator's hooks: the bytes live now
// and the most that were live since the last reset.
std::atomic<int64_t> heapLive{0};
std::atomic<int64_t> heapPeak{0};

void OnMalloc(const volatile void*, size_t size) {
    const int64_t live = heapLive.fetch_add(static_cast<int64_t>(size)) + static_cast<int64_t>(size);
    int64_t peak = heapPeak.load();
    while (live > peak && !heapPeak.compare_exchange_weak(peak, live)) {
    }
}

void OnFree(const volatile void* pointer) {
    heapLive.fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(pointer)));
}

bool HeapHooksInstalled() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                  __sanitizer_get_allocated_size != nullptr &&
                                  __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    return installed;
}

// The heap a generation may hold at its peak: its texts and value records, with the growth slack of
// the strings that collect them, and a fixed amount for the tables it builds.
constexpr int64_t kHeapFixedBytes = 256 * 1024;
constexpr int64_t kHeapPerOutputByte = 16;
constexpr int64_t kHeapPerNode = 512;
// The shader's declared name is not printed in a stage, but the result keeps a copy of it.
constexpr int64_t kHeapPerNameByte = 2;

// Generates GLSL for a compiled shader with the device and mesh that the mode byte chooses and the
// keywords, and checks the result.
void RunGLSL(const std::shared_ptr<shaderengine::SAstNUVLDescriptor>& descriptor,
             const LibraryDescriptors& libraries, unsigned mode,
             const std::map<std::string, bool>& keywords) {
    nuvltools::SGLSLTarget target;
    target.webGL10 = (mode & 0x10) != 0;
    target.textureLod = (mode & 0x20) != 0 ? 1 : 0;
    if ((mode & 0x40) != 0) {
        target.formats = {gcommon::EVertexFormat::Position, gcommon::EVertexFormat::Normal,
                          gcommon::EVertexFormat::Uv};
    }
    target.keywords = keywords;

    std::shared_ptr<shaderengine::SCustomShaderDescriptor> generated;
    nuvltools::SPipelineFailure failure;
    const bool measureHeap = HeapHooksInstalled();
    const int64_t heapBase = heapLive.load();
    heapPeak.store(heapBase);
    const bool built = nuvltools::GenerateGLSL(descriptor, libraries, target, generated, failure);
    const int64_t heapUsed = heapPeak.load() - heapBase;
    if (!built && failure.messages.empty()) {
        std::fprintf(stderr, "CGLSLGenerator::Build failed without a message\n");
        std::abort();
    }
    const auto& passes = generated->passes;
    if (passes.size() > descriptor->passes.size() || (built && passes.size() != descriptor->passes.size())) {
        std::fprintf(stderr, "GLSL descriptor has %zu passes for %zu\n", passes.size(),
                     descriptor->passes.size());
        std::abort();
    }

    std::map<std::string, STreeSize> librarySizes;
    for (const auto& [name, library] : libraries) {
        AddProgram(library->program.get(), librarySizes[name]);
    }
    // Every stage of the source counts towards the heap, generated or not: a failing stage holds its
    // partial texts until the generator gives up.
    size_t outputBytes = 0;
    size_t allNodes = 0;
    for (size_t index = 0; index < descriptor->passes.size(); ++index) {
        const auto& pass = std::get<1>(descriptor->passes[index]);
        STreeSize passSize;
        AddStatements(pass->renderParam, passSize);
        AddStatements(pass->variant, passSize);
        for (const auto& [stage, shader] : pass->shaders) {
            STreeSize size = passSize;
            if (shader) {
                AddStage(*shader, librarySizes, size);
            }
            allNodes += size.nodes;
            if (index >= passes.size()) {
                continue;
            }
            const auto& stages = std::get<0>(passes[index]).stages;
            const auto record = stages.find(stage);
            if (record == stages.end() || !record->second) {
                std::fprintf(stderr, "GLSL pass %zu lacks a stage\n", index);
                std::abort();
            }
            CheckStageText(record->second->code, size);
            outputBytes += record->second->code.size();
        }
    }
    if (measureHeap) {
        const int64_t heapBound = kHeapFixedBytes + kHeapPerOutputByte * static_cast<int64_t>(outputBytes) +
                                  kHeapPerNode * static_cast<int64_t>(allNodes) +
                                  kHeapPerNameByte * static_cast<int64_t>(descriptor->name.size());
        if (heapUsed > heapBound) {
            std::fprintf(stderr, "GLSL generation held %lld heap bytes for %zu bytes of text\n",
                         static_cast<long long>(heapUsed), outputBytes);
            std::abort();
        }
    }
}

// The variant keywords listed, separated by blanks, in `list`.
std::map<std::string, bool> Keywords(const std::string& list) {
    std::map<std::string, bool> keywords;
    size_t start = 0;
    while ((start = list.find_first_not_of(" \t\n", start)) != std::string::npos) {
        const size_t end = list.find_first_of(" \t\n", start);
        keywords[list.substr(start, end - start)] = true;
        start = end;
    }
    return keywords;
}

// The host libraries and the shader of mode 1: the pieces between the bytes 0x01, the last the shader.
// The i-th of n libraries is passed as "fuzzlib<n - i>".
std::vector<nuvltools::SSourceText> SplitLibraries(const std::string& text, std::string& shader) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t split = text.find('\x01'); split != std::string::npos; split = text.find('\x01', start)) {
        pieces.push_back(text.substr(start, split - start));
        start = split + 1;
    }
    shader = text.substr(start);
    std::vector<nuvltools::SSourceText> libraries;
    for (size_t i = 0; i < pieces.size(); ++i) {
        libraries.push_back({"fuzzlib" + std::to_string(pieces.size() - i), std::move(pieces[i])});
    }
    return libraries;
}

void RunInput(const SInput& input) {
    if (input.size == 0) {
        return;
    }
    const unsigned mode = input.data[0];
    std::string text(reinterpret_cast<const char*>(input.data) + 1, input.size - 1);
    std::map<std::string, bool> keywords;
    const size_t listStart = text.find('\x02');
    if (listStart != std::string::npos) {
        keywords = Keywords(text.substr(listStart + 1));
        text.resize(listStart);
    }
    // Texts reach the entry as zero-terminated strings: cut at the first zero byte.
    const std::string shader = text.substr(0, text.find('\0'));
    std::vector<nuvltools::SSourceText> libraries;
    std::string glslShader = shader;
    std::shared_ptr<shaderengine::SAstNUVLDescriptor> descriptor;
    switch (mode % 4) {
        case 0:
            RunEntryTwice(shader);
            break;
        case 1:
            libraries = SplitLibraries(shader, glslShader);
            RunEntry(glslShader, libraries, 1 << 16);
            break;
        case 2:
            descriptor = RunDriver(text);
            break;
        default:
            RunEntry(shader, {}, static_cast<int>(mode / 4));
            break;
    }
    if (mode % 4 != 2) {
        descriptor = RunDriver(glslShader);
    }
    if (!descriptor) {
        return;
    }
    // The host libraries are registered as the entry registers them; one that does not compile ends the
    // compilation there, as it ends the entry's call.
    LibraryDescriptors registered = CoreLibraries();
    nuvltools::SPipelineFailure failure;
    if (nuvltools::CompileHostLibraries(libraries, registered, failure)) {
        RunGLSL(descriptor, registered, mode, keywords);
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

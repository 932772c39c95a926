// Our whole compilation of each sample shader beside glslang parsing what it
// produced, measured in one run and interleaved, so that both sides see the
// same machine state.
//
// For every sample in examples/shaders/ and every back end in kBackEnds, one
// round times a batch of our calls and then a batch of glslang parses of the
// stage texts of our output (each parse builds a fresh glslang::TShader, as a
// tool that checks one stage does). The rounds alternate; the figures are the
// medians over the rounds, per call. The ratio is glslang's time over ours:
// how many times faster our whole call is than glslang merely parsing its
// result. Pooled figures add the medians of all samples.
//
// ShaderLab: our call is one CompileNUVL2Lab. The text between "CGPROGRAM" and
// "ENDCG" of every pass is parsed by glslang's HLSL front end once for the
// entry "vert" and once for "frag", with small in-memory stand-ins for the
// Unity include files. A parse counts whatever its verdict; the verdicts are
// listed after the table.
//
// GLSL: our call is what a host of the class interface does for one shader:
// the front end compiles the sample libraries and the shader, then a
// CGLSLGenerator on a GLSL 4.30 device prints every pass. The core libraries
// are compiled once per process, before any timing, and shared by every call,
// as the entry shares its own compiled copy. glslang parses each GLSL 4.30
// stage text, as its vertex or fragment stage, with the defaults of
// glslangValidator (OpenGL rules).
//
// With --memory the program measures the heap instead: for each back end the
// peak of one call on the largest sample and on a shader made 64 times larger
// from it, and the heap held after many repeated calls.
//
// With --profile N it only makes N rounds of our calls over all samples, for
// a profiler (valgrind --tool=callgrind, perf record).
//
// --back-end NAME restricts every mode to one back end (ShaderLab or GLSL).
//
//   bench_vs_glslang [--rounds N] [--min-batch-ms M] [--memory | --profile N] [--back-end NAME]

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "bench/BenchSamples.h"
#include "generator/CustomShaderRecords.h"
#include "library.h"
#include "tools/GLSLPipeline.h"

// --- heap counting ---
//
// The program's own allocation functions serve the library as well (it calls
// the global operator new). Each block carries its requested size in front of
// it, so that the live bytes are counted exactly while counting is on.

namespace {

bool countingHeap = false;
long long liveBytes = 0;
long long peakBytes = 0;

constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    std::memcpy(block, &size, sizeof(size));
    if (countingHeap) {
        liveBytes += static_cast<long long>(size);
        peakBytes = std::max(peakBytes, liveBytes);
    }
    return block + kHeader;
}

void Release(void* memory) {
    if (memory == nullptr) {
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(memory) - kHeader;
    if (countingHeap) {
        std::size_t size = 0;
        std::memcpy(&size, block, sizeof(size));
        liveBytes -= static_cast<long long>(size);
    }
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    Release(memory);
}
void operator delete[](void* memory) noexcept {
    Release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    Release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    Release(memory);
}

namespace {

// --- samples ---

using nuvlbench::SSample;
using nuvlbench::SText;

// The sample with its pass blocks written `times` times in a row: a shader
// whose text and output grow `times`-fold with the same mix of constructs.
SSample Enlarged(const SSample& sample, int times) {
    const std::string& text = sample.shader.text;
    const size_t first = text.find("\tpass ");
    const size_t close = text.rfind('}');
    SSample large = sample;
    if (first == std::string::npos || close == std::string::npos || close < first) {
        return large;
    }
    const std::string passes = text.substr(first, close - first);
    std::string body;
    body.reserve(passes.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) {
        body += passes;
    }
    large.shader.name += " x" + std::to_string(times);
    large.shader.text = text.substr(0, first) + body + text.substr(close);
    return large;
}

// --- our side ---

// One whole ShaderLab call; the returned text lives until the next call.
struct SEntryCall {
    const SSample* sample;
    std::vector<const char*> sources;
    std::vector<const char*> names;
    char log[4096];

    explicit SEntryCall(const SSample& s) : sample(&s) {
        for (const SText& library : s.libraries) {
            sources.push_back(library.text.c_str());
            names.push_back(library.name.c_str());
        }
    }

    const char* Run(bool& succeeded) {
        int logLength = 0;
        int logWritten = 0;
        return CompileNUVL2Lab(sample->shader.text.c_str(), sample->shader.name.c_str(), sources.data(),
                               names.data(), static_cast<int>(sources.size()), log, sizeof(log), &logLength,
                               &logWritten, &succeeded);
    }
};

// One whole compile of a sample to GLSL 4.30 through the class interface.

// The core libraries compiled by the front end once per process and kept, by
// the names that they declare, as a host that compiles many shaders keeps them.
const nuvltools::LibraryDescriptors& CoreLibraries() {
    static const nuvltools::LibraryDescriptors libraries = [] {
        nuvltools::LibraryDescriptors compiled;
        nuvltools::SPipelineFailure failure;
        nuvltools::CompileCoreLibraries(compiled, failure);
        return compiled;
    }();
    return libraries;
}

struct SStageText;

struct SGLSLCall {
    const SSample* sample;
    nuvltools::SGLSLTarget target;  // GLSL 4.30 and every format, as the entry provides
    std::string log;                // the messages of the last failure

    explicit SGLSLCall(const SSample& s) : sample(&s) {
        target.formats.clear();
        for (int format = static_cast<int>(gcommon::EVertexFormat::InstanceId);
             format <= static_cast<int>(gcommon::EVertexFormat::BlendWeight); ++format) {
            target.formats.push_back(static_cast<gcommon::EVertexFormat>(format));
        }
        CoreLibraries();
    }

    // Compiles the sample libraries and the shader, then generates; with
    // `stages`, the GLSL texts of every pass are appended to it.
    bool Run(std::vector<SStageText>* stages);
};

// --- glslang's side ---

// One text for glslang to parse, with what it is parsed as.
struct SStageText {
    std::string label;  // where it comes from, for the verdicts
    std::string text;
    EShLanguage stage;
    glslang::EShSource language;
    const char* entryPoint;  // the HLSL entry function, or "main"
};

// The Unity include files that a CGPROGRAM block names: the stand-ins that the
// Cg compile test uses (tests/cg/include), read once into memory.
const std::map<std::string, std::string>& UnityIncludes() {
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> read;
        const auto folder =
            std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "cg" / "include";
        for (const char* name : {"UnityCG.cginc", "Lighting.cginc", "AutoLight.cginc"}) {
            read[name] = nuvlbench::ReadFile(folder / name);
        }
        return read;
    }();
    return files;
}

class CUnityIncluder : public glslang::TShader::Includer {
public:
    IncludeResult* includeLocal(const char* headerName, const char*, size_t) override {
        const auto file = UnityIncludes().find(headerName);
        if (file == UnityIncludes().end()) {
            return nullptr;
        }
        return new IncludeResult(file->first, file->second.data(), file->second.size(), nullptr);
    }
    IncludeResult* includeSystem(const char* headerName, const char* includerName, size_t depth) override {
        return includeLocal(headerName, includerName, depth);
    }
    void releaseInclude(IncludeResult* result) override { delete result; }
};

// Parses one stage text with a fresh shader object; the info log on failure.
bool ParseWithGlslang(const SStageText& stage, std::string* infoLog) {
    glslang::TShader shader(stage.stage);
    const char* text = stage.text.c_str();
    shader.setStrings(&text, 1);
    shader.setEntryPoint(stage.entryPoint);
    EShMessages messages = EShMsgDefault;
    if (stage.language == glslang::EShSourceHlsl) {
        shader.setEnvInput(stage.language, stage.stage, glslang::EShClientVulkan, 100);
        shader.setEnvClient(glslang::EShClientVulkan, glslang::EShTargetVulkan_1_0);
        shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
        messages = static_cast<EShMessages>(EShMsgSpvRules | EShMsgVulkanRules | EShMsgReadHlsl);
    } else {
        // As glslangValidator checks a file: OpenGL rules, the version from the text.
        shader.setEnvInput(stage.language, stage.stage, glslang::EShClientNone, 0);
    }
    const int version = 100;  // for a text without a version directive
    CUnityIncluder includer;
    const bool parsed = shader.parse(GetDefaultResources(), version, false, messages, includer);
    if (!parsed && infoLog != nullptr) {
        *infoLog = shader.getInfoLog();
    }
    return parsed;
}

// The Cg of every CGPROGRAM block of a ShaderLab text, each for its vertex and
// its fragment entry.
std::vector<SStageText> CgStages(const std::string& shaderLab) {
    std::vector<SStageText> stages;
    const std::string open = "CGPROGRAM\n";
    size_t at = 0;
    int block = 0;
    while ((at = shaderLab.find(open, at)) != std::string::npos) {
        const size_t begin = at + open.size();
        const size_t end = shaderLab.find("ENDCG", begin);
        if (end == std::string::npos) {
            break;
        }
        const std::string cg = shaderLab.substr(begin, end - begin);
        const std::string where = "CGPROGRAM " + std::to_string(++block);
        stages.push_back({where + " vert", cg, EShLangVertex, glslang::EShSourceHlsl, "vert"});
        stages.push_back({where + " frag", cg, EShLangFragment, glslang::EShSourceHlsl, "frag"});
        at = end;
    }
    return stages;
}

// --- back ends ---

// One back end as the benchmark sees it: a call that compiles a sample the
// way a host would, and the stage texts of its output that glslang parses.
struct SBackEnd {
    const char* name;
    // Makes the timed call for a sample; the call returns false on a failure.
    std::function<std::function<bool()>(const SSample&)> makeCall;
    // The texts that glslang parses and the size of the whole output, from one
    // untimed call; false, with the messages, when the sample fails.
    std::function<bool(const SSample&, std::vector<SStageText>&, size_t&, std::string&)> stages;
};

std::function<bool()> ShaderLabCall(const SSample& sample) {
    auto call = std::make_shared<SEntryCall>(sample);
    return [call] {
        bool succeeded = false;
        call->Run(succeeded);
        return succeeded;
    };
}

bool ShaderLabStages(const SSample& sample, std::vector<SStageText>& stages, size_t& outputBytes,
                     std::string& log) {
    SEntryCall call(sample);
    bool succeeded = false;
    const std::string shaderLab = call.Run(succeeded);
    outputBytes = shaderLab.size();
    log = call.log;
    stages = CgStages(shaderLab);
    return succeeded;
}

bool SGLSLCall::Run(std::vector<SStageText>* stages) {
    std::shared_ptr<shaderengine::SCustomShaderDescriptor> generated;
    nuvltools::SPipelineFailure failure;
    if (!nuvltools::RunGLSLPipeline(sample->shader, sample->libraries, target, generated, failure,
                                    &CoreLibraries())) {
        log = failure.wrongKind ? failure.name + " is of the wrong kind" : failure.JoinedMessages();
        return false;
    }
    if (stages != nullptr) {
        const auto& passes = generated->passes;
        for (size_t index = 0; index < passes.size(); ++index) {
            for (const auto& [stage, record] : std::get<0>(passes[index]).stages) {
                const bool vertex = stage == gcommon::EShaderStage::Vertex;
                stages->push_back({"pass " + std::to_string(index + 1) + (vertex ? " vert" : " frag"),
                                   record->code, vertex ? EShLangVertex : EShLangFragment,
                                   glslang::EShSourceGlsl, "main"});
            }
        }
    }
    return true;
}

std::function<bool()> GLSLCall(const SSample& sample) {
    auto call = std::make_shared<SGLSLCall>(sample);
    return [call] { return call->Run(nullptr); };
}

bool GLSLStages(const SSample& sample, std::vector<SStageText>& stages, size_t& outputBytes,
                std::string& log) {
    SGLSLCall call(sample);
    const bool succeeded = call.Run(&stages);
    outputBytes = 0;
    for (const SStageText& stage : stages) {
        outputBytes += stage.text.size();
    }
    log = call.log;
    return succeeded;
}

const SBackEnd kBackEnds[] = {
    {"ShaderLab", ShaderLabCall, ShaderLabStages},
    {"GLSL", GLSLCall, GLSLStages},
};

// --- timing ---

using Clock = std::chrono::steady_clock;

double SecondsOf(const std::function<void()>& work, int count) {
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        work();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// How many repetitions make a batch of at least `minSeconds`.
int BatchSize(const std::function<void()>& work, double minSeconds) {
    int count = 1;
    while (SecondsOf(work, count) < minSeconds && count < (1 << 20)) {
        count *= 2;
    }
    return count;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct SCase {
    std::string sample;
    std::function<void()> ours;
    std::function<void()> theirs;
    std::vector<SStageText> stages;
    std::vector<std::string> verdicts;
    int oursBatch = 1;
    int theirsBatch = 1;
    std::vector<double> oursTimes;    // seconds per call, one per round
    std::vector<double> theirsTimes;  // seconds per sample (all its parses), one per round
};

struct SOptions {
    int rounds = 15;
    double minBatchSeconds = 0.01;
    bool memory = false;
    int profileRounds = 0;  // our calls only, for a profiler
    std::string backEnd;    // empty: every back end
};

// The pooled ratio of one back end, for the summary.
struct SPooled {
    const char* backEnd;
    double ratio;
    double lowest;  // the smallest ratio of a sample
    std::string lowestSample;
};

int RunTiming(const std::vector<SSample>& samples, const std::vector<const SBackEnd*>& backEnds,
              const SOptions& options) {
    int failures = 0;
    std::vector<SPooled> summary;
    for (const SBackEnd* backEnd : backEnds) {
        std::vector<SCase> cases;
        cases.reserve(samples.size());  // the parse batches point into the cases
        for (const SSample& sample : samples) {
            SCase c;
            c.sample = sample.shader.name;
            std::string log;
            size_t outputBytes = 0;
            if (!backEnd->stages(sample, c.stages, outputBytes, log)) {
                std::printf("%s/%s does not compile: %s\n", backEnd->name, c.sample.c_str(), log.c_str());
                ++failures;
                continue;
            }
            auto call = backEnd->makeCall(sample);
            c.ours = [call] { call(); };
            SCase& added = cases.emplace_back(std::move(c));
            added.theirs = [stages = &added.stages] {
                for (const SStageText& stage : *stages) {
                    ParseWithGlslang(stage, nullptr);
                }
            };
            for (const SStageText& stage : added.stages) {
                std::string infoLog;
                if (ParseWithGlslang(stage, &infoLog)) {
                    added.verdicts.push_back(stage.label + ": parsed");
                } else {
                    const std::string firstLine = infoLog.substr(0, infoLog.find('\n'));
                    added.verdicts.push_back(stage.label + ": rejected: " + firstLine);
                }
            }
        }
        // Warm both sides and size the batches.
        for (SCase& c : cases) {
            c.oursBatch = BatchSize(c.ours, options.minBatchSeconds);
            c.theirsBatch = BatchSize(c.theirs, options.minBatchSeconds);
        }
        for (int round = 0; round < options.rounds; ++round) {
            for (SCase& c : cases) {
                c.oursTimes.push_back(SecondsOf(c.ours, c.oursBatch) / c.oursBatch);
                c.theirsTimes.push_back(SecondsOf(c.theirs, c.theirsBatch) / c.theirsBatch);
            }
        }

        std::printf("\n%s: our whole call against glslang parsing its output (medians of %d rounds)\n",
                    backEnd->name, options.rounds);
        std::printf("%-18s %12s %14s %7s %14s %8s %12s\n", "sample", "ours (us)", "glslang (us)", "parses",
                    "per parse (us)", "ratio", "ratio/parse");
        double oursTotal = 0;
        double theirsTotal = 0;
        size_t parses = 0;
        SPooled pooled{backEnd->name, 0, 0, ""};
        for (const SCase& c : cases) {
            const double ours = Median(c.oursTimes) * 1e6;
            const double theirs = Median(c.theirsTimes) * 1e6;
            const double perParse = theirs / static_cast<double>(c.stages.size());
            std::printf("%-18s %12.1f %14.1f %7zu %14.1f %8.2f %12.2f\n", c.sample.c_str(), ours, theirs,
                        c.stages.size(), perParse, theirs / ours, perParse / ours);
            oursTotal += ours;
            theirsTotal += theirs;
            parses += c.stages.size();
            if (pooled.lowestSample.empty() || theirs / ours < pooled.lowest) {
                pooled.lowest = theirs / ours;
                pooled.lowestSample = c.sample;
            }
        }
        if (!cases.empty()) {
            const double perParse = theirsTotal / static_cast<double>(parses);
            const double oursMean = oursTotal / static_cast<double>(cases.size());
            std::printf("%-18s %12.1f %14.1f %7zu %14.1f %8.2f %12.2f\n", "pooled", oursTotal, theirsTotal,
                        parses, perParse, theirsTotal / oursTotal, perParse / oursMean);
            pooled.ratio = theirsTotal / oursTotal;
            summary.push_back(pooled);
        }
        std::printf("\n%s: glslang's verdicts\n", backEnd->name);
        for (const SCase& c : cases) {
            for (const std::string& verdict : c.verdicts) {
                std::printf("  %s %s\n", c.sample.c_str(), verdict.c_str());
            }
        }
    }
    std::printf("\nratios (glslang's time over ours)\n");
    for (const SPooled& pooled : summary) {
        std::printf("  %-10s pooled %6.2f, lowest %6.2f (%s)\n", pooled.backEnd, pooled.ratio, pooled.lowest,
                    pooled.lowestSample.c_str());
    }
    return failures == 0 ? 0 : 1;
}

// --- memory ---

// The peak of live heap bytes during one call, above the level at its start.
long long PeakOfOneCall(const std::function<bool()>& call, bool& succeeded) {
    countingHeap = true;
    liveBytes = 0;
    peakBytes = 0;
    succeeded = call();
    countingHeap = false;
    return peakBytes;
}

int RunMemory(const std::vector<SSample>& samples, const std::vector<const SBackEnd*>& backEnds) {
    const auto largest = std::max_element(
        samples.begin(), samples.end(),
        [](const SSample& a, const SSample& b) { return a.shader.text.size() < b.shader.text.size(); });
    if (largest == samples.end()) {
        return 1;
    }
    const SSample enlarged = Enlarged(*largest, 64);
    int failures = 0;
    for (const SBackEnd* backEnd : backEnds) {
        std::printf("\n%s: heap of one call\n", backEnd->name);
        std::printf("%-26s %12s %14s %16s %14s\n", "shader", "source bytes", "output bytes",
                    "peak heap bytes", "call (us)");
        for (const SSample* sample : {&*largest, &enlarged}) {
            std::vector<SStageText> stages;
            size_t outputSize = 0;
            std::string log;
            backEnd->stages(*sample, stages, outputSize, log);
            const std::function<bool()> call = backEnd->makeCall(*sample);
            bool succeeded = call();  // warm: one-time work is done
            const long long peak = PeakOfOneCall(call, succeeded);
            if (!succeeded) {
                ++failures;
            }
            std::vector<double> times;
            for (int i = 0; i < 9; ++i) {
                times.push_back(SecondsOf([&call] { call(); }, 1));
            }
            std::printf("%-26s %12zu %14zu %16lld %14.1f%s\n", sample->shader.name.c_str(),
                        sample->shader.text.size(), outputSize, peak, Median(times) * 1e6,
                        succeeded ? "" : "  (failed)");
        }

        // Heap held between calls: after a few calls and after many more.
        const std::function<bool()> call = backEnd->makeCall(*largest);
        for (int i = 0; i < 10; ++i) {
            call();
        }
        countingHeap = true;
        liveBytes = 0;
        const int repeats = 2000;
        long long heldAfterFew = 0;  // plain values: nothing may allocate while counting but the calls
        for (int i = 1; i <= repeats; ++i) {
            call();
            if (i == 10) {
                heldAfterFew = liveBytes;
            }
        }
        const long long heldAfterMany = liveBytes;
        countingHeap = false;
        std::printf("heap held after call 10 and after call %d (relative to before them): %lld, %lld bytes\n",
                    repeats, heldAfterFew, heldAfterMany);
        if (heldAfterFew != heldAfterMany) {
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

int RunProfile(const std::vector<SSample>& samples, const std::vector<const SBackEnd*>& backEnds,
               int rounds) {
    std::vector<std::function<bool()>> calls;
    for (const SSample& sample : samples) {
        for (const SBackEnd* backEnd : backEnds) {
            calls.push_back(backEnd->makeCall(sample));
        }
    }
    bool allSucceeded = true;
    for (int round = 0; round < rounds; ++round) {
        for (const auto& call : calls) {
            allSucceeded &= call();
        }
    }
    return allSucceeded ? 0 : 1;
}

bool ReadOptions(int argc, char** argv, SOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--rounds" && i + 1 < argc) {
            options.rounds = std::max(1, std::atoi(argv[++i]));
        } else if (option == "--min-batch-ms" && i + 1 < argc) {
            options.minBatchSeconds = std::max(0.0, std::atof(argv[++i]) / 1000.0);
        } else if (option == "--memory") {
            options.memory = true;
        } else if (option == "--profile" && i + 1 < argc) {
            options.profileRounds = std::max(1, std::atoi(argv[++i]));
        } else if (option == "--back-end" && i + 1 < argc) {
            options.backEnd = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: %s [--rounds N] [--min-batch-ms M] [--memory | --profile N] "
                         "[--back-end ShaderLab|GLSL]\n",
                         argv[0]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    SOptions options;
    if (!ReadOptions(argc, argv, options)) {
        return 2;
    }
    const std::vector<SSample> samples = nuvlbench::ReadSamples();
    if (samples.empty()) {
        std::fprintf(stderr, "no samples in %s\n", nuvlbench::SampleDir().c_str());
        return 1;
    }
    std::vector<const SBackEnd*> backEnds;
    for (const SBackEnd& backEnd : kBackEnds) {
        if (options.backEnd.empty() || options.backEnd == backEnd.name) {
            backEnds.push_back(&backEnd);
        }
    }
    if (backEnds.empty()) {
        std::fprintf(stderr, "no back end named %s\n", options.backEnd.c_str());
        return 2;
    }
    if (options.memory) {
        return RunMemory(samples, backEnds);
    }
    if (options.profileRounds > 0) {
        return RunProfile(samples, backEnds, options.profileRounds);
    }
    glslang::InitializeProcess();
    const int result = RunTiming(samples, backEnds, options);
    glslang::FinalizeProcess();
    return result;
}

// The cost of GLSL generation per sample shader, on both targets, and of a
// whole compile of each sample to GLSL 4.30; then the growth of one
// generation with the size of the shader.
//
//   GLSLGenerate/<sample>/<target>  generation only: the front end has run once
//                                   outside the loop, each iteration makes a
//                                   device and a generator and prints every pass
//   GLSLWholeCompile/<sample>       the front end over the core libraries, the
//                                   sample libraries and the shader, then the
//                                   generation for GLSL 4.30
//   Scaling/<k>                     generation only, for GLSL 4.30, of a shader
//                                   with k times the functions of the smallest
//                                   one (8 functions in two stages)
//
// Every benchmark reports, besides its time, the heap peak of one run above
// what was allocated before it (peak_heap, counted by the operator new of this
// program) and the bytes of GLSL produced (glsl_bytes).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "NUVLCompiler.h"
#include "bench/BenchSamples.h"
#include "tools/GLSLPipeline.h"

// --- heap counting --------------------------------------------------------
//
// Every block carries its size in a header in front of it, so that the live
// byte count can follow each release. The peak is the highest live count
// since the last ResetHeapPeak.

namespace {

constexpr std::size_t kHeader = alignof(std::max_align_t);

std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> peakBytes{0};

void* CountedAlloc(std::size_t size) noexcept {
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) {
        return nullptr;
    }
    *static_cast<std::size_t*>(block) = size;
    const int64_t live = liveBytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed) +
                         static_cast<int64_t>(size);
    int64_t peak = peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return static_cast<char*>(block) + kHeader;
}

void CountedFree(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - kHeader;
    liveBytes.fetch_sub(static_cast<int64_t>(*static_cast<std::size_t*>(block)), std::memory_order_relaxed);
    std::free(block);
}

void* CountedNew(std::size_t size) {
    void* pointer = CountedAlloc(size);
    if (pointer == nullptr) {
        throw std::bad_alloc();
    }
    return pointer;
}

}  // namespace

void* operator new(std::size_t size) {
    return CountedNew(size);
}
void* operator new[](std::size_t size) {
    return CountedNew(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void operator delete(void* pointer) noexcept {
    CountedFree(pointer);
}
void operator delete[](void* pointer) noexcept {
    CountedFree(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    CountedFree(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    CountedFree(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    CountedFree(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    CountedFree(pointer);
}

namespace {

// Runs `work` once and gives the most heap it held at any moment above what
// was live when it started.
template <typename Work>
int64_t HeapPeakOf(Work&& work) {
    const int64_t base = liveBytes.load(std::memory_order_relaxed);
    peakBytes.store(base, std::memory_order_relaxed);
    work();
    return peakBytes.load(std::memory_order_relaxed) - base;
}

// --- inputs -----------------------------------------------------------------

using nuvlbench::SText;

// A sample as the front end leaves it, compiled once for the generation
// benchmarks; `error` is set when a text does not compile.
struct SCompiledSample {
    SText shader;
    std::shared_ptr<shaderengine::SAstNUVLDescriptor> descriptor;
    nuvltools::LibraryDescriptors libraries;
    std::string error;
};

// The front end over the core libraries, the host libraries and the shader,
// as a host runs it before generation. False, with the first failing text in
// `error`.
bool RunFrontEnd(const SText& shader, const std::vector<SText>& hostLibraries,
                 nuvltools::LibraryDescriptors& libraries,
                 std::shared_ptr<shaderengine::SAstNUVLDescriptor>& descriptor, std::string& error) {
    nuvltools::SPipelineFailure failure;
    if (!nuvltools::CompileCoreLibraries(libraries, failure) ||
        !nuvltools::CompileHostLibraries(hostLibraries, libraries, failure) ||
        !nuvltools::CompileShader(shader, descriptor, failure)) {
        error = failure.name + " does not compile";
        return false;
    }
    return true;
}

SCompiledSample CompileSample(const SText& shader, const std::vector<SText>& hostLibraries) {
    SCompiledSample sample{shader, nullptr, {}, ""};
    RunFrontEnd(shader, hostLibraries, sample.libraries, sample.descriptor, sample.error);
    return sample;
}

// One generation as a host runs it: a device for the target, a fresh
// generator, every pass, for a mesh with every vertex format. Gives the bytes
// of GLSL of all stages, or the generator's first message in `error`.
bool Generate(const SCompiledSample& sample, bool webGL10, std::size_t& glslBytes, std::string& error) {
    static const nuvltools::SGLSLTarget targets[] = {{false, 1, nuvltools::AllVertexFormats(), {}},
                                                     {true, 1, nuvltools::AllVertexFormats(), {}}};
    std::shared_ptr<shaderengine::SCustomShaderDescriptor> generated;
    nuvltools::SPipelineFailure failure;
    if (!nuvltools::GenerateGLSL(sample.descriptor, sample.libraries, targets[webGL10 ? 1 : 0], generated,
                                 failure)) {
        error = failure.messages.empty() ? "generation failed" : failure.messages.front();
        return false;
    }
    glslBytes = 0;
    for (const auto& pass : generated->passes) {
        for (const auto& [stage, record] : std::get<0>(pass).stages) {
            glslBytes += record->code.size();
        }
    }
    return true;
}

void ReportHeapAndOutput(benchmark::State& state, int64_t peak, std::size_t glslBytes) {
    state.counters["peak_heap"] = benchmark::Counter(static_cast<double>(peak), benchmark::Counter::kDefaults,
                                                     benchmark::Counter::kIs1024);
    state.counters["glsl_bytes"] = static_cast<double>(glslBytes);
}

// --- benchmarks ---------------------------------------------------------

void GenerateOnly(benchmark::State& state, const SCompiledSample& sample, bool webGL10) {
    std::string error = sample.error;
    std::size_t glslBytes = 0;
    if (error.empty()) {
        for (auto _ : state) {
            if (!Generate(sample, webGL10, glslBytes, error)) {
                break;
            }
        }
    }
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int64_t peak = HeapPeakOf([&] { Generate(sample, webGL10, glslBytes, error); });
    ReportHeapAndOutput(state, peak, glslBytes);
    state.SetItemsProcessed(state.iterations());
}

void WholeCompile(benchmark::State& state, const SText& shader, const std::vector<SText>& hostLibraries) {
    SCompiledSample sample;
    std::string error;
    std::size_t glslBytes = 0;
    const auto compileAll = [&] {
        sample.libraries.clear();
        return RunFrontEnd(shader, hostLibraries, sample.libraries, sample.descriptor, error) &&
               Generate(sample, false, glslBytes, error);
    };
    for (auto _ : state) {
        if (!compileAll()) {
            break;
        }
    }
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    sample = SCompiledSample{};
    const int64_t peak = HeapPeakOf(compileAll);
    ReportHeapAndOutput(state, peak, glslBytes);
    state.SetItemsProcessed(state.iterations());
}

// A shader whose vertex and fragment programs each define 4 * scale shading
// functions; each function calls the one before it, main calls the last.
std::string ScaledShader(int scale) {
    const auto functions = [scale](const std::string& prefix) {
        std::string text;
        const int count = 4 * scale;
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            text += R"(
			float )" +
                    prefix + n + R"((vec3 n, vec3 l, float k)
			{
				float d = clamp(dot(normalize(n), -l), 0.0, 1.0);
				if (d > 0.5)
				{
					d = d * 0.5 + 0.25;
				}
				else
				{
					d = mix(d, 1.0, k) * sin(KOR_TIME);
				}
				for (int j = 0; j < 4; j++)
				{
					d += pow(d, 2.0) / (float(j) + 1.0);
				}
				return )" +
                    (i == 0 ? std::string("d") : prefix + std::to_string(i - 1) + "(n, l, k) * d") +
                    R"(;
			}
)";
        }
        return text;
    };
    const std::string last = std::to_string(4 * scale - 1);
    return R"(#version 1
nuvl "Bench/Scaled"
{
	pass Geometry_Opaque
	{
		attribute
		{
			vec3 position : VS_POSITION;
			vec3 normal : VS_NORMAL;
			vec2 uv : VS_UV;
		}

		output vertex
		{
			vec4 clipPos : VS_OUT_POSITION;
			vec3 worldNormal;
			vec2 texCoord;
			float vertexLight;
		}

		shader vertex
		{)" +
           functions("vertexShade") +
           R"(
			void main()
			{
				vec4 world = KOR_MATRIX_W * vec4(position, 1.0);
				worldNormal = normalize((KOR_MATRIX_W * vec4(normal, 0.0)).xyz);
				vertexLight = vertexShade)" +
           last + R"((worldNormal, KOR_LIGHT_DIR.xyz, 0.5);
				texCoord = uv;
				clipPos = KOR_MATRIX_P * (KOR_MATRIX_V * world);
			}
		}

		input fragment
		{
			vec3 worldNormal;
			vec2 texCoord;
			float vertexLight;
		}

		output fragment
		{
			vec4 color : FS_COLOR;
		}

		uniform fragment
		{
			Texture2D _MainTex;
			vec4 _BaseColor = vec4(1.0, 1.0, 1.0, 1.0);
			float _Roughness = 0.5;
		}

		shader fragment
		{
			#include "NUVLCore/Texture")" +
           functions("fragmentShade") + R"(
			void main()
			{
				float light = fragmentShade)" +
           last + R"((worldNormal, KOR_LIGHT_DIR.xyz, _Roughness) * vertexLight;
				color = korTexture(_MainTex, texCoord) * _BaseColor * light;
			}
		}
	}
}
)";
}

void Scaling(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const SCompiledSample sample = CompileSample({"scaled", ScaledShader(scale)}, {});
    GenerateOnly(state, sample, false);
    state.counters["functions"] = 2.0 * 4 * scale;
    state.counters["source_bytes"] = static_cast<double>(sample.shader.text.size());
}
BENCHMARK(Scaling)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// Registers the benchmarks of every sample shader, each with all host
// libraries of the samples.
int RegisterSamples() {
    static const std::vector<SText> hostLibraries = nuvlbench::ReadSampleFiles(".nuvllib");
    static const std::vector<SText> shaders = nuvlbench::ReadSampleFiles(".nuvl");
    static std::vector<SCompiledSample> compiled;
    compiled.reserve(shaders.size());
    for (const SText& shader : shaders) {
        compiled.push_back(CompileSample(shader, hostLibraries));
    }
    for (const SCompiledSample& sample : compiled) {
        const std::string name = "GLSLGenerate/" + sample.shader.name;
        benchmark::RegisterBenchmark((name + "/GLSL430").c_str(), GenerateOnly, sample, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/WebGL10").c_str(), GenerateOnly, sample, true)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const SText& shader : shaders) {
        benchmark::RegisterBenchmark(("GLSLWholeCompile/" + shader.name).c_str(), WholeCompile, shader,
                                     hostLibraries)
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}

const int registered = RegisterSamples();

}  // namespace

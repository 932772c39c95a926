// Throughput of the front end (tokenizer and parser through the compile
// driver) in bytes of source per second: on the Lighting core library and on
// a large generated shader.

#include <benchmark/benchmark.h>

#include <string>

#include "compiler/CShaderCompiler.h"
#include "corelib/lib_nuvl_lighting.h"

namespace {

// Times Build alone: the driver is made and released (with its syntax trees)
// outside the measured time.
void BuildRepeatedly(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            shaderengine::CShaderCompiler compiler;
            state.ResumeTiming();
            const bool ok = compiler.Build(text, "Bench");
            state.PauseTiming();
            if (!ok) {
                state.SkipWithError("the text does not compile");
                break;
            }
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Times the driver's whole life: its tables, Build and the release of the
// trees, as the library entry pays for every text it compiles.
void CompileAndReleaseRepeatedly(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        shaderengine::CShaderCompiler compiler;
        const bool ok = compiler.Build(text, "Bench");
        benchmark::DoNotOptimize(ok);
        if (!ok) {
            state.SkipWithError("the text does not compile");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

const std::string& LightingText() {
    static const std::string text = nuvllib_lighting::GetSource();
    return text;
}

void BM_BuildLightingLibrary(benchmark::State& state) {
    BuildRepeatedly(state, LightingText());
}
BENCHMARK(BM_BuildLightingLibrary);

void BM_CompileAndReleaseLightingLibrary(benchmark::State& state) {
    CompileAndReleaseRepeatedly(state, LightingText());
}
BENCHMARK(BM_CompileAndReleaseLightingLibrary);

// One pass per copy; every pass has blocks and a program of its own with
// declarations, expressions, calls, branches, loops and macros.
std::string GeneratedShader(int passes) {
    std::string text = "#version 1\n\nnuvl \"Generated\"\n{\n";
    for (int i = 0; i < passes; ++i) {
        const std::string n = std::to_string(i);
        text += R"(	pass Geometry_Opaque
	{
		attribute
		{
			vec3 position : VS_POSITION;
			vec3 normal : VS_NORMAL;
			vec2 uv : VS_UV;
		}
		uniform fragment
		{
			vec4 baseColor)" +
                n + R"(;
			float roughness;
			samplerCube envMap;
		}
		output vertex
		{
			vec3 worldNormal;
			vec2 texCoord;
		}
		renderparam
		{
			CullMode = KOR_CULL_BACK;
			DepthTest = true;
		}
		shader fragment
		{
			#include "NUVLCore/Lighting"
			#define SCALE)" +
                n + R"( 0.5
			#define MIX(a, b, t) a * (1.0 - t) + b * t

			struct Light
			{
				vec3 direction;
				vec3 color;
				float intensity;
			};

			float shade)" +
                n + R"((vec3 n, vec3 l, float k)
			{
				float d = clamp(dot(normalize(n), -l), 0.0, 1.0);
				if (d > 0.5)
				{
					d = d * SCALE)" +
                n + R"( + 0.25;
				}
				else if (d > 0.25)
				{
					d = MIX(d, 1.0, k);
				}
				else
				{
					d = 0.0;
				}
				for (int i = 0; i < 4; i++)
				{
					d += pow(d, 2.0) / (float(i) + 1.0);
				}
				return d;
			}

			void main()
			{
				vec3 n = normalize(worldNormal.xyz);
				float w[4] = float[4](0.1, 0.2, 0.3, 0.4);
				vec4 color = baseColor)" +
                n + R"( * shade)" + n + R"((n, vec3(0.0, 1.0, 0.0), roughness);
				color.rgb = MIX(color.rgb, korTexture(envMap, n).rgb, w[2]);
				FragColor = color;
			}
		}
	}
)";
    }
    return text + "}\n";
}

const std::string& GeneratedText() {
    static const std::string text = GeneratedShader(200);
    return text;
}

void BM_BuildGeneratedShader(benchmark::State& state) {
    BuildRepeatedly(state, GeneratedText());
}
BENCHMARK(BM_BuildGeneratedShader);

void BM_CompileAndReleaseGeneratedShader(benchmark::State& state) {
    CompileAndReleaseRepeatedly(state, GeneratedText());
}
BENCHMARK(BM_CompileAndReleaseGeneratedShader);

}  // namespace

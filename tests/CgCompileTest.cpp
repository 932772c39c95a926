// The CGPROGRAM blocks of the samples' ShaderLab texts, compiled by an
// independent HLSL compiler: glslangValidator (HLSL input, SPIR-V output) for
// the vertex entry "vert" and the fragment entry "frag", against the stand-in
// engine headers of tests/cg/include, then spirv-val over the result, which
// rejects what a stage may not do (derivatives, and so implicit-LOD texture
// reads, in a vertex program). Every block is compiled once as written and
// once with every keyword of its shader_feature and multi_compile lines
// defined.
//
// The tests skip, saying so, on a machine without glslangValidator and
// spirv-val (Debian packages glslang-tools and spirv-tools); CI installs them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CgBlocks.h"
#include "support/CaseLabel.h"
#include "support/CommandRun.h"
#include "support/EntryCall.h"
#include "support/NumberedLines.h"
#include "support/RequiredTool.h"
#include "support/TempDir.h"

namespace {

using testsupport::Call;
using testsupport::FindOnPath;
using testsupport::ProgramBlocks;
using testsupport::ReadFile;
using testsupport::SampleLibraries;
using testsupport::SampleNames;
using testsupport::SamplePath;
using testsupport::SCallResult;
using testsupport::ShellQuoted;

struct STools {
    std::string glslang = FindOnPath("glslangValidator");
    std::string spirvVal = FindOnPath("spirv-val");

    std::string Missing() const {
        if (glslang.empty()) {
            return "glslangValidator is not on PATH (Debian package glslang-tools): "
                   "the Cg blocks are not compiled";
        }
        if (spirvVal.empty()) {
            return "spirv-val is not on PATH (Debian package spirv-tools): the Cg blocks are not compiled";
        }
        return "";
    }
};

const STools& Tools() {
    static const STools tools;
    return tools;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The keywords a block's variant lines declare ("_" is the variant without
// any). The forward-base shortcut stands for the engine's light and shadow
// keywords, of which the generated code tests SHADOWS_SCREEN.
std::set<std::string> BlockKeywords(const std::string& block) {
    std::set<std::string> keywords;
    std::istringstream in(block);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> words = Words(line);
        if (words.size() < 2 || words[0] != "#pragma") {
            continue;
        }
        const std::string& kind = words[1];
        if (kind == "shader_feature" || kind == "shader_feature_local" || kind == "multi_compile" ||
            kind == "multi_compile_local") {
            for (size_t i = 2; i < words.size(); ++i) {
                if (words[i].find_first_not_of('_') != std::string::npos) {
                    keywords.insert(words[i]);
                }
            }
        } else if (kind == "multi_compile_fwdbase") {
            keywords.insert("SHADOWS_SCREEN");
        }
    }
    return keywords;
}

struct SToolRun {
    bool ok = false;
    std::string output;
};

// Runs a command line with its output (both streams) captured.
SToolRun Run(const std::string& command) {
    const testsupport::SCommandRun result = testsupport::RunCommand(command);
    return {result.exitCode == 0, result.out + result.err};
}

// The options of glslangValidator that read a block as Unity does for one
// entry ("vert" or "frag"): HLSL, the stand-in headers, and the stage's define
// (SHADER_STAGE_VERTEX or SHADER_STAGE_FRAGMENT), which Unity sets while it
// compiles each stage.
std::string StageOptions(const std::string& entry) {
    return " -D -S " + entry + " -I" + ShellQuoted(testsupport::CgIncludeDir()) + " -DSHADER_STAGE_" +
           (entry == "vert" ? "VERTEX" : "FRAGMENT");
}

// Compiles one block for one entry ("vert" or "frag") with the given keywords
// defined; the result says what the tools said when it is not accepted.
SToolRun CompileBlock(const std::string& block, const std::string& entry,
                      const std::set<std::string>& keywords) {
    const testsupport::CTempDir dir("nuvl_cg");
    const std::string source = dir.File("block.hlsl");
    const std::string binary = dir.File("block.spv");
    testsupport::WriteFile(source, block);
    std::string command =
        ShellQuoted(Tools().glslang) + " -V -e " + entry + StageOptions(entry) + " -o " + ShellQuoted(binary);
    for (const std::string& keyword : keywords) {
        command += " -D" + keyword;
    }
    SToolRun run = Run(command + " " + ShellQuoted(source));
    if (run.ok) {
        run = Run(ShellQuoted(Tools().spirvVal) + " " + ShellQuoted(binary));
    }
    return run;
}

std::string KeywordList(const std::set<std::string>& keywords) {
    std::string list;
    for (const std::string& keyword : keywords) {
        list += (list.empty() ? "" : " ") + keyword;
    }
    return list.empty() ? "(none)" : list;
}

class ToolTest : public testing::Test {
protected:
    void SetUp() override {
        // CI installs the tools and requires this judge.
        NUVL_REQUIRE_TOOL("NUVL_REQUIRE_GLSLANG", Tools().Missing());
    }
};

// --- the samples ---

class SampleCg : public ToolTest, public testing::WithParamInterface<std::string> {};

TEST_P(SampleCg, EveryProgramBlockCompilesForBothStages) {
    const std::string& sample = GetParam();
    const SCallResult result = Call(ReadFile(SamplePath(sample)), sample + ".nuvl", SampleLibraries());
    ASSERT_TRUE(result.succeeded) << result.Log();
    const std::vector<std::string> blocks = ProgramBlocks(result.text);
    ASSERT_FALSE(blocks.empty()) << "no CGPROGRAM block in the output of " << sample;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const std::set<std::string> keywords = BlockKeywords(blocks[i]);
        std::vector<std::set<std::string>> variants{{}};
        if (!keywords.empty()) {
            variants.push_back(keywords);
        }
        for (const auto& defined : variants) {
            for (const char* entry : {"vert", "frag"}) {
                const SToolRun run = CompileBlock(blocks[i], entry, defined);
                EXPECT_TRUE(run.ok) << sample << ", block " << i + 1 << " of " << blocks.size() << ", entry "
                                    << entry << ", keywords " << KeywordList(defined) << ":\n"
                                    << run.output << "\n"
                                    << testsupport::NumberedLines(blocks[i]);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleCg, testing::ValuesIn(SampleNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The block preprocessed as Unity compiles it for one entry.
std::string Preprocessed(const std::string& block, const std::string& entry) {
    const testsupport::CTempDir dir("nuvl_cg");
    const std::string source = dir.File("block.hlsl");
    testsupport::WriteFile(source, block);
    const SToolRun run =
        Run(ShellQuoted(Tools().glslang) + " -E" + StageOptions(entry) + " " + ShellQuoted(source));
    EXPECT_TRUE(run.ok) << run.output;
    return run.output;
}

// The line after the header of the function `name` in a preprocessed text.
std::string BodyLineOf(const std::string& text, const std::string& name) {
    const size_t header = text.find(" " + name + "(");
    const size_t bodyStart = header == std::string::npos ? header : text.find('\n', header);
    if (bodyStart == std::string::npos) {
        return "no function " + name;
    }
    return text.substr(bodyStart + 1, text.find('\n', bodyStart + 1) - bodyStart - 1);
}

// The shader's output holds one CGPROGRAM block, which compiles for both entries.
void ExpectOneBlockCompilesForBothStages(const std::string& shader, const std::string& name) {
    const SCallResult result = Call(shader, name, {});
    ASSERT_TRUE(result.succeeded) << result.Log();
    const std::vector<std::string> blocks = ProgramBlocks(result.text);
    ASSERT_EQ(blocks.size(), 1u);
    for (const char* entry : {"vert", "frag"}) {
        const SToolRun run = CompileBlock(blocks[0], entry, {});
        EXPECT_TRUE(run.ok) << entry << ":\n" << run.output << "\n" << testsupport::NumberedLines(blocks[0]);
    }
}

// The forms that follow the types of expressions: products of negated and
// scaled matrices, constructors of vectors, a diagonal matrix of a long
// scalar, vector comparisons, the two
// arc tangents and names that the Cg text uses itself. The engine's compiler
// rejects a constructor with too many components and a vector condition.
TEST_F(ToolTest, TypedFormsCompileForBothStages) {
    const std::string shader = R"(#version 1
nuvl "Typed"
{
	pass Geometry_Opaque
	{
		attribute { vec3 position : VS_POSITION; vec2 uv : VS_UV; }
		output vertex { vec4 clipPos : VS_OUT_POSITION; vec2 texCoord; }
		shader vertex
		{
			void main()
			{
				mat4 m = KOR_MATRIX_W;
				vec4 p = vec4(position, 1.0);
				clipPos = -m * p + (-m) * p + p * -m + (m * 0.5) * p + vec4(vec4(1.0));
				texCoord = vec2(clipPos) + vec2(p.xyz);
			}
		}
		input fragment { vec2 texCoord; }
		output fragment { vec4 color : FS_COLOR; }
		shader fragment
		{
			float lerp(float a, float b) { return a - b; }
			void main()
			{
				vec2 q = texCoord;
				ivec2 cell = ivec2(q * 8.0);
				float frac = fract(q.x) + atan(q.x) + atan(q.y, q.x) + lerp(q.x, q.y);
				vec4 a = vec4(q, q);
				if (a == vec4(1.0)) { frac = frac + 1.0; }
				if (q != vec2(cell) && frac > 0.0) { frac = mix(frac, 2.0, 0.5); }
				frac = frac + mat2(mat2(q.x)[0].x + mat2(q.y)[1].y + q.x * q.y)[1].y;
				color = vec4(frac) + a;
			}
		}
	}
}
)";
    ExpectOneBlockCompilesForBothStages(shader, "typed.nuvl");
}

// Locals of the entry functions that hide stage variables, in a block, a for
// clause and an initialiser that still reads the stage variable, and a
// program's own names that the ShaderLab text uses itself (its structs,
// entry functions, their variables and the struct constructors).
TEST_F(ToolTest, HidingLocalsAndNamesOfTheTextCompileForBothStages) {
    const std::string shader = R"(#version 1
nuvl "Hiding"
{
	pass Geometry_Opaque
	{
		attribute { vec3 position : VS_POSITION; vec2 uv : VS_UV; }
		output vertex { vec4 clipPos : VS_OUT_POSITION; vec2 texCoord; }
		shader vertex
		{
			void main()
			{
				vec3 position = position * 2.0;
				for (float uv = 0.0; uv < 1.0; uv += 0.5) { position.x += uv; }
				if (uv.x > 0.5) { vec4 clipPos = vec4(position, 1.0); texCoord = clipPos.xy; }
				clipPos = vec4(position, 1.0);
				texCoord = uv;
			}
		}
		input fragment { vec2 texCoord; }
		output fragment { vec4 color : FS_COLOR; }
		shader fragment
		{
			struct v2f { vec3 KorResult; };
			float appdata = 0.5;
			vec3 vert(v2f KorOutput) { return KorOutput.KorResult * appdata; }
			float korMake_v2f(float frag) { return frag; }
			void main()
			{
				vec2 texCoord = texCoord * 2.0;
				v2f f2s = v2f(vec3(texCoord, 1.0));
				float KorInput = korMake_v2f(texCoord.x);
				color = vec4(vert(f2s), KorInput);
			}
		}
	}
}
)";
    ExpectOneBlockCompilesForBothStages(shader, "hiding.nuvl");
}

// The sample's host library is printed once in its block and included by both
// stages: each stage's compile reads the texture in that stage's form (the
// stand-in header's expansions of the level-0 and the implicit-level macro).
TEST_F(ToolTest, LibraryOfBothStagesReadsByTheStageBeingCompiled) {
    const SCallResult result =
        Call(ReadFile(SamplePath("shared_tint")), "shared_tint.nuvl", SampleLibraries());
    ASSERT_TRUE(result.succeeded) << result.Log();
    const std::vector<std::string> blocks = ProgramBlocks(result.text);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(BodyLineOf(Preprocessed(blocks[0], "vert"), "Tinted"),
              "    return t . SampleLevel(samplert, uv, 0)* tint;");
    EXPECT_EQ(BodyLineOf(Preprocessed(blocks[0], "frag"), "Tinted"),
              "    return t . SampleGrad(samplert, uv, ddx(uv), ddy(uv))* tint;");
}

// --- the checks themselves ---

TEST(CgBlocks, AreTheLinesBetweenCgprogramAndEndcg) {
    EXPECT_EQ(ProgramBlocks("Pass\n{\n\tCGPROGRAM\n\tfloat a;\n\tENDCG\n}\nPass\n{\n\t\tCGPROGRAM\n"
                            "#define X 1\n\t\tENDCG\n\tCGPROGRAM\n\tfloat b;\n"),
              (std::vector<std::string>{"\tfloat a;\n", "#define X 1\n"}));
}

TEST(CgBlocks, KeywordsComeFromTheVariantLines) {
    EXPECT_EQ(BlockKeywords("\t#pragma vertex vert\n\t#pragma shader_feature _ USE_RIM\n"
                            "\t#pragma multi_compile __ FOG_A FOG_B\n\t#pragma shader_feature USE_RIM\n"
                            "\t#pragma multi_compile_fwdbase nolightmap novertexlight\n"
                            "\t// #pragma shader_feature IN_A_COMMENT\n"),
              (std::set<std::string>{"FOG_A", "FOG_B", "SHADOWS_SCREEN", "USE_RIM"}));
    EXPECT_TRUE(BlockKeywords("\t#pragma vertex vert\n\t#pragma fragment frag\n").empty());
}

// Hand-written blocks of the shape the ShaderLab back end prints, showing that
// the stand-in headers and the tools reject what the engine's compiler rejects.
struct SStandInCase : testsupport::SLabelledCase {
    const char* declarations;
    const char* vertexBody;
    const char* fragmentBody;
    bool vertAccepted;
    bool fragAccepted;
};

std::string StandInBlock(const SStandInCase& c) {
    return std::string(R"(
	#pragma vertex vert
	#pragma fragment frag
	#include "UnityCG.cginc"
	#include "Lighting.cginc"
	#include "AutoLight.cginc"
	struct appdata
	{
		float3 position : POSITION;
		float2 uv : TEXCOORD0;
	};
	struct v2f
	{
		float4 clipPos : SV_POSITION;
		float2 uv : TEXCOORD0;
	};
	struct f2s
	{
		float4 color : SV_Target0;
	};
)") + c.declarations +
           R"(
	v2f vert (appdata KorInput)
	{
		v2f KorOutput;
		KorOutput.clipPos = mul(UNITY_MATRIX_P, mul(UNITY_MATRIX_V, mul(unity_ObjectToWorld, float4(KorInput.position, 1.0))));
		KorOutput.uv = KorInput.uv;
)" + c.vertexBody +
           R"(
		return KorOutput;
	}
	f2s frag (v2f KorInput)
	{
		f2s KorOutput;
		KorOutput.color = _LightColor0;
)" + c.fragmentBody +
           R"(
		return KorOutput;
	}
)";
}

class StandInTest : public ToolTest, public testing::WithParamInterface<SStandInCase> {};

TEST_P(StandInTest, VerdictPerEntry) {
    const SStandInCase& c = GetParam();
    const std::string block = StandInBlock(c);
    const SToolRun vert = CompileBlock(block, "vert", {});
    EXPECT_EQ(vert.ok, c.vertAccepted) << vert.output << testsupport::NumberedLines(block);
    const SToolRun frag = CompileBlock(block, "frag", {});
    EXPECT_EQ(frag.ok, c.fragAccepted) << frag.output << testsupport::NumberedLines(block);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, StandInTest,
    testing::Values(
        SStandInCase{"engine names", "\tUNITY_DECLARE_TEXCUBE(_Sky);\n",
                     "\t\tKorOutput.clipPos.x += _Time.y + unity_LightmapST.x + _WorldSpaceLightPos0.x;\n"
                     "\t\tKorOutput.clipPos = mul(unity_WorldToObject, KorOutput.clipPos);\n",
                     "\t\tKorOutput.color += UNITY_SAMPLE_TEXCUBE_LOD(unity_SpecCube0, KorInput.clipPos.xyz, "
                     "UNITY_SPECCUBE_LOD_STEPS);\n"
                     "\t\tKorOutput.color += UNITY_SAMPLE_TEXCUBE(_Sky, float3(_WorldSpaceCameraPos));\n"
                     "\t\tKorOutput.color += ComputeScreenPos(KorInput.clipPos);\n",
                     true, true},
        SStandInCase{"texture read with derivatives", "\tUNITY_DECLARE_TEX2D(_Height);\n",
                     "\t\tKorOutput.clipPos.y += UNITY_SAMPLE_TEX2D(_Height, KorInput.uv).r;\n",
                     "\t\tKorOutput.color *= UNITY_SAMPLE_TEX2D(_Height, KorInput.uv);\n", false, true},
        SStandInCase{"texture read at a level", "\tUNITY_DECLARE_TEX2D(_Height);\n",
                     "\t\tKorOutput.clipPos.y += UNITY_SAMPLE_TEX2D_LOD(_Height, KorInput.uv, 0).r;\n", "",
                     true, true},
        SStandInCase{"assigned uniform", "\tuint4 bi;\n", "\t\tbi = uint4(0, 1, 2, 3);\n", "", false, false},
        SStandInCase{"static global", "\tstatic uint4 bi;\n", "\t\tbi = uint4(0, 1, 2, 3);\n", "", true,
                     true},
        SStandInCase{
            "sampler parameter",
            "\tUNITY_DECLARE_TEX2D(_MainTex);\n"
            "\tfloat4 Tap(sampler2D t, float2 uv)\n\t{\n\t\treturn UNITY_SAMPLE_TEX2D(t, uv);\n\t}\n",
            "", "\t\tKorOutput.color = Tap(_MainTex, KorInput.uv);\n", false, false},
        SStandInCase{
            "texture passed on",
            "\tUNITY_DECLARE_TEX2D(_MainTex);\n"
            "\tfloat4 Tap(UNITY_ARGS_TEX2D(t), float2 uv)\n\t{\n\t\treturn UNITY_SAMPLE_TEX2D(t, uv);\n"
            "\t}\n",
            "", "\t\tKorOutput.color = Tap(UNITY_PASS_TEX2D(_MainTex), KorInput.uv);\n", true, true},
        SStandInCase{"camera position as a vector of four", "",
                     "\t\tfloat4 c = _WorldSpaceCameraPos;\n\t\tKorOutput.clipPos += c;\n", "", false, false},
        SStandInCase{"undefined function", "", "", "\t\tKorOutput.color = Shade(KorInput.uv);\n", false,
                     false}),
    [](const testing::TestParamInfo<SStandInCase>& info) {
        std::string name;
        for (const char* p = info.param.label; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

}  // namespace

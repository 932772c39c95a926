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
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/CaseLabel.h"
#include "support/CommandRun.h"
#include "support/EntryCall.h"
#include "support/TempDir.h"

namespace {

using testsupport::Call;
using testsupport::ReadFile;
using testsupport::SampleLibraries;
using testsupport::SampleNames;
using testsupport::SamplePath;
using testsupport::SCallResult;
using testsupport::ShellQuoted;

const std::string kIncludeDir = std::string(NUVL_SOURCE_DIR) + "/tests/cg/include";

// The full path of an executable found on PATH, or "" when there is none.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return "";
}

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

std::string Trimmed(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The text between each line "CGPROGRAM" and the next line "ENDCG".
std::vector<std::string> ProgramBlocks(const std::string& document) {
    std::vector<std::string> blocks;
    std::istringstream in(document);
    std::string block;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        const std::string trimmed = Trimmed(line);
        if (!inside && trimmed == "CGPROGRAM") {
            inside = true;
            block.clear();
        } else if (inside && trimmed == "ENDCG") {
            inside = false;
            blocks.push_back(block);
        } else if (inside) {
            block += line + "\n";
        }
    }
    return blocks;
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

// Compiles one block for one entry ("vert" or "frag") with the given keywords
// defined; the result says what the tools said when it is not accepted.
SToolRun CompileBlock(const std::string& block, const std::string& entry,
                      const std::set<std::string>& keywords) {
    const testsupport::CTempDir dir("nuvl_cg");
    const std::string source = dir.File("block.hlsl");
    const std::string binary = dir.File("block.spv");
    testsupport::WriteFile(source, block);
    std::string command = ShellQuoted(Tools().glslang) + " -V -D -e " + entry + " -S " + entry + " -I" +
                          ShellQuoted(kIncludeDir) + " -o " + ShellQuoted(binary);
    for (const std::string& keyword : keywords) {
        command += " -D" + keyword;
    }
    SToolRun run = Run(command + " " + ShellQuoted(source));
    if (run.ok) {
        run = Run(ShellQuoted(Tools().spirvVal) + " " + ShellQuoted(binary));
    }
    return run;
}

// The block with numbered lines, for reading the tools' line numbers.
std::string Numbered(const std::string& block) {
    std::istringstream in(block);
    std::string out;
    int number = 1;
    for (std::string line; std::getline(in, line); ++number) {
        out += std::to_string(number) + ":" + line + "\n";
    }
    return out;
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
        if (!Tools().Missing().empty()) {
            GTEST_SKIP() << Tools().Missing();
        }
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
                                    << Numbered(blocks[i]);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleCg, testing::ValuesIn(SampleNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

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
    EXPECT_EQ(vert.ok, c.vertAccepted) << vert.output << Numbered(block);
    const SToolRun frag = CompileBlock(block, "frag", {});
    EXPECT_EQ(frag.ok, c.fragAccepted) << frag.output << Numbered(block);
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

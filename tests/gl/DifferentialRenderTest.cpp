// Each pass of each judged shader drawn twice by llvmpipe into a small float
// target, and the two pictures compared channel by channel:
// - from its GLSL 4.30 stages;
// - from its ShaderLab CGPROGRAM block, each stage compiled by glslang's HLSL
//   front end to SPIR-V (with the stand-in engine headers of tests/cg/include
//   and the stage define that Unity sets) and turned back into GLSL by
//   spirv-cross.
// Both draws see the same scene: identity matrices, the same values of the
// engine's built-in uniforms under each back end's names, every user uniform
// at its declared default, the same vertex data, and a 1x1 white texture on
// every sampler. The pictures agree within 1e-3 except where the two platform
// libraries differ by design; those differences are listed below.
//
// The tests fail, not skip, when a tool is missing and the environment
// requires it: NUVL_REQUIRE_LLVMPIPE, NUVL_REQUIRE_GLSLANG and
// NUVL_REQUIRE_SPIRV_CROSS, which CI sets to 1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CgBlocks.h"
#include "GLSLStages.h"
#include "gl/DrawScene.h"
#include "gl/EGLContext.h"
#include "gl/GLProgram.h"
#include "gl/JudgedShaders.h"
#include "support/CommandRun.h"
#include "support/NumberedLines.h"
#include "support/RequiredTool.h"
#include "support/TempDir.h"

namespace {

using gcommon::EShaderStage;
using gltest::SJudgedShader;
using shaderengine::SCustomShaderRenderPass;
using testsupport::ShellQuoted;

constexpr float kTolerance = 1e-3f;

// --- where the platform libraries differ by design ---

// The gamma functions: the GLSL platform library converts between colour spaces, the ShaderLab one leaves
// the colour as it is (Unity converts itself). The GLSL draw uses their identity form. The same
// conversion in the GLSL texture reads (korTexture raises the texel to 2.2) leaves the white texture white.
const char* const kGammaFunctions[] = {"korGammatoLinear", "korLineartoGamma"};

// The engine's instance data: the GLSL platform library reads each instance's world matrix, UV transform
// and colour from the instance-data texture, which has no ShaderLab counterpart. A pass whose stages
// read it is drawn both ways but not compared.
const char* const kInstanceDataUniform = "KOR_INSTANCE_DATA_MAP";

// A shader's own platform branches: a shader may test NUVL_PLATFORM_UNITY to do something else on Unity
// (the sample normal_lightmap decodes its normal map only there). The GLSL draw takes the Unity branch.
const char* const kGLSLPlatformDefine = "#define NUVL_PLATFORM_KORVANTE\n";
const char* const kUnityPlatformDefine = "#define NUVL_PLATFORM_UNITY\n";

// The GLSL text as the GLSL draw uses it: each gamma function's body replaced by its identity form, and
// the ShaderLab platform macro defined beside the GLSL one.
std::string AsDrawn(std::string code) {
    const std::size_t define = code.find(kGLSLPlatformDefine);
    if (define != std::string::npos) {
        code.insert(define + std::strlen(kGLSLPlatformDefine), kUnityPlatformDefine);
    }
    for (const char* function : kGammaFunctions) {
        const std::string head = std::string("vec4 ") + function + "(vec4 SrcCol)\n{\n";
        const std::size_t at = code.find(head);
        if (at == std::string::npos) {
            continue;
        }
        const std::size_t bodyStart = at + head.size();
        const std::size_t bodyEnd = code.find("\n}\n", bodyStart);
        if (bodyEnd != std::string::npos) {
            code.replace(bodyStart, bodyEnd - bodyStart, "\treturn SrcCol;");
        }
    }
    return code;
}

// --- the scene ---

const std::vector<float> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The engine's built-in uniforms under both back ends' names. ShaderLab prints KOR_LIGHT_DIR as
// (-1.0) * _WorldSpaceLightPos0, KOR_TIME as _Time.y (Unity's _Time is t/20, t, 2t, 3t), and the mip
// counts as UNITY_SPECCUBE_LOD_STEPS, which the stand-in headers define as 6. The shadow and instance
// parameters have no ShaderLab name.
struct SBuiltInValue {
    const char* engine;
    std::vector<float> glsl;
    const char* unity;
    std::vector<float> unityValue;
};

const SBuiltInValue kBuiltInValues[] = {
    {"KOR_MATRIX_W", kIdentity, "unity_ObjectToWorld", kIdentity},
    {"KOR_MATRIX_V", kIdentity, "UNITY_MATRIX_V", kIdentity},
    {"KOR_MATRIX_P", kIdentity, "UNITY_MATRIX_P", kIdentity},
    {"KOR_MATRIX_INV_W", kIdentity, "unity_WorldToObject", kIdentity},
    {"KOR_MATRIX_INV_V", kIdentity, "unity_CameraToWorld", kIdentity},
    {"KOR_MATRIX_INV_P", kIdentity, "unity_CameraInvProjection", kIdentity},
    {"KOR_MATRIX_SHADOW_VP", kIdentity, "unity_WorldToShadow", kIdentity},
    {"KOR_CAMERA_POS", {0.5f, 1.0f, -2.0f, 1.0f}, "_WorldSpaceCameraPos", {0.5f, 1.0f, -2.0f}},
    {"KOR_LIGHT_COLOR", {0.9f, 0.8f, 0.6f, 1.0f}, "_LightColor0", {0.9f, 0.8f, 0.6f, 1.0f}},
    {"KOR_LIGHT_DIR",
     {0.267f, -0.535f, 0.802f, 0.0f},
     "_WorldSpaceLightPos0",
     {-0.267f, 0.535f, -0.802f, -0.0f}},
    {"KOR_TIME", {1.5f}, "_Time", {0.075f, 1.5f, 3.0f, 4.5f}},
    {"KOR_REFLECTIONCUBE_MIPCOUNT", {6.0f}, "", {}},
    {"KOR_IBL_SPECULAR_MIPCOUNT", {6.0f}, "", {}},
    {"KOR_LIGHTMAP_ST", {0.5f, 0.5f, 0.25f, 0.25f}, "unity_LightmapST", {0.5f, 0.5f, 0.25f, 0.25f}},
    {"KOR_SHADOW_PARAM_0", {0.0f, 0.0f, 0.0f, 0.0f}, "", {}},
    {"KOR_SHADOW_PARAM_1", {0.0f, 0.0f, 0.0f, 0.0f}, "", {}},
    {"KOR_INSTANCE_DATA_PARAM_0", {1.0f, 1.0f, 0.0f, 0.0f}, "", {}},
    {"KOR_INSTANCE_DATA_PARAM_1", {1.0f, 1.0f, 0.0f, 0.0f}, "", {}},
};

// The skinning palette of the GLSL vertex stage: every bone the identity, as three rows of a 4x3 matrix.
const char* const kBonePalette = "g_KOR_Matrix4x3Array_vertex";

// The user uniforms of a pass at their declared defaults, by NUVL name.
using SUserValues = std::map<std::string, std::vector<float>>;

SUserValues UserValues(const SCustomShaderRenderPass& pass) {
    SUserValues values;
    for (const auto& [stage, record] : pass.stages) {
        for (const auto& uniform : record->uniforms) {
            if (uniform->isBuiltIn) {
                continue;
            }
            std::vector<float> value(uniform->data.size() / 4);
            std::memcpy(value.data(), uniform->data.data(), value.size() * 4);
            values.emplace(uniform->name, value);
        }
    }
    return values;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A GLSL 4.30 uniform by its block member name: a built-in under its stage name (KOR_TIME_fragment), a
// user value under its NUVL name or a stage name of it, the paddings and the bone palette.
bool GLSLUniform(const SUserValues& user, const std::string& name, int element, std::vector<float>& value) {
    if (name.compare(0, 11, "KOR_PADDING") == 0) {
        value = {0.0f};
        return true;
    }
    if (name == kBonePalette) {
        value = {0.0f, 0.0f, 0.0f, 0.0f};
        value[static_cast<std::size_t>(element % 3)] = 1.0f;
        return true;
    }
    std::vector<std::string> names = {name};
    for (const char* suffix : {"_vertex", "_fragment"}) {
        if (EndsWith(name, suffix)) {
            names.push_back(name.substr(0, name.size() - std::strlen(suffix)));
        }
    }
    for (const std::string& candidate : names) {
        if (const auto found = user.find(candidate); found != user.end()) {
            value = found->second;
            return true;
        }
        for (const SBuiltInValue& row : kBuiltInValues) {
            if (candidate == row.engine) {
                value = row.glsl;
                return true;
            }
        }
    }
    return false;
}

// A uniform of the Cg draw: an engine variable of the stand-in headers, or a user value under its NUVL
// name.
bool CgUniform(const SUserValues& user, const std::string& name, std::vector<float>& value) {
    if (const auto found = user.find(name); found != user.end()) {
        value = found->second;
        return true;
    }
    for (const SBuiltInValue& row : kBuiltInValues) {
        if (name == row.unity) {
            value = row.unityValue;
            return true;
        }
    }
    return false;
}

// The semantic of each attribute of the pass's vertex stage, by NUVL name.
std::map<std::string, int> AttributeSemantics(const SCustomShaderRenderPass& pass) {
    std::map<std::string, int> semantics;
    for (const auto& attribute : pass.stages.at(EShaderStage::Vertex)->attributes) {
        semantics.emplace(attribute->name, static_cast<int>(attribute->semantic));
    }
    return semantics;
}

// The engine's attribute names (KOR_Pos) by semantic.
int EngineAttributeSemantic(const std::string& name) {
    static const shaderengine::CCommonCompileParam tables;
    for (const auto& [semantic, row] : tables.GetVertexFormatMap()) {
        if (std::get<3>(row) == name) {
            return static_cast<int>(semantic);
        }
    }
    return -1;
}

// The colour outputs of the fragment stage in declaration order; the i-th is written to target i, as
// ShaderLab numbers its SV_Target outputs.
std::vector<std::string> ColorOutputs(const SCustomShaderRenderPass& pass) {
    std::vector<std::string> outputs;
    for (const auto& output : pass.stages.at(EShaderStage::Fragment)->outputs) {
        const int semantic = static_cast<int>(output->semantic);
        if (semantic >= static_cast<int>(shaderengine::ESemantic::FS_COLOR) &&
            semantic <= static_cast<int>(shaderengine::ESemantic::FS_COLOR9)) {
            outputs.push_back(output->name);
        }
    }
    return outputs;
}

// --- the tools ---

struct STools {
    std::string glslang = testsupport::FindOnPath("glslangValidator");
    std::string spirvCross = testsupport::FindOnPath("spirv-cross");
};

const STools& Tools() {
    static const STools tools;
    return tools;
}

// One stage of a CGPROGRAM block as GLSL 4.30: glslang's HLSL front end with the stage's entry and define,
// then spirv-cross. False with the tools' output in `text`.
bool CgStageAsGLSL(const std::string& block, EShaderStage stage, std::string& text) {
    const testsupport::CTempDir dir("nuvl_render");
    const bool vertex = stage == EShaderStage::Vertex;
    const std::string entry = vertex ? "vert" : "frag";
    const std::string source = dir.File("block.hlsl");
    const std::string binary = dir.File("block.spv");
    const std::string glsl = dir.File("block.glsl");
    testsupport::WriteFile(source, block);
    testsupport::SCommandRun run = testsupport::RunCommand(
        ShellQuoted(Tools().glslang) + " -D -V -e " + entry + " -S " + entry +
        (vertex ? " -DSHADER_STAGE_VERTEX" : " -DSHADER_STAGE_FRAGMENT") + " -I" +
        ShellQuoted(testsupport::CgIncludeDir()) + " -o " + ShellQuoted(binary) + " " + ShellQuoted(source));
    if (run.exitCode != 0) {
        text = "glslangValidator, entry " + entry + ":\n" + run.out + run.err;
        return false;
    }
    run = testsupport::RunCommand(ShellQuoted(Tools().spirvCross) + " --version 430 --no-es --output " +
                                  ShellQuoted(glsl) + " " + ShellQuoted(binary));
    if (run.exitCode != 0) {
        text = "spirv-cross, entry " + entry + ":\n" + run.out + run.err;
        return false;
    }
    text = testsupport::ReadFile(glsl);
    return true;
}

// --- drawing and comparing ---

struct SDrawn {
    std::vector<gltest::SImage> images;
    std::string failure;  // empty when the draw succeeded
};

SDrawn DrawProgram(const gltest::SGLFunctions& gl, gltest::CDrawScene& scene, const std::string& vertex,
                   const std::string& fragment, const std::vector<std::string>& colorOutputs,
                   const gltest::SDrawInputs& inputs) {
    SDrawn drawn;
    std::string vertexLog;
    std::string fragmentLog;
    const GLuint vs = gltest::CompileStage(gl, GL_VERTEX_SHADER, vertex, vertexLog);
    const GLuint fs = gltest::CompileStage(gl, GL_FRAGMENT_SHADER, fragment, fragmentLog);
    if (vs == 0 || fs == 0) {
        drawn.failure =
            (vs == 0 ? "vertex stage: " + vertexLog + "\n" + testsupport::NumberedLines(vertex)
                     : "fragment stage: " + fragmentLog + "\n" + testsupport::NumberedLines(fragment));
        if (vs != 0) {
            gl.DeleteShader(vs);
        }
        if (fs != 0) {
            gl.DeleteShader(fs);
        }
        return drawn;
    }
    std::string linkLog;
    const GLuint program = gltest::LinkProgram(
        gl, vs, fs,
        [&](GLuint linked) {
            for (std::size_t target = 0; target < colorOutputs.size(); ++target) {
                if (colorOutputs[target].empty()) {
                    continue;  // the text gives the output its location
                }
                gl.BindFragDataLocation(linked, static_cast<GLuint>(target), colorOutputs[target].c_str());
            }
        },
        linkLog);
    if (program == 0) {
        drawn.failure = "link: " + linkLog;
        return drawn;
    }
    if (!scene.Draw(program, inputs, static_cast<int>(colorOutputs.size()), drawn.images, drawn.failure)) {
        drawn.failure = "draw: " + drawn.failure;
    }
    gl.DeleteProgram(program);
    return drawn;
}

// Whether some channel of the pictures differs from the clear colour.
bool WritesSomething(const std::vector<gltest::SImage>& images) {
    for (const gltest::SImage& image : images) {
        for (std::size_t at = 0; at < image.size(); ++at) {
            if (image[at] != gltest::CDrawScene::kClearColor[at % 4]) {
                return true;
            }
        }
    }
    return false;
}

// Empty when the pictures agree within the tolerance; otherwise the first differing channels.
std::string Compare(const std::vector<gltest::SImage>& glsl, const std::vector<gltest::SImage>& cg) {
    static const char kChannels[] = "rgba";
    std::string differences;
    int shown = 0;
    int count = 0;
    for (std::size_t target = 0; target < glsl.size(); ++target) {
        for (std::size_t at = 0; at < glsl[target].size(); ++at) {
            const float a = glsl[target][at];
            const float b = cg[target][at];
            if (std::fabs(a - b) <= kTolerance) {
                continue;  // NaN on either side never agrees
            }
            ++count;
            if (shown++ < 8) {
                const std::size_t pixel = at / 4;
                differences += "target " + std::to_string(target) + " pixel (" +
                               std::to_string(pixel % gltest::CDrawScene::kSize) + ", " +
                               std::to_string(pixel / gltest::CDrawScene::kSize) + ") " + kChannels[at % 4] +
                               ": GLSL " + std::to_string(a) + ", Cg " + std::to_string(b) + "\n";
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " channels differ by more than 1e-3:\n" + differences;
}

using DifferentialRender = testing::TestWithParam<SJudgedShader>;

TEST_P(DifferentialRender, BothBackEndsDrawTheSamePictureInEveryPass) {
    NUVL_REQUIRE_TOOL(
        "NUVL_REQUIRE_GLSLANG",
        Tools().glslang.empty() ? "glslangValidator is not on PATH (Debian package glslang-tools)" : "");
    NUVL_REQUIRE_TOOL(
        "NUVL_REQUIRE_SPIRV_CROSS",
        Tools().spirvCross.empty() ? "spirv-cross is not on PATH (Debian package spirv-cross)" : "");
    const gltest::CEGLContext context(gltest::EContextApi::GL43Core);
    NUVL_REQUIRE_TOOL("NUVL_REQUIRE_LLVMPIPE", context.Failure());
    const gltest::SGLFunctions& gl = context.GL();
    gltest::CDrawScene scene(gl);

    const SJudgedShader& shader = GetParam();
    const std::string source = testsupport::ReadFile(shader.path);
    const testsupport::SGLSLShader glsl =
        testsupport::GenerateGLSL(source, shader.name + ".nuvl", testsupport::SampleLibraries(), false, 0);
    ASSERT_NE(glsl.descriptor, nullptr) << glsl.failure;
    const testsupport::SCallResult lab =
        testsupport::Call(source, shader.name + ".nuvl", testsupport::SampleLibraries());
    ASSERT_TRUE(lab.succeeded) << lab.Log();
    const std::vector<std::string> blocks = testsupport::ProgramBlocks(lab.text);
    const auto& passes = glsl.descriptor->passes;
    ASSERT_EQ(blocks.size(), passes.size()) << "one CGPROGRAM block per pass";

    for (std::size_t index = 0; index < passes.size(); ++index) {
        const SCustomShaderRenderPass& pass = std::get<0>(passes[index]);
        const std::string name = "pass" + std::to_string(index);
        SCOPED_TRACE(testsupport::StageFileName(index, pass, EShaderStage::Vertex));
        const auto fail = [](const std::string& detail) { ADD_FAILURE() << detail; };
        const SUserValues user = UserValues(pass);
        const std::map<std::string, int> semantics = AttributeSemantics(pass);
        const std::vector<std::string> colorOutputs = ColorOutputs(pass);

        const std::string& vertex = pass.stages.at(EShaderStage::Vertex)->code;
        const std::string& fragment = pass.stages.at(EShaderStage::Fragment)->code;
        gltest::SDrawInputs glslInputs;
        glslInputs.uniform = [&](const std::string& uniform, int element, std::vector<float>& value) {
            return GLSLUniform(user, uniform, element, value);
        };
        glslInputs.attribute = EngineAttributeSemantic;
        const SDrawn fromGLSL =
            DrawProgram(gl, scene, AsDrawn(vertex), AsDrawn(fragment), colorOutputs, glslInputs);
        if (!fromGLSL.failure.empty()) {
            fail("the GLSL 4.30 draw fails: " + fromGLSL.failure);
            continue;
        }

        std::string cgVertex;
        std::string cgFragment;
        if (!CgStageAsGLSL(blocks[index], EShaderStage::Vertex, cgVertex) ||
            !CgStageAsGLSL(blocks[index], EShaderStage::Fragment, cgFragment)) {
            fail("the Cg block does not compile: " + (cgFragment.empty() ? cgVertex : cgFragment) + "\n" +
                 testsupport::NumberedLines(blocks[index]));
            continue;
        }
        gltest::SDrawInputs cgInputs;
        cgInputs.uniform = [&](const std::string& uniform, int, std::vector<float>& value) {
            return CgUniform(user, uniform, value);
        };
        cgInputs.attribute = [&](const std::string& attribute) {
            // glslang names the vertex inputs after the entry's parameter and the member: KorInput_<name>.
            const std::string prefix = "KorInput_";
            const auto found = attribute.compare(0, prefix.size(), prefix) == 0
                                   ? semantics.find(attribute.substr(prefix.size()))
                                   : semantics.end();
            return found == semantics.end() ? -1 : found->second;
        };
        // spirv-cross gives each output the location of its SV_Target number.
        const std::vector<std::string> cgOutputs(colorOutputs.size());
        const SDrawn fromCg = DrawProgram(gl, scene, cgVertex, cgFragment, cgOutputs, cgInputs);
        if (!fromCg.failure.empty()) {
            fail("the Cg draw fails: " + fromCg.failure);
            continue;
        }
        if (vertex.find(kInstanceDataUniform) != std::string::npos ||
            fragment.find(kInstanceDataUniform) != std::string::npos) {
            continue;  // the engine's instance data: drawn, not compared
        }
        if (!WritesSomething(fromGLSL.images)) {
            fail("the GLSL 4.30 draw leaves every target as it was cleared, so a comparison proves nothing");
            continue;
        }
        const std::string differences = Compare(fromGLSL.images, fromCg.images);
        if (!differences.empty()) {
            fail(differences + "\nGLSL 4.30 vertex stage:\n" + testsupport::NumberedLines(vertex) +
                 "\nGLSL 4.30 fragment stage:\n" + testsupport::NumberedLines(fragment) + "\nCg block:\n" +
                 testsupport::NumberedLines(blocks[index]) + "\nCg vertex stage through SPIR-V:\n" +
                 cgVertex + "\nCg fragment stage through SPIR-V:\n" + cgFragment);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shaders, DifferentialRender, testing::ValuesIn(gltest::JudgedShaders()),
                         gltest::SJudgedShaderName());

// --- the exceptions themselves ---

TEST(PlatformDifferences, TheGLSLDrawUsesIdentityGammaAndTheUnityPlatformBranches) {
    const std::string code =
        "#version 430 core\n#define NUVL_PLATFORM_KORVANTE\n#define NUVL_COLOR_SPACE_IS_LINEAR\n"
        "vec4 korGammatoLinear(vec4 SrcCol)\n{\n\treturn vec4(pow(SrcCol.rgb, vec3(2.2)), SrcCol.a);\n}\n"
        "vec4 korLineartoGamma(vec4 SrcCol)\n{\n\treturn vec4(pow(SrcCol.rgb, vec3(1.0 / 2.2)), "
        "SrcCol.a);\n}\n"
        "vec4 korTexture(sampler2D tex, vec2 uv)\n{\n\treturn texture(tex, uv);\n}\n";
    EXPECT_EQ(AsDrawn(code),
              "#version 430 core\n#define NUVL_PLATFORM_KORVANTE\n#define NUVL_PLATFORM_UNITY\n"
              "#define NUVL_COLOR_SPACE_IS_LINEAR\n"
              "vec4 korGammatoLinear(vec4 SrcCol)\n{\n\treturn SrcCol;\n}\n"
              "vec4 korLineartoGamma(vec4 SrcCol)\n{\n\treturn SrcCol;\n}\n"
              "vec4 korTexture(sampler2D tex, vec2 uv)\n{\n\treturn texture(tex, uv);\n}\n");
}

TEST(SceneValues, EveryBuiltInUniformHasAValue) {
    const shaderengine::CCommonCompileParam tables;
    for (const auto& row : tables.GetBuiltInUniformValues()) {
        const std::string& engine = std::get<0>(row);
        const auto type = std::get<1>(row);
        if (type == gcommon::EShaderDataType::Sampler2D || type == gcommon::EShaderDataType::SamplerCube) {
            continue;  // every sampler reads the white texture
        }
        std::vector<float> value;
        EXPECT_TRUE(GLSLUniform({}, engine + "_fragment", 0, value)) << engine;
    }
}

}  // namespace

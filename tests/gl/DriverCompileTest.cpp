// The GLSL stages judged by a real OpenGL implementation, Mesa's llvmpipe
// through EGL without a window:
// - every pass's GLSL 4.30 vertex and fragment stages compile in a 4.3 core
//   context and link into one program;
// - every WebGL 1.0 stage compiles in an OpenGL ES 2.0 context after a
//   test-only step that makes GLSL 1.20 text GLSL ES 1.00 text (the version
//   line, and the default float precision that ES fragment stages need).
// Both targets are printed with the texture-LOD answer 0: llvmpipe's ES
// context has no texture-LOD extension.
//
// The tests fail, not skip, when EGL or llvmpipe is missing and the
// environment sets NUVL_REQUIRE_LLVMPIPE=1, as CI does.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GLSLStages.h"
#include "gl/EGLContext.h"
#include "gl/GLProgram.h"
#include "gl/JudgedShaders.h"
#include "support/NumberedLines.h"
#include "support/RequiredTool.h"

namespace {

using gcommon::EShaderStage;
using gltest::SJudgedShader;

// What GLSL ES 1.00 lacks of GLSL 1.20, and what the WebGL 1.0 text keeps all the same: an ES 2.0 driver
// rejects these, and only these, in a WebGL 1.0 stage.
struct SES100Gap {
    const char* construct;
    const char* error;  // a pattern of the driver's error line
};

const SES100Gap kES100Gaps[] = {
    {"transpose, a GLSL 1.20 built-in", R"(no function with name 'transpose')"},
    {"array constructors, GLSL 1.20", R"(array constructors forbidden in GLSL ES 1\.00)"},
    // With the LOD answer 0 the fragment stage has no extension lines, so GL_OES_standard_derivatives is
    // not enabled for the derivative built-ins.
    {"derivatives without the extension line",
     R"(no function with name 'dF(dx|dy)'|no function with name 'fwidth')"},
};

// The step that makes a WebGL 1.0 stage GLSL ES 1.00 text: "#version 100" for "#version 120", and a
// default precision after the version and extension lines.
std::string AsES100(const std::string& code) {
    const std::string version = "#version 120\n";
    if (code.compare(0, version.size(), version) != 0) {
        return code;
    }
    std::string text = "#version 100\n";
    std::size_t at = version.size();
    while (code.compare(at, 10, "#extension") == 0) {
        const std::size_t end = code.find('\n', at);
        at = end == std::string::npos ? code.size() : end + 1;
    }
    return text + code.substr(version.size(), at - version.size()) + "precision highp float;\n" +
           code.substr(at);
}

// The error lines of a driver's info log, each with the source line it names ("0:LINE(COLUMN): error:"),
// or -1 when it names none.
std::vector<std::pair<int, std::string>> ErrorLines(const std::string& log) {
    static const std::regex located(R"(^\d+:(\d+)\(\d+\): error:)");
    std::vector<std::pair<int, std::string>> errors;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.find("error") == std::string::npos) {
            continue;
        }
        std::smatch match;
        errors.emplace_back(std::regex_search(line, match, located) ? std::stoi(match[1]) : -1, line);
    }
    return errors;
}

// The gap an error line belongs to, or null.
const SES100Gap* GapOf(const std::string& error) {
    for (const SES100Gap& gap : kES100Gaps) {
        if (std::regex_search(error, std::regex(gap.error))) {
            return &gap;
        }
    }
    return nullptr;
}

using DriverTest = testing::TestWithParam<SJudgedShader>;

TEST_P(DriverTest, EveryGLSL430PassLinksIntoOneProgram) {
    const gltest::CEGLContext context(gltest::EContextApi::GL43Core);
    NUVL_REQUIRE_TOOL("NUVL_REQUIRE_LLVMPIPE", context.Failure());
    const gltest::SGLFunctions& gl = context.GL();
    const SJudgedShader& shader = GetParam();
    const testsupport::SGLSLShader glsl = testsupport::GenerateGLSL(
        testsupport::ReadFile(shader.path), shader.name + ".nuvl", testsupport::SampleLibraries(), false, 0);
    ASSERT_NE(glsl.descriptor, nullptr) << glsl.failure;
    const auto& passes = glsl.descriptor->passes;
    for (std::size_t index = 0; index < passes.size(); ++index) {
        const auto& pass = std::get<0>(passes[index]);
        const std::string vertexFile = testsupport::StageFileName(index, pass, EShaderStage::Vertex);
        const std::string& vertex = pass.stages.at(EShaderStage::Vertex)->code;
        const std::string& fragment = pass.stages.at(EShaderStage::Fragment)->code;
        std::string vertexLog;
        std::string fragmentLog;
        const GLuint vs = gltest::CompileStage(gl, GL_VERTEX_SHADER, vertex, vertexLog);
        const GLuint fs = gltest::CompileStage(gl, GL_FRAGMENT_SHADER, fragment, fragmentLog);
        if (vs == 0 || fs == 0) {
            ADD_FAILURE() << vertexFile << " and its fragment stage do not compile in " << context.Describe()
                          << ":\n"
                          << vertexLog << fragmentLog << "\n"
                          << (vs == 0 ? testsupport::NumberedLines(vertex)
                                      : testsupport::NumberedLines(fragment));
            continue;
        }
        std::string linkLog;
        const GLuint program = gltest::LinkProgram(gl, vs, fs, nullptr, linkLog);
        if (program == 0) {
            ADD_FAILURE() << "the stages of " << vertexFile << " do not link in " << context.Describe()
                          << ":\n"
                          << linkLog;
            continue;
        }
        gl.DeleteProgram(program);
    }
}

TEST_P(DriverTest, EveryWebGL10StageCompilesAsGLSLES100) {
    const gltest::CEGLContext context(gltest::EContextApi::GLES20);
    NUVL_REQUIRE_TOOL("NUVL_REQUIRE_LLVMPIPE", context.Failure());
    const gltest::SGLFunctions& gl = context.GL();
    const SJudgedShader& shader = GetParam();
    const testsupport::SGLSLShader glsl = testsupport::GenerateGLSL(
        testsupport::ReadFile(shader.path), shader.name + ".nuvl", testsupport::SampleLibraries(), true, 0);
    if (glsl.descriptor == nullptr) {
        // The target refuses a shader that it cannot take (several render targets) as the sample's golden
        // messages say; anything else is a fault.
        const std::string golden =
            std::string(NUVL_SOURCE_DIR) + "/tests/golden/webgl1/" + shader.name + "/messages.txt";
        ASSERT_TRUE(std::filesystem::exists(golden)) << glsl.failure;
        EXPECT_EQ(glsl.failure, testsupport::ReadFile(golden));
        return;
    }
    const auto& passes = glsl.descriptor->passes;
    for (std::size_t index = 0; index < passes.size(); ++index) {
        const auto& pass = std::get<0>(passes[index]);
        for (const auto& [stage, record] : pass.stages) {
            const std::string file = testsupport::StageFileName(index, pass, stage);
            const std::string text = AsES100(record->code);
            std::string log;
            const GLuint compiled = gltest::CompileStage(
                gl, stage == EShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER, text, log);
            if (compiled != 0) {
                gl.DeleteShader(compiled);
                continue;
            }
            // The driver reports more errors where it meets a gap (calls with an argument of the error
            // type, a global's initialiser that is no longer constant): every error of a source line that
            // holds a gap belongs to it.
            const auto errors = ErrorLines(log);
            std::set<int> gapLines;
            for (const auto& [line, error] : errors) {
                if (GapOf(error) != nullptr) {
                    gapLines.insert(line);
                }
            }
            std::string unexpected;
            for (const auto& [line, error] : errors) {
                if (line == -1 || gapLines.count(line) == 0) {
                    unexpected += error + "\n";
                }
            }
            if (unexpected.empty() && !errors.empty()) {
                continue;  // only the listed gaps of GLSL ES 1.00
            }
            ADD_FAILURE() << file << " does not compile as GLSL ES 1.00 in " << context.Describe()
                          << ", with errors other than the listed gaps:\n"
                          << unexpected << "\nwhole log:\n"
                          << log << "\n"
                          << testsupport::NumberedLines(text);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shaders, DriverTest, testing::ValuesIn(gltest::JudgedShaders()),
                         gltest::SJudgedShaderName());

// --- the test-only step and the gap table ---

TEST(ES100Step, ReplacesTheVersionAndAddsTheDefaultPrecisionAfterTheExtensionLines) {
    EXPECT_EQ(AsES100("#version 120\n#define IN attribute\nvoid main(){}\n"),
              "#version 100\nprecision highp float;\n#define IN attribute\nvoid main(){}\n");
    EXPECT_EQ(AsES100("#version 120\n#extension GL_EXT_shader_texture_lod : enable\n"
                      "#extension GL_OES_standard_derivatives: enable\n#define IN varying\n"),
              "#version 100\n#extension GL_EXT_shader_texture_lod : enable\n"
              "#extension GL_OES_standard_derivatives: enable\nprecision highp float;\n#define IN varying\n");
}

TEST(ES100Gaps, MatchOnlyTheirOwnErrors) {
    EXPECT_NE(GapOf("0:12(9): error: no function with name 'transpose'"), nullptr);
    EXPECT_NE(GapOf("0:40(17): error: no function with name 'dFdx'"), nullptr);
    EXPECT_EQ(GapOf("0:3(1): error: `gl_Position' redeclared"), nullptr);
    EXPECT_EQ(GapOf("0:7(2): error: no function with name 'korTextureCube'"), nullptr);
}

}  // namespace

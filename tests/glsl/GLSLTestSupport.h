#pragma once

// Shared by the GLSL back-end tests: the two targets as devices, NUVL text
// parsed with the front end, one generation with what it left behind, and
// glslangValidator as the judge of GLSL 4.30 stage texts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "glsl/CGLSLGenerator.h"
#include "graphics/CGraph.h"
#include "support/CaseLabel.h"
#include "support/CommandRun.h"
#include "support/JoinedMessages.h"
#include "support/TempDir.h"
#include "tools/GLSLPipeline.h"

namespace shaderengine::glsl_test {

using Libraries = std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>;
using Messages = std::vector<std::string>;
using Values = std::vector<std::shared_ptr<SCustomShaderValue>>;

// A device answer set: the WebGL 1.0 flag and the texture-LOD answer.
struct STarget : testsupport::SLabelledCase {
    bool webGL10;
    int32_t textureLod;
};

inline constexpr STarget kGLSL430{"GLSL430", false, 1};
inline constexpr STarget kWebGL10{"WebGL10", true, 1};
inline constexpr STarget kWebGL10NoLod{"WebGL10NoLod", true, 0};

// A device with a generator bound to it; the device outlives the generator.
struct SGLSLRig {
    graphgl::CGraph device;
    CGLSLGenerator generator;

    explicit SGLSLRig(const STarget& target)
        : device(target.webGL10, target.textureLod), generator(&device) {}
};

// Every vertex format the mesh can provide.
inline std::vector<gcommon::EVertexFormat> AllFormats() {
    std::vector<gcommon::EVertexFormat> formats;
    const CCommonCompileParam tables;
    for (const auto& [semantic, row] : tables.GetVertexFormatMap()) {
        formats.push_back(std::get<0>(row));
    }
    return formats;
}

using testsupport::JoinMessages;

// A shader file named "Test" with one Geometry_Opaque pass per body.
inline std::string ShaderText(const std::vector<std::string>& passBodies) {
    std::string text = "#version 1\nnuvl \"Test\"\n{\n";
    for (const std::string& body : passBodies) {
        text += "pass Geometry_Opaque\n{\n" + body + "\n}\n";
    }
    return text + "}\n";
}

// Null, with a test failure, when the front end rejects the text.
inline std::shared_ptr<SAstNUVLDescriptor> ParseShader(const std::string& text) {
    CShaderCompiler compiler;
    if (!compiler.Build(text, "Test") || compiler.GetFileType() != ENUVLFileType::Shader) {
        ADD_FAILURE() << "the front end rejects:\n"
                      << text << "\n"
                      << JoinMessages(compiler.GetCompileStatus()->errorMessages);
        return nullptr;
    }
    return compiler.GetNUVLDescriptor();
}

// The only pass of a shader holding one pass body.
inline std::shared_ptr<SASTShaderPassDescriptor> ParseOnePass(const std::string& body) {
    const auto descriptor = ParseShader(ShaderText({body}));
    if (!descriptor || descriptor->passes.size() != 1) {
        ADD_FAILURE() << "expected one pass";
        return nullptr;
    }
    return std::get<1>(descriptor->passes.front());
}

// The blocks of one stage of a one-pass shader; an empty record when the
// pass has none for the stage.
inline std::shared_ptr<SASTShader> ParseStage(const std::string& body, gcommon::EShaderStage stage) {
    const auto pass = ParseOnePass(body);
    if (!pass) {
        return std::make_shared<SASTShader>();
    }
    const auto found = pass->shaders.find(stage);
    return found != pass->shaders.end() && found->second ? found->second : std::make_shared<SASTShader>();
}

// Library descriptors by declared name, from texts by compile name, registered as the entry registers
// host libraries.
inline Libraries CompileLibraries(const std::map<std::string, std::string>& texts) {
    std::vector<nuvltools::SSourceText> sources;
    for (const auto& [name, text] : texts) {
        sources.push_back({name, text});
    }
    Libraries libraries;
    nuvltools::SPipelineFailure failure;
    if (!nuvltools::CompileHostLibraries(sources, libraries, failure)) {
        ADD_FAILURE() << "library " << failure.name << " does not compile: " << failure.JoinedMessages();
    }
    return libraries;
}

inline Libraries CoreLibraries() {
    Libraries libraries;
    nuvltools::SPipelineFailure failure;
    if (!nuvltools::CompileCoreLibraries(libraries, failure)) {
        ADD_FAILURE() << "core library " << failure.name << " does not compile: " << failure.JoinedMessages();
    }
    return libraries;
}

// One Build call and its result.
struct SGenerated {
    bool ok = false;
    Messages messages;
    std::shared_ptr<SCustomShaderDescriptor> descriptor;

    // The stage record of pass `pass`; null when there is none.
    std::shared_ptr<SCustomShaderStage> Stage(size_t pass, gcommon::EShaderStage stage) const {
        if (!descriptor || pass >= descriptor->passes.size()) {
            return nullptr;
        }
        const auto& stages = std::get<0>(descriptor->passes[pass]).stages;
        const auto found = stages.find(stage);
        return found == stages.end() ? nullptr : found->second;
    }

    std::string Code(size_t pass, gcommon::EShaderStage stage) const {
        const auto record = Stage(pass, stage);
        return record ? record->code : "<no stage>";
    }
};

inline SGenerated Generate(CGLSLGenerator& generator, const std::shared_ptr<SAstNUVLDescriptor>& descriptor,
                           const Libraries& libraries = {}, const std::map<std::string, bool>& keywords = {},
                           const std::vector<gcommon::EVertexFormat>& formats = AllFormats()) {
    SGenerated result;
    result.ok = generator.Build(descriptor, formats, libraries, keywords);
    result.messages = generator.GetCompileStatus()->errorMessages;
    result.descriptor = generator.GetShaderDescriptor();
    return result;
}

// A pass that both stages accept: a position in, a clip position and a
// colour out.
inline const std::string kMinimalVertex =
    "attribute { vec3 position : VS_POSITION; }\n"
    "output vertex { vec4 clipPos : VS_OUT_POSITION; }\n"
    "shader vertex { void main() { clipPos = vec4(position, 1.0); } }\n";
inline const std::string kMinimalFragment =
    "output fragment { vec4 color : FS_COLOR; }\n"
    "shader fragment { void main() { color = vec4(1.0); } }\n";
inline const std::string kMinimalPass = kMinimalVertex + kMinimalFragment;

// The seven vertex matrices of both forms.
inline std::string VertexMatrices430() {
    return "\tmat4 KOR_MATRIX_W_vertex;\n"
           "\tmat4 KOR_MATRIX_V_vertex;\n"
           "\tmat4 KOR_MATRIX_P_vertex;\n"
           "\tmat4 KOR_MATRIX_INV_W_vertex;\n"
           "\tmat4 KOR_MATRIX_INV_V_vertex;\n"
           "\tmat4 KOR_MATRIX_INV_P_vertex;\n"
           "\tmat4 KOR_MATRIX_SHADOW_VP_vertex;\n";
}

inline constexpr char kVertexMatricesWebGL10[] =
    "uniform mat4 g_KOR_Mat4Array_vertex[7];\n"
    "\t#define KOR_MATRIX_W_vertex g_KOR_Mat4Array_vertex[0]\n"
    "\t#define KOR_MATRIX_V_vertex g_KOR_Mat4Array_vertex[1]\n"
    "\t#define KOR_MATRIX_P_vertex g_KOR_Mat4Array_vertex[2]\n"
    "\t#define KOR_MATRIX_INV_W_vertex g_KOR_Mat4Array_vertex[3]\n"
    "\t#define KOR_MATRIX_INV_V_vertex g_KOR_Mat4Array_vertex[4]\n"
    "\t#define KOR_MATRIX_INV_P_vertex g_KOR_Mat4Array_vertex[5]\n"
    "\t#define KOR_MATRIX_SHADOW_VP_vertex g_KOR_Mat4Array_vertex[6]\n";

// "KOR_PADDING<first>" to "KOR_PADDING<last>" in the GLSL 4.30 form, one
// block member per line.
inline std::string Std140Paddings(int first, int last) {
    std::string lines;
    for (int n = first; n <= last; ++n) {
        lines += "\tfloat KOR_PADDING" + std::to_string(n) + ";\n";
    }
    return lines;
}

// The WebGL 1.0 aliases of the paddings first..last, placed from slot
// `slot`, component `component` on, four to a slot.
inline std::string WebGL10Paddings(const std::string& array, int first, int last, int slot, int component) {
    static const char* const kComponents[] = {".x", ".y", ".z", ".w"};
    std::string lines;
    for (int n = first; n <= last; ++n) {
        lines += "\t#define KOR_PADDING" + std::to_string(n) + " " + array + "[" + std::to_string(slot) +
                 "]" + kComponents[component] + "\n";
        if (++component == 4) {
            component = 0;
            ++slot;
        }
    }
    return lines;
}

// glslangValidator's verdict on a GLSL text of one stage; empty when the
// text is accepted, else its report. Skipped when the tool is not installed.
inline bool HasGlslangValidator() {
    return std::system("glslangValidator --version > /dev/null 2>&1") == 0;
}

inline std::string GlslangReport(const std::string& code, gcommon::EShaderStage stage,
                                 const std::string& tag) {
    const testsupport::CTempDir dir("nuvl_glsl");
    const std::string path = dir.File(tag + (stage == gcommon::EShaderStage::Vertex ? ".vert" : ".frag"));
    std::ofstream(path, std::ios::binary) << code;
    const testsupport::SCommandRun run =
        testsupport::RunCommand("glslangValidator " + testsupport::ShellQuoted(path));
    if (run.exitCode == 0) {
        return "";
    }
    const std::string report = run.out + run.err;
    return report.empty() ? "glslangValidator failed" : report;
}

}  // namespace shaderengine::glsl_test

// nuvl-glsl: compiles one NUVL shader to GLSL through the library's C++ class
// interface, the way an engine host drives the stages itself: the front end
// compiles the core libraries, the host's libraries and the shader, then the
// GLSL generator prints every pass's stages for the chosen target.
//
//   nuvl-glsl [--webgl1] [--lod N] [-D KEYWORD]... [--formats LIST] [-l NAME=FILE]... [-o DIR] SHADER_FILE
//
// Without -o the stages go to standard output, each under a one-line header
// comment naming the pass, its draw path and the stage. With -o DIR each stage
// is written to DIR/pass<N>_<draw path>.vert or .frag, DIR made first when it
// is missing. Host libraries are registered as the library entry registers
// them (tools/GLSLPipeline.h). The log goes to standard
// error; the exit status is 0 on success, 1 when the shader does not compile or
// generate and 2 when the host itself cannot run (bad arguments, unreadable or
// unwritable files).
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "NUVLCompiler.h"
#include "tools/GLSLPipeline.h"
#include "tools/HostFiles.h"
#include "tools/HostOptions.h"

namespace {

using nuvltools::EPipelineStep;
using nuvltools::SPipelineFailure;
using nuvltools::SSourceText;

constexpr const char* kProgram = "nuvl-glsl";
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct SOptions {
    nuvltools::SGLSLTarget target;
    std::vector<std::pair<std::string, std::string>> libraryFiles;  // (name, file)
    std::string outputDir;
    std::string shaderPath;
};

// The vertex-format names of the vocabulary tables, comma-separated.
std::string FormatNames() {
    const shaderengine::CCommonCompileParam tables;
    std::string names;
    for (const auto& [semantic, row] : tables.GetVertexFormatMap()) {
        names += (names.empty() ? "" : ",") + std::get<2>(row);
    }
    return names;
}

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: nuvl-glsl [--webgl1] [--lod N] [-D KEYWORD]... [--formats LIST] [-l NAME=FILE]...\n"
                 "                 [-o DIR] SHADER_FILE\n"
                 "  --webgl1       print for the WebGL 1.0 target (default: GLSL 4.30 core)\n"
                 "  --lod N        the device's answer on the texture-LOD extension (default 1): 1 says the\n"
                 "                 extension is present, so WebGL 1.0 fragment stages enable it and sample\n"
                 "                 cube maps with an explicit LOD; any other number says it is absent\n"
                 "  -D KEYWORD     switch a variant keyword on; may be repeated\n"
                 "  --formats LIST the vertex formats the mesh provides, comma-separated, from\n"
                 "                 %s;\n"
                 "                 default: every format\n"
                 "  -l NAME=FILE   pass FILE as a NUVL library; NAME names it in messages, while a shader\n"
                 "                 includes it (#include) by the name that the library itself declares;\n"
                 "                 may be repeated\n"
                 "  -o DIR         write one file per pass and stage into DIR (created when missing)\n"
                 "                 instead of standard output\n",
                 FormatNames().c_str());
}

// Reads a comma-separated list of vertex-format names ("POSITION,UV").
bool ParseFormats(const std::string& list, std::vector<gcommon::EVertexFormat>& formats) {
    const shaderengine::CCommonCompileParam tables;
    std::set<gcommon::EVertexFormat> chosen;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::string name =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        bool found = false;
        for (const auto& [semantic, row] : tables.GetVertexFormatMap()) {
            if (std::get<2>(row) == name) {
                chosen.insert(std::get<0>(row));
                found = true;
                break;
            }
        }
        if (!found) {
            std::fprintf(stderr, "nuvl-glsl: unknown vertex format '%s'\n", name.c_str());
            return false;
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    formats.assign(chosen.begin(), chosen.end());
    return true;
}

bool ParseInt(const std::string& text, int& value) {
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

// Reads the options; false (after a message) when they make no sense.
bool ParseOptions(int argc, char** argv, SOptions& options, bool& helpOnly) {
    helpOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            helpOnly = true;
            return true;
        }
        if (arg == "--webgl1") {
            options.target.webGL10 = true;
            continue;
        }
        if (arg == "--lod" || arg == "-D" || arg == "--formats" || arg == "-l" || arg == "-o") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "nuvl-glsl: %s needs an argument\n", arg.c_str());
                return false;
            }
            const std::string value = argv[++i];
            if (arg == "--lod") {
                if (!ParseInt(value, options.target.textureLod)) {
                    std::fprintf(stderr, "nuvl-glsl: --lod expects a number, got '%s'\n", value.c_str());
                    return false;
                }
            } else if (arg == "-D") {
                options.target.keywords[value] = true;
            } else if (arg == "--formats") {
                if (!ParseFormats(value, options.target.formats)) {
                    return false;
                }
            } else if (arg == "-o") {
                options.outputDir = value;
            } else if (!nuvltools::AddLibraryFile(kProgram, value, options.libraryFiles)) {
                return false;
            }
            continue;
        }
        if (!nuvltools::TakeShaderPath(kProgram, arg, options.shaderPath)) {
            return false;
        }
    }
    return nuvltools::HasShaderPath(kProgram, options.shaderPath);
}

void PrintMessages(const std::vector<std::string>& messages) {
    for (const std::string& message : messages) {
        std::fputs(message.c_str(), stderr);
    }
}

// Says why the pipeline stopped, after the messages of the front end or the generator.
void ReportFailure(const SPipelineFailure& failure, const std::string& shaderPath) {
    switch (failure.step) {
        case EPipelineStep::CoreLibrary:
        case EPipelineStep::HostLibrary:
            if (failure.wrongKind) {
                std::fprintf(stderr, "nuvl-glsl: %s is not a library file\n", failure.name.c_str());
                return;
            }
            std::fprintf(stderr, "nuvl-glsl: library %s does not compile:\n", failure.name.c_str());
            break;
        case EPipelineStep::Shader:
            if (failure.wrongKind) {
                std::fprintf(stderr, "nuvl-glsl: '%s' is not a shader file\n", shaderPath.c_str());
                return;
            }
            break;
        case EPipelineStep::Generation:
            std::fprintf(stderr, "nuvl-glsl: '%s' does not generate:\n", shaderPath.c_str());
            break;
    }
    PrintMessages(failure.messages);
}

}  // namespace

int main(int argc, char** argv) {
    SOptions options;
    bool helpOnly = false;
    if (!ParseOptions(argc, argv, options, helpOnly)) {
        PrintUsage(stderr);
        return kExitUsage;
    }
    if (helpOnly) {
        PrintUsage(stdout);
        return 0;
    }

    std::string error;
    SSourceText shader{options.shaderPath, {}};
    if (!nuvltools::ReadFile(options.shaderPath, shader.text, error)) {
        std::fprintf(stderr, "nuvl-glsl: cannot read '%s': %s\n", options.shaderPath.c_str(), error.c_str());
        return kExitUsage;
    }
    std::vector<SSourceText> libraries;
    for (const auto& [name, file] : options.libraryFiles) {
        SSourceText& library = libraries.emplace_back(SSourceText{name, {}});
        if (!nuvltools::ReadFile(file, library.text, error)) {
            std::fprintf(stderr, "nuvl-glsl: cannot read '%s': %s\n", file.c_str(), error.c_str());
            return kExitUsage;
        }
    }
    if (!options.outputDir.empty() && !nuvltools::MakeDirectories(options.outputDir, error)) {
        std::fprintf(stderr, "nuvl-glsl: cannot make the folder '%s': %s\n", options.outputDir.c_str(),
                     error.c_str());
        return kExitUsage;
    }

    std::shared_ptr<shaderengine::SCustomShaderDescriptor> generated;
    SPipelineFailure failure;
    if (!nuvltools::RunGLSLPipeline(shader, libraries, options.target, generated, failure)) {
        ReportFailure(failure, options.shaderPath);
        return kExitFailed;
    }

    const shaderengine::CCommonCompileParam tables;
    const auto& passes = generated->passes;
    for (std::size_t index = 0; index < passes.size(); ++index) {
        const shaderengine::SCustomShaderRenderPass& pass = std::get<0>(passes[index]);
        for (const auto& [stage, record] : pass.stages) {
            if (options.outputDir.empty()) {
                std::printf("// pass %zu %s %s\n", index,
                            tables.GetDrawPathTextFromType(pass.drawPath).c_str(),
                            tables.GetShaderTypeTextFromType(stage).c_str());
                std::fwrite(record->code.data(), 1, record->code.size(), stdout);
                continue;
            }
            const std::string path =
                options.outputDir + "/" + nuvltools::StageFileName(index, pass.drawPath, stage);
            if (!nuvltools::WriteFile(path, record->code, error)) {
                std::fprintf(stderr, "nuvl-glsl: cannot write '%s': %s\n", path.c_str(), error.c_str());
                return kExitUsage;
            }
        }
    }
    std::fprintf(stderr, "Success!!\n");
    return 0;
}

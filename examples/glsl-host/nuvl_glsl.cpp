// nuvl-glsl: compiles one NUVL shader to GLSL through the library's C++ class
// interface, the way an engine host drives the stages itself: the front end
// compiles the core libraries, the host's libraries and the shader, then the
// GLSL generator prints every pass's stages for the chosen target.
//
//   nuvl-glsl [--webgl1] [--lod N] [-D KEYWORD]... [--formats LIST] [-l NAME=FILE]... [-o DIR] SHADER_FILE
//
// Without -o the stages go to standard output, each under a one-line header
// comment naming the pass, its draw path and the stage. With -o DIR each stage
// is written to DIR/pass<N>_<draw path>.vert or .frag. The log goes to standard
// error; the exit status is 0 on success, 1 when the shader does not compile or
// generate and 2 when the host itself cannot run (bad arguments, unreadable or
// unwritable files).
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "NUVLCompiler.h"

namespace {

using shaderengine::CShaderCompiler;
using shaderengine::ENUVLFileType;
using shaderengine::SAstNUVLDescriptor;
using shaderengine::SAstNUVLLibDescriptor;
using LibraryDescriptors = std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>;

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The draw paths by value, spelled as their keywords.
constexpr const char* kDrawPathNames[] = {
    "Background_Opaque",      "Background_AlphaBlending", "Geometry_Opaque",
    "Geometry_AlphaBlending", "GeometryEdge_Opaque",      "GeometryEdge_AlphaBlending",
    "Geometry_ShadowMap",     "PostGeometry_Opaque",      "PostGeometry_AlphaBlending",
    "Foreground_Opaque",      "Foreground_AlphaBlending",
};

struct SOptions {
    bool webGL10 = false;
    int textureLod = 1;
    std::map<std::string, bool> keywords;
    bool formatsGiven = false;
    std::vector<gcommon::EVertexFormat> formats;
    std::vector<std::pair<std::string, std::string>> libraryFiles;  // (name, file)
    std::string outputDir;
    std::string shaderPath;
};

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: nuvl-glsl [--webgl1] [--lod N] [-D KEYWORD]... [--formats LIST] [-l NAME=FILE]...\n"
                 "                 [-o DIR] SHADER_FILE\n"
                 "  --webgl1       print for the WebGL 1.0 target (default: GLSL 4.30 core)\n"
                 "  --lod N        the device's answer on the texture-LOD extension (default 1)\n"
                 "  -D KEYWORD     switch a variant keyword on; may be repeated\n"
                 "  --formats LIST the vertex formats the mesh provides, comma-separated format\n"
                 "                 names (POSITION,NORMAL,UV,...); default: every format\n"
                 "  -l NAME=FILE   pass FILE as a NUVL library under NAME; may be repeated\n"
                 "  -o DIR         write one file per pass and stage into DIR instead of standard output\n");
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return !in.bad();
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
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
            options.webGL10 = true;
            continue;
        }
        if (arg == "--lod" || arg == "-D" || arg == "--formats" || arg == "-l" || arg == "-o") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "nuvl-glsl: %s needs an argument\n", arg.c_str());
                return false;
            }
            const std::string value = argv[++i];
            if (arg == "--lod") {
                if (!ParseInt(value, options.textureLod)) {
                    std::fprintf(stderr, "nuvl-glsl: --lod expects a number, got '%s'\n", value.c_str());
                    return false;
                }
            } else if (arg == "-D") {
                options.keywords[value] = true;
            } else if (arg == "--formats") {
                options.formatsGiven = true;
                if (!ParseFormats(value, options.formats)) {
                    return false;
                }
            } else if (arg == "-o") {
                options.outputDir = value;
            } else {
                const std::size_t equals = value.find('=');
                if (equals == std::string::npos || equals == 0 || equals + 1 == value.size()) {
                    std::fprintf(stderr, "nuvl-glsl: -l expects NAME=FILE, got '%s'\n", value.c_str());
                    return false;
                }
                options.libraryFiles.emplace_back(value.substr(0, equals), value.substr(equals + 1));
            }
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "nuvl-glsl: unknown option '%s'\n", arg.c_str());
            return false;
        }
        if (!options.shaderPath.empty()) {
            std::fprintf(stderr, "nuvl-glsl: only one shader file may be given\n");
            return false;
        }
        options.shaderPath = arg;
    }
    if (options.shaderPath.empty()) {
        std::fprintf(stderr, "nuvl-glsl: no shader file given\n");
        return false;
    }
    return true;
}

void PrintMessages(const std::vector<std::string>& messages) {
    for (const std::string& message : messages) {
        std::fputs(message.c_str(), stderr);
    }
}

// Compiles one library text and registers it under the name that it declares;
// a name already registered keeps its first descriptor.
bool CompileLibrary(const std::string& text, const std::string& compileName, LibraryDescriptors& libraries) {
    CShaderCompiler compiler;
    if (!compiler.Build(text, compileName)) {
        std::fprintf(stderr, "nuvl-glsl: library %s does not compile:\n", compileName.c_str());
        PrintMessages(compiler.GetCompileStatus()->errorMessages);
        return false;
    }
    if (compiler.GetFileType() != ENUVLFileType::Library) {
        std::fprintf(stderr, "nuvl-glsl: %s is not a library file\n", compileName.c_str());
        return false;
    }
    const auto& descriptor = compiler.GetNUVLLibDescriptor();
    libraries.try_emplace(descriptor->name, descriptor);
    return true;
}

const char* DrawPathName(gcommon::EDrawPath path) {
    const auto index = static_cast<std::size_t>(path);
    return index < sizeof(kDrawPathNames) / sizeof(kDrawPathNames[0]) ? kDrawPathNames[index] : "Unknown";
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

    std::string shaderText;
    if (!ReadFile(options.shaderPath, shaderText)) {
        std::fprintf(stderr, "nuvl-glsl: cannot read '%s'\n", options.shaderPath.c_str());
        return kExitUsage;
    }

    // Core libraries first, then the host's: a host library cannot replace a core one.
    LibraryDescriptors libraries;
    for (const auto& [name, text] : nuvllib::GetNUVLCoreLibList()) {
        if (!CompileLibrary(text, name, libraries)) {
            return kExitFailed;
        }
    }
    for (const auto& [name, file] : options.libraryFiles) {
        std::string text;
        if (!ReadFile(file, text)) {
            std::fprintf(stderr, "nuvl-glsl: cannot read '%s'\n", file.c_str());
            return kExitUsage;
        }
        if (!CompileLibrary(text, name, libraries)) {
            return kExitFailed;
        }
    }

    CShaderCompiler compiler;
    if (!compiler.Build(shaderText, options.shaderPath)) {
        PrintMessages(compiler.GetCompileStatus()->errorMessages);
        return kExitFailed;
    }
    if (compiler.GetFileType() != ENUVLFileType::Shader) {
        std::fprintf(stderr, "nuvl-glsl: '%s' is not a shader file\n", options.shaderPath.c_str());
        return kExitFailed;
    }

    if (!options.formatsGiven) {
        const shaderengine::CCommonCompileParam tables;
        for (const auto& [semantic, row] : tables.GetVertexFormatMap()) {
            options.formats.push_back(std::get<0>(row));
        }
    }

    graphgl::CGraph device(options.webGL10, options.textureLod);
    shaderengine::CGLSLGenerator generator(&device);
    if (!generator.Build(compiler.GetNUVLDescriptor(), options.formats, libraries, options.keywords)) {
        std::fprintf(stderr, "nuvl-glsl: '%s' does not generate:\n", options.shaderPath.c_str());
        PrintMessages(generator.GetCompileStatus()->errorMessages);
        return kExitFailed;
    }

    const auto& passes = generator.GetShaderDescriptor()->passes;
    for (std::size_t index = 0; index < passes.size(); ++index) {
        const shaderengine::SCustomShaderRenderPass& pass = std::get<0>(passes[index]);
        for (const auto& [stage, record] : pass.stages) {
            const bool vertex = stage == gcommon::EShaderStage::Vertex;
            if (options.outputDir.empty()) {
                std::printf("// pass %zu %s %s\n", index, DrawPathName(pass.drawPath),
                            vertex ? "vertex" : "fragment");
                std::fwrite(record->code.data(), 1, record->code.size(), stdout);
                continue;
            }
            const std::string path = options.outputDir + "/pass" + std::to_string(index) + "_" +
                                     DrawPathName(pass.drawPath) + (vertex ? ".vert" : ".frag");
            if (!WriteFile(path, record->code)) {
                std::fprintf(stderr, "nuvl-glsl: cannot write '%s'\n", path.c_str());
                return kExitUsage;
            }
        }
    }
    std::fprintf(stderr, "Success!!\n");
    return 0;
}

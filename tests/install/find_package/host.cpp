// Compiles the shader file named on the command line and writes its ShaderLab
// text to standard output, through the C++ headers of the installed library:
// the front end checks the text first, then the entry compiles it.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "NUVLCompiler.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: find_package_host SHADER_FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();

    shaderengine::CShaderCompiler compiler;
    if (!compiler.Build(source, argv[1]) || compiler.GetFileType() != shaderengine::ENUVLFileType::Shader) {
        std::fprintf(stderr, "find_package_host: %s is not a shader that parses\n", argv[1]);
        return 1;
    }
    char log[4096];
    int logLength = 0;
    int logWritten = 0;
    bool succeeded = false;
    const char* lab = CompileNUVL2Lab(source.c_str(), argv[1], nullptr, nullptr, 0, log, sizeof log,
                                      &logLength, &logWritten, &succeeded);
    if (!succeeded) {
        std::fprintf(stderr, "%s\n", log);
        return 1;
    }
    std::fputs(lab, stdout);
    return 0;
}

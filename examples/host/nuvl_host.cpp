// nuvl-host: compiles one NUVL shader to Unity ShaderLab text through the
// library's plain C entry, loaded at run time the way an engine host loads it.
//
//   nuvl-host [--lib PATH_TO_SO] [-l NAME=FILE]... SHADER_FILE
//
// The ShaderLab text goes to standard output, the log message to standard
// error; the exit status is 0 on success, 1 when the shader does not compile
// and 2 when the host itself cannot run (bad arguments, unreadable files, no
// library).
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/HostFiles.h"
#include "tools/HostOptions.h"

namespace {

// The exported entry, as a host declares it without the library's headers.
using CompileNUVL2LabFn = const char* (*)(const char* source, const char* shaderName, const char** libSources,
                                          const char** libNames, int libCount, char* logBuffer,
                                          int logBufferSize, int* logLength, int* logWritten,
                                          bool* succeeded);

constexpr const char* kProgram = "nuvl-host";
constexpr const char* kLibraryFile = "libNUVLCompiler.so";
constexpr const char* kEntryName = "CompileNUVL2Lab";
constexpr int kLogBufferSize = 1 << 20;

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct SHostLibrary {
    std::string name;
    std::string text;
};

struct SOptions {
    std::string libraryPath;
    std::string shaderPath;
    std::vector<std::pair<std::string, std::string>> libraryFiles;  // (name, file)
};

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: nuvl-host [--lib PATH_TO_SO] [-l NAME=FILE]... SHADER_FILE\n"
                 "  --lib PATH     the compiler library to load (default: %s next to nuvl-host\n"
                 "                 or in a directory above it, then the dynamic linker's search path)\n"
                 "  -l NAME=FILE   pass FILE as a NUVL library; NAME names it in messages, while a shader\n"
                 "                 includes it (#include) by the name that the library itself declares;\n"
                 "                 may be repeated\n"
                 "Writes the ShaderLab text to standard output and the log to standard error.\n",
                 kLibraryFile);
}

bool FileExists(const std::string& path) {
    return access(path.c_str(), R_OK) == 0;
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
        if (arg == "--lib" || arg == "-l") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "nuvl-host: %s needs an argument\n", arg.c_str());
                return false;
            }
            const std::string value = argv[++i];
            if (arg == "--lib") {
                options.libraryPath = value;
                continue;
            }
            if (!nuvltools::AddLibraryFile(kProgram, value, options.libraryFiles)) {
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

// The library next to this program or in one of the directories above it (a build tree keeps the
// host in examples/host/ and the library at its top), else the bare name for the linker's search path.
std::string FindLibrary() {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length > 0) {
        std::string dir(self, static_cast<std::size_t>(length));
        for (int level = 0; level < 4; ++level) {
            const std::size_t slash = dir.rfind('/');
            if (slash == std::string::npos) {
                break;
            }
            dir.resize(slash);
            const std::string candidate = dir + "/" + kLibraryFile;
            if (FileExists(candidate)) {
                return candidate;
            }
        }
    }
    return kLibraryFile;
}

void WriteLog(const char* log) {
    const std::size_t length = std::strlen(log);
    std::fwrite(log, 1, length, stderr);
    if (length > 0 && log[length - 1] != '\n') {
        std::fputc('\n', stderr);
    }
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
    std::string shaderText;
    if (!nuvltools::ReadFile(options.shaderPath, shaderText, error)) {
        std::fprintf(stderr, "nuvl-host: cannot read '%s': %s\n", options.shaderPath.c_str(), error.c_str());
        return kExitUsage;
    }
    std::vector<SHostLibrary> libraries;
    for (const auto& [name, file] : options.libraryFiles) {
        SHostLibrary library{name, {}};
        if (!nuvltools::ReadFile(file, library.text, error)) {
            std::fprintf(stderr, "nuvl-host: cannot read '%s': %s\n", file.c_str(), error.c_str());
            return kExitUsage;
        }
        libraries.push_back(std::move(library));
    }

    const std::string libraryPath = options.libraryPath.empty() ? FindLibrary() : options.libraryPath;
    void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "nuvl-host: cannot load %s: %s\n", libraryPath.c_str(), dlerror());
        return kExitUsage;
    }
    auto compile = reinterpret_cast<CompileNUVL2LabFn>(dlsym(handle, kEntryName));
    if (compile == nullptr) {
        std::fprintf(stderr, "nuvl-host: %s does not export %s\n", libraryPath.c_str(), kEntryName);
        dlclose(handle);
        return kExitUsage;
    }

    std::vector<const char*> libSources;
    std::vector<const char*> libNames;
    for (const SHostLibrary& library : libraries) {
        libSources.push_back(library.text.c_str());
        libNames.push_back(library.name.c_str());
    }
    std::vector<char> log(kLogBufferSize, '\0');
    int logLength = 0;
    int logWritten = 0;
    bool succeeded = false;
    const char* shaderLab = compile(shaderText.c_str(), options.shaderPath.c_str(), libSources.data(),
                                    libNames.data(), static_cast<int>(libraries.size()), log.data(),
                                    kLogBufferSize, &logLength, &logWritten, &succeeded);

    if (succeeded) {
        std::fwrite(shaderLab, 1, std::strlen(shaderLab), stdout);
    }
    if (logWritten != 0) {
        WriteLog(log.data());
    } else if (!shaderText.empty()) {
        std::fprintf(stderr, "nuvl-host: the log message did not fit into %d bytes\n", kLogBufferSize);
    }
    if (!succeeded) {
        if (shaderText.empty()) {
            std::fprintf(stderr, "nuvl-host: '%s' is empty\n", options.shaderPath.c_str());
        } else if (logWritten != 0 && logLength == 1) {
            // The compiler reports a text of the wrong kind with an empty message.
            std::fprintf(
                stderr, "nuvl-host: '%s' is not a shader file, or a library given with -l is not a library\n",
                options.shaderPath.c_str());
        }
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // The library is left loaded: the returned text belongs to it until the process ends.
    return succeeded ? 0 : kExitFailed;
}

// Writes the seed corpus of the fuzz target (see fuzz_entry.cpp for the input layout):
//
//   nuvl-fuzz-seeds CORPUS_DIR [FILE]...
//
//   core_<Name>           mode 2 (compile driver) + the text of the core library NUVLCore/<Name>, taken
//                         from the library itself, so the seeds follow every change of those texts
//   <file name>           mode 0 (whole text to the entry) + the text of each FILE
//   <shader>_with_<lib>   mode 1 + library + 0x01 + shader, for each FILE ending in .nuvllib and each
//                         other FILE that includes the name the library declares
//   <shader>_variants     mode 1 + every library, each followed by 0x01, + shader + 0x02 + the
//                         keywords that its variant blocks declare, for each shader that declares some
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "corelib/nuvl_corelib.h"

namespace {

constexpr char kModeEntry = '\x00';
constexpr char kModeHostLibrary = '\x01';
constexpr char kModeDriver = '\x02';
// Starts the list of variant keywords after the text.
constexpr char kKeywordList = '\x02';

struct SSourceFile {
    std::filesystem::path path;
    std::string text;
};

bool ReadText(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return static_cast<bool>(in);
}

bool WriteSeed(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "nuvl-fuzz-seeds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The name a library text declares in its `nuvllib "NAME"` line; empty when there is none.
std::string DeclaredLibraryName(const std::string& text) {
    const std::string keyword = "nuvllib \"";
    const size_t start = text.find(keyword);
    if (start == std::string::npos) {
        return "";
    }
    const size_t nameStart = start + keyword.size();
    const size_t nameEnd = text.find('"', nameStart);
    return nameEnd == std::string::npos ? "" : text.substr(nameStart, nameEnd - nameStart);
}

// The keywords that the variant blocks of a shader text declare («int USE_RIM = 1;»), separated by
// blanks; empty when there are none.
std::string VariantKeywords(const std::string& text) {
    std::string keywords;
    for (size_t at = text.find("variant"); at != std::string::npos; at = text.find("variant", at + 1)) {
        const size_t open = text.find_first_not_of(" \t\r\n", at + 7);
        if (open == std::string::npos || text[open] != '{') {
            continue;
        }
        const size_t close = text.find('}', open);
        const std::string block =
            text.substr(open + 1, close == std::string::npos ? close : close - open - 1);
        for (size_t equals = block.find('='); equals != std::string::npos;
             equals = block.find('=', equals + 1)) {
            const size_t end = block.find_last_not_of(" \t", equals - 1);
            const size_t start = block.find_last_of(" \t\n", end);
            keywords += (keywords.empty() ? "" : " ") + block.substr(start + 1, end - start);
        }
    }
    return keywords;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: nuvl-fuzz-seeds CORPUS_DIR [FILE]...\n");
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    std::error_code error;
    std::filesystem::create_directories(corpus, error);
    if (error) {
        std::fprintf(stderr, "nuvl-fuzz-seeds: cannot create %s\n", corpus.c_str());
        return 1;
    }

    bool written = true;
    for (const auto& [name, text] : nuvllib::GetNUVLCoreLibList()) {
        const std::string seedName = "core_" + name.substr(name.rfind('/') + 1);
        written &= WriteSeed(corpus / seedName, kModeDriver + text);
    }

    std::vector<SSourceFile> libraries;
    std::vector<SSourceFile> shaders;
    for (int i = 2; i < argc; ++i) {
        SSourceFile file{argv[i], ""};
        if (!ReadText(file.path, file.text)) {
            std::fprintf(stderr, "nuvl-fuzz-seeds: cannot read %s\n", argv[i]);
            return 1;
        }
        written &= WriteSeed(corpus / file.path.filename(), kModeEntry + file.text);
        (file.path.extension() == ".nuvllib" ? libraries : shaders).push_back(std::move(file));
    }
    for (const SSourceFile& library : libraries) {
        const std::string include = "#include \"" + DeclaredLibraryName(library.text) + "\"";
        for (const SSourceFile& shader : shaders) {
            if (shader.text.find(include) == std::string::npos) {
                continue;
            }
            const std::string seedName =
                shader.path.stem().string() + "_with_" + library.path.stem().string();
            written &= WriteSeed(corpus / seedName,
                                 kModeHostLibrary + library.text + kModeHostLibrary + shader.text);
        }
    }
    std::string allLibraries;
    for (const SSourceFile& library : libraries) {
        allLibraries += library.text + kModeHostLibrary;
    }
    for (const SSourceFile& shader : shaders) {
        const std::string keywords = VariantKeywords(shader.text);
        if (!keywords.empty()) {
            written &= WriteSeed(corpus / (shader.path.stem().string() + "_variants"),
                                 kModeHostLibrary + allLibraries + shader.text + kKeywordList + keywords);
        }
    }
    return written ? 0 : 1;
}

/*
 * Calls the exported entry and gathers its returned text, flag, log numbers and log buffer in one
 * record. It also finds the sample shaders and their libraries by listing one folder under the
 * source directory. The names from that listing can be handed to the path functions, which only
 * build strings and do not look at the disk.
 */
#include "support/EntryCall.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "library.h"

namespace testsupport {

namespace {

const std::string kSampleDir = std::string(NUVL_SOURCE_DIR) + "/examples/shaders";

std::vector<std::filesystem::path> SampleFiles(const std::string& extension) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kSampleDir)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            files.push_back(entry.path());
        }
    }
    // A directory iterator gives its entries in no specified order; sorting keeps the samples and
    // the order of the libraries the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::string SCallResult::Log() const {
    // With no zero byte in the buffer, find returns its end and the log is the whole buffer, so
    // nothing past it is read.
    const auto end = std::find(buffer.begin(), buffer.end(), '\0');
    return std::string(buffer.begin(), end);
}

SCallResult Call(const std::string& source, const std::string& shaderName,
                 const std::vector<SLibrary>& libraries, int bufferSize) {
    // Two parallel arrays, where index i of both belongs to the same library. The pointers borrow
    // from `libraries`, which outlives the call.
    std::vector<const char*> sources;
    std::vector<const char*> names;
    for (const SLibrary& library : libraries) {
        sources.push_back(library.text.c_str());
        names.push_back(library.name.c_str());
    }
    SCallResult result;
    result.succeeded = true;
    // A negative size gives an empty buffer and so a null pointer below, while bufferSize itself
    // reaches the entry unchanged.
    result.buffer.assign(static_cast<std::size_t>(std::max(bufferSize, 0)), kFill);
    const char* text = CompileNUVL2Lab(source.c_str(), shaderName.c_str(), sources.data(), names.data(),
                                       static_cast<int>(libraries.size()),
                                       result.buffer.empty() ? nullptr : result.buffer.data(), bufferSize,
                                       &result.logLength, &result.logWritten, &result.succeeded);
    result.text = text;
    return result;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A stream that did not open stays failed through the write, so one test covers both.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::vector<std::string> SampleNames() {
    std::vector<std::string> names;
    for (const auto& file : SampleFiles(".nuvl")) {
        names.push_back(file.stem().string());
    }
    return names;
}

std::string SamplePath(const std::string& sample) {
    return kSampleDir + "/" + sample + ".nuvl";
}

std::string GoldenPath(const std::string& sample) {
    return std::string(NUVL_SOURCE_DIR) + "/tests/golden/" + sample + ".shaderlab";
}

std::vector<SLibrary> SampleLibraries() {
    std::vector<SLibrary> libraries;
    for (const auto& file : SampleFiles(".nuvllib")) {
        libraries.push_back({file.stem().string(), ReadFile(file.string())});
    }
    return libraries;
}

}  // namespace testsupport

// Helpers shared by the tests of the exported entry: one call of
// CompileNUVL2Lab with everything it wrote, and the sample shaders of
// examples/shaders with their host libraries.
#pragma once

#include <string>
#include <vector>

#include "support/FileText.h"

namespace testsupport {

// What one call wrote. The out-parameters start at kUntouched and the log
// buffer is filled with kFill, so a test can tell what the call left alone.
constexpr int kUntouched = -7;
constexpr char kFill = 'x';

struct SLibrary {
    std::string name;
    std::string text;
};

struct SCallResult {
    std::string text;        // the returned text
    bool succeeded = false;  // starts true, so that the call's false shows
    int logWritten = kUntouched;
    int logLength = kUntouched;
    std::vector<char> buffer;  // the whole log buffer after the call

    // The log message: the buffer up to its first zero byte.
    std::string Log() const;
};

// Calls the entry with a log buffer of bufferSize bytes (none when bufferSize is 0).
SCallResult Call(const std::string& source, const std::string& shaderName,
                 const std::vector<SLibrary>& libraries = {}, int bufferSize = 1 << 16);

void WriteFile(const std::string& path, const std::string& text);

// The sample shaders: the file names without extension of examples/shaders/*.nuvl, sorted.
std::vector<std::string> SampleNames();
std::string SamplePath(const std::string& sample);
std::string GoldenPath(const std::string& sample);

// The host libraries of the samples, examples/shaders/*.nuvllib, each passed under its file name
// without extension; every sample is compiled with all of them.
std::vector<SLibrary> SampleLibraries();

}  // namespace testsupport

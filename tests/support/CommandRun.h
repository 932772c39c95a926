#pragma once

// Running a program through the shell with both of its output streams
// captured.

#include <string>

namespace testsupport {

struct SCommandRun {
    // The exit code; -1 when the program did not exit normally.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// `text` as one shell word.
std::string ShellQuoted(const std::string& text);

// Runs `command` (a shell command line, its words already quoted where
// needed) and waits for it. The captured streams go through files of a
// folder that is removed afterwards.
SCommandRun RunCommand(const std::string& command);

}  // namespace testsupport

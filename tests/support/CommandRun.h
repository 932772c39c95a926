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

// The full path of an executable found on PATH, or "" when there is none.
std::string FindOnPath(const std::string& program);

// Runs `command` (a shell command line, its words already quoted where
// needed) and waits for it. The captured streams go through files of a
// folder that is removed afterwards.
SCommandRun RunCommand(const std::string& command);

}  // namespace testsupport

/*
 * Runs a command line in a subshell with its two streams redirected into files of a temporary
 * folder, and reads those files back while the folder object is still in scope.
 */
#include "support/CommandRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "support/FileText.h"
#include "support/TempDir.h"

namespace testsupport {

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped
        // quote and reopens it: a'b becomes 'a'\''b'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return "";
}

SCommandRun RunCommand(const std::string& command) {
    const CTempDir dir("nuvl_run");
    const std::string out = dir.File("out");
    const std::string err = dir.File("err");
    // The parentheses make the redirections cover the whole line: of `a; b`, only b would be
    // captured without them.
    const int status =
        std::system(("(" + command + ") >" + ShellQuoted(out) + " 2>" + ShellQuoted(err)).c_str());
    SCommandRun run;
    if (status != -1 && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}

}  // namespace testsupport

#include "support/CommandRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace testsupport {

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

SCommandRun RunCommand(const std::string& command) {
    const CTempDir dir("nuvl_run");
    const std::string out = dir.File("out");
    const std::string err = dir.File("err");
    const int status =
        std::system(("(" + command + ") >" + ShellQuoted(out) + " 2>" + ShellQuoted(err)).c_str());
    SCommandRun run;
    if (status != -1 && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}

}  // namespace testsupport

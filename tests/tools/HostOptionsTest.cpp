// The host-option words both sample hosts read alike: what each keeps and the
// exact message of each refusal, under the host's program name.
#include "tools/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Each case starts from an empty list and compares the message, the result and the stored pairs,
// so a refused value must also leave the list empty.
TEST(HostOptions, LibraryArgumentIsSplitAtTheFirstEquals) {
    struct SCase {
        std::string value;
        bool accepted;
        Files files;
        std::string message;
    };
    // "a=b=c" is cut at index 1, which leaves "b=c" as the file. The last three values lack the
    // equals sign, the name and the file, in that order.
    const SCase cases[] = {
        {"lights=lib/lights.nuvl", true, {{"lights", "lib/lights.nuvl"}}, ""},
        {"a=b=c", true, {{"a", "b=c"}}, ""},
        {"lights", false, {}, "nuvl-x: -l expects NAME=FILE, got 'lights'\n"},
        {"=file", false, {}, "nuvl-x: -l expects NAME=FILE, got '=file'\n"},
        {"name=", false, {}, "nuvl-x: -l expects NAME=FILE, got 'name='\n"},
    };
    for (const SCase& c : cases) {
        Files files;
        // GoogleTest allows one capture of standard error at a time. GetCapturedStderr ends it, so
        // each capture is fetched exactly once before the next begins.
        testing::internal::CaptureStderr();
        const bool accepted = nuvltools::AddLibraryFile("nuvl-x", c.value, files);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.value;
        EXPECT_EQ(accepted, c.accepted) << c.value;
        EXPECT_EQ(files, c.files) << c.value;
    }
}

TEST(HostOptions, OneShaderPathAndNoUnknownOption) {
    struct SCase {
        std::string given;  // the shader path already taken
        std::string arg;
        bool accepted;
        std::string path;
        std::string message;
    };
    // A lone "-" counts as a path, while a longer word that starts with a dash is an option. In
    // the last case the path taken first must survive the refusal.
    const SCase cases[] = {
        {"", "a.nuvl", true, "a.nuvl", ""},
        {"", "-", true, "-", ""},
        {"", "--bogus", false, "", "nuvl-x: unknown option '--bogus'\n"},
        {"a.nuvl", "b.nuvl", false, "a.nuvl", "nuvl-x: only one shader file may be given\n"},
    };
    for (const SCase& c : cases) {
        // A copy, since TakeShaderPath writes through its reference and the cases are const.
        std::string path = c.given;
        testing::internal::CaptureStderr();
        const bool accepted = nuvltools::TakeShaderPath("nuvl-x", c.arg, path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.arg;
        EXPECT_EQ(accepted, c.accepted) << c.arg;
        EXPECT_EQ(path, c.path) << c.arg;
    }

    // An empty path stands for none given. The accepted path must print nothing at all.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(nuvltools::HasShaderPath("nuvl-x", ""));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "nuvl-x: no shader file given\n");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(nuvltools::HasShaderPath("nuvl-x", "a.nuvl"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace

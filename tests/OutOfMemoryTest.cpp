// No exception leaves the entry: memory exhaustion at any point of a call
// ends that call as an ordinary failure with a log message, and everything
// the call made is released (the sanitizer build checks for leaks).
//
// The test replaces the global allocation functions of its own test program,
// which serve the library as well, with ones that can fail on request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "library.h"
#include "support/FailingAllocator.h"

using testsupport::allocationCount;
using testsupport::failAt;

namespace {

const std::string kShader = R"(#version 1
nuvl "Declared"
{
	pass Geometry_Opaque
	{
		attribute { vec3 pos : VS_POSITION; }
		output vertex { vec4 clip : VS_OUT_POSITION; }
		uniform vertex { float scale = 1.0; }
		shader vertex
		{
			#include "NUVLCore/Texture"
			void main() { clip = vec4(pos * scale, 1.0); }
		}
		output fragment { vec4 col : FS_COLOR; }
		shader fragment
		{
			void main() { col = vec4(1.0); }
		}
	}
}
)";

const char* const kLibSources[] = {
    "#version 1\nnuvllib \"Host/Lib\"\n{\n\tfloat One()\n\t{\n\t\treturn 1.0;\n\t}\n}\n"};
const char* const kLibNames[] = {"hostlib"};

struct SRun {
    std::string text;
    std::string log;
    bool succeeded = false;
    int logWritten = -1;
};

// One call whose allocation number `failing` (counted from the start of the call) fails; -1 fails none.
SRun RunFailingAt(long failing, long* allocations = nullptr) {
    static char log[4096];
    SRun run;
    int logLength = 0;
    allocationCount = 0;
    failAt = failing;
    const char* text = CompileNUVL2Lab(kShader.c_str(), "Host", const_cast<const char**>(kLibSources),
                                       const_cast<const char**>(kLibNames), 1, log, sizeof(log), &logLength,
                                       &run.logWritten, &run.succeeded);
    failAt = -1;
    if (allocations != nullptr) {
        *allocations = allocationCount;
    }
    run.text = text;
    run.log = log;
    return run;
}

// A whole call and its allocations, once the first call of the process has compiled the shared core
// libraries (their first compilation has a test of its own).
SRun ReferenceRun(long& total) {
    RunFailingAt(-1);
    return RunFailingAt(-1, &total);
}

TEST(OutOfMemory, EveryFailingAllocationEndsTheCallAsAFailure) {
    long total = 0;
    const SRun reference = ReferenceRun(total);
    ASSERT_TRUE(reference.succeeded) << reference.log;
    ASSERT_GT(total, 0);

    // Every allocation of the first few hundred, then a spread over the rest of the call.
    const long stride = std::max(1L, total / 300);
    int failures = 0;
    for (long failing = 0; failing < total; failing += failing < 200 ? 1 : stride) {
        const SRun run = RunFailingAt(failing);
        SCOPED_TRACE("allocation " + std::to_string(failing) + " of " + std::to_string(total));
        EXPECT_FALSE(run.succeeded);
        EXPECT_EQ(run.text, "");
        EXPECT_EQ(run.logWritten, 1);
        EXPECT_EQ(run.log.rfind("[ShaderInternalError] shader: Host => Out of memory while ", 0), 0u)
            << run.log;
        EXPECT_EQ(run.log.back(), '\n');
        if (++failures > 20 && testing::Test::HasFailure()) {
            break;
        }
    }
    // A later call on the same thread is unaffected.
    const SRun after = RunFailingAt(-1);
    EXPECT_TRUE(after.succeeded);
    EXPECT_EQ(after.text, reference.text);
}

TEST(OutOfMemory, MessageNamesTheStepThatFailed) {
    long total = 0;
    ReferenceRun(total);
    // The first allocations of the call copy the names; the last ones belong to the generation.
    EXPECT_EQ(RunFailingAt(0).log,
              "[ShaderInternalError] shader: Host => Out of memory while preparing the compilation.\n");
    EXPECT_EQ(RunFailingAt(total - 1).log.rfind(
                  "[ShaderInternalError] shader: Host => Out of memory while generating", 0),
              0u);
}

}  // namespace

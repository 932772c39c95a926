// The first compilation of the shared core libraries, in a program of its own
// that links the shared library as a host does: loading the library compiles
// nothing, the first call compiles them, and a first compilation that fails
// for lack of memory leaves nothing behind, so the next call compiles them
// again.
//
// The program replaces the global allocation functions with ones that can fail
// on request; the library allocates through them.
#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>

#include "compiler/NUVLDescriptors.h"
#include "corelib/nuvl_corelib.h"
#include "support/FailingAllocator.h"

namespace {

using testsupport::allocationCount;
using testsupport::failAt;

// Every allocation of the first compilation, one after the other, is made to
// fail, until a compilation gets through. Nothing compiled them before: the
// very first allocation already belongs to the first call.
TEST(CompiledCoreLibs, AFailedFirstCompilationIsRetriedByTheNextCall) {
    int failures = 0;
    std::set<std::string> namedAtFailure;
    for (long failing = 0;; ++failing) {
        std::string compiling;
        allocationCount = 0;
        failAt = failing;
        try {
            nuvllib::GetCompiledNUVLCoreLibs(compiling);
            failAt = -1;
            break;
        } catch (const std::bad_alloc&) {
            failAt = -1;
            ++failures;
            // The library being compiled, for the caller's message; none while the list of texts is made.
            namedAtFailure.insert(compiling);
        }
    }
    EXPECT_GT(failures, 100);
    EXPECT_EQ(namedAtFailure,
              (std::set<std::string>{"", "NUVLCore/Common", "NUVLCore/Lighting", "NUVLCore/Texture"}));
    std::string compiling;
    const auto& libs = nuvllib::GetCompiledNUVLCoreLibs(compiling);
    ASSERT_EQ(libs.size(), 3u);
    for (const nuvllib::SCompiledCoreLib& lib : libs) {
        EXPECT_TRUE(lib.compiled) << lib.name;
        ASSERT_NE(lib.descriptor, nullptr) << lib.name;
        EXPECT_EQ(lib.descriptor->name, lib.name);
    }
    // Compiled once: later calls allocate nothing.
    allocationCount = 0;
    EXPECT_EQ(&nuvllib::GetCompiledNUVLCoreLibs(compiling), &libs);
    EXPECT_EQ(allocationCount, 0);
}

}  // namespace

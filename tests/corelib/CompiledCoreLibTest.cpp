// The core libraries compiled once per process and shared: the same parse
// results as a fresh compile, one object for every caller and thread, and a
// first compilation that fails for lack of memory leaves nothing behind, so
// the next call compiles them again.
//
// The test program replaces the global allocation functions with ones that
// can fail on request (the compilation allocates through them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "corelib/nuvl_corelib.h"
#include "support/FailingAllocator.h"
#include "support/LibraryDescriptorText.h"

using testsupport::allocationCount;
using testsupport::failAt;

namespace {

using nuvllib::GetCompiledNUVLCoreLibs;
using nuvllib::SCompiledCoreLib;

std::string FreshLibraryText(const std::string& name, const std::string& text) {
    shaderengine::CShaderCompiler compiler;
    EXPECT_TRUE(compiler.Build(text, name)) << name;
    return testsupport::LibraryDescriptorText(*compiler.GetNUVLLibDescriptor());
}

// Runs first in its program (the tests of this file run in declaration order), while the libraries have
// not been compiled yet. Every allocation of the first compilation, one after the other, is made to fail,
// until a compilation gets through.
TEST(CompiledCoreLibs, AFailedFirstCompilationIsRetriedByTheNextCall) {
    int failures = 0;
    std::set<std::string> namedAtFailure;
    for (long failing = 0;; ++failing) {
        std::string compiling;
        allocationCount = 0;
        failAt = failing;
        try {
            GetCompiledNUVLCoreLibs(compiling);
            failAt = -1;
            break;
        } catch (const std::bad_alloc&) {
            failAt = -1;
            ++failures;
            // The library being compiled, for the caller's message; none while the list of texts is made.
            namedAtFailure.insert(compiling);
        }
    }
    if (failures == 0) {
        GTEST_SKIP() << "the libraries were compiled before this test";
    }
    EXPECT_EQ(namedAtFailure,
              (std::set<std::string>{"", "NUVLCore/Common", "NUVLCore/Lighting", "NUVLCore/Texture"}));
    std::string compiling;
    const auto& libs = GetCompiledNUVLCoreLibs(compiling);
    ASSERT_EQ(libs.size(), 3u);
    for (const SCompiledCoreLib& lib : libs) {
        ASSERT_NE(lib.descriptor, nullptr) << lib.name;
    }
}

TEST(CompiledCoreLibs, HoldWhatAFreshCompileOfEachTextGives) {
    std::string compiling;
    const auto& libs = GetCompiledNUVLCoreLibs(compiling);
    const auto texts = nuvllib::GetNUVLCoreLibList();
    ASSERT_EQ(libs.size(), texts.size());
    auto text = texts.begin();
    for (const SCompiledCoreLib& lib : libs) {
        EXPECT_EQ(lib.name, text->first);
        EXPECT_TRUE(lib.compiled) << lib.name;
        EXPECT_EQ(lib.messages, "") << lib.name;
        ASSERT_NE(lib.descriptor, nullptr) << lib.name;
        EXPECT_EQ(lib.descriptor->name, lib.name);
        EXPECT_EQ(testsupport::LibraryDescriptorText(*lib.descriptor),
                  FreshLibraryText(text->first, text->second));
        ++text;
    }
}

// Run alone (as the test runner runs every test), the threads make the first, concurrent calls.
TEST(CompiledCoreLibs, EveryCallAndThreadGetsTheSameObjects) {
    std::vector<const std::vector<SCompiledCoreLib>*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (auto& slot : seen) {
        threads.emplace_back([&slot] {
            std::string compiling;
            slot = &GetCompiledNUVLCoreLibs(compiling);
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::string compiling;
    const std::vector<SCompiledCoreLib>& libs = GetCompiledNUVLCoreLibs(compiling);
    for (const auto* threadLibs : seen) {
        EXPECT_EQ(threadLibs, &libs);
    }
    const shaderengine::SAstNUVLLibDescriptor* common = libs.front().descriptor.get();
    EXPECT_EQ(GetCompiledNUVLCoreLibs(compiling).front().descriptor.get(), common);
}

}  // namespace

// The core libraries compiled once per process and shared: the same parse
// results as a fresh compile, and one object for every caller and thread.
// (Their first compilation has a program of its own.)
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "corelib/nuvl_corelib.h"
#include "support/LibraryDescriptorText.h"

namespace {

using nuvllib::GetCompiledNUVLCoreLibs;
using nuvllib::SCompiledCoreLib;

std::string FreshLibraryText(const std::string& name, const std::string& text) {
    shaderengine::CShaderCompiler compiler;
    EXPECT_TRUE(compiler.Build(text, name)) << name;
    return testsupport::LibraryDescriptorText(*compiler.GetNUVLLibDescriptor());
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

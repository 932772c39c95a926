// Every generation reads the core libraries that the process compiled once
// and shares: generating the sample shaders leaves them exactly as they were
// compiled.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "corelib/nuvl_corelib.h"
#include "graphics/CGraph.h"
#include "shaderlab/CShaderLabGenerator.h"
#include "support/FileText.h"
#include "support/LibraryDescriptorText.h"

namespace {

using shaderengine::CShaderCompiler;
using shaderengine::SAstNUVLLibDescriptor;

using testsupport::ReadFile;

TEST(SharedCoreLibs, GeneratingTheSamplesLeavesThemAsCompiled) {
    std::string compiling;
    const auto& cores = nuvllib::GetCompiledNUVLCoreLibs(compiling);
    std::map<std::string, std::string> before;
    std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>> libraries;
    for (const nuvllib::SCompiledCoreLib& core : cores) {
        ASSERT_NE(core.descriptor, nullptr) << core.name;
        before[core.name] = testsupport::LibraryDescriptorText(*core.descriptor);
        libraries.emplace(core.name, std::const_pointer_cast<SAstNUVLLibDescriptor>(core.descriptor));
    }

    const std::filesystem::path samples = std::filesystem::path(NUVL_SOURCE_DIR) / "examples" / "shaders";
    std::vector<std::filesystem::path> shaders;
    for (const auto& entry : std::filesystem::directory_iterator(samples)) {
        if (entry.path().extension() == ".nuvllib") {
            CShaderCompiler compiler;
            ASSERT_TRUE(compiler.Build(ReadFile(entry.path()), entry.path().stem().string()));
            const auto& library = compiler.GetNUVLLibDescriptor();
            libraries.emplace(library->name, library);
        } else if (entry.path().extension() == ".nuvl") {
            shaders.push_back(entry.path());
        }
    }
    ASSERT_FALSE(shaders.empty());
    for (const auto& path : shaders) {
        CShaderCompiler compiler;
        ASSERT_TRUE(compiler.Build(ReadFile(path), path.stem().string())) << path;
        graphgl::CGraph device;
        shaderengine::CShaderLabGenerator generator(&device);
        EXPECT_TRUE(generator.Build(compiler.GetNUVLDescriptor(), {}, libraries, {})) << path;
    }

    for (const nuvllib::SCompiledCoreLib& core : cores) {
        EXPECT_EQ(testsupport::LibraryDescriptorText(*core.descriptor), before[core.name]) << core.name;
    }
}

}  // namespace

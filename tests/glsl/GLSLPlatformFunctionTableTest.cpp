#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "generator/PlatformFunctions.h"
#include "glsl/CGLSLMapper.h"
#include "glsl/lib_nuvl_platform.h"
#include "graphics/CGraph.h"
#include "support/FunctionHeaders.h"

namespace {

using gcommon::EColorSpace;
using gcommon::EShaderStage;
using gcommon::EShadowType;
using shaderengine::EGLSLPlatformPiece;
using shaderengine::kPlatformFunctions;
using shaderengine::SPlatformFunction;

struct Target {
    const char* label;
    bool hasDevice;
    bool useWebGL10;
    int32_t textureLod;
};

// The table's GLSL column says what the library text brings into a stage: for
// every row, target, stage and combination of the switches, the row's piece is
// held exactly when the appended text opens a function of that name.
TEST(PlatformFunctionTable, TheGLSLColumnIsWhatTheLibraryTextDefines) {
    const Target targets[] = {
        {"NullDevice", false, false, 0}, {"WebGL10Lod1", true, true, 1}, {"WebGL10Lod0", true, true, 0}};
    const EShaderStage stages[] = {EShaderStage::Vertex, EShaderStage::Fragment,
                                   static_cast<EShaderStage>(2)};
    for (const Target& target : targets) {
        const auto device = target.hasDevice
                                ? std::make_unique<graphgl::CGraph>(target.useWebGL10, target.textureLod)
                                : nullptr;
        for (const EShaderStage stage : stages) {
            for (int switches = 0; switches < 8; ++switches) {
                const bool shadow = (switches & 1) != 0;
                const bool instancing = (switches & 2) != 0;
                const bool skinning = (switches & 4) != 0;
                std::string text;
                nuvllib::GetPlatformLibSource(text, device.get(), shadow, stage, EShadowType::Normal,
                                              instancing, skinning, EColorSpace::Linear);
                for (const SPlatformFunction& row : kPlatformFunctions) {
                    const std::string name(row.name);
                    SCOPED_TRACE(name + " " + target.label + " stage " +
                                 std::to_string(static_cast<int>(stage)) + " switches " +
                                 std::to_string(switches));
                    EXPECT_EQ(nuvllib::DefinesPlatformFunction(name, device.get(), stage, shadow, instancing,
                                                               skinning),
                              testsupport::OpensFunction(text, name, 0));
                    EXPECT_EQ(nuvllib::IsPlatformFunction(name), row.glslPiece != EGLSLPlatformPiece::None);
                }
            }
        }
    }
}

// Every platform function that programs call has a GLSL row: under its own
// name when the library defines it, else (the raw reads) under a sampling
// function of the target.
TEST(PlatformFunctionTable, EveryCallableRowHasAGLSLRow) {
    graphgl::CGraph webGL10(true, 1);
    for (graphgl::CGraph* device : {static_cast<graphgl::CGraph*>(nullptr), &webGL10}) {
        shaderengine::CGLSLMapper mapper(device);
        for (const SPlatformFunction& row : kPlatformFunctions) {
            const std::string name(row.name);
            SCOPED_TRACE(name);
            std::string mapped = "unchanged";
            EXPECT_EQ(mapper.CheckFunction(name, mapped), row.IsCallable());
            if (!row.IsCallable()) {
                EXPECT_EQ(mapped, "unchanged");
            } else if (row.glslPiece != EGLSLPlatformPiece::None) {
                EXPECT_EQ(mapped, name);
            } else {
                EXPECT_EQ(mapped.compare(0, 7, "texture"), 0) << mapped;
            }
        }
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "generator/PlatformFunctions.h"
#include "shaderlab/CShaderLabMapper.h"
#include "shaderlab/lab_platformlib.h"
#include "support/FunctionHeaders.h"

namespace {

using shaderengine::kPlatformFunctions;
using shaderengine::SPlatformFunction;

// The table's ShaderLab columns: a row's function is in the library text of a
// pass with every switch on exactly when the table says the library defines
// it, and a call of a callable row prints under its Cg name.
TEST(PlatformFunctionTable, TheShaderLabColumnsAreWhatTheLibraryAndTheMapperDo) {
    std::string text;
    shaderlablib::GetPlatformLibSource(text, true, true, true);
    shaderengine::CShaderLabMapper mapper;
    for (const SPlatformFunction& row : kPlatformFunctions) {
        const std::string name(row.name);
        SCOPED_TRACE(name);
        EXPECT_EQ(testsupport::OpensFunction(text, name, 2), row.shaderLabDefines);
        std::string mapped = "unchanged";
        EXPECT_EQ(mapper.CheckFunction(name, mapped), row.IsCallable());
        EXPECT_EQ(mapped, row.IsCallable() ? std::string(row.shaderLabCall) : "unchanged");
        // The printer's own names and the platform library's are taken.
        EXPECT_EQ(shaderengine::CShaderLabMapper::IsReservedName(name), row.shaderLabDefines);
    }
}

}  // namespace

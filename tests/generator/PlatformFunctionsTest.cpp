#include <gtest/gtest.h>

#include <string>

#include "generator/ExpressionType.h"
#include "generator/PlatformFunctions.h"

namespace {

using shaderengine::FindPlatformFunction;
using shaderengine::kPlatformFunctions;
using shaderengine::SPlatformFunction;

// Each row is found under its name, once; a call of a row that programs call
// has a known value, and a call of any other row none.
TEST(PlatformFunctions, EveryRowIsFoundAndTypedAsItIsCalled) {
    for (const SPlatformFunction& row : kPlatformFunctions) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(FindPlatformFunction(row.name), &row);
        EXPECT_EQ(row.result.IsKnown(), row.IsCallable());
        EXPECT_EQ(shaderengine::TypeOfBuiltInCall(row.name, {}, {}, 0), row.result);
    }
}

TEST(PlatformFunctions, OtherNamesHaveNoRow) {
    for (const char* name :
         {"", "k", "kor", "korTexture2", "KorTexture", "korTextur", "mix", "texture", "korCalcUVTransform"}) {
        EXPECT_EQ(FindPlatformFunction(name), nullptr) << name;
    }
}

}  // namespace

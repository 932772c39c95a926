// A host that links the shared library needs one include for the whole class
// interface: drive the front end and the ShaderLab generator through it.
#include "NUVLCompiler.h"

#include <gtest/gtest.h>

TEST(UmbrellaHeader, DrivesFrontEndAndGeneratorFromOneInclude) {
    shaderengine::CShaderCompiler compiler;
    ASSERT_TRUE(compiler.Build("#version 1\nnuvllib \"Host/Empty\"\n{\n}\n", "empty"));
    EXPECT_EQ(compiler.GetFileType(), shaderengine::ENUVLFileType::Library);
    EXPECT_EQ(compiler.GetNUVLLibDescriptor()->name, "Host/Empty");

    graphgl::CGraph device;
    shaderengine::CShaderLabGenerator generator(&device);
    EXPECT_TRUE(generator.GetCompileStatus()->errorMessages.empty());
}

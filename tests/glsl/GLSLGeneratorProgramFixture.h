#pragma once

// The program-printer fixture over the GLSL generator: programs are printed
// with a generator on a null device (GLSL 4.30 unless a test asks for the
// WebGL 1.0 answers), for the fragment stage unless a test names another.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "glsl/CGLSLGenerator.h"
#include "graphics/CGraph.h"
#include "support/ProgramPrinterFixture.h"
#include "tests/glsl/GLSLTestSupport.h"

namespace shaderengine::glslprinter_test {

using BodyCase = testsupport::SBodyCase;
using ProgramCase = testsupport::SProgramCase;
using FailureCase = testsupport::SFailureCase;
using glsl_test::JoinMessages;

inline std::shared_ptr<SCustomShaderValue> Output(const std::string& name, gcommon::EShaderDataType type,
                                                  ESemantic semantic) {
    auto value = std::make_shared<SCustomShaderValue>();
    value->name = name;
    value->type = type;
    value->semantic = semantic;
    return value;
}

// A fragment stage with the outputs o_color (vec4, FS_COLOR) and o_depth
// (float, FS_DEPTH).
inline std::shared_ptr<SShaderIO> FragmentIO() {
    auto io = std::make_shared<SShaderIO>();
    io->outputs["o_color"] = Output("o_color", gcommon::EShaderDataType::Vec4, ESemantic::FS_COLOR);
    io->outputs["o_depth"] = Output("o_depth", gcommon::EShaderDataType::Float, ESemantic::FS_DEPTH);
    return io;
}

// The GLSL printer on its device, with the used-uniform record it fills and
// the render parameters it reads.
struct SGLSLPrinterRig {
    static constexpr gcommon::EShaderStage kStage = gcommon::EShaderStage::Fragment;

    SGLSLPrinterRig() = default;
    SGLSLPrinterRig(bool useWebGL10, int32_t textureLod) : device(useWebGL10, textureLod) {}

    bool PrintProgram(gcommon::EShaderStage stage, std::string& text,
                      const std::shared_ptr<SASTShaderProgram>& program,
                      const std::shared_ptr<SShaderIO>& io) {
        return generator.CreateShaderProgram(stage, text, usedUniforms, program, io, renderParam);
    }

    // The names in the used-uniform record, joined by " ".
    std::string UsedNames() const {
        std::string names;
        for (const auto& entry : usedUniforms) {
            names += names.empty() ? "" : " ";
            names += entry.first;
        }
        return names;
    }

    graphgl::CGraph device;
    CGLSLGenerator generator{&device};
    GLSLUsedUniforms usedUniforms;
    SCustomShaderRenderParam renderParam;  // colour space 0: linear
};

using GLSLPrinterTest = testsupport::CProgramPrinterTest<SGLSLPrinterRig>;
using BodyTest = testsupport::CBodyTest<SGLSLPrinterRig>;

}  // namespace shaderengine::glslprinter_test

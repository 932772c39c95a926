#pragma once

// The program-printer fixture over the ShaderLab generator: programs are
// printed with a generator without a device, for the vertex stage unless a
// test names another.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shaderlab/CShaderLabGenerator.h"
#include "support/ProgramPrinterFixture.h"

namespace shaderengine::programprinter_test {

using BodyCase = testsupport::SBodyCase;
using ProgramCase = testsupport::SProgramCase;
using FailureCase = testsupport::SFailureCase;
using testsupport::JoinMessages;

// The ShaderLab printer and the blend attributes that a vertex main gives
// their values.
struct SShaderLabPrinterRig {
    static constexpr gcommon::EShaderStage kStage = gcommon::EShaderStage::Vertex;

    bool PrintProgram(gcommon::EShaderStage stage, std::string& text,
                      const std::shared_ptr<SASTShaderProgram>& program,
                      const std::shared_ptr<SShaderIO>& io) {
        return generator.CreateShaderProgram(stage, text, program, io, blendAttributes);
    }

    CShaderLabGenerator generator{nullptr};
    ShaderLabBlendAttributes blendAttributes;
};

using ProgramPrinterTest = testsupport::CProgramPrinterTest<SShaderLabPrinterRig>;
using BodyTest = testsupport::CBodyTest<SShaderLabPrinterRig>;
using ProgramCaseTest = testsupport::CProgramCaseTest<SShaderLabPrinterRig>;

}  // namespace shaderengine::programprinter_test

#pragma once

// Helpers shared by the generator tests: parse NUVL text with the front end
// and read back the bytes the evaluator writes.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "compiler/ShaderAST.h"
#include "generator/CShaderGenerator.h"
#include "generator/CustomShaderRecords.h"
#include "support/TextRepeat.h"

namespace shaderengine::generatortest {

// Parses a shader whose only pass holds `groups` (group text as it stands
// between the pass's braces). Null, with a test failure, when the front end
// rejects the text.
inline std::shared_ptr<SASTShaderPassDescriptor> ParsePass(const std::string& groups) {
    const std::string text =
        "#version 1\nnuvl \"Test\"\n{\n\tpass Geometry_Opaque\n\t{\n" + groups + "\n\t}\n}\n";
    CShaderCompiler compiler;
    if (!compiler.Build(text, "Test")) {
        std::string messages;
        for (const std::string& message : compiler.GetCompileStatus()->errorMessages) {
            messages += message;
        }
        ADD_FAILURE() << "the front end rejects:\n" << text << "\n" << messages;
        return nullptr;
    }
    const auto& passes = compiler.GetNUVLDescriptor()->passes;
    if (passes.size() != 1) {
        ADD_FAILURE() << "expected one pass, got " << passes.size();
        return nullptr;
    }
    return std::get<1>(passes.front());
}

// The render-parameter block of a pass holding `statements`.
inline std::shared_ptr<SASTRenderParam> ParseRenderParam(const std::string& statements) {
    const auto pass = ParsePass("\t\trenderparam\n\t\t{\n" + statements + "\n\t\t}");
    return pass ? pass->renderParam : nullptr;
}

// The variant block of a pass holding `statements`.
inline std::shared_ptr<SASTShaderVariant> ParseVariant(const std::string& statements) {
    const auto pass = ParsePass("\t\tvariant\n\t\t{\n" + statements + "\n\t\t}");
    return pass ? pass->variant : nullptr;
}

// The syntax tree of one block statement, such as «vec4 c = vec4(1.0);».
inline std::shared_ptr<SASTNode> ParseStatement(const std::string& statement) {
    const auto block = ParseRenderParam(statement);
    if (!block || block->statements.size() != 1) {
        ADD_FAILURE() << "expected one statement in: " << statement;
        return nullptr;
    }
    return block->statements.front();
}

// The initialiser of «int x = <expression>;».
inline std::shared_ptr<SASTNode> ParseInitializer(const std::string& expression) {
    const auto statement = ParseStatement("int x = " + expression + ";");
    if (!statement || !statement->left || statement->left->type != ENodeType::NODE_ASSIGN) {
        ADD_FAILURE() << "no initialiser in: " << expression;
        return nullptr;
    }
    return statement->left->right;
}

inline std::vector<uint8_t> IntBytes(const std::vector<int32_t>& values) {
    std::vector<uint8_t> bytes;
    for (const int32_t value : values) {
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<uint8_t>(bits >> shift));
        }
    }
    return bytes;
}

inline std::vector<uint8_t> FloatBytes(const std::vector<float>& values) {
    std::vector<int32_t> bits;
    for (const float value : values) {
        int32_t word = 0;
        std::memcpy(&word, &value, sizeof word);
        bits.push_back(word);
    }
    return IntBytes(bits);
}

using testsupport::Repeat;

inline const std::vector<std::string>& Messages(const CShaderGenerator& generator) {
    return generator.GetCompileStatus()->errorMessages;
}

constexpr ENodeType kNoParent = static_cast<ENodeType>(0);
constexpr gcommon::EShaderDataType kNoType = gcommon::kNoDataType;

}  // namespace shaderengine::generatortest

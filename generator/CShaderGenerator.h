#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Export.h"
#include "compiler/CCommonCompileParam.h"
#include "compiler/SCompileStatus.h"
#include "compiler/ShaderAST.h"
#include "generator/CustomShaderRecords.h"

namespace shaderengine {

// The parse results that Build takes (compiler/NUVLDescriptors.h).
struct SAstNUVLDescriptor;
struct SAstNUVLLibDescriptor;

// Base class of the back ends. It owns the generation's message list, its own
// vocabulary tables and the description record that the GLSL back end fills,
// and it holds what both back ends share: the compile-time evaluation of
// declarations into typed values, the render parameters and variant keywords
// of a pass, and the rule that decides where a source parenthesis is printed.
//
// The evaluator does not compute expressions: a sum or difference of number
// literals is passed on as text and read by its leading number.
class NUVL_API CShaderGenerator {
public:
    CShaderGenerator();
    virtual ~CShaderGenerator();

    // A generator owns its status and tables; copies would share them.
    CShaderGenerator(const CShaderGenerator&) = delete;
    CShaderGenerator& operator=(const CShaderGenerator&) = delete;

    // Runs the back end over one parsed shader. Nothing is reset between calls:
    // messages and descriptor contents accumulate.
    bool Build(const std::shared_ptr<SAstNUVLDescriptor>& astDescriptor,
               const std::vector<gcommon::EVertexFormat>& vertexFormats,
               const std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>& libraries,
               const std::map<std::string, bool>& enabledKeywords);

    // The back end's work; the base generates nothing and succeeds.
    virtual bool GenerateShader(
        const std::shared_ptr<SAstNUVLDescriptor>& astDescriptor,
        const std::vector<gcommon::EVertexFormat>& vertexFormats,
        const std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>& libraries,
        const std::map<std::string, bool>& enabledKeywords);

    // Never null: the generator makes its status, tables and record itself.
    const std::shared_ptr<SCompileStatus>& GetCompileStatus() const;
    const std::shared_ptr<SCustomShaderDescriptor>& GetShaderDescriptor() const;
    const std::shared_ptr<CCommonCompileParam>& GetCommonCompileParam() const;

    // Appends the message as it is: no prefix, no line break.
    void OutputError(const std::string& message);

    // Says that the value's type cannot be declared in a section of a stage
    // ("Uniform", "Input", "Output").
    void OutputUnusableType(const SCustomShaderValue& value, const char* section);

    // Evaluates one statement or declaration into `value`. `text` receives the
    // node's own text for a type-name or identifier node and is empty
    // otherwise. Adds a message only for a bad constant name and for a number
    // that does not fit the declared type.
    bool AnalyseASTAsShaderValue(std::string& text, const std::shared_ptr<SASTNode>& node,
                                 std::shared_ptr<SCustomShaderValue>& value);

    // Overwrites the fields that the pass's render-parameter block sets.
    bool CreateRenderParam(SCustomShaderRenderParam& param, const std::shared_ptr<SASTRenderParam>& block);

    // Adds the keywords that the pass's variant block declares.
    bool CreateShaderVariant(SCustomShaderVariant& variant, const std::shared_ptr<SASTShaderVariant>& block);

    // Wraps `text` in parentheses when the source wrote them and the
    // expression is an operand of another node (parentType is not 0).
    std::string AddParentheses(const std::string& text, ENodeType parentType, bool parenthesized) const;

    // The read operations below add no message. Null tables stand for the
    // generator's own.

    bool ReadTypeFromText(const std::string& keyword, gcommon::EShaderDataType& type, size_t& byteSize,
                          const std::shared_ptr<CCommonCompileParam>& tables) const;
    bool ReadSemanticFromText(const std::string& name, ESemantic& semantic,
                              const std::shared_ptr<CCommonCompileParam>& tables) const;

    // The number literals of a sum or difference joined by "+" and "-",
    // without blanks; parenthesised operands keep their parentheses.
    bool OutputNumberASTText(std::string& text, const std::shared_ptr<SASTNode>& node,
                             ENodeType parentType) const;

    // Reads the leading number of `text` as an int or a float and appends its
    // four little-endian bytes. No number at the start, a value out of range
    // or another type: false, data unchanged.
    bool ReadNumFromType(gcommon::EShaderDataType type, const std::string& text,
                         std::vector<uint8_t>& data) const;

    // Constructor arguments: the component count comes from the declared type.
    bool ReadNumFromFunc(gcommon::EShaderDataType type,
                         const std::vector<std::shared_ptr<SASTNode>>& arguments,
                         std::vector<uint8_t>& data) const;
    bool ReadNumFromArgs(gcommon::EShaderDataType scalarType,
                         const std::vector<std::shared_ptr<SASTNode>>& arguments, int count,
                         std::vector<uint8_t>& data) const;

protected:
    std::shared_ptr<SCompileStatus> compileStatus;
    std::shared_ptr<CCommonCompileParam> compileParam;
    std::shared_ptr<SCustomShaderDescriptor> shaderDescriptor;

private:
    template <typename Apply>
    bool EvaluateEachStatement(const std::vector<std::shared_ptr<SASTNode>>& statements, Apply apply);
    bool AnalyseInitializer(const std::shared_ptr<SASTNode>& initializer,
                            std::shared_ptr<SCustomShaderValue>& value);
    bool ReadConstantInitializer(const std::shared_ptr<SASTNode>& initializer,
                                 std::shared_ptr<SCustomShaderValue>& value);
    bool ReadNumberInitializer(const std::shared_ptr<SASTNode>& initializer,
                               std::shared_ptr<SCustomShaderValue>& value);
};

}  // namespace shaderengine

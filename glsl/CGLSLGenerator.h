#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/EngineTypes.h"
#include "compiler/CCommonCompileParam.h"
#include "compiler/CShaderCompiler.h"
#include "compiler/ShaderAST.h"
#include "generator/CShaderGenerator.h"
#include "generator/CustomShaderRecords.h"
#include "glsl/CGLSLMapper.h"
#include "graphics/IGraph.h"

namespace graphgl {
class CGraph;
}

namespace shaderengine {

// The built-in uniforms that one stage refers to, by stage name
// (KOR_TIME_fragment), ordered byte-wise.
using GLSLUsedUniforms = std::map<std::string, std::shared_ptr<SCustomShaderValue>>;

// Values of one byte size, in the order in which they were added.
using GLSLSizeBuckets = std::unordered_map<size_t, std::vector<std::shared_ptr<SCustomShaderValue>>>;

// The precision word of each value type that a program's pragmas set.
using GLSLPrecisions = std::map<gcommon::EShaderDataType, std::string>;

// Prints a parsed NUVL shader as GLSL for the engine's own renderer: for each
// pass one render pass record with one complete GLSL text per stage and the
// value lists with which the engine binds it (attributes, inputs, outputs,
// packed uniforms, samplers). The device decides the target: WebGL 1.0 (packed
// uniform arrays) or GLSL 4.30 core (std140 uniform blocks).
//
// The device must be a graphgl::CGraph; it is not owned. The padding counter
// and the mapper's registrations live as long as the generator.
class CGLSLGenerator : public CShaderGenerator {
    // Declared first so that they follow the base part directly, in this order.
    IGraph* graph;
    CGLSLMapper mapper;
    int32_t indentLevel;
    std::string indentText;  // one TAB per level above 0
    int32_t paddingCounter;  // number of the next KOR_PADDING uniform

public:
    explicit CGLSLGenerator(IGraph* graph);
    ~CGLSLGenerator() override;

    bool GenerateShader(const std::shared_ptr<SAstNUVLDescriptor>& astDescriptor,
                        const std::vector<gcommon::EVertexFormat>& vertexFormats,
                        const std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>& libraries,
                        const std::map<std::string, bool>& enabledKeywords) override;

    // --- indentation ---
    void AddIndent();
    void ReduceIndent();
    void UpdateIndentText();

    // --- fixed pieces of a stage text ---
    std::string GetVersionDefineCode(bool useWebGL10) const;
    std::string GetExtensionCode(IGraph* graph, gcommon::EShaderStage stage, bool useWebGL10) const;
    std::string GetPrecisionCode() const;
    bool GetInOutDefineCode(gcommon::EShaderStage stage, bool useWebGL10, std::string& text) const;
    std::string GetVSInOutDefineCode(bool useWebGL10) const;
    std::string GetPSInOutDefineCode(bool useWebGL10) const;

    // --- stage interface sections; each appends to `text` ---
    bool CreateShaderAttribute(std::string& text,
                               std::vector<std::shared_ptr<SCustomShaderValue>>& attributes,
                               const std::shared_ptr<SASTShaderAttribute>& block,
                               const std::vector<gcommon::EVertexFormat>& vertexFormats);
    bool CreateShaderInput(std::string& text, std::vector<std::shared_ptr<SCustomShaderValue>>& inputs,
                           const std::shared_ptr<SASTShaderInput>& block);
    bool CreateShaderOutput(std::string& text, std::vector<std::shared_ptr<SCustomShaderValue>>& outputs,
                            gcommon::EShaderStage stage, bool useWebGL10,
                            const std::shared_ptr<SASTShaderOutput>& block);
    bool CreatePlatformLibrary(std::string& text, gcommon::EShaderStage stage, const SASTExtension& extension,
                               const SCustomShaderRenderParam& renderParam);
    bool IsColorSemantic(ESemantic semantic) const;

    // --- uniform packing ---
    void CheckBuiltInUniform(std::string& name, gcommon::EShaderStage stage, GLSLUsedUniforms& usedUniforms);
    bool CreateShaderUniform(std::string& text, std::vector<std::shared_ptr<SCustomShaderValue>>& uniforms,
                             std::vector<std::shared_ptr<SCustomShaderValue>>& samplers,
                             gcommon::EShaderStage stage, const std::shared_ptr<SASTShaderUniform>& block,
                             const GLSLUsedUniforms& usedUniforms, const SASTExtension& extension);
    bool SortUniformList(gcommon::EShaderStage stage,
                         std::vector<std::shared_ptr<SCustomShaderValue>>& uniforms,
                         std::vector<std::shared_ptr<SCustomShaderValue>>& packedList,
                         const GLSLSizeBuckets& buckets);
    void PopAndSetSwizzling(bool addToStage, std::vector<std::shared_ptr<SCustomShaderValue>>& uniforms,
                            std::vector<std::shared_ptr<SCustomShaderValue>>& packedList,
                            GLSLSizeBuckets& buckets, int size, const std::string& swizzle, int slot,
                            int& usedBytes);
    void MakePaddingUniformList(bool addToStage, std::vector<std::shared_ptr<SCustomShaderValue>>& uniforms,
                                std::vector<std::shared_ptr<SCustomShaderValue>>& packedList, int& counter,
                                int& remainingBytes, int& component, int slot, int& usedBytes);
    std::string GetSwizzling(int component) const;

    // --- program printer ---
    bool CreateShaderProgram(gcommon::EShaderStage stage, std::string& text, GLSLUsedUniforms& usedUniforms,
                             const std::shared_ptr<SASTShaderProgram>& program,
                             const std::shared_ptr<SShaderIO>& io,
                             const SCustomShaderRenderParam& renderParam);
    // Empties `text`, then prints one node (and everything below it) into it.
    bool OutputASTText(std::string& text, gcommon::EShaderStage stage, const std::shared_ptr<SASTNode>& node,
                       ENodeType parentType, GLSLUsedUniforms& usedUniforms, const GLSLPrecisions& precisions,
                       const std::shared_ptr<SShaderIO>& io, const SCustomShaderRenderParam& renderParam);
    std::string GetGLSLDataType(gcommon::EShaderDataType type, const GLSLPrecisions& precisions) const;

private:
    // True when the device is a graphgl::CGraph that reports the WebGL 1.0 target.
    bool UseWebGL10() const;

    // --- stage assembly and packing helpers ---

    // --- program printer helpers ---
};

}  // namespace shaderengine

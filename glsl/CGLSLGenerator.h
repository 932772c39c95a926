#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/EngineTypes.h"
#include "common/Export.h"
#include "compiler/CCommonCompileParam.h"
#include "compiler/NUVLDescriptors.h"
#include "compiler/ShaderAST.h"
#include "generator/CShaderGenerator.h"
#include "generator/CustomShaderRecords.h"
#include "glsl/CGLSLMapper.h"
#include "graphics/IGraph.h"

namespace graphgl {
class CGraph;
}

namespace shaderengine {

struct SGLSLDialect;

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
// The device should be a graphgl::CGraph (another device is taken for the
// GLSL 4.30 target); it is not owned. A null device stands for the null
// device with its default answers. The padding counter
// and the mapper's registrations live as long as the generator.
class NUVL_API CGLSLGenerator : public CShaderGenerator {
    // Declared first so that they follow the base part directly, in this order.
    IGraph* graph;
    CGLSLMapper mapper;
    int32_t indentLevel;
    std::string indentText;  // one TAB per level above 0
    int32_t paddingCounter;  // number of the next KOR_PADDING uniform
    // The device as the null device (null for another device), and the
    // dialect of the target that it selects, both resolved by the constructor.
    graphgl::CGraph* device;
    const SGLSLDialect& dialect;
    // The declarations, in the scopes open while a program is printed, of
    // names that the stage text defines (CGLSLMapper::StageNameOf); the
    // first `hiddenActive` are in force, the rest wait for the end of their
    // declaration (a declaration's initialiser still reads the outer name).
    std::vector<std::string> hiddenNames;
    size_t hiddenActive = 0;
    // Bytes of stage text made by the generation under way.
    size_t stageTextUsed = 0;

public:
    // The stage texts of one generation hold at most this many bytes
    // together; a generation that would make more fails with a message, so
    // that a shader of many passes over a large library cannot exhaust memory.
    static constexpr size_t kStageTextBudget = size_t{64} << 20;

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
    // The keyword of a value type as the vocabulary tables give it
    // (GetValueTypeTextFromType), without a lookup or a copy; empty for no type.
    static const std::string& ValueTypeText(gcommon::EShaderDataType type);

    // --- stage assembly and packing helpers ---

    using GLSLLibraries = std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>;
    using GLSLValues = std::vector<std::shared_ptr<SCustomShaderValue>>;

    // Starts a line at the current indentation with `text` (CShaderGenerator::AppendIndented):
    // the one way every line of the stage text and the programs is written.
    void AppendLine(std::string& out, std::string_view text = {}) const {
        AppendIndented(out, indentText, text);
    }

    // One pass: render parameters, variant keywords, then each stage; the pass
    // is appended to the descriptor only when all of it succeeds.
    bool GeneratePass(gcommon::EDrawPath drawPath, const std::shared_ptr<SASTShaderPassDescriptor>& pass,
                      const std::vector<gcommon::EVertexFormat>& vertexFormats,
                      const GLSLLibraries& libraries, const std::map<std::string, bool>& enabledKeywords);
    // One stage's complete text and value lists; `record` is set only on success.
    bool GenerateStage(gcommon::EShaderStage stage, const SASTShader& shader, const SASTExtension& extension,
                       const SCustomShaderRenderParam& renderParam, const SCustomShaderVariant& variant,
                       const std::vector<gcommon::EVertexFormat>& vertexFormats,
                       const GLSLLibraries& libraries, const std::vector<std::string>& positionNames,
                       std::shared_ptr<SCustomShaderStage>& record);
    // The pieces of one stage text.
    struct SStageText;
    bool CreateStageInterface(SStageText& text, SCustomShaderStage& record, gcommon::EShaderStage stage,
                              const SASTShader& shader,
                              const std::vector<gcommon::EVertexFormat>& vertexFormats,
                              const std::vector<std::string>& positionNames);
    bool CreateStageBody(SStageText& text, SCustomShaderStage& record, gcommon::EShaderStage stage,
                         const SASTShader& shader, const SASTExtension& extension,
                         const SCustomShaderRenderParam& renderParam, const GLSLLibraries& libraries);
    static std::string JoinStageText(const SStageText& text);
    // The input section of a fragment stage whose vertex stage writes the
    // outputs `positionNames` to gl_Position.
    bool CreateShaderInput(std::string& text, std::vector<std::shared_ptr<SCustomShaderValue>>& inputs,
                           const std::shared_ptr<SASTShaderInput>& block,
                           const std::vector<std::string>& positionNames);
    // The name-only defines of the program, then the variant keywords that are on.
    std::string CreateDefineLines(const std::shared_ptr<SASTShaderProgram>& program,
                                  const SCustomShaderVariant& variant) const;
    // The programs of the included libraries, in name order, appended to `text`.
    bool CreateLibraryPrograms(std::string& text, gcommon::EShaderStage stage,
                               const std::shared_ptr<SASTShaderProgram>& program,
                               const GLSLLibraries& libraries, GLSLUsedUniforms& usedUniforms,
                               const SCustomShaderRenderParam& renderParam);
    // The engine names of the built-in uniforms that the platform library of
    // the stage reaches through an alias.
    static std::vector<const char*> PlatformAliases(gcommon::EShaderStage stage,
                                                    const SASTExtension& extension);
    // Tells the mapper what the stage text makes of the program's names.
    void SetStageNames(gcommon::EShaderStage stage, const SASTShader& shader, const SASTExtension& extension,
                       const SCustomShaderStage& record, const std::vector<std::string>& positionNames);
    // The built-in aliases of the switches and the platform and colour-space macros.
    std::string CreatePlatformDefines(gcommon::EShaderStage stage, const SASTExtension& extension,
                                      const SCustomShaderRenderParam& renderParam,
                                      GLSLUsedUniforms& usedUniforms);

    // False, with a message, for a type that no GLSL stage can take in or give out.
    bool CheckStageVariable(const SCustomShaderValue& value, const char* section, bool isFragmentOutput);
    // "flat " for an integer stage variable of the GLSL 4.30 target, else empty.
    std::string FlatQualifier(gcommon::EShaderDataType type) const;

    // The parts of the uniform section: the values that go into the buckets
    // and the sampler list, and the sampler declarations.
    void CollectVertexMatrices(GLSLSizeBuckets& buckets, const std::string& stageName) const;
    bool CollectUsedUniforms(GLSLSizeBuckets& buckets, GLSLValues& samplers, gcommon::EShaderStage stage,
                             const std::string& stageName, const GLSLUsedUniforms& usedUniforms);
    bool CollectDeclaredUniforms(GLSLSizeBuckets& buckets, GLSLValues& samplers,
                                 const SASTShaderUniform& block);
    static void AppendSamplers(std::string& text, const GLSLValues& samplers);

    // The steps of SortUniformList, on its running state.
    struct SPacking;
    void PackSlotGroups(SPacking& packing);
    void PackLeftovers(SPacking& packing);
    void FillToBudget(SPacking& packing, int budget);

    // The two printed forms of a packed list.
    void AppendWebGL10Uniforms(std::string& text, const std::string& stageName,
                               const GLSLValues& packedList) const;
    void AppendStd140Uniforms(std::string& text, gcommon::EShaderStage stage, const GLSLValues& packedList,
                              const GLSLValues& uniforms, size_t first) const;

    // --- program printer helpers ---

    // What stays the same while the nodes of one program piece are printed.
    // Passed by reference down the recursion, so a level of the tree costs
    // only a few words of stack.
    struct SProgramPrint {
        gcommon::EShaderStage stage;
        GLSLUsedUniforms& usedUniforms;
        const GLSLPrecisions& precisions;
        const SShaderIO* io;  // set only inside the function bodies of a stage program
        const SCustomShaderRenderParam& renderParam;
        bool namesAsWritten;  // in a directive's macro names and conditions: no renaming, no lookups
    };

    // The emitters append to `out`; after a false result `out` holds no usable text.
    bool PrintStruct(std::string& out, const SProgramPrint& print, const SASTNode& node);
    bool PrintFunction(std::string& out, const SProgramPrint& header, const SProgramPrint& body,
                       const SFunction& function);
    bool PrintNode(std::string& out, const SProgramPrint& print, const SASTNode* node, ENodeType parentType);
    bool PrintParts(std::string& out, const SProgramPrint& print,
                    const std::vector<std::shared_ptr<SASTNode>>& parts, const char* separator);
    bool PrintBlock(std::string& out, const SProgramPrint& print, const SASTNode& node);
    bool PrintBraced(std::string& out, const SProgramPrint& print,
                     const std::vector<std::shared_ptr<SASTNode>>& statements);
    bool PrintBranch(std::string& out, const SProgramPrint& print, const SASTNode& node);
    bool PrintFor(std::string& out, const SProgramPrint& print, const SASTNode& node);
    bool PrintDirective(std::string& out, const SProgramPrint& print, const SASTNode& node);
    // `declares`: the declared name of a declaration, which hides the stage's
    // own meaning of the name in its scope.
    void PrintVariable(std::string& out, const SProgramPrint& print, const SASTNode& node, bool declares);
    // Whether a declaration in force hides the stage's own meaning of a name.
    bool IsHidden(const std::string& name) const;
    // Scopes of declarations: OpenScope gives the mark to which CloseScope
    // returns; ActivateDeclarations puts the waiting declarations in force.
    size_t OpenScope() const { return hiddenNames.size(); }
    void CloseScope(size_t mark);
    void ActivateDeclarations() { hiddenActive = hiddenNames.size(); }
    void PrintDataType(std::string& out, const std::string& keyword, const GLSLPrecisions& precisions) const;
    bool PrintOperator(std::string& out, const SProgramPrint& print, const SASTNode& node,
                       ENodeType parentType);
    bool PrintOperands(std::string& out, const SProgramPrint& print, const SASTNode& node, const char* open,
                       const char* middle, const char* close);
    bool PrintLeftOperand(std::string& out, const SProgramPrint& print, const SASTNode& node,
                          const char* open, const char* close);
    bool PrintDropped(const SProgramPrint& print, const SASTNode* operand, ENodeType parentType);
    bool PrintCall(std::string& out, const SProgramPrint& print, const SASTNode& node);
    bool PrintCallName(std::string& out, const SProgramPrint& print, const SASTNode& node);
    bool IsGammaOutputAssignment(const SProgramPrint& print, const SASTNode& node) const;
};

}  // namespace shaderengine

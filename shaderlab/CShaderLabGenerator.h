#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/Export.h"
#include "compiler/CCommonCompileParam.h"
#include "compiler/NUVLDescriptors.h"
#include "compiler/ShaderAST.h"
#include "generator/CShaderGenerator.h"
#include "generator/CustomShaderRecords.h"
#include "graphics/IGraph.h"
#include "shaderlab/CShaderLabMapper.h"
#include "shaderlab/ShaderLabScopeTable.h"

namespace shaderengine {

// Vertex-stage attributes that become globals instead of members of the
// vertex-input struct (blend index and blend weight), by vertex format.
using ShaderLabBlendAttributes = std::map<gcommon::EVertexFormat, std::shared_ptr<SCustomShaderValue>>;

// The library descriptors of a generation, by the name each library declares.
using ShaderLabLibraries = std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>;

// Prints a parsed NUVL shader as one Unity ShaderLab document: a Shader block
// with its Properties and one SubShader holding a Pass per NUVL pass, each with
// its fixed-function state and a CGPROGRAM block carrying both stages.
//
// The text only grows: a failed generation keeps the two header lines it wrote
// before anything could fail and drops everything else it built. Every line is
// prefixed with the indentation text of the moment it is built; the blocks of
// the document are written in place into the one text, and each Create
// operation cuts the text back to what it held before when it fails, so no
// partial block is left; each program is printed into one text of its own.
class NUVL_API CShaderLabGenerator : public CShaderGenerator {
public:
    explicit CShaderLabGenerator(IGraph* graph);
    ~CShaderLabGenerator() override;

    bool GenerateShader(const std::shared_ptr<SAstNUVLDescriptor>& astDescriptor,
                        const std::vector<gcommon::EVertexFormat>& vertexFormats,
                        const std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>& libraries,
                        const std::map<std::string, bool>& enabledKeywords) override;

    // A copy of the whole generated text (every document generated so far).
    std::string GetShaderLabCode() const;
    // Hands the whole generated text over and leaves the generator's text empty, so that the next
    // document generated starts a new text.
    std::string TakeShaderLabCode();

    // --- indentation ---
    void AddIndent();
    void ReduceIndent();
    void UpdateIndentText();

    // --- document ---
    bool CreateProperties(std::string& out, const std::shared_ptr<SAstNUVLDescriptor>& astDescriptor);
    std::string GetShaderLabProperyType(gcommon::EShaderDataType type) const;
    std::string GetShaderLabInitValue(const std::shared_ptr<SCustomShaderValue>& value) const;
    bool CreateSubShader(std::string& out, const std::shared_ptr<SAstNUVLDescriptor>& astDescriptor,
                         const ShaderLabLibraries& libraries);
    bool CreatePass(std::string& out, bool& isTransparent, int32_t& renderQueueOffset,
                    gcommon::EDrawPath drawPath, const std::shared_ptr<SASTShaderPassDescriptor>& pass,
                    const ShaderLabLibraries& libraries);
    bool SetDrawFlag(gcommon::EDrawPath drawPath, bool& isAlphaBlend, bool& isShadowMap, bool& isEdge) const;
    std::string GetShaderLabBlend(gcommon::EDrawPath drawPath, bool& isTransparent) const;
    bool CreateCGPROGRAM(std::string& out, const std::shared_ptr<SASTShaderPassDescriptor>& pass,
                         const ShaderLabLibraries& libraries);
    bool CreatePlatformLibrary(std::string& out, const SASTExtension& extension);

    // --- stage interface ---
    bool CreateAttribute(std::string& out, const std::shared_ptr<SASTShaderAttribute>& attribute,
                         ShaderLabBlendAttributes& blendAttributes);
    std::string GetShaderLabVertexSemantic(gcommon::EVertexFormat format) const;
    bool CreateV2FInOut(std::string& out, const std::shared_ptr<SASTShaderOutput>& output,
                        std::string& positionName);
    std::string GetShaderLabV2FSemantic(ESemantic semantic, int32_t& nextIndex) const;
    bool CreateF2SInOut(std::string& out, const std::shared_ptr<SASTShaderOutput>& output);
    std::string GetShaderLabF2SSemantic(ESemantic semantic, int32_t& nextIndex) const;
    bool CreateUniformDeclaration(std::string& out, const std::shared_ptr<SASTShaderUniform>& uniform);
    std::string GetShaderLabDataType(gcommon::EShaderDataType type) const;

    // --- program printer ---
    // On success `text` is replaced by the program's code; on failure it is left unchanged.
    bool CreateShaderProgram(gcommon::EShaderStage stage, std::string& text,
                             const std::shared_ptr<SASTShaderProgram>& program,
                             const std::shared_ptr<SShaderIO>& io,
                             const ShaderLabBlendAttributes& blendAttributes);
    // Empties `text` and prints one node, and everything below it, into it.
    bool OutputASTText(std::string& text, gcommon::EShaderStage stage, const std::shared_ptr<SASTNode>& node,
                       ENodeType parentType, const std::shared_ptr<SASTNode>& parent,
                       const std::shared_ptr<SShaderIO>& io,
                       const std::shared_ptr<SShaderLabVariableTable>& scopes, SCodeGenContext& context,
                       bool inMain, bool isBody, ShaderLabBlendAttributes blendAttributes);
    bool CheckShaderLabBuiltInUniform(std::string& name,
                                      const std::shared_ptr<SShaderLabVariableTable>& scopes);
    bool CheckInputVariable(bool inMain, std::string& name,
                            const std::map<std::string, std::shared_ptr<SCustomShaderValue>>& inputs);
    bool CheckOutputVariable(bool inMain, std::string& name,
                             const std::map<std::string, std::shared_ptr<SCustomShaderValue>>& outputs);
    bool IsMatrixVariable(const std::string& text, const std::shared_ptr<SASTNode>& node,
                          const std::shared_ptr<SShaderLabVariableTable>& scopes);
    bool IsArrayMatrixVariable(const std::string& text,
                               const std::shared_ptr<SShaderLabVariableTable>& scopes);
    int GetNumOfMatRow(const std::string& text, const std::shared_ptr<SShaderLabVariableTable>& scopes);

    // The most program text that one generation may print: the bytes of every
    // program and node text it hands out (a one-argument constructor repeats
    // its argument per component, so nested constructors grow the text
    // geometrically).
    static constexpr size_t kProgramTextBudget = size_t{64} << 20;

    // Starts a fresh output budget; called once at the start of every
    // generation, and by a host that prints programs on its own.
    void ResetProgramTextBudget();

private:
    // --- document ---

    // Starts a line at the current indentation with `text`: the one way every
    // line of the document, the stage interface and the programs is written.
    void AppendLine(std::string& out, std::string_view text = {}) const {
        AppendIndented(out, indentText, text);
    }
    // The same line as a text of its own, for texts that the program printer
    // assembles aside before it appends them.
    std::string Line(std::string_view text) const {
        std::string line;
        AppendLine(line, text);
        return line;
    }

    // The fixed-function state lines of one pass (cull, depth write, depth test).
    void AppendRenderStateLines(std::string& out, const SCustomShaderRenderParam& param) const;

    // The libraries of `libraries` that both stage programs of the pass include.
    std::set<std::string> LibrariesOfBothStages(const SASTShaderPassDescriptor& pass,
                                                const ShaderLabLibraries& libraries) const;
    // The macros through which a library printed for either stage reads textures.
    void AppendStageTextureReadLines(std::string& out) const;

private:
    // --- stage interface ---

    // Checks one output value and gives its Cg semantic, advancing the index
    // of numbered semantics.
    using OutputSemantic = std::function<bool(const SCustomShaderValue&, int32_t&, std::string&)>;
    bool CreateOutputStruct(std::string& out, const std::string& structName,
                            const std::shared_ptr<SASTShaderOutput>& output,
                            const OutputSemantic& semanticOf);

    // The variable lines of one stage inside the program block: define lines,
    // stage structs and uniform declarations, then the library programs not yet
    // printed in this block, then the stage program itself.
    bool CreateStageSection(std::string& out, gcommon::EShaderStage stage,
                            const std::shared_ptr<SASTShader>& shader, const ShaderLabLibraries& libraries,
                            const std::set<std::string>& sharedLibraries,
                            std::set<std::string>& printedLibraries,
                            std::set<std::string>& vertexUniformLines);
    bool CreateStageStructs(std::string& out, gcommon::EShaderStage stage,
                            const std::shared_ptr<SASTShader>& shader,
                            ShaderLabBlendAttributes& blendAttributes);

private:
    // --- program printer ---
    // Every printer below appends to the output text `out` it is given, so
    // that each byte of a program is written once.

    // What stays the same while one function, struct member or global is printed.
    struct SProgramPrintState {
        gcommon::EShaderStage stage;
        const std::shared_ptr<SShaderIO>& io;
        const std::shared_ptr<SShaderLabVariableTable>& scopes;
        bool inMain;
        const ShaderLabBlendAttributes& blendAttributes;
        // The parameters of a function header are printed.
        bool isParameterList = false;
    };

    bool PrintStruct(std::string& out, gcommon::EShaderStage stage, const SASTNode& structNode);
    bool PrintFunction(std::string& out, gcommon::EShaderStage stage, const SFunction& function,
                       const std::shared_ptr<SShaderIO>& io, const ShaderLabBlendAttributes& blendAttributes);
    // `isTarget`: the node is written to (the left operand of an assignment in
    // a write context, or the left part of an element access that is written).
    bool PrintNode(std::string& out, const SProgramPrintState& state, const std::shared_ptr<SASTNode>& node,
                   ENodeType parentType, const std::shared_ptr<SASTNode>& parent, SCodeGenContext& context,
                   bool isBody, bool isTarget);
    bool PrintBlock(std::string& out, const SProgramPrintState& state, const std::shared_ptr<SASTNode>& node,
                    SCodeGenContext& context, bool isBody);
    bool PrintMainPrologue(std::string& out, const SProgramPrintState& state);
    bool PrintControlFlow(std::string& out, const SProgramPrintState& state,
                          const std::shared_ptr<SASTNode>& node, SCodeGenContext& context);
    bool PrintChildren(std::string& out, const SProgramPrintState& state,
                       const std::shared_ptr<SASTNode>& node, SCodeGenContext& context);
    // Prints a part of `node` that stands as a statement, clause or argument.
    bool AppendPart(std::string& out, const SProgramPrintState& state, const std::shared_ptr<SASTNode>& part,
                    const std::shared_ptr<SASTNode>& node, SCodeGenContext& context);
    bool PrintDirective(std::string& out, const SProgramPrintState& state,
                        const std::shared_ptr<SASTNode>& node, SCodeGenContext& context);
    void PrintVariable(std::string& out, const SProgramPrintState& state,
                       const std::shared_ptr<SASTNode>& node, SCodeGenContext& context);
    bool PrintOperator(std::string& out, const SProgramPrintState& state,
                       const std::shared_ptr<SASTNode>& node, ENodeType parentType,
                       const std::shared_ptr<SASTNode>& parent, SCodeGenContext& context, bool isTarget);
    // The text of an operator before its left operand.
    void AppendOpening(std::string& out, const SASTNode& node, ENodeType parentType) const;
    // The text of an operator after its right operand, whose two operands
    // stand at [lStart, lEnd) and from rStart to the end of `out`.
    bool AppendClosing(std::string& out, const SASTNode& node, ENodeType parentType, size_t lStart,
                       size_t lEnd, size_t rStart, bool lMat, bool rMat) const;
    bool PrintMatrixIndex(std::string& out, const SProgramPrintState& state, const std::string& l,
                          const std::string& r, ENodeType parentType, const std::shared_ptr<SASTNode>& parent,
                          SCodeGenContext& context, bool isTarget);
    // The components of the Cg matrix `l` that a swizzle of column `r` of the
    // source names, written from `member` (a swizzle of the index `node`).
    bool PrintColumnSwizzle(std::string& out, const std::string& l, const std::string& r,
                            const SASTNode& index, const SASTNode& member, SCodeGenContext& context);
    bool PrintCall(std::string& out, const SProgramPrintState& state, const std::shared_ptr<SASTNode>& node,
                   SCodeGenContext& context);
    bool PrintMatrixOfOne(std::string& out, const std::string& name, int rows, const std::string& argument,
                          const SASTNode& argumentNode, int argumentRows);
    bool PrintVectorOfOne(std::string& out, const std::string& name, int components,
                          const std::string& argument, const SASTNode& argumentNode,
                          SExpressionType argumentType);
    // The Cg name of a value-type keyword; any other name (a struct) as written.
    std::string CgTypeName(const std::string& keyword) const;
    void RegisterVariable(const std::shared_ptr<SShaderLabVariableTable>& scopes, const std::string& name,
                          const std::string& cgType, bool isArray) const;
    // The type of a variable as its declaration gives it (an array is Other),
    // Unknown for an undeclared name.
    SExpressionType DeclaredTypeOf(std::string_view name,
                                   const std::shared_ptr<SShaderLabVariableTable>& scopes) const;
    // The type of a built-in uniform by its engine name.
    SExpressionType BuiltInUniformType(const std::string& engineName) const;
    // The components of a value-type keyword (the rows of a matrix), 0 for any other name.
    int ComponentCount(const std::string& keyword) const;
    // Sets the type of a value in `context`, and its matrix flag with it.
    static void SetValueType(SCodeGenContext& context, SExpressionType type);
    // A variable visible to the function being printed: its own scopes from
    // the innermost outward, then the globals of the program block.
    const ShaderLabDeclaredType* LookUpVariable(std::string_view name,
                                                const std::shared_ptr<SShaderLabVariableTable>& scopes) const;
    // Sets the type of a call's value: built-in functions and constructors by
    // their GLSL signatures from the types of the first and last argument,
    // user functions by their return type (a struct also as declared type).
    void SetCallType(const std::shared_ptr<SASTNode>& node, bool isElementList, SExpressionType firstArgument,
                     SExpressionType lastArgument, SCodeGenContext& context) const;
    // Starts a program block: forgets the user functions, structs and globals
    // of the previous one.
    void ResetBlockDeclarations();
    // Whether a program text of `size` bytes fits in what is left of the
    // generation's budget; false, with a message, once the budget is spent.
    bool WithinProgramTextBudget(size_t size);

private:
    // --- state ---
    // The generator's own members, in this order directly after the base part.
    IGraph* graph;  // the device of the call; not owned, never asked
    int32_t indentLevel;
    std::string indentText;  // one TAB per level above 0
    std::string shaderLabCode;
    CShaderLabMapper mapper;

    // The global variables of the programs printed in the current program
    // block, in one scope: they are visible to every later function of it.
    std::shared_ptr<SShaderLabVariableTable> blockGlobals = std::make_shared<SShaderLabVariableTable>();
    // The members of the structs printed in the current program block: the
    // struct name as printed -> member name as printed -> declared type.
    std::map<std::string, ShaderLabScope> blockStructs;
    // A library that both stages include is being printed: its derivative
    // texture reads go through the stage-dependent macros.
    bool readsForEitherStage = false;
    // The current program block reads through them (and defines them).
    bool printsStageReads = false;
    // Bytes of program text printed since the budget was last reset.
    size_t programTextUsed = 0;
};

}  // namespace shaderengine

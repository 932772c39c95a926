#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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
    // Every printer below chooses the form of its construct before it writes
    // it and then appends to the output text `out` it is given, so that each
    // byte of a program is written once.

    // What stays the same while one function, struct member or global is
    // printed. The pointers borrow from the caller, which outlives the print.
    struct SProgramPrint {
        gcommon::EShaderStage stage = gcommon::EShaderStage::Vertex;
        // The stage's inputs and outputs, set for the functions of a stage program.
        const SShaderIO* io = nullptr;
        // The declarations visible to what is printed: the function's scopes,
        // a struct's members or the program block's globals.
        SShaderLabVariableTable* scopes = nullptr;
        // The globals that the entry function of the vertex stage fills first.
        const ShaderLabBlendAttributes* blendAttributes = nullptr;
        // The function being printed is "main": stage variables are members
        // of the entry function's input and output.
        bool inMain = false;
        // The parameters of a function header are printed.
        bool isParameterList = false;
    };

    // The braces of a block, and for the entry function's body the lines
    // that open and close Unity's entry function inside them.
    enum class EBlockKind { Plain, MainBody };

    bool PrintStruct(std::string& out, gcommon::EShaderStage stage, const SASTNode& structNode);
    bool PrintFunction(std::string& out, gcommon::EShaderStage stage, const SFunction& function,
                       const std::shared_ptr<SShaderIO>& io, const ShaderLabBlendAttributes& blendAttributes);
    // `parentType` and `parent` tell where the node stands; `context` is the
    // record its parent made for it.
    bool PrintNode(std::string& out, const SProgramPrint& print, const SASTNode* node, ENodeType parentType,
                   const SASTNode* parent, SCodeGenContext& context);
    bool PrintBlock(std::string& out, const SProgramPrint& print, const SASTNode& node,
                    SCodeGenContext& context, EBlockKind kind);
    bool PrintMainPrologue(std::string& out, const SProgramPrint& print);
    bool PrintControlFlow(std::string& out, const SProgramPrint& print, const SASTNode& node,
                          SCodeGenContext& context);
    bool PrintChildren(std::string& out, const SProgramPrint& print, const SASTNode& node,
                       SCodeGenContext& context);
    // Prints a part of `node` that stands as a statement, clause or argument.
    bool AppendPart(std::string& out, const SProgramPrint& print, const std::shared_ptr<SASTNode>& part,
                    const SASTNode& node, SCodeGenContext& context);
    bool PrintDirective(std::string& out, const SProgramPrint& print, const SASTNode& node,
                        SCodeGenContext& context);
    // `declares`: the declared name of a declaration, which hides a stage
    // variable of that name in its scope.
    void PrintVariable(std::string& out, const SProgramPrint& print, const SASTNode& node,
                       bool declares = false);
    // The stage's inputs or outputs that hold `name`, inside "main"; null
    // elsewhere and for any other name.
    static const std::map<std::string, std::shared_ptr<SCustomShaderValue>>* StageVariablesOf(
        const SProgramPrint& print, const std::string& name);
    // Whether a declaration in force hides the stage variable of this name.
    bool IsHiddenStageName(const std::string& name) const;
    // Scopes of the declarations that hide stage variables: OpenHidingScope
    // gives the mark to which CloseHidingScope returns; ActivateHidingNames
    // puts the waiting declarations in force.
    size_t OpenHidingScope() const { return hidingNames.size(); }
    void CloseHidingScope(size_t mark);
    void ActivateHidingNames();
    bool PrintOperator(std::string& out, const SProgramPrint& print, const SASTNode& node,
                       ENodeType parentType, const SASTNode* parent, SCodeGenContext& context);
    // A statement: indentation, `keyword`, the left operand and ";\n".
    bool PrintStatement(std::string& out, const SProgramPrint& print, const SASTNode& node,
                        SCodeGenContext& context, const char* keyword);
    // open + left operand + close; the right operand is printed and dropped.
    bool PrintLeftOperand(std::string& out, const SProgramPrint& print, const SASTNode& node,
                          SCodeGenContext& context, const char* open, const char* close);
    // open + left operand + middle + right operand + close.
    bool PrintOperands(std::string& out, const SProgramPrint& print, const SASTNode& node,
                       SCodeGenContext& context, const char* open, const char* middle, const char* close);
    // An operand that a form does not show is still printed, for its failures
    // and the names it registers; a parsed tree has none.
    bool PrintDropped(const SProgramPrint& print, const SASTNode* operand, const SASTNode& node,
                      SCodeGenContext record);
    bool PrintAssignment(std::string& out, const SProgramPrint& print, const SASTNode& node,
                         SCodeGenContext& context);
    bool PrintDeclaration(std::string& out, const SProgramPrint& print, const SASTNode& node,
                          ENodeType parentType, SCodeGenContext& context);
    bool PrintProduct(std::string& out, const SProgramPrint& print, const SASTNode& node,
                      ENodeType parentType, SCodeGenContext& context);
    bool PrintComparison(std::string& out, const SProgramPrint& print, const SASTNode& node,
                         ENodeType parentType, SCodeGenContext& context);
    bool PrintAccess(std::string& out, const SProgramPrint& print, const SASTNode& node, ENodeType parentType,
                     const SASTNode* parent, SCodeGenContext& context);
    bool PrintMatrixIndex(std::string& out, const SProgramPrint& print, const SASTNode& node,
                          ENodeType parentType, const SASTNode* parent, SCodeGenContext& context);
    bool PrintColumnRead(std::string& out, const SProgramPrint& print, const SASTNode& node,
                         SCodeGenContext& context);
    bool PrintElementWrite(std::string& out, const SProgramPrint& print, const SASTNode& node,
                           ENodeType parentType, const SASTNode& parent, SCodeGenContext& context);
    bool PrintColumnWrite(std::string& out, const SProgramPrint& print, const SASTNode& node,
                          ENodeType parentType, const SASTNode& parent, SCodeGenContext& context);
    // The components of the Cg matrix that a swizzle `member` of a column
    // names, written through the index `node` (whose column is `index`).
    bool PrintColumnSwizzle(std::string& out, const SProgramPrint& print, const SASTNode& node,
                            const SASTNode& index, const SASTNode& member, SCodeGenContext& context);
    bool PrintCall(std::string& out, const SProgramPrint& print, const SASTNode& node,
                   SCodeGenContext& context);
    // One argument of `call`, with a record of its own: what an argument is
    // says nothing about the value of the call.
    bool PrintArgument(std::string& out, const SProgramPrint& print, const SASTNode& call, size_t index,
                       bool isUserCall, const SCodeGenContext& context);
    bool PrintConstructorOfOne(std::string& out, const SProgramPrint& print, const SASTNode& call,
                               const std::string& name, SExpressionType constructed,
                               const SCodeGenContext& context);
    bool PrintMatrixOfOne(std::string& out, const std::string& name, int rows, const std::string& argument,
                          const SASTNode& argumentNode, int argumentRows);
    void PrintVectorOfOne(std::string& out, const std::string& name, int components,
                          const std::string& argument, const SASTNode& argumentNode,
                          SExpressionType argumentType);
    // The Cg name of a value-type keyword; any other name (a struct) as written.
    std::string CgTypeName(const std::string& keyword) const;
    // The Unity name of a built-in uniform (registered in `scopes` with its
    // type) in place of its engine name `name`; false for any other name.
    bool CheckShaderLabBuiltInUniformIn(std::string& name, SShaderLabVariableTable* scopes);
    // The text that a built-in uniform prints as, from its Unity name.
    static void UnityUniformText(std::string& labName);
    void RegisterVariable(SShaderLabVariableTable* scopes, const std::string& name, const std::string& cgType,
                          bool isArray) const;

    // The value of an expression as the program's declarations give it,
    // before it is printed: what the Cg forms of products, indexes,
    // comparisons and constructors are chosen by.
    class CPrintNames;
    SExpressionValue ValueOf(const SProgramPrint& print, const SASTNode* node) const;
    // Drops the values worked out so far: the declarations they were worked
    // out from have changed.
    void ForgetValues() const;
    // The types of both operands of `node`, the left one first.
    std::pair<SExpressionType, SExpressionType> OperandTypes(const SProgramPrint& print,
                                                             const SASTNode& node) const;
    // The type of a variable as its declaration gives it (an array is Other),
    // Unknown for an undeclared name.
    SExpressionType DeclaredTypeOf(std::string_view name, const SShaderLabVariableTable* scopes) const;
    // A variable visible to the function being printed: its own scopes from
    // the innermost outward, then the globals of the program block.
    const ShaderLabDeclaredType* LookUpVariable(std::string_view name,
                                                const SShaderLabVariableTable* scopes) const;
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
    std::map<std::string, ShaderLabScope, std::less<>> blockStructs;
    // A library that both stages include is being printed: its derivative
    // texture reads go through the stage-dependent macros.
    bool readsForEitherStage = false;
    // The current program block reads through them (and defines them).
    bool printsStageReads = false;
    // Bytes of program text printed since the budget was last reset.
    size_t programTextUsed = 0;
    // The values of expressions worked out since the declarations last
    // changed, and the names that printing those expressions will declare in
    // the innermost scope (a list: its entries stay where they are).
    mutable std::unordered_map<const SASTNode*, SExpressionValue> knownValues;
    mutable std::list<std::pair<std::string, ShaderLabDeclaredType>> pendingNames;
    // The names of the stage variables that the entry function's locals hide,
    // in the scopes open while it is printed; the first `hidingActive` are in
    // force, the rest wait for the end of their declaration (a declaration's
    // initialiser still reads the stage variable).
    std::vector<std::string> hidingNames;
    size_t hidingActive = 0;
};

}  // namespace shaderengine

#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Export.h"
#include "compiler/CCommonCompileParam.h"
#include "compiler/CTokenStorage.h"
#include "compiler/NUVLDescriptors.h"
#include "compiler/SCompileStatus.h"
#include "compiler/ShaderAST.h"

namespace shaderengine {

// The recursive-descent parser of the shading language. It reads the token
// list of one text into a shader or a library descriptor; the readers come in
// three levels: files, passes and blocks; programs, functions, structs and
// directives; statements, declarations, expressions and macros.
//
// Every reader returns false after a failure and has then appended its
// messages to the status; the first failure ends the parse. A reader of a
// syntax tree stores the tree in its node argument only when it succeeds.
// Three limits keep untrusted text from exhausting the stack or the memory:
// - nesting: at most kMaxNestingDepth nested statements and expressions
//   (parentheses, brackets, argument lists, operands of prefix operators) while
//   reading, and every syntax tree the parser builds, macro expansions
//   included, is at most kMaxNestingDepth nodes high, so that the code that
//   walks, copies or releases the trees recursively stays within a small stack;
// - macro expansion: at most kMacroExpansionBudget nodes copied by macro
//   expansion in one compilation;
// - size: at most kMaxSyntaxNodes nodes, functions and directive records made
//   in one compilation besides the copies of macro expansion; a node holds
//   about 240 bytes.
class NUVL_API CShaderParser {
public:
    static constexpr int kMaxNestingDepth = 200;
    static constexpr size_t kMacroExpansionBudget = 1000000;
    static constexpr size_t kMaxSyntaxNodes = 1000000;

    // The two-operand levels of expressions, loosest first: each reads its
    // operands at the next one, the last reads prefix expressions.
    enum class EBinaryLevel { Logical, Equality, Relational, Additive, Multiplicative };

    // A null token storage, status or tables are replaced by fresh ones of the
    // parser's own (an empty storage, the standard tables), so no member is
    // ever null.
    CShaderParser(const std::shared_ptr<CTokenStorage>& tokenStorage,
                  const std::shared_ptr<SCompileStatus>& compileStatus,
                  const std::shared_ptr<CCommonCompileParam>& compileParam, const std::string& name);
    virtual ~CShaderParser();

    CShaderParser(const CShaderParser&) = delete;
    CShaderParser& operator=(const CShaderParser&) = delete;

    bool Build(ENUVLFileType& fileType, std::shared_ptr<SAstNUVLDescriptor>& descriptor,
               std::shared_ptr<SAstNUVLLibDescriptor>& libDescriptor);

    // Messages: a plain message goes to the status unchanged; a located one
    // names the line of the last token consumed, or is left out when no token
    // precedes the cursor.
    void AddErrorMessage(const std::string& message);
    void OutputError(const std::string& detail);

    // Token operations. Keywords and punctuation match by the token's text.
    bool ConsumeToken(std::string text);
    bool ExpectToken(std::string text);
    bool ExpectNumber(SToken& token);
    bool IsEndGroup();
    bool IsStartGroup(const std::string& keyword);
    bool IsFunction();
    bool IsStruct();
    bool IsPreprocessor();
    bool IsTypeName();
    bool ExpectTypeName(std::string& typeName);
    std::string ConsumeTypeName();
    bool ExpectIdent(std::string& ident);
    std::string ConsumeIdent();
    bool ExpectDirective(std::string& directive);
    bool IsString();
    bool ExpectString(std::string& text);

    // Files, passes and blocks.
    bool BeginReading(ENUVLFileType& fileType, std::shared_ptr<SAstNUVLDescriptor>& descriptor,
                      std::shared_ptr<SAstNUVLLibDescriptor>& libDescriptor);
    bool ReadNUVL(std::shared_ptr<SAstNUVLDescriptor>& descriptor);
    bool ReadNUVLLib(std::shared_ptr<SAstNUVLLibDescriptor>& libDescriptor);
    bool ReadRenderPass(std::shared_ptr<SAstNUVLDescriptor>& descriptor);
    bool ReadShaderAttribute(std::shared_ptr<SASTShaderAttribute>& attribute);
    bool ReadShaderUniform(std::string& stageName, std::shared_ptr<SASTShaderUniform>& uniform);
    bool ReadShaderInput(std::string& stageName, std::shared_ptr<SASTShaderInput>& input);
    bool ReadShaderOutput(std::string& stageName, std::shared_ptr<SASTShaderOutput>& output);
    bool ReadRenderParam(std::shared_ptr<SASTRenderParam>& renderParam);
    bool ReadShaderVariant(std::shared_ptr<SASTShaderVariant>& variant);

    // Programs, functions, structs and directives.
    bool ReadShaderProgram(std::shared_ptr<SASTShaderProgram>& program, std::string& stageName,
                           bool withHeader);
    bool ReadFunction(std::shared_ptr<SFunction>& function);
    bool ReadFuncParams(std::vector<std::shared_ptr<SASTNode>>& params);
    bool ReadStruct(std::shared_ptr<SASTNode>& node);
    bool ReadPreprocessor(std::shared_ptr<SASTPreprocessor>& directive);

    // Statements, declarations and expressions, loosest level first.
    bool ReadStatement(std::shared_ptr<SASTNode>& node);
    bool ReadDeclaration(bool isStatement, std::shared_ptr<SASTNode>& node);
    bool ReadExpression(std::shared_ptr<SASTNode>& node);
    bool ReadAssignOps(std::shared_ptr<SASTNode>& node);
    bool ReadLogicalOps(std::shared_ptr<SASTNode>& node);
    bool ReadEqualityOps(std::shared_ptr<SASTNode>& node);
    bool ReadRelationalOps(std::shared_ptr<SASTNode>& node);
    bool ReadAddOps(std::shared_ptr<SASTNode>& node);
    bool ReadMulOps(std::shared_ptr<SASTNode>& node);
    bool ReadUnaryOps(std::shared_ptr<SASTNode>& node);
    bool ReadPostFixOps(std::shared_ptr<SASTNode>& node);
    bool ReadPrimary(std::shared_ptr<SASTNode>& node);
    bool ReadFuncArgs(std::string calleeName, std::shared_ptr<SASTNode>& node);

    // Macro expansion. False only when the expansion would exceed the budget
    // (the messages are then added); a call that does not fit the define
    // stays unchanged.
    bool ReplaceFunctionalMacro(std::shared_ptr<SASTNode>& node,
                                const std::shared_ptr<SASTPreprocessor>& define);
    bool ReplaceFunctionalMacroArgment(std::shared_ptr<SASTNode>& slot,
                                       const std::map<std::string, std::shared_ptr<SASTNode>>& params);

    // Node factories.
    std::shared_ptr<SASTNode> CreateEmptyNode(ENodeType type);
    std::shared_ptr<SASTNode> CreateUnaryNode(ENodeType type, const std::shared_ptr<SASTNode>& child);
    std::shared_ptr<SASTNode> CreateNewNode(ENodeType type, const std::shared_ptr<SASTNode>& left,
                                            const std::shared_ptr<SASTNode>& right);
    std::shared_ptr<SASTNode> CreateNewNumNode(const std::string& text);
    std::shared_ptr<SASTNode> CreateNewStrNode(const std::string& text);
    std::shared_ptr<SASTNode> CreateDataTypeNode(const std::string& text);
    std::shared_ptr<SASTNode> CreateSemanticNode(const std::string& text);
    std::shared_ptr<SASTNode> CreatePreprocessorNode(const std::shared_ptr<SASTPreprocessor>& directive);
    // The name rule: "true"/"false", an object-like macro's value, or a
    // variable. False only when copying the macro's value would exceed the
    // expansion budget or the height limit (the messages are then added).
    bool CreateVariableNode(const std::string& name, std::shared_ptr<SASTNode>& node);
    bool CreateVarDecNode(const std::string& typeName, const std::string& variableName,
                          std::shared_ptr<SASTNode>& node);

private:
    class CNestingScope;

    // A tree that a reader has built and its height: the nodes on its longest
    // path from the root. A reader stores the two together, so that the code
    // that puts the tree into a larger one always has its height.
    struct STree {
        std::shared_ptr<SASTNode> node;
        int height = 0;

        // Hands the node to a public reader's caller after a successful read.
        bool MoveTo(std::shared_ptr<SASTNode>& slot) {
            slot = std::move(node);
            return true;
        }
    };

    // Cursor moves.
    void Advance();
    int32_t Mark();
    void Reset(int32_t mark);
    // The token under the storage's cursor, read afresh on every use: a host
    // may add tokens (moving the list in memory) or set the cursor between
    // two calls of a reader.
    const SToken& Current() const { return tokenStorage->PeekToken(); }
    // Past the last token the storage gives the empty token, the only token of
    // kind None.
    bool AtEnd() const { return Current().type == ETokenType::None; }
    bool IsCurrent(const char* text) const;
    bool Accept(const char* text);
    bool Expect(const char* text);
    bool IsValueTypeKeyword(const std::string& text) const;
    bool IsIdentPair();
    bool ExpectKind(ETokenType kind, std::string& text);
    bool TakeCurrent(bool fits, std::string& text);

    // Failure helpers: each adds its messages and returns false.
    bool Unexpected();
    bool FailLocated(const std::string& detail);
    bool FailPlain(const std::string& message);
    bool FailNesting();
    bool FailExpansionBudget();
    bool FailNodeBudget();
    // Whether a tree of the height stays within the limit; false after the
    // messages.
    bool HeightFits(int height);
    // Stores the tree a reader has built with its height; false (with the
    // messages) when the height exceeds the limit.
    inline bool Produced(STree& tree, std::shared_ptr<SASTNode>&& node, int height);

    // Pass groups.
    bool ReadPassGroup(std::shared_ptr<SASTShaderPassDescriptor>& pass);
    bool ReadProgramGroup(SASTShaderPassDescriptor& pass);
    template <typename TBlock>
    bool ReadSingleBlockGroup(std::shared_ptr<TBlock>& slot,
                              bool (CShaderParser::*reader)(std::shared_ptr<TBlock>&),
                              const char* duplicateDetail, const char* summaryLine);
    template <typename TBlock>
    bool ReadStageBlockGroup(SASTShaderPassDescriptor& pass,
                             bool (CShaderParser::*reader)(std::string&, std::shared_ptr<TBlock>&),
                             std::shared_ptr<TBlock> SASTShader::*slot, const char* summaryLine);
    bool ReadPassDirective(SASTShaderPassDescriptor& pass);
    bool ReadDirectiveWithArguments(std::shared_ptr<SASTPreprocessor>& directive);
    // The pass's record of the named stage, or null after the message.
    SASTShader* FindStage(SASTShaderPassDescriptor& pass, const std::string& stageName);
    template <typename TBlock>
    bool ReadBlock(const char* keyword, std::string* stageName, std::shared_ptr<TBlock>& block,
                   const char* statementLine);

    // Program items and directives.
    bool ReadProgramDirective(SASTShaderProgram& program);
    void ReadPrecisionPragma(SASTShaderProgram& program, const SASTPreprocessor& pragma);
    // The height is that of the directive's highest argument, 0 without any.
    bool ReadPreprocessor(std::shared_ptr<SASTPreprocessor>& directive, int& height);
    bool ReadDirectiveArguments(SASTPreprocessor& directive, int& height);
    bool ReadDefineHeader(STree& tree);

    // Node factories and the name rule. Each public reader of a tree has an
    // overload here that stores the tree with its height.
    std::shared_ptr<SASTNode> CreateTextNode(ENodeType type, const std::string& text);
    std::shared_ptr<SASTNode> CreatePairNode(ENodeType type, std::shared_ptr<SASTNode> left,
                                             std::shared_ptr<SASTNode> right);
    bool CreateVariableNode(const std::string& name, STree& tree);
    bool CreateVarDecNode(const std::string& typeName, const std::string& variableName, STree& tree);
    bool IsDefineParameter(const std::string& variableName) const;

    // Statements and declarations.
    bool ReadStatement(STree& tree);
    bool ReadReturn(STree& tree);
    bool ReadBlockStatement(STree& tree);
    bool ReadStatementList(SASTNode& node, int& height);
    bool ReadIf(STree& tree);
    bool ReadBranch(ENodeType type, bool withCondition, STree& tree);
    bool ReadFor(STree& tree);
    bool ReadForClause(bool allowDeclaration, const char* terminator, std::shared_ptr<SASTNode>& clause,
                       int& height);
    bool ReadDirectiveStatement(STree& tree);
    bool ReadExpressionStatement(STree& tree);
    bool ReadDeclaration(bool isStatement, STree& tree);

    // Expressions, loosest level first.
    bool ReadExpression(STree& tree);
    bool ReadAssignOps(STree& tree);
    template <EBinaryLevel kLevel>
    bool ReadBinaryLevel(STree& tree);
    template <EBinaryLevel kLevel>
    bool ReadBinaryOperand(STree& operand);
    bool ReadUnaryOps(STree& tree);
    bool ReadPrefixOperand(STree& operand);
    bool ReadPostFixOps(STree& tree);
    bool ReadPrimary(STree& tree);
    bool ReadFuncArgs(std::string calleeName, STree& tree);

    // Macros. A call that does not fit the define stays unchanged; false only
    // when the expansion would exceed the budget or the height limit (the
    // messages are then added).
    bool ExpandFunctionalMacro(const SASTPreprocessor& define, STree& call);
    // Measures a tree before copying it, so that the budget is checked before
    // any node is made.
    bool CopyForExpansion(const SASTNode& source, STree& copy);

    std::shared_ptr<SCompileStatus> compileStatus;
    std::shared_ptr<CCommonCompileParam> compileParam;
    std::string name;
    std::shared_ptr<CTokenStorage> tokenStorage;
    std::map<std::string, std::shared_ptr<SASTPreprocessor>> macros;

    int nesting = 0;           // statements and expressions being read, innermost included
    size_t expandedNodes = 0;  // nodes copied by macro expansion so far
    size_t madeNodes = 0;      // nodes and records made so far, expansion copies aside
    bool inDirective = false;  // reading the arguments of a directive line
    // The parameters of the parameterised define whose body is being read.
    const std::vector<std::shared_ptr<SASTNode>>* defineParameters = nullptr;
};

}  // namespace shaderengine

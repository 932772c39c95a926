#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/Export.h"
#include "common/Vocabulary.h"

namespace shaderengine {

// The kind of a syntax-tree node. No kind has the value 0: printers and the
// evaluator pass 0 as the enclosing kind of an outermost construct.
enum class ENodeType : int32_t {
    NODE_NONE = -1,  // a node not yet typed
    NODE_BLOCK = 1,
    NODE_IF = 2,
    NODE_ELSE_IF = 3,
    NODE_ELSE = 4,
    NODE_FOR = 5,
    NODE_STRUCT = 6,
    NODE_STATEMENT = 7,
    NODE_EXPRESSION = 8,
    NODE_RETURN = 9,
    NODE_ASSIGN = 10,
    NODE_ADD_ASSIGN = 11,
    NODE_SUB_ASSIGN = 12,
    NODE_MUL_ASSIGN = 13,
    NODE_DIV_ASSIGN = 14,
    NODE_VAR_DECL = 15,
    NODE_DATA_TYPE = 16,
    NODE_VARIABLE = 17,
    NODE_MEMBER = 18,
    NODE_FUNC_CALL = 19,
    NODE_ADD = 20,
    NODE_SUB = 21,
    NODE_MUL = 22,
    NODE_DIV = 23,
    NODE_POST_INC = 24,
    NODE_POST_DEC = 25,
    NODE_PRE_INC = 26,
    NODE_PRE_DEC = 27,
    NODE_ARR_DECL = 28,
    NODE_ARR_INDEX = 29,
    NODE_ARR_INIT = 30,
    NODE_SEMANTIC_DECL = 31,
    NODE_SEMANTIC = 32,
    NODE_PREPROCESSOR = 33,
    NODE_EQUAL = 34,
    NODE_NOT_EQUAL = 35,
    NODE_LESS = 36,
    NODE_LESS_EQUAL = 37,
    NODE_GREATER = 38,
    NODE_GREATER_EQUAL = 39,
    NODE_LOGICAL_AND = 40,
    NODE_LOGICAL_OR = 41,
    NODE_NUMBER = 42,
    NODE_STRING = 43,
    NODE_BOOLEAN = 44,
};

// The enclosing kind given for an outermost construct (a statement, clause,
// argument or declaration that no operator encloses).
inline constexpr ENodeType kNoParentKind = static_cast<ENodeType>(0);

// The operator of an assignment, arithmetic, comparison or logical node with a
// blank on each side, as both back ends print it; empty for any other kind.
constexpr const char* OperatorText(ENodeType type) {
    switch (type) {
        case ENodeType::NODE_ASSIGN:
            return " = ";
        case ENodeType::NODE_ADD_ASSIGN:
            return " += ";
        case ENodeType::NODE_SUB_ASSIGN:
            return " -= ";
        case ENodeType::NODE_MUL_ASSIGN:
            return " *= ";
        case ENodeType::NODE_DIV_ASSIGN:
            return " /= ";
        case ENodeType::NODE_ADD:
            return " + ";
        case ENodeType::NODE_SUB:
            return " - ";
        case ENodeType::NODE_MUL:
            return " * ";
        case ENodeType::NODE_DIV:
            return " / ";
        case ENodeType::NODE_EQUAL:
            return " == ";
        case ENodeType::NODE_NOT_EQUAL:
            return " != ";
        case ENodeType::NODE_LESS:
            return " < ";
        case ENodeType::NODE_LESS_EQUAL:
            return " <= ";
        case ENodeType::NODE_GREATER:
            return " > ";
        case ENodeType::NODE_GREATER_EQUAL:
            return " >= ";
        case ENodeType::NODE_LOGICAL_AND:
            return " && ";
        case ENodeType::NODE_LOGICAL_OR:
            return " || ";
        default:
            return "";
    }
}

// Groups of kinds, each a run of the enumeration.
// "=" and the compound assignments.
constexpr bool IsAssignKind(ENodeType type) {
    return type >= ENodeType::NODE_ASSIGN && type <= ENodeType::NODE_DIV_ASSIGN;
}
// "+=", "-=", "*=", "/=".
constexpr bool IsCompoundAssignKind(ENodeType type) {
    return type >= ENodeType::NODE_ADD_ASSIGN && type <= ENodeType::NODE_DIV_ASSIGN;
}
// "+", "-" (the unary minus too), "*", "/".
constexpr bool IsArithmeticKind(ENodeType type) {
    return type >= ENodeType::NODE_ADD && type <= ENodeType::NODE_DIV;
}
// The postfix and prefix increments and decrements.
constexpr bool IsIncrementKind(ENodeType type) {
    return type >= ENodeType::NODE_POST_INC && type <= ENodeType::NODE_PRE_DEC;
}
// The comparisons and the logical operators.
constexpr bool IsComparisonKind(ENodeType type) {
    return type >= ENodeType::NODE_EQUAL && type <= ENodeType::NODE_LOGICAL_OR;
}
// A kind that the parser makes from an operator token.
constexpr bool IsOperatorKind(ENodeType type) {
    return IsAssignKind(type) || IsArithmeticKind(type) || IsIncrementKind(type) || IsComparisonKind(type);
}

// The arithmetic that a compound assignment applies ("+=" adds: NODE_ADD), so
// that OperatorText gives its operator; NODE_NONE for any other kind.
constexpr ENodeType CompoundArithmetic(ENodeType type) {
    switch (type) {
        case ENodeType::NODE_ADD_ASSIGN:
            return ENodeType::NODE_ADD;
        case ENodeType::NODE_SUB_ASSIGN:
            return ENodeType::NODE_SUB;
        case ENodeType::NODE_MUL_ASSIGN:
            return ENodeType::NODE_MUL;
        case ENodeType::NODE_DIV_ASSIGN:
            return ENodeType::NODE_DIV;
        default:
            return ENodeType::NODE_NONE;
    }
}

// The text of the call node that holds the elements of an array initialiser.
inline constexpr char kArrayInitialiserText[] = "NODE_ARR_INIT";

// The word of a "#" directive line. Note that "else" comes before "elif".
enum class EPreprocessorType : int32_t {
    None = -1,  // not yet set
    Version = 0,
    Include = 1,
    Define = 2,
    Pragma = 3,
    Ifdef = 4,
    If = 5,
    Ifndef = 6,
    Else = 7,
    Elif = 8,
    Endif = 9,
};

// The directive words, each at the index of the kind it names: the tokenizer
// marks them after "#", and the parser maps a directive's word onto its kind.
inline constexpr std::array<std::string_view, 10> kDirectiveWords = {
    "version", "include", "define", "pragma", "ifdef", "if", "ifndef", "else", "elif", "endif",
};
static_assert(kDirectiveWords.size() == static_cast<size_t>(EPreprocessorType::Endif) + 1);

struct SASTNode;

// One "#" directive line. Copying a record copies the argument pointers, so
// the copy shares its argument nodes with the original.
struct NUVL_API SASTPreprocessor {
    EPreprocessorType type = EPreprocessorType::None;
    std::string directive;                        // the word written after "#"
    std::vector<std::shared_ptr<SASTNode>> args;  // argument expressions in order
};

// One syntax-tree node for every statement and expression; which fields are
// used depends on the kind. A parent owns its children; there are no back
// pointers. Copy construction copies the whole subtree, except that a copied
// directive record shares its argument nodes with the source.
struct NUVL_API SASTNode {
    ENodeType type = ENodeType::NODE_NONE;
    std::shared_ptr<SASTNode> left;
    std::shared_ptr<SASTNode> right;
    // A name or literal; in a node made from two operands, the text of the
    // token that followed the right operand.
    std::string text;
    std::vector<std::shared_ptr<SASTNode>> children;
    std::vector<std::shared_ptr<SASTNode>> elseIfs;
    std::shared_ptr<SASTNode> elseNode;
    std::shared_ptr<SASTNode> condition;
    std::shared_ptr<SASTNode> init;
    std::shared_ptr<SASTNode> increment;
    std::shared_ptr<SASTPreprocessor> preprocessor;
    bool hasParentheses = false;  // the source wrote the expression inside "(" and ")"

    SASTNode() = default;
    SASTNode(const SASTNode& source);
    // Assignment would have to choose between sharing and copying subtrees;
    // nothing needs it, so it is not offered.
    SASTNode& operator=(const SASTNode&) = delete;
    ~SASTNode() = default;
};

// One function definition.
struct NUVL_API SFunction {
    std::string returnType;  // as written
    std::string name;
    std::vector<std::shared_ptr<SASTNode>> params;  // one node per parameter, in order
    std::shared_ptr<SASTNode> body;                 // normally a block
};

// The core library that every stage program of a shader includes without
// saying so.
inline constexpr char kCommonCoreLibraryName[] = "NUVLCore/Common";

// The contents of one program block of a pass or of a library body.
struct NUVL_API SASTShaderProgram {
    std::vector<std::shared_ptr<SASTNode>> globals;     // program-level statements, source order
    std::vector<std::shared_ptr<SASTNode>> structs;     // struct nodes, source order
    std::vector<std::shared_ptr<SFunction>> functions;  // source order
    std::set<std::string> includes;                     // included library names, byte-wise order
    // The program-level define directives in source order; every directive
    // line is its own entry, even when two lines have the same text.
    std::vector<std::shared_ptr<SASTPreprocessor>> defines;
    // Default precision word per value type; the first setting for a type wins.
    std::map<gcommon::EShaderDataType, std::string> precisions;
};

// The statements of an "attribute" block (vertex stage).
struct NUVL_API SASTShaderAttribute {
    std::vector<std::shared_ptr<SASTNode>> statements;
};

// The statements of a stage's "uniform" block.
struct NUVL_API SASTShaderUniform {
    std::vector<std::shared_ptr<SASTNode>> statements;
};

// The statements of a stage's "input" block.
struct NUVL_API SASTShaderInput {
    std::vector<std::shared_ptr<SASTNode>> statements;
};

// The statements of a stage's "output" block.
struct NUVL_API SASTShaderOutput {
    std::vector<std::shared_ptr<SASTNode>> statements;
};

// The statements of a pass's "renderparam" block.
struct NUVL_API SASTRenderParam {
    std::vector<std::shared_ptr<SASTNode>> statements;
};

// The statements of a pass's "variant" block.
struct NUVL_API SASTShaderVariant {
    std::vector<std::shared_ptr<SASTNode>> statements;
};

// What one pass holds for one stage; each block is null until the pass sets it.
struct NUVL_API SASTShader {
    std::shared_ptr<SASTShaderAttribute> attribute;
    std::shared_ptr<SASTShaderInput> input;
    std::shared_ptr<SASTShaderOutput> output;
    std::shared_ptr<SASTShaderUniform> uniform;
    std::shared_ptr<SASTShaderProgram> program;
};

// The extension switches of a pass, set by pass-level pragmas.
struct NUVL_API SASTExtension {
    bool normalShadowMap = false;
    bool varianceShadowMap = false;
    bool instanceDataMap = false;
    bool skinMeshAnimation = false;
};

// One render pass.
struct NUVL_API SASTShaderPassDescriptor {
    std::shared_ptr<SASTRenderParam> renderParam;
    std::shared_ptr<SASTShaderVariant> variant;
    std::map<gcommon::EShaderStage, std::shared_ptr<SASTShader>> shaders;
    SASTExtension extension;
};

}  // namespace shaderengine

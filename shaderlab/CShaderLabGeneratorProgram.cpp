// The program printer of the ShaderLab back end: turns one program of the
// syntax tree into Cg code for a CGPROGRAM block.
//
// NUVL matrices are column-major as in GLSL, Cg matrices row-major. The printer
// keeps the source's meaning: constructed matrices are transposed, a column is
// read as a row of the transposed matrix and written through korUpdateMatrix,
// an element m[i][j] is addressed as m[j][i], and a product with a matrix
// operand becomes a call of mul.
//
// Every expression node leaves the type of its value (SExpressionType: scalar,
// vector or matrix and its size) in its context record, by GLSL's rules: leaves
// from their declarations (locals, parameters, globals, struct members,
// built-in uniforms, stage variables), operators from their operands, calls
// from the built-in signatures or the user function's return type. Products,
// one-argument constructors and comparisons of vectors take their Cg form
// from those types.
//
// Every printer appends to the one text of the program being printed, so each
// byte of the program is written once; only the forms that the printed
// operands decide (matrix products and indexes, vector comparisons, the
// constructors of one argument) rebuild their own text.

#include <string>
#include <string_view>
#include <utility>

#include "shaderlab/CShaderLabGenerator.h"

namespace shaderengine {

using namespace std::string_view_literals;
using gcommon::EShaderDataType;
using gcommon::EShaderStage;
using gcommon::EVertexFormat;

namespace {

bool IsMatrixKeyword(const std::string& name) {
    return name == "mat2"sv || name == "mat3"sv || name == "mat4"sv;
}

// A scalar argument of a vector constructor up to this length is written once
// per component; a longer one is swizzled instead.
constexpr size_t kReplicatedArgumentLength = 64;

// An expression that a postfix operator (an index, a swizzle) can follow
// without parentheses.
bool IsPostfixExpression(const SASTNode& node) {
    return node.type == ENodeType::NODE_VARIABLE || node.type == ENodeType::NODE_FUNC_CALL ||
           node.type == ENodeType::NODE_ARR_INDEX || node.type == ENodeType::NODE_MEMBER;
}

// Texture reads whose level of detail comes from derivatives, which the vertex
// stage does not have.
bool IsDerivativeTextureRead(const std::string& name) {
    return name == "korTexture"sv || name == "korTextureRaw"sv || name == "korTextureCube"sv ||
           name == "korTextureCubeRaw"sv;
}

// The entry for `name` in the innermost open scope that declares it, or null.
const ShaderLabDeclaredType* FindVariable(std::string_view name,
                                          const std::shared_ptr<SShaderLabVariableTable>& scopes) {
    if (!scopes) {
        return nullptr;
    }
    for (auto scope = scopes->scopes.rbegin(); scope != scopes->scopes.rend(); ++scope) {
        const auto found = scope->find(name);
        if (found != scope->end()) {
            return &found->second;
        }
    }
    return nullptr;
}

// Inside "main" the stage's variables are members of the entry function's
// input parameter or of its local output structure.
bool PrefixStageVariable(bool inMain, std::string& name,
                         const std::map<std::string, std::shared_ptr<SCustomShaderValue>>& variables,
                         const char* prefix) {
    if (!inMain || variables.find(name) == variables.end()) {
        return false;
    }
    name = prefix + CShaderLabMapper::CgName(name);
    return true;
}

// The component index of a swizzle letter (xyzw or rgba), or -1.
int SwizzleComponent(char letter) {
    static const char kXyzw[] = "xyzw";
    static const char kRgba[] = "rgba";
    for (int i = 0; i < 4; ++i) {
        if (letter == kXyzw[i] || letter == kRgba[i]) {
            return i;
        }
    }
    return -1;
}

// A literal integer, such as a column index written as a number.
bool IsIntegerLiteral(const SASTNode& node) {
    return node.type == ENodeType::NODE_NUMBER && !node.text.empty() &&
           node.text.find_first_not_of("0123456789") == std::string::npos;
}

// The value that a compound assignment of `value` to `target` stores: a
// product with a matrix is a call of mul.
std::string CombinedValue(ENodeType assignType, const std::string& target, const std::string& value,
                          bool valueIsMatrix) {
    if (assignType == ENodeType::NODE_MUL_ASSIGN && valueIsMatrix) {
        return "mul(" + target + ", " + value + ")";
    }
    return target + OperatorText(CompoundArithmetic(assignType)) + "(" + value + ")";
}

// The declaration node of a declaration statement ("vec4 a;", "float k[3] = ...;"), or null.
const SASTNode* DeclarationOf(const std::shared_ptr<SASTNode>& statement) {
    if (!statement || statement->type != ENodeType::NODE_STATEMENT) {
        return nullptr;
    }
    const SASTNode* node = statement->left.get();
    if (node && node->type == ENodeType::NODE_ASSIGN) {
        node = node->left.get();
    }
    if (node && node->type == ENodeType::NODE_ARR_DECL) {
        node = node->left.get();
    }
    return node && node->type == ENodeType::NODE_VAR_DECL ? node : nullptr;
}

// The text between the two operands of an operator printed in place; empty
// for a kind that drops its right operand or prints it alone.
const char* OperandSeparator(ENodeType type) {
    switch (type) {
        case ENodeType::NODE_ARR_DECL:
        case ENodeType::NODE_ARR_INDEX:
            return "[";
        default:
            return OperatorText(type);
    }
}

// Whether an operation is put in parentheses, as AddParentheses decides: only
// when written so, and never as an outermost construct.
bool IsWrapped(ENodeType parentType, bool parenthesized) {
    return parenthesized && parentType != kNoParentKind;
}

// Rebuilds the operands printed at [lStart, lEnd) and from rStart to the end
// of `out` as the Cg product mul(l, r), assigned to l for a compound assignment.
void RebuildAsProduct(std::string& out, size_t lStart, size_t lEnd, size_t rStart, bool isAssignment) {
    const std::string l(out, lStart, lEnd - lStart);
    const std::string r(out, rStart, out.size() - rStart);
    out.resize(lStart);
    if (isAssignment) {
        out += l + " = ";
    }
    out += "mul(" + l + ", " + r + ")";
}

// The part [from, to) of a text being printed.
std::string_view Slice(const std::string& text, size_t from, size_t to) {
    return std::string_view(text).substr(from, to - from);
}

}  // namespace

// --- programs and functions ---

bool CShaderLabGenerator::CreateShaderProgram(EShaderStage stage, std::string& text,
                                              const std::shared_ptr<SASTShaderProgram>& program,
                                              const std::shared_ptr<SShaderIO>& io,
                                              const ShaderLabBlendAttributes& blendAttributes) {
    if (!program) {
        return false;
    }
    // Globals and struct members are printed without stage variables. The
    // globals go into the table of the program block, visible to every later
    // function; each struct's members into a table of their own.
    const std::shared_ptr<SShaderIO> noIO;
    const ShaderLabBlendAttributes noBlendAttributes;
    const SProgramPrintState globalState{stage, noIO, blockGlobals, false, noBlendAttributes};

    std::string code;
    for (const auto& global : program->globals) {
        const size_t globalStart = code.size();
        SCodeGenContext context;
        if (!PrintNode(code, globalState, global, kNoParentKind, nullptr, context, false, false)) {
            return false;
        }
        if (DeclarationOf(global)) {
            // A global without "static" is a uniform in Cg: the engine would
            // never apply its initialiser, and the program could not assign it.
            code.insert(globalStart + indentText.size(), "static ");
        }
    }
    for (const auto& structNode : program->structs) {
        if (structNode && !PrintStruct(code, stage, *structNode)) {
            return false;
        }
    }
    for (const auto& function : program->functions) {
        if (function && !PrintFunction(code, stage, *function, io, blendAttributes)) {
            return false;
        }
    }
    if (!WithinProgramTextBudget(code.size())) {
        return false;
    }
    programTextUsed += code.size();
    text = std::move(code);
    return true;
}

// struct := "struct" name "{" member* "}" ";", followed by the function that
// constructs it.
bool CShaderLabGenerator::PrintStruct(std::string& out, EShaderStage stage, const SASTNode& structNode) {
    const std::string structName = CShaderLabMapper::CgName(structNode.text);
    AppendLine(out, "struct " + structName + "\n");
    AppendLine(out, "{\n");
    AddIndent();
    const std::shared_ptr<SShaderIO> noIO;
    const ShaderLabBlendAttributes noBlendAttributes;
    const auto members = std::make_shared<SShaderLabVariableTable>();
    const SProgramPrintState memberState{stage, noIO, members, false, noBlendAttributes};
    // The constructor's parameters and statements, one per declared member.
    std::string parameters;
    std::string assignments;
    for (const auto& member : structNode.children) {
        const size_t memberStart = out.size();
        SCodeGenContext context;
        if (!PrintNode(out, memberState, member, kNoParentKind, nullptr, context, false, false)) {
            return false;
        }
        const SASTNode* declaration = DeclarationOf(member);
        if (!declaration) {
            continue;
        }
        // The member's line is its declaration between the indentation and
        // ";\n"; the assignments stand one level deeper than the struct.
        std::string name;
        if (!PrintNode(name, memberState, declaration->right, ENodeType::NODE_VAR_DECL, nullptr, context,
                       false, false)) {
            return false;
        }
        if (!parameters.empty()) {
            parameters += ", ";
        }
        const size_t declarationStart = memberStart + indentText.size();
        parameters.append(out, declarationStart, out.size() - declarationStart - 2);
        assignments += Line("KorResult." + name + " = " + name + ";\n");
    }
    ReduceIndent();
    AppendLine(out, "};\n");
    // Cg constructs only numeric types: a function sets the members in order.
    AppendLine(out, structName + " " + CShaderLabMapper::StructConstructorName(structNode.text) + "(" +
                        parameters + ")\n");
    AppendLine(out, "{\n");
    AddIndent();
    AppendLine(out, structName + " KorResult;\n");
    out += assignments;
    AppendLine(out, "return KorResult;\n");
    ReduceIndent();
    AppendLine(out, "}\n");
    if (!members->scopes.empty()) {
        blockStructs.emplace(structName, std::move(members->scopes.front()));
    }
    // Registered only now, so that its constructor can be called below.
    mapper.AssignUserStruct(structNode.text);
    return true;
}

bool CShaderLabGenerator::PrintFunction(std::string& out, EShaderStage stage, const SFunction& function,
                                        const std::shared_ptr<SShaderIO>& io,
                                        const ShaderLabBlendAttributes& blendAttributes) {
    // Registered before the body, so the function may call itself.
    mapper.AssignUserFunction(function.name, function.returnType);
    const auto table = std::make_shared<SShaderLabVariableTable>();
    const bool isMain = function.name == "main"sv;

    if (isMain) {
        // Unity's entry functions take the stage input struct; the source's
        // parameters are not printed.
        if (stage == EShaderStage::Vertex) {
            AppendLine(out, "v2f vert (appdata KorInput)\n");
        } else if (stage == EShaderStage::Fragment) {
            AppendLine(out, "f2s frag (v2f KorInput)\n");
        } else {
            return false;
        }
    } else {
        AppendLine(out,
                   CgTypeName(function.returnType) + " " + CShaderLabMapper::CgName(function.name) + "(");
        const std::shared_ptr<SShaderIO> noIO;
        const ShaderLabBlendAttributes noBlendAttributes;
        const SProgramPrintState paramState{stage, noIO, table, false, noBlendAttributes, true};
        for (size_t i = 0; i < function.params.size(); ++i) {
            if (i > 0) {
                out += ", ";
            }
            SCodeGenContext context;
            if (!PrintNode(out, paramState, function.params[i], kNoParentKind, nullptr, context, false,
                           false)) {
                return false;
            }
        }
        out += ")";
    }

    const SProgramPrintState bodyState{stage, io, table, isMain, blendAttributes};
    SCodeGenContext context;
    return PrintNode(out, bodyState, function.body, kNoParentKind, nullptr, context, isMain, false);
}

// --- nodes ---

bool CShaderLabGenerator::OutputASTText(std::string& text, EShaderStage stage,
                                        const std::shared_ptr<SASTNode>& node, ENodeType parentType,
                                        const std::shared_ptr<SASTNode>& parent,
                                        const std::shared_ptr<SShaderIO>& io,
                                        const std::shared_ptr<SShaderLabVariableTable>& scopes,
                                        SCodeGenContext& context, bool inMain, bool isBody,
                                        ShaderLabBlendAttributes blendAttributes) {
    const SProgramPrintState state{stage, io, scopes, inMain, blendAttributes};
    // A caller outside the printer can only show that the node is the target
    // of its parent assignment.
    const bool isTarget =
        node && parent && parent->left == node && IsAssignKind(parentType) && context.isWriteContext;
    text.clear();
    if (!PrintNode(text, state, node, parentType, parent, context, isBody, isTarget)) {
        return false;
    }
    programTextUsed += text.size();
    return true;
}

bool CShaderLabGenerator::PrintNode(std::string& out, const SProgramPrintState& state,
                                    const std::shared_ptr<SASTNode>& node, ENodeType parentType,
                                    const std::shared_ptr<SASTNode>& parent, SCodeGenContext& context,
                                    bool isBody, bool isTarget) {
    if (!node) {
        return true;
    }
    bool printed = true;
    switch (node->type) {
        case ENodeType::NODE_BLOCK:
            printed = PrintBlock(out, state, node, context, isBody);
            break;
        case ENodeType::NODE_IF:
        case ENodeType::NODE_ELSE_IF:
        case ENodeType::NODE_ELSE:
        case ENodeType::NODE_FOR:
            printed = PrintControlFlow(out, state, node, context);
            break;
        case ENodeType::NODE_DATA_TYPE:
            out += CgTypeName(node->text);
            SetValueType(context, TypeOfTypeName(node->text));
            break;
        case ENodeType::NODE_VARIABLE:
            PrintVariable(out, state, node, context);
            break;
        case ENodeType::NODE_PREPROCESSOR:
            printed = PrintDirective(out, state, node, context);
            break;
        case ENodeType::NODE_NUMBER:
        case ENodeType::NODE_BOOLEAN:
            out += node->text;
            SetValueType(context, SExpressionType::Scalar());
            break;
        default:
            printed = PrintOperator(out, state, node, parentType, parent, context, isTarget);
            break;
    }
    return printed && WithinProgramTextBudget(out.size());
}

bool CShaderLabGenerator::AppendPart(std::string& out, const SProgramPrintState& state,
                                     const std::shared_ptr<SASTNode>& part,
                                     const std::shared_ptr<SASTNode>& node, SCodeGenContext& context) {
    return PrintNode(out, state, part, kNoParentKind, node, context, false, false);
}

bool CShaderLabGenerator::PrintChildren(std::string& out, const SProgramPrintState& state,
                                        const std::shared_ptr<SASTNode>& node, SCodeGenContext& context) {
    for (const auto& child : node->children) {
        if (!AppendPart(out, state, child, node, context)) {
            return false;
        }
    }
    return true;
}

// block := "{" statement* "}"
bool CShaderLabGenerator::PrintBlock(std::string& out, const SProgramPrintState& state,
                                     const std::shared_ptr<SASTNode>& node, SCodeGenContext& context,
                                     bool isBody) {
    AppendLine(out, "{\n");
    AddIndent();
    // A new scope holds only what the block declares; lookups go outward through
    // the enclosing scopes, so opening a block costs nothing however many names
    // are visible.
    if (state.scopes) {
        state.scopes->scopes.emplace_back();
    }
    const bool isMainBody = isBody && state.inMain && state.io;
    if (isMainBody && !PrintMainPrologue(out, state)) {
        return false;
    }
    if (!PrintChildren(out, state, node, context)) {
        return false;
    }
    if (isMainBody) {
        AppendLine(out, "return KorOutput;\n");
    }
    ReduceIndent();
    AppendLine(out, "}\n");
    if (state.scopes && !state.scopes->scopes.empty()) {
        state.scopes->scopes.pop_back();
    }
    return true;
}

// The first lines of Unity's entry function: the blend attributes, which are
// globals rather than members of appdata, get their neutral values, and the
// stage's output struct is declared.
bool CShaderLabGenerator::PrintMainPrologue(std::string& out, const SProgramPrintState& state) {
    if (state.stage == EShaderStage::Vertex) {
        for (const auto& [format, value] : state.blendAttributes) {
            if (!value || value->name.empty() || GetShaderLabDataType(value->type).empty()) {
                continue;
            }
            const std::string name = CShaderLabMapper::CgName(value->name);
            if (format == EVertexFormat::BlendIndex) {
                AppendLine(out, name + " = uint4(0, 0, 0, 0);\n");
            } else if (format == EVertexFormat::BlendWeight) {
                AppendLine(out, name + " = float4(1.0, 0.0, 0.0, 0.0);\n");
            }
        }
        AppendLine(out, "v2f KorOutput;\n");
        return true;
    }
    if (state.stage == EShaderStage::Fragment) {
        AppendLine(out, "f2s KorOutput;\n");
        return true;
    }
    OutputError("Invalid shader type.\n");
    return false;
}

// if := "if" "(" expression ")" statement ("else" "if" "(" expression ")" statement)* ("else" statement)?
// for := "for" "(" clause? ";" expression? ";" expression? ")" statement
// The statement after the header is printed at the header's own indentation.
bool CShaderLabGenerator::PrintControlFlow(std::string& out, const SProgramPrintState& state,
                                           const std::shared_ptr<SASTNode>& node, SCodeGenContext& context) {
    switch (node->type) {
        case ENodeType::NODE_IF:
            AppendLine(out, "if(");
            break;
        case ENodeType::NODE_ELSE_IF:
            AppendLine(out, "else if(");
            break;
        case ENodeType::NODE_ELSE:
            AppendLine(out, "else");
            return PrintChildren(out, state, node, context);
        default:
            AppendLine(out, "for(");
            if (!AppendPart(out, state, node->init, node, context)) {
                return false;
            }
            out += ";";
            if (!AppendPart(out, state, node->condition, node, context)) {
                return false;
            }
            out += ";";
            if (!AppendPart(out, state, node->increment, node, context)) {
                return false;
            }
            out += ")";
            return PrintChildren(out, state, node, context);
    }
    if (!AppendPart(out, state, node->condition, node, context)) {
        return false;
    }
    out += ")";
    if (!PrintChildren(out, state, node, context)) {
        return false;
    }
    if (node->type == ENodeType::NODE_IF) {
        for (const auto& link : node->elseIfs) {
            if (!AppendPart(out, state, link, node, context)) {
                return false;
            }
        }
        return AppendPart(out, state, node->elseNode, node, context);
    }
    return true;
}

namespace {

// A define's name, with its parameter names, is macro text: printed as
// written, without the lookups of code. False when the header is no name.
bool AppendDefineHeader(std::string& out, const SASTNode& header) {
    if (header.type == ENodeType::NODE_VARIABLE) {
        out += header.text;
        return true;
    }
    if (header.type != ENodeType::NODE_FUNC_CALL) {
        return false;
    }
    out += header.text;
    out += "(";
    for (size_t i = 0; i < header.children.size(); ++i) {
        out += i > 0 ? ", " : "";
        out += header.children[i] ? header.children[i]->text : "";
    }
    out += ")";
    return true;
}

}  // namespace

// A directive line inside a body is printed for the target's own preprocessor.
bool CShaderLabGenerator::PrintDirective(std::string& out, const SProgramPrintState& state,
                                         const std::shared_ptr<SASTNode>& node, SCodeGenContext& context) {
    if (!node->preprocessor) {
        return false;
    }
    AppendLine(out, "#" + node->preprocessor->directive + " ");
    const auto& args = node->preprocessor->args;
    const bool isDefine = node->preprocessor->type == EPreprocessorType::Define;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            out += " ";
        }
        if (isDefine && i == 0 && args[0] && AppendDefineHeader(out, *args[0])) {
            continue;
        }
        // A define's value keeps the parentheses of its source, which the
        // code rules drop at the top level: «#define B (K + K)».
        const bool grouped = isDefine && i > 0 && args[i] && args[i]->hasParentheses;
        if (grouped) {
            out += "(";
        }
        if (!AppendPart(out, state, args[i], node, context)) {
            return false;
        }
        if (grouped) {
            out += ")";
        }
    }
    out += "\n";
    return true;
}

void CShaderLabGenerator::PrintVariable(std::string& out, const SProgramPrintState& state,
                                        const std::shared_ptr<SASTNode>& node, SCodeGenContext& context) {
    std::string name = node->text;
    if (CheckShaderLabBuiltInUniform(name, state.scopes)) {
        out += name;
        SetValueType(context, BuiltInUniformType(node->text));
        return;
    }
    const std::map<std::string, std::shared_ptr<SCustomShaderValue>>* variables =
        state.io ? &state.io->inputs : nullptr;
    if (!variables || !CheckInputVariable(state.inMain, name, *variables)) {
        variables = state.io ? &state.io->outputs : nullptr;
        if (!variables || !CheckOutputVariable(state.inMain, name, *variables)) {
            const size_t start = out.size();
            out += CShaderLabMapper::CgName(name);
            SetValueType(context, DeclaredTypeOf(Slice(out, start, out.size()), state.scopes));
            return;
        }
    }
    // A stage variable is declared by the stage: its type is known as the
    // type of a local is (a matrix varying counts as a matrix).
    const auto value = variables->find(node->text);
    SExpressionType type;
    if (value != variables->end() && value->second) {
        const std::string cgType = GetShaderLabDataType(value->second->type);
        RegisterVariable(state.scopes, name, cgType, false);
        type = TypeOfTypeName(cgType);
    }
    out += name;
    SetValueType(context, type);
}

std::string CShaderLabGenerator::CgTypeName(const std::string& keyword) const {
    const EShaderDataType type = compileParam->GetValueTypeFromText(keyword);
    return type == gcommon::kNoDataType ? CShaderLabMapper::CgName(keyword) : GetShaderLabDataType(type);
}

// --- operators ---

// An operator is printed in place: the text before its left operand, the
// left operand, the text between the operands, the right operand and the text
// after it are appended in turn. The few forms that only the printed operands
// decide (a matrix index, a product that turns out to involve a matrix, a
// compound write of matrix components) are rebuilt from the two operands.
bool CShaderLabGenerator::PrintOperator(std::string& out, const SProgramPrintState& state,
                                        const std::shared_ptr<SASTNode>& node, ENodeType parentType,
                                        const std::shared_ptr<SASTNode>& parent, SCodeGenContext& context,
                                        bool isTarget) {
    const ENodeType type = node->type;
    // Everything at and below the right side of an assignment is read.
    SCodeGenContext leftContext;
    SCodeGenContext rightContext;
    if (IsAssignKind(type)) {
        rightContext.isWriteContext = false;
    }
    if (!context.isWriteContext) {
        leftContext.isWriteContext = false;
        rightContext.isWriteContext = false;
    }
    // A written element, column or swizzle of a column passes the write on.
    const bool leftIsTarget =
        leftContext.isWriteContext &&
        (IsAssignKind(type) ||
         ((type == ENodeType::NODE_ARR_INDEX || type == ENodeType::NODE_MEMBER) && isTarget));

    const size_t start = out.size();
    AppendOpening(out, *node, parentType);
    const size_t lStart = out.size();
    if (!PrintNode(out, state, node->left, type, node, leftContext, false, leftIsTarget)) {
        return false;
    }
    const size_t lEnd = out.size();
    const SExpressionType lType = leftContext.valueType;
    const bool lMat = lType.IsMatrix();
    // A column or element write has printed this node's right operand itself;
    // unless the left operand is a matrix (never the case for such a write),
    // printing it again could change nothing.
    const bool rightPrintedByLeft = leftContext.isParentPrinted && !lMat;

    const bool isMatrixIndex = type == ENodeType::NODE_ARR_INDEX && lMat;
    const bool isLeftOnly = !isMatrixIndex && leftContext.isParentPrinted;
    // Matrix components are written as a whole.
    const bool isComponentCompound = !isMatrixIndex && !isLeftOnly && leftContext.isSwizzleWrite &&
                                     IsAssignKind(type) && type != ENodeType::NODE_ASSIGN;
    std::string declaredType;
    bool isTextureParameter = false;
    if (!isMatrixIndex && !isLeftOnly && !isComponentCompound) {
        if (type == ENodeType::NODE_VAR_DECL) {
            declaredType.assign(out, lStart, lEnd - lStart);
            // A texture parameter brings its sampler along (Unity declares
            // textures with a sampler of their own), so that the function can
            // sample it.
            isTextureParameter =
                state.isParameterList && (declaredType == "sampler2D"sv || declaredType == "samplerCUBE"sv);
            if (isTextureParameter) {
                out.resize(start);
                out += declaredType == "sampler2D"sv ? "UNITY_ARGS_TEX2D(" : "UNITY_ARGS_TEXCUBE(";
            } else {
                out += " ";
            }
        } else if (type == ENodeType::NODE_ARR_INIT) {
            // Only the element list: the element type and count on the left
            // are already in the declaration.
            out.resize(lStart);
        } else if (type == ENodeType::NODE_MUL && lMat) {
            out.insert(lStart, "mul(");
            out += ", ";
        } else if (type == ENodeType::NODE_MUL_ASSIGN && lMat) {
            // "*=" reads component-wise in Cg; a matrix operand makes it a product.
            const std::string target(out, lStart, lEnd - lStart);
            out += " = mul(";
            out += target;
            out += ", ";
        } else {
            out += OperandSeparator(type);
        }
    }
    const size_t rStart = out.size();
    if (!rightPrintedByLeft) {
        if (!PrintNode(out, state, node->right, type, node, rightContext, false, false)) {
            return false;
        }
    }
    const SExpressionType rType = rightPrintedByLeft ? SExpressionType() : rightContext.valueType;
    const bool rMat = rType.IsMatrix();
    const size_t rEnd = out.size();

    // The value's type by GLSL's rules; an element of an array has the
    // array's type, a member the type its struct declares for it.
    context.declaredType = nullptr;
    context.isArrayValue = false;
    if (type != ENodeType::NODE_ARR_INDEX && type != ENodeType::NODE_MEMBER) {
        SetValueType(context, type == ENodeType::NODE_VAR_DECL ? lType : TypeOfOperator(type, lType, rType));
    } else {
        const std::string* lTypeName = leftContext.declaredType;
        bool lIsArray = leftContext.isArrayValue;
        if (!lTypeName) {
            if (const ShaderLabDeclaredType* variable =
                    LookUpVariable(Slice(out, lStart, lEnd), state.scopes)) {
                lTypeName = &variable->first;
                lIsArray = variable->second;
            }
        }
        const ShaderLabDeclaredType* declared = nullptr;
        if (type == ENodeType::NODE_ARR_INDEX && lTypeName && lIsArray) {
            context.declaredType = lTypeName;
        } else if (type == ENodeType::NODE_MEMBER && lTypeName && !lIsArray) {
            const auto structType = blockStructs.find(*lTypeName);
            if (structType != blockStructs.end()) {
                const auto member = structType->second.find(CShaderLabMapper::CgName(node->text));
                declared = member != structType->second.end() ? &member->second : nullptr;
            }
        }
        if (declared) {
            context.declaredType = &declared->first;
            context.isArrayValue = declared->second;
        }
        if (context.declaredType) {
            SetValueType(context, context.isArrayValue ? SExpressionType::Other()
                                                       : TypeOfTypeName(*context.declaredType));
        } else {
            SetValueType(context, type == ENodeType::NODE_ARR_INDEX ? TypeOfElement(lType)
                                                                    : TypeOfSwizzle(lType, node->text));
        }
    }

    if (isMatrixIndex) {
        const std::string l(out, lStart, lEnd - lStart);
        const std::string r(out, rStart, rEnd - rStart);
        out.resize(start);
        return PrintMatrixIndex(out, state, l, r, parentType, parent, context, isTarget);
    }
    if (isLeftOnly) {
        out.resize(lEnd);
        out.erase(start, lStart - start);
        context.isSwizzleWrite = leftContext.isSwizzleWrite;
        return true;
    }
    if (isComponentCompound) {
        const std::string l(out, lStart, lEnd - lStart);
        const std::string r(out, rStart, rEnd - rStart);
        out.resize(start);
        out += l;
        out += " = ";
        out += CombinedValue(type, l, r, rMat);
        return true;
    }
    if (type == ENodeType::NODE_FUNC_CALL) {
        out.resize(start);
        return PrintCall(out, state, node, context);
    }
    if (type == ENodeType::NODE_VAR_DECL) {
        RegisterVariable(state.scopes, std::string(out, rStart, rEnd - rStart), declaredType,
                         parentType == ENodeType::NODE_ARR_DECL);
        if (isTextureParameter) {
            out += ")";
            return true;
        }
    }
    if ((type == ENodeType::NODE_EQUAL || type == ENodeType::NODE_NOT_EQUAL) &&
        (lType.IsVector() || lType.IsMatrix() || rType.IsVector() || rType.IsMatrix())) {
        // GLSL compares vectors as a whole, Cg component by component.
        const char* reduction = type == ENodeType::NODE_EQUAL ? "all" : "any";
        if (IsWrapped(parentType, true)) {
            out.insert(lStart - 1, reduction);
        } else {
            out.insert(lStart, std::string(reduction) + "(");
        }
        out += ")";
        return true;
    }
    return AppendClosing(out, *node, parentType, lStart, lEnd, rStart, lMat, rMat);
}

void CShaderLabGenerator::AppendOpening(std::string& out, const SASTNode& node, ENodeType parentType) const {
    switch (node.type) {
        case ENodeType::NODE_STATEMENT:
            out += indentText;
            return;
        case ENodeType::NODE_RETURN:
            out += indentText;
            out += "return ";
            return;
        case ENodeType::NODE_ADD:
        case ENodeType::NODE_SUB:
        case ENodeType::NODE_MUL:
        case ENodeType::NODE_DIV:
            if (IsWrapped(parentType, node.hasParentheses)) {
                out += "(";
            }
            return;
        case ENodeType::NODE_PRE_INC:
            out += "++";
            return;
        case ENodeType::NODE_PRE_DEC:
            out += "--";
            return;
        default:
            if (IsComparisonKind(node.type)) {
                if (IsWrapped(parentType, true)) {
                    out += "(";
                }
            }
            return;
    }
}

// After the right operand. A kind that does not print its right operand drops it here.
bool CShaderLabGenerator::AppendClosing(std::string& out, const SASTNode& node, ENodeType parentType,
                                        size_t lStart, size_t lEnd, size_t rStart, bool lMat,
                                        bool rMat) const {
    switch (node.type) {
        case ENodeType::NODE_STATEMENT:
        case ENodeType::NODE_RETURN:
            out.resize(rStart);
            out += ";\n";
            return true;
        case ENodeType::NODE_EXPRESSION:
        case ENodeType::NODE_PRE_INC:
        case ENodeType::NODE_PRE_DEC:
            out.resize(rStart);
            return true;
        case ENodeType::NODE_ASSIGN:
        case ENodeType::NODE_ADD_ASSIGN:
        case ENodeType::NODE_SUB_ASSIGN:
        case ENodeType::NODE_DIV_ASSIGN:
        case ENodeType::NODE_VAR_DECL:
        case ENodeType::NODE_ARR_INIT:
            return true;
        case ENodeType::NODE_MUL_ASSIGN:
            if (lMat) {
                out += ")";
            } else if (rMat) {
                // "*=" reads component-wise in Cg; a matrix operand makes it a product.
                RebuildAsProduct(out, lStart, lEnd, rStart, true);
            }
            return true;
        case ENodeType::NODE_MEMBER:
            out.resize(rStart);
            out += ".";
            out += CShaderLabMapper::CgName(node.text);
            return true;
        case ENodeType::NODE_MUL:
            if (lMat) {
                out += ")";
            } else if (rMat) {
                RebuildAsProduct(out, lStart, lEnd, rStart, false);
            }
            if (IsWrapped(parentType, node.hasParentheses)) {
                out += ")";
            }
            return true;
        case ENodeType::NODE_ADD:
        case ENodeType::NODE_SUB:
        case ENodeType::NODE_DIV:
            // A unary minus has an empty left operand and prints as " - " + operand.
            if (IsWrapped(parentType, node.hasParentheses)) {
                out += ")";
            }
            return true;
        case ENodeType::NODE_POST_INC:
            out.resize(rStart);
            out += "++";
            return true;
        case ENodeType::NODE_POST_DEC:
            out.resize(rStart);
            out += "--";
            return true;
        case ENodeType::NODE_ARR_DECL:
        case ENodeType::NODE_ARR_INDEX:
            out += "]";
            return true;
        default:
            if (IsComparisonKind(node.type)) {
                if (IsWrapped(parentType, true)) {
                    out += ")";
                }
                return true;
            }
            // Structs, semantic declarations, semantics, strings: not printable.
            return false;
    }
}

// Cg indexes rows where the source indexes columns.
bool CShaderLabGenerator::PrintMatrixIndex(std::string& out, const SProgramPrintState& state,
                                           const std::string& l, const std::string& r, ENodeType parentType,
                                           const std::shared_ptr<SASTNode>& parent, SCodeGenContext& context,
                                           bool isTarget) {
    const bool isWrite = isTarget && context.isWriteContext && parent;
    if (isWrite && parentType == ENodeType::NODE_ARR_INDEX) {
        // The element m[i][j] is the Cg element m[j][i].
        std::string j;
        SCodeGenContext jContext;
        if (!PrintNode(j, state, parent->right, parentType, parent, jContext, false, false)) {
            return false;
        }
        context.isParentPrinted = true;
        out += l + "[" + j + "][" + r + "]";
        return true;
    }
    if (isWrite && parentType == ENodeType::NODE_MEMBER && parent->left && parent->left->right) {
        return PrintColumnSwizzle(out, l, r, *parent->left->right, *parent, context);
    }
    if (isWrite && IsAssignKind(parentType)) {
        // A column cannot be assigned in Cg: the whole matrix is rebuilt with
        // the new column, which a compound assignment first combines with the
        // column's old value.
        std::string v;
        SCodeGenContext vContext;
        vContext.isWriteContext = false;
        if (!PrintNode(v, state, parent->right, parentType, parent, vContext, false, false)) {
            return false;
        }
        context.isParentPrinted = true;
        const std::string value = parentType == ENodeType::NODE_ASSIGN
                                      ? v
                                      : CombinedValue(parentType, "transpose(" + l + ")[" + r + "]", v,
                                                      vContext.valueType.IsMatrix());
        out += l + " = korUpdateMatrix(" + l + ", " + r + ", " + value + ")";
        return true;
    }
    out += "transpose(" + l + ")[" + r + "]";
    return true;
}

// A swizzle of a column is no l-value in the transposed form; Cg's matrix
// swizzle names the elements themselves: component c of column k is the Cg
// element _m<c><k>, zero-based.
bool CShaderLabGenerator::PrintColumnSwizzle(std::string& out, const std::string& l, const std::string& r,
                                             const SASTNode& index, const SASTNode& member,
                                             SCodeGenContext& context) {
    std::string elements;
    bool isSwizzle = !member.text.empty();
    for (const char letter : member.text) {
        const int component = SwizzleComponent(letter);
        if (component < 0) {
            isSwizzle = false;
            break;
        }
        elements += "_m" + std::to_string(component) + index.text;
    }
    if (!isSwizzle) {
        // Not a swizzle: the member is read from the column.
        out += "transpose(" + l + ")[" + r + "]";
        return true;
    }
    if (!IsIntegerLiteral(index)) {
        OutputError("The swizzle ." + member.text + " of column " + r + " of the matrix " + l +
                    " is written with a column index that is not a literal number; Cg can write it only "
                    "at a fixed column.\n");
        return false;
    }
    context.isParentPrinted = true;
    context.isSwizzleWrite = true;
    out += l + "." + elements;
    return true;
}

// call := name "(" (expression ("," expression)*)? ")"
bool CShaderLabGenerator::PrintCall(std::string& out, const SProgramPrintState& state,
                                    const std::shared_ptr<SASTNode>& node, SCodeGenContext& context) {
    // The element list of an array initialiser is printed in braces.
    const bool isElementList = node->text == kArrayInitialiserText;
    std::string name;
    if (!isElementList && !mapper.CheckFunction(node->text, name)) {
        OutputError("Undefined function " + node->text + " found.\n");
        return false;
    }
    const auto& children = node->children;
    if (node->text == "atan"sv && children.size() == 1) {
        // Cg's atan2 takes y and x; the arc tangent of one value is atan.
        name = "atan";
    }
    // A constructor of one argument is built once the argument's type is known.
    const bool isConstructorOfOne = children.size() == 1 && ComponentCount(node->text) > 1;
    // The vertex stage reads the most detailed level; a library printed for
    // either stage reads through the macro of the stage being compiled.
    const bool isDerivativeRead = IsDerivativeTextureRead(node->text);
    if (isDerivativeRead && readsForEitherStage) {
        name = node->text.compare(0, 14, "korTextureCube") == 0 ? CShaderLabMapper::kStageTextureCubeRead
                                                                : CShaderLabMapper::kStageTexture2DRead;
        printsStageReads = true;
    }
    const bool readsLevelZero =
        isDerivativeRead && !readsForEitherStage && state.stage == EShaderStage::Vertex;
    const size_t start = out.size();
    if (!isConstructorOfOne) {
        if (IsMatrixKeyword(node->text)) {
            // A NUVL constructor fills columns, a Cg constructor rows.
            out += "transpose(";
        }
        if (isElementList) {
            out += "{";
        } else {
            out += name;
            out += readsLevelZero ? "_LOD(" : "(";
        }
    }

    // Each argument has its own record: what an argument is says nothing
    // about the value of the call.
    size_t argumentStart = out.size();
    SExpressionType firstType;
    SExpressionType lastType;
    const bool isUserCall = !isElementList && !mapper.IsBuiltInFunction(node->text);
    for (size_t i = 0; i < children.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        argumentStart = out.size();
        SCodeGenContext argumentContext;
        argumentContext.isWriteContext = context.isWriteContext;
        if (!PrintNode(out, state, children[i], kNoParentKind, node, argumentContext, false, false)) {
            return false;
        }
        lastType = argumentContext.valueType;
        if (i == 0) {
            firstType = lastType;
        }
        if (isUserCall && children[i] && children[i]->type == ENodeType::NODE_VARIABLE) {
            // A texture handed to a function of the program goes with its sampler.
            const std::string_view argument = Slice(out, argumentStart, out.size());
            const ShaderLabDeclaredType* declared = LookUpVariable(argument, state.scopes);
            if (declared && !declared->second && !argument.empty() &&
                (declared->first == "sampler2D"sv || declared->first == "samplerCUBE"sv)) {
                out.insert(argumentStart,
                           declared->first == "sampler2D"sv ? "UNITY_PASS_TEX2D(" : "UNITY_PASS_TEXCUBE(");
                out += ")";
            }
        }
    }
    SetCallType(node, isElementList, firstType, lastType, context);

    if (isConstructorOfOne) {
        const std::string argument(out, argumentStart, out.size() - argumentStart);
        out.resize(start);
        if (IsMatrixKeyword(node->text)) {
            return PrintMatrixOfOne(out, name, ComponentCount(node->text), argument, *children[0],
                                    firstType.IsMatrix() ? firstType.size : 0);
        }
        return PrintVectorOfOne(out, name, ComponentCount(node->text), argument, *children[0], firstType);
    }
    if (isElementList) {
        out += "}";
    } else if (readsLevelZero) {
        out += ", 0)";
    } else {
        out += ")";
    }
    if (IsMatrixKeyword(node->text)) {
        out += ")";
    }
    return true;
}

// As in GLSL, a vector constructor of one scalar fills every component with
// it, of one vector takes its leading components. A short scalar is written
// once per component; a longer one is swizzled, so that nested constructors
// do not multiply their text.
bool CShaderLabGenerator::PrintVectorOfOne(std::string& out, const std::string& name, int components,
                                           const std::string& argument, const SASTNode& argumentNode,
                                           SExpressionType argumentType) {
    static constexpr char kComponents[] = "xyzw";
    out += name;
    out += "(";
    if (argumentType.IsVector() && argumentType.size > components) {
        // The leading components of a longer vector.
        out += IsPostfixExpression(argumentNode) ? argument : "(" + argument + ")";
        out += ".";
        out.append(kComponents, static_cast<size_t>(components));
    } else if (argumentType.IsVector() || argumentType.IsMatrix() ||
               argumentType.kind == SExpressionType::EKind::Other) {
        // A vector of the same size is the value itself.
        out += argument;
    } else if (argument.size() > kReplicatedArgumentLength) {
        out += IsPostfixExpression(argumentNode) ? argument : "(" + argument + ")";
        out += ".";
        out.append(static_cast<size_t>(components), 'x');
    } else {
        for (int i = 0; i < components; ++i) {
            if (i > 0) {
                out += ", ";
            }
            out += argument;
        }
    }
    out += ")";
    return true;
}

// As in GLSL, a matrix constructor of one scalar makes a diagonal matrix, of
// one matrix its upper-left part, extended by the identity where the argument
// is smaller. The part and the extension are built on the argument in Cg's
// layout directly: both commute with the transpose.
bool CShaderLabGenerator::PrintMatrixOfOne(std::string& out, const std::string& name, int rows,
                                           const std::string& argument, const SASTNode& argumentNode,
                                           int argumentRows) {
    if (argumentRows >= rows) {
        out += "(" + name + ")(" + argument + ")";
        return true;
    }
    // Rows of the argument are read by index, so an operator is put in parentheses.
    const std::string source = IsPostfixExpression(argumentNode) ? argument : "(" + argument + ")";
    if (!WithinProgramTextBudget(out.size() + static_cast<size_t>(rows) * (source.size() + 4 * rows + 8))) {
        return false;
    }
    // A long scalar scales the identity instead of standing on the diagonal
    // once per row, so that nested constructors do not multiply their text.
    const bool scalesIdentity = argumentRows == 0 && argument.size() > kReplicatedArgumentLength;
    if (scalesIdentity) {
        out += "(";
    } else if (argumentRows == 0) {
        // A NUVL constructor fills columns, a Cg constructor rows.
        out += "transpose(";
    }
    out += name;
    out += "(";
    const char* separator = "";
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < rows; ++column) {
            if (argumentRows > 0 && row < argumentRows && column >= argumentRows) {
                out += separator;
                out += "0.0";
            } else if (argumentRows > 0 && row < argumentRows) {
                if (column == 0) {
                    out += separator;
                    out += source + "[" + std::to_string(row) + "]";
                }
            } else {
                out += separator;
                out += row != column ? "0.0" : argumentRows > 0 || scalesIdentity ? "1.0" : argument;
            }
            separator = ", ";
        }
    }
    if (scalesIdentity) {
        out += ") * ";
        out += source;
        out += ")";
        return true;
    }
    out += argumentRows == 0 ? "))" : ")";
    return true;
}

void CShaderLabGenerator::SetCallType(const std::shared_ptr<SASTNode>& node, bool isElementList,
                                      SExpressionType firstArgument, SExpressionType lastArgument,
                                      SCodeGenContext& context) const {
    const std::string& name = node->text;
    context.declaredType = nullptr;
    context.isArrayValue = false;
    if (isElementList) {
        SetValueType(context, SExpressionType::Other());
        return;
    }
    if (mapper.IsBuiltInFunction(name)) {
        SetValueType(context, TypeOfBuiltInCall(name, firstArgument, lastArgument, node->children.size()));
        return;
    }
    const std::string returnType = mapper.GetUserFuncReturnType(name);
    const auto structType = blockStructs.find(CShaderLabMapper::CgName(returnType));
    if (structType != blockStructs.end()) {
        context.declaredType = &structType->first;
    }
    SetValueType(context, TypeOfTypeName(returnType));
}

void CShaderLabGenerator::SetValueType(SCodeGenContext& context, SExpressionType type) {
    context.valueType = type;
    context.isMatrixResult = type.IsMatrix();
}

SExpressionType CShaderLabGenerator::DeclaredTypeOf(
    std::string_view name, const std::shared_ptr<SShaderLabVariableTable>& scopes) const {
    const ShaderLabDeclaredType* entry = LookUpVariable(name, scopes);
    if (!entry) {
        return SExpressionType();
    }
    return entry->second ? SExpressionType::Other() : TypeOfTypeName(entry->first);
}

SExpressionType CShaderLabGenerator::BuiltInUniformType(const std::string& engineName) const {
    for (const auto& [uniformName, type, labName] : compileParam->GetBuiltInUniformValues()) {
        if (uniformName == engineName) {
            return TypeOfTypeName(GetShaderLabDataType(type));
        }
    }
    return SExpressionType();
}

int CShaderLabGenerator::ComponentCount(const std::string& keyword) const {
    const auto& valueTypes = compileParam->GetValueTypeMap();
    const auto row = valueTypes.find(keyword);
    if (row == valueTypes.end()) {
        return 0;
    }
    // A matrix constructor counts its rows, any other its components.
    const SExpressionType type = TypeOfTypeName(keyword);
    return type.IsMatrix() ? type.size : static_cast<int>(std::get<1>(row->second) / 4);
}

// --- names ---

void CShaderLabGenerator::RegisterVariable(const std::shared_ptr<SShaderLabVariableTable>& scopes,
                                           const std::string& name, const std::string& cgType,
                                           bool isArray) const {
    if (!scopes) {
        return;
    }
    if (scopes->scopes.empty()) {
        scopes->scopes.emplace_back();
    }
    // A name declared again in the same scope keeps its first declaration.
    scopes->scopes.back().emplace(name, ShaderLabDeclaredType(cgType, isArray));
}

bool CShaderLabGenerator::CheckShaderLabBuiltInUniform(
    std::string& name, const std::shared_ptr<SShaderLabVariableTable>& scopes) {
    for (const auto& [engineName, type, labName] : compileParam->GetBuiltInUniformValues()) {
        if (engineName != name) {
            continue;
        }
        name = labName;
        RegisterVariable(scopes, labName, GetShaderLabDataType(type), false);
        if (labName == "_WorldSpaceLightPos0"sv) {
            // Unity's vector points towards the light, the engine's away from it.
            name = "(-1.0) * " + labName;
        } else if (labName == "_WorldSpaceCameraPos"sv) {
            // The engine's camera position is a point (vec4), Unity's a float3.
            name = "float4(" + labName + ", 1.0)";
        }
        return true;
    }
    return false;
}

bool CShaderLabGenerator::CheckInputVariable(
    bool inMain, std::string& name,
    const std::map<std::string, std::shared_ptr<SCustomShaderValue>>& inputs) {
    return PrefixStageVariable(inMain, name, inputs, "KorInput.");
}

bool CShaderLabGenerator::CheckOutputVariable(
    bool inMain, std::string& name,
    const std::map<std::string, std::shared_ptr<SCustomShaderValue>>& outputs) {
    return PrefixStageVariable(inMain, name, outputs, "KorOutput.");
}

const ShaderLabDeclaredType* CShaderLabGenerator::LookUpVariable(
    std::string_view name, const std::shared_ptr<SShaderLabVariableTable>& scopes) const {
    const ShaderLabDeclaredType* entry = FindVariable(name, scopes);
    return entry || scopes == blockGlobals ? entry : FindVariable(name, blockGlobals);
}

bool CShaderLabGenerator::IsMatrixVariable(const std::string& text, const std::shared_ptr<SASTNode>& node,
                                           const std::shared_ptr<SShaderLabVariableTable>& scopes) {
    if (node && IsMatrixKeyword(node->text)) {
        return true;
    }
    return DeclaredTypeOf(text, scopes).IsMatrix();
}

bool CShaderLabGenerator::IsArrayMatrixVariable(const std::string& text,
                                                const std::shared_ptr<SShaderLabVariableTable>& scopes) {
    const auto* entry = LookUpVariable(text, scopes);
    return entry && entry->second && TypeOfTypeName(entry->first).IsMatrix();
}

int CShaderLabGenerator::GetNumOfMatRow(const std::string& text,
                                        const std::shared_ptr<SShaderLabVariableTable>& scopes) {
    const SExpressionType type = DeclaredTypeOf(text, scopes);
    return type.IsMatrix() ? type.size : 0;
}

// --- output budget ---

void CShaderLabGenerator::ResetProgramTextBudget() {
    programTextUsed = 0;
}

bool CShaderLabGenerator::WithinProgramTextBudget(size_t size) {
    if (size <= kProgramTextBudget - programTextUsed) {
        return true;
    }
    programTextUsed = kProgramTextBudget;
    OutputError("Program text exceeds the output limit of " + std::to_string(kProgramTextBudget >> 20) +
                " MiB.\n");
    return false;
}

}  // namespace shaderengine

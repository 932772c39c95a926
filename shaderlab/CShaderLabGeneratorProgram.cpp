// The program printer of the ShaderLab back end: turns one program of the
// syntax tree into Cg code for a CGPROGRAM block.
//
// NUVL matrices are column-major as in GLSL, Cg matrices row-major. The printer
// keeps the source's meaning: constructed matrices are transposed, a column is
// read as a row of the transposed matrix and written through korUpdateMatrix,
// an element m[i][j] is addressed as m[j][i], and a product with a matrix
// operand becomes a call of mul.
//
// Which of these forms an operator takes depends on the types of its operands
// (SExpressionType: scalar, vector or matrix and its size), which GLSL's rules
// give: leaves from their declarations (locals, parameters, globals, struct
// members, built-in uniforms, stage variables), operators from their operands,
// calls from the built-in signatures or the user function's return type. An
// operator asks ValueOf for the types of its operands before it writes
// anything, chooses its form and then appends its text once: no printed text
// is edited afterwards.

#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "shaderlab/CShaderLabGenerator.h"

namespace shaderengine {

using namespace std::string_view_literals;
using gcommon::EShaderDataType;
using gcommon::EShaderStage;
using gcommon::EVertexFormat;

namespace {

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
const ShaderLabDeclaredType* FindVariable(std::string_view name, const SShaderLabVariableTable* scopes) {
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

// The start of the value that a compound assignment to `target` stores, up
// to the assigned value, which ")" follows: a product with a matrix is a
// call of mul, «mul(target, », any other «target op (».
void AppendCombination(std::string& out, ENodeType assignType, const std::string& target, bool isProduct) {
    if (isProduct) {
        out += "mul(";
        out += target;
        out += ", ";
        return;
    }
    out += target;
    out += OperatorText(CompoundArithmetic(assignType));
    out += "(";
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

// The row of the built-in uniform that the engine calls `name`, or null.
const CCommonCompileParam::BuiltInUniformRow* FindBuiltInUniform(const CCommonCompileParam& param,
                                                                 const std::string& name) {
    for (const auto& row : param.GetBuiltInUniformValues()) {
        if (std::get<0>(row) == name) {
            return &row;
        }
    }
    return nullptr;
}

// The type of a declared name: an array has no vector or matrix type.
SExpressionType TypeOfDeclared(const ShaderLabDeclaredType& declared) {
    return declared.second ? SExpressionType::Other() : TypeOfTypeName(declared.first);
}

// Whether an operation is put in parentheses, as AddParentheses decides: only
// when written so, and never as an outermost construct.
bool IsWrapped(ENodeType parentType, bool parenthesized) {
    return parenthesized && parentType != kNoParentKind;
}

// The records of an operator's two operands: everything at and below the
// right side of an assignment is read; a written element, column or member
// passes the write on to its left part.
std::pair<SCodeGenContext, SCodeGenContext> OperandContexts(ENodeType type, const SCodeGenContext& context) {
    SCodeGenContext left;
    SCodeGenContext right;
    left.isWriteContext = context.isWriteContext;
    right.isWriteContext = context.isWriteContext && !IsAssignKind(type);
    left.isTarget =
        left.isWriteContext &&
        (IsAssignKind(type) ||
         ((type == ENodeType::NODE_ARR_INDEX || type == ENodeType::NODE_MEMBER) && context.isTarget));
    return {left, right};
}

}  // namespace

// --- the values of expressions ---

// The program's names as the printer sees them where an expression stands.
// Printing a built-in uniform or a stage variable declares it in the
// innermost scope with its type (so that a later use of its Unity name knows
// it); the walk over an expression follows the printing order and keeps the
// names it would declare beside the scopes, which it leaves untouched. The
// values it works out hold until the declarations change (ForgetValues), so
// the operands of nested operators are walked once.
class CShaderLabGenerator::CPrintNames final : public IExpressionNames {
public:
    CPrintNames(const CShaderLabGenerator& generator, const SProgramPrint& print)
        : generator(generator), print(print) {}

    SExpressionValue VariableValue(const SASTNode& variable) const override {
        const std::string& text = variable.text;
        if (const auto* uniform = FindBuiltInUniform(*generator.compileParam, text)) {
            const std::string& labName = std::get<2>(*uniform);
            const std::string cgType = generator.GetShaderLabDataType(std::get<1>(*uniform));
            Declare(labName, cgType);
            std::string printed = labName;
            UnityUniformText(printed);
            return Declared(Find(printed), TypeOfTypeName(cgType));
        }
        if (print.io && print.inMain && !generator.IsHiddenStageName(text)) {
            for (const auto* variables : {&print.io->inputs, &print.io->outputs}) {
                const auto found = variables->find(text);
                if (found == variables->end()) {
                    continue;
                }
                const std::string printed = (variables == &print.io->inputs ? "KorInput." : "KorOutput.") +
                                            CShaderLabMapper::CgName(text);
                if (!found->second) {
                    return Declared(Find(printed), SExpressionType());
                }
                const std::string cgType = generator.GetShaderLabDataType(found->second->type);
                Declare(printed, cgType);
                return Declared(Find(printed), TypeOfTypeName(cgType));
            }
        }
        const ShaderLabDeclaredType* declared =
            Find(StageVariablesOf(print, text) ? CShaderLabMapper::TakenName(text)
                                               : CShaderLabMapper::CgName(text));
        return Declared(declared, declared ? TypeOfDeclared(*declared) : SExpressionType());
    }

    SExpressionValue MemberValue(std::string_view structType, const std::string& member) const override {
        const auto found = generator.blockStructs.find(structType);
        if (found == generator.blockStructs.end()) {
            return {};
        }
        const auto entry = found->second.find(CShaderLabMapper::CgName(member));
        return entry == found->second.end() ? SExpressionValue()
                                            : Declared(&entry->second, TypeOfDeclared(entry->second));
    }

    bool IsBuiltInCall(const std::string& name) const override {
        return generator.mapper.IsBuiltInFunction(name);
    }

    // Every value but that of a number or type name is kept: a variable
    // worked out again could see what its later neighbours will declare.
    const SExpressionValue* KnownValue(const SASTNode& node) const override {
        if (generator.knownValues.empty() || IsConstant(node)) {
            return nullptr;
        }
        const auto found = generator.knownValues.find(&node);
        return found == generator.knownValues.end() ? nullptr : &found->second;
    }

    void KeepValue(const SASTNode& node, const SExpressionValue& value) const override {
        if (!IsConstant(node)) {
            generator.knownValues.emplace(&node, value);
        }
    }

    SExpressionValue UserCallValue(const std::string& name) const override {
        const std::string returnType = generator.mapper.GetUserFuncReturnType(name);
        SExpressionValue value;
        value.type = TypeOfTypeName(returnType);
        const auto structType = generator.blockStructs.find(CShaderLabMapper::CgName(returnType));
        if (structType != generator.blockStructs.end()) {
            value.isDeclared = true;
            value.declaredType = structType->first;
        }
        return value;
    }

private:
    static bool IsConstant(const SASTNode& node) {
        return node.type != ENodeType::NODE_VARIABLE && !node.left && !node.right && node.children.empty();
    }

    static SExpressionValue Declared(const ShaderLabDeclaredType* declared, SExpressionType type) {
        SExpressionValue value;
        value.type = type;
        if (declared) {
            value.isDeclared = true;
            value.declaredType = declared->first;
            value.isArray = declared->second;
        }
        return value;
    }

    // What printing the name would add to the innermost scope: the first
    // declaration of a name in a scope stays.
    void Declare(const std::string& name, const std::string& cgType) const {
        if (!print.scopes ||
            (!print.scopes->scopes.empty() && print.scopes->scopes.back().count(name) != 0) ||
            FindDeclared(name)) {
            return;
        }
        generator.pendingNames.emplace_back(name, ShaderLabDeclaredType(cgType, false));
    }

    const ShaderLabDeclaredType* FindDeclared(std::string_view name) const {
        for (const auto& [declaredName, type] : generator.pendingNames) {
            if (declaredName == name) {
                return &type;
            }
        }
        return nullptr;
    }

    // The lookup of LookUpVariable with the names declared so far in the
    // innermost scope.
    const ShaderLabDeclaredType* Find(std::string_view name) const {
        if (!print.scopes || generator.pendingNames.empty()) {
            return generator.LookUpVariable(name, print.scopes);
        }
        const auto& scopes = print.scopes->scopes;
        if (!scopes.empty()) {
            const auto found = scopes.back().find(name);
            if (found != scopes.back().end()) {
                return &found->second;
            }
        }
        if (const ShaderLabDeclaredType* entry = FindDeclared(name)) {
            return entry;
        }
        return generator.LookUpVariable(name, print.scopes);
    }

    const CShaderLabGenerator& generator;
    const SProgramPrint& print;
};

SExpressionValue CShaderLabGenerator::ValueOf(const SProgramPrint& print, const SASTNode* node) const {
    return ValueOfExpression(node, CPrintNames(*this, print));
}

std::pair<SExpressionType, SExpressionType> CShaderLabGenerator::OperandTypes(const SProgramPrint& print,
                                                                              const SASTNode& node) const {
    const CPrintNames names(*this, print);
    const SExpressionType left = ValueOfExpression(node.left.get(), names).type;
    return {left, ValueOfExpression(node.right.get(), names).type};
}

// --- programs and functions ---

bool CShaderLabGenerator::CreateShaderProgram(EShaderStage stage, std::string& text,
                                              const std::shared_ptr<SASTShaderProgram>& program,
                                              const std::shared_ptr<SShaderIO>& io,
                                              const ShaderLabBlendAttributes& blendAttributes) {
    if (!program) {
        return false;
    }
    // The values worked out name the tables of the functions and structs
    // printed here, which end with the program.
    struct SForgetValues {
        const CShaderLabGenerator& generator;
        ~SForgetValues() { generator.ForgetValues(); }
    } forgetValues{*this};
    ForgetValues();
    // Globals and struct members are printed without stage variables. The
    // globals go into the table of the program block, visible to every later
    // function; each struct's members into a table of their own.
    SProgramPrint globals;
    globals.stage = stage;
    globals.scopes = blockGlobals.get();

    std::string code;
    for (const auto& global : program->globals) {
        SCodeGenContext context;
        // A global without "static" is a uniform in Cg: the engine would never
        // apply its initialiser, and the program could not assign it.
        const bool printed = DeclarationOf(global)
                                 ? PrintStatement(code, globals, *global, context, "static ") &&
                                       WithinProgramTextBudget(code.size())
                                 : PrintNode(code, globals, global.get(), kNoParentKind, nullptr, context);
        if (!printed) {
            return false;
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
    SShaderLabVariableTable members;
    SProgramPrint memberPrint;
    memberPrint.stage = stage;
    memberPrint.scopes = &members;
    // The constructor's parameters and statements, one per declared member.
    std::string parameters;
    std::string assignments;
    for (const auto& member : structNode.children) {
        const size_t memberStart = out.size();
        SCodeGenContext context;
        if (!PrintNode(out, memberPrint, member.get(), kNoParentKind, nullptr, context)) {
            return false;
        }
        const SASTNode* declaration = DeclarationOf(member);
        if (!declaration) {
            continue;
        }
        // The member's line is its declaration between the indentation and
        // ";\n"; the assignments stand one level deeper than the struct.
        std::string name;
        if (!PrintNode(name, memberPrint, declaration->right.get(), ENodeType::NODE_VAR_DECL, nullptr,
                       context)) {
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
    if (!members.scopes.empty()) {
        blockStructs.emplace(structName, std::move(members.scopes.front()));
    }
    ForgetValues();
    // Registered only now, so that its constructor can be called below.
    mapper.AssignUserStruct(structNode.text);
    return true;
}

// function := type name "(" parameters ")" block; "main" becomes Unity's entry
// function of the stage, which takes the stage input struct.
bool CShaderLabGenerator::PrintFunction(std::string& out, EShaderStage stage, const SFunction& function,
                                        const std::shared_ptr<SShaderIO>& io,
                                        const ShaderLabBlendAttributes& blendAttributes) {
    // Registered before the body, so the function may call itself.
    mapper.AssignUserFunction(function.name, function.returnType);
    ForgetValues();
    CloseHidingScope(0);
    SShaderLabVariableTable table;
    const bool isMain = function.name == "main"sv;

    if (isMain) {
        // The source's parameters are not printed.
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
        SProgramPrint parameters;
        parameters.stage = stage;
        parameters.scopes = &table;
        parameters.isParameterList = true;
        for (size_t i = 0; i < function.params.size(); ++i) {
            if (i > 0) {
                out += ", ";
            }
            SCodeGenContext context;
            if (!PrintNode(out, parameters, function.params[i].get(), kNoParentKind, nullptr, context)) {
                return false;
            }
        }
        out += ")";
    }

    SProgramPrint body;
    body.stage = stage;
    body.io = io.get();
    body.scopes = &table;
    body.blendAttributes = &blendAttributes;
    body.inMain = isMain;
    SCodeGenContext context;
    if (isMain && io && function.body && function.body->type == ENodeType::NODE_BLOCK) {
        return PrintBlock(out, body, *function.body, context, EBlockKind::MainBody) &&
               WithinProgramTextBudget(out.size());
    }
    return PrintNode(out, body, function.body.get(), kNoParentKind, nullptr, context);
}

// --- nodes ---

bool CShaderLabGenerator::OutputASTText(std::string& text, EShaderStage stage,
                                        const std::shared_ptr<SASTNode>& node, ENodeType parentType,
                                        const std::shared_ptr<SASTNode>& parent,
                                        const std::shared_ptr<SShaderIO>& io,
                                        const std::shared_ptr<SShaderLabVariableTable>& scopes,
                                        SCodeGenContext& context, bool inMain, bool isBody,
                                        ShaderLabBlendAttributes blendAttributes) {
    SProgramPrint print;
    print.stage = stage;
    print.io = io.get();
    print.scopes = scopes.get();
    print.blendAttributes = &blendAttributes;
    print.inMain = inMain;
    // A caller outside the printer can only show that the node is the target
    // of its parent assignment.
    const bool wasTarget = context.isTarget;
    context.isTarget =
        node && parent && parent->left == node && IsAssignKind(parentType) && context.isWriteContext;
    text.clear();
    ForgetValues();
    CloseHidingScope(0);
    const bool isMainBody = isBody && inMain && io && node && node->type == ENodeType::NODE_BLOCK;
    const bool printed = isMainBody ? PrintBlock(text, print, *node, context, EBlockKind::MainBody) &&
                                          WithinProgramTextBudget(text.size())
                                    : PrintNode(text, print, node.get(), parentType, parent.get(), context);
    context.isTarget = wasTarget;
    if (printed) {
        context.valueType = ValueOf(print, node.get()).type;
        context.isMatrixResult = context.valueType.IsMatrix();
        programTextUsed += text.size();
    }
    // The values name the caller's scopes, which it may change before the next call.
    ForgetValues();
    return printed;
}

bool CShaderLabGenerator::PrintNode(std::string& out, const SProgramPrint& print, const SASTNode* node,
                                    ENodeType parentType, const SASTNode* parent, SCodeGenContext& context) {
    if (!node) {
        return true;
    }
    bool printed = true;
    switch (node->type) {
        case ENodeType::NODE_BLOCK:
            printed = PrintBlock(out, print, *node, context, EBlockKind::Plain);
            break;
        case ENodeType::NODE_IF:
        case ENodeType::NODE_ELSE_IF:
        case ENodeType::NODE_ELSE:
        case ENodeType::NODE_FOR:
            printed = PrintControlFlow(out, print, *node, context);
            break;
        case ENodeType::NODE_DATA_TYPE:
            out += CgTypeName(node->text);
            break;
        case ENodeType::NODE_VARIABLE:
            PrintVariable(out, print, *node);
            break;
        case ENodeType::NODE_PREPROCESSOR:
            printed = PrintDirective(out, print, *node, context);
            break;
        case ENodeType::NODE_NUMBER:
        case ENodeType::NODE_BOOLEAN:
            out += node->text;
            break;
        default:
            printed = PrintOperator(out, print, *node, parentType, parent, context);
            break;
    }
    return printed && WithinProgramTextBudget(out.size());
}

bool CShaderLabGenerator::AppendPart(std::string& out, const SProgramPrint& print,
                                     const std::shared_ptr<SASTNode>& part, const SASTNode& node,
                                     SCodeGenContext& context) {
    return PrintNode(out, print, part.get(), kNoParentKind, &node, context);
}

bool CShaderLabGenerator::PrintChildren(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                        SCodeGenContext& context) {
    for (const auto& child : node.children) {
        if (!AppendPart(out, print, child, node, context)) {
            return false;
        }
    }
    return true;
}

// block := "{" statement* "}"
// The body of "main" declares the stage's output struct first and returns it last.
bool CShaderLabGenerator::PrintBlock(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                     SCodeGenContext& context, EBlockKind kind) {
    AppendLine(out, "{\n");
    AddIndent();
    // A new scope holds only what the block declares; lookups go outward through
    // the enclosing scopes, so opening a block costs nothing however many names
    // are visible.
    if (print.scopes) {
        print.scopes->scopes.emplace_back();
        ForgetValues();
    }
    const size_t hiding = OpenHidingScope();
    if (kind == EBlockKind::MainBody && !PrintMainPrologue(out, print)) {
        return false;
    }
    if (!PrintChildren(out, print, node, context)) {
        return false;
    }
    if (kind == EBlockKind::MainBody) {
        AppendLine(out, "return KorOutput;\n");
    }
    ReduceIndent();
    AppendLine(out, "}\n");
    CloseHidingScope(hiding);
    if (print.scopes && !print.scopes->scopes.empty()) {
        print.scopes->scopes.pop_back();
        ForgetValues();
    }
    return true;
}

// The first lines of Unity's entry function: the blend attributes, which are
// globals rather than members of appdata, get their neutral values, and the
// stage's output struct is declared.
bool CShaderLabGenerator::PrintMainPrologue(std::string& out, const SProgramPrint& print) {
    if (print.stage == EShaderStage::Vertex) {
        if (print.blendAttributes) {
            for (const auto& [format, value] : *print.blendAttributes) {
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
        }
        AppendLine(out, "v2f KorOutput;\n");
        return true;
    }
    if (print.stage == EShaderStage::Fragment) {
        AppendLine(out, "f2s KorOutput;\n");
        return true;
    }
    OutputError("Invalid shader type.\n");
    return false;
}

// if := "if" "(" expression ")" statement ("else" "if" "(" expression ")" statement)* ("else" statement)?
// for := "for" "(" clause? ";" expression? ";" expression? ")" statement
// The statement after the header is printed at the header's own indentation.
// A declaration that is the whole branch ends with it; the for clause's
// declaration is in force in the rest of the for.
bool CShaderLabGenerator::PrintControlFlow(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                           SCodeGenContext& context) {
    const size_t hiding = OpenHidingScope();
    switch (node.type) {
        case ENodeType::NODE_IF:
        case ENodeType::NODE_ELSE_IF:
            AppendLine(out, node.type == ENodeType::NODE_IF ? "if(" : "else if(");
            if (!AppendPart(out, print, node.condition, node, context)) {
                return false;
            }
            break;
        case ENodeType::NODE_ELSE:
            AppendLine(out, "else");
            break;
        default:
            AppendLine(out, "for(");
            if (!AppendPart(out, print, node.init, node, context)) {
                return false;
            }
            ActivateHidingNames();
            out += ";";
            if (!AppendPart(out, print, node.condition, node, context)) {
                return false;
            }
            out += ";";
            if (!AppendPart(out, print, node.increment, node, context)) {
                return false;
            }
            break;
    }
    if (node.type != ENodeType::NODE_ELSE) {
        out += ")";
    }
    if (!PrintChildren(out, print, node, context)) {
        return false;
    }
    CloseHidingScope(hiding);
    if (node.type == ENodeType::NODE_IF) {
        for (const auto& link : node.elseIfs) {
            if (!AppendPart(out, print, link, node, context)) {
                return false;
            }
        }
        return AppendPart(out, print, node.elseNode, node, context);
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

// directive := "#" word argument*; a line inside a body is printed for the
// target's own preprocessor.
bool CShaderLabGenerator::PrintDirective(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                         SCodeGenContext& context) {
    if (!node.preprocessor) {
        return false;
    }
    AppendLine(out, "#" + node.preprocessor->directive + " ");
    const auto& args = node.preprocessor->args;
    const bool isDefine = node.preprocessor->type == EPreprocessorType::Define;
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
        if (!AppendPart(out, print, args[i], node, context)) {
            return false;
        }
        if (grouped) {
            out += ")";
        }
    }
    out += "\n";
    return true;
}

// A use or a declared name: a built-in uniform under its Unity name, a stage
// variable inside "main" as a member of the entry function's structs. Both
// become known to the scopes with their types. A local of "main" that hides a
// stage variable is a variable of its own, which Cg cannot name with a member
// access: it is declared and used under its prefixed name.
void CShaderLabGenerator::PrintVariable(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                        bool declares) {
    std::string name = node.text;
    if (CheckShaderLabBuiltInUniformIn(name, print.scopes)) {
        out += name;
        return;
    }
    const auto* variables = StageVariablesOf(print, name);
    if (!variables) {
        out += CShaderLabMapper::CgName(name);
        return;
    }
    if (declares) {
        hidingNames.push_back(name);
    }
    if (declares || IsHiddenStageName(name)) {
        out += CShaderLabMapper::TakenName(name);
        return;
    }
    if (variables == &print.io->inputs) {
        CheckInputVariable(print.inMain, name, *variables);
    } else {
        CheckOutputVariable(print.inMain, name, *variables);
    }
    const auto value = variables->find(node.text);
    if (value->second) {
        RegisterVariable(print.scopes, name, GetShaderLabDataType(value->second->type), false);
    }
    out += name;
}

const std::map<std::string, std::shared_ptr<SCustomShaderValue>>* CShaderLabGenerator::StageVariablesOf(
    const SProgramPrint& print, const std::string& name) {
    if (!print.io || !print.inMain) {
        return nullptr;
    }
    for (const auto* variables : {&print.io->inputs, &print.io->outputs}) {
        if (variables->count(name) != 0) {
            return variables;
        }
    }
    return nullptr;
}

bool CShaderLabGenerator::IsHiddenStageName(const std::string& name) const {
    for (size_t i = hidingActive; i > 0; --i) {
        if (hidingNames[i - 1] == name) {
            return true;
        }
    }
    return false;
}

void CShaderLabGenerator::CloseHidingScope(size_t mark) {
    if (hidingNames.size() <= mark) {
        return;
    }
    hidingNames.resize(mark);
    if (hidingActive > mark) {
        hidingActive = mark;
        ForgetValues();
    }
}

void CShaderLabGenerator::ActivateHidingNames() {
    if (hidingActive != hidingNames.size()) {
        hidingActive = hidingNames.size();
        ForgetValues();
    }
}

std::string CShaderLabGenerator::CgTypeName(const std::string& keyword) const {
    const EShaderDataType type = compileParam->GetValueTypeFromText(keyword);
    return type == gcommon::kNoDataType ? CShaderLabMapper::CgName(keyword) : GetShaderLabDataType(type);
}

// --- operators ---

// The kinds built from a left and a right operand, each by the form its
// operands' types choose.
bool CShaderLabGenerator::PrintOperator(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                        ENodeType parentType, const SASTNode* parent,
                                        SCodeGenContext& context) {
    switch (node.type) {
        case ENodeType::NODE_STATEMENT:
            return PrintStatement(out, print, node, context, "");
        case ENodeType::NODE_RETURN:
            return PrintStatement(out, print, node, context, "return ");
        case ENodeType::NODE_EXPRESSION:
            return PrintLeftOperand(out, print, node, context, "", "");
        case ENodeType::NODE_PRE_INC:
            return PrintLeftOperand(out, print, node, context, "++", "");
        case ENodeType::NODE_PRE_DEC:
            return PrintLeftOperand(out, print, node, context, "--", "");
        case ENodeType::NODE_POST_INC:
            return PrintLeftOperand(out, print, node, context, "", "++");
        case ENodeType::NODE_POST_DEC:
            return PrintLeftOperand(out, print, node, context, "", "--");
        case ENodeType::NODE_ASSIGN:
        case ENodeType::NODE_ADD_ASSIGN:
        case ENodeType::NODE_SUB_ASSIGN:
        case ENodeType::NODE_MUL_ASSIGN:
        case ENodeType::NODE_DIV_ASSIGN:
            return PrintAssignment(out, print, node, context);
        case ENodeType::NODE_VAR_DECL:
            return PrintDeclaration(out, print, node, parentType, context);
        case ENodeType::NODE_ARR_INIT:
            // Only the element list: the element type and count on the left
            // are already in the declaration.
            {
                auto [left, right] = OperandContexts(node.type, context);
                return PrintDropped(print, node.left.get(), node, left) &&
                       PrintNode(out, print, node.right.get(), node.type, &node, right);
            }
        case ENodeType::NODE_ARR_DECL:
            return PrintOperands(out, print, node, context, "", "[", "]");
        case ENodeType::NODE_ARR_INDEX:
        case ENodeType::NODE_MEMBER:
            return PrintAccess(out, print, node, parentType, parent, context);
        case ENodeType::NODE_FUNC_CALL: {
            // A call is built from its arguments; operands, if any, are dropped.
            auto [left, right] = OperandContexts(node.type, context);
            return PrintDropped(print, node.left.get(), node, left) &&
                   PrintDropped(print, node.right.get(), node, right) && PrintCall(out, print, node, context);
        }
        case ENodeType::NODE_MUL:
            return PrintProduct(out, print, node, parentType, context);
        case ENodeType::NODE_ADD:
        case ENodeType::NODE_SUB:
        case ENodeType::NODE_DIV: {
            // A unary minus has an empty number on its left: " - " + operand.
            const bool wrap = IsWrapped(parentType, node.hasParentheses);
            return PrintOperands(out, print, node, context, wrap ? "(" : "", OperatorText(node.type),
                                 wrap ? ")" : "");
        }
        default: {
            if (IsComparisonKind(node.type)) {
                return PrintComparison(out, print, node, parentType, context);
            }
            // Structs, semantic declarations, semantics, strings: not printable.
            std::string ignored;
            PrintOperands(ignored, print, node, context, "", "", "");
            return false;
        }
    }
}

// statement := expression ";"; return := "return" expression ";"; a global
// declaration is "static" in Cg.
bool CShaderLabGenerator::PrintStatement(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                         SCodeGenContext& context, const char* keyword) {
    out += indentText;
    if (!PrintLeftOperand(out, print, node, context, keyword, ";\n")) {
        return false;
    }
    // A declaration is in force from the end of its statement on.
    ActivateHidingNames();
    return true;
}

bool CShaderLabGenerator::PrintLeftOperand(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                           SCodeGenContext& context, const char* open, const char* close) {
    auto [left, right] = OperandContexts(node.type, context);
    out += open;
    if (!PrintNode(out, print, node.left.get(), node.type, &node, left) ||
        !PrintDropped(print, node.right.get(), node, right)) {
        return false;
    }
    out += close;
    return true;
}

bool CShaderLabGenerator::PrintOperands(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                        SCodeGenContext& context, const char* open, const char* middle,
                                        const char* close) {
    auto [left, right] = OperandContexts(node.type, context);
    out += open;
    if (!PrintNode(out, print, node.left.get(), node.type, &node, left)) {
        return false;
    }
    out += middle;
    if (!PrintNode(out, print, node.right.get(), node.type, &node, right)) {
        return false;
    }
    out += close;
    return true;
}

bool CShaderLabGenerator::PrintDropped(const SProgramPrint& print, const SASTNode* operand,
                                       const SASTNode& node, SCodeGenContext record) {
    if (!operand) {
        return true;
    }
    std::string ignored;
    return PrintNode(ignored, print, operand, node.type, &node, record);
}

// assignment := target ("=" | "+=" | "-=" | "*=" | "/=") expression
// A write through a matrix column has printed the whole assignment as a call
// of korUpdateMatrix. Cg has no compound assignment of a matrix product nor of
// matrix components: those store the combined value.
bool CShaderLabGenerator::PrintAssignment(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                          SCodeGenContext& context) {
    auto [left, right] = OperandContexts(node.type, context);
    const size_t targetStart = out.size();
    if (!PrintNode(out, print, node.left.get(), node.type, &node, left)) {
        return false;
    }
    if (left.isParentPrinted) {
        context.isSwizzleWrite = left.isSwizzleWrite;
        return true;
    }
    const bool isCompound = node.type != ENodeType::NODE_ASSIGN;
    const bool isComponentWrite = isCompound && left.isSwizzleWrite;
    const bool isProduct = node.type == ENodeType::NODE_MUL_ASSIGN &&
                           (ValueOf(print, node.right.get()).type.IsMatrix() ||
                            (!isComponentWrite && ValueOf(print, node.left.get()).type.IsMatrix()));
    if (!isComponentWrite && !isProduct) {
        out += OperatorText(node.type);
        return PrintNode(out, print, node.right.get(), node.type, &node, right);
    }
    const std::string target = out.substr(targetStart);
    out += " = ";
    AppendCombination(out, node.type, target, isProduct);
    if (!PrintNode(out, print, node.right.get(), node.type, &node, right)) {
        return false;
    }
    out += ")";
    return true;
}

// declaration := type name; the name is declared in the innermost scope. A
// texture parameter brings its sampler along (Unity declares textures with a
// sampler of their own), so that the function can sample it.
bool CShaderLabGenerator::PrintDeclaration(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                           ENodeType parentType, SCodeGenContext& context) {
    auto [left, right] = OperandContexts(node.type, context);
    std::string declaredType;
    if (!PrintNode(declaredType, print, node.left.get(), node.type, &node, left)) {
        return false;
    }
    const bool isTextureParameter =
        print.isParameterList && (declaredType == "sampler2D"sv || declaredType == "samplerCUBE"sv);
    if (isTextureParameter) {
        out += declaredType == "sampler2D"sv ? "UNITY_ARGS_TEX2D(" : "UNITY_ARGS_TEXCUBE(";
    } else {
        out += declaredType;
        out += " ";
    }
    const size_t nameStart = out.size();
    if (node.right && node.right->type == ENodeType::NODE_VARIABLE) {
        PrintVariable(out, print, *node.right, true);
    } else if (!PrintNode(out, print, node.right.get(), node.type, &node, right)) {
        return false;
    }
    RegisterVariable(print.scopes, out.substr(nameStart), declaredType,
                     parentType == ENodeType::NODE_ARR_DECL);
    if (isTextureParameter) {
        out += ")";
    }
    return true;
}

// product := expression "*" expression; with a matrix operand it is Cg's mul.
bool CShaderLabGenerator::PrintProduct(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                       ENodeType parentType, SCodeGenContext& context) {
    const auto [left, right] = OperandTypes(print, node);
    const bool isMatrixProduct = left.IsMatrix() || right.IsMatrix();
    const bool wrap = IsWrapped(parentType, node.hasParentheses);
    if (!isMatrixProduct) {
        return PrintOperands(out, print, node, context, wrap ? "(" : "", " * ", wrap ? ")" : "");
    }
    return PrintOperands(out, print, node, context, wrap ? "(mul(" : "mul(", ", ", wrap ? "))" : ")");
}

// comparison := expression ("==" | "!=" | "<" | "<=" | ">" | ">=" | "&&" | "||") expression
// Always grouped as an operand. GLSL compares vectors as a whole, Cg
// component by component: an equality of vectors or matrices is reduced.
bool CShaderLabGenerator::PrintComparison(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                          ENodeType parentType, SCodeGenContext& context) {
    const bool isEquality = node.type == ENodeType::NODE_EQUAL || node.type == ENodeType::NODE_NOT_EQUAL;
    if (isEquality) {
        const auto [l, r] = OperandTypes(print, node);
        if (l.IsVector() || l.IsMatrix() || r.IsVector() || r.IsMatrix()) {
            return PrintOperands(out, print, node, context,
                                 node.type == ENodeType::NODE_EQUAL ? "all(" : "any(",
                                 OperatorText(node.type), ")");
        }
    }
    const bool wrap = IsWrapped(parentType, true);
    return PrintOperands(out, print, node, context, wrap ? "(" : "", OperatorText(node.type),
                         wrap ? ")" : "");
}

// index := expression "[" expression "]"; member := expression "." name
// A written element, column or member whose left part has printed the whole
// write stands as that text.
bool CShaderLabGenerator::PrintAccess(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                      ENodeType parentType, const SASTNode* parent,
                                      SCodeGenContext& context) {
    const bool isIndex = node.type == ENodeType::NODE_ARR_INDEX;
    if (isIndex && ValueOf(print, node.left.get()).type.IsMatrix()) {
        return PrintMatrixIndex(out, print, node, parentType, parent, context);
    }
    auto [left, right] = OperandContexts(node.type, context);
    if (!PrintNode(out, print, node.left.get(), node.type, &node, left)) {
        return false;
    }
    if (left.isParentPrinted) {
        context.isSwizzleWrite = left.isSwizzleWrite;
        return true;
    }
    if (!isIndex) {
        if (!PrintDropped(print, node.right.get(), node, right)) {
            return false;
        }
        out += ".";
        out += CShaderLabMapper::CgName(node.text);
        return true;
    }
    out += "[";
    if (!PrintNode(out, print, node.right.get(), node.type, &node, right)) {
        return false;
    }
    out += "]";
    return true;
}

// Cg indexes rows where the source indexes columns. A column that is written
// is no l-value in the transposed form: an element is addressed with its
// indices swapped, a swizzle of a column by the Cg matrix's elements, and a
// whole column through korUpdateMatrix.
bool CShaderLabGenerator::PrintMatrixIndex(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                           ENodeType parentType, const SASTNode* parent,
                                           SCodeGenContext& context) {
    const bool isWrite = context.isTarget && context.isWriteContext && parent;
    if (isWrite && parentType == ENodeType::NODE_ARR_INDEX) {
        return PrintElementWrite(out, print, node, parentType, *parent, context);
    }
    if (isWrite && parentType == ENodeType::NODE_MEMBER && parent->left && parent->left->right) {
        return PrintColumnSwizzle(out, print, node, *parent->left->right, *parent, context);
    }
    if (isWrite && IsAssignKind(parentType)) {
        return PrintColumnWrite(out, print, node, parentType, *parent, context);
    }
    return PrintColumnRead(out, print, node, context);
}

// column := "transpose(" matrix ")[" index "]"
bool CShaderLabGenerator::PrintColumnRead(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                          SCodeGenContext& context) {
    return PrintOperands(out, print, node, context, "transpose(", ")[", "]");
}

// The element m[i][j] is the Cg element m[j][i]: j is the parent's index.
bool CShaderLabGenerator::PrintElementWrite(std::string& out, const SProgramPrint& print,
                                            const SASTNode& node, ENodeType parentType,
                                            const SASTNode& parent, SCodeGenContext& context) {
    auto [left, right] = OperandContexts(node.type, context);
    if (!PrintNode(out, print, node.left.get(), node.type, &node, left)) {
        return false;
    }
    std::string column;
    if (!PrintNode(column, print, node.right.get(), node.type, &node, right)) {
        return false;
    }
    out += "[";
    SCodeGenContext rowContext;
    if (!PrintNode(out, print, parent.right.get(), parentType, &parent, rowContext)) {
        return false;
    }
    out += "][";
    out += column;
    out += "]";
    context.isParentPrinted = true;
    return true;
}

// column-write := matrix " = korUpdateMatrix(" matrix ", " index ", " value ")"
// The whole matrix is rebuilt with the new column, which a compound
// assignment first combines with the column's old value.
bool CShaderLabGenerator::PrintColumnWrite(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                           ENodeType parentType, const SASTNode& parent,
                                           SCodeGenContext& context) {
    auto [left, right] = OperandContexts(node.type, context);
    const size_t matrixStart = out.size();
    if (!PrintNode(out, print, node.left.get(), node.type, &node, left)) {
        return false;
    }
    const std::string matrix = out.substr(matrixStart);
    out += " = korUpdateMatrix(";
    out += matrix;
    out += ", ";
    const size_t indexStart = out.size();
    if (!PrintNode(out, print, node.right.get(), node.type, &node, right)) {
        return false;
    }
    const std::string column = "transpose(" + matrix + ")[" + out.substr(indexStart) + "]";
    out += ", ";
    const bool isProduct =
        parentType == ENodeType::NODE_MUL_ASSIGN && ValueOf(print, parent.right.get()).type.IsMatrix();
    if (parentType != ENodeType::NODE_ASSIGN) {
        AppendCombination(out, parentType, column, isProduct);
    }
    SCodeGenContext valueContext;
    valueContext.isWriteContext = false;
    if (!PrintNode(out, print, parent.right.get(), parentType, &parent, valueContext)) {
        return false;
    }
    out += parentType != ENodeType::NODE_ASSIGN ? "))" : ")";
    context.isParentPrinted = true;
    return true;
}

// A swizzle of a column names elements of the Cg matrix: component c of
// column k is the Cg element _m<c><k>, zero-based.
bool CShaderLabGenerator::PrintColumnSwizzle(std::string& out, const SProgramPrint& print,
                                             const SASTNode& node, const SASTNode& index,
                                             const SASTNode& member, SCodeGenContext& context) {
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
        return PrintColumnRead(out, print, node, context);
    }
    auto [left, right] = OperandContexts(node.type, context);
    const size_t matrixStart = out.size();
    if (!PrintNode(out, print, node.left.get(), node.type, &node, left)) {
        return false;
    }
    std::string column;
    if (!PrintNode(column, print, node.right.get(), node.type, &node, right)) {
        return false;
    }
    if (!IsIntegerLiteral(index)) {
        OutputError("The swizzle ." + member.text + " of column " + column + " of the matrix " +
                    out.substr(matrixStart) +
                    " is written with a column index that is not a literal number; Cg can write it only "
                    "at a fixed column.\n");
        return false;
    }
    context.isParentPrinted = true;
    context.isSwizzleWrite = true;
    out += ".";
    out += elements;
    return true;
}

// call := name "(" (expression ("," expression)*)? ")"
// The element list of an array initialiser is printed in braces. A NUVL
// matrix constructor fills columns, a Cg constructor rows: it is transposed.
bool CShaderLabGenerator::PrintCall(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                    SCodeGenContext& context) {
    const bool isElementList = node.text == kArrayInitialiserText;
    std::string name;
    if (!isElementList && !mapper.CheckFunction(node.text, name)) {
        OutputError("Undefined function " + node.text + " found.\n");
        return false;
    }
    const auto& children = node.children;
    if (node.text == "atan"sv && children.size() == 1) {
        // Cg's atan2 takes y and x; the arc tangent of one value is atan.
        name = "atan";
    }
    const SExpressionType constructed = TypeOfConstructor(node.text);
    if (children.size() == 1 && constructed.size > 1) {
        return PrintConstructorOfOne(out, print, node, name, constructed, context);
    }
    // The vertex stage reads the most detailed level; a library printed for
    // either stage reads through the macro of the stage being compiled.
    const bool isDerivativeRead = IsDerivativeTextureRead(node.text);
    if (isDerivativeRead && readsForEitherStage) {
        name = node.text.compare(0, 14, "korTextureCube") == 0 ? CShaderLabMapper::kStageTextureCubeRead
                                                               : CShaderLabMapper::kStageTexture2DRead;
        printsStageReads = true;
    }
    const bool readsLevelZero =
        isDerivativeRead && !readsForEitherStage && print.stage == EShaderStage::Vertex;
    if (constructed.IsMatrix()) {
        out += "transpose(";
    }
    if (isElementList) {
        out += "{";
    } else {
        out += name;
        out += readsLevelZero ? "_LOD(" : "(";
    }
    const bool isUserCall = !isElementList && !mapper.IsBuiltInFunction(node.text);
    for (size_t i = 0; i < children.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        if (!PrintArgument(out, print, node, i, isUserCall, context)) {
            return false;
        }
    }
    if (isElementList) {
        out += "}";
    } else if (readsLevelZero) {
        out += ", 0)";
    } else {
        out += ")";
    }
    if (constructed.IsMatrix()) {
        out += ")";
    }
    return true;
}

// A texture handed to a function of the program goes with its sampler.
bool CShaderLabGenerator::PrintArgument(std::string& out, const SProgramPrint& print, const SASTNode& call,
                                        size_t index, bool isUserCall, const SCodeGenContext& context) {
    const SASTNode* argument = call.children[index].get();
    SCodeGenContext argumentContext;
    argumentContext.isWriteContext = context.isWriteContext;
    if (!isUserCall || !argument || argument->type != ENodeType::NODE_VARIABLE) {
        return PrintNode(out, print, argument, kNoParentKind, &call, argumentContext);
    }
    std::string name;
    if (!PrintNode(name, print, argument, kNoParentKind, &call, argumentContext)) {
        return false;
    }
    const ShaderLabDeclaredType* declared = LookUpVariable(name, print.scopes);
    const bool isTexture = declared && !declared->second && !name.empty() &&
                           (declared->first == "sampler2D"sv || declared->first == "samplerCUBE"sv);
    if (isTexture) {
        out += declared->first == "sampler2D"sv ? "UNITY_PASS_TEX2D(" : "UNITY_PASS_TEXCUBE(";
    }
    out += name;
    if (isTexture) {
        out += ")";
    }
    return WithinProgramTextBudget(out.size());
}

// A vector or matrix constructor of one argument takes its form from the
// argument's type.
bool CShaderLabGenerator::PrintConstructorOfOne(std::string& out, const SProgramPrint& print,
                                                const SASTNode& call, const std::string& name,
                                                SExpressionType constructed, const SCodeGenContext& context) {
    std::string argument;
    if (!PrintArgument(argument, print, call, 0, !mapper.IsBuiltInFunction(call.text), context)) {
        return false;
    }
    const SASTNode& argumentNode = *call.children[0];
    const SExpressionType argumentType = ValueOf(print, &argumentNode).type;
    if (constructed.IsMatrix()) {
        return PrintMatrixOfOne(out, name, constructed.size, argument, argumentNode,
                                argumentType.IsMatrix() ? argumentType.size : 0);
    }
    PrintVectorOfOne(out, name, constructed.size, argument, argumentNode, argumentType);
    return true;
}

// As in GLSL, a vector constructor of one scalar fills every component with
// it, of one vector takes its leading components. A short scalar is written
// once per component; a longer one is swizzled, so that nested constructors
// do not multiply their text.
void CShaderLabGenerator::PrintVectorOfOne(std::string& out, const std::string& name, int components,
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

// --- names ---

SExpressionType CShaderLabGenerator::DeclaredTypeOf(std::string_view name,
                                                    const SShaderLabVariableTable* scopes) const {
    const ShaderLabDeclaredType* entry = LookUpVariable(name, scopes);
    return entry ? TypeOfDeclared(*entry) : SExpressionType();
}

void CShaderLabGenerator::RegisterVariable(SShaderLabVariableTable* scopes, const std::string& name,
                                           const std::string& cgType, bool isArray) const {
    if (!scopes) {
        return;
    }
    if (scopes->scopes.empty()) {
        scopes->scopes.emplace_back();
    }
    // A name declared again in the same scope keeps its first declaration.
    if (scopes->scopes.back().emplace(name, ShaderLabDeclaredType(cgType, isArray)).second) {
        ForgetValues();
    }
}

void CShaderLabGenerator::ForgetValues() const {
    if (!knownValues.empty()) {
        knownValues.clear();
    }
    pendingNames.clear();
}

bool CShaderLabGenerator::CheckShaderLabBuiltInUniform(
    std::string& name, const std::shared_ptr<SShaderLabVariableTable>& scopes) {
    return CheckShaderLabBuiltInUniformIn(name, scopes.get());
}

bool CShaderLabGenerator::CheckShaderLabBuiltInUniformIn(std::string& name, SShaderLabVariableTable* scopes) {
    const auto* uniform = FindBuiltInUniform(*compileParam, name);
    if (!uniform) {
        return false;
    }
    name = std::get<2>(*uniform);
    RegisterVariable(scopes, name, GetShaderLabDataType(std::get<1>(*uniform)), false);
    UnityUniformText(name);
    return true;
}

void CShaderLabGenerator::UnityUniformText(std::string& labName) {
    if (labName == "_WorldSpaceLightPos0"sv) {
        // Unity's vector points towards the light, the engine's away from it.
        labName = "(-1.0) * " + labName;
    } else if (labName == "_WorldSpaceCameraPos"sv) {
        // The engine's camera position is a point (vec4), Unity's a float3.
        labName = "float4(" + labName + ", 1.0)";
    }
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
    std::string_view name, const SShaderLabVariableTable* scopes) const {
    const ShaderLabDeclaredType* entry = FindVariable(name, scopes);
    return entry || scopes == blockGlobals.get() ? entry : FindVariable(name, blockGlobals.get());
}

bool CShaderLabGenerator::IsMatrixVariable(const std::string& text, const std::shared_ptr<SASTNode>& node,
                                           const std::shared_ptr<SShaderLabVariableTable>& scopes) {
    if (node && TypeOfConstructor(node->text).IsMatrix()) {
        return true;
    }
    return DeclaredTypeOf(text, scopes.get()).IsMatrix();
}

bool CShaderLabGenerator::IsArrayMatrixVariable(const std::string& text,
                                                const std::shared_ptr<SShaderLabVariableTable>& scopes) {
    const auto* entry = LookUpVariable(text, scopes.get());
    return entry && entry->second && TypeOfTypeName(entry->first).IsMatrix();
}

int CShaderLabGenerator::GetNumOfMatRow(const std::string& text,
                                        const std::shared_ptr<SShaderLabVariableTable>& scopes) {
    const SExpressionType type = DeclaredTypeOf(text, scopes.get());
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

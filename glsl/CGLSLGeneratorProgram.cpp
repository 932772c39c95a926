// The program printer of the GLSL back end: one program of the syntax tree
// (the program of a stage or of a library it includes) as GLSL source.
//
// The tree is printed as written, with one blank on each side of every
// two-operand operator, ", " between arguments and one TAB per block level.
// Beyond that the printer only renames: types get the program's precision
// words, calls the mapper's names, built-in uniforms their stage names; and in
// the fragment stage of a linear pass a colour output is stored through
// korLineartoGamma. Every emitter appends to one output text, so each byte of
// the program is written once.

#include <algorithm>
#include <string>
#include <utility>

#include "glsl/CGLSLGenerator.h"
#include "glsl/GLSLDialect.h"

namespace shaderengine {

using gcommon::EShaderDataType;
using gcommon::EShaderStage;

// --- programs ---

// A program prints its structs, its globals and then its functions. Structs
// come first because a global may be declared with a struct type of the same
// program, which GLSL accepts only after the struct; a struct never refers to
// a global.
bool CGLSLGenerator::CreateShaderProgram(EShaderStage stage, std::string& text,
                                         GLSLUsedUniforms& usedUniforms,
                                         const std::shared_ptr<SASTShaderProgram>& program,
                                         const std::shared_ptr<SShaderIO>& io,
                                         const SCustomShaderRenderParam& renderParam) {
    if (!program) {
        OutputError("ShaderProgram is null.\n");
        return false;
    }
    // Globals, struct members and parameters are printed without the stage
    // variables: the colour-space rewrite acts only inside function bodies.
    const SProgramPrint topLevel{stage, usedUniforms, program->precisions, nullptr, renderParam, false};
    SProgramPrint body = topLevel;
    body.io = io.get();

    // A global's declaration stays in force to the end of the program.
    hiddenNames.clear();
    hiddenActive = 0;
    std::string code;
    for (const auto& structNode : program->structs) {
        if (structNode && !PrintStruct(code, topLevel, *structNode)) {
            return false;
        }
    }
    for (const auto& global : program->globals) {
        if (!PrintNode(code, topLevel, global.get(), kNoParentKind)) {
            return false;
        }
    }
    for (const auto& function : program->functions) {
        if (function && !PrintFunction(code, topLevel, body, *function)) {
            return false;
        }
    }
    CloseScope(0);
    text = std::move(code);
    return true;
}

// struct := "struct" name "{" member* "}" ";"
bool CGLSLGenerator::PrintStruct(std::string& out, const SProgramPrint& print, const SASTNode& node) {
    AppendLine(out, "struct ");
    out += mapper.PrintedName(node.text);
    out += "\n";
    AppendLine(out, "{\n");
    AddIndent();
    // A member hides nothing: it is reached only through a member access.
    const size_t scope = OpenScope();
    if (!PrintParts(out, print, node.children, "")) {
        return false;
    }
    CloseScope(scope);
    ReduceIndent();
    AppendLine(out, "};\n");
    // Registered once complete, so that later code may call its constructor.
    mapper.AssignUserFunction(node.text);
    return true;
}

// function := type name "(" parameters ")" body; the body's "{" follows the
// ")" on the same line.
bool CGLSLGenerator::PrintFunction(std::string& out, const SProgramPrint& header, const SProgramPrint& body,
                                   const SFunction& function) {
    // Registered before anything of it is printed, so the body may call it.
    mapper.AssignUserFunction(function.name);
    AppendLine(out);
    PrintDataType(out, function.returnType, header.precisions);
    out += " ";
    out += mapper.PrintedName(function.name);
    out += "(";
    // The parameters are in force in the body.
    const size_t scope = OpenScope();
    if (!PrintParts(out, header, function.params, ", ")) {
        return false;
    }
    ActivateDeclarations();
    out += ")";
    const bool printed = function.body && function.body->type == ENodeType::NODE_BLOCK
                             ? PrintNode(out, body, function.body.get(), kNoParentKind)
                             // A GLSL function body is always a block: a single statement
                             // (such as «float one() return 1.0;») is printed as a block
                             // that holds it.
                             : PrintBraced(out, body, {function.body});
    CloseScope(scope);
    return printed;
}

// --- nodes ---

bool CGLSLGenerator::OutputASTText(std::string& text, EShaderStage stage,
                                   const std::shared_ptr<SASTNode>& node, ENodeType parentType,
                                   GLSLUsedUniforms& usedUniforms, const GLSLPrecisions& precisions,
                                   const std::shared_ptr<SShaderIO>& io,
                                   const SCustomShaderRenderParam& renderParam) {
    text.clear();
    const SProgramPrint print{stage, usedUniforms, precisions, io.get(), renderParam, false};
    return PrintNode(text, print, node.get(), parentType);
}

bool CGLSLGenerator::PrintNode(std::string& out, const SProgramPrint& print, const SASTNode* node,
                               ENodeType parentType) {
    if (!node) {
        return true;
    }
    switch (node->type) {
        case ENodeType::NODE_BLOCK:
            return PrintBlock(out, print, *node);
        case ENodeType::NODE_IF:
        case ENodeType::NODE_ELSE_IF:
        case ENodeType::NODE_ELSE:
            return PrintBranch(out, print, *node);
        case ENodeType::NODE_FOR:
            return PrintFor(out, print, *node);
        case ENodeType::NODE_DATA_TYPE:
            PrintDataType(out, node->text, print.precisions);
            return true;
        case ENodeType::NODE_VARIABLE:
            PrintVariable(out, print, *node, false);
            return true;
        case ENodeType::NODE_PREPROCESSOR:
            return PrintDirective(out, print, *node);
        case ENodeType::NODE_NUMBER:
        case ENodeType::NODE_BOOLEAN:
            out += node->text;
            return true;
        default:
            // Every other kind is built from its two operands.
            return PrintOperator(out, print, *node, parentType);
    }
}

// Each part printed as an outermost construct, `separator` between two.
bool CGLSLGenerator::PrintParts(std::string& out, const SProgramPrint& print,
                                const std::vector<std::shared_ptr<SASTNode>>& parts, const char* separator) {
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        if (!PrintNode(out, print, parts[i].get(), kNoParentKind)) {
            return false;
        }
    }
    return true;
}

// block := "{" statement* "}"; the statements stand one level deeper.
bool CGLSLGenerator::PrintBlock(std::string& out, const SProgramPrint& print, const SASTNode& node) {
    return PrintBraced(out, print, node.children);
}

bool CGLSLGenerator::PrintBraced(std::string& out, const SProgramPrint& print,
                                 const std::vector<std::shared_ptr<SASTNode>>& statements) {
    AppendLine(out, "{\n");
    AddIndent();
    const size_t scope = OpenScope();
    if (!PrintParts(out, print, statements, "")) {
        return false;
    }
    CloseScope(scope);
    ReduceIndent();
    AppendLine(out, "}\n");
    return true;
}

// if := "if" "(" expression ")" statement ("else" "if" "(" expression ")" statement)* ["else" statement]
// The statement after ")" or "else" starts on the same line with its own
// indentation, at the level of the if itself.
bool CGLSLGenerator::PrintBranch(std::string& out, const SProgramPrint& print, const SASTNode& node) {
    AppendLine(out);
    if (node.type == ENodeType::NODE_ELSE) {
        out += "else";
    } else {
        out += node.type == ENodeType::NODE_IF ? "if(" : "else if(";
        if (!PrintNode(out, print, node.condition.get(), kNoParentKind)) {
            return false;
        }
        out += ")";
    }
    // A declaration that is the whole branch ends with it.
    const size_t scope = OpenScope();
    if (!PrintParts(out, print, node.children, "")) {
        return false;
    }
    CloseScope(scope);
    if (node.type != ENodeType::NODE_IF) {
        return true;
    }
    return PrintParts(out, print, node.elseIfs, "") &&
           PrintNode(out, print, node.elseNode.get(), kNoParentKind);
}

// for := "for" "(" [clause] ";" [expression] ";" [expression] ")" statement
bool CGLSLGenerator::PrintFor(std::string& out, const SProgramPrint& print, const SASTNode& node) {
    AppendLine(out, "for(");
    // The clause's declaration is in force in the rest of the for.
    const size_t scope = OpenScope();
    if (!PrintNode(out, print, node.init.get(), kNoParentKind)) {
        return false;
    }
    ActivateDeclarations();
    out += ";";
    if (!PrintNode(out, print, node.condition.get(), kNoParentKind)) {
        return false;
    }
    out += ";";
    if (!PrintNode(out, print, node.increment.get(), kNoParentKind)) {
        return false;
    }
    out += ")";
    const bool printed = PrintParts(out, print, node.children, "");
    CloseScope(scope);
    return printed;
}

// A "#" line inside a body, for the GLSL preprocessor. Macro names and
// conditions keep their text: KOR_SHADOWMAP in «#ifdef KOR_SHADOWMAP» is the
// macro that a shadow pass defines, not the uniform of that name, and a call
// there is a macro call. The value of a define is code that the preprocessor
// pastes where the name is used: it is printed as in any statement.
bool CGLSLGenerator::PrintDirective(std::string& out, const SProgramPrint& print, const SASTNode& node) {
    if (!node.preprocessor) {
        return false;
    }
    const SASTPreprocessor& directive = *node.preprocessor;
    AppendLine(out, "#");
    out += directive.directive;
    out += " ";
    SProgramPrint macroText = print;
    macroText.namesAsWritten = true;
    const bool isDefine = directive.type == EPreprocessorType::Define;
    for (size_t i = 0; i < directive.args.size(); ++i) {
        if (i > 0) {
            out += " ";
        }
        const bool isValue = isDefine && i > 0;
        // A value keeps the parentheses of its source, which the code rules
        // drop at the top level: «#define B (K + K)» stays one operand.
        const bool grouped = isValue && directive.args[i] && directive.args[i]->hasParentheses;
        if (grouped) {
            out += "(";
        }
        if (!PrintNode(out, isValue ? print : macroText, directive.args[i].get(), kNoParentKind)) {
            return false;
        }
        if (grouped) {
            out += ")";
        }
    }
    out += "\n";
    return true;
}

// A use or a declared name: a built-in uniform is written under its stage name
// and recorded as used by the stage. A name that the stage text defines as a
// macro is declared, and used where the declaration is in force, under a name
// that no macro rewrites; elsewhere it means what the stage text makes of it.
void CGLSLGenerator::PrintVariable(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                   bool declares) {
    if (print.namesAsWritten) {
        out += node.text;
        return;
    }
    std::string name = mapper.CheckVariable(node.text);
    CheckBuiltInUniform(name, print.stage, print.usedUniforms);
    using EStageName = CGLSLMapper::EStageName;
    const EStageName kind = mapper.StageNameOf(name);
    if (kind == EStageName::None) {
        out += mapper.BaseName(name);
        return;
    }
    const bool hidden = declares || IsHidden(name);
    if (declares) {
        hiddenNames.push_back(name);
    }
    switch (kind) {
        case EStageName::UniformMember:
            // A GLSL 4.30 uniform is a block member under its stage name,
            // which no macro or function of the text takes.
            if (hidden) {
                out += mapper.BaseName(name);
            } else {
                out += name;
                out += mapper.StageSuffix();
            }
            return;
        case EStageName::StageVariable:
            out += hidden ? mapper.HiddenName(name, kind) : mapper.BaseName(name);
            return;
        default:
            out += mapper.HiddenName(name, kind);
            return;
    }
}

bool CGLSLGenerator::IsHidden(const std::string& name) const {
    for (size_t i = hiddenActive; i > 0; --i) {
        if (hiddenNames[i - 1] == name) {
            return true;
        }
    }
    return false;
}

void CGLSLGenerator::CloseScope(size_t mark) {
    if (hiddenNames.size() > mark) {
        hiddenNames.resize(mark);
    }
    hiddenActive = std::min(hiddenActive, hiddenNames.size());
}

// A value-type keyword as GLSL with its precision word; any other word (a
// struct name) as written.
void CGLSLGenerator::PrintDataType(std::string& out, const std::string& keyword,
                                   const GLSLPrecisions& precisions) const {
    const EShaderDataType type = compileParam->GetValueTypeFromText(keyword);
    if (type == gcommon::kNoDataType) {
        out += mapper.PrintedName(keyword);
        return;
    }
    out += GetGLSLDataType(type, precisions);
}

std::string CGLSLGenerator::GetGLSLDataType(EShaderDataType type, const GLSLPrecisions& precisions) const {
    // Indexed by the value type; only the int and float kinds take a precision word.
    struct STypeText {
        const char* keyword;
        bool takesPrecision;
    };
    static constexpr STypeText kTypeTexts[] = {
        {"void", false}, {"int", true},   {"ivec2", true}, {"ivec3", true},      {"ivec4", true},
        {"float", true}, {"vec2", true},  {"vec3", true},  {"vec4", true},       {"mat2", false},
        {"mat3", false}, {"mat4", false}, {"bool", false}, {"sampler2D", false}, {"samplerCube", false},
    };
    constexpr size_t kTypeCount = sizeof kTypeTexts / sizeof kTypeTexts[0];
    static_assert(kTypeCount == static_cast<size_t>(EShaderDataType::SamplerCube) + 1,
                  "one text per value type");
    const auto index = static_cast<size_t>(type);
    if (index >= kTypeCount) {
        return "";
    }
    std::string text;
    if (kTypeTexts[index].takesPrecision) {
        const auto word = precisions.find(type);
        if (word != precisions.end()) {
            text = word->second;
            text += " ";
        }
    }
    text += kTypeTexts[index].keyword;
    return text;
}

// --- operators ---

// The kinds built from a left and a right operand. Each form is chosen before
// the operands are printed, so they are appended in place. The operands are
// printed even for a kind that cannot be printed, which then fails without a
// message of its own.
bool CGLSLGenerator::PrintOperator(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                   ENodeType parentType) {
    // A source parenthesis counts only around an operand of another node.
    const bool isOperand = parentType != kNoParentKind;
    switch (node.type) {
        case ENodeType::NODE_STATEMENT:
            AppendLine(out);
            if (!PrintLeftOperand(out, print, node, "", ";\n")) {
                return false;
            }
            // A declaration is in force from the end of its statement on.
            ActivateDeclarations();
            return true;
        case ENodeType::NODE_EXPRESSION:
            return PrintLeftOperand(out, print, node, "", "");
        case ENodeType::NODE_RETURN:
            AppendLine(out);
            return PrintLeftOperand(out, print, node, "return ", ";\n");
        case ENodeType::NODE_ASSIGN:
            if (IsGammaOutputAssignment(print, node)) {
                return PrintOperands(out, print, node, "", " = korLineartoGamma(", ")");
            }
            return PrintOperands(out, print, node, "", " = ", "");
        case ENodeType::NODE_ADD_ASSIGN:
        case ENodeType::NODE_SUB_ASSIGN:
        case ENodeType::NODE_MUL_ASSIGN:
        case ENodeType::NODE_DIV_ASSIGN:
            return PrintOperands(out, print, node, "", OperatorText(node.type), "");
        case ENodeType::NODE_VAR_DECL:
            if (node.right && node.right->type == ENodeType::NODE_VARIABLE) {
                if (!PrintNode(out, print, node.left.get(), node.type)) {
                    return false;
                }
                out += " ";
                PrintVariable(out, print, *node.right, true);
                return true;
            }
            return PrintOperands(out, print, node, "", " ", "");
        case ENodeType::NODE_MEMBER:
            if (!PrintLeftOperand(out, print, node, "", ".")) {
                return false;
            }
            out += mapper.PrintedName(node.text);
            return true;
        case ENodeType::NODE_FUNC_CALL:
            // A call is built from its arguments; operands, if any, are dropped.
            return PrintDropped(print, node.left.get(), node.type) &&
                   PrintDropped(print, node.right.get(), node.type) && PrintCall(out, print, node);
        case ENodeType::NODE_ADD:
        case ENodeType::NODE_SUB:
        case ENodeType::NODE_MUL:
        case ENodeType::NODE_DIV: {
            // A unary minus has an empty number on its left: " - " + operand.
            const bool wrap = isOperand && node.hasParentheses;
            return PrintOperands(out, print, node, wrap ? "(" : "", OperatorText(node.type), wrap ? ")" : "");
        }
        case ENodeType::NODE_POST_INC:
            return PrintLeftOperand(out, print, node, "", "++");
        case ENodeType::NODE_POST_DEC:
            return PrintLeftOperand(out, print, node, "", "--");
        case ENodeType::NODE_PRE_INC:
            return PrintLeftOperand(out, print, node, "++", "");
        case ENodeType::NODE_PRE_DEC:
            return PrintLeftOperand(out, print, node, "--", "");
        case ENodeType::NODE_ARR_DECL:
        case ENodeType::NODE_ARR_INDEX:
            return PrintOperands(out, print, node, "", "[", "]");
        case ENodeType::NODE_ARR_INIT:
            // The element type with its count, then the element list: float[3](...).
            return PrintOperands(out, print, node, "", "", "");
        case ENodeType::NODE_EQUAL:
        case ENodeType::NODE_NOT_EQUAL:
        case ENodeType::NODE_LESS:
        case ENodeType::NODE_LESS_EQUAL:
        case ENodeType::NODE_GREATER:
        case ENodeType::NODE_GREATER_EQUAL:
        case ENodeType::NODE_LOGICAL_AND:
        case ENodeType::NODE_LOGICAL_OR:
            // A comparison or logical operation is always grouped as an operand.
            return PrintOperands(out, print, node, isOperand ? "(" : "", OperatorText(node.type),
                                 isOperand ? ")" : "");
        default:
            // Structs, declarations with a semantic, semantics, strings and
            // untyped nodes have no GLSL form.
            PrintOperands(out, print, node, "", "", "");
            return false;
    }
}

// open + left + middle + right + close.
bool CGLSLGenerator::PrintOperands(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                   const char* open, const char* middle, const char* close) {
    out += open;
    if (!PrintNode(out, print, node.left.get(), node.type)) {
        return false;
    }
    out += middle;
    if (!PrintNode(out, print, node.right.get(), node.type)) {
        return false;
    }
    out += close;
    return true;
}

// open + left + close, for a form without its right operand.
bool CGLSLGenerator::PrintLeftOperand(std::string& out, const SProgramPrint& print, const SASTNode& node,
                                      const char* open, const char* close) {
    out += open;
    if (!PrintNode(out, print, node.left.get(), node.type) ||
        !PrintDropped(print, node.right.get(), node.type)) {
        return false;
    }
    out += close;
    return true;
}

// An operand that a form does not show is still printed, for its failures and
// the uniforms it names; a parsed tree has none.
bool CGLSLGenerator::PrintDropped(const SProgramPrint& print, const SASTNode* operand, ENodeType parentType) {
    if (!operand) {
        return true;
    }
    std::string ignored;
    return PrintNode(ignored, print, operand, parentType);
}

// call := name "(" (argument ("," argument)*)? ")"; the element list of an
// array initialiser has no name of its own: float[3](1.0, 2.0, 3.0).
bool CGLSLGenerator::PrintCall(std::string& out, const SProgramPrint& print, const SASTNode& node) {
    if (node.text != kArrayInitialiserText && !PrintCallName(out, print, node)) {
        return false;
    }
    out += "(";
    if (!PrintParts(out, print, node.children, ", ")) {
        return false;
    }
    out += ")";
    return true;
}

bool CGLSLGenerator::PrintCallName(std::string& out, const SProgramPrint& print, const SASTNode& node) {
    if (print.namesAsWritten) {
        out += node.text;
        return true;
    }
    std::string name;
    if (!mapper.CheckFunction(node.text, name)) {
        OutputError("Undefined function " + node.text + " found.\n");
        return false;
    }
    // The WebGL 1.0 vertex stage has no "#define texture texture2D" line (only
    // the fragment stage has), so its 2D reads are named here.
    if (print.stage == EShaderStage::Vertex && node.text == "korTextureRaw") {
        name = dialect.vertexTextureRead;
    }
    out += name;
    return true;
}

// In the fragment stage of a pass in linear colour space, the engine's render
// target expects gamma-encoded colour: a plain assignment to a vec4 colour
// output of the stage (korLineartoGamma takes a vec4) stores the converted
// value. Only the output itself counts, not a member or a swizzle of some
// value that happens to carry the output's name.
bool CGLSLGenerator::IsGammaOutputAssignment(const SProgramPrint& print, const SASTNode& node) const {
    if (print.stage != EShaderStage::Fragment || !print.io ||
        print.renderParam.colorSpace != static_cast<int32_t>(gcommon::EColorSpace::Linear) || !node.left ||
        node.left->type != ENodeType::NODE_VARIABLE) {
        return false;
    }
    // A declaration that hides the output's name assigns to something else.
    if (IsHidden(node.left->text)) {
        return false;
    }
    const auto output = print.io->outputs.find(node.left->text);
    return output != print.io->outputs.end() && output->second &&
           output->second->type == EShaderDataType::Vec4 && IsColorSemantic(output->second->semantic);
}

}  // namespace shaderengine

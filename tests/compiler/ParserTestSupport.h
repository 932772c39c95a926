#pragma once

// Helpers shared by the parser tests: compiling a text with a fresh driver,
// building the expected located message, and printing a syntax tree in a
// compact bracketed form so that tests can state node shapes in one line.

#include <memory>
#include <string>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "compiler/ShaderAST.h"
#include "support/LibraryText.h"

namespace parsertest {

using shaderengine::ENodeType;
using shaderengine::SASTNode;

struct SCompiled {
    bool ok = false;
    shaderengine::ENUVLFileType fileType = shaderengine::ENUVLFileType::Shader;
    std::vector<std::string> messages;
    std::shared_ptr<shaderengine::SAstNUVLDescriptor> shader;
    std::shared_ptr<shaderengine::SAstNUVLLibDescriptor> library;
};

inline SCompiled Compile(const std::string& text, const std::string& name = "Test") {
    shaderengine::CShaderCompiler compiler;
    SCompiled result;
    result.ok = compiler.Build(text, name);
    result.fileType = compiler.GetFileType();
    result.messages = compiler.GetCompileStatus()->errorMessages;
    result.shader = compiler.GetNUVLDescriptor();
    result.library = compiler.GetNUVLLibDescriptor();
    return result;
}

using testsupport::LibraryText;

inline SCompiled CompileLibrary(const std::string& body) {
    return Compile(LibraryText(body), "Lib");
}

// The program of a library body that must compile.
inline std::shared_ptr<shaderengine::SASTShaderProgram> LibraryProgram(const std::string& body) {
    SCompiled compiled = CompileLibrary(body);
    if (!compiled.ok) {
        return nullptr;
    }
    return compiled.library->program;
}

inline std::string Located(const std::string& name, int line, const std::string& lineText,
                           const std::string& detail = "An unexpected token appeared.\n") {
    return name + "(" + std::to_string(line) + ") : Shader parsing error occurred.\n> " + lineText + "\n" +
           detail;
}

inline const char* KindName(ENodeType type) {
    switch (type) {
        case ENodeType::NODE_BLOCK:
            return "BLOCK";
        case ENodeType::NODE_IF:
            return "IF";
        case ENodeType::NODE_ELSE_IF:
            return "ELSE_IF";
        case ENodeType::NODE_ELSE:
            return "ELSE";
        case ENodeType::NODE_FOR:
            return "FOR";
        case ENodeType::NODE_STRUCT:
            return "STRUCT";
        case ENodeType::NODE_STATEMENT:
            return "STMT";
        case ENodeType::NODE_EXPRESSION:
            return "EXPR";
        case ENodeType::NODE_RETURN:
            return "RETURN";
        case ENodeType::NODE_ASSIGN:
            return "=";
        case ENodeType::NODE_ADD_ASSIGN:
            return "+=";
        case ENodeType::NODE_SUB_ASSIGN:
            return "-=";
        case ENodeType::NODE_MUL_ASSIGN:
            return "*=";
        case ENodeType::NODE_DIV_ASSIGN:
            return "/=";
        case ENodeType::NODE_VAR_DECL:
            return "DECL";
        case ENodeType::NODE_DATA_TYPE:
            return "TYPE";
        case ENodeType::NODE_VARIABLE:
            return "VAR";
        case ENodeType::NODE_MEMBER:
            return "MEMBER";
        case ENodeType::NODE_FUNC_CALL:
            return "CALL";
        case ENodeType::NODE_ADD:
            return "+";
        case ENodeType::NODE_SUB:
            return "-";
        case ENodeType::NODE_MUL:
            return "*";
        case ENodeType::NODE_DIV:
            return "/";
        case ENodeType::NODE_POST_INC:
            return "POST++";
        case ENodeType::NODE_POST_DEC:
            return "POST--";
        case ENodeType::NODE_PRE_INC:
            return "PRE++";
        case ENodeType::NODE_PRE_DEC:
            return "PRE--";
        case ENodeType::NODE_ARR_DECL:
            return "ARR_DECL";
        case ENodeType::NODE_ARR_INDEX:
            return "INDEX";
        case ENodeType::NODE_ARR_INIT:
            return "ARR_INIT";
        case ENodeType::NODE_SEMANTIC_DECL:
            return "SEM_DECL";
        case ENodeType::NODE_SEMANTIC:
            return "SEM";
        case ENodeType::NODE_PREPROCESSOR:
            return "DIRECTIVE";
        case ENodeType::NODE_EQUAL:
            return "==";
        case ENodeType::NODE_NOT_EQUAL:
            return "!=";
        case ENodeType::NODE_LESS:
            return "<";
        case ENodeType::NODE_LESS_EQUAL:
            return "<=";
        case ENodeType::NODE_GREATER:
            return ">";
        case ENodeType::NODE_GREATER_EQUAL:
            return ">=";
        case ENodeType::NODE_LOGICAL_AND:
            return "&&";
        case ENodeType::NODE_LOGICAL_OR:
            return "||";
        case ENodeType::NODE_NUMBER:
            return "NUM";
        case ENodeType::NODE_STRING:
            return "STR";
        case ENodeType::NODE_BOOLEAN:
            return "BOOL";
        case ENodeType::NODE_NONE:
            return "NONE";
    }
    return "?";
}

// Compact form of a tree:
// - a variable prints as its name, a number as "#" and its text, a string in
//   double quotes, a boolean as "?" and its text, a type as "T:" and its text,
//   a semantic as "S:" and its text;
// - every other node as "(" kind [":" text] fields... ")" where the fields
//   are, in order, left, right, condition, init, increment, the children,
//   the else-if links and the else link; a null field in the middle prints
//   as "_"; the text is shown for members, calls, structs and directives
//   (the word), not for two-operand nodes;
// - "^" after a node marks hasParentheses.
inline std::string Shape(const std::shared_ptr<SASTNode>& node);

inline std::string ShapeBody(const SASTNode& node) {
    switch (node.type) {
        case ENodeType::NODE_VARIABLE:
            return node.text;
        case ENodeType::NODE_NUMBER:
            return "#" + node.text;
        case ENodeType::NODE_STRING:
            return "\"" + node.text + "\"";
        case ENodeType::NODE_BOOLEAN:
            return "?" + node.text;
        case ENodeType::NODE_DATA_TYPE:
            return "T:" + node.text;
        case ENodeType::NODE_SEMANTIC:
            return "S:" + node.text;
        default:
            break;
    }
    std::string text = std::string("(") + KindName(node.type);
    const bool showText = node.type == ENodeType::NODE_MEMBER || node.type == ENodeType::NODE_FUNC_CALL ||
                          node.type == ENodeType::NODE_STRUCT;
    if (showText) {
        text += ":" + node.text;
    }
    if (node.preprocessor) {
        text += ":" + node.preprocessor->directive;
        for (const auto& arg : node.preprocessor->args) {
            text += " " + Shape(arg);
        }
    }
    // The single-slot fields, trailing null ones left out.
    const std::shared_ptr<SASTNode>* slots[] = {&node.left, &node.right, &node.condition, &node.init,
                                                &node.increment};
    int last = -1;
    for (int i = 0; i < 5; ++i) {
        if (*slots[i]) {
            last = i;
        }
    }
    for (int i = 0; i <= last; ++i) {
        text += " " + Shape(*slots[i]);
    }
    for (const auto& child : node.children) {
        text += " " + Shape(child);
    }
    for (const auto& link : node.elseIfs) {
        text += " " + Shape(link);
    }
    if (node.elseNode) {
        text += " " + Shape(node.elseNode);
    }
    return text + ")";
}

inline std::string Shape(const std::shared_ptr<SASTNode>& node) {
    if (!node) {
        return "_";
    }
    return ShapeBody(*node) + (node->hasParentheses ? "^" : "");
}

}  // namespace parsertest

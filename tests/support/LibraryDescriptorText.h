// A library descriptor written out as text, node by node, with every field
// the parser sets: two descriptors hold the same library exactly when their
// texts are equal.
#pragma once

#include <memory>
#include <string>

#include "compiler/CShaderCompiler.h"
#include "compiler/ShaderAST.h"

namespace testsupport {

using shaderengine::SASTNode;

// Declared ahead because AppendSlot and AppendNode call each other.
inline void AppendNode(std::string& out, const std::shared_ptr<SASTNode>& node, int depth);

// Writes a child under the name of its slot, and nothing for an absent one. The name is what tells
// a node with only a left child from a node with only a right one.
inline void AppendSlot(std::string& out, const char* slot, const std::shared_ptr<SASTNode>& node, int depth) {
    if (node) {
        out.append(static_cast<size_t>(depth) * 2, ' ') += slot;
        out += ":\n";
        AppendNode(out, node, depth + 1);
    }
}

// Walks the tree depth first, two spaces of indentation for each level. A null node can arrive
// here only from a list of children or arguments, since AppendSlot skips it; it is written as a
// line of its own, so that its place in the list still counts in a comparison.
inline void AppendNode(std::string& out, const std::shared_ptr<SASTNode>& node, int depth) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    if (!node) {
        out += "null\n";
        return;
    }
    // A parenthesised node of type value 5 and text k gives the line "5 'k' ()".
    out += std::to_string(static_cast<int>(node->type)) + " '" + node->text + "'" +
           (node->hasParentheses ? " ()" : "") + "\n";
    AppendSlot(out, "left", node->left, depth);
    AppendSlot(out, "right", node->right, depth);
    AppendSlot(out, "condition", node->condition, depth);
    AppendSlot(out, "init", node->init, depth);
    AppendSlot(out, "increment", node->increment, depth);
    AppendSlot(out, "else", node->elseNode, depth);
    // Children carry no label and stand one level below the node, as the nodes under a slot label
    // do.
    for (const auto& child : node->children) {
        AppendNode(out, child, depth + 1);
    }
    for (const auto& link : node->elseIfs) {
        AppendSlot(out, "else if", link, depth);
    }
    // The directive's line stands at the node's own depth, marked by "#", with its arguments one
    // level deeper.
    if (node->preprocessor) {
        out.append(static_cast<size_t>(depth) * 2, ' ') +=
            "#" + std::to_string(static_cast<int>(node->preprocessor->type)) + " " +
            node->preprocessor->directive + "\n";
        for (const auto& arg : node->preprocessor->args) {
            AppendNode(out, arg, depth + 1);
        }
    }
}

// Globals, structs and functions are written in the order the program holds them, so the same
// declarations in another order give a different text. A library without a program ends after its
// header with a line that says so.
inline std::string LibraryDescriptorText(const shaderengine::SAstNUVLLibDescriptor& library) {
    std::string out = "library '" + library.name + "' version " + std::to_string(library.version) + "\n";
    const auto& program = library.program;
    if (!program) {
        return out + "no program\n";
    }
    for (const auto& global : program->globals) {
        AppendSlot(out, "global", global, 0);
    }
    for (const auto& structNode : program->structs) {
        AppendSlot(out, "struct", structNode, 0);
    }
    for (const auto& function : program->functions) {
        out += "function " + function->returnType + " " + function->name + "\n";
        for (const auto& param : function->params) {
            AppendSlot(out, "param", param, 1);
        }
        AppendSlot(out, "body", function->body, 1);
    }
    for (const std::string& include : program->includes) {
        out += "include " + include + "\n";
    }
    for (const auto& define : program->defines) {
        out += "define " + define->directive + "\n";
        for (const auto& arg : define->args) {
            AppendNode(out, arg, 1);
        }
    }
    for (const auto& [type, precision] : program->precisions) {
        out += "precision " + std::to_string(static_cast<int>(type)) + " " + precision + "\n";
    }
    return out;
}

}  // namespace testsupport

#pragma once

// The deepest trees of each shape that the parser accepts, for the stack
// tests of both program printers: every printer must print each of them on
// the stack the library promises its hosts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/CShaderParser.h"
#include "support/CaseLabel.h"
#include "support/LibraryText.h"
#include "support/TextRepeat.h"

namespace testsupport {

// A library body whose tree grows with `depth`.
struct SDeepShape : SLabelledCase {
    std::string (*program)(int depth);
};

inline const std::vector<SDeepShape>& DeepTreeShapes() {
    static const std::vector<SDeepShape> shapes = {
        {"Blocks", [](int d) { return "void f() " + Repeat("{", d) + Repeat("}", d); }},
        {"Ifs", [](int d) { return "void f(bool t) { " + Repeat("if (t) ", d) + "x = 1.0; }"; }},
        {"ElseIfs",
         [](int d) { return "void f(bool t) { " + Repeat("if (t) x = 1.0; else ", d) + "x = 2.0; }"; }},
        {"Fors", [](int d) { return "void f() { " + Repeat("for (;;) ", d) + "x = 1.0; }"; }},
        {"Calls",
         [](int d) {
             return "void f(float k) { x = " + Repeat("max(", d) + "k" + Repeat(", k)", d) + "; }";
         }},
        {"LeftChain", [](int d) { return "void f(float k) { x = k" + Repeat(" + k", d) + "; }"; }},
        {"RightChain",
         [](int d) { return "void f(float k) { x = " + Repeat("k + (", d) + "k" + Repeat(")", d) + "; }"; }},
        {"Comparisons", [](int d) { return "void f(float k) { x = k" + Repeat(" < k", d) + "; }"; }},
        {"UnaryMinus", [](int d) { return "void f(float k) { x = " + Repeat("- ", d) + "k; }"; }},
        {"Members", [](int d) { return "void f(vec4 k) { x = k" + Repeat(".x", d) + "; }"; }},
        {"Indexes",
         [](int d) { return "void f(vec4 k) { x = " + Repeat("k[", d) + "0" + Repeat("]", d) + "; }"; }},
        {"MatrixIndexes",
         [](int d) {
             return "void f(mat4 m) { m[1][" + Repeat("m[", d) + "0" + Repeat("].x", d) + "] = 1.0; }";
         }},
        {"Assignments", [](int d) { return "void f(float k) { " + Repeat("k = ", d) + "k; }"; }},
        // o_color: the colour output of a fragment stage, when the printer is given one.
        {"OutputAssignments", [](int d) { return "void f(float k) { " + Repeat("o_color = ", d) + "k; }"; }},
        {"DirectiveArgument",
         [](int d) {
             return "void f() {\n#if " + Repeat("(A + ", d) + "A" + Repeat(")", d) + "\n#endif\n}";
         }},
    };
    return shapes;
}

// The program of the deepest tree of `shape` that the parser accepts; null,
// with a test failure, when none is accepted or the deepest is not deep.
inline std::shared_ptr<shaderengine::SASTShaderProgram> DeepestProgram(const SDeepShape& shape) {
    constexpr int kMaxDepth = shaderengine::CShaderParser::kMaxNestingDepth;
    for (int depth = kMaxDepth + 10; depth > 0; --depth) {
        if (auto program = CompileLibraryBody(shape.program(depth), "Deep")) {
            EXPECT_GT(depth, kMaxDepth / 3) << "the parser accepts only shallow trees of this shape";
            return depth > kMaxDepth / 3 ? program : nullptr;
        }
    }
    ADD_FAILURE() << "the parser accepts no tree of this shape";
    return nullptr;
}

}  // namespace testsupport

// Hostile shader texts through the exported entry and the compile driver: each
// one must end in an ordinary result (ShaderLab text, or a failure with its log
// message), quickly and without exhausting the stack or the memory. The table
// holds the shapes that the fuzz target under fuzz/ explores, at the sizes
// where a missing limit would show.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "library.h"
#include "support/CaseLabel.h"
#include "support/EntryCall.h"
#include "support/LibraryText.h"
#include "support/SmallStack.h"
#include "support/TextRepeat.h"

using testsupport::Call;
using testsupport::Repeat;
using testsupport::RunOnStack;
using testsupport::SCallResult;

namespace {

// «prefix0suffix prefix1suffix ...», `count` pieces.
std::string Numbered(const std::string& prefix, const std::string& suffix, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += prefix + std::to_string(i) + suffix;
    }
    return text;
}

// A pass whose vertex program holds `globals` before "main" and `body` inside it, with the locals
// x (float), v (vec4) and m (mat4) in scope; it generates when both are empty.
std::string Pass(const std::string& body, const std::string& globals = "") {
    return "\tpass Geometry_Opaque\n"
           "\t{\n"
           "\t\tattribute { vec3 position : VS_POSITION; }\n"
           "\t\toutput vertex { vec4 clip : VS_OUT_POSITION; }\n"
           "\t\toutput fragment { vec4 color : FS_COLOR; }\n"
           "\t\tshader vertex\n"
           "\t\t{\n" +
           globals +
           "\t\t\tvoid main()\n"
           "\t\t\t{\n"
           "\t\t\t\tfloat x = 1.0;\n"
           "\t\t\t\tvec4 v = vec4(position, x);\n"
           "\t\t\t\tmat4 m = mat4(1.0);\n" +
           body +
           "\n"
           "\t\t\t\tclip = v;\n"
           "\t\t\t}\n"
           "\t\t}\n"
           "\t\tshader fragment\n"
           "\t\t{\n"
           "\t\t\tvoid main() { color = vec4(1.0); }\n"
           "\t\t}\n"
           "\t}\n";
}

std::string ShaderOfPasses(const std::string& passes) {
    return "#version 1\nnuvl \"Robust\"\n{\n" + passes + "}\n";
}

// A shader of one pass (see Pass).
std::string Shader(const std::string& body, const std::string& globals = "") {
    return ShaderOfPasses(Pass(body, globals));
}

// `count` nested occurrences of `open` around `inner`, each closed by `close`.
std::string Nest(const std::string& open, const std::string& inner, const std::string& close, int count) {
    return Repeat(open, count) + inner + Repeat(close, count);
}

// The chain «first op first op ... first» of `count` operands.
std::string Chain(const std::string& operand, const std::string& op, int count) {
    return operand + Repeat(op + operand, count - 1);
}

// A limit is reported at the line where it was reached, with its reason.
const std::string kLocated = "[ShaderCompileError] Robust(";
const std::string kLibraryLocated = "Robust/Lib(";
const std::string kNestingReason = "\nNesting exceeds the limit of 200 levels.\n";
const std::string kExpansionReason = "\nMacro expansion exceeds the limit of 1000000 nodes.\n";
const std::string kSuccess = "Success!!";

struct SHostileCase : testsupport::SLabelledCase {
    std::string text;           // the shader text
    std::string logStart;       // the log message starts with this text
    std::string logHolds = {};  // the log message holds this text (the empty text: anything)
    std::string library =
        {};  // when not empty, the hostile text is this host library's, and the shader is plain
};

// A library body; the messages of a failing host library reach the log without a prefix.
std::string Library(const std::string& body) {
    return testsupport::LibraryText(body, "Robust/Lib");
}

std::vector<SHostileCase> HostileCases() {
    return {
        // Nesting far beyond the limit, closed and left open.
        {"Parentheses", Shader("x = " + Nest("(", "x", ")", 100000) + ";"), kLocated, kNestingReason},
        {"OpenParentheses", Shader("x = " + Repeat("(", 100000)), kLocated, kNestingReason},
        {"Sum", Shader("x = " + Chain("x", " + ", 200000) + ";"), kLocated, kNestingReason},
        {"Product", Shader("m = " + Chain("m", " * ", 200000) + ";"), kLocated, kNestingReason},
        {"Blocks", Shader(Nest("{", "x = 1.0;", "}", 100000)), kLocated, kNestingReason},
        {"OpenBlocks", Shader(Repeat("{", 100000)), kLocated, kNestingReason},
        {"Calls", Shader("x = " + Nest("abs(", "x", ")", 100000) + ";"), kLocated, kNestingReason},
        {"Indices", Shader("x = m" + Repeat("[0]", 200000) + ";"), kLocated, kNestingReason},
        {"IndexInIndex", Shader("x = m" + Nest("[m", "", "]", 100000) + ";"), kLocated, kNestingReason},
        {"Members", Shader("x = v" + Repeat(".x", 200000) + ";"), kLocated, kNestingReason},
        {"Negations", Shader("x = " + Repeat("-", 100000) + "x;"), kLocated, kNestingReason},
        {"Increments", Shader("x" + Repeat("++", 100000) + ";"), kLocated, kNestingReason},
        {"Assignments", Shader(Chain("x", " = ", 100000) + ";"), kLocated, kNestingReason},
        {"Ifs", Shader(Repeat("if (x > 0.0) ", 100000) + "x = 1.0;"), kLocated, kNestingReason},
        {"Fors", Shader(Repeat("for (;;) ", 100000) + "x = 1.0;"), kLocated, kNestingReason},
        {"ElseIfs", Shader("if (x > 0.0) x = 1.0; " + Repeat("else if (x > 1.0) { x = 2.0; } ", 20000)),
         kSuccess},
        // Nesting made by macro expansion.
        {"ObjectMacroChain",
         Shader("x = M3000;",
                [] {
                    std::string defines = "#define M0 x\n";
                    for (int i = 1; i <= 3000; ++i) {
                        defines += "#define M" + std::to_string(i) + " x + M" + std::to_string(i - 1) + "\n";
                    }
                    return defines;
                }()),
         kLocated, kNestingReason},
        {"MacroCalls", Shader("x = " + Nest("F(", "x", ")", 5000) + ";", "#define F(a) x + a\n"), kLocated,
         kNestingReason},
        // Expansion and output that grow geometrically.
        {"DoublingMacro", Shader("x = " + Nest("D(", "x", ")", 40) + ";", "#define D(a) a + a\n"), kLocated,
         kExpansionReason},
        {"DoublingMacroUses",
         Shader(Repeat("x = " + Nest("D(", "x", ")", 14) + ";\n", 40), "#define D(a) a + a\n"), kLocated,
         kExpansionReason},
        {"NestedMatrixConstructors", Shader("m = " + Nest("mat4(", "x", ")", 8) + ";"), kSuccess},
        // A vector constructor of a vector prints it once: the text grows by one constructor per level.
        {"NestedVectorConstructors", Shader("v = " + Nest("vec4(", "x", ")", 16) + ";"), kSuccess},
        {"ManyLargeConstructors", Shader(Repeat("v = " + Nest("vec4(", "x", ")", 9) + ";\n", 200)), kSuccess},
        // Numbers out of every range.
        {"HugeVersion", "#version 99999999999999999999\nnuvl \"Robust\" { }\n",
         "[ShaderCompileError] Failed to read version.\n"},
        {"VersionJustBeyondInt", "#version 2147483648\nnuvl \"Robust\" { }\n",
         "[ShaderCompileError] Failed to read version.\n"},
        {"HugeRenderParameter",
         "#version 1\nnuvl \"Robust\" { pass Geometry_Opaque { renderparam { int kor_render_queue_offset = "
         "99999999999999999999999; } } }\n",
         "[ShaderGenerateError] shader: Robust =>"},
        {"LongNumber", Shader("x = 1" + std::string(100000, '0') + ".5;"), kSuccess},
        // Large but flat texts.
        {"ManyStatements", Shader(Repeat("x = x + 1.0;\n", 50000)), kSuccess},
        {"ManyDefines", Shader("", Repeat("#define FLAG\n", 50000)), kSuccess},
        {"ManyFunctions", Shader("", Repeat("float f(float a) { return a; }\n", 5000)), kSuccess},
        // Many names in scope while many blocks open and close.
        {"ManyLocalsThenBlocks", Shader(Numbered("float a", ";\n", 20000) + Repeat("{ x = 1.0; }\n", 20000)),
         kSuccess},
        {"ManyLocalsThenIfs",
         Shader(Numbered("float a", ";\n", 20000) + Repeat("if (x > 0.0) { x = 1.0; }\n", 20000)), kSuccess},
        {"ManyPasses", ShaderOfPasses(Repeat(Pass("x = x + 1.0;"), 2000)), kSuccess},
        // The same limits hold for a host library.
        {"LibraryParentheses", Shader(""), kLibraryLocated, kNestingReason,
         Library("float f() { return " + Nest("(", "1.0", ")", 100000) + "; }")},
        {"LibraryDoublingMacro", Shader(""), kLibraryLocated, kExpansionReason,
         Library("#define D(a) a + a\nfloat g = " + Nest("D(", "1.0", ")", 40) + ";")},
        {"LibraryHugeVersion",
         Shader(""),
         "Failed to read version.\n",
         {},
         "#version 4294967296\nnuvllib \"Robust/Lib\"\n{\n}\n"},
    };
}

// The stack of the test threads: 1 MiB in an optimised build without sanitizers, as a host thread may
// have; more where instrumentation or missing optimisation makes every frame larger.
size_t TestStackBytes() {
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
    return size_t{16} << 20;
#else
    return testsupport::kHostStackBytes;
#endif
}

class HostileText : public testing::TestWithParam<SHostileCase> {};

TEST_P(HostileText, EntryEndsWithAnOrdinaryResult) {
    const SHostileCase& hostile = GetParam();
    SCallResult result;
    const auto start = std::chrono::steady_clock::now();
    std::vector<testsupport::SLibrary> libraries;
    if (!hostile.library.empty()) {
        libraries.push_back({"Robust/Lib", hostile.library});
    }
    RunOnStack(TestStackBytes(), [&] { result = Call(hostile.text, "Robust", libraries, 8 << 20); });
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(result.logWritten, 1);
    EXPECT_EQ(result.Log().substr(0, hostile.logStart.size()), hostile.logStart);
    EXPECT_NE(result.Log().find(hostile.logHolds), std::string::npos) << result.Log().substr(0, 200);
    EXPECT_EQ(result.succeeded, hostile.logStart == kSuccess);
    EXPECT_EQ(result.text.empty(), !result.succeeded);
    EXPECT_LT(elapsed, std::chrono::seconds(20));
}

TEST_P(HostileText, CompileDriverFailsOrSucceedsWithoutThrowing) {
    const SHostileCase& hostile = GetParam();
    bool built = false;
    std::vector<std::string> messages;
    RunOnStack(TestStackBytes(), [&] {
        shaderengine::CShaderCompiler compiler;
        built = compiler.Build(hostile.library.empty() ? hostile.text : hostile.library, "Robust");
        messages = compiler.GetCompileStatus()->errorMessages;
    });
    // The driver fails exactly where the entry reports a compile error, and says why; every hostile
    // library fails to compile.
    const bool compileError =
        hostile.logStart.rfind("[ShaderCompileError]", 0) == 0 || !hostile.library.empty();
    EXPECT_EQ(built, !compileError);
    EXPECT_EQ(messages.empty(), built);
}

INSTANTIATE_TEST_SUITE_P(Robustness, HostileText, testing::ValuesIn(HostileCases()),
                         [](const testing::TestParamInfo<SHostileCase>& info) { return info.param.label; });

}  // namespace

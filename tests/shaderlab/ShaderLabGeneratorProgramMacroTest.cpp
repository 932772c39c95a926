// Parameterised macros printed as ShaderLab: an operator argument keeps its
// grouping wherever the macro body places it.

#include "tests/shaderlab/ShaderLabGeneratorProgramFixture.h"

namespace shaderengine::programprinter_test {
namespace {

struct MacroCase : testsupport::SLabelledCase {
    const char* define;
    // Holds bare statements; the test wraps them in a function whose parameters n and m are floats
    // and v is a vec3.
    const char* body;
    const char* expected;
};

class MacroPrintTest : public ProgramPrinterTest, public ::testing::WithParamInterface<MacroCase> {};

TEST_P(MacroPrintTest, KeepsTheArgumentsGrouping) {
    const MacroCase& c = GetParam();
    // The define ends with a line break because a directive runs to the end of its line; without
    // it the function header would become part of the macro body.
    const std::string text =
        PrintOrFail(std::string(c.define) + "\nvoid f(float n, float m, vec3 v)\n{\n" + c.body + "\n}");
    EXPECT_EQ(text, std::string("void f(float n, float m, float3 v){\n") + c.expected + "}\n");
}

// Pasted bare, SQ(n + m) would read n + m * n + m, so each copy of an operator argument gets
// parentheses. Names and calls bind tightly enough without them: SQ(n) gives n * n.
INSTANTIATE_TEST_SUITE_P(
    Expansions, MacroPrintTest,
    ::testing::Values(
        MacroCase{"GroupedSquare", "#define SQR(x) ((x) * (x))", "float a = SQR(1.0 - n);",
                  "\tfloat a = ((1.0 - n) * (1.0 - n));\n"},
        MacroCase{"UngroupedBody", "#define SQ(x) x * x", "float a = SQ(n + m) / 2.0;",
                  "\tfloat a = (n + m) * (n + m) / 2.0;\n"},
        MacroCase{"UnaryMinus", "#define SCALE(x, k) x * k", "float a = SCALE(-n, m + 1.0);",
                  "\tfloat a = ( - n) * (m + 1.0);\n"},
        MacroCase{"SwizzleOfASum", "#define XY(p) p.xy", "vec2 a = XY(v + v);", "\tfloat2 a = (v + v).xy;\n"},
        MacroCase{"NameAndCallArguments", "#define SQ(x) x * x", "float a = SQ(n) + SQ(max(n, m));",
                  "\tfloat a = n * n + max(n, m) * max(n, m);\n"},
        MacroCase{"NestedExpansion", "#define SQ(x) x * x", "float a = SQ(SQ(n - m));",
                  "\tfloat a = ((n - m) * (n - m)) * ((n - m) * (n - m));\n"}),
    testsupport::SLabelName());

}  // namespace
}  // namespace shaderengine::programprinter_test

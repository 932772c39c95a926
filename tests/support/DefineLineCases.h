#pragma once

// Define lines inside a function body, which both back ends print alike for
// the target's preprocessor: the name and the parameters as written, the
// value as code that keeps the parentheses of its source.

#include <vector>

#include "support/ProgramPrinterFixture.h"

namespace testsupport {

// Label, parameters, body and the statements as printed one TAB deep.
inline std::vector<SBodyCase> DefineLineCases() {
    return {
        SBodyCase{"NegativeValue", "", "#define OFFSET -1\n", "\t#define OFFSET  - 1\n"},
        SBodyCase{"ParenthesisedValues", "",
                  "#define K (2.0)\n#define M0 1.0\n#define M1 (M0 + M0)\n#define PAREN (x)\n"
                  "#define LESS (x < 1.0)\nx = M1 * K;\n",
                  "\t#define K (2.0)\n\t#define M0 1.0\n\t#define M1 (M0 + M0)\n\t#define PAREN (x)\n"
                  "\t#define LESS (x < 1.0)\n\tx = M1 * K;\n"},
        SBodyCase{"SeveralValues", "", "#define F (v) v * 2.0\n", "\t#define F (v) v * 2.0\n"},
        SBodyCase{"ParameterisedDefine", "", "#define TWICE(a, b) (a + b)\n",
                  "\t#define TWICE(a, b) (a + b)\n"},
    };
}

}  // namespace testsupport

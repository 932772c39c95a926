#pragma once

// The inverse of a 4x4 matrix by cofactors, as shader text, for the platform
// libraries of targets whose shading language has no matrix inverse. The
// formula is the same on every target; only the indentation of the function
// (I, a string literal put in front of every line) and the name of the matrix
// type (T) differ. It expands to adjacent string literals, so that it joins
// the literals around it into one constant text.

// clang-format off
#define NUVL_COFACTOR_INVERSE4(I, T)                                                  \
    I T " korInverse(" T " m)\n"                                                      \
    I "{\n"                                                                           \
    I "\tfloat s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];\n"                         \
    I "\tfloat s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];\n"                         \
    I "\tfloat s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];\n"                         \
    I "\tfloat s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];\n"                         \
    I "\tfloat s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];\n"                         \
    I "\tfloat s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];\n"                         \
    I "\tfloat c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];\n"                         \
    I "\tfloat c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];\n"                         \
    I "\tfloat c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];\n"                         \
    I "\tfloat c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];\n"                         \
    I "\tfloat c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];\n"                         \
    I "\tfloat c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];\n"                         \
    I "\tfloat det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;\n"    \
    I "\treturn " T "(\n"                                                             \
    I "\t\tm[1][1] * c5 - m[1][2] * c4 + m[1][3] * c3,\n"                             \
    I "\t\t-m[0][1] * c5 + m[0][2] * c4 - m[0][3] * c3,\n"                            \
    I "\t\tm[3][1] * s5 - m[3][2] * s4 + m[3][3] * s3,\n"                             \
    I "\t\t-m[2][1] * s5 + m[2][2] * s4 - m[2][3] * s3,\n"                            \
    I "\t\t-m[1][0] * c5 + m[1][2] * c2 - m[1][3] * c1,\n"                            \
    I "\t\tm[0][0] * c5 - m[0][2] * c2 + m[0][3] * c1,\n"                             \
    I "\t\t-m[3][0] * s5 + m[3][2] * s2 - m[3][3] * s1,\n"                            \
    I "\t\tm[2][0] * s5 - m[2][2] * s2 + m[2][3] * s1,\n"                             \
    I "\t\tm[1][0] * c4 - m[1][1] * c2 + m[1][3] * c0,\n"                             \
    I "\t\t-m[0][0] * c4 + m[0][1] * c2 - m[0][3] * c0,\n"                            \
    I "\t\tm[3][0] * s4 - m[3][1] * s2 + m[3][3] * s0,\n"                             \
    I "\t\t-m[2][0] * s4 + m[2][1] * s2 - m[2][3] * s0,\n"                            \
    I "\t\t-m[1][0] * c3 + m[1][1] * c1 - m[1][2] * c0,\n"                            \
    I "\t\tm[0][0] * c3 - m[0][1] * c1 + m[0][2] * c0,\n"                             \
    I "\t\t-m[3][0] * s3 + m[3][1] * s1 - m[3][2] * s0,\n"                            \
    I "\t\tm[2][0] * s3 - m[2][1] * s1 + m[2][2] * s0) / det;\n"                      \
    I "}\n"
// clang-format on

// The matrix rules of the program printer: NUVL matrices are column-major,
// Cg matrices row-major, so products, column reads and writes, element
// accesses and constructors are printed in forms that keep the source's meaning.

#include "tests/shaderlab/ShaderLabGeneratorProgramFixture.h"

namespace shaderengine::programprinter_test {
namespace {

// The declared types steer the output: m and n are matrices, p and a vectors, s a scalar. Bodies
// also assign to names declared nowhere, such as v, w and x; these print unchanged and count as no
// matrix. Changing a type here alters the expected text of many cases.
constexpr const char* kParams = "mat4 m, mat4 n, vec4 p, vec4 a, float s";

// Registers shade (vec4), apply (vec4, taking a matrix) and mk (mat4) first,
// as an earlier program of the same block would.
class MatrixTest : public BodyTest {
protected:
    // GoogleTest builds a new fixture for each test, so the names have to be registered again
    // before each one, the TEST_F cases included. The text printed here is dropped; what counts is
    // what the generator remembers.
    void SetUp() override {
        // A call of an unregistered name fails as an undefined function, so bodies that call
        // shade, apply or mk depend on this program. The return types matter as well: mk(a) * p
        // becomes mul(mk(a), p), while shade(a) * p stays component-wise.
        PrintOrFail(
            "vec4 shade(vec4 c) { return c; }\nvec4 apply(mat4 t, vec4 c) { return t * c; }\n"
            "mat4 mk(vec4 c) { return mat4(c, c, c, c); }");
    }
};

TEST_P(MatrixTest, PrintsStatements) {
    EXPECT_EQ(PrintBody(GetParam().params, GetParam().body), GetParam().expected);
    // A matching text is not enough to pass: the messages gathered while printing are compared
    // too, and EXPECT rather than ASSERT lets one run show both mismatches.
    EXPECT_EQ(Messages(), "");
}

// Between two matrices, or a matrix and a vector, GLSL's * is the algebraic product where Cg's *
// works per component, so the operand types choose between mul and *. Products group from the
// left: m * n * p is printed as mul(mul(m, n), p). In (m * p) * s the inner product is already a
// vector, and the outer * stays. A constructor such as mat4(p, p, p, p) lists columns while
// float4x4 takes rows, hence the transpose around it.
INSTANTIATE_TEST_SUITE_P(
    Products, MatrixTest,
    ::testing::Values(
        BodyCase{"MatrixTimesVector", kParams, "v = m * p;", "\tv = mul(m, p);\n"},
        BodyCase{"VectorTimesMatrix", kParams, "v = p * m;", "\tv = mul(p, m);\n"},
        BodyCase{"ChainOfProducts", kParams, "v = m * n * p;", "\tv = mul(mul(m, n), p);\n"},
        BodyCase{"ProductOfMatrixAndVectorIsNoMatrix", kParams, "v = (m * p) * s;",
                 "\tv = (mul(m, p)) * s;\n"},
        BodyCase{"VectorProductStays", kParams, "v = p * a * s;", "\tv = p * a * s;\n"},
        BodyCase{"ConstructedMatrixOperand", kParams, "v = mat4(p, p, p, p) * n;",
                 "\tv = mul(transpose(float4x4(p, p, p, p)), n);\n"},
        BodyCase{"LocalMatrices", kParams, "mat3 t; mat2 u; v = t * p.xyz + u * p.xy;",
                 "\tfloat3x3 t;\n\tfloat2x2 u;\n\tv = mul(t, p.xyz) + mul(u, p.xy);\n"},
        BodyCase{"BuiltInMatrixUniform", kParams, "v = KOR_MATRIX_W * p; w = KOR_MATRIX_SHADOW_VP * p;",
                 "\tv = mul(unity_ObjectToWorld, p);\n\tw = mul(unity_WorldToShadow[0], p);\n"},
        BodyCase{"UserFunctionReturningMatrix", kParams, "p = mk(a) * p;", "\tp = mul(mk(a), p);\n"},
        // The argument's own operator leaves no matrix flag; the return type decides.
        BodyCase{"UserFunctionReturningMatrixWithOperatorArgument", kParams, "p = mk(a + a) * p;",
                 "\tp = mul(mk(a + a), p);\n"},
        BodyCase{"UserFunctionReturningVector", kParams, "p = shade(a) * p;", "\tp = shade(a) * p;\n"},
        // A call that returns no matrix is none, whatever its arguments are.
        BodyCase{"UserFunctionReturningVectorWithMatrixArgument", kParams, "p = apply(m * n, a) * p;",
                 "\tp = apply(mul(m, n), a) * p;\n"},
        BodyCase{"VectorConstructorOfMatrixColumn", kParams, "p = vec4(m[0].xyz, 1.0) * p;",
                 "\tp = float4(transpose(m)[0].xyz, 1.0) * p;\n"},
        BodyCase{"TransposeOfMatrix", kParams, "v = transpose(m) * p; w = p * transpose(mk(a));",
                 "\tv = mul(transpose(m), p);\n\tw = mul(p, transpose(mk(a)));\n"},
        BodyCase{"InverseOfMatrix", kParams, "v = inverse(m) * p;", "\tv = mul(korInverse(m), p);\n"},
        BodyCase{"TransposeOfProduct", kParams, "v = transpose(m * n) * p;",
                 "\tv = mul(transpose(mul(m, n)), p);\n"},
        BodyCase{"PlatformFunctionsReturningMatrices", kParams,
                 "v = korCalcSkinMatrix(i, a) * p; w = korCalcInstanceWorldMatrix(s) * p;",
                 "\tv = mul(korCalcSkinMatrix(i, a), p);\n\tw = mul(korCalcInstanceWorldMatrix(s), p);\n"},
        BodyCase{"ColumnOfTransposed", kParams, "x = transpose(m)[1];",
                 "\tx = transpose(transpose(m))[1];\n"}),
    testsupport::SLabelName());

// A product's operands are matrices by their type, whatever operators and
// calls make them: a negated, scaled, summed or mixed matrix is a matrix, a
// column of one or a product with a vector is not.
INSTANTIATE_TEST_SUITE_P(
    TypedOperands, MatrixTest,
    ::testing::Values(
        BodyCase{"NegatedMatrixTimesVector", kParams, "v = -m * p;", "\tv = mul( - m, p);\n"},
        BodyCase{"ParenthesizedNegatedMatrix", kParams, "v = (-m) * p;", "\tv = mul(( - m), p);\n"},
        BodyCase{"VectorTimesNegatedMatrix", kParams, "v = p * -m;", "\tv = mul(p,  - m);\n"},
        BodyCase{"ScaledMatrixTimesVector", kParams, "v = (m * 0.5) * p;", "\tv = mul((mul(m, 0.5)), p);\n"},
        BodyCase{"ScalarTimesMatrixTimesVector", kParams, "v = s * m * p;", "\tv = mul(mul(s, m), p);\n"},
        BodyCase{"SumOfMatrices", kParams, "v = (m + n) * p;", "\tv = mul((m + n), p);\n"},
        BodyCase{"MixOfMatrices", kParams, "v = mix(m, n, 0.5) * p;", "\tv = mul(lerp(m, n, 0.5), p);\n"},
        BodyCase{"ColumnTimesScalar", kParams, "v = m[0] * s;", "\tv = transpose(m)[0] * s;\n"},
        BodyCase{"ProductWithVectorIsAVector", kParams, "v = normalize(m * p) * a;",
                 "\tv = normalize(mul(m, p)) * a;\n"},
        BodyCase{"DiagonalMatrixOperand", kParams, "v = mat2(s) * p.xy;",
                 "\tv = mul(transpose(float2x2(s, 0.0, 0.0, s)), p.xy);\n"}),
    testsupport::SLabelName());

// "*=" with a matrix operand is a matrix product; otherwise it stays
// component-wise.
INSTANTIATE_TEST_SUITE_P(
    CompoundProducts, MatrixTest,
    ::testing::Values(BodyCase{"MatrixTimesMatrix", kParams, "m *= n;", "\tm = mul(m, n);\n"},
                      BodyCase{"VectorTimesMatrix", kParams, "p *= m;", "\tp = mul(p, m);\n"},
                      BodyCase{"MatrixTimesScalar", kParams, "m *= s;", "\tm = mul(m, s);\n"},
                      BodyCase{"VectorTimesScalar", kParams, "p *= s; p *= a;", "\tp *= s;\n\tp *= a;\n"},
                      BodyCase{"OtherCompoundsOnMatrices", kParams, "m += n; m -= n; m /= s;",
                               "\tm += n;\n\tm -= n;\n\tm /= s;\n"}),
    testsupport::SLabelName());

// A column m[i] is read as row i of the transposed matrix, written through
// korUpdateMatrix; an element m[i][j] is the Cg element m[j][i].
INSTANTIATE_TEST_SUITE_P(
    Indexes, MatrixTest,
    ::testing::Values(
        BodyCase{"ColumnRead", kParams, "x = m[1];", "\tx = transpose(m)[1];\n"},
        BodyCase{"ColumnWrite", kParams, "m[1] = p;", "\tm = korUpdateMatrix(m, 1, p);\n"},
        BodyCase{"ColumnWriteWithExpressionIndex", kParams, "m[s + 1.0] = a + p;",
                 "\tm = korUpdateMatrix(m, s + 1.0, a + p);\n"},
        BodyCase{"ElementWrite", kParams, "m[1][2] = 1.0;", "\tm[2][1] = 1.0;\n"},
        BodyCase{"ElementCompoundWrite", kParams, "m[1][2] += 1.0;", "\tm[2][1] += 1.0;\n"},
        BodyCase{"ElementRead", kParams, "x = m[1][2];", "\tx = transpose(m)[1][2];\n"},
        BodyCase{"ColumnFromColumn", kParams, "m[1] = n[0];",
                 "\tm = korUpdateMatrix(m, 1, transpose(n)[0]);\n"},
        BodyCase{"ElementFromElement", kParams, "m[1][2] = n[0][3];", "\tm[2][1] = transpose(n)[0][3];\n"},
        BodyCase{"ColumnsOnTheRightSide", kParams, "x = m[1] + m[2];",
                 "\tx = transpose(m)[1] + transpose(m)[2];\n"},
        BodyCase{"ColumnOfBuiltInMatrix", kParams, "x = KOR_MATRIX_V[2];",
                 "\tx = transpose(UNITY_MATRIX_V)[2];\n"},
        BodyCase{"ColumnOfVectorIsPlainIndex", kParams, "x = p[1]; p[2] = s;", "\tx = p[1];\n\tp[2] = s;\n"},
        BodyCase{"ColumnTimesVectorIsNoProduct", kParams, "v = n[0] * p;", "\tv = transpose(n)[0] * p;\n"},
        // The index of a written column or element is itself only read.
        BodyCase{"ColumnWriteIndexedByColumn", kParams, "m[n[1]] = p;",
                 "\tm = korUpdateMatrix(m, transpose(n)[1], p);\n"},
        BodyCase{"ElementWriteIndexedByColumn", kParams, "m[1][n[0]] = s;", "\tm[transpose(n)[0]][1] = s;\n"},
        BodyCase{"ElementOfArrayElementWrite", kParams, "mat4 ms[2]; ms[0][1][2] = s;",
                 "\tfloat4x4 ms[2];\n\tms[0][2][1] = s;\n"}),
    testsupport::SLabelName());

// A column index is written only where it is the target of an assignment;
// as a returned value, an operand, an argument or a condition it is read.
INSTANTIATE_TEST_SUITE_P(
    ColumnsOutsideTargets, MatrixTest,
    ::testing::Values(
        BodyCase{"Returned", kParams, "return m[1];", "\treturn transpose(m)[1];\n"},
        BodyCase{"ReturnedInSum", kParams, "return a + m[1];", "\treturn a + transpose(m)[1];\n"},
        BodyCase{"ArgumentOfCallStatement", kParams, "shade(m[1]);", "\tshade(transpose(m)[1]);\n"},
        BodyCase{"ArgumentInAssignment", kParams, "x = shade(m[1]);", "\tx = shade(transpose(m)[1]);\n"},
        BodyCase{"Condition", kParams, "if (m[1].x > s) x = p;", "\tif(transpose(m)[1].x > s)\tx = p;\n"},
        BodyCase{"ExpressionStatement", kParams, "m[1];", "\ttranspose(m)[1];\n"},
        BodyCase{"ProductWithColumn", kParams, "x = m[1] * s;", "\tx = transpose(m)[1] * s;\n"},
        // A column under an increment or as the index of a written element is
        // no target either.
        BodyCase{"SwizzleOfColumnRead", kParams, "x = m[1].xy;", "\tx = transpose(m)[1].xy;\n"},
        BodyCase{"IncrementedColumn", kParams, "m[1]++; --m[1];",
                 "\ttranspose(m)[1]++;\n\t--transpose(m)[1];\n"},
        BodyCase{"ColumnAsIndexOfTarget", kParams, "a[m[1]] = s;", "\ta[transpose(m)[1]] = s;\n"}),
    testsupport::SLabelName());

// A write through a swizzle of a column writes the elements of the Cg matrix:
// component c of column k is _m<c><k>. A compound assignment stores the
// combined value, as a column write does.
INSTANTIATE_TEST_SUITE_P(
    ColumnSwizzleWrites, MatrixTest,
    ::testing::Values(
        BodyCase{"ThreeComponents", kParams, "m[3].xyz = p.xyz;", "\tm._m03_m13_m23 = p.xyz;\n"},
        BodyCase{"OneComponent", kParams, "m[1].x = s;", "\tm._m01 = s;\n"},
        BodyCase{"ComponentsInSwizzleOrder", kParams, "m[2].wzx = p.xyz;", "\tm._m32_m22_m02 = p.xyz;\n"},
        BodyCase{"ColourLetters", kParams, "m[0].rgba = p; m[1].ga = p.xy;",
                 "\tm._m00_m10_m20_m30 = p;\n\tm._m11_m31 = p.xy;\n"},
        BodyCase{"CompoundAdd", kParams, "m[2].zx += p.xy;", "\tm._m22_m02 = m._m22_m02 + (p.xy);\n"},
        BodyCase{"CompoundSubOfSum", kParams, "m[0].y -= s + s;", "\tm._m10 = m._m10 - (s + s);\n"},
        BodyCase{"CompoundMulByMatrix", kParams, "m[1].xyzw *= n;",
                 "\tm._m01_m11_m21_m31 = mul(m._m01_m11_m21_m31, n);\n"},
        BodyCase{"CompoundDiv", kParams, "m[3].w /= s;", "\tm._m33 = m._m33 / (s);\n"},
        BodyCase{"SmallerMatrix", kParams, "mat3 t; t[2].y = s;", "\tfloat3x3 t;\n\tt._m12 = s;\n"},
        BodyCase{"ElementOfArray", kParams, "mat4 ms[2]; ms[1][2].xy = p.xy;",
                 "\tfloat4x4 ms[2];\n\tms[1]._m02_m12 = p.xy;\n"},
        BodyCase{"ValueReadsColumns", kParams, "m[0].xy = n[1].zw;", "\tm._m00_m10 = transpose(n)[1].zw;\n"},
        BodyCase{"SwizzleOfElement", kParams, "m[1][2].x = s;", "\tm[2][1].x = s;\n"},
        BodyCase{"VectorSwizzleUnchanged", kParams, "p.xy = a.zw; p.x += s;",
                 "\tp.xy = a.zw;\n\tp.x += s;\n"}),
    testsupport::SLabelName());

// The _m names carry the column as a digit: m[3].xyz becomes m._m03_m13_m23. An index known only
// at run time, such as the parameter i, cannot be turned into such a name, so printing has to
// fail. A write of a whole column has no such limit, because korUpdateMatrix takes the index as an
// argument.
TEST_F(MatrixTest, ColumnSwizzleWriteNeedsALiteralColumn) {
    // A marker value: it shows that a failed print leaves the caller's string alone instead of
    // clearing it or adding half a program.
    std::string text = "kept";
    EXPECT_FALSE(Print("void f(mat4 m, vec4 p, int i) { m[i].xyz = p.xyz; }", text));
    EXPECT_EQ(text, "kept");
    // The message quotes the swizzle, the index and the matrix as the source wrote them, so that
    // the statement can be found in the shader.
    EXPECT_EQ(
        Messages(),
        "The swizzle .xyz of column i of the matrix m is written with a column index that is not a literal "
        "number; Cg can write it only at a fixed column.\n");
}

// A compound assignment to a column combines the old column with the value
// before the column is stored.
INSTANTIATE_TEST_SUITE_P(
    CompoundColumnWrites, MatrixTest,
    ::testing::Values(
        BodyCase{"Add", kParams, "m[1] += p;", "\tm = korUpdateMatrix(m, 1, transpose(m)[1] + (p));\n"},
        BodyCase{"Sub", kParams, "m[1] -= p;", "\tm = korUpdateMatrix(m, 1, transpose(m)[1] - (p));\n"},
        BodyCase{"Mul", kParams, "m[1] *= p;", "\tm = korUpdateMatrix(m, 1, transpose(m)[1] * (p));\n"},
        BodyCase{"Div", kParams, "m[1] /= s;", "\tm = korUpdateMatrix(m, 1, transpose(m)[1] / (s));\n"},
        BodyCase{"AddOfSum", kParams, "m[1] += a + p;",
                 "\tm = korUpdateMatrix(m, 1, transpose(m)[1] + (a + p));\n"},
        BodyCase{"MulByMatrix", kParams, "m[1] *= n;",
                 "\tm = korUpdateMatrix(m, 1, mul(transpose(m)[1], n));\n"}),
    testsupport::SLabelName());

// A name counts as a matrix by the declaration that is visible where it is used.
INSTANTIATE_TEST_SUITE_P(
    Scopes, MatrixTest,
    ::testing::Values(
        BodyCase{"InnerDeclarationHidesOuter", kParams, "vec4 q; { mat4 q; v = q * p; } w = q * p;",
                 "\tfloat4 q;\n\t{\n\t\tfloat4x4 q;\n\t\tv = mul(q, p);\n\t}\n\tw = q * p;\n"},
        BodyCase{"SecondDeclarationInSameScopeKeepsFirst", kParams, "vec4 q; mat4 q; v = q * p;",
                 "\tfloat4 q;\n\tfloat4x4 q;\n\tv = q * p;\n"},
        BodyCase{"BodyDeclarationHidesParameter", kParams, "vec4 m; v = m * p;",
                 "\tfloat4 m;\n\tv = m * p;\n"},
        BodyCase{"InnerDeclarationEndsWithItsBlock", kParams, "{ mat4 q; v = q * p; } v = q * p;",
                 "\t{\n\t\tfloat4x4 q;\n\t\tv = mul(q, p);\n\t}\n\tv = q * p;\n"},
        BodyCase{"OuterDeclarationVisibleInside", kParams, "mat4 q; if (s > 0.0) { v = q * p; }",
                 "\tfloat4x4 q;\n\tif(s > 0.0)\t{\n\t\tv = mul(q, p);\n\t}\n"},
        BodyCase{"ForVariableBelongsToEnclosingBlock", kParams,
                 "for (mat4 q = m; s < 1.0; s += 1.0) { } v = q * p;",
                 "\tfor(float4x4 q = m;s < 1.0;s += 1.0)\t{\n\t}\n\tv = mul(q, p);\n"},
        BodyCase{"UnknownNameIsNoMatrix", "vec4 p", "v = w * p;", "\tv = w * p;\n"}),
    testsupport::SLabelName());

// An element of an array of matrices is a matrix; the array itself is not.
INSTANTIATE_TEST_SUITE_P(
    ArraysOfMatrices, MatrixTest,
    ::testing::Values(BodyCase{"ElementTimesVector", kParams, "mat4 ms[2]; v = ms[1] * p;",
                               "\tfloat4x4 ms[2];\n\tv = mul(ms[1], p);\n"},
                      BodyCase{"ColumnOfElement", kParams, "mat4 ms[2]; x = ms[1][2];",
                               "\tfloat4x4 ms[2];\n\tx = transpose(ms[1])[2];\n"},
                      BodyCase{"ColumnWriteOfElement", kParams, "mat4 ms[2]; ms[1][2] = p;",
                               "\tfloat4x4 ms[2];\n\tms[1] = korUpdateMatrix(ms[1], 2, p);\n"},
                      BodyCase{"ArrayIsNoMatrix", kParams, "mat4 ms[2]; v = ms * p;",
                               "\tfloat4x4 ms[2];\n\tv = ms * p;\n"}),
    testsupport::SLabelName());

// Globals of the program block and struct members count as matrices by their
// declarations. The expected text is the end of the program's text: its last
// functions.
class DeclaredMatrixTest : public ProgramCaseTest {};

// The whole program is printed but just its tail is compared, so struct cases need not spell out
// the struct and the korMake_ function that are printed before the functions.
TEST_P(DeclaredMatrixTest, PrintsProducts) {
    const std::string text = PrintOrFail(GetParam().program);
    const std::string expected = GetParam().expected;
    // Cuts text to the length of expected: with 100 characters printed and 60 expected, the
    // comparison starts at position 40. The sizes are unsigned, so for a text shorter than
    // expected the plain difference would wrap round to a huge position and substr would throw
    // std::out_of_range. Starting at 0 instead makes the comparison fail with both texts shown.
    EXPECT_EQ(text.substr(text.size() > expected.size() ? text.size() - expected.size() : 0), expected);
}

INSTANTIATE_TEST_SUITE_P(
    GlobalsAndMembers, DeclaredMatrixTest,
    ::testing::Values(
        ProgramCase{"Global", "mat4 g;\nvec4 f(vec4 p) { return g * p; }",
                    "static float4x4 g;\nfloat4 f(float4 p){\n\treturn mul(g, p);\n}\n"},
        ProgramCase{"GlobalColumnRead", "mat3 g;\nvec3 f() { return g[1]; }",
                    "static float3x3 g;\nfloat3 f(){\n\treturn transpose(g)[1];\n}\n"},
        ProgramCase{"LocalHidesGlobal", "mat4 g;\nvec4 f(vec4 p) { vec4 g = p; return g * p; }",
                    "static float4x4 g;\nfloat4 f(float4 p){\n\tfloat4 g = p;\n\treturn g * p;\n}\n"},
        ProgramCase{"GlobalArrayElement", "mat4 gs[2];\nvec4 f(vec4 p) { return gs[1] * p; }",
                    "static float4x4 gs[2];\nfloat4 f(float4 p){\n\treturn mul(gs[1], p);\n}\n"},
        ProgramCase{"GlobalInitialiserWithBuiltInMatrix", "vec4 p;\nvec4 g = KOR_MATRIX_W * p;",
                    "static float4 p;\nstatic float4 g = mul(unity_ObjectToWorld, p);\n"},
        ProgramCase{"StructMember",
                    "struct T { mat4 w; vec4 c; };\nvec4 f(T t, vec4 p) { return t.w * p + t.c * p; }",
                    "float4 f(T t, float4 p){\n\treturn mul(t.w, p) + t.c * p;\n}\n"},
        ProgramCase{"StructMemberColumnRead", "struct T { mat4 w; };\nvec4 f(T t) { return t.w[3]; }",
                    "float4 f(T t){\n\treturn transpose(t.w)[3];\n}\n"},
        ProgramCase{"StructMemberArrayElement",
                    "struct T { mat3 ws[2]; };\nvec3 f(T t, vec3 p) { return t.ws[1] * p; }",
                    "float3 f(T t, float3 p){\n\treturn mul(t.ws[1], p);\n}\n"},
        ProgramCase{"NestedStructMember",
                    "struct A { mat4 w; };\nstruct B { A a; };\nvec4 f(B b, vec4 p) { return b.a.w * p; }",
                    "float4 f(B b, float4 p){\n\treturn mul(b.a.w, p);\n}\n"},
        ProgramCase{"MemberOfArrayElement",
                    "struct T { mat4 w; };\nvec4 f(vec4 p) { T ts[2]; return ts[1].w * p; }",
                    "float4 f(float4 p){\n\tT ts[2];\n\treturn mul(ts[1].w, p);\n}\n"},
        ProgramCase{"MemberOfGlobal", "struct T { mat4 w; };\nT g;\nvec4 f(vec4 p) { return g.w * p; }",
                    "float4 f(float4 p){\n\treturn mul(g.w, p);\n}\n"},
        ProgramCase{
            "MemberOfReturnedStruct",
            "struct T { mat4 w; };\nT make(T t) { return t; }\nvec4 f(T t, vec4 p) { return make(t).w * p; }",
            "float4 f(T t, float4 p){\n\treturn mul(make(t).w, p);\n}\n"},
        ProgramCase{"SwizzleWriteOfMember", "struct T { mat4 w; };\nvoid f(T t, vec3 v) { t.w[3].xyz = v; }",
                    "void f(T t, float3 v){\n\tt.w._m03_m13_m23 = v;\n}\n"},
        ProgramCase{"VectorMemberIsNoMatrix",
                    "struct T { vec4 w; };\nvec4 f(T t, vec4 p) { return t.w * p; }",
                    "float4 f(T t, float4 p){\n\treturn t.w * p;\n}\n"}),
    testsupport::SLabelName());

TEST_F(MatrixTest, GlobalOfAnEarlierProgramOfTheBlockIsAMatrix) {
    // Leaves g behind in the generator as a global matrix. The program below does not declare it,
    // and its expected text holds no declaration either, yet g * p has to come out as mul.
    PrintOrFail("mat4 g;");
    EXPECT_EQ(PrintOrFail("vec4 f(vec4 p) { return g * p; }"),
              "float4 f(float4 p){\n\treturn mul(g, p);\n}\n");
}

// The function's name and return type must be known before its body is printed. Otherwise the
// inner call would be reported as undefined, or rot(s) * rot(s) would lose its mul because neither
// operand counts as a matrix.
TEST_F(MatrixTest, FunctionReturningMatrixCanRecurse) {
    EXPECT_EQ(PrintOrFail("mat3 rot(float s) { return rot(s) * rot(s); }"),
              "float3x3 rot(float s){\n\treturn mul(rot(s), rot(s));\n}\n");
}

// --- the lookups of the variable table ---

class VariableTableTest : public ProgramPrinterTest {
protected:
    // The variable table is filled by hand, so the lookups are tested without printing a program.
    // It holds three matrices, an array of matrices and a vector in a single scope.
    void SetUp() override {
        // The scope is added explicitly because back() on an empty container is undefined; the
        // next line needs at least one.
        table->scopes.emplace_back();
        auto& scope = table->scopes.back();
        // An entry pairs the type's printed Cg name with a flag that is true for an array. The
        // keys are the variable names as the printed text uses them.
        scope["m4"] = {"float4x4", false};
        scope["m3"] = {"float3x3", false};
        scope["m2"] = {"float2x2", false};
        // Differs from m4 in the flag alone, so the tests can show that an array of matrices is
        // not taken for a matrix.
        scope["ms"] = {"float4x4", true};
        scope["v"] = {"float4", false};
    }
    // Belongs to the fixture object, which GoogleTest creates anew for each test, so scopes pushed
    // or entries added by one test do not reach the next.
    std::shared_ptr<SShaderLabVariableTable> table = std::make_shared<SShaderLabVariableTable>();
};

// A name counts as a matrix by its entry in the table, unless a node is passed whose text names a
// matrix constructor; the node then decides without the table.
TEST_F(VariableTableTest, MatrixTest) {
    EXPECT_TRUE(generator.IsMatrixVariable("m4", nullptr, table));
    EXPECT_TRUE(generator.IsMatrixVariable("m2", nullptr, table));
    EXPECT_FALSE(generator.IsMatrixVariable("ms", nullptr, table));
    EXPECT_FALSE(generator.IsMatrixVariable("v", nullptr, table));
    // Without a node and a table there is nothing to look the name up in; the answer is false even
    // for a name that the first check finds.
    EXPECT_FALSE(generator.IsMatrixVariable("m4", nullptr, nullptr));
    auto constructor = std::make_shared<SASTNode>();
    constructor->text = "mat3";
    EXPECT_TRUE(generator.IsMatrixVariable("anything", constructor, nullptr));
    constructor->text = "vec3";
    // The table is passed this time, but the name has no entry in it and vec3 is no matrix type,
    // so neither source can give true.
    EXPECT_FALSE(generator.IsMatrixVariable("anything", constructor, table));
}

// The mirror image of IsMatrixVariable: ms is accepted for its array flag, m4 with the same type
// name is refused, and a null table gives false.
TEST_F(VariableTableTest, ArrayTest) {
    EXPECT_TRUE(generator.IsArrayMatrixVariable("ms", table));
    EXPECT_FALSE(generator.IsArrayMatrixVariable("m4", table));
    EXPECT_FALSE(generator.IsArrayMatrixVariable("ms", nullptr));
}

// Models a nested block: the lookup has to see the names of the enclosing scopes as well as its
// own, and forget the inner ones once the block ends.
TEST_F(VariableTableTest, EnclosingScopesAreVisible) {
    table->scopes.emplace_back();
    table->scopes.back()["inner"] = {"float3x3", false};
    // m4 stands in the outer scope alone, so the lookup has to go on when the innermost scope does
    // not have the name.
    EXPECT_TRUE(generator.IsMatrixVariable("m4", nullptr, table));
    EXPECT_EQ(generator.GetNumOfMatRow("m4", table), 4);
    EXPECT_EQ(generator.GetNumOfMatRow("inner", table), 3);
    // Dropping the innermost scope takes its names with it: inner had 3 rows before and is
    // unknown, with 0 rows, from here on.
    table->scopes.pop_back();
    EXPECT_EQ(generator.GetNumOfMatRow("inner", table), 0);
}

TEST_F(VariableTableTest, EmptyNameIsFoundOnlyWhereDeclared) {
    // No scope declares the empty name: the first entry of a scope is no match.
    EXPECT_EQ(generator.GetNumOfMatRow("", table), 0);
    table->scopes.emplace_back();
    EXPECT_EQ(generator.GetNumOfMatRow("", table), 0);
    // front() is the outermost scope. Its entry is found from inside the still empty inner scope,
    // which gives 3 rows.
    table->scopes.front()[""] = {"float3x3", false};
    EXPECT_EQ(generator.GetNumOfMatRow("", table), 3);
    // The inner declaration hides the outer one, so the count drops from 3 to 2, as with a
    // variable redeclared in a block.
    table->scopes.back()[""] = {"float2x2", false};
    EXPECT_EQ(generator.GetNumOfMatRow("", table), 2);
    EXPECT_EQ(generator.GetNumOfMatRow("m4", table), 4);
}

// The row count doubles as a matrix test: 4, 3 and 2 for the square types, and 0 for what is not a
// single matrix, be it an array, a vector, a missing name, a null table or a table with nothing in
// it. A result of 0 therefore cannot be used as a size.
TEST_F(VariableTableTest, RowCount) {
    EXPECT_EQ(generator.GetNumOfMatRow("m4", table), 4);
    EXPECT_EQ(generator.GetNumOfMatRow("m3", table), 3);
    EXPECT_EQ(generator.GetNumOfMatRow("m2", table), 2);
    EXPECT_EQ(generator.GetNumOfMatRow("ms", table), 0);
    EXPECT_EQ(generator.GetNumOfMatRow("v", table), 0);
    EXPECT_EQ(generator.GetNumOfMatRow("missing", table), 0);
    EXPECT_EQ(generator.GetNumOfMatRow("m4", nullptr), 0);
    EXPECT_EQ(generator.GetNumOfMatRow("m4", std::make_shared<SShaderLabVariableTable>()), 0);
}

// A built-in uniform is renamed and recorded in one call, so that later lookups under the printed
// name know its type.
TEST_F(VariableTableTest, BuiltInUniformEntersTheTable) {
    // Has to be a variable, because the call overwrites it with the Unity name that goes into the
    // text.
    std::string name = "KOR_MATRIX_W";
    EXPECT_TRUE(generator.CheckShaderLabBuiltInUniform(name, table));
    EXPECT_EQ(name, "unity_ObjectToWorld");
    // The entry is stored under the new name. Its matrix type is what lets KOR_MATRIX_W * p be
    // printed as mul(unity_ObjectToWorld, p).
    EXPECT_EQ(generator.GetNumOfMatRow("unity_ObjectToWorld", table), 4);

    auto empty = std::make_shared<SShaderLabVariableTable>();
    name = "KOR_TIME";
    EXPECT_TRUE(generator.CheckShaderLabBuiltInUniform(name, empty));
    EXPECT_EQ(name, "_Time.y");
    // ASSERT ends the test here if the call left no scope behind, since back() below would be
    // undefined on an empty container.
    ASSERT_EQ(empty->scopes.size(), 1u);
    // at() throws for a missing key, which GoogleTest reports as a failure; operator[] would
    // silently insert an entry. The key is the whole printed expression _Time.y, and its type is a
    // plain float.
    EXPECT_EQ(empty->scopes.back().at("_Time.y"), std::make_pair(std::string("float"), false));

    // A name that is already in Unity's form is not a source uniform: the call returns false,
    // leaves it as it is and needs no table for that.
    name = "unity_ObjectToWorld";
    EXPECT_FALSE(generator.CheckShaderLabBuiltInUniform(name, nullptr));
    EXPECT_EQ(name, "unity_ObjectToWorld");
}

}  // namespace
}  // namespace shaderengine::programprinter_test

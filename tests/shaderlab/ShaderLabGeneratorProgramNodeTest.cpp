// The program printer's statement and expression forms: every node kind, the
// parenthesis rule, control-flow layout, directives inside bodies, built-in
// uniforms, constructor repetition and the function names of the mapper.

#include "support/DefineLineCases.h"
#include "tests/shaderlab/ShaderLabGeneratorProgramFixture.h"

namespace shaderengine::programprinter_test {
namespace {

constexpr const char* kParams = "vec4 a, vec4 b, vec4 c, float k, bool t";

// Node forms do not depend on the stage but for texture reads (below); they
// are printed for the fragment stage.
class NodeFormTest : public BodyTest {};

// The tables below share this test. Several of their rules need the operand's type and not just
// its text: a short scalar is repeated per component, as vec2(k) gives float2(k, k), while a
// longer vector is cut by a swizzle, as vec3(a + b) gives float3((a + b).xyz). For vectors and
// matrices == is wrapped in all() and != in any(), since two values differ as soon as one
// component does.
TEST_P(NodeFormTest, PrintsStatements) {
    // The stage is given explicitly because the rig's own stage is Vertex, where korTexture prints
    // UNITY_SAMPLE_TEX2D_LOD with a level instead of UNITY_SAMPLE_TEX2D. The function header is
    // not part of the compared text.
    EXPECT_EQ(PrintBody(GetParam().params, GetParam().body, gcommon::EShaderStage::Fragment),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, NodeFormTest,
    ::testing::Values(
        BodyCase{"Assignments", kParams, "x = a; x += a; x -= a; x *= a; x /= a;",
                 "\tx = a;\n\tx += a;\n\tx -= a;\n\tx *= a;\n\tx /= a;\n"},
        BodyCase{"ChainedAssignment", kParams, "x = y = a;", "\tx = y = a;\n"},
        BodyCase{"Arithmetic", kParams, "x = a + b - c * k / k;", "\tx = a + b - c * k / k;\n"},
        BodyCase{"SourceParenthesesAsOperand", kParams, "x = (a + b) * c; y = a - (b - c);",
                 "\tx = (a + b) * c;\n\ty = a - (b - c);\n"},
        BodyCase{"SourceParenthesesUnderAssignmentKept", kParams, "x = (a + b);", "\tx = (a + b);\n"},
        BodyCase{"SourceParenthesesDroppedInArgument", kParams, "x = max((a + b), c);",
                 "\tx = max(a + b, c);\n"},
        BodyCase{"ComparisonAlwaysParenthesised", kParams, "x = a < b; y = a >= b;",
                 "\tx = (a < b);\n\ty = (a >= b);\n"},
        BodyCase{"AllComparisons", kParams, "x = k == 1.0 != t; y = k <= 2.0 > t;",
                 "\tx = ((k == 1.0) != t);\n\ty = ((k <= 2.0) > t);\n"},
        BodyCase{"LogicalOperators", kParams, "x = t && t || t;", "\tx = ((t && t) || t);\n"},
        BodyCase{"UnaryMinus", kParams, "y = -x; z = a - -b;", "\ty =  - x;\n\tz = a -  - b;\n"},
        BodyCase{"UnaryPlusDropped", kParams, "y = +x;", "\ty = x;\n"},
        BodyCase{"IncrementsAndDecrements", kParams, "i++; i--; ++i; --i;",
                 "\ti++;\n\ti--;\n\t++i;\n\t--i;\n"},
        BodyCase{"MemberAndSwizzle", kParams, "x = a.xyz; a.w = k;", "\tx = a.xyz;\n\ta.w = k;\n"},
        BodyCase{"Index", kParams, "x = a[2]; a[1] = k;", "\tx = a[2];\n\ta[1] = k;\n"},
        BodyCase{"Return", kParams, "return a + b;", "\treturn a + b;\n"},
        BodyCase{"BooleanAndNumberLiterals", kParams, "t = true; k = 2.50;", "\tt = true;\n\tk = 2.50;\n"}),
    testsupport::SLabelName());

// Texture2D and sampler2D share the Cg type sampler2D, and a struct type such as Light keeps its
// name. An array constructor turns into a brace list whose elements are still printed as
// expressions: vec2(0.0) inside it becomes float2(0.0, 0.0). ivec3 and ivec4 can be declared,
// although the failure cases show that they cannot be called as constructors. A define inside a
// body stays a line of its own, and its uses keep the macro's name: x = ONE is not expanded.
INSTANTIATE_TEST_SUITE_P(
    Declarations, NodeFormTest,
    ::testing::Values(
        BodyCase{"ValueTypesUnderCgNames", "",
                 "int i; ivec2 i2; ivec3 i3; ivec4 i4; float f; vec2 v2; vec3 v3; vec4 v4; bool b;",
                 "\tint i;\n\tint2 i2;\n\tint3 i3;\n\tint4 i4;\n\tfloat f;\n\tfloat2 v2;\n\tfloat3 v3;\n"
                 "\tfloat4 v4;\n\tbool b;\n"},
        BodyCase{"MatrixAndSamplerTypes", "",
                 "mat2 m2; mat3 m3; mat4 m4; Texture2D t; sampler2D s; samplerCube c;",
                 "\tfloat2x2 m2;\n\tfloat3x3 m3;\n\tfloat4x4 m4;\n\tsampler2D t;\n\tsampler2D s;\n"
                 "\tsamplerCUBE c;\n"},
        BodyCase{"StructTypeAsWritten", "", "Light l;", "\tLight l;\n"},
        BodyCase{"Initialiser", "", "float y = 1.0;", "\tfloat y = 1.0;\n"},
        BodyCase{"ArrayDeclaration", "", "vec4 arr[4];", "\tfloat4 arr[4];\n"},
        BodyCase{"ArrayInitialiserInBraces", "", "float k[3] = float[3](1.0, 2.0, 3.0);",
                 "\tfloat k[3] = {1.0, 2.0, 3.0};\n"},
        BodyCase{"VectorArrayInitialiser", "", "vec2 p[2] = vec2[2](vec2(0.0), vec2(1.0, 2.0));",
                 "\tfloat2 p[2] = {float2(0.0, 0.0), float2(1.0, 2.0)};\n"},
        BodyCase{"ObjectLikeMacroInBody", "", "float s = 1.0;\n#define ONE 1.0\nx = ONE;",
                 "\tfloat s = 1.0;\n\t#define ONE 1.0\n\tx = ONE;\n"}),
    testsupport::SLabelName());

// A one-argument constructor of a value type repeats a scalar argument once
// per component (the byte size of the type divided by four); a vector of the
// same size is the value itself, a longer one gives its leading components.
INSTANTIATE_TEST_SUITE_P(
    Constructors, NodeFormTest,
    ::testing::Values(
        BodyCase{"Vec4OfOne", kParams, "x = vec4(1.0);", "\tx = float4(1.0, 1.0, 1.0, 1.0);\n"},
        BodyCase{"Vec3OfExpression", kParams, "x = vec3(k + 1.0);",
                 "\tx = float3(k + 1.0, k + 1.0, k + 1.0);\n"},
        BodyCase{"Vec2", kParams, "x = vec2(k);", "\tx = float2(k, k);\n"},
        BodyCase{"Ivec2", kParams, "x = ivec2(k);", "\tx = int2(k, k);\n"},
        BodyCase{"FloatOnce", kParams, "x = float(k);", "\tx = float(k);\n"},
        BodyCase{"IntAndBoolOnce", kParams, "x = int(k); y = bool(k);", "\tx = int(k);\n\ty = bool(k);\n"},
        BodyCase{"SeveralArgumentsNotRepeated", kParams, "x = vec4(a.xy, k, 1.0);",
                 "\tx = float4(a.xy, k, 1.0);\n"},
        BodyCase{"Mat2OfFour", kParams, "x = mat2(a, b, c, k);", "\tx = transpose(float2x2(a, b, c, k));\n"},
        BodyCase{"NestedConstructors", kParams, "x = vec4(vec2(k), 0.0, 1.0);",
                 "\tx = float4(float2(k, k), 0.0, 1.0);\n"},
        BodyCase{"Vec2OfVec4", kParams, "x = vec2(a);", "\tx = float2(a.xy);\n"},
        BodyCase{"Vec3OfVec4Operation", kParams, "x = vec3(a + b);", "\tx = float3((a + b).xyz);\n"},
        BodyCase{"Vec2OfSwizzle", kParams, "x = vec2(a.xyz);", "\tx = float2(a.xyz.xy);\n"},
        BodyCase{"Vec4OfVec4", kParams, "x = vec4(vec4(1.0));",
                 "\tx = float4(float4(1.0, 1.0, 1.0, 1.0));\n"},
        BodyCase{"Ivec2OfVec2", kParams, "x = ivec2(a.xy * 8.0);", "\tx = int2(a.xy * 8.0);\n"},
        BodyCase{"Vec3OfScalarCall", kParams, "x = vec3(dot(a, b));",
                 "\tx = float3(dot(a, b), dot(a, b), dot(a, b));\n"},
        BodyCase{"Vec4OfMatrixColumn", kParams, "mat4 m; x = vec4(m[1]);",
                 "\tfloat4x4 m;\n\tx = float4(transpose(m)[1]);\n"},
        // Nesting grows the text by one constructor per level.
        BodyCase{"NestedVectorConstructors", kParams, "x = vec4(vec4(vec4(vec4(k))));",
                 "\tx = float4(float4(float4(float4(k, k, k, k))));\n"},
        // A long scalar is swizzled once instead of written per component.
        BodyCase{"LongScalarIsSwizzled", kParams,
                 "x = vec2(dot(a + b + c, a - b - c) * dot(a * b * c, a / b / c) + dot(a, c));",
                 "\tx = float2((dot(a + b + c, a - b - c) * dot(a * b * c, a / b / c) + dot(a, c)).xx);\n"},
        BodyCase{
            "LongScalarCallIsSwizzledWithoutParentheses", kParams,
            "x = vec3(dot(a + b + c + a + b + c, a - b - c - a - b - c + a * b * c + a * b));",
            "\tx = float3(dot(a + b + c + a + b + c, a - b - c - a - b - c + a * b * c + a * b).xxx);\n"}),
    testsupport::SLabelName());

// GLSL compares vectors and matrices as a whole, into one bool; Cg compares
// them component by component.
INSTANTIATE_TEST_SUITE_P(
    VectorComparisons, NodeFormTest,
    ::testing::Values(
        BodyCase{"EqualInCondition", kParams, "if (a == b) k = 1.0;", "\tif(all(a == b))\tk = 1.0;\n"},
        BodyCase{"NotEqualInCondition", kParams, "if (a != b) k = 1.0;", "\tif(any(a != b))\tk = 1.0;\n"},
        BodyCase{"SwizzlesInValue", kParams, "t = a.xy == b.xy;", "\tt = all(a.xy == b.xy);\n"},
        BodyCase{"InsideLogicalOperator", kParams, "if (a == b && k < 1.0) k = 2.0;",
                 "\tif(all(a == b) && (k < 1.0))\tk = 2.0;\n"},
        BodyCase{"MatrixAgainstConstructor", kParams, "mat2 m; t = m != mat2(1.0);",
                 "\tfloat2x2 m;\n\tt = any(m != transpose(float2x2(1.0, 0.0, 0.0, 1.0)));\n"},
        BodyCase{"ScalarsStay", kParams, "if (k == 1.0) k = 2.0; t = a.x != b.x;",
                 "\tif(k == 1.0)\tk = 2.0;\n\tt = (a.x != b.x);\n"}),
    testsupport::SLabelName());

// A matrix constructor of one argument follows GLSL: a scalar makes a diagonal
// matrix, a larger matrix gives its upper-left part, a smaller one is extended
// by the identity.
constexpr const char* kMatrixParams = "mat2 m2, mat3 m3, mat4 m4, float k";

// Matrix arguments are already in Cg's layout, so casting them or copying them row by row needs no
// added transpose. The copied rows must fill the target exactly: mat4(m3) takes three rows of 3 +
// 1 components and a last row of 4, 16 in all; mat4(m2) takes 2 + 2 twice and then 8. The argument
// is written once for each of its rows, and a product is put in parentheses before it is indexed,
// as in (mul(m3, m3))[0].
INSTANTIATE_TEST_SUITE_P(
    MatrixConstructorsOfOne, NodeFormTest,
    ::testing::Values(
        BodyCase{"Mat2OfScalar", kMatrixParams, "x = mat2(k);",
                 "\tx = transpose(float2x2(k, 0.0, 0.0, k));\n"},
        BodyCase{"Mat3OfScalarExpression", kMatrixParams, "x = mat3(k + 1.0);",
                 "\tx = transpose(float3x3(k + 1.0, 0.0, 0.0, 0.0, k + 1.0, 0.0, 0.0, 0.0, k + 1.0));\n"},
        BodyCase{
            "Mat4OfScalar", kMatrixParams, "x = mat4(1.0);",
            "\tx = transpose(float4x4(1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, "
            "0.0, 1.0));\n"},
        BodyCase{"Mat3OfMat4", kMatrixParams, "x = mat3(m4);", "\tx = (float3x3)(m4);\n"},
        BodyCase{"Mat2OfMat4", kMatrixParams, "x = mat2(m4);", "\tx = (float2x2)(m4);\n"},
        BodyCase{"Mat2OfMat3", kMatrixParams, "x = mat2(m3);", "\tx = (float2x2)(m3);\n"},
        BodyCase{"SameSize", kMatrixParams, "x = mat4(m4);", "\tx = (float4x4)(m4);\n"},
        BodyCase{"Mat3OfBuiltInMatrix", kMatrixParams, "x = mat3(KOR_MATRIX_W);",
                 "\tx = (float3x3)(unity_ObjectToWorld);\n"},
        BodyCase{
            "Mat3OfConstructedMat4", kMatrixParams, "x = mat3(mat4(k));",
            "\tx = (float3x3)(transpose(float4x4(k, 0.0, 0.0, 0.0, 0.0, k, 0.0, 0.0, 0.0, 0.0, k, 0.0, 0.0, "
            "0.0, 0.0, k)));\n"},
        BodyCase{"Mat4OfMat3", kMatrixParams, "x = mat4(m3);",
                 "\tx = float4x4(m3[0], 0.0, m3[1], 0.0, m3[2], 0.0, 0.0, 0.0, 0.0, 1.0);\n"},
        BodyCase{
            "Mat4OfMat2", kMatrixParams, "x = mat4(m2);",
            "\tx = float4x4(m2[0], 0.0, 0.0, m2[1], 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0);\n"},
        BodyCase{"Mat3OfMat2", kMatrixParams, "x = mat3(m2);",
                 "\tx = float3x3(m2[0], 0.0, m2[1], 0.0, 0.0, 0.0, 1.0);\n"},
        BodyCase{"Mat4OfMat3Product", kMatrixParams, "x = mat4(m3 * m3);",
                 "\tx = float4x4((mul(m3, m3))[0], 0.0, (mul(m3, m3))[1], 0.0, (mul(m3, m3))[2], 0.0, 0.0, "
                 "0.0, 0.0, "
                 "1.0);\n"},
        BodyCase{
            "Mat4OfTransposedMat3", kMatrixParams, "x = mat4(transpose(m3));",
            "\tx = float4x4(transpose(m3)[0], 0.0, transpose(m3)[1], 0.0, transpose(m3)[2], 0.0, 0.0, 0.0, "
            "0.0, 1.0);\n"},
        // A long scalar scales the identity: nested diagonals grow the text by one level each.
        BodyCase{"Mat2OfLongScalar", kMatrixParams, "x = mat2(mat2(k)[0].x + mat2(k)[1].y + k * k);",
                 "\tx = (float2x2(1.0, 0.0, 0.0, 1.0) * (transpose(transpose(float2x2(k, 0.0, 0.0, "
                 "k)))[0].x + transpose(transpose(float2x2(k, 0.0, 0.0, k)))[1].y + k * k));\n"}),
    testsupport::SLabelName());

// Calls are printed under the mapper's names, whatever their arguments.
INSTANTIATE_TEST_SUITE_P(
    MappedCalls, NodeFormTest,
    ::testing::Values(
        BodyCase{"Mix", kParams, "x = mix(a, b, k);", "\tx = lerp(a, b, k);\n"},
        BodyCase{"FractModInversesqrt", kParams, "x = fract(a) + mod(a, b) + inversesqrt(k);",
                 "\tx = frac(a) + korMod(a, b) + rsqrt(k);\n"},
        // Cg's atan2 has no one-argument form.
        BodyCase{"AtanWithOneArgument", kParams, "x = atan(k);", "\tx = atan(k);\n"},
        BodyCase{"AtanWithTwoArguments", kParams, "x = atan(a.y, a.x);", "\tx = atan2(a.y, a.x);\n"},
        // Names that the Cg text uses itself get the prefix where the program declares and uses them.
        BodyCase{"VariablesNamedLikePrintedFunctions", kParams,
                 "float frac = fract(k); float lerp = mix(k, frac, 0.5); float mul = frac * lerp;",
                 "\tfloat kor_frac = frac(k);\n\tfloat kor_lerp = lerp(k, kor_frac, 0.5);\n"
                 "\tfloat kor_mul = kor_frac * kor_lerp;\n"},
        BodyCase{"InverseFromThePlatformLibrary", "mat3 m", "x = inverse(m);", "\tx = korInverse(m);\n"},
        BodyCase{"Derivatives", kParams, "x = dFdx(a) - dFdy(a);", "\tx = ddx(a) - ddy(a);\n"},
        BodyCase{"Textures", "sampler2D s, samplerCube e, vec2 uv, vec3 d",
                 "x = korTexture(s, uv); y = korTextureRaw(s, uv); z = korTextureCube(e, d);"
                 " w = korTextureCubeRaw(e, d); u = korTextureCubeLOD(e, d, 2.0);"
                 " v = korTextureCubeLODRaw(e, d, 2.0);",
                 "\tx = UNITY_SAMPLE_TEX2D(s, uv);\n\ty = UNITY_SAMPLE_TEX2D(s, uv);\n"
                 "\tz = UNITY_SAMPLE_TEXCUBE(e, d);\n\tw = UNITY_SAMPLE_TEXCUBE(e, d);\n"
                 "\tu = UNITY_SAMPLE_TEXCUBE_LOD(e, d, 2.0);\n\tv = UNITY_SAMPLE_TEXCUBE_LOD(e, d, 2.0);\n"},
        BodyCase{"IdentityRows", kParams, "x = normalize(clamp(pow(a, b), 0.0, 1.0));",
                 "\tx = normalize(clamp(pow(a, b), 0.0, 1.0));\n"},
        BodyCase{"PlatformFunctions", kParams, "x = korLineartoGamma(korGammatoLinear(a));",
                 "\tx = korLineartoGamma(korGammatoLinear(a));\n"},
        BodyCase{"CallWithoutArguments", "", "x = korCalcSkinMatrix();", "\tx = korCalcSkinMatrix();\n"}),
    testsupport::SLabelName());

// The vertex stage has no derivatives to choose a level of detail from: its
// texture reads take level 0; reads with an explicit level stay as they are.
class VertexTextureReadTest : public BodyTest {};

// The counterpart of the fragment-stage texture cases above: the source calls are the same, and
// the stage is what changes the text.
TEST_P(VertexTextureReadTest, ReadsLevelZero) {
    // Vertex is also the rig's own stage; naming it here keeps the cases valid if that constant
    // changes.
    EXPECT_EQ(PrintBody(GetParam().params, GetParam().body, gcommon::EShaderStage::Vertex),
              GetParam().expected);
}

// The level is added as a last argument and the macro changes to its _LOD form: korTexture(s, uv)
// gives UNITY_SAMPLE_TEX2D_LOD(s, uv, 0), where the fragment stage prints UNITY_SAMPLE_TEX2D(s,
// uv). A cube read with a level of 2.0 prints the same in both stages. Built-in textures are
// renamed within the same call, so KOR_LIGHTMAP arrives as unity_Lightmap.
INSTANTIATE_TEST_SUITE_P(
    VertexStage, VertexTextureReadTest,
    ::testing::Values(
        BodyCase{"Texture2D", "sampler2D s, vec2 uv",
                 "x = korTexture(s, uv); y = korTextureRaw(s, uv * 2.0);",
                 "\tx = UNITY_SAMPLE_TEX2D_LOD(s, uv, 0);\n\ty = UNITY_SAMPLE_TEX2D_LOD(s, uv * 2.0, 0);\n"},
        BodyCase{"Cube", "samplerCube e, vec3 d", "z = korTextureCube(e, d); w = korTextureCubeRaw(e, d);",
                 "\tz = UNITY_SAMPLE_TEXCUBE_LOD(e, d, 0);\n\tw = UNITY_SAMPLE_TEXCUBE_LOD(e, d, 0);\n"},
        BodyCase{"ExplicitLevelUnchanged", "samplerCube e, vec3 d",
                 "u = korTextureCubeLOD(e, d, 2.0); v = korTextureCubeLODRaw(e, d, 2.0);",
                 "\tu = UNITY_SAMPLE_TEXCUBE_LOD(e, d, 2.0);\n\tv = UNITY_SAMPLE_TEXCUBE_LOD(e, d, 2.0);\n"},
        BodyCase{"BuiltInTextures", "vec3 d",
                 "x = korTextureCube(KOR_REFLECTION_CUBE, d) + korTexture(KOR_LIGHTMAP, d.xy);",
                 "\tx = UNITY_SAMPLE_TEXCUBE_LOD(unity_SpecCube0, d, 0) + "
                 "UNITY_SAMPLE_TEX2D_LOD(unity_Lightmap, d.xy, "
                 "0);\n"}),
    testsupport::SLabelName());

// Built-in uniforms are written under their Unity names.
INSTANTIATE_TEST_SUITE_P(
    BuiltInUniforms, NodeFormTest,
    ::testing::Values(
        BodyCase{
            "MatrixNames", "",
            "x = KOR_MATRIX_V; x = KOR_MATRIX_P; x = KOR_MATRIX_INV_W; x = KOR_MATRIX_INV_V;"
            " x = KOR_MATRIX_INV_P; x = KOR_MATRIX_SHADOW_VP;",
            "\tx = UNITY_MATRIX_V;\n\tx = UNITY_MATRIX_P;\n\tx = unity_WorldToObject;\n"
            "\tx = unity_CameraToWorld;\n\tx = unity_CameraInvProjection;\n\tx = unity_WorldToShadow[0];\n"},
        BodyCase{"VectorNames", "", "x = KOR_LIGHT_COLOR + KOR_LIGHTMAP_ST;",
                 "\tx = _LightColor0 + unity_LightmapST;\n"},
        BodyCase{"CameraPositionAsPoint", "", "vec4 c = KOR_CAMERA_POS; vec3 p = KOR_CAMERA_POS.xyz;",
                 "\tfloat4 c = float4(_WorldSpaceCameraPos, 1.0);\n\tfloat3 p = float4(_WorldSpaceCameraPos, "
                 "1.0).xyz;\n"},
        BodyCase{"LightDirectionNegated", "", "x = KOR_LIGHT_DIR;", "\tx = (-1.0) * _WorldSpaceLightPos0;\n"},
        BodyCase{"TimeAndMipCounts", "",
                 "x = KOR_TIME * KOR_REFLECTIONCUBE_MIPCOUNT + KOR_IBL_SPECULAR_MIPCOUNT;",
                 "\tx = _Time.y * UNITY_SPECCUBE_LOD_STEPS + UNITY_SPECCUBE_LOD_STEPS;\n"},
        BodyCase{"Samplers", "vec3 d",
                 "x = korTextureCube(KOR_REFLECTION_CUBE, d) + korTextureCube(KOR_IBL_DIFFUSE_MAP, d)"
                 " + korTextureCube(KOR_IBL_SPECULAR_MAP, d) + korTexture(KOR_LIGHTMAP, d.xy);",
                 "\tx = UNITY_SAMPLE_TEXCUBE(unity_SpecCube0, d) + UNITY_SAMPLE_TEXCUBE(unity_SpecCube0, d)"
                 " + UNITY_SAMPLE_TEXCUBE(unity_SpecCube0, d) + UNITY_SAMPLE_TEX2D(unity_Lightmap, d.xy);\n"},
        BodyCase{
            "ShadowAndInstanceUniformsPrintNothing", "",
            "x = KOR_SHADOWMAP; x = KOR_SHADOW_PARAM_0; x = KOR_SHADOW_PARAM_1; x = KOR_INSTANCE_DATA_MAP;"
            " x = KOR_INSTANCE_DATA_PARAM_0; x = KOR_INSTANCE_DATA_PARAM_1;",
            "\tx = ;\n\tx = ;\n\tx = ;\n\tx = ;\n\tx = ;\n\tx = ;\n"},
        BodyCase{"LocalNamedLikeUniform", "", "float KOR_TIME = 1.0;", "\tfloat _Time.y = 1.0;\n"},
        BodyCase{"LookalikeNamesUnchanged", "", "x = KOR_TIMES + kor_time;",
                 "\tx = KOR_TIMES + kor_time;\n"}),
    testsupport::SLabelName());

// The statement after an if, else-if, else or for header follows it on the
// same line, with its own indentation; a block starts with its own "{" line.
INSTANTIATE_TEST_SUITE_P(
    ControlFlow, NodeFormTest,
    ::testing::Values(
        BodyCase{"IfStatement", kParams, "if (a < b) x = 1.0;", "\tif(a < b)\tx = 1.0;\n"},
        BodyCase{"IfBlock", kParams, "if (a < b) { x = 1.0; }", "\tif(a < b)\t{\n\t\tx = 1.0;\n\t}\n"},
        BodyCase{"ConditionParenthesesDropped", kParams, "if ((a < b)) x = a; if ((t)) x = b;",
                 "\tif(a < b)\tx = a;\n\tif(t)\tx = b;\n"},
        BodyCase{"IfElseIfElse", kParams,
                 "if (k == 0.0) { x = a; } else if (k == 3.0) { x = b; } else if (t) x = c; else { x = k; }",
                 "\tif(k == 0.0)\t{\n\t\tx = a;\n\t}\n\telse if(k == 3.0)\t{\n\t\tx = b;\n\t}\n"
                 "\telse if(t)\tx = c;\n\telse\t{\n\t\tx = k;\n\t}\n"},
        BodyCase{"ElseStatement", kParams, "if (t) x = a; else x = b;", "\tif(t)\tx = a;\n\telse\tx = b;\n"},
        BodyCase{"NestedBlocks", kParams, "if (t) { if (t) { x = a; } }",
                 "\tif(t)\t{\n\t\tif(t)\t\t{\n\t\t\tx = a;\n\t\t}\n\t}\n"},
        BodyCase{"ForWithDeclaration", kParams, "for (int i = 0; i < 4; i++) x += a;",
                 "\tfor(int i = 0;i < 4;i++)\tx += a;\n"},
        BodyCase{"ForWithExpressionAndBlock", kParams, "for (i = 0; i < 4; i += 1) { x += a; }",
                 "\tfor(i = 0;i < 4;i += 1)\t{\n\t\tx += a;\n\t}\n"},
        BodyCase{"ForWithoutClauses", kParams, "for (;;) { break; }", "\tfor(;;)\t{\n\t\tbreak;\n\t}\n"},
        BodyCase{"EmptyBlock", kParams, "{ }", "\t{\n\t}\n"}),
    testsupport::SLabelName());

// A directive inside a body is printed as written: the word, a blank, and
// the arguments separated by one blank.
INSTANTIATE_TEST_SUITE_P(
    Directives, NodeFormTest,
    ::testing::Values(
        BodyCase{"IfdefAndEndif", kParams, "#ifdef NUVL_COLOR_SPACE_IS_LINEAR\nx = a;\n#endif\n",
                 "\t#ifdef NUVL_COLOR_SPACE_IS_LINEAR\n\tx = a;\n\t#endif \n"},
        BodyCase{"IfDefined", kParams, "#if defined(FOG)\nx = a;\n#else\nx = b;\n#endif\n",
                 "\t#if defined(FOG)\n\tx = a;\n\t#else \n\tx = b;\n\t#endif \n"},
        BodyCase{"DefineWithValue", kParams, "#define SCALE 2.0\nx = a;", "\t#define SCALE 2.0\n\tx = a;\n"},
        BodyCase{"InsideNestedBlock", kParams, "if (t) {\n#ifdef FOG\nx = a;\n#endif\n}",
                 "\tif(t)\t{\n\t\t#ifdef FOG\n\t\tx = a;\n\t\t#endif \n\t}\n"}),
    testsupport::SLabelName());

// The cases come from a shared list in support/DefineLineCases.h, so adding one there runs it here
// as well, at the fragment stage. The labels become part of the test names, and GoogleTest refuses
// two equal names within one instantiation.
INSTANTIATE_TEST_SUITE_P(DefineLines, NodeFormTest, ::testing::ValuesIn(testsupport::DefineLineCases()),
                         testsupport::SLabelName());

// --- functions, structs and programs ---

class ProgramTest : public ProgramPrinterTest {};

TEST_F(ProgramTest, FunctionHeaderWithCgTypes) {
    // Two arguments fill the four components, 3 from n and 1 from the literal, so nothing is
    // repeated. At indentation zero the opening brace follows the header with nothing in between.
    EXPECT_EQ(PrintOrFail("vec4 shade(vec3 n) { return vec4(n, 1.0); }"),
              "float4 shade(float3 n){\n\treturn float4(n, 1.0);\n}\n");
}

// The printer starts from the generator's current indentation, so a caller that has opened
// enclosing blocks gets the program nested in them.
TEST_F(ProgramTest, LinesCarryTheGeneratorsIndentation) {
    // Two calls set level 2, and each block inside the program adds one tab to that: the function
    // body has three, the statement in the if block four.
    generator.AddIndent();
    generator.AddIndent();
    // A function or if header is followed by the current indentation and then the brace, which
    // gives a run of tabs between the two. Tests that print at level 0 do not show this for
    // functions, because the run is empty there. The braces of the struct and of its korMake_
    // function stand on lines of their own instead.
    EXPECT_EQ(
        PrintOrFail(
            "struct S { float a; };\nvec4 shade(vec3 n, float k) { if (k < 1.0) { return vec4(n, k); } }"),
        "\t\tstruct S\n\t\t{\n\t\t\tfloat a;\n\t\t};\n"
        "\t\tS korMake_S(float a)\n\t\t{\n\t\t\tS KorResult;\n\t\t\tKorResult.a = a;\n\t\t\treturn "
        "KorResult;\n\t\t}\n"
        "\t\tfloat4 shade(float3 n, float k)\t\t{\n"
        "\t\t\tif(k < 1.0)\t\t\t{\n\t\t\t\treturn float4(n, k);\n\t\t\t}\n"
        "\t\t}\n");
}

TEST_F(ProgramTest, FunctionWithoutParametersAndStructReturnType) {
    // korMake_R is expected even though nothing in the program calls it: the constructor function
    // follows a struct whether or not it is used. make is registered before use is printed, so the
    // call there resolves.
    EXPECT_EQ(
        PrintOrFail(
            "struct R { float v; };\nR make() { R r; r.v = 1.0; return r; }\nvoid use() { R q = make(); }"),
        "struct R\n{\n\tfloat v;\n};\n"
        "R korMake_R(float v)\n{\n\tR KorResult;\n\tKorResult.v = v;\n\treturn KorResult;\n}\n"
        "R make(){\n\tR r;\n\tr.v = 1.0;\n\treturn r;\n}\n"
        "void use(){\n\tR q = make();\n}\n");
}

TEST_F(ProgramTest, ParameterWithDefaultValue) {
    // The default stays in the parameter list; it is not moved into the calls or the body.
    EXPECT_EQ(PrintOrFail("float f(float a, float b = 1.0) { return a; }"),
              "float f(float a, float b = 1.0){\n\treturn a;\n}\n");
}

TEST_F(ProgramTest, BodyThatIsNotABlock) {
    // Without a block there is no brace, no line break after the header and, at level 0, no tab:
    // the statement follows the closing parenthesis directly. An if header inside a body behaves
    // alike, but there the level is at least 1, so a tab shows.
    EXPECT_EQ(PrintOrFail("float f() return 1.0;"), "float f()return 1.0;\n");
}

// Whole programs printed for the vertex stage.
class WholeProgramTest : public ProgramCaseTest {};

// For structs, declaration and call have to fit together: korMake_Light takes the members in their
// declared order, so the arguments of Light(d, vec4(1.0)) can be handed over as they stand. A
// reserved struct name is prefixed in the type but not in that function: line gives kor_line and
// korMake_line, since the longer name is no longer a reserved word. The call keeps the struct's
// type, so T(m).w still counts as a matrix and its product becomes mul.
TEST_P(WholeProgramTest, PrintsProgram) {
    // The whole text is compared, so the expected strings also fix the order of globals, structs
    // and functions, and a case with a struct has to include its korMake_ function.
    EXPECT_EQ(PrintOrFail(GetParam().program), GetParam().expected);
}

// Cg constructs only numeric types: after each struct a function returns the
// struct with its members set in order from its parameters, and a constructor
// call of the struct calls it.
INSTANTIATE_TEST_SUITE_P(
    Structs, WholeProgramTest,
    ::testing::Values(
        ProgramCase{
            "MembersOneLevelDeeperThenConstructor",
            "struct Light { vec3 dir; vec4 color; };\nLight pick(vec3 d) { return Light(d, vec4(1.0)); }",
            "struct Light\n{\n\tfloat3 dir;\n\tfloat4 color;\n};\n"
            "Light korMake_Light(float3 dir, float4 color)\n{\n\tLight KorResult;\n"
            "\tKorResult.dir = dir;\n\tKorResult.color = color;\n\treturn KorResult;\n}\n"
            "Light pick(float3 d){\n\treturn korMake_Light(d, float4(1.0, 1.0, 1.0, 1.0));\n}\n"},
        ProgramCase{"OneArgumentNotRepeated", "struct W { float v; };\nW f(float k) { return W(k); }",
                    "struct W\n{\n\tfloat v;\n};\n"
                    "W korMake_W(float v)\n{\n\tW KorResult;\n\tKorResult.v = v;\n\treturn KorResult;\n}\n"
                    "W f(float k){\n\treturn korMake_W(k);\n}\n"},
        ProgramCase{"ArrayAndStructMembers",
                    "struct A { float w[3]; mat2 m; };\nstruct B { A a; int n; };\n"
                    "B f(A a) { B b = B(a, 2); return b; }",
                    "struct A\n{\n\tfloat w[3];\n\tfloat2x2 m;\n};\n"
                    "A korMake_A(float w[3], float2x2 m)\n{\n\tA KorResult;\n\tKorResult.w = w;\n"
                    "\tKorResult.m = m;\n\treturn KorResult;\n}\n"
                    "struct B\n{\n\tA a;\n\tint n;\n};\n"
                    "B korMake_B(A a, int n)\n{\n\tB KorResult;\n\tKorResult.a = a;\n\tKorResult.n = n;\n"
                    "\treturn KorResult;\n}\n"
                    "B f(A a){\n\tB b = korMake_B(a, 2);\n\treturn b;\n}\n"},
        ProgramCase{"ConstructedStructIsItsType",
                    "struct T { mat4 w; };\nvec4 f(mat4 m, vec4 p) { return T(m).w * p; }",
                    "struct T\n{\n\tfloat4x4 w;\n};\n"
                    "T korMake_T(float4x4 w)\n{\n\tT KorResult;\n\tKorResult.w = w;\n\treturn KorResult;\n}\n"
                    "float4 f(float4x4 m, float4 p){\n\treturn mul(korMake_T(m).w, p);\n}\n"},
        ProgramCase{"EmptyStruct", "struct E { };",
                    "struct E\n{\n};\nE korMake_E()\n{\n\tE KorResult;\n\treturn KorResult;\n}\n"}),
    testsupport::SLabelName());

// A function of the program named like a function of the Cg text keeps its
// own calls apart from the mapped ones.
TEST_F(ProgramTest, FunctionsNamedLikePrintedFunctionsArePrefixed) {
    // Four calls end up under four different names. The program's lerp becomes kor_lerp, which
    // frees lerp for the mapped mix; its korMod becomes kor_korMod, which frees korMod for the
    // mapped mod. Without the prefix, mix(k, k, 0.5) and the program's own lerp(k, k), which
    // subtracts, would go under the same name. The prefix must reach the declarations and the
    // calls alike. A function named mix is not renamed, as one of the texture cases shows.
    EXPECT_EQ(
        PrintOrFail("float lerp(float a, float b) { return a - b; }\n"
                    "float korMod(float a) { return a; }\n"
                    "float f(float k) { return lerp(k, k) + mix(k, k, 0.5) + korMod(k) + mod(k, k); }"),
        "float kor_lerp(float a, float b){\n\treturn a - b;\n}\n"
        "float kor_korMod(float a){\n\treturn a;\n}\n"
        "float f(float k){\n\treturn kor_lerp(k, k) + lerp(k, k, 0.5) + kor_korMod(k) + korMod(k, k);\n}\n");
}

// The source order is function, struct, global, global; the output sorts by kind and keeps the
// source order within a kind, so gs stays before g.
TEST_F(ProgramTest, GlobalsBeforeStructsBeforeFunctions) {
    // f reads g, which the source declares after it. Printing the globals first puts the
    // declaration above that use, as Cg needs it.
    EXPECT_EQ(PrintOrFail("float f() { return g; }\nstruct S { float a; };\nS gs;\nfloat g = 2.0;"),
              "static S gs;\nstatic float g = 2.0;\nstruct S\n{\n\tfloat a;\n};\n"
              "S korMake_S(float a)\n{\n\tS KorResult;\n\tKorResult.a = a;\n\treturn KorResult;\n}\n"
              "float f(){\n\treturn g;\n}\n");
}

// Unity declares every texture with a sampler of its own: a function that
// takes a texture takes its sampler too, and a call hands both over. The
// sampling macros take the bare name.
class TextureParameterTest : public ProgramCaseTest {};

TEST_P(TextureParameterTest, PrintsFunctions) {
    // The fragment stage is named so that the reads print as plain sampling macros; the vertex
    // stage would add a level argument and hide what these cases are about.
    EXPECT_EQ(PrintOrFail(GetParam().program, gcommon::EShaderStage::Fragment), GetParam().expected);
}

// This input and kTintText, its expected output, form a pair: a change in one has to be matched in
// the other.
constexpr const char* kTint = "vec4 tint(sampler2D t, vec2 uv) { return korTexture(t, uv); }\n";
constexpr const char* kTintText =
    "float4 tint(UNITY_ARGS_TEX2D(t), float2 uv){\n\treturn UNITY_SAMPLE_TEX2D(t, uv);\n}\n";

// The parameter's type chooses the macro family, TEX2D for sampler2D and Texture2D, TEXCUBE for
// samplerCube; the ARGS form stands in the declaration and the PASS form in the call. In tint((t),
// uv.yx) the texture is recognised inside its parentheses, which are then dropped. Built-in
// textures are wrapped under their Unity names, so KOR_LIGHTMAP gives
// UNITY_PASS_TEX2D(unity_Lightmap).
INSTANTIATE_TEST_SUITE_P(
    Textures, TextureParameterTest,
    ::testing::Values(
        ProgramCase{"Texture2DParameter", kTint, kTintText},
        ProgramCase{"Texture2DKeywordParameter",
                    "vec4 tint(Texture2D t, vec2 uv) { return korTextureRaw(t, uv); }",
                    "float4 tint(UNITY_ARGS_TEX2D(t), float2 uv){\n\treturn UNITY_SAMPLE_TEX2D(t, uv);\n}\n"},
        ProgramCase{
            "CubeParameter", "vec4 env(samplerCube c, vec3 d) { return korTextureCube(c, d); }",
            "float4 env(UNITY_ARGS_TEXCUBE(c), float3 d){\n\treturn UNITY_SAMPLE_TEXCUBE(c, d);\n}\n"},
        ProgramCase{
            "ParameterHandedOn",
            "vec4 tint(sampler2D t, vec2 uv) { return korTexture(t, uv); }\n"
            "vec4 both(sampler2D t, samplerCube c, vec2 uv) { return tint(t, uv) + tint((t), uv.yx); }",
            "float4 tint(UNITY_ARGS_TEX2D(t), float2 uv){\n\treturn UNITY_SAMPLE_TEX2D(t, uv);\n}\n"
            "float4 both(UNITY_ARGS_TEX2D(t), UNITY_ARGS_TEXCUBE(c), float2 uv){\n"
            "\treturn tint(UNITY_PASS_TEX2D(t), uv) + tint(UNITY_PASS_TEX2D(t), uv.yx);\n}\n"},
        ProgramCase{"BuiltInTexturesHandedOn",
                    "vec4 tint(sampler2D t, vec2 uv) { return korTexture(t, uv); }\n"
                    "vec4 env(samplerCube c, vec3 d) { return korTextureCube(c, d); }\n"
                    "vec4 f(vec3 d) { return tint(KOR_LIGHTMAP, d.xy) + env(KOR_REFLECTION_CUBE, d); }",
                    "float4 tint(UNITY_ARGS_TEX2D(t), float2 uv){\n\treturn UNITY_SAMPLE_TEX2D(t, uv);\n}\n"
                    "float4 env(UNITY_ARGS_TEXCUBE(c), float3 d){\n\treturn UNITY_SAMPLE_TEXCUBE(c, d);\n}\n"
                    "float4 f(float3 d){\n\treturn tint(UNITY_PASS_TEX2D(unity_Lightmap), d.xy) + "
                    "env(UNITY_PASS_TEXCUBE(unity_SpecCube0), d);\n}\n"},
        // A built-in function of the same name as a user function keeps bare arguments.
        ProgramCase{"BuiltInCallKeepsBareNames",
                    "vec4 mix(sampler2D t, vec2 uv) { return korTexture(t, uv); }\n"
                    "vec4 f(sampler2D t, vec2 uv) { return mix(t, uv, 0.5); }",
                    "float4 mix(UNITY_ARGS_TEX2D(t), float2 uv){\n\treturn UNITY_SAMPLE_TEX2D(t, uv);\n}\n"
                    "float4 f(UNITY_ARGS_TEX2D(t), float2 uv){\n\treturn lerp(t, uv, 0.5);\n}\n"}),
    testsupport::SLabelName());

// A name that the language allows and Cg reserves is printed with the prefix
// "kor_" wherever it stands; the jump statements and other names stay.
INSTANTIATE_TEST_SUITE_P(
    ReservedNames, WholeProgramTest,
    ::testing::Values(
        ProgramCase{
            "LocalDeclarationAndUses", "vec3 f() { vec3 linear = vec3(1.0); return linear * 2.0; }",
            "float3 f(){\n\tfloat3 kor_linear = float3(1.0, 1.0, 1.0);\n\treturn kor_linear * 2.0;\n}\n"},
        ProgramCase{
            "ReservedWords",
            "float f() { float sample = 1.0; float point = sample; float line = point; float half = line; "
            "float fixed = half; float matrix = fixed; float vector = matrix; float string = vector; "
            "float texture = string; float register = texture; float static = register; return static; }",
            "float f(){\n\tfloat kor_sample = 1.0;\n\tfloat kor_point = kor_sample;\n"
            "\tfloat kor_line = kor_point;\n\tfloat kor_half = kor_line;\n\tfloat kor_fixed = kor_half;\n"
            "\tfloat kor_matrix = kor_fixed;\n\tfloat kor_vector = kor_matrix;\n"
            "\tfloat kor_string = kor_vector;\n\tfloat kor_texture = kor_string;\n"
            "\tfloat kor_register = kor_texture;\n\tfloat kor_static = kor_register;\n"
            "\treturn kor_static;\n}\n"},
        ProgramCase{"TypeNamesAndAnyCaseWords",
                    "float f() { float float3 = 1.0; float half2x2 = float3; float min16float = 0.0; "
                    "float Texture = 2.0; float PASS = 3.0; return float3 + half2x2 + Texture + PASS; }",
                    "float f(){\n\tfloat kor_float3 = 1.0;\n\tfloat kor_half2x2 = kor_float3;\n"
                    "\tfloat kor_min16float = 0.0;\n\tfloat kor_Texture = 2.0;\n\tfloat kor_PASS = 3.0;\n"
                    "\treturn kor_float3 + kor_half2x2 + kor_Texture + kor_PASS;\n}\n"},
        ProgramCase{"FunctionAndParameter",
                    "float sample(float point) { return point; }\nfloat f() { return sample(1.0); }",
                    "float kor_sample(float kor_point){\n\treturn kor_point;\n}\nfloat f(){\n\treturn "
                    "kor_sample(1.0);\n}\n"},
        ProgramCase{
            "StructMembersAndConstructor",
            "struct line { vec3 point; float half; };\nline f(line l) { l.point = vec3(1.0); return "
            "line(l.point, l.half); }",
            "struct kor_line\n{\n\tfloat3 kor_point;\n\tfloat kor_half;\n};\n"
            "kor_line korMake_line(float3 kor_point, float kor_half)\n{\n\tkor_line KorResult;\n"
            "\tKorResult.kor_point = kor_point;\n\tKorResult.kor_half = kor_half;\n\treturn KorResult;\n}\n"
            "kor_line f(kor_line l){\n\tl.kor_point = float3(1.0, 1.0, 1.0);\n"
            "\treturn korMake_line(l.kor_point, l.kor_half);\n}\n"},
        ProgramCase{"MatrixMemberOfReservedStruct",
                    "struct point { mat4 matrix; };\nvec4 f(point p, vec4 v) { return p.matrix * v; }",
                    "struct kor_point\n{\n\tfloat4x4 kor_matrix;\n};\n"
                    "kor_point korMake_point(float4x4 kor_matrix)\n{\n\tkor_point KorResult;\n"
                    "\tKorResult.kor_matrix = kor_matrix;\n\treturn KorResult;\n}\n"
                    "float4 f(kor_point p, float4 v){\n\treturn mul(p.kor_matrix, v);\n}\n"},
        ProgramCase{"Global", "float linear = 0.5;\nfloat f() { return linear; }",
                    "static float kor_linear = 0.5;\nfloat f(){\n\treturn kor_linear;\n}\n"},
        ProgramCase{"DirectiveArgument", "void f() {\n#ifdef linear\nx = 1.0;\n#endif\n}",
                    "void f(){\n\t#ifdef kor_linear\n\tx = 1.0;\n\t#endif \n}\n"},
        ProgramCase{
            "JumpsAndOtherNamesStay",
            "void f() { float linearity = 1.0; float samples = 2.0; for (;;) { break; continue; } discard; }",
            "void f(){\n\tfloat linearity = 1.0;\n\tfloat samples = 2.0;\n"
            "\tfor(;;)\t{\n\t\tbreak;\n\t\tcontinue;\n\t}\n\tdiscard;\n}\n"}),
    testsupport::SLabelName());

// A program's global variables are static: a plain global would be a uniform,
// whose initialiser the engine never applies and which Cg cannot assign.
INSTANTIATE_TEST_SUITE_P(
    Globals, WholeProgramTest,
    ::testing::Values(
        ProgramCase{"Declaration", "vec3 g;", "static float3 g;\n"},
        ProgramCase{"Initialised", "float g = 2.0;", "static float g = 2.0;\n"},
        ProgramCase{"Array", "vec4 g[4];", "static float4 g[4];\n"},
        ProgramCase{"ArrayWithInitialiser", "float kWeights[3] = float[3](0.25, 0.5, 0.25);",
                    "static float kWeights[3] = {0.25, 0.5, 0.25};\n"},
        ProgramCase{"StructType", "struct S { float a; };\nS g;",
                    "static S g;\nstruct S\n{\n\tfloat a;\n};\n"
                    "S korMake_S(float a)\n{\n\tS KorResult;\n\tKorResult.a = a;\n\treturn KorResult;\n}\n"},
        ProgramCase{"StatementThatDeclaresNothing", "float g;\ng = 1.0;", "static float g;\ng = 1.0;\n"}),
    testsupport::SLabelName());

// A function has to be known before its body is printed, so that b may call itself, and it stays
// known for the functions below it. The reverse, a call of a function defined further down, is one
// of the failure cases.
TEST_F(ProgramTest, FunctionMayCallItselfAndFunctionsAbove) {
    EXPECT_EQ(PrintOrFail("float a(float x) { return x; }\nfloat b(float x) { return a(x) + b(x); }"),
              "float a(float x){\n\treturn x;\n}\nfloat b(float x){\n\treturn a(x) + b(x);\n}\n");
}

// Each successful print adds to what the generator knows, and the order of the three prints is
// what this test is about.
TEST_F(ProgramTest, NamesRegisteredByAnEarlierProgramStayCallable) {
    std::string text;
    // Establishes that later is not known yet; without this check, the success at the end would
    // not prove that the second program made the difference.
    EXPECT_FALSE(Print("float g = later();", text));
    EXPECT_EQ(Messages(), "Undefined function later found.\n");
    // Registers the function and the struct's constructor with the generator; the returned text is
    // not needed.
    PrintOrFail("float later() { return 1.0; }\nstruct Later { float v; };");
    // A global is printed ahead of the functions and structs of its own program, so its
    // initialiser can call none of them. later and Later resolve here because an earlier program
    // registered them, and Later(1.0) is mapped to korMake_Later(1.0), the function that was
    // printed with that struct.
    EXPECT_EQ(PrintOrFail("float g = later() + Later(1.0).v;"),
              "static float g = later() + korMake_Later(1.0).v;\n");
}

// A failed print ends with the indentation levels of the open blocks still in the generator.
TEST_F(ProgramTest, FailureInsideABlockLeavesTheIndentationRaised) {
    std::string text;
    // nothere is undefined, and it is met two levels deep: one for the function body and one for
    // the if block.
    EXPECT_FALSE(Print("void f() { if (k > 0.0) { x = nothere(); } }", text));
    // The two levels show up as two tabs before the next program's first line. Code that prints
    // again with the same generator after a failure has to reckon with them.
    EXPECT_EQ(PrintOrFail("float g;"), "\t\tstatic float g;\n");
}

// --- failures ---

class PrintFailureTest : public ProgramPrinterTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PrintFailureTest, FailsAndLeavesTextUnchanged) {
    // A marker value: both a cleared string and a partly written program would differ from it.
    std::string text = "kept";
    // Print hands the failure back as its result, which is why the tests that expect one use it in
    // place of PrintOrFail.
    EXPECT_FALSE(Print(GetParam().program, text));
    // A failure deep inside the program must not leave the part printed so far in the caller's
    // string.
    EXPECT_EQ(text, "kept");
    // The messages are compared in full, so a second report for the same call would fail the case
    // as well.
    EXPECT_EQ(Messages(), GetParam().messages);
}

// Names become known from top to bottom, and globals come before functions and structs. That is
// why a call of a function further down is undefined, and so is a global initialiser that calls
// the program's own function or struct. Constructors are looked up like functions: ivec2 is
// mapped, while ivec3, ivec4 and bvec2 are not. An undefined call fails the whole program even
// from inside an argument of max or a condition. Semantics on globals, parameters and members, and
// a string literal, make the print fail too.
INSTANTIATE_TEST_SUITE_P(
    Failures, PrintFailureTest,
    ::testing::Values(
        FailureCase{"CallOfFunctionDefinedBelow", "float a() { return b(); }\nfloat b() { return 1.0; }",
                    "Undefined function b found.\n"},
        FailureCase{"Ivec3Constructor", "void f() { x = ivec3(1); }", "Undefined function ivec3 found.\n"},
        FailureCase{"Ivec4Constructor", "void f() { x = ivec4(1); }", "Undefined function ivec4 found.\n"},
        FailureCase{"BvecConstructor", "void f() { x = bvec2(t); }", "Undefined function bvec2 found.\n"},
        FailureCase{"GlslTexture", "void f() { x = texture(s, uv); }", "Undefined function texture found.\n"},
        FailureCase{"UndefinedCallInArgument", "void f() { x = max(nothere(1.0), 2.0); }",
                    "Undefined function nothere found.\n"},
        FailureCase{"UndefinedCallInCondition", "void f() { if (nothere()) x = 1.0; }",
                    "Undefined function nothere found.\n"},
        FailureCase{"GlobalCallsFunctionOfSameProgram", "float g = h();\nfloat h() { return 1.0; }",
                    "Undefined function h found.\n"},
        FailureCase{"GlobalCallsStructOfSameProgram", "struct S { float a; };\nS g = S(1.0);",
                    "Undefined function S found.\n"},
        FailureCase{"GlobalWithSemantic", "vec3 n : VS_NORMAL;", ""},
        FailureCase{"ParameterWithSemantic", "float f(vec3 n : VS_NORMAL) { return 1.0; }", ""},
        FailureCase{"StringLiteral", "void f() { x = \"text\"; }", ""},
        FailureCase{"StructMemberWithSemantic", "struct S { vec3 n : VS_NORMAL; };", ""}),
    testsupport::SLabelName());

TEST_F(ProgramTest, DirectiveNodeWithoutRecordFailsSilently) {
    // Built by hand instead of parsed: just the type is set, so the node claims to be a directive
    // but carries no record of its word and arguments.
    auto node = std::make_shared<SASTNode>();
    node->type = ENodeType::NODE_PREPROCESSOR;
    std::string text;
    SCodeGenContext context;
    // Calls the node printer directly, bypassing Print, with null pointers and a fresh context.
    // The missing record has to make it return false rather than be read.
    EXPECT_FALSE(generator.OutputASTText(text, gcommon::EShaderStage::Vertex, node, static_cast<ENodeType>(0),
                                         nullptr, nullptr, nullptr, context, false, false, {}));
    EXPECT_EQ(Messages(), "");
}

// A null node is a valid input that succeeds, in contrast to the directive node without a record.
TEST_F(ProgramTest, NullNodePrintsNothing) {
    // Starts with old content to show that the printer replaces its output string and does not
    // append to it.
    std::string text = "old";
    SCodeGenContext context;
    EXPECT_TRUE(generator.OutputASTText(text, gcommon::EShaderStage::Vertex, nullptr,
                                        static_cast<ENodeType>(0), nullptr, nullptr, nullptr, context, false,
                                        false, {}));
    EXPECT_EQ(text, "");
}

// Object-like defines with a parenthesised or signed value expand to that
// value; a define inside a body stays a line for the target's preprocessor.
TEST_F(ProgramTest, DefinesKeepTheirValues) {
    // Defines before the function are expanded, those in its body are not. K stands for 2.0, so
    // vec4(K) repeats it four times. B expands to (2.0 + 2.0) and keeps its parentheses, because
    // as an operand of * it would otherwise be torn apart. PAREN wraps a single name, which prints
    // as a bare x. M0 and M1 stay as lines, and c * M1 keeps the macro's name.
    EXPECT_EQ(PrintOrFail("#define K (2.0)\n#define B (K + K)\n#define NEG -1.0\n#define PAREN (x)\n"
                          "vec4 f(float x)\n{\n"
                          "\tvec4 c = vec4(K) * B + vec4(NEG) * PAREN;\n"
                          "#define M0 1.0\n#define M1 (M0 + M0)\n"
                          "\treturn c * M1;\n}"),
              "float4 f(float x){\n"
              "\tfloat4 c = float4(2.0, 2.0, 2.0, 2.0) * (2.0 + 2.0)"
              " + float4( - 1.0,  - 1.0,  - 1.0,  - 1.0) * x;\n"
              "\t#define M0 1.0\n\t#define M1 (M0 + M0)\n\treturn c * M1;\n}\n");
}

}  // namespace
}  // namespace shaderengine::programprinter_test

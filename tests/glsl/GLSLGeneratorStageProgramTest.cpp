// Programs inside whole stage texts: what each stage may call (its own
// programs and the libraries it includes, nothing of another stage or pass),
// directive arguments in a shadow pass, and GLSL 4.30 stages of programs that
// use the printer's forms, checked by glslangValidator.

#include "tests/glsl/GLSLTestSupport.h"

namespace shaderengine::glsl_test {
namespace {

using gcommon::EShaderStage;

// The vertex stage of kMinimalVertex with a program of its own.
std::string VertexWith(const std::string& program) {
    return "attribute { vec3 position : VS_POSITION; }\n"
           "output vertex { vec4 clipPos : VS_OUT_POSITION; }\n"
           "shader vertex {\n" +
           program + "\n}\n";
}

// A fragment stage with the colour output "color" and a program of its own.
std::string FragmentWith(const std::string& program) {
    return "output fragment { vec4 color : FS_COLOR; }\nshader fragment {\n" + program + "\n}\n";
}

struct StageCase : testsupport::SLabelledCase {
    std::vector<std::string> passes;  // pass bodies
    const char* firstMessage;         // empty: the generation succeeds
};

class StageCallTest : public ::testing::TestWithParam<StageCase> {};

// A stage text is compiled on its own: a call is accepted only when one of
// the stage's own programs, printed before the call, defines the name.
TEST_P(StageCallTest, CallsWhatItsOwnProgramsDefine) {
    const auto& c = GetParam();
    const auto descriptor = ParseShader(ShaderText(c.passes));
    ASSERT_TRUE(descriptor);
    SGLSLRig rig(kGLSL430);
    const SGenerated result = Generate(rig.generator, descriptor, CoreLibraries());
    if (std::string(c.firstMessage).empty()) {
        EXPECT_TRUE(result.ok) << JoinMessages(result.messages);
        return;
    }
    EXPECT_FALSE(result.ok);
    ASSERT_GE(result.messages.size(), 2u) << JoinMessages(result.messages);
    EXPECT_EQ(result.messages[0], c.firstMessage);
    EXPECT_EQ(result.messages[1], "Failed to generate Program code.\n");
}

const std::string kUVCall =
    "void main() { color = vec4(korCalcUVTransform(vec2(0.5), vec4(1.0)), 0.0, 1.0); }";
const std::string kTextureInclude = "#include \"NUVLCore/Texture\"\n";

INSTANTIATE_TEST_SUITE_P(
    Registrations, StageCallTest,
    ::testing::Values(
        StageCase{"IncludedLibraryFunction", {kMinimalVertex + FragmentWith(kTextureInclude + kUVCall)}, ""},
        StageCase{"LibraryNotIncluded",
                  {kMinimalVertex + FragmentWith(kUVCall)},
                  "Undefined function korCalcUVTransform found.\n"},
        StageCase{"LibraryIncludedOnlyByTheOtherStage",
                  {VertexWith(kTextureInclude + "void main() { clipPos = vec4(position, 1.0); }") +
                   FragmentWith(kUVCall)},
                  "Undefined function korCalcUVTransform found.\n"},
        StageCase{
            "LibraryIncludedByBothStages",
            {VertexWith(
                 kTextureInclude +
                 "void main() { clipPos = vec4(korCalcUVTransform(position.xy, vec4(1.0)), 0.0, 1.0); }") +
             FragmentWith(kTextureInclude + kUVCall)},
            ""},
        StageCase{"FunctionOfTheOtherStage",
                  {VertexWith("float helper() { return 1.0; }\n"
                              "void main() { clipPos = vec4(position, helper()); }") +
                   FragmentWith("void main() { color = vec4(helper()); }")},
                  "Undefined function helper found.\n"},
        StageCase{"StructOfTheOtherStage",
                  {VertexWith("struct S { float a; };\nvoid main() { clipPos = vec4(position, S(1.0).a); }") +
                   FragmentWith("void main() { color = vec4(S(1.0).a); }")},
                  "Undefined function S found.\n"},
        StageCase{"FunctionOfAnEarlierPass",
                  {kMinimalVertex + FragmentWith("float helper() { return 1.0; }\n"
                                                 "void main() { color = vec4(helper()); }"),
                   kMinimalVertex + FragmentWith("void main() { color = vec4(helper()); }")},
                  "Undefined function helper found.\n"},
        // The platform library of each stage defines its own platform functions.
        StageCase{"CubeReadInTheFragmentStage",
                  {kMinimalVertex + "uniform fragment { samplerCube env; }\n" +
                   FragmentWith("void main() { color = korTextureCube(env, vec3(0.0, 1.0, 0.0)); }")},
                  ""},
        // The vertex stage reads cube maps at level 0 or a given level.
        StageCase{"CubeReadInTheVertexStage",
                  {"uniform vertex { samplerCube env; }\n" +
                   VertexWith("void main() { clipPos = korTextureCube(env, position) + "
                              "korTextureCubeLOD(env, position, 2.0); }") +
                   kMinimalFragment},
                  ""},
        // The Lighting library reads its irradiance through korTextureCube.
        StageCase{"LightingLibraryInTheVertexStage",
                  {VertexWith("#include \"NUVLCore/Lighting\"\n"
                              "void main() { clipPos = vec4(position, 1.0); }") +
                   FragmentWith("#include \"NUVLCore/Lighting\"\nvoid main() { color = vec4(1.0); }")},
                  ""},
        StageCase{"ShadowCoordinateWithoutShadow",
                  {VertexWith("void main() { clipPos = korCalcShadowCoord(position); }") + kMinimalFragment},
                  "Undefined function korCalcShadowCoord found.\n"},
        // A stage program may define a platform function that its library lacks.
        StageCase{"ShadowCoordinateTheVertexProgramDefines",
                  {VertexWith("vec4 korCalcShadowCoord(vec3 p) { return vec4(p, 1.0); }\n"
                              "void main() { clipPos = korCalcShadowCoord(position); }") +
                   kMinimalFragment},
                  ""},
        StageCase{
            "SameFunctionInEveryStage",
            {VertexWith(
                 "float helper() { return 1.0; }\nvoid main() { clipPos = vec4(position, helper()); }") +
             FragmentWith("float helper() { return 1.0; }\nvoid main() { color = vec4(helper()); }")},
            ""}),
    testsupport::SLabelName());

// The struct and functions of a host library are printed before the stage
// program, which may then use them at global scope too.
TEST(StageProgramTest, HostLibraryStructAndFunctionsAtGlobalScope) {
    Libraries libraries = CoreLibraries();
    const Libraries host = CompileLibraries({{"host", R"(#version 1
nuvllib "Host/Light"
{
	struct Light { vec3 dir; vec4 color; };
	Light korNoLight() { return Light(vec3(0.0), vec4(0.0)); }
}
)"}});
    libraries.insert(host.begin(), host.end());
    const auto descriptor = ParseShader(ShaderText(
        {kMinimalVertex +
         FragmentWith("#include \"Host/Light\"\nLight g_light = Light(vec3(0.0, 1.0, 0.0), vec4(1.0));\n"
                      "void main() { Light none = korNoLight(); color = g_light.color + none.color; }")}));
    ASSERT_TRUE(descriptor);
    SGLSLRig rig(kGLSL430);
    const SGenerated result = Generate(rig.generator, descriptor, libraries);
    ASSERT_TRUE(result.ok) << JoinMessages(result.messages);
    const std::string code = result.Code(0, EShaderStage::Fragment);
    EXPECT_NE(code.find("struct Light\n{\n\tvec3 dir;\n\tvec4 color;\n};\n"
                        "Light korNoLight(){\n\treturn Light(vec3(0.0), vec4(0.0));\n}\n"
                        "Light g_light = Light(vec3(0.0, 1.0, 0.0), vec4(1.0));\n"
                        "void main(){\n\tLight none = korNoLight();\n"
                        "\tcolor = korLineartoGamma(g_light.color + none.color);\n}\n"),
              std::string::npos)
        << code;
}

// In a shadow pass the platform defines make KOR_SHADOWMAP a macro; the
// directive keeps the name, so the guarded code is compiled.
TEST(StageProgramTest, DirectiveTestsTheShadowMacro) {
    const auto descriptor =
        ParseShader(ShaderText({"#pragma nuvl_enabled_extension normal_shadowmap\n" + kMinimalVertex +
                                FragmentWith("void main()\n{\ncolor = vec4(1.0);\n"
                                             "#ifdef KOR_SHADOWMAP\n"
                                             "color.rgb *= 0.5;\n"
                                             "#endif\n}")}));
    ASSERT_TRUE(descriptor);
    SGLSLRig rig(kGLSL430);
    const SGenerated result = Generate(rig.generator, descriptor, CoreLibraries());
    ASSERT_TRUE(result.ok) << JoinMessages(result.messages);
    const std::string code = result.Code(0, EShaderStage::Fragment);
    EXPECT_NE(code.find("#define KOR_SHADOWMAP KOR_SHADOWMAP_fragment\n"), std::string::npos) << code;
    EXPECT_NE(code.find("\t#ifdef KOR_SHADOWMAP\n\tcolor.rgb *= 0.5;\n\t#endif \n"), std::string::npos)
        << code;
}

// --- GLSL 4.30 stages checked by glslang ---

struct ValidCase : testsupport::SLabelledCase {
    std::string pass;
};

class PrintedStageTest : public ::testing::TestWithParam<ValidCase> {};

TEST_P(PrintedStageTest, GlslangAcceptsEveryStage) {
    if (!HasGlslangValidator()) {
        GTEST_SKIP() << "glslangValidator is not installed";
    }
    const auto descriptor = ParseShader(ShaderText({GetParam().pass}));
    ASSERT_TRUE(descriptor);
    SGLSLRig rig(kGLSL430);
    const SGenerated result = Generate(rig.generator, descriptor, CoreLibraries());
    ASSERT_TRUE(result.ok) << JoinMessages(result.messages);
    for (const auto stage : {EShaderStage::Vertex, EShaderStage::Fragment}) {
        const std::string code = result.Code(0, stage);
        EXPECT_EQ(GlslangReport(code, stage, std::string("printer_") + GetParam().label), "") << code;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, PrintedStageTest,
    ::testing::Values(
        // A global of a struct type of the same program needs the struct above it.
        ValidCase{"StructTypedGlobal",
                  kMinimalVertex +
                      FragmentWith("Light g_light;\nstruct Light { vec3 dir; vec4 color; };\n"
                                   "void main() { g_light.color = vec4(0.5); color = g_light.color; }")},
        ValidCase{"StructConstructorAtGlobalScope",
                  kMinimalVertex + FragmentWith("struct Light { vec3 dir; vec4 color; };\n"
                                                "Light g_light = Light(vec3(0.0), vec4(1.0));\n"
                                                "void main() { color = g_light.color; }")},
        // A GLSL function body is a block.
        ValidCase{"SingleStatementBody",
                  VertexWith("float one() return 1.0;\nvoid main() { clipPos = vec4(position, one()); }") +
                      kMinimalFragment},
        // korLineartoGamma takes a vec4: a vec3 colour output is stored as it is.
        ValidCase{"Vec3ColourOutput",
                  kMinimalVertex +
                      "output fragment { vec4 color : FS_COLOR; vec3 glow : FS_COLOR1; }\n"
                      "shader fragment { void main() { color = vec4(1.0); glow = vec3(0.5); } }\n"},
        ValidCase{"ControlFlowAndArrays", kMinimalVertex + FragmentWith(R"(#pragma precision highp float
#pragma precision mediump int
float g_weights[3] = float[3](0.25, 0.5, 0.25);
float Sum(float w[3])
{
	float s = 0.0;
	for (int i = 0; i < 3; i++) s += w[i];
	return s;
}
void main()
{
	float s = Sum(g_weights);
	int n = 2;
	if (s > 1.0 && n != 2) { s = 1.0; }
	else if (s < 0.0 || n == 3) s = -s;
	else { s = s * (1.0 - s / 2.0); }
	for (;;) { break; }
	color = vec4(s);
	if (color.a < 0.01) discard;
})")},
        ValidCase{"DirectivesInBodies", kMinimalVertex + FragmentWith(R"(void main()
{
#define HALF 0.5
#define LEVEL 2
	color = vec4(HALF);
#if defined(HALF) && (LEVEL > 1)
	color.rgb *= 2.0;
#elif defined(NUVL_COLOR_SPACE_IS_GAMMA)
	color.rgb *= 3.0;
#else
	color.rgb *= 4.0;
#endif
#ifndef NUVL_PLATFORM_KORVANTE
	color = vec4(0.0);
#endif
#define NOW KOR_TIME
#define LATER NOW + 1.0
#define SKY korTextureCubeRaw(KOR_REFLECTION_CUBE, vec3(0.0, 0.0, 1.0))
	color.a = LATER * 0.5 + SKY.a;
})")},
        ValidCase{"DefinesWithGroupedAndSignedValues", kMinimalVertex + FragmentWith(R"(#define K (2.0)
#define B (K + K)
#define NEG -1.0
#define FOGGY
void main()
{
#define M0 0.25
#define M1 (M0 + M0)
#ifdef FOGGY
	color = vec4(K) * B + vec4(NEG) * M1;
#endif
})")},
        ValidCase{"MatricesAndBuiltIns", VertexWith(R"(#pragma precision highp vec4
#pragma precision lowp mat4
void main()
{
	mat4 mvp = KOR_MATRIX_P * KOR_MATRIX_V * KOR_MATRIX_W;
	mat3 n = mat3(KOR_MATRIX_INV_W);
	vec4 p = mvp * vec4(n * position, 1.0);
	p.xy += vec2(KOR_TIME * 0.0);
	clipPos = p;
})") + FragmentWith("void main() { color = KOR_LIGHT_COLOR * KOR_LIGHT_DIR.w; }")},
        // The vertex stage's cube reads take an explicit level.
        ValidCase{
            "IrradianceInTheVertexStage",
            VertexWith("#include \"NUVLCore/Lighting\"\n"
                       "void main() { clipPos = vec4(korGetIrradiance(position, ivec2(0, 0)), 1.0); }") +
                kMinimalFragment},
        ValidCase{"TexturesAndSamplers",
                  kMinimalVertex + "uniform fragment { Texture2D _MainTex; samplerCube _Sky; }\n" +
                      FragmentWith(R"(vec4 Sample(Texture2D t, vec2 uv) { return korTextureRaw(t, uv); }
void main()
{
	vec4 a = Sample(_MainTex, vec2(0.5));
	vec4 b = korTextureCubeRaw(_Sky, vec3(0.0, 0.0, 1.0));
	vec4 c = korTextureCubeLODRaw(_Sky, vec3(0.0, 1.0, 0.0), 2.0);
	color = korTexture(_MainTex, vec2(0.25)) * a * b * c;
})")}),
    testsupport::SLabelName());

}  // namespace
}  // namespace shaderengine::glsl_test

namespace shaderengine::glsl_test {
namespace {

// --- names that the stage text defines as macros ---

// A stage program and the lines that its printed program must hold, on one
// target.
struct SMacroNameCase : testsupport::SLabelledCase {
    STarget target;
    std::string pass;
    EShaderStage stage;
    std::vector<std::string> lines;  // each found in the printed stage, in this order
};

class MacroNameTest : public ::testing::TestWithParam<SMacroNameCase> {};

// A WebGL 1.0 stage without extension lines as a GLSL ES 1.00 text, the
// dialect that a browser compiles it in: its version, and a default float
// precision for the fragment stage.
std::string AsEssl100(const std::string& code) {
    const std::string version = "#version 120\n";
    EXPECT_EQ(code.compare(0, version.size(), version), 0);
    return "#version 100\nprecision highp float;\n" + code.substr(version.size());
}

// A declaration of such a name, and every use that it hides, is printed
// under the prefix; the stage variable keeps its name. glslang accepts the
// stage.
TEST_P(MacroNameTest, DeclarationsMeetNoMacro) {
    const auto& c = GetParam();
    const auto descriptor = ParseShader(ShaderText({c.pass}));
    ASSERT_TRUE(descriptor);
    SGLSLRig rig(c.target);
    const SGenerated result = Generate(rig.generator, descriptor, CoreLibraries());
    ASSERT_TRUE(result.ok) << JoinMessages(result.messages);
    const std::string code = result.Code(0, c.stage);
    size_t from = 0;
    for (const std::string& line : c.lines) {
        const size_t found = code.find(line, from);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << code;
        from = found + line.size();
    }
    if (HasGlslangValidator()) {
        for (const auto stage : {EShaderStage::Vertex, EShaderStage::Fragment}) {
            const std::string stageCode = result.Code(0, stage);
            EXPECT_EQ(GlslangReport(c.target.webGL10 ? AsEssl100(stageCode) : stageCode, stage,
                                    std::string("macro_") + c.label),
                      "");
        }
    }
}

const std::string kPositionVertex =
    "attribute { vec3 pos : VS_POSITION; }\n"
    "output vertex { vec4 o_pos : VS_OUT_POSITION; }\n";

// A parameter named like the position output, a local named like the
// attribute that its initialiser still reads, a struct member, a function
// and a for-clause of those names, and a declaration that ends with its block.
const std::string kVertexNames = kPositionVertex +
                                 "shader vertex {\n"
                                 "struct Moved { vec4 o_pos; };\n"
                                 "vec4 place(vec4 o_pos) { return o_pos * 2.0; }\n"
                                 "float pos() { return 1.0; }\n"
                                 "void main() {\n"
                                 "  vec3 pos = pos * pos();\n"
                                 "  Moved m;\n"
                                 "  m.o_pos = place(vec4(pos, 1.0));\n"
                                 "  for (int o_pos = 0; o_pos < 2; o_pos++) { m.o_pos.x += 1.0; }\n"
                                 "  { vec4 o_pos = m.o_pos; }\n"
                                 "  o_pos = m.o_pos;\n"
                                 "}\n"
                                 "}\n" +
                                 kMinimalFragment;

const std::vector<std::string> kVertexNameLines = {
    "#define pos KOR_Pos\n",
    "#define o_pos gl_Position\n",
    "struct Moved\n{\n\tvec4 kor_o_pos;\n};\n",
    "vec4 place(vec4 kor_o_pos){\n\treturn kor_o_pos * 2.0;\n}\n",
    "float kor_pos(){\n",
    "\tvec3 kor_pos = pos * kor_pos();\n",
    "\tm.kor_o_pos = place(vec4(kor_pos, 1.0));\n",
    "\tfor(int kor_o_pos = 0;kor_o_pos < 2;kor_o_pos++)\t{\n\t\tm.kor_o_pos.x += 1.0;\n\t}\n",
    "\t{\n\t\tvec4 kor_o_pos = m.kor_o_pos;\n\t}\n",
    "\to_pos = m.kor_o_pos;\n}\n",
};

// WebGL 1.0: the colour output is gl_FragColor and each packed uniform an
// array element; GLSL 4.30 declares the output and reads the uniform under
// its stage name.
const std::string kGradePass = kMinimalVertex +
                               "output fragment { vec4 o_color : FS_COLOR; }\n"
                               "uniform fragment { float _Tint; }\n"
                               "shader fragment {\n"
                               "vec3 Grade(vec3 o_color, float _Tint) { return o_color * _Tint; }\n"
                               "void main() {\n"
                               "  vec4 texture = vec4(Grade(vec3(0.5), _Tint), 1.0);\n"
                               "  o_color = texture;\n"
                               "}\n"
                               "}\n";

INSTANTIATE_TEST_SUITE_P(
    Stages, MacroNameTest,
    ::testing::Values(
        SMacroNameCase{"VertexNamesGLSL430", kGLSL430, kVertexNames, EShaderStage::Vertex, kVertexNameLines},
        SMacroNameCase{"VertexNamesWebGL10", kWebGL10NoLod, kVertexNames, EShaderStage::Vertex,
                       kVertexNameLines},
        SMacroNameCase{"GradeWebGL10",
                       kWebGL10NoLod,
                       kGradePass,
                       EShaderStage::Fragment,
                       {"#define o_color gl_FragColor\n", "\t#define _Tint g_KOR_Vec4Array_fragment[0].x\n",
                        // GLSL ES 1.00 reserves names with two underscores in a row.
                        "vec3 Grade(vec3 kor_o_color, float kor_Tint){\n"
                        "\treturn kor_o_color * kor_Tint;\n}\n",
                        "\tvec4 kor_texture = vec4(Grade(vec3(0.5), _Tint), 1.0);\n",
                        "\to_color = korLineartoGamma(kor_texture);\n"}},
        SMacroNameCase{"GradeGLSL430",
                       kGLSL430,
                       kGradePass,
                       EShaderStage::Fragment,
                       {"OUT vec4 o_color;\n", "\tfloat _Tint_fragment;\n",
                        "vec3 Grade(vec3 o_color, float _Tint){\n\treturn o_color * _Tint;\n}\n",
                        "\tvec4 kor_texture = vec4(Grade(vec3(0.5), _Tint_fragment), 1.0);\n",
                        "\to_color = korLineartoGamma(kor_texture);\n"}},
        // A GLSL 4.30 uniform of a name that the text prints for a function of
        // its own is read under its stage name all the same.
        SMacroNameCase{"TakenUniformNameGLSL430",
                       kGLSL430,
                       kPositionVertex +
                           "uniform vertex { vec4 texture; }\n"
                           "shader vertex { void main() { o_pos = vec4(pos, texture.x); } }\n" +
                           kMinimalFragment,
                       EShaderStage::Vertex,
                       {"\tvec4 texture_vertex;\n", "\to_pos = vec4(pos, texture_vertex.x);\n"}},
        // A local that hides the colour output is not the output: no gamma.
        SMacroNameCase{"HiddenColourOutputWebGL10",
                       kWebGL10NoLod,
                       kMinimalVertex + "output fragment { vec4 color : FS_COLOR; }\n"
                                        "shader fragment { void main() {\n"
                                        "  { vec4 color = vec4(0.5); color = color * 2.0; }\n"
                                        "  color = vec4(1.0);\n"
                                        "} }\n",
                       EShaderStage::Fragment,
                       {"\t\tvec4 kor_color = vec4(0.5);\n\t\tkor_color = kor_color * 2.0;\n",
                        "\tcolor = korLineartoGamma(vec4(1.0));\n"}},
        // GLSL 4.30 defines textureCube onto texture in the fragment stage.
        SMacroNameCase{"CubeNamedLocalGLSL430",
                       kGLSL430,
                       kMinimalVertex + "uniform fragment { samplerCube env; }\n"
                                        "output fragment { vec4 color : FS_COLOR; }\n"
                                        "shader fragment { void main() {\n"
                                        "  vec4 textureCube = korTextureCubeRaw(env, vec3(1.0));\n"
                                        "  color = textureCube;\n"
                                        "} }\n",
                       EShaderStage::Fragment,
                       {"\tvec4 kor_textureCube = texture(env, vec3(1.0));\n",
                        "\tcolor = korLineartoGamma(kor_textureCube);\n"}},
        // The fragment input that reads the window position is a macro too.
        SMacroNameCase{"PositionInputParameter",
                       kGLSL430,
                       kMinimalVertex + "input fragment { vec4 clipPos; }\n"
                                        "output fragment { vec4 color : FS_COLOR; }\n"
                                        "shader fragment {\n"
                                        "vec4 Halve(vec4 clipPos) { return clipPos * 0.5; }\n"
                                        "void main() { color = Halve(clipPos); }\n"
                                        "}\n",
                       EShaderStage::Fragment,
                       {"#define clipPos gl_FragCoord\n",
                        "vec4 Halve(vec4 kor_clipPos){\n\treturn kor_clipPos * 0.5;\n}\n",
                        "\tcolor = korLineartoGamma(Halve(clipPos));\n"}},
        // Names that the target's text prints for functions of its own.
        SMacroNameCase{"PrintedFunctionNamesWebGL10",
                       kWebGL10NoLod,
                       kPositionVertex +
                           "shader vertex {\n"
                           "mat2 korInverse(mat2 m) { return m; }\n"
                           "float korFetchElement(float x) { return x; }\n"
                           "void main() {\n"
                           "  mat2 m = inverse(korInverse(mat2(2.0)));\n"
                           "  float texture2D = korFetchElement(m[0][0]);\n"
                           "  o_pos = vec4(pos, texture2D);\n"
                           "}\n"
                           "}\n" +
                           kMinimalFragment,
                       EShaderStage::Vertex,
                       {"mat2 kor_korInverse(mat2 m){\n", "float kor_korFetchElement(float x){\n",
                        "\tmat2 m = korInverse(kor_korInverse(mat2(2.0)));\n",
                        "\tfloat kor_texture2D = kor_korFetchElement(m[0][0]);\n",
                        "\to_pos = vec4(pos, kor_texture2D);\n"}},
        SMacroNameCase{"PrintedFunctionNamesGLSL430",
                       kGLSL430,
                       kPositionVertex +
                           "uniform vertex { sampler2D tex; }\n"
                           "shader vertex {\n"
                           "mat2 korInverse(mat2 m) { return m; }\n"
                           "vec4 korTexture(sampler2D t, vec2 uv) { return vec4(uv, 0.0, 1.0); }\n"
                           "void main() {\n"
                           "  float textureLod = inverse(korInverse(mat2(2.0)))[0][0];\n"
                           "  o_pos = korTexture(tex, pos.xy) * textureLod;\n"
                           "}\n"
                           "}\n" +
                           kMinimalFragment,
                       EShaderStage::Vertex,
                       // The platform library's korTexture is called; the program's own
                       // function of that name is kept out of its way.
                       {"mat2 korInverse(mat2 m){\n", "vec4 kor_korTexture(sampler2D t, vec2 uv){\n",
                        "\tfloat kor_textureLod = inverse(korInverse(mat2(2.0)))[0][0];\n",
                        "\to_pos = korTexture(tex, pos.xy) * kor_textureLod;\n"}}),
    testsupport::SLabelName());

}  // namespace
}  // namespace shaderengine::glsl_test

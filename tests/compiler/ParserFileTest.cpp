// The upper levels of the parser: the version directive and the file kind,
// shader and library bodies, passes with their groups, the six blocks, and
// the messages of each failure.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ParserTestSupport.h"
#include "support/CaseLabel.h"

namespace {

using namespace parsertest;
using gcommon::EDrawPath;
using gcommon::EShaderStage;
using shaderengine::ENUVLFileType;
using Messages = std::vector<std::string>;

// The two outermost lines of a failure. Messages run from the innermost reader outwards, so a
// failure inside a pass ends with kPass and then kNuvl, while one in the shader's own header, such
// as a name that is not a string, ends with kNuvl alone.
const std::string kPass = "Failed to read render pass.\n";
const std::string kNuvl = "Failed to read NUVL.\n";

// A shader with one pass whose groups are the given lines; they start on
// line 6, and the pass's closing brace follows them.
std::string OnePass(const std::string& groups) {
    return "#version 1\nnuvl \"S\"\n{\n\tpass Geometry_Opaque\n\t{\n" + groups + "\t}\n}\n";
}

// The name given here is the one printed in front of the line number in located messages, which is
// why the expectations below build them with Located("S", ...).
SCompiled CompileShader(const std::string& text) {
    return Compile(text, "S");
}

// The pass of a one-pass shader that must compile.
std::shared_ptr<shaderengine::SASTShaderPassDescriptor> PassOf(const std::string& groups) {
    // Compiles the wrapped groups and hands out the pass descriptor by shared pointer, so it
    // outlives the local compile result. A failed compile, or a pass count other than one, is
    // reported with the first message and gives null. ADD_FAILURE does not stop the test, so
    // callers must check the pointer before using it.
    const SCompiled compiled = CompileShader(OnePass(groups));
    if (!compiled.ok || compiled.shader->passes.size() != 1) {
        ADD_FAILURE() << (compiled.messages.empty() ? "no pass" : compiled.messages[0]);
        return nullptr;
    }
    // A pass entry is a tuple: element 0 is the draw path, element 1 the descriptor.
    return std::get<1>(compiled.shader->passes[0]);
}

TEST(ParserFileTest, WorkedExampleWater) {
    const std::string text =
        "#version 1\n"
        "nuvl \"Water\"\n"
        "{\n"
        "\tpass Geometry_Opaque\n"
        "\t{\n"
        "\t\tshader vertex\n"
        "\t\t{\n"
        "\t\t\tvec4 tint = 1.0\n"
        "\t\t}\n"
        "\t}\n"
        "}\n";
    // Compile is called directly because the name must be "Water" here: it is the prefix of the
    // located message, "Water(8)".
    const SCompiled compiled = Compile(text, "Water");
    EXPECT_FALSE(compiled.ok);
    EXPECT_EQ(
        compiled.messages,
        (Messages{"Unexpected token: }\n",
                  "Water(8) : Shader parsing error occurred.\n> \t\t\tvec4 tint = 1.0\n"
                  "An unexpected token appeared.\n",
                  "Failed to read global variable.\n", "Failed to read shader program.\n", kPass, kNuvl}));
}

// One source text and the complete list of messages it must give. The label comes first in the
// braces because it belongs to the base.
struct SFailure : testsupport::SLabelledCase {
    std::string text;
    Messages messages;
};

// Holds no state. It exists so that the three groups of cases below can share the single test
// body.
class ParserFileFailureTest : public testing::TestWithParam<SFailure> {};

// The whole list is compared, so an extra, missing or reordered message fails the case as surely
// as a wrong text does.
TEST_P(ParserFileFailureTest, Messages) {
    const SFailure& param = GetParam();
    const SCompiled compiled = CompileShader(param.text);
    EXPECT_FALSE(compiled.ok);
    EXPECT_EQ(compiled.messages, param.messages) << param.label;
}

// The full list when the directive itself can be read but does not give a version: a word, two
// numbers, a sign, nothing, a string, or another directive such as #include. No located message
// comes with it. The largest accepted value is bounded by a signed 32-bit integer: 2147483648 is
// one above its maximum, 2147483647.
const std::string kVersionOnly = "Failed to read version.\n";

INSTANTIATE_TEST_SUITE_P(
    VersionAndKind, ParserFileFailureTest,
    testing::Values(
        // No token precedes the cursor, so no located message.
        SFailure{"no version",
                 "nuvl \"S\" { }",
                 {"Unexpected token: nuvl\n", "Failed to read version preprocessor.\n"}},
        SFailure{"leading line breaks",
                 "\n\nnuvl \"S\" { }",
                 {"Unexpected token: nuvl\n", "Failed to read version preprocessor.\n"}},
        SFailure{"empty text", "", {"Unexpected end of file.\n", "Failed to read version preprocessor.\n"}},
        SFailure{"blanks and comments",
                 "  // nothing\n",
                 {"Unexpected end of file.\n", "Failed to read version preprocessor.\n"}},
        SFailure{"directive word apart from #",
                 "# version 1\nnuvl \"S\" { }",
                 {"Unexpected token: version\n", Located("S", 1, "# version 1"),
                  "Failed to read version preprocessor.\n"}},
        SFailure{"unknown word after #",
                 "#bogus 1\nnuvl \"S\" { }",
                 {"Unexpected token: bogus\n", Located("S", 1, "#bogus 1"),
                  "Failed to read version preprocessor.\n"}},
        SFailure{"version word", "#version abc\nnuvl \"S\" { }", {kVersionOnly}},
        SFailure{"two numbers", "#version 1 2\nnuvl \"S\" { }", {kVersionOnly}},
        SFailure{"negative version", "#version -1\nnuvl \"S\" { }", {kVersionOnly}},
        SFailure{"no number", "#version\nnuvl \"S\" { }", {kVersionOnly}},
        SFailure{"string version", "#version \"1\"\nnuvl \"S\" { }", {kVersionOnly}},
        SFailure{"include first", "#include \"x\"\nnuvl \"S\" { }", {kVersionOnly}},
        SFailure{"beyond 32 bits", "#version 2147483648\nnuvl \"S\" { }", {kVersionOnly}},
        SFailure{"unknown kind",
                 "#version 1\nshader \"S\" { }",
                 {"Unknown file format. Expected 'nuvl' or 'nuvllib'.\n"}},
        SFailure{"nothing after the version",
                 "#version 1\n\n",
                 {"Unknown file format. Expected 'nuvl' or 'nuvllib'.\n"}}));

INSTANTIATE_TEST_SUITE_P(
    Bodies, ParserFileFailureTest,
    testing::Values(
        SFailure{"shader name not a string",
                 "#version 1\nnuvl Water { }",
                 {"Unexpected token: Water\n", Located("S", 2, "nuvl Water { }"), kNuvl}},
        SFailure{"library name not a string",
                 "#version 1\nnuvllib { }",
                 {"Unexpected token: {\n", Located("S", 2, "nuvllib { }"), "Failed to read NUVLLib.\n"}},
        SFailure{"library without body",
                 "#version 1\nnuvllib \"L\"",
                 {"Unexpected end of file.\n", Located("S", 2, "nuvllib \"L\""),
                  "Failed to read shader program.\n", "Failed to read NUVLLib.\n"}},
        SFailure{"shader without brace",
                 "#version 1\nnuvl \"S\"",
                 {"Unexpected end of file.\n", Located("S", 2, "nuvl \"S\""), kNuvl}},
        SFailure{"carriage returns stay in the line",
                 "#version 1\r\nnuvl Water\r\n{\r\n}\r\n",
                 {"Unexpected token: Water\n", Located("S", 2, "nuvl Water\r"), kNuvl}},
        SFailure{"no pass keyword",
                 "#version 1\nnuvl \"S\"\n{\n\tblend\n}\n",
                 {"Unexpected token: blend\n", Located("S", 3, "{"), kPass, kNuvl}},
        SFailure{"no pass name",
                 "#version 1\nnuvl \"S\"\n{\n\tpass {\n\t}\n}\n",
                 {"Unexpected token: {\n", Located("S", 4, "\tpass {"), kPass, kNuvl}},
        SFailure{"unknown draw path",
                 "#version 1\nnuvl \"S\"\n{\n\tpass Opaque\n\t{\n\t}\n}\n",
                 {Located("S", 4, "\tpass Opaque",
                          "Failed to parse shader pass. Invalid ShaderPassName -> Opaque"),
                  kPass, kNuvl}},
        SFailure{"no pass brace",
                 "#version 1\nnuvl \"S\"\n{\n\tpass Geometry_Opaque\n}\n",
                 {"Unexpected token: }\n", Located("S", 4, "\tpass Geometry_Opaque"), kPass, kNuvl}},
        // A consumed brace closes one level only.
        SFailure{"cut after a block",
                 "#version 1\nnuvl \"S\"\n{\n\tpass Geometry_Opaque\n\t{\n\t\tvariant\n\t\t{\n\t\t}",
                 {Located("S", 8, "\t\t}", "Unkown Shader Group.\n"), kPass, kNuvl}},
        SFailure{"cut after a block and a line break",
                 "#version 1\nnuvl \"S\"\n{\n\tpass Geometry_Opaque\n\t{\n\t\tvariant\n\t\t{\n\t\t}\n",
                 {Located("S", 8, "\t\t}", "Unkown Shader Group.\n"), kPass, kNuvl}},
        SFailure{"cut inside a pass",
                 "#version 1\nnuvl \"S\"\n{\n\tpass Geometry_Opaque\n\t{\n",
                 {Located("S", 5, "\t{", "Unkown Shader Group.\n"), kPass, kNuvl}}));

INSTANTIATE_TEST_SUITE_P(
    PassGroups, ParserFileFailureTest,
    testing::Values(
        SFailure{"unknown group",
                 OnePass("\t\tblend\n\t\t{\n\t\t}\n"),
                 {Located("S", 6, "\t\tblend", "Unkown Shader Group.\n"), kPass, kNuvl}},
        SFailure{"stage of a uniform block",
                 OnePass("\t\tuniform pixel\n\t\t{\n\t\t\tvec4 c;\n\t\t}\n"),
                 {Located("S", 9, "\t\t}", "Invalid shader type: pixel\n"), kPass, kNuvl}},
        SFailure{"stage of an input block",
                 OnePass("\t\tinput vertexx { }\n"),
                 {Located("S", 6, "\t\tinput vertexx { }", "Invalid shader type: vertexx\n"), kPass, kNuvl}},
        SFailure{"stage of an output block",
                 OnePass("\t\toutput Vertex { }\n"),
                 {Located("S", 6, "\t\toutput Vertex { }", "Invalid shader type: Vertex\n"), kPass, kNuvl}},
        SFailure{"stage of a program",
                 OnePass("\t\tshader pixel\n\t\t{\n\t\t}\n"),
                 {Located("S", 8, "\t\t}", "Invalid shader type: pixel\n"), kPass, kNuvl}},
        SFailure{"second attribute block",
                 OnePass("\t\tattribute { }\n\t\tattribute { }\n"),
                 {Located("S", 6, "\t\tattribute { }", "Attribute already exist.\n"), kPass, kNuvl}},
        SFailure{"second renderparam block",
                 OnePass("\t\trenderparam { }\n\t\trenderparam { }\n"),
                 {Located("S", 6, "\t\trenderparam { }", "RenderParam already exist.\n"), kPass, kNuvl}},
        SFailure{"directive without arguments",
                 OnePass("\t\t#endif\n"),
                 {Located("S", 6, "\t\t#endif", "Failed to read preprocessor.\n"), kPass, kNuvl}},
        SFailure{"directive that cannot be read",
                 OnePass("\t\t#bogus\n"),
                 {"Unexpected token: bogus\n", Located("S", 6, "\t\t#bogus"),
                  "Failed to read preprocessor.\n", kPass, kNuvl}},
        SFailure{"program without stage",
                 OnePass("\t\tshader { }\n"),
                 {"Unexpected token: {\n", Located("S", 6, "\t\tshader { }"),
                  "Failed to read shader program.\n", kPass, kNuvl}},
        SFailure{"program without brace",
                 OnePass("\t\tshader vertex\n\t\tvoid main() { }\n"),
                 {"Unexpected token: void\n", Located("S", 6, "\t\tshader vertex"),
                  "Failed to read shader program.\n", kPass, kNuvl}}));

// Each block's keyword-level failures and its statement line.
struct SBlock {
    const char* header;         // keyword, and stage name where the block has one
    const char* summaryLine;    // added by the pass
    const char* statementLine;  // added by the block; none for "variant"
};

// The six blocks made of statements, so that one malformed line can be tried in each. The "shader"
// group is not among them; its failures are covered by the pass group cases above.
const SBlock kBlocks[] = {
    {"attribute", "Failed to read shader attribute.\n", "Failed to read shader attribute statement.\n"},
    {"uniform vertex", "Failed to read shader uniform.\n", "Failed to read shader uniform statement.\n"},
    {"input fragment", "Failed to read shader input.\n", "Failed to read shader input statement.\n"},
    {"output vertex", "Failed to read shader output.\n", "Failed to read shader output statement.\n"},
    {"renderparam", "Failed to read render param.\n", "Failed to read render param statement.\n"},
    {"variant", "Failed to read shader variant.\n", nullptr},
};

// The semicolon after the colon stands where a name is needed, so each block fails inside its
// first statement. For "attribute" the list is then: token, located line, statement line,
// attribute line, pass, shader.
TEST(ParserFileTest, FailedBlockStatementAddsTheStatementLine) {
    for (const SBlock& block : kBlocks) {
        const std::string line = std::string("\t\t") + block.header + " { vec3 p : ; }";
        Messages expected = {"Unexpected token: ;\n", Located("S", 6, line)};
        // The variant block adds no statement line. Its null pointer must not reach push_back,
        // since building a std::string from null is undefined.
        if (block.statementLine) {
            expected.push_back(block.statementLine);
        }
        // The outer levels follow in the order in which they are left: block, pass, shader.
        expected.insert(expected.end(), {block.summaryLine, kPass, kNuvl});
        EXPECT_EQ(CompileShader(OnePass(line + "\n")).messages, expected) << block.header;
    }
}

// The missing brace is noticed before any statement is begun, so the statement line must be absent
// here even for the blocks that have one. This separates the two failure levels of a block.
TEST(ParserFileTest, BlockWithoutBraceFailsAtTheBrace) {
    for (const SBlock& block : kBlocks) {
        const std::string line = std::string("\t\t") + block.header + " vec4 c;";
        EXPECT_EQ(
            CompileShader(OnePass(line + "\n")).messages,
            (Messages{"Unexpected token: vec4\n", Located("S", 6, line), block.summaryLine, kPass, kNuvl}))
            << block.header;
    }
}

// The brace is met where the stage name should be. Five messages are expected, of which the first
// two are compared; the count is asserted first so that indexing the list stays in range.
TEST(ParserFileTest, StageBlockWithoutStageName) {
    for (const char* keyword : {"uniform", "input", "output"}) {
        const std::string line = std::string("\t\t") + keyword + " { }";
        const SCompiled compiled = CompileShader(OnePass(line + "\n"));
        ASSERT_EQ(compiled.messages.size(), 5u) << keyword;
        EXPECT_EQ(compiled.messages[0], "Unexpected token: {\n");
        EXPECT_EQ(compiled.messages[1], Located("S", 6, line));
    }
}

// The version is kept as a whole number: 1.5 gives 1, and 0012 gives 12, so leading zeros do not
// make it octal, which would give 10. Line breaks before the directive are allowed, a name may
// contain a slash, and a shader without passes is valid.
TEST(ParserFileTest, VersionAndDeclaredNames) {
    const SCompiled shader = CompileShader("#version 1.5\nnuvl \"Water\" { }");
    ASSERT_TRUE(shader.ok);
    EXPECT_EQ(shader.fileType, ENUVLFileType::Shader);
    EXPECT_EQ(shader.shader->version, 1);
    EXPECT_EQ(shader.shader->name, "Water");
    EXPECT_TRUE(shader.shader->passes.empty());

    const SCompiled library = CompileShader("\n#version 0012\n\nnuvllib \"A/B\"\n{\n}\n");
    ASSERT_TRUE(library.ok);
    EXPECT_EQ(library.fileType, ENUVLFileType::Library);
    EXPECT_EQ(library.library->version, 12);
    EXPECT_EQ(library.library->name, "A/B");
    // An empty library body still yields a program object, unlike a stage without a shader group,
    // whose program stays null.
    ASSERT_NE(library.library->program, nullptr);
}

// The file kind and the version are stored before the body is read.
TEST(ParserFileTest, KindAndVersionSurviveAFailedBody) {
    const SCompiled library = CompileShader("#version 7\nnuvllib \"L\" { float a = ; }");
    EXPECT_FALSE(library.ok);
    EXPECT_EQ(library.fileType, ENUVLFileType::Library);
    EXPECT_EQ(library.library->version, 7);
    EXPECT_EQ(library.library->name, "L");
    // The program is present although its body failed, so a non-null program does not show that
    // the library was read; the result flag does.
    EXPECT_NE(library.library->program, nullptr);

    // The kind is misspelt with a single l. The version 7 was read, but no descriptor receives it
    // and both still hold -1. The file type is Shader here too, so it says nothing by itself about
    // success.
    const SCompiled unknown = CompileShader("#version 7\nnuvlib \"L\" { }");
    EXPECT_EQ(unknown.fileType, ENUVLFileType::Shader);
    EXPECT_EQ(unknown.library->version, -1);
    EXPECT_EQ(unknown.shader->version, -1);
}

// Reading ends at the brace that closes the body. Unbalanced brackets, a stray # and loose words
// after it therefore cause no failure, for a shader and a library alike.
TEST(ParserFileTest, TextAfterTheBodyIsNotRead) {
    EXPECT_TRUE(CompileShader("#version 1\nnuvl \"S\" { } ) garbage ( ;").ok);
    EXPECT_TRUE(CompileShader("#version 1\nnuvllib \"L\" { } } # ]").ok);
}

// Passes form a list, not a map keyed by draw path: the two Geometry_ShadowMap passes both stay,
// in their places, and each has its own descriptor, as the pointer comparison at the end checks.
TEST(ParserFileTest, PassesInSourceOrder) {
    const SCompiled compiled = CompileShader(
        "#version 1\nnuvl \"S\"\n{\n\tpass Geometry_ShadowMap { }\n\tpass Background_Opaque { }\n"
        "\tpass Geometry_ShadowMap { }\n}\n");
    ASSERT_TRUE(compiled.ok);
    const auto& passes = compiled.shader->passes;
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(std::get<0>(passes[0]), EDrawPath::Geometry_ShadowMap);
    EXPECT_EQ(std::get<0>(passes[1]), EDrawPath::Background_Opaque);
    EXPECT_EQ(std::get<0>(passes[2]), EDrawPath::Geometry_ShadowMap);
    EXPECT_NE(std::get<1>(passes[0]), std::get<1>(passes[2]));
}

// Both stages exist before any group is read, which lets other tests look them up without a check.
// A null member means that the group was not written; a block written with empty braces gives an
// object with no statements instead.
TEST(ParserFileTest, EmptyPassHoldsTwoEmptyStages) {
    const auto pass = PassOf("");
    ASSERT_NE(pass, nullptr);
    ASSERT_EQ(pass->shaders.size(), 2u);
    for (const auto& [stage, shader] : pass->shaders) {
        ASSERT_NE(shader, nullptr);
        EXPECT_EQ(shader->attribute, nullptr);
        EXPECT_EQ(shader->input, nullptr);
        EXPECT_EQ(shader->output, nullptr);
        EXPECT_EQ(shader->uniform, nullptr);
        EXPECT_EQ(shader->program, nullptr);
    }
    EXPECT_EQ(pass->renderParam, nullptr);
    EXPECT_EQ(pass->variant, nullptr);
    EXPECT_FALSE(pass->extension.normalShadowMap || pass->extension.varianceShadowMap ||
                 pass->extension.instanceDataMap || pass->extension.skinMeshAnimation);
}

// Uniform, input, output and shader groups go to the stage they name. An attribute block names
// none and belongs to the vertex stage, while renderparam and variant belong to the pass itself.
// The statement counts differ (2 attributes, 1 uniform, 3 outputs), as do the function counts, so
// a block stored in the wrong place shows up.
TEST(ParserFileTest, GroupsGoToTheirStages) {
    const auto pass = PassOf(
        "\t\tattribute { vec3 p : VS_POSITION; vec3 n : VS_NORMAL; }\n"
        "\t\tuniform fragment { vec4 c; }\n"
        "\t\tinput fragment { vec2 uv; }\n"
        "\t\toutput vertex { vec2 uv; vec3 n; vec4 t; }\n"
        "\t\trenderparam { CullMode = 1; }\n"
        "\t\tvariant { bool A; bool B; }\n"
        "\t\tshader vertex { void main() { } }\n"
        "\t\tshader fragment { void main() { } float f() { return 1.0; } }\n");
    ASSERT_NE(pass, nullptr);
    // These references point into the pass, so the pass pointer has to stay alive while they are
    // used.
    const auto& vertex = *pass->shaders.at(EShaderStage::Vertex);
    const auto& fragment = *pass->shaders.at(EShaderStage::Fragment);
    ASSERT_NE(vertex.attribute, nullptr);
    EXPECT_EQ(vertex.attribute->statements.size(), 2u);
    EXPECT_EQ(fragment.attribute, nullptr);
    ASSERT_NE(fragment.uniform, nullptr);
    EXPECT_EQ(fragment.uniform->statements.size(), 1u);
    EXPECT_EQ(vertex.uniform, nullptr);
    ASSERT_NE(fragment.input, nullptr);
    EXPECT_EQ(vertex.input, nullptr);
    ASSERT_NE(vertex.output, nullptr);
    EXPECT_EQ(vertex.output->statements.size(), 3u);
    ASSERT_NE(pass->renderParam, nullptr);
    EXPECT_EQ(pass->renderParam->statements.size(), 1u);
    ASSERT_NE(pass->variant, nullptr);
    EXPECT_EQ(pass->variant->statements.size(), 2u);
    ASSERT_NE(vertex.program, nullptr);
    ASSERT_NE(fragment.program, nullptr);
    EXPECT_EQ(vertex.program->functions.size(), 1u);
    EXPECT_EQ(fragment.program->functions.size(), 2u);
    // Every stage program includes the common library.
    EXPECT_EQ(vertex.program->includes, std::set<std::string>{"NUVLCore/Common"});
}

// A repeated group replaces the earlier one as a whole; nothing is merged. The uniform block ends
// with 2 statements, where merging would give 3, and an empty output or variant block clears what
// stood before it. Attribute and renderparam differ: repeating them is an error, tested above.
TEST(ParserFileTest, LaterGroupsReplaceEarlierOnes) {
    const auto pass = PassOf(
        "\t\tuniform vertex { vec4 a; }\n\t\tuniform vertex { vec4 b; vec4 c; }\n"
        "\t\tinput vertex { }\n\t\tinput vertex { vec4 b; }\n"
        "\t\toutput fragment { vec4 a; }\n\t\toutput fragment { }\n"
        "\t\tvariant { bool A; }\n\t\tvariant { }\n"
        "\t\tshader vertex { void a() { } }\n\t\tshader vertex { void b() { } }\n");
    ASSERT_NE(pass, nullptr);
    const auto& vertex = *pass->shaders.at(EShaderStage::Vertex);
    EXPECT_EQ(vertex.uniform->statements.size(), 2u);
    EXPECT_EQ(vertex.input->statements.size(), 1u);
    EXPECT_TRUE(pass->shaders.at(EShaderStage::Fragment)->output->statements.empty());
    EXPECT_TRUE(pass->variant->statements.empty());
    ASSERT_EQ(vertex.program->functions.size(), 1u);
    EXPECT_EQ(vertex.program->functions[0]->name, "b");
}

// Keywords match by text: a string literal spelling a keyword counts.
TEST(ParserFileTest, StringLiteralCountsAsKeyword) {
    const auto pass = PassOf("\t\t\"variant\" { bool A; }\n");
    ASSERT_NE(pass, nullptr);
    ASSERT_NE(pass->variant, nullptr);
    EXPECT_EQ(pass->variant->statements.size(), 1u);
}

// Pass lines and the flags they must set. There is no field for varianceShadowMap because no case
// here sets it; the loop expects it false throughout.
struct SExtensionCase {
    const char* lines;
    bool normalShadowMap;
    bool instanceDataMap;
    bool skinMeshAnimation;
};

TEST(ParserFileTest, ExtensionPragmas) {
    const SExtensionCase cases[] = {
        {"\t\t#pragma nuvl_enabled_extension instance_data_map\n", false, true, false},
        {"\t\t#pragma nuvl_enabled_extension normal_shadowmap\n", true, false, false},
        {"\t\t#pragma nuvl_enabled_extension skinmesh_animation\n", false, false, true},
        {"\t\t#pragma nuvl_enabled_extension normal_shadowmap\n\t\t#pragma nuvl_enabled_extension "
         "skinmesh_animation\n",
         true, false, true},
        // Texts are compared whatever the argument's kind.
        {"\t\t#pragma \"nuvl_enabled_extension\" \"instance_data_map\"\n", false, true, false},
        {"\t\t#pragma nuvl_enabled_extension instance_data_map extra\n", false, false, false},
        {"\t\t#pragma nuvl_enabled_extension variance_shadowmap\n", false, false, false},
        {"\t\t#pragma nuvl_enabled_extension\n", false, false, false},
        {"\t\t#define nuvl_enabled_extension instance_data_map\n", false, false, false},
        {"\t\tshader vertex\n\t\t{\n\t\t\t#pragma nuvl_enabled_extension instance_data_map\n\t\t}\n", false,
         false, false},
    };
    for (const SExtensionCase& c : cases) {
        const auto pass = PassOf(c.lines);
        ASSERT_NE(pass, nullptr) << c.lines;
        EXPECT_EQ(pass->extension.normalShadowMap, c.normalShadowMap) << c.lines;
        EXPECT_EQ(pass->extension.instanceDataMap, c.instanceDataMap) << c.lines;
        EXPECT_EQ(pass->extension.skinMeshAnimation, c.skinMeshAnimation) << c.lines;
        EXPECT_FALSE(pass->extension.varianceShadowMap) << c.lines;
    }
}

// Both passes have the same draw path, so this shows that the flag is stored per descriptor: it
// neither carries over to the next pass nor is shared through the path.
TEST(ParserFileTest, ExtensionBelongsToItsPass) {
    const SCompiled compiled = CompileShader(
        "#version 1\nnuvl \"S\"\n{\n\tpass Geometry_Opaque\n\t{\n\t\t#pragma nuvl_enabled_extension "
        "instance_data_map\n\t}\n\tpass Geometry_Opaque\n\t{\n\t}\n}\n");
    ASSERT_TRUE(compiled.ok);
    EXPECT_TRUE(std::get<1>(compiled.shader->passes[0])->extension.instanceDataMap);
    EXPECT_FALSE(std::get<1>(compiled.shader->passes[1])->extension.instanceDataMap);
}

// Other pass-level directives are read and dropped.
TEST(ParserFileTest, PassLevelDirectivesAreDropped) {
    // The #ifdef has no matching #endif and the pass still compiles, so conditions are not paired
    // at this level. An #endif here would fail instead, for want of an argument. The #include
    // creates no stage program either.
    const auto pass = PassOf("\t\t#define A 1\n\t\t#include \"NUVLCore/Lighting\"\n\t\t#ifdef X\n");
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->shaders.at(EShaderStage::Vertex)->program, nullptr);
}

}  // namespace

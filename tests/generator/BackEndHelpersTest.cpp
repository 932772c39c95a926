// The helpers that both back ends share: attribute and output-type checks,
// the stage's inputs and outputs, the define lines and the library walk.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "compiler/NUVLDescriptors.h"
#include "generator/ShaderGeneratorTestSupport.h"

namespace shaderengine::generatortest {
namespace {

using gcommon::EShaderDataType;
using gcommon::EShaderStage;
using gcommon::EVertexFormat;

// Opens the protected helpers to the tests.
class CHelperGenerator : public CShaderGenerator {
public:
    using CShaderGenerator::AppendDefineLines;
    using CShaderGenerator::CheckOutputType;
    using CShaderGenerator::CollectVertexAttributes;
    using CShaderGenerator::CreateStageIO;
    using CShaderGenerator::ForEachIncludedLibrary;
    using CShaderGenerator::VertexAttributes;
};

// The stage group of the parsed pass, or an empty group.
std::shared_ptr<SASTShader> StageOf(const std::shared_ptr<SASTShaderPassDescriptor>& pass,
                                    EShaderStage stage) {
    // An empty group in place of null lets the caller go on to its own check, such as the
    // assertion that an attribute block exists, which then fails with a clear message.
    if (!pass) {
        return std::make_shared<SASTShader>();
    }
    const auto found = pass->shaders.find(stage);
    // A stage that is absent and a stage stored with a null group are treated alike.
    return found != pass->shaders.end() && found->second ? found->second : std::make_shared<SASTShader>();
}

// Adds no separator, since the expected messages carry their own line end. A second, unexpected
// message lengthens the text and so fails the comparison too.
std::string Joined(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& message : messages) {
        text += message;
    }
    return text;
}

// --- attribute checks ---

struct SAttributeCase {
    // Becomes the name of the test, so it has to be unique within the table and made of letters
    // and digits.
    const char* label;
    // Placed between the braces of an attribute block before parsing.
    const char* statements;
    bool checksMesh;  // the mesh provides Position and Uv only
    // The expected result of the call. It can be false with no message, as when a statement
    // doesn't evaluate.
    bool ok;
    // All messages joined; empty when none is expected.
    const char* messages;
    std::vector<EVertexFormat> formats;  // recorded, in map order
    // How many values are handed back, counting those that a later check rejects: the duplicate
    // case has two although one is recorded. A statement that fails to evaluate adds none.
    size_t evaluated;
};

// GoogleTest prints the parameter of a failed case through this operator; without it the output
// would be the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const SAttributeCase& c) {
    return out << c.label;
}

class AttributeCheckTest : public ::testing::TestWithParam<SAttributeCase> {};

TEST_P(AttributeCheckTest, RecordsByFormatOrReportsTheFirstFault) {
    const SAttributeCase& c = GetParam();
    const auto shader = StageOf(ParsePass(std::string("\t\tattribute\n\t\t{\n") + c.statements + "\n\t\t}"),
                                EShaderStage::Vertex);
    // Must be fatal, as the attribute block is dereferenced in the call below.
    ASSERT_TRUE(shader->attribute);
    CHelperGenerator generator;
    const std::vector<EVertexFormat> mesh = {EVertexFormat::Position, EVertexFormat::Uv};
    CHelperGenerator::VertexAttributes byFormat;
    std::vector<std::shared_ptr<SCustomShaderValue>> evaluated;
    // A null mesh switches off the check against the mesh's formats. The same VS_NORMAL statement
    // is accepted without a mesh and refused with one that provides Position and Uv.
    EXPECT_EQ(generator.CollectVertexAttributes(*shader->attribute, c.checksMesh ? &mesh : nullptr, byFormat,
                                                &evaluated),
              c.ok);
    EXPECT_EQ(Joined(Messages(generator)), c.messages);
    std::vector<EVertexFormat> formats;
    for (const auto& [format, attribute] : byFormat) {
        formats.push_back(format);
        // The format is held twice, as the key and in the row of the attribute, and the two must
        // agree.
        EXPECT_EQ(std::get<0>(attribute.row), format);
    }
    // Compared after failures too: what was recorded before the fault stays in the map, so the
    // duplicate case still holds Uv and the failed statement leaves Position behind.
    EXPECT_EQ(formats, c.formats);
    EXPECT_EQ(evaluated.size(), c.evaluated);
}

// The first case writes uv before pos and expects Position before Uv, which tells map order from
// source order. The instance id passes although the mesh list doesn't hold it. A missing semantic
// and an output semantic share one message, which ends in an empty name when there is none.
INSTANTIATE_TEST_SUITE_P(
    BackEndHelpers, AttributeCheckTest,
    ::testing::Values(
        SAttributeCase{"FormatOrderNotSourceOrder",
                       "vec2 uv : VS_UV; vec3 pos : VS_POSITION;",
                       true,
                       true,
                       "",
                       {EVertexFormat::Position, EVertexFormat::Uv},
                       2},
        SAttributeCase{"MeshWithoutTheFormat",
                       "vec3 n : VS_NORMAL;",
                       true,
                       false,
                       "Primitive does not have the attribute NORMAL\n",
                       {},
                       1},
        SAttributeCase{"NoMeshToCheck", "vec3 n : VS_NORMAL;", false, true, "", {EVertexFormat::Normal}, 1},
        SAttributeCase{"InstanceIdComesFromTheDrawCall",
                       "float id : VS_INSTANCEID;",
                       true,
                       true,
                       "",
                       {EVertexFormat::InstanceId},
                       1},
        SAttributeCase{"NoSemantic", "vec3 p;", false, false, "Invalid semantic found: \n", {}, 1},
        SAttributeCase{"OutputSemantic",
                       "vec4 p : VS_OUT_POSITION;",
                       false,
                       false,
                       "Invalid semantic found: VS_OUT_POSITION\n",
                       {},
                       1},
        SAttributeCase{"WrongType",
                       "vec4 p : VS_POSITION;",
                       true,
                       false,
                       "Attribute p type is incorrect. Correct type: vec3\n",
                       {},
                       1},
        SAttributeCase{"Duplicated",
                       "vec2 a : VS_UV; vec2 b : VS_UV;",
                       true,
                       false,
                       "Attribute UV is duplicated.\n",
                       {EVertexFormat::Uv},
                       2},
        SAttributeCase{"StatementThatFailsToEvaluate",
                       "vec3 p : VS_POSITION; p = 1;",
                       true,
                       false,
                       "",
                       {EVertexFormat::Position},
                       1}),
    [](const auto& info) { return std::string(info.param.label); });

// --- output-type checks ---

struct SOutputTypeCase {
    const char* label;
    // The semantic that the caller asks about, passed as the second argument.
    ESemantic checked;
    // The semantic the value itself carries. It differs from the checked one in two cases, and
    // there a type that would otherwise be wrong passes.
    ESemantic semantic;
    EShaderDataType type;
    const char* message;  // empty: passes
};

std::ostream& operator<<(std::ostream& out, const SOutputTypeCase& c) {
    return out << c.label;
}

class OutputTypeTest : public ::testing::TestWithParam<SOutputTypeCase> {};

// The value is filled in by hand, without parsing, so semantic and type can be paired freely. The
// one message field gives both expectations: an empty text means that the call returns true and
// reports nothing.
TEST_P(OutputTypeTest, FixedTypeSemanticsNeedTheirType) {
    const SOutputTypeCase& c = GetParam();
    SCustomShaderValue value;
    value.semantic = c.semantic;
    value.type = c.type;
    CHelperGenerator generator;
    EXPECT_EQ(generator.CheckOutputType(value, c.checked), std::string(c.message).empty());
    EXPECT_EQ(Joined(Messages(generator)), c.message);
}

// FS_COLOR is held to vec4, yet a vec3 value with FS_COLOR1 passes while FS_COLOR is checked.
// VS_NORMAL has no fixed output type, so vec4 is accepted even though normals are not usually
// declared so.
INSTANTIATE_TEST_SUITE_P(
    BackEndHelpers, OutputTypeTest,
    ::testing::Values(SOutputTypeCase{"DepthFloat", ESemantic::FS_DEPTH, ESemantic::FS_DEPTH,
                                      EShaderDataType::Float, ""},
                      SOutputTypeCase{"DepthVec4", ESemantic::FS_DEPTH, ESemantic::FS_DEPTH,
                                      EShaderDataType::Vec4, "FS_DEPTH must be float.\n"},
                      SOutputTypeCase{"ColorVec3", ESemantic::FS_COLOR, ESemantic::FS_COLOR,
                                      EShaderDataType::Vec3, "FS_COLOR must be vec4.\n"},
                      SOutputTypeCase{"FurtherColorAnyType", ESemantic::FS_COLOR, ESemantic::FS_COLOR1,
                                      EShaderDataType::Vec3, ""},
                      SOutputTypeCase{"PositionVec3", ESemantic::VS_OUT_POSITION, ESemantic::VS_OUT_POSITION,
                                      EShaderDataType::Vec3, "VS_OUT_POSITION must be vec4.\n"},
                      // Only the semantic that the caller checks is looked at.
                      SOutputTypeCase{"OtherSemanticNotChecked", ESemantic::VS_OUT_POSITION,
                                      ESemantic::FS_DEPTH, EShaderDataType::Vec3, ""},
                      SOutputTypeCase{"SemanticWithoutFixedType", ESemantic::VS_NORMAL, ESemantic::VS_NORMAL,
                                      EShaderDataType::Vec4, ""}),
    [](const auto& info) { return std::string(info.param.label); });

// --- stage inputs and outputs ---

std::vector<std::string> Names(const std::map<std::string, std::shared_ptr<SCustomShaderValue>>& values) {
    // The names come out in key order, not in the order of the source, so the expected lists have
    // to be sorted.
    std::vector<std::string> names;
    for (const auto& entry : values) {
        names.push_back(entry.first);
    }
    return names;
}

// The blend index and weight are declared as attributes but must be absent from the inputs, and
// leaving them out doesn't make the call fail. The output uv has no semantic and is still
// recorded.
TEST(BackEndHelpers, VertexStageIOLeavesOutTheBlendAttributes) {
    const auto pass = ParsePass(
        "\t\tattribute\n\t\t{\n\t\t\tvec3 pos : VS_POSITION;\n\t\t\tvec4 bi : VS_BLENDINDEX;\n"
        "\t\t\tvec4 bw : VS_BLENDWEIGHT;\n\t\t}\n"
        "\t\toutput vertex\n\t\t{\n\t\t\tvec4 clip : VS_OUT_POSITION;\n\t\t\tvec2 uv;\n\t\t}");
    CHelperGenerator generator;
    std::shared_ptr<SShaderIO> io;
    ASSERT_TRUE(generator.CreateStageIO(EShaderStage::Vertex, *StageOf(pass, EShaderStage::Vertex), io));
    ASSERT_TRUE(io);
    EXPECT_EQ(Names(io->inputs), std::vector<std::string>{"pos"});
    EXPECT_EQ(Names(io->outputs), (std::vector<std::string>{"clip", "uv"}));
}

TEST(BackEndHelpers, FragmentStageIOReadsTheInputBlockAndKeepsTheFirstOfEqualNames) {
    const auto pass = ParsePass(
        "\t\tinput fragment\n\t\t{\n\t\t\tvec2 uv;\n\t\t\tvec3 uv;\n\t\t}\n"
        "\t\toutput fragment\n\t\t{\n\t\t\tvec4 color : FS_COLOR;\n\t\t}");
    CHelperGenerator generator;
    std::shared_ptr<SShaderIO> io;
    ASSERT_TRUE(generator.CreateStageIO(EShaderStage::Fragment, *StageOf(pass, EShaderStage::Fragment), io));
    ASSERT_EQ(Names(io->inputs), std::vector<std::string>{"uv"});
    // The name list looks the same whichever declaration was kept; the type shows that it was the
    // vec2 written first and not the later vec3.
    EXPECT_EQ(io->inputs.at("uv")->type, EShaderDataType::Vec2);
    EXPECT_EQ(Names(io->outputs), std::vector<std::string>{"color"});
}

// A statement that does not evaluate fails the record instead of leaving a
// partial one behind a true result.
TEST(BackEndHelpers, StageIOFailsOnAStatementThatDoesNotEvaluate) {
    // The declaration before it is valid, so the failure comes from the assignment alone. No
    // message goes with it, and the false result is the only sign the caller gets.
    const auto pass =
        ParsePass("\t\toutput fragment\n\t\t{\n\t\t\tvec4 color : FS_COLOR;\n\t\t\tcolor = 1;\n\t\t}");
    CHelperGenerator generator;
    std::shared_ptr<SShaderIO> io;
    EXPECT_FALSE(generator.CreateStageIO(EShaderStage::Fragment, *StageOf(pass, EShaderStage::Fragment), io));
    EXPECT_TRUE(Messages(generator).empty());
}

// --- define lines ---

std::string Upper(const std::string& name) {
    // Changes ASCII letters without regard to the locale and leaves digits and underscores alone,
    // so use_fog becomes USE_FOG. It serves as the respelling function passed to
    // AppendDefineLines.
    std::string text = name;
    for (char& c : text) {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return text;
}

// Of the three defines, one is a bare name, one has a value and one has a parameter. Just the bare
// use_fog may give a line; SCALE and SQ must leave no trace.
TEST(BackEndHelpers, DefineLinesOnlyForDefinesOfAPlainName) {
    const auto pass = ParsePass(
        "\t\tshader vertex\n\t\t{\n\t\t\t#define use_fog\n\t\t\t#define SCALE 2.0\n"
        "\t\t\t#define SQ(x) x*x\n\t\t\tvoid main()\n\t\t\t{\n\t\t\t}\n\t\t}");
    const auto program = StageOf(pass, EShaderStage::Vertex)->program;
    ASSERT_TRUE(program);
    // Starts with some text to show that lines are appended and the existing content stays. The
    // second argument is the indent put before the line.
    std::string asWritten = "head\n";
    CHelperGenerator::AppendDefineLines(asWritten, "\t\t", program, nullptr);
    EXPECT_EQ(asWritten, "head\n\t\t#define use_fog\n");
    std::string spelled;
    // With a function in place of null, the name goes through it before it is written; the word
    // #define is left as it is.
    CHelperGenerator::AppendDefineLines(spelled, "", program, &Upper);
    EXPECT_EQ(spelled, "#define USE_FOG\n");
    std::string none;
    // A stage without a program is accepted and adds nothing.
    CHelperGenerator::AppendDefineLines(none, "\t", nullptr, nullptr);
    EXPECT_EQ(none, "");
}

// --- the library walk ---

TEST(BackEndHelpers, LibraryWalkSkipsWhatNoRegisteredLibraryHolds) {
    auto program = std::make_shared<SASTShaderProgram>();
    // The last three names stand for the three ways to have nothing to visit: no entry in the map,
    // an entry with a null descriptor, and a descriptor with a null program.
    program->includes = {"B", "A", "Missing", "NoDescriptor", "NoProgram"};
    // Each call makes a new descriptor with its own program, so comparing pointers in the walk can
    // tell one library from another.
    auto library = [] {
        auto descriptor = std::make_shared<SAstNUVLLibDescriptor>();
        descriptor->program = std::make_shared<SASTShaderProgram>();
        return descriptor;
    };
    std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>> libraries = {
        {"A", library()}, {"B", library()}, {"NoDescriptor", nullptr}, {"NoProgram", library()}};
    libraries["NoProgram"]->program = nullptr;

    // The names were given as B, A and are visited as A, B. The three unusable ones are passed
    // over without a call and without turning the result false.
    std::vector<std::string> visited;
    EXPECT_TRUE(CHelperGenerator::ForEachIncludedLibrary(
        program, libraries, [&](const std::string& name, const std::shared_ptr<SASTShaderProgram>& printed) {
            EXPECT_EQ(printed, libraries.at(name)->program);
            visited.push_back(name);
            return true;
        }));
    EXPECT_EQ(visited, (std::vector<std::string>{"A", "B"}));

    visited.clear();
    // A false from the callback ends the walk and becomes its result, so B is not reached after A.
    EXPECT_FALSE(CHelperGenerator::ForEachIncludedLibrary(
        program, libraries, [&](const std::string& name, const std::shared_ptr<SASTShaderProgram>&) {
            visited.push_back(name);
            return false;
        }));
    EXPECT_EQ(visited, std::vector<std::string>{"A"});

    // Without a program there is nothing to walk and the result is true. The callback returns
    // false, so a call to it would show up as a false result.
    EXPECT_TRUE(CHelperGenerator::ForEachIncludedLibrary(
        nullptr, libraries,
        [](const std::string&, const std::shared_ptr<SASTShaderProgram>&) { return false; }));
}

}  // namespace
}  // namespace shaderengine::generatortest

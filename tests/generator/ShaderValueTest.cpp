// Compile-time evaluation of declarations into typed values.

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "generator/ShaderGeneratorTestSupport.h"
#include "support/SmallStack.h"

namespace shaderengine::generatortest {
namespace {

using gcommon::EShaderDataType;

// Evaluates one parsed statement with a fresh generator and a fresh value.
struct SEvaluation {
    // Tests how declarations are evaluated into a type, size, name, semantic and data bytes.
    // Statement text is parsed by the front end, and the resulting tree goes to
    // AnalyseASTAsShaderValue, which fills a value and may add messages to the generator. Tables
    // of cases drive most tests: declarations, statements that declare nothing, initialisers and
    // raw number conversion. The later tests call the lower steps directly, such as
    // ReadNumFromType, ReadNumFromFunc and the table lookups, to pin what each leaves behind on
    // failure. Expected bytes come from IntBytes and FloatBytes, four per component with the
    // lowest first.
    bool ok = false;
    std::string text;
    // Allocated up front, so tests can read the value's fields even when the statement did not
    // parse. Defaults then show up as failed expectations and not as a null access.
    std::shared_ptr<SCustomShaderValue> value = std::make_shared<SCustomShaderValue>();
    std::vector<std::string> messages;
};

// Parses the statement, evaluates it with a generator of its own and gathers everything the
// evaluator gives back. The shared value is filled in place through the pointer.
SEvaluation Evaluate(const std::string& statement) {
    SEvaluation result;
    const auto node = ParseStatement(statement);
    if (!node) {
        // ParseStatement has already recorded the test failure. ASSERT macros cannot be used here
        // because they need a function returning void, so the default result with ok false goes
        // back instead.
        return result;
    }
    CShaderGenerator generator;
    result.ok = generator.AnalyseASTAsShaderValue(result.text, node, result.value);
    // Messages returns a reference into the generator's status. The assignment copies the list, so
    // it outlives the local generator.
    result.messages = Messages(generator);
    return result;
}

// Declarations: what the declaration rule and the semantic lookup write.
struct SDeclarationCase {
    const char* statement;
    // The expected return value only. The fields after it are checked in failing rows too, because
    // a failed statement can still leave a written declaration behind.
    bool ok;
    EShaderDataType type;
    // Also gives the length of the zero-filled data the test expects, so a row states the size
    // once.
    uint64_t byteSize;
    const char* name;
    ESemantic semantic;
};

// GoogleTest prints parameters through this operator, so a failing case is shown by its statement
// and not as raw bytes.
std::ostream& operator<<(std::ostream& out, const SDeclarationCase& c) {
    return out << c.statement;
}

class DeclarationTest : public ::testing::TestWithParam<SDeclarationCase> {};

// Checks every output of a declaration without an initialiser, for accepted and refused rows
// alike. A refused declaration adds no message, and the text output stays empty.
TEST_P(DeclarationTest, WritesTypeSizeNameSemanticAndZeroedData) {
    const SDeclarationCase& c = GetParam();
    const SEvaluation result = Evaluate(c.statement);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.value->type, c.type);
    EXPECT_EQ(result.value->byteSize, c.byteSize);
    EXPECT_EQ(result.value->name, c.name);
    EXPECT_EQ(result.value->semantic, c.semantic);
    // The expected vector is built from the size: mat3 gives 36 zero bytes, and a size of 0 gives
    // an empty vector.
    EXPECT_EQ(result.value->data, std::vector<uint8_t>(c.byteSize, 0));
    EXPECT_FALSE(result.value->boolValue);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(result.text, "");
}

// Sizes are four bytes per component without padding, so vec3 is 12 and mat3 is 9 * 4 = 36. Type
// and semantic names must match exactly in spelling and case, as the Vec3 and vs_normal rows show.
// The semantic is looked up apart from the type: "Foo x : VS_NORMAL;" writes the semantic although
// its type is unknown.
INSTANTIATE_TEST_SUITE_P(
    Evaluator, DeclarationTest,
    ::testing::Values(
        SDeclarationCase{"int i;", true, EShaderDataType::Int, 4, "i", kNoSemantic},
        SDeclarationCase{"ivec4 i;", true, EShaderDataType::IVec4, 16, "i", kNoSemantic},
        SDeclarationCase{"vec3 n;", true, EShaderDataType::Vec3, 12, "n", kNoSemantic},
        SDeclarationCase{"mat3 m;", true, EShaderDataType::Mat3, 36, "m", kNoSemantic},
        SDeclarationCase{"mat4 m;", true, EShaderDataType::Mat4, 64, "m", kNoSemantic},
        SDeclarationCase{"bool b;", true, EShaderDataType::Bool, 4, "b", kNoSemantic},
        // Samplers and void have no bytes, so no data either.
        SDeclarationCase{"Texture2D t;", true, EShaderDataType::Sampler2D, 0, "t", kNoSemantic},
        SDeclarationCase{"sampler2D t;", true, EShaderDataType::Sampler2D, 0, "t", kNoSemantic},
        SDeclarationCase{"samplerCube c;", true, EShaderDataType::SamplerCube, 0, "c", kNoSemantic},
        SDeclarationCase{"void v;", true, EShaderDataType::Void, 0, "v", kNoSemantic},
        // A struct name is not a value type: nothing is written.
        SDeclarationCase{"Foo x;", false, kNoType, 0, "", kNoSemantic},
        SDeclarationCase{"Vec3 x;", false, kNoType, 0, "", kNoSemantic},
        SDeclarationCase{"vec3 n : VS_NORMAL;", true, EShaderDataType::Vec3, 12, "n", ESemantic::VS_NORMAL},
        SDeclarationCase{"vec4 c : FS_COLOR9;", true, EShaderDataType::Vec4, 16, "c", ESemantic::FS_COLOR9},
        SDeclarationCase{"float i : VS_INSTANCEID;", true, EShaderDataType::Float, 4, "i",
                         ESemantic::VS_INSTANCEID},
        // A semantic outside the table fails the statement after the
        // declaration has been written.
        SDeclarationCase{"vec3 n : VS_NORMALS;", false, EShaderDataType::Vec3, 12, "n", kNoSemantic},
        SDeclarationCase{"vec3 n : vs_normal;", false, EShaderDataType::Vec3, 12, "n", kNoSemantic},
        SDeclarationCase{"Foo x : VS_NORMAL;", false, kNoType, 0, "", ESemantic::VS_NORMAL},
        // Arrays are rejected, with their element declaration written.
        SDeclarationCase{"float w[4];", false, EShaderDataType::Float, 4, "w", kNoSemantic},
        SDeclarationCase{"float w[4] : FS_COLOR;", false, EShaderDataType::Float, 4, "w",
                         ESemantic::FS_COLOR},
        // "true" as a declared name is a boolean node without a name text.
        SDeclarationCase{"int true;", true, EShaderDataType::Int, 4, "", kNoSemantic}));

// Statements that declare nothing.
struct SNonDeclarationCase {
    const char* statement;
    // Differs between rows while the other expectations do not: accepted or refused, such a
    // statement must leave the value at its defaults.
    bool ok;
};

std::ostream& operator<<(std::ostream& out, const SNonDeclarationCase& c) {
    return out << c.statement;
}

class NonDeclarationTest : public ::testing::TestWithParam<SNonDeclarationCase> {};

// The value must come back exactly as it was constructed, so the checks compare each field with
// its default. No message is expected even where the statement is refused.
TEST_P(NonDeclarationTest, WritesNothing) {
    const SNonDeclarationCase& c = GetParam();
    const SEvaluation result = Evaluate(c.statement);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.value->type, kNoType);
    EXPECT_EQ(result.value->byteSize, 0u);
    EXPECT_EQ(result.value->name, "");
    EXPECT_EQ(result.value->semantic, kNoSemantic);
    EXPECT_TRUE(result.value->data.empty());
    EXPECT_FALSE(result.value->boolValue);
    EXPECT_TRUE(result.messages.empty());
}

// Being accepted means only that the evaluator returns true. "x;" succeeds and "x + 1;" fails, yet
// neither changes the value. The arguments of a lone call are not held against it, so foo(a + b, c
// * d) passes although a + b as a statement of its own would not.
INSTANTIATE_TEST_SUITE_P(Evaluator, NonDeclarationTest,
                         ::testing::Values(
                             // A single name, literal, call or directive is accepted.
                             SNonDeclarationCase{"x;", true}, SNonDeclarationCase{"1.0;", true},
                             SNonDeclarationCase{"true;", true}, SNonDeclarationCase{"\"s\";", true},
                             SNonDeclarationCase{"foo(a + b, c * d);", true},
                             SNonDeclarationCase{"#pragma anything", true},
                             // Assignments to existing names and other expressions fail.
                             SNonDeclarationCase{"x = 1;", false}, SNonDeclarationCase{"x += 1;", false},
                             SNonDeclarationCase{"x + 1;", false}, SNonDeclarationCase{"x * 2;", false},
                             SNonDeclarationCase{"x++;", false}, SNonDeclarationCase{"--x;", false},
                             SNonDeclarationCase{"a.b;", false}, SNonDeclarationCase{"a[1];", false},
                             SNonDeclarationCase{"a == b;", false}, SNonDeclarationCase{"a || b;", false},
                             SNonDeclarationCase{"-1;", false}, SNonDeclarationCase{"return x;", false},
                             SNonDeclarationCase{"{ int a; }", false},
                             SNonDeclarationCase{"if (x) y;", false},
                             SNonDeclarationCase{"for (;;) x;", false}));

// Initialisers: the data bytes, the bool value and the messages they give.
struct SInitializerCase {
    const char* statement;
    bool ok;
    // Compared only when ok is true. Failing rows leave it empty as a filler, which does not claim
    // that the evaluator left no bytes.
    std::vector<uint8_t> data;
    bool boolValue;
    // The full list in order, compared in every row, so an unexpected extra message fails the case
    // as well.
    std::vector<std::string> messages;
};

std::ostream& operator<<(std::ostream& out, const SInitializerCase& c) {
    return out << c.statement;
}

class InitializerTest : public ::testing::TestWithParam<SInitializerCase> {};

// Runs one initialiser and compares the result, the bool value and the messages. The type, size
// and name belong to the declaration tests and are not repeated here.
TEST_P(InitializerTest, WritesDataAndMessages) {
    const SInitializerCase& c = GetParam();
    const SEvaluation result = Evaluate(c.statement);
    EXPECT_EQ(result.ok, c.ok);
    // Data after a failure is no part of the contract tested here. ReadNumFromFunc, for one, can
    // leave the bytes of the arguments it converted before the one that failed.
    if (c.ok) {
        EXPECT_EQ(result.value->data, c.data);
    }
    EXPECT_EQ(result.value->boolValue, c.boolValue);
    EXPECT_EQ(result.messages, c.messages);
}

const char kTypeOrValue[] = "Either the type or the value is incorrect. Type: ";
const char kConstant[] = "Invalid const variable: ";

// Builds the expected text for a number that does not fit its type. TypeOrValue("int",
// "2147483648") ends in "Type: int, Value: 2147483648".
std::string TypeOrValue(const std::string& type, const std::string& value) {
    return kTypeOrValue + type + ", Value: " + value;
}

// Shared by the rows that expect silence. An empty list is still compared, so it asserts that
// nothing was reported.
const std::vector<std::string> kNone;

// The sign has to be part of the number text when the range is checked: 2147483648 alone is one
// above the int maximum, while -2147483648 is the minimum and is accepted. Two signs in a row, as
// in "- -1", are no number and are refused. The type in a message comes from the generator's table
// and not from the source, so a sampler2D declaration is reported as Texture2D.
INSTANTIATE_TEST_SUITE_P(
    Numbers, InitializerTest,
    ::testing::Values(
        SInitializerCase{"int x = 5;", true, IntBytes({5}), false, kNone},
        SInitializerCase{"int x = -5;", true, IntBytes({-5}), false, kNone},
        SInitializerCase{"int x = (5);", true, IntBytes({5}), false, kNone},
        // Sums are not computed: the leading number is read.
        SInitializerCase{"int x = 1 + 1;", true, IntBytes({1}), false, kNone},
        SInitializerCase{"int x = 1 - (2 + 3);", true, IntBytes({1}), false, kNone},
        SInitializerCase{"int x = 2 - -1;", true, IntBytes({2}), false, kNone},
        SInitializerCase{"int x = 1.5;", true, IntBytes({1}), false, kNone},
        SInitializerCase{"int x = 2147483647;", true, IntBytes({2147483647}), false, kNone},
        SInitializerCase{"int x = -2147483648;", true, IntBytes({std::numeric_limits<int32_t>::min()}), false,
                         kNone},
        SInitializerCase{"float f = 3;", true, FloatBytes({3.0f}), false, kNone},
        SInitializerCase{"float f = -1.5;", true, FloatBytes({-1.5f}), false, kNone},
        SInitializerCase{"float f = 0.1 + 0.2;", true, FloatBytes({0.1f}), false, kNone},
        // The message names the node's own text: for a sum or difference, the
        // token after it.
        SInitializerCase{"int x = 99999999999;", false, {}, false, {TypeOrValue("int", "99999999999")}},
        SInitializerCase{"int x = 2147483648;", false, {}, false, {TypeOrValue("int", "2147483648")}},
        SInitializerCase{"int x = -2147483649;", false, {}, false, {TypeOrValue("int", ";")}},
        SInitializerCase{"int x = -(1 + 2);", false, {}, false, {TypeOrValue("int", ";")}},
        SInitializerCase{"int x = - -1;", false, {}, false, {TypeOrValue("int", ";")}},
        SInitializerCase{"float f = 1000000000000000000000000000000000000000.0;",
                         false,
                         {},
                         false,
                         {TypeOrValue("float", "1000000000000000000000000000000000000000.0")}},
        SInitializerCase{"float f = 0.00000000000000000000000000000000000001;",
                         false,
                         {},
                         false,
                         {TypeOrValue("float", "0.00000000000000000000000000000000000001")}},
        SInitializerCase{"vec2 v = -1.0;", false, {}, false, {TypeOrValue("vec2", ";")}},
        SInitializerCase{"bool b = 1;", false, {}, false, {TypeOrValue("bool", "1")}},
        SInitializerCase{"mat4 m = 1.0;", false, {}, false, {TypeOrValue("mat4", "1.0")}},
        SInitializerCase{"sampler2D t = 1;", false, {}, false, {TypeOrValue("Texture2D", "1")}},
        // An array declaration is decided by its initialiser alone.
        SInitializerCase{"float k[3] = 2.0;", true, FloatBytes({2.0f}), false, kNone},
        // No type, or an operand that is not a number: no message.
        SInitializerCase{"Foo x = 1;", false, {}, false, kNone},
        SInitializerCase{"int x = -y;", false, {}, false, kNone},
        SInitializerCase{"int x = 1 + y;", false, {}, false, kNone},
        SInitializerCase{"int x = 1 + true;", false, {}, false, kNone}));

// A name used as initialiser is looked up in the table of the declared type, so KOR_CULL_FRONT
// works for an int and the same kind of name fails for a float. The lookup respects case, and the
// message repeats the name as it was written. An unknown declared type such as Foo fails without
// any message.
INSTANTIATE_TEST_SUITE_P(
    Constants, InitializerTest,
    ::testing::Values(
        SInitializerCase{"int m = KOR_CULL_FRONT;", true, IntBytes({2}), false, kNone},
        SInitializerCase{"int m = KOR_DEPTH_FUNC_ALWAYS;", true, IntBytes({7}), false, kNone},
        SInitializerCase{"int m = CULL_BOTH;", false, {}, false, {kConstant + std::string("CULL_BOTH")}},
        SInitializerCase{
            "int m = kor_cull_front;", false, {}, false, {kConstant + std::string("kor_cull_front")}},
        // The float table is empty; other types have no table.
        SInitializerCase{
            "float f = KOR_CULL_BACK;", false, {}, false, {kConstant + std::string("KOR_CULL_BACK")}},
        SInitializerCase{
            "vec2 v = KOR_CULL_BACK;", false, {}, false, {kConstant + std::string("KOR_CULL_BACK")}},
        SInitializerCase{
            "bool b = KOR_CULL_BACK;", false, {}, false, {kConstant + std::string("KOR_CULL_BACK")}},
        SInitializerCase{"Foo x = KOR_CULL_BACK;", false, {}, false, kNone}));

// The declared type decides both the number of components and how each argument is converted. In
// "ivec2 i = vec2(1.5, 2 - 7);" the arguments are read as ints: 1.5 stops at the point and gives
// 1, and 2 - 7 gives its leading 2. The argument count must be exactly one or the full component
// count, so vec4 with two arguments fails and mat2 with one repeats it four times.
INSTANTIATE_TEST_SUITE_P(
    Constructors, InitializerTest,
    ::testing::Values(
        SInitializerCase{"vec4 c = vec4(1.0, 0.5, 0.25, 1.0);", true, FloatBytes({1.0f, 0.5f, 0.25f, 1.0f}),
                         false, kNone},
        // The callee's name is not looked at.
        SInitializerCase{"vec4 c = foo(1, 2, 3, 4);", true, FloatBytes({1.0f, 2.0f, 3.0f, 4.0f}), false,
                         kNone},
        SInitializerCase{"ivec2 i = vec2(1.5, 2 - 7);", true, IntBytes({1, 2}), false, kNone},
        SInitializerCase{"int i = int(3);", true, IntBytes({3}), false, kNone},
        SInitializerCase{"float f = float(-0.5);", true, FloatBytes({-0.5f}), false, kNone},
        // One argument fills every component.
        SInitializerCase{"mat2 m = mat2(2.0);", true, Repeat(FloatBytes({2.0f}), 4), false, kNone},
        SInitializerCase{"mat3 m = mat3(1.0);", true, Repeat(FloatBytes({1.0f}), 9), false, kNone},
        SInitializerCase{"mat4 m = mat4(1.0);", true, Repeat(FloatBytes({1.0f}), 16), false, kNone},
        SInitializerCase{"ivec3 i = ivec3(-1);", true, IntBytes({-1, -1, -1}), false, kNone},
        SInitializerCase{"vec3 v = vec3((0.5));", true, Repeat(FloatBytes({0.5f}), 3), false, kNone},
        // Wrong counts, nested constructors, names and bad numbers fail
        // without a message of their own.
        SInitializerCase{"vec4 c = vec4(1.0, 2.0);", false, {}, false, kNone},
        SInitializerCase{"vec2 c = vec2(1.0, 2.0, 3.0);", false, {}, false, kNone},
        SInitializerCase{"vec4 c = vec4();", false, {}, false, kNone},
        SInitializerCase{"vec4 c = vec4(vec2(1, 2), 3, 4);", false, {}, false, kNone},
        SInitializerCase{"vec2 c = vec2(vec2(1, 2));", false, {}, false, kNone},
        SInitializerCase{"vec3 c = vec3(1.0, x, 2.0);", false, {}, false, kNone},
        SInitializerCase{"int i = int(99999999999);", false, {}, false, kNone},
        SInitializerCase{"vec2 v = vec2(-(1.0 + 2.0));", false, {}, false, kNone},
        SInitializerCase{"bool b = bool(1);", false, {}, false, kNone},
        SInitializerCase{"Texture2D t = Texture2D(1);", false, {}, false, kNone},
        SInitializerCase{"Foo x = Foo(1);", false, {}, false, kNone}));

// The result goes to boolValue and not into the data bytes. The false row can still be told from a
// plain "bool b;", which leaves four zero bytes, because with an initialiser the data must be
// empty.
INSTANTIATE_TEST_SUITE_P(Booleans, InitializerTest,
                         ::testing::Values(SInitializerCase{"bool b = true;", true, {}, true, kNone},
                                           SInitializerCase{"bool b = false;", true, {}, false, kNone},
                                           // The declared type is not checked; the data stay empty.
                                           SInitializerCase{"int i = true;", true, {}, true, kNone},
                                           SInitializerCase{"vec3 v = true;", true, {}, true, kNone},
                                           SInitializerCase{"Foo x = true;", false, {}, false, kNone}));

// Products, comparisons, member and index access, strings and chained assignments are refused
// without a message. This differs from sums and differences, where "1 + 1" is accepted and gives
// its leading 1, so the kind of operator decides and not whether the operands are constant.
INSTANTIATE_TEST_SUITE_P(
    Rejected, InitializerTest,
    ::testing::Values(SInitializerCase{"int x = y = 1;", false, {}, false, kNone},
                      SInitializerCase{"int x = 2 * 3;", false, {}, false, kNone},
                      SInitializerCase{"int x = 6 / 3;", false, {}, false, kNone},
                      SInitializerCase{"int x = a.b;", false, {}, false, kNone},
                      SInitializerCase{"int x = a[0];", false, {}, false, kNone},
                      SInitializerCase{"int x = \"1\";", false, {}, false, kNone},
                      SInitializerCase{"int x = 1 < 2;", false, {}, false, kNone},
                      SInitializerCase{"float k[3] = float[3](1.0, 2.0, 3.0);", false, {}, false, kNone}));

// The declaration first fills the data with zeros. If the initialiser appended to them, vec2 would
// end with 16 bytes, so comparing with exactly two floats shows that the zeros were dropped.
TEST(Evaluator, InitialiserReplacesTheZeroedDeclarationData) {
    const SEvaluation withValue = Evaluate("vec2 v = vec2(3.0);");
    EXPECT_TRUE(withValue.ok);
    EXPECT_EQ(withValue.value->data, Repeat(FloatBytes({3.0f}), 2));
    EXPECT_EQ(withValue.value->byteSize, 8u);
    EXPECT_EQ(withValue.value->name, "v");

    const SEvaluation withBool = Evaluate("vec2 v = true;");
    // A boolean initialiser also drops the eight zero bytes of the vec2 but puts nothing in their
    // place.
    EXPECT_TRUE(withBool.value->data.empty());
}

TEST(Evaluator, SemanticWithInitialiser) {
    // The assignment decides: a semantic outside the table leaves -1 without
    // failing the statement.
    const SEvaluation unknown = Evaluate("vec3 n : VS_NORMALS = vec3(0.0);");
    EXPECT_TRUE(unknown.ok);
    EXPECT_EQ(unknown.value->semantic, kNoSemantic);
    // The declaration beneath the unknown semantic is still written in full, and the initialiser's
    // bytes land in the data as usual.
    EXPECT_EQ(unknown.value->type, EShaderDataType::Vec3);
    EXPECT_EQ(unknown.value->data, Repeat(FloatBytes({0.0f}), 3));

    // With a semantic from the table, the same shape of statement keeps the semantic, the name and
    // the initialiser together in one value.
    const SEvaluation known = Evaluate("vec4 c : FS_COLOR = vec4(1.0);");
    EXPECT_TRUE(known.ok);
    EXPECT_EQ(known.value->semantic, ESemantic::FS_COLOR);
    EXPECT_EQ(known.value->name, "c");
}

// Walks the parsed tree by hand and evaluates single nodes to see what each puts in the text
// output. Type and name nodes return their own text, while the semantic node and the whole
// statement return an empty one.
TEST(Evaluator, TextIsTheOwnTextOfNamesAndTypesOnly) {
    const auto statement = ParseStatement("vec3 n : VS_NORMAL;");
    ASSERT_TRUE(statement);
    const auto declaration = statement->left->left;  // under the semantic declaration
    ASSERT_EQ(declaration->type, ENodeType::NODE_VAR_DECL);
    CShaderGenerator generator;
    auto value = std::make_shared<SCustomShaderValue>();
    // A non-empty start value shows whether the call really sets the text. An empty start could
    // not tell clearing from leaving it alone.
    std::string text = "stale";
    EXPECT_TRUE(generator.AnalyseASTAsShaderValue(text, declaration->left, value));
    EXPECT_EQ(text, "vec3");
    EXPECT_TRUE(generator.AnalyseASTAsShaderValue(text, declaration->right, value));
    EXPECT_EQ(text, "n");
    // The right child of the semantic declaration holds the semantic. It gives no text, and its
    // effect is found in the value instead, as checked below.
    EXPECT_TRUE(generator.AnalyseASTAsShaderValue(text, statement->left->right, value));
    EXPECT_EQ(text, "");
    EXPECT_EQ(value->semantic, ESemantic::VS_NORMAL);
    // The previous call left the text empty, so it has to be made stale again before the
    // statement's own clearing can be observed.
    text = "stale";
    EXPECT_TRUE(generator.AnalyseASTAsShaderValue(text, statement, value));
    EXPECT_EQ(text, "");
}

// Feeds hand-built trees to the evaluator, covering null, kinds without a meaning here and nodes
// lacking children. These calls must not dereference a missing child.
TEST(Evaluator, NodesOutsideTheParsersShapes) {
    CShaderGenerator generator;
    auto value = std::make_shared<SCustomShaderValue>();
    std::string text = "stale";
    // A null node counts as success and still clears the text, so a caller may pass an optional
    // child without checking it first.
    EXPECT_TRUE(generator.AnalyseASTAsShaderValue(text, nullptr, value));
    EXPECT_EQ(text, "");

    // An untyped node and a kind outside the enumeration declare nothing.
    for (const ENodeType kind : {ENodeType::NODE_NONE, static_cast<ENodeType>(45), static_cast<ENodeType>(0),
                                 ENodeType::NODE_STRUCT, ENodeType::NODE_ARR_INIT}) {
        auto node = std::make_shared<SASTNode>();
        node->type = kind;
        // The kind is streamed as a number because one loop covers several kinds and the failure
        // output would otherwise not tell which one it was.
        EXPECT_TRUE(generator.AnalyseASTAsShaderValue(text, node, value)) << static_cast<int>(kind);
    }
    // A statement without an operand is accepted; an assignment without a
    // value is not.
    auto statement = std::make_shared<SASTNode>();
    statement->type = ENodeType::NODE_STATEMENT;
    EXPECT_TRUE(generator.AnalyseASTAsShaderValue(text, statement, value));
    auto assignment = std::make_shared<SASTNode>();
    assignment->type = ENodeType::NODE_ASSIGN;
    EXPECT_FALSE(generator.AnalyseASTAsShaderValue(text, assignment, value));
    // One value and one generator are used throughout the test, so these two checks at the end
    // cover all the calls above.
    EXPECT_EQ(value->type, kNoType);
    EXPECT_TRUE(Messages(generator).empty());
}

// The conversion of number texts, byte for byte.
struct SConversionCase {
    EShaderDataType type;
    // A std::string and not a plain character pointer, because some rows build their digits by
    // concatenation.
    std::string text;
    bool ok;
    std::vector<uint8_t> bytes;
};

// The quotes make an empty text or leading blanks visible in the failure output. The type is
// printed as its number.
std::ostream& operator<<(std::ostream& out, const SConversionCase& c) {
    return out << static_cast<int>(c.type) << " \"" << c.text << "\"";
}

class ConversionTest : public ::testing::TestWithParam<SConversionCase> {};

// Calls ReadNumFromType directly. Success must append exactly the four expected bytes, and failure
// must leave the vector as it was.
TEST_P(ConversionTest, AppendsFourLittleEndianBytesOrLeavesDataUnchanged) {
    const SConversionCase& c = GetParam();
    CShaderGenerator generator;
    // The leading byte is a marker. It reveals a conversion that overwrites or clears the vector
    // when it should append, which an empty start would hide.
    std::vector<uint8_t> data = {0xAB};
    EXPECT_EQ(generator.ReadNumFromType(c.type, c.text, data), c.ok);
    std::vector<uint8_t> expected = {0xAB};
    // In failing rows the expected vector stays at the marker alone, so the row's bytes are not
    // used.
    if (c.ok) {
        expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
    }
    EXPECT_EQ(data, expected);
}

// The largest finite float as a whole number. These limits are spelled out in digits because the
// reader stops at an exponent: "1e5" gives 1.
const std::string kFloatMax = "340282346638528859811704183484516925440";
// 1e-38, a subnormal float, and the smallest normal float.
const std::string kFloatSubnormal = "0." + std::string(37, '0') + "1";
const std::string kFloatMin = "0." + std::string(37, '0') + "117549435082228750797";

// Reading takes optional blanks, one optional sign and then digits, and stops at the first other
// character. So "1+2" gives 1, while "--1" and ".5" have no digit where one is needed and fail.
// The value decides overflow and not the length: a long run of leading zeros before 12 is fine.
// 305419896 is 0x12345678, stored as 78 56 34 12.
INSTANTIATE_TEST_SUITE_P(
    Int, ConversionTest,
    ::testing::Values(SConversionCase{EShaderDataType::Int, "42", true, {0x2A, 0x00, 0x00, 0x00}},
                      SConversionCase{EShaderDataType::Int, "-1", true, {0xFF, 0xFF, 0xFF, 0xFF}},
                      SConversionCase{EShaderDataType::Int, "305419896", true, {0x78, 0x56, 0x34, 0x12}},
                      SConversionCase{EShaderDataType::Int, " \t7", true, IntBytes({7})},
                      SConversionCase{EShaderDataType::Int, "+3", true, IntBytes({3})},
                      SConversionCase{EShaderDataType::Int, "1.5", true, IntBytes({1})},
                      SConversionCase{EShaderDataType::Int, "1+2", true, IntBytes({1})},
                      SConversionCase{EShaderDataType::Int, "2--1", true, IntBytes({2})},
                      SConversionCase{EShaderDataType::Int, "0000000000000000000000012", true,
                                      IntBytes({12})},
                      SConversionCase{EShaderDataType::Int, "2147483647", true, IntBytes({2147483647})},
                      SConversionCase{EShaderDataType::Int, "-2147483648", true, {0x00, 0x00, 0x00, 0x80}},
                      SConversionCase{EShaderDataType::Int, "2147483648", false, {}},
                      SConversionCase{EShaderDataType::Int, "-2147483649", false, {}},
                      SConversionCase{EShaderDataType::Int, "99999999999999999999999999", false, {}},
                      SConversionCase{EShaderDataType::Int, "--1", false, {}},
                      SConversionCase{EShaderDataType::Int, "-(1+2)", false, {}},
                      SConversionCase{EShaderDataType::Int, "+-1", false, {}},
                      SConversionCase{EShaderDataType::Int, ".5", false, {}},
                      SConversionCase{EShaderDataType::Int, "-", false, {}},
                      SConversionCase{EShaderDataType::Int, "", false, {}},
                      SConversionCase{EShaderDataType::Int, "x1", false, {}}));

// 1.5 is 0x3FC00000, stored as 00 00 C0 3F. A point may lack digits on one side but not on both,
// so ".5" and "5." are read and "." is refused. Only plain decimals count: "0x10" gives the 0
// before the x, and "inf" and "nan" are refused. Sixty zeros after the point are an exact zero and
// accepted, whereas a 1 behind them is a range error.
INSTANTIATE_TEST_SUITE_P(
    Float, ConversionTest,
    ::testing::Values(SConversionCase{EShaderDataType::Float, "1.5", true, {0x00, 0x00, 0xC0, 0x3F}},
                      SConversionCase{EShaderDataType::Float, "3", true, FloatBytes({3.0f})},
                      SConversionCase{EShaderDataType::Float, "-0.25", true, FloatBytes({-0.25f})},
                      SConversionCase{EShaderDataType::Float, ".5", true, FloatBytes({0.5f})},
                      SConversionCase{EShaderDataType::Float, "5.", true, FloatBytes({5.0f})},
                      SConversionCase{EShaderDataType::Float, "0.1", true, FloatBytes({0.1f})},
                      SConversionCase{EShaderDataType::Float, "1.2.3", true, FloatBytes({1.2f})},
                      SConversionCase{EShaderDataType::Float, "1e5", true, FloatBytes({1.0f})},
                      SConversionCase{EShaderDataType::Float, "1-(2+3)", true, FloatBytes({1.0f})},
                      SConversionCase{EShaderDataType::Float, kFloatMax, true, FloatBytes({FLT_MAX})},
                      SConversionCase{EShaderDataType::Float, "-" + kFloatMax, true, FloatBytes({-FLT_MAX})},
                      SConversionCase{EShaderDataType::Float, kFloatMax + "0", false, {}},
                      SConversionCase{EShaderDataType::Float, "0." + std::string(60, '0') + "1", false, {}},
                      // Below the smallest normal float is a range error too,
                      // even where a subnormal could hold the value.
                      SConversionCase{EShaderDataType::Float, kFloatSubnormal, false, {}},
                      SConversionCase{EShaderDataType::Float, "-" + kFloatSubnormal, false, {}},
                      SConversionCase{EShaderDataType::Float, kFloatMin, true, FloatBytes({FLT_MIN})},
                      SConversionCase{EShaderDataType::Float, "-" + kFloatMin, true, FloatBytes({-FLT_MIN})},
                      SConversionCase{EShaderDataType::Float, "0." + std::string(60, '0'), true,
                                      FloatBytes({0.0f})},
                      SConversionCase{EShaderDataType::Float, ".", false, {}},
                      SConversionCase{EShaderDataType::Float, "-.", false, {}},
                      SConversionCase{EShaderDataType::Float, "--1", false, {}},
                      SConversionCase{EShaderDataType::Float, "-(1+2)", false, {}},
                      SConversionCase{EShaderDataType::Float, "inf", false, {}},
                      SConversionCase{EShaderDataType::Float, "nan", false, {}},
                      SConversionCase{EShaderDataType::Float, "0x10", true, FloatBytes({0.0f})},
                      SConversionCase{EShaderDataType::Float, "", false, {}}));

// None of these types is converted from a single number text, Bool included, and the vector stays
// unchanged. Vectors get their components through ReadNumFromFunc instead.
INSTANTIATE_TEST_SUITE_P(OtherTypes, ConversionTest,
                         ::testing::Values(SConversionCase{EShaderDataType::Bool, "1", false, {}},
                                           SConversionCase{EShaderDataType::Vec2, "1.0", false, {}},
                                           SConversionCase{EShaderDataType::IVec2, "1", false, {}},
                                           SConversionCase{EShaderDataType::Sampler2D, "1", false, {}},
                                           SConversionCase{kNoType, "1", false, {}}));

// Shows that ReadNumFromFunc does not roll back. The first argument is already in the vector when
// x fails, so a caller has to check the result before it uses the data.
TEST(Evaluator, ConstructorKeepsTheBytesBeforeAFailingArgument) {
    const auto call = ParseInitializer("vec3(1.0, x, 2.0)");
    ASSERT_TRUE(call);
    CShaderGenerator generator;
    std::vector<uint8_t> data;
    // The children of the call node are its arguments. The callee's name is not passed along,
    // which is why the type has to be given separately.
    EXPECT_FALSE(generator.ReadNumFromFunc(EShaderDataType::Vec3, call->children, data));
    EXPECT_EQ(data, FloatBytes({1.0f}));
}

// A single argument fills every component, so one parsed call can reveal each type's component
// count through the number of bytes written.
TEST(Evaluator, ConstructorComponentCountsFollowTheDeclaredType) {
    struct SCountCase {
        EShaderDataType type;
        int count;  // 0: not constructible
    };
    const SCountCase cases[] = {
        {EShaderDataType::Int, 1},         {EShaderDataType::IVec2, 2},
        {EShaderDataType::IVec3, 3},       {EShaderDataType::IVec4, 4},
        {EShaderDataType::Float, 1},       {EShaderDataType::Vec2, 2},
        {EShaderDataType::Vec3, 3},        {EShaderDataType::Vec4, 4},
        {EShaderDataType::Mat2, 4},        {EShaderDataType::Mat3, 9},
        {EShaderDataType::Mat4, 16},       {EShaderDataType::Void, 0},
        {EShaderDataType::Bool, 0},        {EShaderDataType::Sampler2D, 0},
        {EShaderDataType::SamplerCube, 0}, {kNoType, 0},
    };
    // The literal 2 can be read both as an int and as a float, so the same arguments serve all the
    // constructible types.
    const auto call = ParseInitializer("f(2)");
    ASSERT_TRUE(call);
    CShaderGenerator generator;
    for (const SCountCase& c : cases) {
        // Adds the type's number to any failure inside the loop, since the expectations are the
        // same for every row.
        SCOPED_TRACE(static_cast<int>(c.type));
        std::vector<uint8_t> data;
        // A count of 0 means that the call must fail, and the size check below then demands that
        // no bytes were written. For Mat3 it demands 9 * 4 = 36.
        EXPECT_EQ(generator.ReadNumFromFunc(c.type, call->children, data), c.count != 0);
        EXPECT_EQ(data.size(), static_cast<size_t>(c.count) * 4);
    }
}

// Evaluates and prints long and deeply nested expressions on a stack of limited size, so that
// recursion using too much stack per level is caught here.
TEST(Evaluator, DeepestTreesTheParserAcceptsFitASmallStack) {
    // A long chain of sums and a deep nest of parenthesised differences.
    std::string chain = "1";
    // Built alongside the expression but without blanks, as OutputNumberASTText prints it: "1 + 2"
    // in the source becomes "1+2".
    std::string chainText = "1";
    for (int i = 2; i <= 150; ++i) {
        chain += " + " + std::to_string(i);
        chainText += "+" + std::to_string(i);
    }
    std::string nest = "6 - 7";
    std::string nestText = "6-7";
    for (int i = 0; i < 60; ++i) {
        // Each round wraps the previous text as the right operand. The first gives "1 - (6 - 7)",
        // and the brackets must survive printing because subtraction is not associative.
        nest = "1 - (" + nest + ")";
        nestText = "1-(" + nestText + ")";
    }
    for (const auto& [expression, text] :
         {std::make_pair(chain, chainText), std::make_pair(nest, nestText)}) {
        const auto statement = ParseStatement("int x = " + expression + ";");
        ASSERT_TRUE(statement);
        // The results live outside the lambda. It only fills them in, and the expectations run
        // afterwards on the normal stack.
        bool ok = false;
        std::string numberText;
        auto value = std::make_shared<SCustomShaderValue>();
        // Parsing is done before this point, so the limited stack has to hold only the generator,
        // the evaluation and the printing.
        testsupport::RunOnStack(testsupport::kHostStackBytes, [&] {
            CShaderGenerator generator;
            std::string scratch;
            ok = generator.AnalyseASTAsShaderValue(scratch, statement, value) &&
                 generator.OutputNumberASTText(numberText, statement->left->right, kNoParent);
        });
        EXPECT_TRUE(ok);
        EXPECT_EQ(numberText, text);
        // Both expressions begin with 1, and only the leading number is read, so the stored value
        // is 1 however long the rest is.
        EXPECT_EQ(value->data, IntBytes({1}));
    }
}

TEST(Evaluator, TypeAndSemanticLookupsWriteOnlyOnAHit) {
    CShaderGenerator generator;
    const auto& tables = generator.GetCommonCompileParam();
    EShaderDataType type = kNoType;
    // A size that differs from the expected 36, so the check after the first lookup proves that
    // the size was written.
    size_t size = 99;
    EXPECT_TRUE(generator.ReadTypeFromText("mat3", type, size, tables));
    EXPECT_EQ(type, EShaderDataType::Mat3);
    EXPECT_EQ(size, 36u);
    // The differing capital makes this a miss. Type and size must still hold what the mat3 lookup
    // wrote, so a caller cannot detect a miss from the outputs and has to use the result.
    EXPECT_FALSE(generator.ReadTypeFromText("Mat3", type, size, tables));
    EXPECT_EQ(type, EShaderDataType::Mat3);
    EXPECT_EQ(size, 36u);

    ESemantic semantic = kNoSemantic;
    EXPECT_TRUE(generator.ReadSemanticFromText("FS_DEPTH", semantic, tables));
    EXPECT_EQ(semantic, ESemantic::FS_DEPTH);
    // The lookup needs the whole name: matching only the start would take FS_COLOR10 for a shorter
    // FS_COLOR name. The earlier FS_DEPTH must remain.
    EXPECT_FALSE(generator.ReadSemanticFromText("FS_COLOR10", semantic, tables));
    EXPECT_EQ(semantic, ESemantic::FS_DEPTH);
    // The lookups report nothing themselves on a miss, so any message is left to their caller.
    EXPECT_TRUE(Messages(generator).empty());
}

// A host that passes no tables gets the generator's own.
TEST(Evaluator, NullTablesReadTheGeneratorsOwn) {
    CShaderGenerator generator;
    EShaderDataType type = kNoType;
    size_t size = 0;
    // With null tables the lookup must find the same entries as with the generator's own: vec4 at
    // 4 * 4 = 16 bytes here, and the semantic below.
    EXPECT_TRUE(generator.ReadTypeFromText("vec4", type, size, nullptr));
    EXPECT_EQ(type, EShaderDataType::Vec4);
    EXPECT_EQ(size, 16u);
    ESemantic semantic = kNoSemantic;
    EXPECT_TRUE(generator.ReadSemanticFromText("FS_DEPTH", semantic, nullptr));
    EXPECT_EQ(semantic, ESemantic::FS_DEPTH);
}

}  // namespace
}  // namespace shaderengine::generatortest

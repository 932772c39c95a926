// Program bodies: functions with their parameter lists, structs, global
// statements and the directives a program keeps (defines, includes,
// precisions), with the messages of each failure.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ParserTestSupport.h"
#include "compiler/CCommonCompileParam.h"
#include "compiler/CShaderParser.h"
#include "compiler/CTokenStorage.h"
#include "support/CaseLabel.h"

namespace {

using namespace parsertest;
using gcommon::EShaderDataType;
using shaderengine::EPreprocessorType;
using Messages = std::vector<std::string>;

// Messages are recorded from the innermost failure outwards, so these two texts close each
// expected list: first the program that could not be read, then the library around it.
const std::string kProgram = "Failed to read shader program.\n";
const std::string kLibrary = "Failed to read NUVLLib.\n";

// The source mixes globals, structs and functions on purpose. Each list must keep source order
// among its own items, so the globals at indexes 0, 1 and 2 come from the first, fourth and
// seventh lines.
TEST(ParserProgramTest, ItemsGoToTheirLists) {
    const auto program = LibraryProgram(
        "float g = 1.0;\n"
        "struct A { float x; };\n"
        "void main() { }\n"
        "S s;\n"
        "struct B { vec3 y; a = 1; };\n"
        "vec3 f(vec3 v) { return v; }\n"
        "x = 2;\n");
    // LibraryProgram returns null when the text does not compile, so this has to be an ASSERT: the
    // lines below dereference the result.
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->globals.size(), 3u);
    EXPECT_EQ(Shape(program->globals[0]), "(STMT (= (DECL T:float g) #1.0))");
    // Two names without "(" declare a global of a struct type.
    EXPECT_EQ(Shape(program->globals[1]), "(STMT (DECL T:S s))");
    EXPECT_EQ(Shape(program->globals[2]), "(STMT (= x #2))");
    ASSERT_EQ(program->structs.size(), 2u);
    EXPECT_EQ(Shape(program->structs[0]), "(STRUCT:A (STMT (DECL T:float x)))");
    // Members are ordinary statements.
    EXPECT_EQ(Shape(program->structs[1]), "(STRUCT:B (STMT (DECL T:vec3 y)) (STMT (= a #1)))");
    ASSERT_EQ(program->functions.size(), 2u);
    EXPECT_EQ(program->functions[0]->name, "main");
    EXPECT_EQ(program->functions[1]->name, "f");
}

// A program body takes control flow at the top level too. In the IF shape the two "_" are the null
// left and right slots before the condition; for (;;) has no slot filled at all, so FOR prints
// only its child.
TEST(ParserProgramTest, AnyStatementIsAGlobal) {
    const auto program = LibraryProgram("{ a; }\nif (a) b;\nfor (;;) c;\nreturn d;\n");
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->globals.size(), 4u);
    EXPECT_EQ(Shape(program->globals[0]), "(BLOCK (STMT a))");
    EXPECT_EQ(Shape(program->globals[1]), "(IF _ _ a (STMT b))");
    EXPECT_EQ(Shape(program->globals[2]), "(FOR (STMT c))");
    EXPECT_EQ(Shape(program->globals[3]), "(RETURN d)");
}

// Covers the return type, name, parameters and body of a function. Light and S are not declared in
// this text, which shows that the parser accepts unknown names as types.
TEST(ParserProgramTest, FunctionParts) {
    const auto program = LibraryProgram(
        "void main() { }\n"
        "float one() return 1.0;\n"
        "Light make(vec3 a, float b[2] : FS_COLOR, float c = 1.0, S s) { }\n");
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->functions.size(), 3u);
    const auto& main = *program->functions[0];
    EXPECT_EQ(main.returnType, "void");
    EXPECT_EQ(main.name, "main");
    EXPECT_TRUE(main.params.empty());
    EXPECT_EQ(Shape(main.body), "(BLOCK)");
    // A body need not be a block: a single statement after the parameter list is stored as the
    // body itself, with no BLOCK around it.
    EXPECT_EQ(Shape(program->functions[1]->body), "(RETURN #1.0)");
    const auto& make = *program->functions[2];
    EXPECT_EQ(make.returnType, "Light");
    ASSERT_EQ(make.params.size(), 4u);
    EXPECT_EQ(Shape(make.params[0]), "(EXPR (DECL T:vec3 a))");
    // The wrappers nest in the order they are written: the declaration is innermost, the array
    // size 2 goes around it, and the semantic goes around both. A default value, as in the next
    // parameter, makes the declaration the left side of an assignment.
    EXPECT_EQ(Shape(make.params[1]), "(EXPR (SEM_DECL (ARR_DECL (DECL T:float b) #2) S:FS_COLOR))");
    EXPECT_EQ(Shape(make.params[2]), "(EXPR (= (DECL T:float c) #1.0))");
    EXPECT_EQ(Shape(make.params[3]), "(EXPR (DECL T:S s))");
}

// Repeated includes collapse into one entry and the order of the lines is lost, because the names
// are held in a std::set. A bare word is stored just like a quoted path.
TEST(ParserProgramTest, IncludesAreASet) {
    const auto library =
        LibraryProgram("#include \"B/Lib\"\n#include \"A/Lib\"\n#include \"B/Lib\"\n#include Name\n");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->includes, (std::set<std::string>{"A/Lib", "B/Lib", "Name"}));

    const SCompiled shader = Compile(
        "#version 1\nnuvl \"S\" { pass Geometry_Opaque { shader vertex {\n#include \"NUVLCore/Lighting\"\n"
        "#include \"NUVLCore/Lighting\"\n} } }");
    ASSERT_TRUE(shader.ok);
    const auto& program =
        std::get<1>(shader.shader->passes[0])->shaders.at(gcommon::EShaderStage::Vertex)->program;
    // The stage's text names only NUVLCore/Lighting, yet NUVLCore/Common is in the set: a shader
    // stage receives it without asking. The library program above gets no such extra entry.
    EXPECT_EQ(program->includes, (std::set<std::string>{"NUVLCore/Common", "NUVLCore/Lighting"}));
}

// Defines, unlike includes, are not merged: a repeated name keeps its own record, so five lines
// give five entries in the order written.
TEST(ParserProgramTest, DefinesKeepEveryLineInSourceOrder) {
    const auto kept =
        LibraryProgram("#define B 1\n#define A 2\n#define B 1\n#define F(x) x\n#define ONLY_NAME\n");
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->defines.size(), 5u);
    EXPECT_EQ(Shape(kept->defines[0]->args[0]), "B");
    EXPECT_EQ(Shape(kept->defines[1]->args[0]), "A");
    // This compares pointers, not contents. Both lines read "#define B 1", and they must still be
    // two separate records.
    EXPECT_NE(kept->defines[0], kept->defines[2]);
    // With no space before the parenthesis, F(x) is read as a call, which becomes the first
    // argument, and the replacement x is the second. DirectiveArguments below shows what a space
    // changes.
    EXPECT_EQ(Shape(kept->defines[3]->args[0]), "(CALL:F x)");
    EXPECT_EQ(Shape(kept->defines[3]->args[1]), "x");
    ASSERT_EQ(kept->defines[4]->args.size(), 1u);
    EXPECT_EQ(kept->defines[4]->type, EPreprocessorType::Define);
    EXPECT_EQ(kept->defines[4]->directive, "define");
}

TEST(ParserProgramTest, PrecisionPragmas) {
    const auto program = LibraryProgram(
        "#pragma precision highp float\n"
        "#pragma precision lowp float\n"
        "#pragma precision mediump Texture2D\n"
        "#pragma precision lowp sampler2D\n"
        "#pragma precision high vec2\n"
        "#pragma precision highp foo\n"
        "#pragma precision highp vec3 extra\n"
        "#pragma precisions highp vec4\n"
        "#pragma \"precision\" \"lowp\" \"mat4\"\n"
        "#pragma nuvl_enabled_extension instance_data_map\n");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->precisions,
              (std::map<EShaderDataType, std::string>{{EShaderDataType::Float, "highp"},
                                                      {EShaderDataType::Sampler2D, "mediump"},
                                                      {EShaderDataType::Mat4, "lowp"}}));
}

// These directives are accepted and leave nothing behind, and conditionals need not be paired: the
// #ifdef, #ifndef and #if here share a single #endif. The Z after #endif matters, since a bare
// #endif fails in the Directives cases below.
TEST(ParserProgramTest, OtherDirectivesAreDropped) {
    const auto program =
        LibraryProgram("#ifdef X\n#ifndef Y\n#if 1\n#elif 2\n#else X\n#endif Z\n#version 2\n");
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->defines.empty());
    EXPECT_TRUE(program->includes.empty());
    EXPECT_TRUE(program->globals.empty());
}

// Directive arguments are expressions read up to the end of the line, where
// the line break is the one before the next argument.
TEST(ParserProgramTest, DirectiveArguments) {
    // The space in "F (x)" makes two arguments, a name and a parenthesised x, instead of a call.
    // In the same way "N -1" is a name and a negative number, not a subtraction. An operator still
    // waiting for its right side reads on past the line break, so SUM gets 1 + 2 from two lines.
    const auto program = LibraryProgram(
        "#define F (x)\n"
        "#define N -1\n"
        "#define SUM 1 +\n  2\n"
        "#define PAIR a b\n");
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->defines.size(), 4u);
    ASSERT_EQ(program->defines[0]->args.size(), 2u);
    EXPECT_EQ(Shape(program->defines[0]->args[0]), "F");
    EXPECT_EQ(Shape(program->defines[0]->args[1]), "x^");
    ASSERT_EQ(program->defines[1]->args.size(), 2u);
    // A leading minus is stored as a subtraction whose left side is a number node with empty text,
    // which prints as a lone "#".
    EXPECT_EQ(Shape(program->defines[1]->args[1]), "(- # #1)");
    ASSERT_EQ(program->defines[2]->args.size(), 2u);
    EXPECT_EQ(Shape(program->defines[2]->args[1]), "(+ #1 #2)");
    EXPECT_EQ(program->defines[3]->args.size(), 3u);
}

// One failing body with its complete message list. The cases below fill it as an aggregate, so the
// label of the base comes first, then body, then messages; reordering the fields would break them.
struct SFailure : testsupport::SLabelledCase {
    std::string body;
    Messages messages;
};

class ParserProgramFailureTest : public testing::TestWithParam<SFailure> {};

// The whole list is compared, so an additional, missing or reordered message fails the case as
// well.
TEST_P(ParserProgramFailureTest, Messages) {
    const SFailure& param = GetParam();
    const SCompiled compiled = CompileLibrary(param.body);
    EXPECT_FALSE(compiled.ok);
    EXPECT_EQ(compiled.messages, param.messages) << param.label;
}

// Joins the messages of one case to a shared ending. The first list is taken by value and
// extended, so the constants passed as rest stay unchanged for the next case.
Messages Then(Messages first, const Messages& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// Shared endings, one for each kind of item that can fail. They copy kProgram and kLibrary during
// static initialisation, which runs from top to bottom within a file, so they must stay below
// those two.
const Messages kFunctionEnd = {"Failed to read function.\n", kProgram, kLibrary};
const Messages kStructEnd = {"Failed to read struct declaration.\n", kProgram, kLibrary};
const Messages kDirectiveEnd = {"Failed to read preprocessor.\n", kProgram, kLibrary};
const Messages kGlobalEnd = {"Failed to read global variable.\n", kProgram, kLibrary};

INSTANTIATE_TEST_SUITE_P(
    Items, ParserProgramFailureTest,
    testing::Values(
        SFailure{"function without body", "float f(float a);",
                 Then({"Unexpected token: ;\n", Located("Lib", 4, "float f(float a);")}, kFunctionEnd)},
        SFailure{"value type as function name", "float vec2() { }",
                 Then({"Unexpected token: vec2\n", Located("Lib", 4, "float vec2() { }")}, kFunctionEnd)},
        SFailure{"parameters without comma", "void f(float a float b) { }",
                 Then({"Unexpected token: float\n", Located("Lib", 4, "void f(float a float b) { }")},
                      kFunctionEnd)},
        SFailure{"parameter without name", "void f(float) { }",
                 Then({"Unexpected token: )\n", Located("Lib", 4, "void f(float) { }")}, kFunctionEnd)},
        SFailure{"parameter list cut off", "void f(float a",
                 Then({"Unexpected token: }\n", Located("Lib", 4, "void f(float a")}, kFunctionEnd)},
        SFailure{"failing body", "void f()\n{\n\treturn;\n}",
                 Then({"Unexpected token: ;\n", Located("Lib", 6, "\treturn;")}, kFunctionEnd)},
        SFailure{"struct without semicolon", "struct S\n{\n\tfloat a;\n}\nfloat b;",
                 Then({"Unexpected token: float\n", Located("Lib", 7, "}")}, kStructEnd)},
        SFailure{"struct without name", "struct { float a; };",
                 Then({"Unexpected token: {\n", Located("Lib", 4, "struct { float a; };")}, kStructEnd)},
        SFailure{"struct without brace", "struct S float a; };",
                 Then({"Unexpected token: float\n", Located("Lib", 4, "struct S float a; };")}, kStructEnd)},
        SFailure{"failing struct member", "struct S { float a = ; };",
                 Then({"Unexpected token: ;\n", Located("Lib", 4, "struct S { float a = ; };")}, kStructEnd)},
        SFailure{"failing global", "float a = ;",
                 Then({"Unexpected token: ;\n", Located("Lib", 4, "float a = ;")}, kGlobalEnd)}));

// A directive without arguments has no unexpected token to report, so "Failed to read
// preprocessor." becomes the detail of the located message instead of a message of its own. That
// is why this case does not use kDirectiveEnd.
INSTANTIATE_TEST_SUITE_P(
    Directives, ParserProgramFailureTest,
    testing::Values(
        SFailure{"directive without arguments",
                 "#endif",
                 {Located("Lib", 4, "#endif", "Failed to read preprocessor.\n"), kProgram, kLibrary}},
        SFailure{"directive word apart from #", "# define X 1",
                 Then({"Unexpected token: define\n", Located("Lib", 4, "# define X 1")}, kDirectiveEnd)},
        // The comment takes the line break with it, so the next line's tokens
        // become arguments.
        SFailure{"comment at the end of a directive", "#define A 1 // one\nfloat b;",
                 Then({"Unexpected token: ;\n", Located("Lib", 5, "float b;")}, kDirectiveEnd)},
        SFailure{"failing argument", "#define A (1",
                 Then({"Unexpected token: }\n", Located("Lib", 4, "#define A (1")}, kDirectiveEnd)}));

// The tokenizer gives the directive kind only to the ten directive words; a
// token list made by hand with another word after "#" meets the parser's own
// check.
TEST(ParserProgramTest, UnknownDirectiveWord) {
    using shaderengine::ETokenType;
    // The tokens below point into the text held by the storage, so their offsets must match it:
    // "#" is at 0, "bogus" at 1 to 5, "1" at 7 and the line break at 8.
    auto storage = std::make_shared<shaderengine::CTokenStorage>("#bogus 1\n");
    const char* const text = storage->GetStartChara();
    storage->AddToken(ETokenType::Reserved, text, 1);
    storage->AddToken(ETokenType::Directive, text + 1, 5);
    storage->AddToken(ETokenType::Number, text + 7, 1);
    storage->AddToken(ETokenType::EndOfLine, text + 8, 1);
    storage->Optimize();
    auto status = std::make_shared<shaderengine::SCompileStatus>();
    shaderengine::CShaderParser parser(storage, status, std::make_shared<shaderengine::CCommonCompileParam>(),
                                       "Hand");
    shaderengine::ENUVLFileType fileType = shaderengine::ENUVLFileType::Shader;
    auto shader = std::make_shared<shaderengine::SAstNUVLDescriptor>();
    auto library = std::make_shared<shaderengine::SAstNUVLLibDescriptor>();
    EXPECT_FALSE(parser.Build(fileType, shader, library));
    // The first directive of a file is read as its version line, so the outer message speaks of
    // the version and not of a program or library.
    EXPECT_EQ(status->errorMessages,
              (Messages{Located("Hand", 1, "#bogus 1", "Unknown preprocessor directive: bogus\n"),
                        "Failed to read version preprocessor.\n"}));
}

// A directive on the last line of a text without a final line break reads a
// further argument at the end of the text, instead of its last one again.
TEST(ParserProgramTest, DirectiveAtTheEndOfTheText) {
    const SCompiled compiled = Compile("#version 1\nnuvllib \"Lib\"\n{\n#define A 1", "Lib");
    EXPECT_EQ(compiled.messages,
              Then({"Unexpected end of file.\n", Located("Lib", 4, "#define A 1")}, kDirectiveEnd));
}

// When the text ends with a line break, the cursor rests once on it after the
// last other token: an expectation there sees its text.
TEST(ParserProgramTest, TextEndingInALineBreak) {
    const SCompiled compiled = Compile("#version 1\nnuvllib \"Lib\"\n{\nvoid f(float a\n", "Lib");
    // The first line break in the expected message is the text of the unexpected token, and the
    // second one ends the message.
    EXPECT_EQ(compiled.messages,
              Then({"Unexpected token: \n\n", Located("Lib", 4, "void f(float a")}, kFunctionEnd));
}

// A program with an empty body, and a struct or a function that is the last
// item before the closing brace.
TEST(ParserProgramTest, EmptyAndMinimalBodies) {
    // An empty body must give a program with empty lists, not a null one, because null is how
    // LibraryProgram reports a failed compile.
    const auto empty = LibraryProgram("");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->globals.empty() && empty->structs.empty() && empty->functions.empty());
    EXPECT_NE(LibraryProgram("struct S { };"), nullptr);
    EXPECT_NE(LibraryProgram("void f() { }"), nullptr);
}

}  // namespace

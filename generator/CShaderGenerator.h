#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Export.h"
#include "compiler/CCommonCompileParam.h"
#include "compiler/SCompileStatus.h"
#include "compiler/ShaderAST.h"
#include "generator/CustomShaderRecords.h"

namespace shaderengine {

// The parse results that Build takes (compiler/NUVLDescriptors.h).
struct SAstNUVLDescriptor;
struct SAstNUVLLibDescriptor;

// Base class of the back ends. It owns the generation's message list, its own
// vocabulary tables and the description record that the GLSL back end fills,
// and it holds what both back ends share: the compile-time evaluation of
// declarations into typed values, the render parameters and variant keywords
// of a pass, and the rule that decides where a source parenthesis is printed.
// Its protected helpers do the rest of what the two targets do alike: the
// attribute and output-type checks with their messages, the stage's inputs
// and outputs, the define lines, the walk over included libraries and the way
// a line of generated text is started; where the targets differ, the helper
// takes the difference as an argument.
//
// The evaluator does not compute expressions: a sum or difference of number
// literals is passed on as text and read by its leading number.
//
// Error reporting, for this class and both back ends: an operation that fails
// returns false, and the false result travels straight up. A level appends a
// message through OutputError only when it knows something that the levels
// above it do not; an enclosing step may then add its summary line
// ("Failed to generate SubShader code.\n"), so the list reads innermost
// first. A `return false` without a message is deliberate: a missing block, a
// statement that declares nothing, an empty name or type keyword are reported
// by the summary line of the step that called it.
class NUVL_API CShaderGenerator {
public:
    CShaderGenerator();
    virtual ~CShaderGenerator();

    // A generator owns its status and tables; copies would share them.
    CShaderGenerator(const CShaderGenerator&) = delete;
    CShaderGenerator& operator=(const CShaderGenerator&) = delete;

    // Runs the back end over one parsed shader. Nothing is reset between calls:
    // messages and descriptor contents accumulate.
    bool Build(const std::shared_ptr<SAstNUVLDescriptor>& astDescriptor,
               const std::vector<gcommon::EVertexFormat>& vertexFormats,
               const std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>& libraries,
               const std::map<std::string, bool>& enabledKeywords);

    // The back end's work; the base generates nothing and succeeds.
    virtual bool GenerateShader(
        const std::shared_ptr<SAstNUVLDescriptor>& astDescriptor,
        const std::vector<gcommon::EVertexFormat>& vertexFormats,
        const std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>& libraries,
        const std::map<std::string, bool>& enabledKeywords);

    // Never null: the generator makes its status, tables and record itself.
    const std::shared_ptr<SCompileStatus>& GetCompileStatus() const;
    const std::shared_ptr<SCustomShaderDescriptor>& GetShaderDescriptor() const;
    const std::shared_ptr<CCommonCompileParam>& GetCommonCompileParam() const;

    // Appends the message as it is: no prefix, no line break.
    void OutputError(const std::string& message);

    // Says that the value's type cannot be declared in a section of a stage
    // ("Uniform", "Input", "Output").
    void OutputUnusableType(const SCustomShaderValue& value, const char* section);

    // Evaluates one statement or declaration into `value`. `text` receives the
    // node's own text for a type-name or identifier node and is empty
    // otherwise. Adds a message only for a bad constant name and for a number
    // that does not fit the declared type.
    bool AnalyseASTAsShaderValue(std::string& text, const std::shared_ptr<SASTNode>& node,
                                 std::shared_ptr<SCustomShaderValue>& value);

    // Overwrites the fields that the pass's render-parameter block sets.
    bool CreateRenderParam(SCustomShaderRenderParam& param, const std::shared_ptr<SASTRenderParam>& block);

    // Adds the keywords that the pass's variant block declares.
    bool CreateShaderVariant(SCustomShaderVariant& variant, const std::shared_ptr<SASTShaderVariant>& block);

    // Wraps `text` in parentheses when the source wrote them and the
    // expression is an operand of another node (parentType is not 0).
    std::string AddParentheses(const std::string& text, ENodeType parentType, bool parenthesized) const;

    // The read operations below add no message. Null tables stand for the
    // generator's own.

    bool ReadTypeFromText(const std::string& keyword, gcommon::EShaderDataType& type, size_t& byteSize,
                          const std::shared_ptr<CCommonCompileParam>& tables) const;
    bool ReadSemanticFromText(const std::string& name, ESemantic& semantic,
                              const std::shared_ptr<CCommonCompileParam>& tables) const;

    // The number literals of a sum or difference joined by "+" and "-",
    // without blanks; parenthesised operands keep their parentheses.
    bool OutputNumberASTText(std::string& text, const std::shared_ptr<SASTNode>& node,
                             ENodeType parentType) const;

    // Reads the leading number of `text` as an int or a float and appends its
    // four little-endian bytes. No number at the start, a value out of range
    // or another type: false, data unchanged.
    bool ReadNumFromType(gcommon::EShaderDataType type, const std::string& text,
                         std::vector<uint8_t>& data) const;

    // Constructor arguments: the component count comes from the declared type.
    bool ReadNumFromFunc(gcommon::EShaderDataType type,
                         const std::vector<std::shared_ptr<SASTNode>>& arguments,
                         std::vector<uint8_t>& data) const;
    bool ReadNumFromArgs(gcommon::EShaderDataType scalarType,
                         const std::vector<std::shared_ptr<SASTNode>>& arguments, int count,
                         std::vector<uint8_t>& data) const;

protected:
    // --- shared by both back ends ---

    // The vertex-format row of one checked attribute, with its value.
    struct SVertexAttribute {
        std::shared_ptr<SCustomShaderValue> value;
        CCommonCompileParam::VertexFormatRow row;
    };
    // The attributes of a vertex stage by vertex format, in format order.
    using VertexAttributes = std::map<gcommon::EVertexFormat, SVertexAttribute>;

    // Moves an indentation level by `step` (0 rebuilds only) and makes its
    // text one TAB per level, none for a level of 0 or below.
    static void StepIndent(int32_t& level, std::string& indentText, int32_t step);

    // Starts a line of generated text at the indentation of the moment:
    // `indentText` (one TAB per level), then `text`, which carries its own
    // line break when it ends the line.
    static void AppendIndented(std::string& out, const std::string& indentText, std::string_view text);

    // The lines "#" + directive + " " + name + "\n" of the stage program's
    // defines whose one argument is a plain name, in the order of the define
    // set. A define with a value or with parameters has been expanded by the
    // parser and prints nothing. `spell` gives a name as the target writes it;
    // null keeps it as written.
    static void AppendDefineLines(std::string& out, const std::string& indentText,
                                  const std::shared_ptr<SASTShaderProgram>& program,
                                  std::string (*spell)(const std::string&));

    // A pass's render parameters, from the pass defaults and its block, and its
    // variant keywords as its block declares them. Each adds the summary line
    // of its step after a failure ("Failed to generate RenderParam code.\n",
    // "Failed to generate ShaderVariant code.\n").
    bool CreatePassRenderParam(SCustomShaderRenderParam& param, const SASTShaderPassDescriptor& pass);
    bool CreatePassVariant(SCustomShaderVariant& variant, const SASTShaderPassDescriptor& pass);

    // Evaluates one statement into a freshly made value.
    bool EvaluateStatement(const std::shared_ptr<SASTNode>& statement,
                           std::shared_ptr<SCustomShaderValue>& value);
    // Evaluates the statements of a block in source order, appending one fresh
    // value per statement to `values`; the first failing statement ends it.
    bool EvaluateStatements(const std::vector<std::shared_ptr<SASTNode>>& statements,
                            std::vector<std::shared_ptr<SCustomShaderValue>>& values);

    // Evaluates an attribute block and records each attribute under its
    // vertex format. The checks of one attribute, in order, each false after
    // its message: its semantic has a vertex-format row; when `meshFormats` is
    // given, the mesh provides the format (the instance id comes from the draw
    // call and always passes); its type is the row's; no earlier attribute has
    // the format. Each evaluated value is appended to `evaluated`, when given,
    // before its checks.
    bool CollectVertexAttributes(const SASTShaderAttribute& block,
                                 const std::vector<gcommon::EVertexFormat>* meshFormats,
                                 VertexAttributes& byFormat,
                                 std::vector<std::shared_ptr<SCustomShaderValue>>* evaluated);

    // An output of `semantic` whose semantic has a fixed type (FS_DEPTH float,
    // FS_COLOR and VS_OUT_POSITION vec4) must have it: otherwise false after
    // the message. Any other value, and any other semantic, passes.
    bool CheckOutputType(const SCustomShaderValue& value, ESemantic semantic);

    // The stage program's input and output variables by name, for its printer:
    // the attributes of a vertex stage without blend index and blend weight
    // (which feed the skinning functions), the inputs of a fragment stage, and
    // the outputs of either; of two equal names the first stays. `io` is made
    // afresh; false when a statement fails to evaluate.
    bool CreateStageIO(gcommon::EShaderStage stage, const SASTShader& shader, std::shared_ptr<SShaderIO>& io);

    // Calls `print` with the name and program of each library that `program`
    // includes, in byte-wise order of the names; a name that no registered
    // library declares, or a library without a program, is skipped, and the
    // includes of a library are not followed. The first false ends the walk.
    using IncludedLibraryPrinter =
        std::function<bool(const std::string& name, const std::shared_ptr<SASTShaderProgram>& library)>;
    static bool ForEachIncludedLibrary(
        const std::shared_ptr<SASTShaderProgram>& program,
        const std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>& libraries,
        const IncludedLibraryPrinter& print);

    std::shared_ptr<SCompileStatus> compileStatus;
    std::shared_ptr<CCommonCompileParam> compileParam;
    std::shared_ptr<SCustomShaderDescriptor> shaderDescriptor;

private:
    template <typename Apply>
    bool ApplyEachStatement(const std::vector<std::shared_ptr<SASTNode>>& statements, Apply apply);
    bool AnalyseInitializer(const std::shared_ptr<SASTNode>& initializer,
                            std::shared_ptr<SCustomShaderValue>& value);
    bool ReadConstantInitializer(const std::shared_ptr<SASTNode>& initializer,
                                 std::shared_ptr<SCustomShaderValue>& value);
    bool ReadNumberInitializer(const std::shared_ptr<SASTNode>& initializer,
                               std::shared_ptr<SCustomShaderValue>& value);
};

}  // namespace shaderengine

/*
 * Turns a token sequence into the syntax tree of a shader or a library by recursive descent, one
 * reader per grammar rule. BeginReading picks the file kind, and pass, block and program readers
 * lead down to statements and expressions; readers return false after reporting, and each caller
 * may add its own summary line. Current token, macros, nesting depth and node counters are shared
 * state of the parser object. Macros are expanded while names and calls are read, so a define has
 * to be read before its use. Limits on nesting, tree height, node count and expansion bound the
 * work on any input.
 */
#include "compiler/CShaderParser.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace shaderengine {

// ===========================================================================
// The parser object, its messages and the token operations
// ===========================================================================

namespace {

const char* const kUnexpectedTokenDetail = "An unexpected token appeared.\n";

std::string LimitMessage(const char* what, size_t limit, const char* unit) {
    return std::string(what) + " exceeds the limit of " + std::to_string(limit) + " " + unit + ".\n";
}

// Whether a token's text equals a literal. The parser compares the current
// token with short literals all the time; this stays inline and stops at the
// first differing character.
inline bool TextIs(const std::string& text, const char* literal) {
    // Both ends are checked: "<=" against the literal "<" fails at the second character, where the
    // literal is used up, and "<" against "<=" fails after the loop, where the literal still has a
    // character left.
    for (const char c : text) {
        if (*literal == '\0' || *literal != c) {
            return false;
        }
        ++literal;
    }
    return *literal == '\0';
}

}  // namespace

// A null argument is replaced by a fresh object, an empty text in the case of the tokens, so the
// methods can use the three pointers without testing them. Messages put into a status made here
// are not seen by the caller.
CShaderParser::CShaderParser(const std::shared_ptr<CTokenStorage>& tokenStorage,
                             const std::shared_ptr<SCompileStatus>& compileStatus,
                             const std::shared_ptr<CCommonCompileParam>& compileParam,
                             const std::string& name)
    : compileStatus(compileStatus ? compileStatus : std::make_shared<SCompileStatus>()),
      compileParam(compileParam ? compileParam : std::make_shared<CCommonCompileParam>()),
      name(name),
      tokenStorage(tokenStorage ? tokenStorage : std::make_shared<CTokenStorage>(std::string())) {}

CShaderParser::~CShaderParser() = default;

// The node counters and the macros are members that are not reset here, so both budgets cover
// everything this parser object reads.
bool CShaderParser::Build(ENUVLFileType& fileType, std::shared_ptr<SAstNUVLDescriptor>& descriptor,
                          std::shared_ptr<SAstNUVLLibDescriptor>& libDescriptor) {
    return BeginReading(fileType, descriptor, libDescriptor);
}

// Adds a message without file name or line. The summary lines use it, since the located message
// before them already shows the place.
void CShaderParser::AddErrorMessage(const std::string& message) {
    compileStatus->errorMessages.push_back(message);
}

// Builds a message of the form "name(12) : Shader parsing error occurred.", then the source line
// after "> ", then the detail. The line shown is that of the current token, so a caller decides
// the place by reporting before or after it advances.
void CShaderParser::OutputError(const std::string& detail) {
    std::string lineText;
    int32_t line = 0;
    int32_t column = 0;
    // Without a current line there is nothing to show, and the message is left out. The failure
    // still reaches the caller through the false of FailLocated.
    if (!tokenStorage->GetCurrentLineText(lineText, line, column)) {
        return;
    }
    compileStatus->errorMessages.push_back(name + "(" + std::to_string(line) + ")" +
                                           " : Shader parsing error occurred.\n" + "> " + lineText + "\n" +
                                           detail);
}

// Usually follows a failed Expect, which has already named the token; this adds the place. One
// syntax error therefore gives several messages, from the token up to the file.
inline bool CShaderParser::Unexpected() {
    return FailLocated(kUnexpectedTokenDetail);
}

// The constant false lets a reader report and leave in one return statement, and lets the call
// stand at the end of an || chain.
inline bool CShaderParser::FailLocated(const std::string& detail) {
    OutputError(detail);
    return false;
}

inline bool CShaderParser::FailPlain(const std::string& message) {
    AddErrorMessage(message);
    return false;
}

// A limit names itself as the reason at the line where it was reached.
bool CShaderParser::FailNesting() {
    return FailLocated(LimitMessage("Nesting", kMaxNestingDepth, "levels"));
}

bool CShaderParser::FailNodeBudget() {
    return FailLocated(LimitMessage("Syntax tree", kMaxSyntaxNodes, "nodes"));
}

bool CShaderParser::FailExpansionBudget() {
    return FailLocated(LimitMessage("Macro expansion", kMacroExpansionBudget, "nodes"));
}

// Checked wherever a reader stores a tree, so the node budget is checked
// between any two nodes that grow the tree by more than a few nodes.
inline bool CShaderParser::HeightFits(int height) {
    // A Fail method runs only when its limit is passed, and its false becomes the result. The
    // height is tested first, so a tree that breaks both limits is reported once, for its nesting.
    return (height <= kMaxNestingDepth || FailNesting()) &&
           (madeNodes <= kMaxSyntaxNodes || FailNodeBudget());
}

// Stores a finished node with its height, where a single node has height 1. The limits are tested
// before the node is moved, so after a failure `tree` still holds what it had.
inline bool CShaderParser::Produced(STree& tree, std::shared_ptr<SASTNode>&& node, int height) {
    if (!HeightFits(height)) {
        return false;
    }
    tree.node = std::move(node);
    tree.height = height;
    return true;
}

inline void CShaderParser::Advance() {
    tokenStorage->ReadNext();
}

// Together with Reset this makes a lookahead: remember the token index, read on, go back.
inline int32_t CShaderParser::Mark() {
    return tokenStorage->GetTokenIndex();
}

// Only the position goes back. Messages, macros and node counts stay, so between Mark and Reset
// only readers that neither report nor build nodes may be used.
inline void CShaderParser::Reset(int32_t mark) {
    tokenStorage->SetTokenIndex(mark);
}

// The end test comes first, so past the last token no text matches.
inline bool CShaderParser::IsCurrent(const char* text) const {
    return !AtEnd() && TextIs(Current().text, text);
}

// Takes the token only on a match and reports nothing otherwise, which makes it the tool for
// optional parts and for choosing between rules.
inline bool CShaderParser::Accept(const char* text) {
    if (!IsCurrent(text)) {
        return false;
    }
    Advance();
    return true;
}

// For parts the grammar requires. On a mismatch the token stays current, so that a following
// Unexpected shows the line where it stands.
inline bool CShaderParser::Expect(const char* text) {
    if (AtEnd()) {
        return FailPlain("Unexpected end of file.\n");
    }
    if (!TextIs(Current().text, text)) {
        return FailPlain("Unexpected token: " + Current().text + "\n");
    }
    Advance();
    return true;
}

// The named token methods work like Accept and Expect, but take a std::string instead of a
// literal.
bool CShaderParser::ConsumeToken(std::string text) {
    return Accept(text.c_str());
}

bool CShaderParser::ExpectToken(std::string text) {
    return Expect(text.c_str());
}

bool CShaderParser::ExpectNumber(SToken& token) {
    if (AtEnd()) {
        return FailPlain("Unexpected end of file.\n");
    }
    // The token is copied out before its kind is tested, so `token` is overwritten also when the
    // call fails.
    token = Current();
    if (Current().type != ETokenType::Number) {
        return FailPlain("Unexpected token: " + Current().text + "\n");
    }
    Advance();
    return true;
}

// Takes the closing brace when it is there, in spite of its name. The loops over groups and
// statements use it as their condition, and a second call in the same round would look at the
// token after the brace.
bool CShaderParser::IsEndGroup() {
    return Accept("}");
}

// Unlike IsEndGroup this takes nothing: the block readers expect their keyword themselves.
bool CShaderParser::IsStartGroup(const std::string& keyword) {
    return !AtEnd() && Current().text == keyword;
}

// Reads ahead over a type name, a name and "(", then goes back: "vec3 Shade(" is a function, "vec3
// tint;" is not. It uses the Consume methods because they stay silent on a mismatch; an Expect
// here would leave messages for valid text.
bool CShaderParser::IsFunction() {
    const int32_t mark = Mark();
    const bool isFunction = !ConsumeTypeName().empty() && !ConsumeIdent().empty() && Accept("(");
    Reset(mark);
    return isFunction;
}

bool CShaderParser::IsStruct() {
    return IsCurrent("struct");
}

bool CShaderParser::IsPreprocessor() {
    return IsCurrent("#");
}

// Decides by the vocabulary and not by the token's kind, so a new row in the value type table is
// enough to make a new type keyword.
inline bool CShaderParser::IsValueTypeKeyword(const std::string& text) const {
    return !AtEnd() && compileParam->GetValueTypeMap().count(text) != 0;
}

// Two identifiers in a row can only be a type and a name in this grammar, as in "Light sun". That
// is how struct types are recognised without a table of declared structs.
inline bool CShaderParser::IsIdentPair() {
    return Current().type == ETokenType::Ident && tokenStorage->PeekNextToken().type == ETokenType::Ident;
}

bool CShaderParser::IsTypeName() {
    return IsValueTypeKeyword(Current().text) || IsIdentPair();
}

// An empty result means that no token was taken.
std::string CShaderParser::ConsumeTypeName() {
    std::string typeName;
    if (IsTypeName()) {
        typeName = Current().text;
        Advance();
    }
    return typeName;
}

bool CShaderParser::ExpectTypeName(std::string& typeName) {
    return TakeCurrent(IsTypeName(), typeName);
}

// The text is replaced only when the kind fits; otherwise the token is reported by its text and
// stays current.
inline bool CShaderParser::ExpectKind(ETokenType kind, std::string& text) {
    return TakeCurrent(Current().type == kind, text);
}

// Takes the current token's text when it fits, otherwise reports it.
inline bool CShaderParser::TakeCurrent(bool fits, std::string& text) {
    if (!fits) {
        return FailPlain("Unexpected token: " + Current().text + "\n");
    }
    text = Current().text;
    Advance();
    return true;
}

// Accepts only the kind Ident, so a token of the kind ValueType cannot become the name of a
// variable, function or struct.
bool CShaderParser::ExpectIdent(std::string& ident) {
    return ExpectKind(ETokenType::Ident, ident);
}

// Also accepts value type keywords. ReadPrimary depends on this: in "vec3(1.0)" the type name is
// read as the name of the called function.
std::string CShaderParser::ConsumeIdent() {
    std::string ident;
    if (Current().type == ETokenType::Ident || Current().type == ETokenType::ValueType) {
        ident = Current().text;
        Advance();
    }
    return ident;
}

bool CShaderParser::ExpectDirective(std::string& directive) {
    return ExpectKind(ETokenType::Directive, directive);
}

bool CShaderParser::IsString() {
    return Current().type == ETokenType::String;
}

bool CShaderParser::ExpectString(std::string& text) {
    return ExpectKind(ETokenType::String, text);
}

// ===========================================================================
// Files, passes and blocks
// ===========================================================================

namespace {

// The version is the decimal number before any fractional part. A number
// beyond the 32-bit range is a bad version like any other.
bool ReadVersionNumber(const SASTPreprocessor& directive, int32_t& version) {
    // The argument was read as an expression, so its node kind shows what was written: "-1"
    // arrives as a subtraction and is refused, and a second word after the number makes two
    // arguments and is refused too.
    if (directive.type != EPreprocessorType::Version || directive.args.size() != 1 || !directive.args[0] ||
        directive.args[0]->type != ENodeType::NODE_NUMBER) {
        return false;
    }
    const std::string& text = directive.args[0]->text;
    int64_t value = 0;
    size_t digits = 0;
    // Stops at the first character that is not a digit, so "300.5" gives 3, 30, 300 and ends at
    // the point.
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
        value = value * 10 + (text[digits] - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the number is:
        // "2147483648" passes the limit at its last digit and is refused.
        if (value > INT32_MAX) {
            return false;
        }
    }
    // Catches a number such as ".5", which has no digit before the point and would otherwise count
    // as version 0.
    if (digits == 0) {
        return false;
    }
    version = static_cast<int32_t>(value);
    return true;
}

// A pass-level "#pragma nuvl_enabled_extension <switch>" line.
void ApplyExtensionPragma(SASTExtension& extension, const SASTPreprocessor& directive) {
    if (directive.type != EPreprocessorType::Pragma || directive.args.size() != 2 ||
        directive.args[0]->text != "nuvl_enabled_extension") {
        return;
    }
    const std::string& which = directive.args[1]->text;
    // A switch can only be turned on. A word that matches none of the three is passed over without
    // a message.
    if (which == "normal_shadowmap") {
        extension.normalShadowMap = true;
    } else if (which == "instance_data_map") {
        extension.instanceDataMap = true;
    } else if (which == "skinmesh_animation") {
        extension.skinMeshAnimation = true;
    }
}

}  // namespace

// file := version-directive ( "nuvl" shader-body | "nuvllib" library-body )
bool CShaderParser::BeginReading(ENUVLFileType& fileType, std::shared_ptr<SAstNUVLDescriptor>& descriptor,
                                 std::shared_ptr<SAstNUVLLibDescriptor>& libDescriptor) {
    // The directive comes before the file keyword, so a text that starts with anything else fails
    // here, whichever kind of file it is.
    std::shared_ptr<SASTPreprocessor> directive;
    if (!ReadPreprocessor(directive)) {
        return FailPlain("Failed to read version preprocessor.\n");
    }
    int32_t version = 0;
    if (!ReadVersionNumber(*directive, version)) {
        return FailPlain("Failed to read version.\n");
    }
    if (Accept("nuvl")) {
        // The caller has to supply a descriptor for the kind of file found; without one the result
        // is false and no message is added.
        if (!descriptor) {
            return false;
        }
        // Set before the body is read, so the caller knows the file kind even if the body fails.
        fileType = ENUVLFileType::Shader;
        descriptor->version = version;
        // The body reader reports its own errors first, and this line is added last, so the
        // messages run from the innermost cause to the file.
        return ReadNUVL(descriptor) || FailPlain("Failed to read NUVL.\n");
    }
    if (Accept("nuvllib")) {
        if (!libDescriptor) {
            return false;
        }
        fileType = ENUVLFileType::Library;
        libDescriptor->version = version;
        return ReadNUVLLib(libDescriptor) || FailPlain("Failed to read NUVLLib.\n");
    }
    return FailPlain("Unknown file format. Expected 'nuvl' or 'nuvllib'.\n");
}

// shader-body := string "{" pass* "}"
bool CShaderParser::ReadNUVL(std::shared_ptr<SAstNUVLDescriptor>& descriptor) {
    if (!ExpectString(descriptor->name) || !Expect("{")) {
        return Unexpected();
    }
    // Each round either takes the closing brace or reads a whole pass. At the end of the text the
    // pass reader fails on its keyword, so a missing brace ends the loop.
    while (!IsEndGroup()) {
        if (!ReadRenderPass(descriptor)) {
            return FailPlain("Failed to read render pass.\n");
        }
    }
    return true;
}

// library-body := string program-body
bool CShaderParser::ReadNUVLLib(std::shared_ptr<SAstNUVLLibDescriptor>& libDescriptor) {
    if (!ExpectString(libDescriptor->name)) {
        return Unexpected();
    }
    libDescriptor->program = std::make_shared<SASTShaderProgram>();
    // A library body has no stage header, so this name stays empty; it is only there to fill the
    // parameter.
    std::string stageName;
    return ReadShaderProgram(libDescriptor->program, stageName, false) ||
           FailPlain("Failed to read shader program.\n");
}

// pass := "pass" draw-path "{" group* "}"
// group := program | attribute | uniform | input | output | renderparam | variant | directive
bool CShaderParser::ReadRenderPass(std::shared_ptr<SAstNUVLDescriptor>& descriptor) {
    auto pass = std::make_shared<SASTShaderPassDescriptor>();
    // Both stages exist from the start, with empty parts. ReadPassGroup and FindStage count on
    // these entries: a stage missing from this map is treated as an invalid stage name.
    pass->shaders[gcommon::EShaderStage::Vertex] = std::make_shared<SASTShader>();
    pass->shaders[gcommon::EShaderStage::Fragment] = std::make_shared<SASTShader>();

    std::string passName;
    if (!Expect("pass") || !ExpectIdent(passName)) {
        return Unexpected();
    }
    // A successful lookup overwrites the initial value, and a failed one leaves the method before
    // it is used.
    gcommon::EDrawPath drawPath = gcommon::EDrawPath::Background_Opaque;
    if (!compileParam->GetDrawPathTypeFromText(drawPath, passName)) {
        return FailLocated("Failed to parse shader pass. Invalid ShaderPassName -> " + passName);
    }
    if (!Expect("{")) {
        return Unexpected();
    }
    while (!IsEndGroup()) {
        if (!ReadPassGroup(pass)) {
            return false;
        }
    }
    // The pass is added only after its closing brace, so a failed pass does not reach the
    // descriptor. Passes keep their order in the text, and the same draw path may occur more than
    // once.
    descriptor->passes.emplace_back(drawPath, pass);
    return true;
}

// Chooses the reader by the current keyword without taking it. Attribute and renderparam are
// refused when repeated; the blocks with a stage name are stored through FindStage once they are
// read.
bool CShaderParser::ReadPassGroup(std::shared_ptr<SASTShaderPassDescriptor>& pass) {
    if (IsStartGroup("shader")) {
        return ReadProgramGroup(*pass);
    }
    if (IsStartGroup("attribute")) {
        // Attributes carry no stage name in the grammar and belong to the vertex stage, whose
        // entry ReadRenderPass has already made.
        return ReadSingleBlockGroup(pass->shaders[gcommon::EShaderStage::Vertex]->attribute,
                                    &CShaderParser::ReadShaderAttribute, "Attribute already exist.\n",
                                    "Failed to read shader attribute.\n");
    }
    if (IsStartGroup("uniform")) {
        return ReadStageBlockGroup(*pass, &CShaderParser::ReadShaderUniform, &SASTShader::uniform,
                                   "Failed to read shader uniform.\n");
    }
    if (IsStartGroup("input")) {
        return ReadStageBlockGroup(*pass, &CShaderParser::ReadShaderInput, &SASTShader::input,
                                   "Failed to read shader input.\n");
    }
    if (IsStartGroup("output")) {
        return ReadStageBlockGroup(*pass, &CShaderParser::ReadShaderOutput, &SASTShader::output,
                                   "Failed to read shader output.\n");
    }
    if (IsStartGroup("renderparam")) {
        return ReadSingleBlockGroup(pass->renderParam, &CShaderParser::ReadRenderParam,
                                    "RenderParam already exist.\n", "Failed to read render param.\n");
    }
    if (IsStartGroup("variant")) {
        // Works directly on the pass's slot, since this block has neither a stage nor a test for a
        // second one. A later variant block takes the place of the earlier one.
        return ReadShaderVariant(pass->variant) || FailPlain("Failed to read shader variant.\n");
    }
    if (IsPreprocessor()) {
        return ReadPassDirective(*pass);
    }
    // The skipped token's line is the one the message shows.
    Advance();
    return FailLocated("Unkown Shader Group.\n");
}

// The stage is checked once the whole group is read, so the message shows the
// line of the group's closing brace.
SASTShader* CShaderParser::FindStage(SASTShaderPassDescriptor& pass, const std::string& stageName) {
    // An unknown name gives kNoStage, which has no entry. The search uses find because the index
    // operator would add an empty entry for it.
    const auto stage = pass.shaders.find(compileParam->GetShaderTypeFromText(stageName));
    if (stage == pass.shaders.end()) {
        FailLocated("Invalid shader type: " + stageName + "\n");
        return nullptr;
    }
    // A borrowed pointer: the pass keeps ownership, and the pointer is good as long as the pass
    // holds that stage.
    return stage->second.get();
}

bool CShaderParser::ReadProgramGroup(SASTShaderPassDescriptor& pass) {
    auto program = std::make_shared<SASTShaderProgram>();
    // A program inside a pass includes the core library even if its text has no include line. A
    // library body is read through ReadNUVLLib and does not get this entry.
    program->includes.insert(kCommonCoreLibraryName);
    std::string stageName;
    if (!ReadShaderProgram(program, stageName, true)) {
        return FailPlain("Failed to read shader program.\n");
    }
    SASTShader* shader = FindStage(pass, stageName);
    if (!shader) {
        return false;
    }
    // Stored only when the body was read and the stage name is valid. A second program for the
    // same stage takes the place of the first.
    shader->program = program;
    return true;
}

// A block that a pass holds at most once; the second one fails before its
// keyword is read.
template <typename TBlock>
bool CShaderParser::ReadSingleBlockGroup(std::shared_ptr<TBlock>& slot,
                                         bool (CShaderParser::*reader)(std::shared_ptr<TBlock>&),
                                         const char* duplicateDetail, const char* summaryLine) {
    // A filled slot is the only mark of an earlier block, which is why the slot is written at the
    // very end, after a successful read.
    if (slot) {
        return FailLocated(duplicateDetail);
    }
    std::shared_ptr<TBlock> block;
    if (!(this->*reader)(block)) {
        return FailPlain(summaryLine);
    }
    slot = block;
    return true;
}

// The shared path of the uniform, input and output blocks. The reader and the slot are passed as
// member pointers, so the three kinds differ only in their arguments; the shared block type lets
// the compiler refuse a reader that does not match its slot.
template <typename TBlock>
bool CShaderParser::ReadStageBlockGroup(SASTShaderPassDescriptor& pass,
                                        bool (CShaderParser::*reader)(std::string&, std::shared_ptr<TBlock>&),
                                        std::shared_ptr<TBlock> SASTShader::*slot, const char* summaryLine) {
    std::string stageName;
    std::shared_ptr<TBlock> block;
    if (!(this->*reader)(stageName, block)) {
        return FailPlain(summaryLine);
    }
    SASTShader* shader = FindStage(pass, stageName);
    if (!shader) {
        return false;
    }
    // A repeated block for one stage replaces the earlier block as a whole; their statements are
    // not joined.
    shader->*slot = block;
    return true;
}

// A pass-level directive is read and dropped, except the extension pragma.
bool CShaderParser::ReadPassDirective(SASTShaderPassDescriptor& pass) {
    std::shared_ptr<SASTPreprocessor> directive;
    if (!ReadDirectiveWithArguments(directive)) {
        return false;
    }
    // Runs only after ReadDirectiveWithArguments succeeded, so the directive is not null here.
    ApplyExtensionPragma(pass.extension, *directive);
    return true;
}

// A directive at pass or program level, where it needs at least one argument.
bool CShaderParser::ReadDirectiveWithArguments(std::shared_ptr<SASTPreprocessor>& directive) {
    if (!ReadPreprocessor(directive)) {
        return FailPlain("Failed to read preprocessor.\n");
    }
    return !directive->args.empty() || FailLocated("Failed to read preprocessor.\n");
}

// block := keyword [stage-name] "{" statement* "}"
template <typename TBlock>
bool CShaderParser::ReadBlock(const char* keyword, std::string* stageName, std::shared_ptr<TBlock>& block,
                              const char* statementLine) {
    // Made first, so the block pointer is set even when the header is wrong. Callers that must not
    // keep a half-read block pass a local pointer and store it after success.
    block = std::make_shared<TBlock>();
    // A null stageName means that the block has no stage in its header, and the name is then not
    // expected.
    if (!Expect(keyword) || (stageName && !ExpectIdent(*stageName)) || !Expect("{")) {
        return Unexpected();
    }
    while (!IsEndGroup()) {
        std::shared_ptr<SASTNode> statement;
        if (!ReadStatement(statement)) {
            // A null statementLine leaves the failure to the messages already given; the variant
            // block uses this because its caller adds a line of its own.
            return statementLine ? FailPlain(statementLine) : false;
        }
        block->statements.push_back(std::move(statement));
    }
    return true;
}

bool CShaderParser::ReadShaderAttribute(std::shared_ptr<SASTShaderAttribute>& attribute) {
    return ReadBlock("attribute", nullptr, attribute, "Failed to read shader attribute statement.\n");
}

bool CShaderParser::ReadShaderUniform(std::string& stageName, std::shared_ptr<SASTShaderUniform>& uniform) {
    return ReadBlock("uniform", &stageName, uniform, "Failed to read shader uniform statement.\n");
}

bool CShaderParser::ReadShaderInput(std::string& stageName, std::shared_ptr<SASTShaderInput>& input) {
    return ReadBlock("input", &stageName, input, "Failed to read shader input statement.\n");
}

bool CShaderParser::ReadShaderOutput(std::string& stageName, std::shared_ptr<SASTShaderOutput>& output) {
    return ReadBlock("output", &stageName, output, "Failed to read shader output statement.\n");
}

bool CShaderParser::ReadRenderParam(std::shared_ptr<SASTRenderParam>& renderParam) {
    return ReadBlock("renderparam", nullptr, renderParam, "Failed to read render param statement.\n");
}

bool CShaderParser::ReadShaderVariant(std::shared_ptr<SASTShaderVariant>& variant) {
    return ReadBlock("variant", nullptr, variant, nullptr);
}

// ===========================================================================
// Programs, functions, structs and directives
// ===========================================================================

namespace {

EPreprocessorType DirectiveTypeFromWord(const std::string& word) {
    // The index of the word is used as the enum value, so kDirectiveWords has to list the words in
    // the order of EPreprocessorType. A word inserted in only one of them would shift the types
    // that follow.
    for (size_t i = 0; i < kDirectiveWords.size(); ++i) {
        if (word == kDirectiveWords[i]) {
            return static_cast<EPreprocessorType>(i);
        }
    }
    return EPreprocessorType::None;
}

}  // namespace

// program := ["shader" stage-name] "{" (function | struct | directive | statement)* "}"
bool CShaderParser::ReadShaderProgram(std::shared_ptr<SASTShaderProgram>& program, std::string& stageName,
                                      bool withHeader) {
    // withHeader is false for a library, whose keyword and name were read before; stageName is
    // then not written.
    if (withHeader && (!Expect("shader") || !ExpectIdent(stageName))) {
        return Unexpected();
    }
    if (!Expect("{")) {
        return Unexpected();
    }
    // Each program body starts with no macros; its own stay in force after it.
    macros.clear();
    SASTShaderProgram& target = *program;
    while (!IsEndGroup()) {
        // Has to come before the statement case: "vec3 Shade(" also begins like a declaration, and
        // ReadDeclaration would fail at the parenthesis.
        if (IsFunction()) {
            std::shared_ptr<SFunction> function;
            if (!ReadFunction(function)) {
                return FailPlain("Failed to read function.\n");
            }
            target.functions.push_back(std::move(function));
        } else if (IsStruct()) {
            std::shared_ptr<SASTNode> structNode;
            if (!ReadStruct(structNode)) {
                return FailPlain("Failed to read struct declaration.\n");
            }
            target.structs.push_back(std::move(structNode));
        } else if (IsPreprocessor()) {
            if (!ReadProgramDirective(target)) {
                return false;
            }
        } else {
            // What is none of the other three is read as an ordinary statement and kept as a
            // global.
            std::shared_ptr<SASTNode> global;
            if (!ReadStatement(global)) {
                return FailPlain("Failed to read global variable.\n");
            }
            target.globals.push_back(std::move(global));
        }
    }
    return true;
}

// A program keeps its defines (the first of each name also as a macro), its
// includes and its precision pragmas; every other directive is dropped.
bool CShaderParser::ReadProgramDirective(SASTShaderProgram& program) {
    std::shared_ptr<SASTPreprocessor> directive;
    if (!ReadDirectiveWithArguments(directive)) {
        return false;
    }
    switch (directive->type) {
        case EPreprocessorType::Define:
            // Registered only now, when the directive is complete, so a macro cannot expand inside
            // its own first definition. The map keeps the first define of a name, while the next
            // line keeps them all in text order.
            macros.emplace(directive->args[0]->text, directive);
            program.defines.push_back(directive);
            break;
        case EPreprocessorType::Include:
            program.includes.insert(directive->args[0]->text);
            break;
        case EPreprocessorType::Pragma:
            ReadPrecisionPragma(program, *directive);
            break;
        default:
            break;
    }
    return true;
}

// "#pragma precision <highp|mediump|lowp> <value type>"; the first setting of
// a type stays. Any other pragma is dropped.
void CShaderParser::ReadPrecisionPragma(SASTShaderProgram& program, const SASTPreprocessor& pragma) {
    if (pragma.args.size() != 3 || pragma.args[0]->text != "precision") {
        return;
    }
    const std::string& precision = pragma.args[1]->text;
    if (precision != "highp" && precision != "mediump" && precision != "lowp") {
        return;
    }
    const gcommon::EShaderDataType type = compileParam->GetValueTypeFromText(pragma.args[2]->text);
    if (type == gcommon::kNoDataType) {
        return;
    }
    // emplace leaves an existing entry alone, so a later line for the same type has no effect.
    program.precisions.emplace(type, precision);
}

// function := type-name identifier "(" parameters ")" statement
bool CShaderParser::ReadFunction(std::shared_ptr<SFunction>& function) {
    // A function is not a tree node and does not pass through CreateEmptyNode, so it is counted
    // here by hand; otherwise many small functions would escape the node budget.
    ++madeNodes;
    function = std::make_shared<SFunction>();
    if (!ExpectTypeName(function->returnType) || !ExpectIdent(function->name) || !Expect("(")) {
        return Unexpected();
    }
    std::vector<std::shared_ptr<SASTNode>> params;
    // The list is read into a local and moved over when complete, so a failure leaves the function
    // without parameters and not with some of them.
    if (!ReadFuncParams(params)) {
        return false;
    }
    function->params = std::move(params);
    if (!Expect(")")) {
        return Unexpected();
    }
    return ReadStatement(function->body);
}

// parameters := [declaration ("," declaration)*]; the ")" stays for the caller.
bool CShaderParser::ReadFuncParams(std::vector<std::shared_ptr<SASTNode>>& params) {
    // The empty list has to be seen first, because the loop below starts by reading a declaration.
    // The parenthesis is only looked at, since ReadFunction expects it.
    if (TextIs(Current().text, ")")) {
        return true;
    }
    for (;;) {
        std::shared_ptr<SASTNode> param;
        // With false for isStatement a parameter needs no semicolon: "vec3 n" comes back as an
        // expression node around the declaration.
        if (!ReadDeclaration(false, param)) {
            return false;
        }
        params.push_back(std::move(param));
        if (TextIs(Current().text, ")")) {
            return true;
        }
        if (!Expect(",")) {
            return Unexpected();
        }
    }
}

// struct := "struct" identifier "{" statement* "}" ";"
bool CShaderParser::ReadStruct(std::shared_ptr<SASTNode>& node) {
    // The node is made before the header is checked, so `node` is set on failure as well and only
    // the result tells whether it is complete.
    node = CreateEmptyNode(ENodeType::NODE_STRUCT);
    if (!Expect("struct") || !ExpectIdent(node->text) || !Expect("{")) {
        return Unexpected();
    }
    int height = 0;
    // The opening brace is already taken, and ReadStatementList takes the closing one, which
    // leaves only the semicolon.
    if (!ReadStatementList(*node, height)) {
        return false;
    }
    if (!Expect(";")) {
        return Unexpected();
    }
    // The struct node adds one level above its highest member. It is tested here directly because
    // the node goes to the caller without passing through Produced.
    return HeightFits(height + 1);
}

bool CShaderParser::ReadPreprocessor(std::shared_ptr<SASTPreprocessor>& directive) {
    int height = 0;
    return ReadPreprocessor(directive, height);
}

// directive := "#" directive-word expression* up to the end of the line
bool CShaderParser::ReadPreprocessor(std::shared_ptr<SASTPreprocessor>& directive, int& height) {
    // Counted by hand, because the directive object does not come from a node factory.
    ++madeNodes;
    directive = std::make_shared<SASTPreprocessor>();
    if (!Expect("#") || !ExpectDirective(directive->directive)) {
        return Unexpected();
    }
    directive->type = DirectiveTypeFromWord(directive->directive);
    if (directive->type == EPreprocessorType::None) {
        return FailLocated("Unknown preprocessor directive: " + directive->directive + "\n");
    }
    height = 0;
    // The line end is tested first, so that a "#define" with nothing after it does not take the
    // first name of the next line as its own.
    if (directive->type == EPreprocessorType::Define && !tokenStorage->IsEOL() &&
        (Current().type == ETokenType::Ident || Current().type == ETokenType::ValueType)) {
        STree header;
        if (!ReadDefineHeader(header)) {
            return false;
        }
        height = header.height;
        // The header becomes argument 0 and a single value becomes argument 1. Hence a size of 2
        // means "exactly one value" wherever macros are looked at.
        directive->args.push_back(std::move(header.node));
        // The body of a parameterised macro names its parameters: they stay
        // names for the substitution, also when a macro has their name.
        if (directive->args[0]->type == ENodeType::NODE_FUNC_CALL) {
            defineParameters = &directive->args[0]->children;
        }
    }
    // Inside a directive a name that cannot expand stays a name: «#ifdef FLAG»
    // tests the define of FLAG.
    inDirective = true;
    // The result is kept in a variable so that both members are cleared on failure too. Left set,
    // inDirective would let names without a value pass in normal code, and defineParameters would
    // point into a directive that may be gone.
    const bool read = ReadDirectiveArguments(*directive, height);
    inDirective = false;
    defineParameters = nullptr;
    return read;
}

bool CShaderParser::ReadDirectiveArguments(SASTPreprocessor& directive, int& height) {
    // Expressions follow one another without separators, each becoming one argument: "precision
    // highp float" gives three, "1.0 + x" gives one.
    while (!tokenStorage->IsEOL()) {
        STree argument;
        if (!ReadExpression(argument)) {
            return false;
        }
        height = std::max(height, argument.height);
        directive.args.push_back(std::move(argument.node));
    }
    return true;
}

// define-header := name | name "(" [identifier ("," identifier)*] ")"
// As a C preprocessor reads it, the parameter list belongs to the header only
// when its "(" follows the name without a blank: «#define F(x) x» is a
// parameterised macro, «#define F (x)» an object-like one whose value is «(x)».
// The name and the parameters are names as written, never expanded. Tokens
// without a position (added by a host) count as adjacent.
bool CShaderParser::ReadDefineHeader(STree& tree) {
    const SToken& nameToken = Current();
    // The address just after the name, worked out before Advance moves on. In "F(x)" the
    // parenthesis stands at exactly this address; in "F (x)" it stands one further.
    const char* const nameEnd = nameToken.position ? nameToken.position + nameToken.text.size() : nullptr;
    auto header = CreateEmptyNode(ENodeType::NODE_VARIABLE);
    header->text = nameToken.text;
    Advance();
    // The line end test keeps a parenthesis that opens the next line out of the header.
    const bool parameterised = !tokenStorage->IsEOL() && IsCurrent("(") &&
                               (!nameEnd || !Current().position || Current().position == nameEnd);
    if (!parameterised) {
        return Produced(tree, std::move(header), 1);
    }
    Advance();
    // A parameterised header looks like a call whose children are the parameters. ReadPreprocessor
    // tells the two kinds of macro apart by this node type.
    header->type = ENodeType::NODE_FUNC_CALL;
    if (!Accept(")")) {
        do {
            auto parameter = CreateEmptyNode(ENodeType::NODE_VARIABLE);
            if (!ExpectIdent(parameter->text)) {
                return Unexpected();
            }
            // The order of the parameters counts, since an expansion pairs them with the call's
            // arguments by position.
            header->children.push_back(std::move(parameter));
        } while (Accept(","));
        if (!Expect(")")) {
            return Unexpected();
        }
    }
    // The header alone has height 1, and the parameter names add one level below it: "F()" gives
    // 1, "F(a, b)" gives 2.
    const int height = header->children.empty() ? 1 : 2;
    return Produced(tree, std::move(header), height);
}

// ===========================================================================
// Node factories and the name rule
// ===========================================================================

// Every node that the parser makes counts against the syntax-tree budget.
std::shared_ptr<SASTNode> CShaderParser::CreateTextNode(ENodeType type, const std::string& text) {
    auto node = CreateEmptyNode(type);
    node->text = text;
    return node;
}

std::shared_ptr<SASTNode> CShaderParser::CreatePairNode(ENodeType type, std::shared_ptr<SASTNode> left,
                                                        std::shared_ptr<SASTNode> right) {
    auto node = CreateEmptyNode(type);
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
}

// The other factories and the readers make their nodes through this method, so it is where the
// count of parsed nodes grows. It does not test the budget itself; that happens when the tree is
// stored and HeightFits runs.
std::shared_ptr<SASTNode> CShaderParser::CreateEmptyNode(ENodeType type) {
    ++madeNodes;
    auto node = std::make_shared<SASTNode>();
    node->type = type;
    return node;
}

// The child is shared and not copied: the new node and the caller's pointer refer to the same
// subtree.
std::shared_ptr<SASTNode> CShaderParser::CreateUnaryNode(ENodeType type,
                                                         const std::shared_ptr<SASTNode>& child) {
    auto node = CreateEmptyNode(type);
    node->left = child;
    return node;
}

// A two-operand node carries the text of the token that follows its right operand.
std::shared_ptr<SASTNode> CShaderParser::CreateNewNode(ENodeType type, const std::shared_ptr<SASTNode>& left,
                                                       const std::shared_ptr<SASTNode>& right) {
    auto node = CreateUnaryNode(type, left);
    node->right = right;
    // Depends on when the call is made: for "a + b;" the addition gets the text ";", because the
    // right operand has been read and the semicolon is current. A caller that advances first would
    // change this text.
    node->text = Current().text;
    return node;
}

std::shared_ptr<SASTNode> CShaderParser::CreateNewNumNode(const std::string& text) {
    return CreateTextNode(ENodeType::NODE_NUMBER, text);
}

std::shared_ptr<SASTNode> CShaderParser::CreateNewStrNode(const std::string& text) {
    return CreateTextNode(ENodeType::NODE_STRING, text);
}

std::shared_ptr<SASTNode> CShaderParser::CreateDataTypeNode(const std::string& text) {
    return CreateTextNode(ENodeType::NODE_DATA_TYPE, text);
}

std::shared_ptr<SASTNode> CShaderParser::CreateSemanticNode(const std::string& text) {
    return CreateTextNode(ENodeType::NODE_SEMANTIC, text);
}

std::shared_ptr<SASTNode> CShaderParser::CreatePreprocessorNode(
    const std::shared_ptr<SASTPreprocessor>& directive) {
    auto node = CreateEmptyNode(ENodeType::NODE_PREPROCESSOR);
    node->preprocessor = directive;
    return node;
}

bool CShaderParser::CreateVariableNode(const std::string& variableName, std::shared_ptr<SASTNode>& node) {
    STree tree;
    return CreateVariableNode(variableName, tree) && tree.MoveTo(node);
}

// The name rule, for every name read as a value and every declared name.
bool CShaderParser::CreateVariableNode(const std::string& variableName, STree& tree) {
    // Tested before the macros, so a define named true or false does not change the two literals.
    if (TextIs(variableName, "true") || TextIs(variableName, "false")) {
        return Produced(tree, CreateTextNode(ENodeType::NODE_BOOLEAN, variableName), 1);
    }
    const auto macro = macros.find(variableName);
    if (macro != macros.end() && !IsDefineParameter(variableName)) {
        // After "#define PI 3.14" the arguments are the name and one value, and each use gets its
        // own copy of that value. The copy matters, because callers go on to change the node, for
        // instance by marking it as parenthesised.
        if (macro->second->args.size() == 2) {
            return CopyForExpansion(*macro->second->args[1], tree) && HeightFits(tree.height);
        }
        // A define without a value, or with several, has nothing to stand for
        // a value: the name would reach the output as an undeclared name.
        if (!inDirective) {
            return FailLocated("Macro " + variableName +
                               " cannot be used as a value: its define does not hold exactly one value.\n");
        }
    }
    // Reached by names without a macro, by parameters of the define being read, and inside
    // directives by macros that do not hold exactly one value.
    return Produced(tree, CreateTextNode(ENodeType::NODE_VARIABLE, variableName), 1);
}

bool CShaderParser::IsDefineParameter(const std::string& variableName) const {
    // The pointer is set only while the arguments of a parameterised define are read, so in other
    // places no name counts as a parameter.
    if (!defineParameters) {
        return false;
    }
    return std::any_of(
        defineParameters->begin(), defineParameters->end(),
        [&](const std::shared_ptr<SASTNode>& parameter) { return parameter->text == variableName; });
}

bool CShaderParser::CreateVarDecNode(const std::string& typeName, const std::string& variableName,
                                     std::shared_ptr<SASTNode>& node) {
    STree tree;
    return CreateVarDecNode(typeName, variableName, tree) && tree.MoveTo(node);
}

bool CShaderParser::CreateVarDecNode(const std::string& typeName, const std::string& variableName,
                                     STree& tree) {
    STree variable;
    // The declared name follows the same name rule as a used one, so it can fail or come back as a
    // taller tree when a macro has that name.
    if (!CreateVariableNode(variableName, variable)) {
        return false;
    }
    // The type node has height 1 and the name at least 1, so a plain "float a" gives 2; the larger
    // of the two counts if the name was expanded.
    return Produced(
        tree,
        CreatePairNode(ENodeType::NODE_VAR_DECL, CreateDataTypeNode(typeName), std::move(variable.node)),
        std::max(1, variable.height) + 1);
}

// ===========================================================================
// Statements and declarations
// ===========================================================================

// Counts one statement or expression being read, for the nesting limit.
class CShaderParser::CNestingScope {
public:
    // The parameter hides the member inside the body, but both refer to the same counter. The
    // destructor takes the step back on each way out, including the early returns after an error.
    explicit CNestingScope(int& depth) : depth(depth) { ++depth; }
    ~CNestingScope() { --depth; }
    CNestingScope(const CNestingScope&) = delete;
    CNestingScope& operator=(const CNestingScope&) = delete;

private:
    // A reference to the parser's own counter, so a scope may live only as a local of a parser
    // method.
    int& depth;
};

bool CShaderParser::ReadStatement(std::shared_ptr<SASTNode>& node) {
    // The overload pairs follow one pattern: the STree form does the work and carries the height,
    // this form hands out only the node. On failure the && stops before MoveTo, and the caller's
    // pointer stays as it was.
    STree tree;
    return ReadStatement(tree) && tree.MoveTo(node);
}

// statement := "return" expression ";" | "{" statement* "}" | declaration
//            | "if" ... | "for" ... | directive | expression ";"
bool CShaderParser::ReadStatement(STree& tree) {
    // Counts before it tests, so exactly kMaxNestingDepth levels are allowed. This bounds the
    // recursion and with it the call stack for input such as a long run of opening braces.
    CNestingScope scope(nesting);
    if (nesting > kMaxNestingDepth) {
        return FailNesting();
    }
    // Tested before IsTypeName, because "return color;" consists of two words in a row and could
    // otherwise be taken for a type followed by a name.
    if (Accept("return")) {
        return ReadReturn(tree);
    }
    if (Accept("{")) {
        return ReadBlockStatement(tree);
    }
    if (IsTypeName()) {
        return ReadDeclaration(true, tree);
    }
    if (Accept("if")) {
        return ReadIf(tree);
    }
    if (Accept("for")) {
        return ReadFor(tree);
    }
    if (IsPreprocessor()) {
        return ReadDirectiveStatement(tree);
    }
    // The last choice, so an error in an unknown statement is reported by the expression reader.
    return ReadExpressionStatement(tree);
}

bool CShaderParser::ReadReturn(STree& tree) {
    auto node = CreateEmptyNode(ENodeType::NODE_RETURN);
    STree value;
    if (!ReadExpression(value)) {
        return false;
    }
    node->left = std::move(value.node);
    // Each step runs only if the one before it succeeded: the semicolon is required first, and
    // only then is the node stored, one level above its value.
    return (Expect(";") || Unexpected()) && Produced(tree, std::move(node), value.height + 1);
}

bool CShaderParser::ReadBlockStatement(STree& tree) {
    auto node = CreateEmptyNode(ENodeType::NODE_BLOCK);
    int height = 0;
    return ReadStatementList(*node, height) && Produced(tree, std::move(node), height + 1);
}

// Statements up to and with the closing "}", appended to the node's children;
// the height becomes that of the highest statement.
bool CShaderParser::ReadStatementList(SASTNode& node, int& height) {
    // Accept takes the closing brace, so callers must not expect it again. At the end of the text
    // it does not match, and the next ReadStatement has to fail to end the loop.
    while (!Accept("}")) {
        STree statement;
        if (!ReadStatement(statement)) {
            return false;
        }
        // The caller passes in 0 and gets the largest height of the statements; an empty list
        // leaves it at 0, so an empty block has height 1.
        height = std::max(height, statement.height);
        node.children.push_back(std::move(statement.node));
    }
    return true;
}

// One branch of an if statement: ["(" expression ")"] statement.
bool CShaderParser::ReadBranch(ENodeType type, bool withCondition, STree& tree) {
    auto node = CreateEmptyNode(type);
    int height = 0;
    // Only "else" comes without a condition; the keywords themselves have been taken by the
    // caller.
    if (withCondition) {
        if (!Expect("(")) {
            return Unexpected();
        }
        STree condition;
        if (!ReadExpression(condition)) {
            return false;
        }
        node->condition = std::move(condition.node);
        height = condition.height;
        if (!Expect(")")) {
            return Unexpected();
        }
    }
    STree statement;
    if (!ReadStatement(statement)) {
        return false;
    }
    // The body is the single entry of the children, whether it is a block or one statement.
    node->children.push_back(std::move(statement.node));
    // For "if (a) b = c;" the condition has height 1 and the statement 3 (statement, assignment,
    // name), so the branch has height 4.
    return Produced(tree, std::move(node), std::max(height, statement.height) + 1);
}

// if := "if" "(" expression ")" statement ("else" "if" "(" expression ")" statement)* ["else" statement]
bool CShaderParser::ReadIf(STree& tree) {
    STree branch;
    if (!ReadBranch(ENodeType::NODE_IF, true, branch)) {
        return false;
    }
    int height = branch.height;
    // Needs one token of lookahead: "else" is taken here only together with "if", and a plain
    // "else" stays for the test below. A long chain is read by this loop, so its links do not add
    // to the nesting count.
    while (IsCurrent("else") && TextIs(tokenStorage->PeekNextToken().text, "if")) {
        Advance();
        Advance();
        STree link;
        if (!ReadBranch(ENodeType::NODE_ELSE_IF, true, link)) {
            return false;
        }
        // The links hang below the first branch, hence one more level: a first branch and a link
        // of height 4 each give 5.
        height = std::max(height, link.height + 1);
        branch.node->elseIfs.push_back(std::move(link.node));
    }
    if (Accept("else")) {
        STree otherwise;
        if (!ReadBranch(ENodeType::NODE_ELSE, false, otherwise)) {
            return false;
        }
        height = std::max(height, otherwise.height + 1);
        branch.node->elseNode = std::move(otherwise.node);
    }
    // The height already includes the if node itself, so nothing is added here.
    return Produced(tree, std::move(branch.node), height);
}

// for := "for" "(" [clause] ";" [expression] ";" [expression] ")" statement
bool CShaderParser::ReadFor(STree& tree) {
    auto node = CreateEmptyNode(ENodeType::NODE_FOR);
    if (!Expect("(")) {
        return Unexpected();
    }
    int height = 0;
    // Accept succeeds for an empty clause and takes its separator; otherwise ReadForClause reads
    // the clause and its separator. "for (;;)" thus leaves init, condition and increment unset.
    if (!Accept(";") && !ReadForClause(true, ";", node->init, height)) {
        return false;
    }
    if (!Accept(";") && !ReadForClause(false, ";", node->condition, height)) {
        return false;
    }
    if (!Accept(")") && !ReadForClause(false, ")", node->increment, height)) {
        return false;
    }
    STree body;
    if (!ReadStatement(body)) {
        return false;
    }
    // The loop body is stored as the only child, the same place where the branches of an if keep
    // theirs.
    node->children.push_back(std::move(body.node));
    return Produced(tree, std::move(node), std::max(height, body.height) + 1);
}

// A non-empty clause of a for statement and the token that ends it; the
// height is raised to the clause's height.
bool CShaderParser::ReadForClause(bool allowDeclaration, const char* terminator,
                                  std::shared_ptr<SASTNode>& clause, int& height) {
    STree read;
    // Only the first clause may declare a variable. The declaration is read with isStatement
    // false, so that "int i = 0" leaves the semicolon for the Expect below.
    if (!((allowDeclaration && IsTypeName()) ? ReadDeclaration(false, read) : ReadExpression(read))) {
        return false;
    }
    clause = std::move(read.node);
    // One running maximum is shared by the three clauses, which is why the height comes in by
    // reference and is raised, not set.
    height = std::max(height, read.height);
    return Expect(terminator) || Unexpected();
}

bool CShaderParser::ReadDirectiveStatement(STree& tree) {
    std::shared_ptr<SASTPreprocessor> directive;
    int height = 0;
    if (!ReadPreprocessor(directive, height)) {
        return FailPlain("Failed to read preprocessor.\n");
    }
    // The directive's arguments are trees too, so their height counts below the wrapping node.
    return Produced(tree, CreatePreprocessorNode(directive), height + 1);
}

bool CShaderParser::ReadExpressionStatement(STree& tree) {
    STree expression;
    if (!ReadExpression(expression)) {
        return false;
    }
    if (!Expect(";")) {
        return Unexpected();
    }
    // The wrapper marks an expression that was ended by a semicolon; the declaration reader uses
    // the same node type for its statements.
    return Produced(tree, CreateUnaryNode(ENodeType::NODE_STATEMENT, expression.node), expression.height + 1);
}

bool CShaderParser::ReadDeclaration(bool isStatement, std::shared_ptr<SASTNode>& node) {
    STree tree;
    return ReadDeclaration(isStatement, tree) && tree.MoveTo(node);
}

// declaration := type-name identifier ["[" number "]"] [":" identifier]
//                (";" | "=" expression [";"])
bool CShaderParser::ReadDeclaration(bool isStatement, STree& tree) {
    std::string typeName;
    std::string variableName;
    if (!ExpectTypeName(typeName) || !ExpectIdent(variableName)) {
        return Unexpected();
    }
    STree declared;
    if (!CreateVarDecNode(typeName, variableName, declared)) {
        return false;
    }
    // An alias for the tree built so far: the array and the semantic wrap the declaration from the
    // inside out, and each wrapper takes the old node as its left side.
    std::shared_ptr<SASTNode>& node = declared.node;
    int height = declared.height;
    if (Accept("[")) {
        SToken count;
        if (!ExpectNumber(count)) {
            return Unexpected();
        }
        // "float w[4]" becomes an array node over the declaration and the number 4. Since the
        // grammar asks for a number token, a named size is refused here.
        node = CreatePairNode(ENodeType::NODE_ARR_DECL, node, CreateNewNumNode(count.text));
        ++height;
        if (!Expect("]")) {
            return Unexpected();
        }
    }
    if (Accept(":")) {
        std::string semantic;
        if (!ExpectIdent(semantic)) {
            return Unexpected();
        }
        // The semantic is stored as plain text; this method does not check it against the
        // vocabulary.
        node = CreatePairNode(ENodeType::NODE_SEMANTIC_DECL, node, CreateSemanticNode(semantic));
        ++height;
    }
    if (Accept(";")) {
        return Produced(tree, CreateUnaryNode(ENodeType::NODE_STATEMENT, node), height + 1);
    }
    // A statement must go on with "=" at this point. A parameter or a for clause may end here, and
    // its terminator is left to the caller.
    if (isStatement) {
        if (!Expect("=")) {
            return Unexpected();
        }
    } else if (!Accept("=")) {
        return Produced(tree, CreateUnaryNode(ENodeType::NODE_EXPRESSION, node), height + 1);
    }
    STree initialiser;
    if (!ReadExpression(initialiser)) {
        return false;
    }
    // Two levels come on top, the assignment and its wrapper. For "float a = 1.0;" the declaration
    // has height 2 and the value 1, so the result is 4.
    height = std::max(height, initialiser.height) + 2;
    const auto assignment = CreateNewNode(ENodeType::NODE_ASSIGN, node, initialiser.node);
    // Tested after the assignment node is made, so the node takes its text from the token that
    // follows the value, as the other two-operand nodes do.
    if (isStatement && !Expect(";")) {
        return Unexpected();
    }
    return Produced(
        tree,
        CreateUnaryNode(isStatement ? ENodeType::NODE_STATEMENT : ENodeType::NODE_EXPRESSION, assignment),
        height);
}

// ===========================================================================
// Expressions
// ===========================================================================

namespace {

using BinaryOperator = std::pair<const char*, ENodeType>;

// The operators of the two-operand levels and of the assignment.
const BinaryOperator kLogicalOps[] = {{"&&", ENodeType::NODE_LOGICAL_AND},
                                      {"||", ENodeType::NODE_LOGICAL_OR}};
const BinaryOperator kEqualityOps[] = {{"==", ENodeType::NODE_EQUAL}, {"!=", ENodeType::NODE_NOT_EQUAL}};
const BinaryOperator kRelationalOps[] = {{"<", ENodeType::NODE_LESS},
                                         {"<=", ENodeType::NODE_LESS_EQUAL},
                                         {">", ENodeType::NODE_GREATER},
                                         {">=", ENodeType::NODE_GREATER_EQUAL}};
const BinaryOperator kAddOps[] = {{"+", ENodeType::NODE_ADD}, {"-", ENodeType::NODE_SUB}};
const BinaryOperator kMulOps[] = {{"*", ENodeType::NODE_MUL}, {"/", ENodeType::NODE_DIV}};
const BinaryOperator kAssignOps[] = {{"=", ENodeType::NODE_ASSIGN},
                                     {"+=", ENodeType::NODE_ADD_ASSIGN},
                                     {"-=", ENodeType::NODE_SUB_ASSIGN},
                                     {"*=", ENodeType::NODE_MUL_ASSIGN},
                                     {"/=", ENodeType::NODE_DIV_ASSIGN}};

struct SBinaryLevel {
    const BinaryOperator* begin;
    const BinaryOperator* end;
};

// The array length is deduced, so an operator added to a table is covered without a count to
// update.
template <size_t N>
constexpr SBinaryLevel Level(const BinaryOperator (&ops)[N]) {
    return {ops, ops + N};
}

using EBinaryLevel = CShaderParser::EBinaryLevel;

// The operators of a two-operand level.
constexpr SBinaryLevel OperatorsOf(EBinaryLevel level) {
    // There is no default case, so a compiler can warn about a level added to the enum but not
    // handled here. The multiplicative level leaves the switch and uses the return at the end.
    switch (level) {
        case EBinaryLevel::Logical:
            return Level(kLogicalOps);
        case EBinaryLevel::Equality:
            return Level(kEqualityOps);
        case EBinaryLevel::Relational:
            return Level(kRelationalOps);
        case EBinaryLevel::Additive:
            return Level(kAddOps);
        case EBinaryLevel::Multiplicative:
            break;
    }
    return Level(kMulOps);
}

// The level of a level's operands; the multiplicative level, the tightest,
// reads prefix expressions and names itself.
constexpr EBinaryLevel OperandLevelOf(EBinaryLevel level) {
    // This chain is the precedence order, from loosest to tightest: logical, equality, relational,
    // additive, multiplicative. "a + b * c" therefore becomes an addition whose right side is the
    // product.
    switch (level) {
        case EBinaryLevel::Logical:
            return EBinaryLevel::Equality;
        case EBinaryLevel::Equality:
            return EBinaryLevel::Relational;
        case EBinaryLevel::Relational:
            return EBinaryLevel::Additive;
        case EBinaryLevel::Additive:
        case EBinaryLevel::Multiplicative:
            break;
    }
    return EBinaryLevel::Multiplicative;
}

// Whole texts are compared, so "<" does not match the token "<=" and the order inside a table does
// not matter. NODE_NONE means that the token does not belong to this level.
ENodeType FindOperator(const SBinaryLevel& level, const std::string& text) {
    for (const BinaryOperator* op = level.begin; op != level.end; ++op) {
        if (TextIs(text, op->first)) {
            return op->second;
        }
    }
    return ENodeType::NODE_NONE;
}

}  // namespace

bool CShaderParser::ReadExpression(std::shared_ptr<SASTNode>& node) {
    STree tree;
    return ReadExpression(tree) && tree.MoveTo(node);
}

bool CShaderParser::ReadExpression(STree& tree) {
    return ReadAssignOps(tree);
}

bool CShaderParser::ReadAssignOps(std::shared_ptr<SASTNode>& node) {
    STree tree;
    return ReadAssignOps(tree) && tree.MoveTo(node);
}

// assignment := logical [("=" | "+=" | "-=" | "*=" | "/=") assignment]
bool CShaderParser::ReadAssignOps(STree& tree) {
    // Every nested expression (parenthesis, index, argument, initialiser) and
    // every chained assignment passes here.
    CNestingScope scope(nesting);
    if (nesting > kMaxNestingDepth) {
        return FailNesting();
    }
    if (!ReadBinaryLevel<EBinaryLevel::Logical>(tree)) {
        return false;
    }
    // The tokens of the left side are already taken. Without an assignment operator the expression
    // is complete, and `tree` is returned as the logical level left it.
    const ENodeType type = FindOperator(Level(kAssignOps), Current().text);
    if (type == ENodeType::NODE_NONE) {
        return true;
    }
    Advance();
    STree value;
    // Calling itself for the right side groups assignments to the right: "a = b = c" gives a on
    // the left and "b = c" as the value. Each link adds one to the nesting count, so a long chain
    // is bounded as well.
    if (!ReadAssignOps(value)) {
        return false;
    }
    return Produced(tree, CreateNewNode(type, tree.node, value.node),
                    std::max(tree.height, value.height) + 1);
}

// This and the four methods below each start at one fixed level, so an operator that binds less
// tightly stays unread as the current token.
bool CShaderParser::ReadLogicalOps(std::shared_ptr<SASTNode>& node) {
    STree tree;
    return ReadBinaryLevel<EBinaryLevel::Logical>(tree) && tree.MoveTo(node);
}

bool CShaderParser::ReadEqualityOps(std::shared_ptr<SASTNode>& node) {
    STree tree;
    return ReadBinaryLevel<EBinaryLevel::Equality>(tree) && tree.MoveTo(node);
}

bool CShaderParser::ReadRelationalOps(std::shared_ptr<SASTNode>& node) {
    STree tree;
    return ReadBinaryLevel<EBinaryLevel::Relational>(tree) && tree.MoveTo(node);
}

bool CShaderParser::ReadAddOps(std::shared_ptr<SASTNode>& node) {
    STree tree;
    return ReadBinaryLevel<EBinaryLevel::Additive>(tree) && tree.MoveTo(node);
}

bool CShaderParser::ReadMulOps(std::shared_ptr<SASTNode>& node) {
    STree tree;
    return ReadBinaryLevel<EBinaryLevel::Multiplicative>(tree) && tree.MoveTo(node);
}

// The operand of a two-operand level: the next tighter level, or a prefix
// expression under the tightest.
template <CShaderParser::EBinaryLevel kLevel>
bool CShaderParser::ReadBinaryOperand(STree& operand) {
    // Decided at compile time. The tightest level names itself as its operand level, so taking the
    // other branch there would recurse without reading a token.
    if constexpr (kLevel == EBinaryLevel::Multiplicative) {
        return ReadUnaryOps(operand);
    } else {
        return ReadBinaryLevel<OperandLevelOf(kLevel)>(operand);
    }
}

// level := operand (operator operand)*, grouping to the left. Each further
// operand makes the tree one node higher, which the height limit bounds.
template <CShaderParser::EBinaryLevel kLevel>
bool CShaderParser::ReadBinaryLevel(STree& tree) {
    if (!ReadBinaryOperand<kLevel>(tree)) {
        return false;
    }
    // Chosen once per level during compilation; the loop then only compares texts with that
    // level's few operators.
    constexpr SBinaryLevel operators = OperatorsOf(kLevel);
    for (;;) {
        const ENodeType type = FindOperator(operators, Current().text);
        if (type == ENodeType::NODE_NONE) {
            return true;
        }
        Advance();
        STree right;
        // The tree so far becomes the left side of the new node, so "a - b - c" is read as "a - b"
        // first and c is subtracted from that. Since this loop does not recurse, the nesting count
        // does not see the chain; the height does, with 3 for this example.
        if (!ReadBinaryOperand<kLevel>(right) || !Produced(tree, CreateNewNode(type, tree.node, right.node),
                                                           std::max(tree.height, right.height) + 1)) {
            return false;
        }
    }
}

bool CShaderParser::ReadUnaryOps(std::shared_ptr<SASTNode>& node) {
    STree tree;
    return ReadUnaryOps(tree) && tree.MoveTo(node);
}

// unary := ("+" | "-" | "++" | "--") unary | postfix
bool CShaderParser::ReadUnaryOps(STree& tree) {
    // A leading plus leaves no node behind: "+x" gives the same tree as "x", though it still
    // counts as a level of nesting.
    if (Accept("+")) {
        return ReadPrefixOperand(tree);
    }
    ENodeType type = ENodeType::NODE_NONE;
    // Token texts are compared as a whole, so "--" is not taken for a minus here and reaches its
    // own test below.
    if (Accept("-")) {
        type = ENodeType::NODE_SUB;
    } else if (Accept("++")) {
        type = ENodeType::NODE_PRE_INC;
    } else if (Accept("--")) {
        type = ENodeType::NODE_PRE_DEC;
    } else {
        return ReadPostFixOps(tree);
    }
    STree operand;
    if (!ReadPrefixOperand(operand)) {
        return false;
    }
    // A negation is the subtraction of the operand from an empty number.
    auto node = type == ENodeType::NODE_SUB ? CreateNewNode(type, CreateNewNumNode(""), operand.node)
                                            : CreateUnaryNode(type, operand.node);
    // The operand stands one level below the operator; the empty number on the left of a negation
    // has height 1 and cannot be the taller side.
    return Produced(tree, std::move(node), operand.height + 1);
}

// The operand of a prefix operator: one more level of nesting.
bool CShaderParser::ReadPrefixOperand(STree& operand) {
    // Prefix operators recurse without passing through ReadAssignOps, so a run such as "- - - x"
    // needs its own count to be bounded.
    CNestingScope scope(nesting);
    if (nesting > kMaxNestingDepth) {
        return FailNesting();
    }
    return ReadUnaryOps(operand);
}

bool CShaderParser::ReadPostFixOps(std::shared_ptr<SASTNode>& node) {
    STree tree;
    return ReadPostFixOps(tree) && tree.MoveTo(node);
}

// postfix := primary ("[" expression "]" ["(" arguments] | "." identifier | "++" | "--")*
bool CShaderParser::ReadPostFixOps(STree& tree) {
    if (!ReadPrimary(tree)) {
        return false;
    }
    // Both names are aliases into `tree`, so each round replaces the root and its height in place,
    // and the result is complete whenever the loop ends.
    std::shared_ptr<SASTNode>& node = tree.node;
    int& height = tree.height;
    for (;;) {
        if (Accept("[")) {
            STree index;
            if (!ReadExpression(index)) {
                return false;
            }
            // Made before the bracket is taken, so the node's text is that of the token after the
            // index, normally "]".
            node = CreateNewNode(ENodeType::NODE_ARR_INDEX, node, index.node);
            height = std::max(height, index.height) + 1;
            if (!Expect("]")) {
                return Unexpected();
            }
            // An array initialiser: type "[" count "]" "(" elements ")".
            if (Accept("(")) {
                // For "float[2](1.0, 2.0)" the index node has height 2 and the element list, read
                // like a call, also 2, so the initialiser gets 3.
                STree elements;
                if (!ReadFuncArgs(kArrayInitialiserText, elements)) {
                    return false;
                }
                node = CreateNewNode(ENodeType::NODE_ARR_INIT, node, elements.node);
                height = std::max(height, elements.height) + 1;
            }
        } else if (Accept(".")) {
            // The member name is the text of the node and what it is taken from is the left side:
            // "color.rgb" has the text "rgb" over the name color.
            node = CreateUnaryNode(ENodeType::NODE_MEMBER, node);
            if (!ExpectIdent(node->text)) {
                return Unexpected();
            }
            ++height;
        } else if (Accept("++")) {
            node = CreateUnaryNode(ENodeType::NODE_POST_INC, node);
            ++height;
        } else if (Accept("--")) {
            node = CreateUnaryNode(ENodeType::NODE_POST_DEC, node);
            ++height;
        } else {
            return true;
        }
        // The loop adds levels without recursion, so the limits are tested once per round; a chain
        // like "a.b.c.d" is stopped by its height.
        if (!HeightFits(height)) {
            return false;
        }
    }
}

bool CShaderParser::ReadPrimary(std::shared_ptr<SASTNode>& node) {
    STree tree;
    return ReadPrimary(tree) && tree.MoveTo(node);
}

// primary := "(" expression ")" | name ["(" arguments] | string | number
bool CShaderParser::ReadPrimary(STree& tree) {
    if (Accept("(")) {
        if (!ReadExpression(tree)) {
            return false;
        }
        // No node is made for the parentheses, only this mark, so they do not add to the height.
        // Setting it is harmless to macros, because an expanded name is a copy.
        tree.node->hasParentheses = true;
        return Expect(")") || Unexpected();
    }
    std::string identifier = ConsumeIdent();
    if (!identifier.empty()) {
        // A name followed by "(" is a call or a constructor. This is decided before the name rule
        // runs, so the macro lookup for calls happens in ReadFuncArgs, once the arguments are
        // known.
        if (Accept("(")) {
            return ReadFuncArgs(std::move(identifier), tree);
        }
        return CreateVariableNode(identifier, tree);
    }
    if (IsString()) {
        std::string text;
        if (!ExpectString(text)) {
            return Unexpected();
        }
        return Produced(tree, CreateNewStrNode(text), 1);
    }
    SToken number;
    // The last kind of primary, so a token that cannot start an expression is reported as an
    // unexpected token here.
    if (!ExpectNumber(number)) {
        return Unexpected();
    }
    return Produced(tree, CreateNewNumNode(number.text), 1);
}

bool CShaderParser::ReadFuncArgs(std::string calleeName, std::shared_ptr<SASTNode>& node) {
    STree tree;
    return ReadFuncArgs(std::move(calleeName), tree) && tree.MoveTo(node);
}

// arguments := ")" | expression ("," expression)* ")", after the opening "(".
bool CShaderParser::ReadFuncArgs(std::string calleeName, STree& tree) {
    auto node = CreateTextNode(ENodeType::NODE_FUNC_CALL, calleeName);
    // A call without arguments returns at once and is not looked up among the macros.
    if (Accept(")")) {
        return Produced(tree, std::move(node), 1);
    }
    int height = 0;
    do {
        STree argument;
        if (!ReadExpression(argument)) {
            return false;
        }
        // The highest argument decides; "f(a, b * c)" has arguments of height 1 and 2 and so a
        // height of 3.
        height = std::max(height, argument.height);
        node->children.push_back(std::move(argument.node));
    } while (Accept(","));
    if (!Expect(")")) {
        return Unexpected();
    }
    // The call is stored first, since the expansion works on the finished call and replaces it
    // inside `tree`.
    if (!Produced(tree, std::move(node), height + 1)) {
        return false;
    }
    // The arguments were read before this, so macro calls among them are already expanded when the
    // outer one is looked up.
    const auto macro = macros.find(tree.node->text);
    return macro == macros.end() || ExpandFunctionalMacro(*macro->second, tree);
}

// ===========================================================================
// Macro expansion
// ===========================================================================

namespace {

// Counts the nodes that a deep copy of the tree makes and returns its height.
// Only trees the parser has accepted are measured, so the recursion is bounded
// by the height limit (twice over for a fresh expansion).
int MeasureTree(const SASTNode& node, size_t& size) {
    // Counted into one variable for the whole walk, while the height is returned per subtree. "a +
    // b" gives size 3 and height 2.
    ++size;
    int height = 0;
    // The single links and the lists below have to cover the places where a node can keep
    // children; a child slot left out would make the budget and the height limit count too little.
    for (const SASTNode* slot : {node.left.get(), node.right.get(), node.condition.get(), node.init.get(),
                                 node.increment.get(), node.elseNode.get()}) {
        if (slot) {
            height = std::max(height, MeasureTree(*slot, size));
        }
    }
    for (const auto* list : {&node.children, &node.elseIfs}) {
        for (const auto& entry : *list) {
            if (entry) {
                height = std::max(height, MeasureTree(*entry, size));
            }
        }
    }
    return height + 1;
}

int MeasureHeight(const SASTNode& node) {
    size_t size = 0;
    return MeasureTree(node, size);
}

}  // namespace

bool CShaderParser::ReplaceFunctionalMacro(std::shared_ptr<SASTNode>& node,
                                           const std::shared_ptr<SASTPreprocessor>& define) {
    // The call's own height is not needed: an expansion measures its own.
    STree call;
    call.node = node;
    if (!ExpandFunctionalMacro(*define, call)) {
        return false;
    }
    node = std::move(call.node);
    return true;
}

// Replaces a call of a parameterised macro by a copy of its body in which every
// parameter name is replaced by a copy of the matching argument.
bool CShaderParser::ExpandFunctionalMacro(const SASTPreprocessor& define, STree& call) {
    // A define without exactly one value does not expand a call. The call stays as written, and
    // the result is true because this is no error.
    if (define.args.size() != 2) {
        return true;
    }
    const std::vector<std::shared_ptr<SASTNode>>& formals = define.args[0]->children;
    // The call node is dropped once expanded, so its arguments are read in
    // place: every use of a parameter gets a copy of its own.
    const std::vector<std::shared_ptr<SASTNode>>& actuals = call.node->children;
    // A call with another number of arguments is also kept as a plain call, without a message.
    if (formals.size() != actuals.size()) {
        return true;
    }
    std::map<std::string, std::shared_ptr<SASTNode>> params;
    for (size_t i = 0; i < formals.size(); ++i) {
        if (formals[i] && formals[i]->type == ENodeType::NODE_VARIABLE) {
            // The map shares the argument trees and does not copy them. With a repeated parameter
            // name the first one keeps its argument.
            params.emplace(formals[i]->text, actuals[i]);
        }
    }
    STree expansion;
    // A body that is a bare parameter name is substituted like any other node.
    if (!CopyForExpansion(*define.args[1], expansion) ||
        !ReplaceFunctionalMacroArgment(expansion.node, params)) {
        return false;
    }
    // Measured again, because replaced names can make the tree taller than the body was: "x * x"
    // has height 2, and with "1.0 - n" for x it becomes 3.
    const int height = MeasureHeight(*expansion.node);
    // This replaces the call node and ends the use of `formals` and `actuals`, so it has to be the
    // last step. The expansion passes the same height limit as parsed trees.
    return Produced(call, std::move(expansion.node), height);
}

// Walks the copied body and swaps parameter names for arguments in place. It takes the owning
// pointer and not the node, so that a name can be replaced wherever it hangs, including at the
// root.
bool CShaderParser::ReplaceFunctionalMacroArgment(
    std::shared_ptr<SASTNode>& slot, const std::map<std::string, std::shared_ptr<SASTNode>>& params) {
    if (!slot) {
        return true;
    }
    SASTNode& node = *slot;
    // In a call only the arguments are searched; the called name is text of the node itself and
    // stays, even if a parameter has the same name.
    if (node.type == ENodeType::NODE_FUNC_CALL) {
        for (auto& child : node.children) {
            if (!ReplaceFunctionalMacroArgment(child, params)) {
                return false;
            }
        }
        return true;
    }
    if (node.type == ENodeType::NODE_VARIABLE) {
        const auto param = params.find(node.text);
        // Not a parameter, so the name means the same in the caller's text and is left alone.
        if (param == params.end()) {
            return true;
        }
        STree copy;
        // Each use is charged to the budget on its own. With "x * x" as body and "1.0 - n" as
        // argument, the body costs 3 nodes and the argument 3 twice, 9 in all.
        if (!CopyForExpansion(*param->second, copy)) {
            return false;
        }
        // Frees the node that `node` refers to, so from here on only `slot` may be used. The
        // inserted copy is not searched again, so a name in the argument that equals a parameter
        // is not replaced a second time.
        slot = std::move(copy.node);
        // The argument keeps its grouping wherever the body puts it: «SQ(1.0 - n)»
        // under «x * x» stays two differences, as if the caller had written the
        // parentheses.
        if (IsOperatorKind(slot->type)) {
            slot->hasParentheses = true;
        }
        return true;
    }
    // The remaining kinds are searched through their two operands; leaves have none and end at the
    // null test above.
    return ReplaceFunctionalMacroArgment(node.left, params) &&
           ReplaceFunctionalMacroArgment(node.right, params);
}

// Copies a tree for a macro expansion, unless the copy would exceed the
// expansion budget. The source is measured first, so nothing is allocated
// for a copy that does not fit.
bool CShaderParser::CopyForExpansion(const SASTNode& source, STree& copy) {
    size_t size = 0;
    const int height = MeasureTree(source, size);
    // Written as a subtraction from the budget, so that adding a large size cannot wrap around.
    // The difference does not go below zero, because expandedNodes grows only after this test has
    // passed.
    if (size > kMacroExpansionBudget - expandedNodes) {
        return FailExpansionBudget();
    }
    // The count adds up over all expansions of the parser, which stops macros that double their
    // size at each step even though each single copy would fit.
    expandedNodes += size;
    copy.node = std::make_shared<SASTNode>(source);
    // The height from the measuring walk is handed on, so a caller that uses the copy unchanged
    // need not measure again.
    copy.height = height;
    return true;
}

}  // namespace shaderengine

/*
 * Evaluates the declaration statements in a parsed shader's blocks into typed values with raw data
 * bytes, and builds render parameters, variant switches, vertex attributes and stage inputs and
 * outputs from them. EvaluateStatement makes a fresh value, AnalyseASTAsShaderValue fills it while
 * walking the tree, and AnalyseInitializer writes the bytes by printing a number subtree as text
 * and reading that text back. The declaration must be evaluated before its initializer, because
 * the declared type decides how the initializer is read. The tables in compileParam resolve type
 * names, semantics and constants, and messages collect in compileStatus. Failure travels up as a
 * false result, and not every failure adds a message.
 */
#include "generator/CShaderGenerator.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include "compiler/NUVLDescriptors.h"

namespace shaderengine {

namespace {

using gcommon::EShaderDataType;

// The cast keeps the bit pattern, so a negative int survives the trip through the unsigned word:
// -1 is stored as 0xFFFFFFFF and ReadInt32LE casts it back to -1.
void AppendInt32(std::vector<uint8_t>& data, int32_t value) {
    AppendValueWord(data, static_cast<uint32_t>(value));
}

void AppendFloat(std::vector<uint8_t>& data, float value) {
    uint32_t bits = 0;
    // Copies the bits instead of converting the number: 1.0f becomes the word 0x3F800000. Reading
    // the float through an integer pointer would break the aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    AppendValueWord(data, bits);
}

// The int held by data bytes 0 to 3; a value with fewer bytes reads 0.
int32_t ReadInt32LE(const std::vector<uint8_t>& data) {
    // ReadValueWord gets only a bare pointer, so the length has to be checked here. A value whose
    // initializer wrote no bytes, such as one set from true or false, takes this path.
    if (data.size() < 4) {
        return 0;
    }
    return static_cast<int32_t>(ReadValueWord(data.data()));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// White space as the C locale has it, whatever locale the host has set.
bool IsSpace(char c) {
    // The range from tab to carriage return covers the five control characters 9 to 13: tab, line
    // feed, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The leading number of a text: leading white space, an optional sign, then
// the longest run of digits with at most one point (`allowPoint`). `begin`
// and `end` delimit the number without the sign. False when the run holds no
// digit.
struct SLeadingNumber {
    // Both pointers point into the text that was searched, so they are valid only while that
    // string lives unchanged.
    const char* begin = nullptr;
    const char* end = nullptr;
    bool negative = false;
};

// For " -3.5.1" with allowPoint the result is negative and delimits "3.5", because the second
// point ends the run. Without allowPoint "12.7" delimits "12". An empty text, a lone sign or a
// lone point gives false.
bool FindLeadingNumber(const std::string& text, bool allowPoint, SLeadingNumber& number) {
    const char* p = text.data();
    const char* const last = p + text.size();
    while (p != last && IsSpace(*p)) {
        ++p;
    }
    // At most one sign is taken. In "--5" the second minus ends the run before any digit, so the
    // text is refused.
    if (p != last && (*p == '+' || *p == '-')) {
        number.negative = *p == '-';
        ++p;
    }
    number.begin = p;
    bool hasDigit = false;
    bool hasPoint = false;
    for (; p != last; ++p) {
        if (IsDigit(*p)) {
            hasDigit = true;
        } else if (*p == '.' && allowPoint && !hasPoint) {
            hasPoint = true;
        } else {
            break;
        }
    }
    number.end = p;
    return hasDigit;
}

// Base-10 integer; whatever follows the digits is ignored. A value outside
// the 32-bit range fails instead of wrapping.
bool ReadLeadingInt(const std::string& text, int32_t& value) {
    SLeadingNumber number;
    if (!FindLeadingNumber(text, false, number)) {
        return false;
    }
    // Read the magnitude wide enough to hold -2147483648 before negating.
    int64_t magnitude = 0;
    // The sign was already removed, so this reads digits only. A run too long for 64 bits gives an
    // error code here, while 3000000000 still fits and is refused by the 32-bit range check below.
    const auto result = std::from_chars(number.begin, number.end, magnitude);
    if (result.ec != std::errc() || result.ptr != number.end) {
        return false;
    }
    const int64_t signedValue = number.negative ? -magnitude : magnitude;
    if (signedValue < INT32_MIN || signedValue > INT32_MAX) {
        return false;
    }
    value = static_cast<int32_t>(signedValue);
    return true;
}

// Decimal floating-point number without exponent; whatever follows is
// ignored. The conversion does not depend on the host's locale. A value too
// large for a float fails, and so does a value that is not zero but lies
// below the smallest normal float (it could only be kept as a subnormal or
// lost to zero): both are range errors of the standard conversion.
bool ReadLeadingFloat(const std::string& text, float& value) {
    SLeadingNumber number;
    if (!FindLeadingNumber(text, true, number)) {
        return false;
    }
    float magnitude = 0.0f;
    // The fixed format knows no exponent, and FindLeadingNumber stops at the letter anyway: "1e5"
    // reads as 1. Forms such as ".5" and "5." are accepted whole.
    const auto result = std::from_chars(number.begin, number.end, magnitude, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != number.end) {
        return false;
    }
    // Zero is tested first because it also lies below the smallest normal float; without that test
    // "0.0" would be refused.
    if (magnitude != 0.0f && magnitude < std::numeric_limits<float>::min()) {
        return false;
    }
    value = number.negative ? -magnitude : magnitude;
    return true;
}

// Statement parts that compute or store something when the shader runs: the
// evaluator cannot take a value from them.
bool IsRunTimeExpression(ENodeType type) {
    // AnalyseASTAsShaderValue asks this for a kind it has no case of its own for, and fails when
    // the answer is true. A kind left out of this list is therefore accepted as a statement that
    // declares nothing.
    return type == ENodeType::NODE_EXPRESSION || type == ENodeType::NODE_RETURN ||
           type == ENodeType::NODE_MEMBER || IsCompoundAssignKind(type) || IsArithmeticKind(type) ||
           IsIncrementKind(type) || type == ENodeType::NODE_ARR_DECL || type == ENodeType::NODE_ARR_INDEX ||
           IsComparisonKind(type);
}

// NODE_SUB belongs here because a negative number is a difference with an empty left operand.
// Without it "int a = -1;" would have no accepted initializer.
bool IsNumberLikeInitializer(ENodeType type) {
    return type == ENodeType::NODE_ADD || type == ENodeType::NODE_SUB || type == ENodeType::NODE_NUMBER;
}

// Render-parameter keys and the int fields they write; "kor_z_write" is the
// one bool key and is matched before these.
struct SRenderParamIntKey {
    const char* name;
    int32_t SCustomShaderRenderParam::*field;
};

// A further int parameter needs only a row here, as ApplyRenderParamValue finds the field through
// the member pointer.
const SRenderParamIntKey kRenderParamIntKeys[] = {
    {"kor_depth_func", &SCustomShaderRenderParam::depthFunc},
    {"kor_cull_mode", &SCustomShaderRenderParam::cullMode},
    {"kor_render_queue_offset", &SCustomShaderRenderParam::renderQueueOffset},
    {"kor_color_space", &SCustomShaderRenderParam::colorSpace},
};

// The declared type is looked at before the name, so an int key declared as float, or a bool key
// declared as int, leaves the parameters as they were.
void ApplyRenderParamValue(SCustomShaderRenderParam& param, const SCustomShaderValue& value) {
    if (value.type == EShaderDataType::Bool) {
        if (value.name == "kor_z_write") {
            param.zWrite = value.boolValue;
        }
        return;
    }
    if (value.type != EShaderDataType::Int) {
        return;
    }
    for (const SRenderParamIntKey& key : kRenderParamIntKeys) {
        if (value.name == key.name) {
            // Writes through the member pointer of the matching row. The value is copied as it
            // stands, with no range check; a value without four data bytes writes 0.
            param.*key.field = ReadInt32LE(value.data);
            return;
        }
    }
}

}  // namespace

// All three records exist from construction on, so the getters give non-null pointers even before
// Build is called.
CShaderGenerator::CShaderGenerator()
    : compileStatus(std::make_shared<SCompileStatus>()),
      compileParam(std::make_shared<CCommonCompileParam>()),
      shaderDescriptor(std::make_shared<SCustomShaderDescriptor>()) {}

// Members go in reverse order: descriptor, tables, status.
CShaderGenerator::~CShaderGenerator() = default;

bool CShaderGenerator::Build(const std::shared_ptr<SAstNUVLDescriptor>& astDescriptor,
                             const std::vector<gcommon::EVertexFormat>& vertexFormats,
                             const std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>& libraries,
                             const std::map<std::string, bool>& enabledKeywords) {
    return GenerateShader(astDescriptor, vertexFormats, libraries, enabledKeywords);
}

// This version reads none of its arguments, changes no record and reports success.
bool CShaderGenerator::GenerateShader(const std::shared_ptr<SAstNUVLDescriptor>& /*astDescriptor*/,
                                      const std::vector<gcommon::EVertexFormat>& /*vertexFormats*/,
                                      const std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>&
                                      /*libraries*/,
                                      const std::map<std::string, bool>& /*enabledKeywords*/) {
    return true;
}

// Returns the member pointer itself, not a copy of the record. A caller that keeps the pointer
// also sees the messages added later.
const std::shared_ptr<SCompileStatus>& CShaderGenerator::GetCompileStatus() const {
    return compileStatus;
}

const std::shared_ptr<SCustomShaderDescriptor>& CShaderGenerator::GetShaderDescriptor() const {
    return shaderDescriptor;
}

const std::shared_ptr<CCommonCompileParam>& CShaderGenerator::GetCommonCompileParam() const {
    return compileParam;
}

// The section word appears twice, the second time as a prefix: for the section "Uniform" and a
// value x the message ends in "cannot be used in Uniform. / UniformName: x".
void CShaderGenerator::OutputUnusableType(const SCustomShaderValue& value, const char* section) {
    OutputError(compileParam->GetValueTypeTextFromType(value.type) + " cannot be used in " + section +
                ". / " + section + "Name: " + value.name + "\n");
}

// Only records the message, in the order of the calls. It neither stops the work nor marks it as
// failed, so the caller must still return false itself.
void CShaderGenerator::OutputError(const std::string& message) {
    compileStatus->errorMessages.push_back(message);
}

// statement   := (declaration | declaration "=" initializer | expression) ";"
// declaration := type name [ "[" count "]" ] [ ":" semantic ]
// Both operands of a composite node are evaluated into the same value; the
// node's kind then decides. Lists and control-flow slots are not visited.
bool CShaderGenerator::AnalyseASTAsShaderValue(std::string& text, const std::shared_ptr<SASTNode>& node,
                                               std::shared_ptr<SCustomShaderValue>& value) {
    // On return the text is filled only for a type or variable name. Every other kind leaves it
    // empty, and NODE_VAR_DECL relies on this to get its two names from its direct operands.
    text.clear();
    // A missing operand counts as success and changes nothing, so nodes with one operand need no
    // special case.
    if (!node) {
        return true;
    }
    if (!value) {
        return false;
    }
    switch (node->type) {
        case ENodeType::NODE_BLOCK:
        case ENodeType::NODE_IF:
        case ENodeType::NODE_ELSE_IF:
        case ENodeType::NODE_ELSE:
        case ENodeType::NODE_FOR:
            return false;
        case ENodeType::NODE_DATA_TYPE:
        case ENodeType::NODE_VARIABLE:
            text = node->text;
            return true;
        case ENodeType::NODE_SEMANTIC: {
            ESemantic semantic;
            // An unknown semantic name fails before the value is touched, so the value keeps the
            // semantic it had.
            if (!ReadSemanticFromText(node->text, semantic, compileParam)) {
                return false;
            }
            value->semantic = semantic;
            return true;
        }
        case ENodeType::NODE_NUMBER:
        // Literals succeed without storing anything. Their value is taken later by
        // AnalyseInitializer, once the declared type is known.
        case ENodeType::NODE_BOOLEAN:
            return true;
        default:
            break;
    }

    std::string leftText;
    std::string rightText;
    // Both sides are evaluated even when the left one fails, and the left must come first: in "int
    // a = 5;" it writes the type Int and the name a, which the handling of the assignment needs.
    const bool leftOk = AnalyseASTAsShaderValue(leftText, node->left, value);
    const bool rightOk = AnalyseASTAsShaderValue(rightText, node->right, value);

    switch (node->type) {
        case ENodeType::NODE_STATEMENT:
        case ENodeType::NODE_SEMANTIC_DECL:
            return leftOk && rightOk;
        case ENodeType::NODE_VAR_DECL: {
            // The left operand named the type, the right one the variable.
            EShaderDataType type;
            size_t byteSize = 0;
            // A type name without a row in the table fails here, before type, size, name or data
            // are written.
            if (!ReadTypeFromText(leftText, type, byteSize, compileParam)) {
                return false;
            }
            value->type = type;
            value->byteSize = byteSize;
            value->name = rightText;
            if (byteSize != 0) {
                // A declaration without an initializer thus holds zeros: an int reads 0. With an
                // initializer these bytes are dropped again by AnalyseInitializer.
                value->data.assign(byteSize, 0);
            }
            return leftOk && rightOk;
        }
        case ENodeType::NODE_ASSIGN:
            // The initializer alone decides the result; leftOk and rightOk are not consulted. The
            // right side needs its own reading, since the general walk gives no number for it and
            // refuses run-time expressions.
            return AnalyseInitializer(node->right, value);
        default:
            // Run-time expressions are rejected; directives, calls, strings
            // and the like declare nothing.
            return !IsRunTimeExpression(node->type);
    }
}

// initializer := constant-name | constructor "(" number-text {"," number-text} ")"
//              | number-text | "true" | "false"
// The declaration on the left has already written type, size, name and
// semantic.
bool CShaderGenerator::AnalyseInitializer(const std::shared_ptr<SASTNode>& initializer,
                                          std::shared_ptr<SCustomShaderValue>& value) {
    // Removes the zeros that the declaration put there. The readers below append, so without this
    // "int a = 5;" would hold the zero word first and the 5 after it.
    value->data.clear();
    if (!initializer) {
        return false;
    }
    if (IsNumberLikeInitializer(initializer->type)) {
        return ReadNumberInitializer(initializer, value);
    }
    switch (initializer->type) {
        case ENodeType::NODE_VARIABLE:
            return ReadConstantInitializer(initializer, value);
        case ENodeType::NODE_FUNC_CALL:
            // The callee's name is not looked at: the declared type decides.
            return ReadNumFromFunc(value->type, initializer->children, value->data);
        case ENodeType::NODE_BOOLEAN:
            // No data type here means that the declaration on the left did not resolve its type
            // name.
            if (value->type == gcommon::kNoDataType) {
                return false;
            }
            // The answer goes into boolValue and the data stays empty. ApplyRenderParamValue
            // therefore reads bool keys from boolValue and not from the bytes.
            value->boolValue = initializer->text == "true";
            return true;
        default:
            return false;
    }
}

// A built-in constant: only the int table has rows.
bool CShaderGenerator::ReadConstantInitializer(const std::shared_ptr<SASTNode>& initializer,
                                               std::shared_ptr<SCustomShaderValue>& value) {
    if (value->type == gcommon::kNoDataType) {
        return false;
    }
    // The type selects the table: a constant name is looked up as an int only for an int, and as a
    // float only for a float. Every other type goes straight to the error message.
    if (value->type == EShaderDataType::Int) {
        int32_t constant = 0;
        if (compileParam->GetBuiltInConstValue_INT(initializer->text, constant)) {
            AppendInt32(value->data, constant);
            return true;
        }
    } else if (value->type == EShaderDataType::Float) {
        float constant = 0.0f;
        if (compileParam->GetBuiltInConstValue_FLOAT(initializer->text, constant)) {
            AppendFloat(value->data, constant);
            return true;
        }
    }
    OutputError("Invalid const variable: " + initializer->text);
    return false;
}

bool CShaderGenerator::ReadNumberInitializer(const std::shared_ptr<SASTNode>& initializer,
                                             std::shared_ptr<SCustomShaderValue>& value) {
    if (value->type == gcommon::kNoDataType) {
        return false;
    }
    std::string numberText;
    // Fails without a message when the subtree holds anything but numbers, sums and differences,
    // for example a variable name.
    if (!OutputNumberASTText(numberText, initializer, kNoParentKind)) {
        return false;
    }
    if (!ReadNumFromType(value->type, numberText, value->data)) {
        // The node's own text: for a sum or difference, the token after it.
        OutputError("Either the type or the value is incorrect. Type: " +
                    compileParam->GetValueTypeTextFromType(value->type) + ", Value: " + initializer->text);
        return false;
    }
    return true;
}

// Each statement gets its own new value, so nothing carries over from the one before. The
// evaluator needs the value to exist, since it refuses a null one. A null statement succeeds and
// gives a value with its defaults.
bool CShaderGenerator::EvaluateStatement(const std::shared_ptr<SASTNode>& statement,
                                         std::shared_ptr<SCustomShaderValue>& value) {
    value = std::make_shared<SCustomShaderValue>();
    std::string text;
    return AnalyseASTAsShaderValue(text, statement, value);
}

// Appends to the list without clearing it. When a statement fails, the values of the statements
// before it stay in the list.
bool CShaderGenerator::EvaluateStatements(const std::vector<std::shared_ptr<SASTNode>>& statements,
                                          std::vector<std::shared_ptr<SCustomShaderValue>>& values) {
    for (const std::shared_ptr<SASTNode>& statement : statements) {
        std::shared_ptr<SCustomShaderValue> value;
        if (!EvaluateStatement(statement, value)) {
            return false;
        }
        values.push_back(std::move(value));
    }
    return true;
}

// Hands each statement's value to `apply` as soon as it is evaluated, so that
// what earlier statements wrote stays when a later one fails.
template <typename Apply>
bool CShaderGenerator::ApplyEachStatement(const std::vector<std::shared_ptr<SASTNode>>& statements,
                                          Apply apply) {
    // Differs from EvaluateStatements in that no list is built: the value lives for one round
    // only, so the callback must copy what it wants to keep.
    for (const std::shared_ptr<SASTNode>& statement : statements) {
        std::shared_ptr<SCustomShaderValue> value;
        if (!EvaluateStatement(statement, value)) {
            return false;
        }
        apply(*value);
    }
    return true;
}

// A pass without the block succeeds and keeps the parameters it came with, which
// CreatePassRenderParam has set to the defaults.
bool CShaderGenerator::CreateRenderParam(SCustomShaderRenderParam& param,
                                         const std::shared_ptr<SASTRenderParam>& block) {
    if (!block) {
        return true;
    }
    // A name outside the keys, or a key with another type, changes nothing.
    return ApplyEachStatement(block->statements, [&param](const SCustomShaderValue& value) {
        ApplyRenderParamValue(param, value);
    });
}

bool CShaderGenerator::CreateShaderVariant(SCustomShaderVariant& variant,
                                           const std::shared_ptr<SASTShaderVariant>& block) {
    if (!block) {
        return true;
    }
    // On exactly when the first four bytes hold the int 1, whatever the
    // declared type; the first of two equal names wins.
    return ApplyEachStatement(block->statements, [&variant](const SCustomShaderValue& value) {
        // "int K = 1;" is on. "int K;" holds zeros and is off, "float K = 1.0;" is off because its
        // word is 0x3F800000, and a value set from true is off because it has no data bytes.
        const bool enabled = value.data.size() >= 4 && ReadInt32LE(value.data) == 1;
        variant.keywords.emplace(value.name, enabled);
    });
}

std::string CShaderGenerator::AddParentheses(const std::string& text, ENodeType parentType,
                                             bool parenthesized) const {
    // Outer brackets are dropped because FindLeadingNumber stops at "(": a bracketed "(-5)" must
    // reach it as "-5". Inner brackets are kept, so that "5-(2+1)" does not turn into "5-2+1".
    if (parenthesized && parentType != kNoParentKind) {
        return "(" + text + ")";
    }
    return text;
}

// Null tables stand for the generator's own. When the keyword is unknown, type and size keep what
// the caller had in them.
bool CShaderGenerator::ReadTypeFromText(const std::string& keyword, EShaderDataType& type, size_t& byteSize,
                                        const std::shared_ptr<CCommonCompileParam>& tables) const {
    const auto& types = (tables ? tables : compileParam)->GetValueTypeMap();
    const auto row = types.find(keyword);
    if (row == types.end()) {
        return false;
    }
    type = std::get<0>(row->second);
    byteSize = static_cast<size_t>(std::get<1>(row->second));
    return true;
}

bool CShaderGenerator::ReadSemanticFromText(const std::string& name, ESemantic& semantic,
                                            const std::shared_ptr<CCommonCompileParam>& tables) const {
    const auto& semantics = (tables ? tables : compileParam)->GetSemanticTypeMap();
    const auto row = semantics.find(name);
    if (row == semantics.end()) {
        return false;
    }
    semantic = row->second;
    return true;
}

// number-text := number | number-text ("+" | "-") number-text | "(" number-text ")"
// A unary minus is a difference whose left operand is an empty number.
bool CShaderGenerator::OutputNumberASTText(std::string& text, const std::shared_ptr<SASTNode>& node,
                                           ENodeType parentType) const {
    text.clear();
    // An absent operand prints as empty text and succeeds. That is how a unary minus comes out as
    // "-5": empty left text, the operator, then "5". An absent argument also passes here but fails
    // later, when no digit is found.
    if (!node) {
        return true;
    }
    switch (node->type) {
        case ENodeType::NODE_NUMBER:
            text = node->text;
            return true;
        case ENodeType::NODE_BLOCK:
        case ENodeType::NODE_IF:
        case ENodeType::NODE_ELSE_IF:
        case ENodeType::NODE_ELSE:
        case ENodeType::NODE_FOR:
        case ENodeType::NODE_DATA_TYPE:
        case ENodeType::NODE_VARIABLE:
        case ENodeType::NODE_SEMANTIC:
        case ENodeType::NODE_BOOLEAN:
            return false;
        default:
            break;
    }
    std::string leftText;
    std::string rightText;
    // Each operand is told the kind of this node as its parent, so brackets inside the expression
    // are printed. Only the outermost call has kNoParentKind.
    if (!OutputNumberASTText(leftText, node->left, node->type) ||
        !OutputNumberASTText(rightText, node->right, node->type)) {
        return false;
    }
    const char* op = nullptr;
    if (node->type == ENodeType::NODE_ADD) {
        op = "+";
    } else if (node->type == ENodeType::NODE_SUB) {
        op = "-";
    } else {
        return false;
    }
    leftText += op;
    leftText += rightText;
    text = AddParentheses(leftText, parentType, node->hasParentheses);
    return true;
}

// Appends one word on success and nothing on failure. Only Int and Float have a number format; a
// vector declared with a bare number, such as "vec3 v = 1.0;", fails here.
bool CShaderGenerator::ReadNumFromType(EShaderDataType type, const std::string& text,
                                       std::vector<uint8_t>& data) const {
    if (type == EShaderDataType::Int) {
        int32_t value = 0;
        if (!ReadLeadingInt(text, value)) {
            return false;
        }
        AppendInt32(data, value);
        return true;
    }
    if (type == EShaderDataType::Float) {
        float value = 0.0f;
        if (!ReadLeadingFloat(text, value)) {
            return false;
        }
        AppendFloat(data, value);
        return true;
    }
    return false;
}

// Finds the component type and count from the declared type. Matrices keep the initial Float as
// their component type, with 4, 9 or 16 components.
bool CShaderGenerator::ReadNumFromFunc(EShaderDataType type,
                                       const std::vector<std::shared_ptr<SASTNode>>& arguments,
                                       std::vector<uint8_t>& data) const {
    EShaderDataType scalarType = EShaderDataType::Float;
    int count = 0;
    switch (type) {
        case EShaderDataType::Int:
        case EShaderDataType::IVec2:
        case EShaderDataType::IVec3:
        case EShaderDataType::IVec4:
            scalarType = EShaderDataType::Int;
            // Counts by the distance between enumerators, so Int, IVec2, IVec3 and IVec4 must stay
            // consecutive and in this order: IVec3 is two steps after Int and gives 3. The float
            // family below depends on the same rule.
            count = static_cast<int>(type) - static_cast<int>(EShaderDataType::Int) + 1;
            break;
        case EShaderDataType::Float:
        case EShaderDataType::Vec2:
        case EShaderDataType::Vec3:
        case EShaderDataType::Vec4:
            count = static_cast<int>(type) - static_cast<int>(EShaderDataType::Float) + 1;
            break;
        case EShaderDataType::Mat2:
            count = 4;
            break;
        case EShaderDataType::Mat3:
            count = 9;
            break;
        case EShaderDataType::Mat4:
            count = 16;
            break;
        default:
            return false;
    }
    return ReadNumFromArgs(scalarType, arguments, count, data);
}

// One argument fills every component; otherwise there is one argument per
// component, each a number text.
bool CShaderGenerator::ReadNumFromArgs(EShaderDataType scalarType,
                                       const std::vector<std::shared_ptr<SASTNode>>& arguments, int count,
                                       std::vector<uint8_t>& data) const {
    std::string text;
    // For a vec3 the single argument 0.5 is parsed once and its four bytes are appended three
    // times, giving 12 bytes. The separate buffer keeps data unchanged if the argument cannot be
    // read.
    if (arguments.size() == 1) {
        std::vector<uint8_t> component;
        if (!OutputNumberASTText(text, arguments.front(), kNoParentKind) ||
            !ReadNumFromType(scalarType, text, component)) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            data.insert(data.end(), component.begin(), component.end());
        }
        return true;
    }
    // The count must match exactly: a vec3 with two arguments, or with none, fails before anything
    // is written. The test for a negative count comes first because the cast would turn it into a
    // huge number.
    if (count < 0 || arguments.size() != static_cast<size_t>(count)) {
        return false;
    }
    for (const std::shared_ptr<SASTNode>& argument : arguments) {
        // The components go straight into data, so a bad third argument leaves the first two
        // behind; the caller must discard the value on failure.
        if (!OutputNumberASTText(text, argument, kNoParentKind) || !ReadNumFromType(scalarType, text, data)) {
            return false;
        }
    }
    return true;
}

// --- shared by both back ends ---

void CShaderGenerator::StepIndent(int32_t& level, std::string& indentText, int32_t step) {
    // The level itself may go below zero and is kept that way, so that matching steps cancel out;
    // only the text is held at no TABs. Going from 0 by -1 and then by +1 ends at 0 again.
    level += step;
    indentText.assign(level > 0 ? static_cast<size_t>(level) : 0, '\t');
}

void CShaderGenerator::AppendIndented(std::string& out, const std::string& indentText,
                                      std::string_view text) {
    out += indentText;
    out += text;
}

// Prints only the directives that have exactly one argument which is a plain name, as "#", the
// directive, a blank and the name. Others are skipped without a message. A null spell prints the
// name unchanged.
void CShaderGenerator::AppendDefineLines(std::string& out, const std::string& indentText,
                                         const std::shared_ptr<SASTShaderProgram>& program,
                                         std::string (*spell)(const std::string&)) {
    if (!program) {
        return;
    }
    for (const auto& define : program->defines) {
        if (!define || define->args.size() != 1 || !define->args[0] ||
            define->args[0]->type != ENodeType::NODE_VARIABLE) {
            continue;
        }
        const std::string& name = define->args[0]->text;
        AppendIndented(out, indentText, "#");
        out += define->directive;
        out += ' ';
        out += spell ? spell(name) : name;
        out += '\n';
    }
}

// attribute := type name ":" semantic ";"
bool CShaderGenerator::CreatePassRenderParam(SCustomShaderRenderParam& param,
                                             const SASTShaderPassDescriptor& pass) {
    // The record's initialisers are the pass defaults: depth write on, back
    // faces culled, depth test Less, queue offset 0, linear colour space.
    param = SCustomShaderRenderParam();
    // Runs after the reset above, so a key that the block does not name keeps its default. If a
    // later statement fails, the fields already written stay changed.
    if (!CreateRenderParam(param, pass.renderParam)) {
        OutputError("Failed to generate RenderParam code.\n");
        return false;
    }
    return true;
}

bool CShaderGenerator::CreatePassVariant(SCustomShaderVariant& variant,
                                         const SASTShaderPassDescriptor& pass) {
    // Unlike the render parameters, the variant is not reset first. Keywords already in it stay,
    // and win over equal names from this block.
    if (!CreateShaderVariant(variant, pass.variant)) {
        OutputError("Failed to generate ShaderVariant code.\n");
        return false;
    }
    return true;
}

// Checks each attribute in turn: known semantic, present in the mesh, right type, not seen before.
// It stops at the first failure, with the earlier attributes already in the map. The map is not
// cleared, so entries the caller left there count as duplicates.
bool CShaderGenerator::CollectVertexAttributes(const SASTShaderAttribute& block,
                                               const std::vector<gcommon::EVertexFormat>* meshFormats,
                                               VertexAttributes& byFormat,
                                               std::vector<std::shared_ptr<SCustomShaderValue>>* evaluated) {
    for (const std::shared_ptr<SASTNode>& statement : block.statements) {
        std::shared_ptr<SCustomShaderValue> value;
        if (!EvaluateStatement(statement, value)) {
            return false;
        }
        // Stored before the checks, so the list also holds the value that one of them then
        // refuses. The list and the map share the same value object.
        if (evaluated) {
            evaluated->push_back(value);
        }
        CCommonCompileParam::VertexFormatRow row;
        if (!compileParam->GetVertexFormatFromSemantic(value->semantic, row)) {
            OutputError("Invalid semantic found: " +
                        compileParam->GetSemanticTypeTextFromType(value->semantic) + "\n");
            return false;
        }
        const gcommon::EVertexFormat format = std::get<0>(row);
        // A null list of mesh formats turns this check off. The instance id is exempt, so it may
        // be declared even when the mesh formats do not list it.
        if (meshFormats && format != gcommon::EVertexFormat::InstanceId &&
            std::find(meshFormats->begin(), meshFormats->end(), format) == meshFormats->end()) {
            OutputError("Primitive does not have the attribute " + std::get<2>(row) + "\n");
            return false;
        }
        if (value->type != std::get<1>(row)) {
            OutputError("Attribute " + value->name + " type is incorrect. Correct type: " +
                        compileParam->GetValueTypeTextFromType(std::get<1>(row)) + "\n");
            return false;
        }
        if (byFormat.count(format) != 0) {
            OutputError("Attribute " + std::get<2>(row) + " is duplicated.\n");
            return false;
        }
        // Value and row are moved only here, after the last check that reads them or puts their
        // names into a message.
        byFormat.emplace(format, SVertexAttribute{std::move(value), std::move(row)});
    }
    return true;
}

namespace {

// The semantics whose outputs have one fixed type, with the message for another.
struct SOutputTypeRule {
    ESemantic semantic;
    EShaderDataType type;
    const char* message;
};

const SOutputTypeRule kOutputTypeRules[] = {
    {ESemantic::FS_DEPTH, EShaderDataType::Float, "FS_DEPTH must be float.\n"},
    {ESemantic::FS_COLOR, EShaderDataType::Vec4, "FS_COLOR must be vec4.\n"},
    {ESemantic::VS_OUT_POSITION, EShaderDataType::Vec4, "VS_OUT_POSITION must be vec4.\n"},
};

}  // namespace

// Tests one semantic per call. A value with another semantic passes, and so does a semantic
// without a row in the table, so the caller has to ask for each semantic it wants checked.
bool CShaderGenerator::CheckOutputType(const SCustomShaderValue& value, ESemantic semantic) {
    if (value.semantic != semantic) {
        return true;
    }
    for (const SOutputTypeRule& rule : kOutputTypeRules) {
        if (rule.semantic == semantic && value.type != rule.type) {
            OutputError(rule.message);
            return false;
        }
    }
    return true;
}

bool CShaderGenerator::CreateStageIO(gcommon::EShaderStage stage, const SASTShader& shader,
                                     std::shared_ptr<SShaderIO>& io) {
    io = std::make_shared<SShaderIO>();
    std::vector<std::shared_ptr<SCustomShaderValue>> values;
    // The vertex stage takes its inputs from the attribute block and the fragment stage from the
    // input block. Any other stage gets no inputs, but its output block is still read.
    const bool isVertex = stage == gcommon::EShaderStage::Vertex;
    if (isVertex && shader.attribute) {
        if (!EvaluateStatements(shader.attribute->statements, values)) {
            return false;
        }
    } else if (stage == gcommon::EShaderStage::Fragment && shader.input) {
        if (!EvaluateStatements(shader.input->statements, values)) {
            return false;
        }
    }
    for (auto& value : values) {
        // Blend indices and weights are left out of the inputs of the vertex stage, though their
        // statements still have to evaluate.
        if (isVertex &&
            (value->semantic == ESemantic::VS_BLENDINDEX || value->semantic == ESemantic::VS_BLENDWEIGHT)) {
            continue;
        }
        // Keyed by name, so the first of two equal names stays. Moving the pointer does not move
        // the object it points to, which keeps the name readable.
        io->inputs.emplace(value->name, std::move(value));
    }
    // Needed before the list is reused: it still holds the moved-out null pointers, which the loop
    // over the outputs would dereference, and the skipped blend values, which would end up among
    // the outputs.
    values.clear();
    if (shader.output && !EvaluateStatements(shader.output->statements, values)) {
        return false;
    }
    for (auto& value : values) {
        io->outputs.emplace(value->name, std::move(value));
    }
    return true;
}

// Visits the libraries in the order of the include list, and a name listed twice is visited twice.
// Includes of a library's own program are not followed here.
bool CShaderGenerator::ForEachIncludedLibrary(
    const std::shared_ptr<SASTShaderProgram>& program,
    const std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>& libraries,
    const IncludedLibraryPrinter& print) {
    if (!program) {
        return true;
    }
    for (const std::string& name : program->includes) {
        const auto library = libraries.find(name);
        // An include that is not registered, or has no program, is passed over without a message.
        // Only a false result from the printer ends the walk and makes it fail.
        if (library == libraries.end() || !library->second || !library->second->program) {
            continue;
        }
        if (!print(name, library->second->program)) {
            return false;
        }
    }
    return true;
}

}  // namespace shaderengine

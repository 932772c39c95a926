// Stage assembly of CGLSLGenerator: the walk over passes and stages, the fixed
// pieces of a stage text and its interface sections (attributes, inputs,
// outputs), the defines and the platform library.
#include "glsl/CGLSLGenerator.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

#include "compiler/VocabularyNames.h"
#include "glsl/GLSLDialect.h"
#include "glsl/lib_nuvl_platform.h"
#include "graphics/CGraph.h"

namespace shaderengine {

namespace {

// The device of a generator constructed without one: the null device's
// default answers (GLSL 4.30, texture-LOD extension, 154 bones). The null
// device keeps no state, so one instance serves every such generator.
IGraph* DefaultDevice() {
    static graphgl::CGraph device;
    return &device;
}

bool UsesShadow(const SASTExtension& extension) {
    return extension.normalShadowMap || extension.varianceShadowMap;
}

// While a stage is printed, the mapper knows the platform library and the
// macro names of its text; afterwards, however the stage ends, it knows none
// again.
class CStagePlatformLibrary {
public:
    CStagePlatformLibrary(CGLSLMapper& mapper, EShaderStage stage, const SASTExtension& extension)
        : mapper(mapper) {
        mapper.SetPlatformLibrary(stage, UsesShadow(extension), extension.instanceDataMap,
                                  extension.skinMeshAnimation);
    }
    ~CStagePlatformLibrary() {
        mapper.ClearPlatformLibrary();
        mapper.ClearStageNames();
    }
    CStagePlatformLibrary(const CStagePlatformLibrary&) = delete;
    CStagePlatformLibrary& operator=(const CStagePlatformLibrary&) = delete;

private:
    CGLSLMapper& mapper;
};

// A semantic whose output must have one type (CShaderGenerator::CheckOutputType)
// and that may go onto a built-in variable.
struct SBuiltInOutput {
    ESemantic semantic;
    const char* variable;  // null: declared as an output of its own
};

constexpr SBuiltInOutput kDepthOutput = {ESemantic::FS_DEPTH, "gl_FragDepth"};
constexpr SBuiltInOutput kWebGL10ColorOutput = {ESemantic::FS_COLOR, "gl_FragColor"};
constexpr SBuiltInOutput kPositionOutput = {ESemantic::VS_OUT_POSITION, "gl_Position"};
constexpr SBuiltInOutput kColorOutput = {ESemantic::FS_COLOR, nullptr};

// The row of an output's semantic; null for an output of any type declared
// as it is. WebGL 1.0 writes its fragment results to gl_FragColor and
// gl_FragDepth only.
const SBuiltInOutput* FindBuiltInOutput(ESemantic semantic, bool webGL10Fragment) {
    static const SBuiltInOutput* const kWebGL10Fragment[] = {&kWebGL10ColorOutput, &kDepthOutput};
    static const SBuiltInOutput* const kOtherCases[] = {&kDepthOutput, &kPositionOutput, &kColorOutput};
    const auto find = [semantic](const auto& table) -> const SBuiltInOutput* {
        const auto found = std::find_if(std::begin(table), std::end(table),
                                        [semantic](const auto* row) { return row->semantic == semantic; });
        return found == std::end(table) ? nullptr : *found;
    };
    return webGL10Fragment ? find(kWebGL10Fragment) : find(kOtherCases);
}

// The type keyword and name that a uniform-block statement declares, read
// from its tree: «vec4 c;», «vec4 c = ...;», with an array or a semantic.
// False for any other statement; the uniform section reports those.
bool ReadDeclaration(const SASTNode* node, std::string& type, std::string& name) {
    while (node && node->type != ENodeType::NODE_VAR_DECL) {
        const bool wraps = node->type == ENodeType::NODE_STATEMENT || node->type == ENodeType::NODE_ASSIGN ||
                           node->type == ENodeType::NODE_ARR_DECL ||
                           node->type == ENodeType::NODE_SEMANTIC_DECL;
        node = wraps ? node->left.get() : nullptr;
    }
    if (!node || !node->left || !node->right || node->right->type != ENodeType::NODE_VARIABLE) {
        return false;
    }
    type = node->left->text;
    name = node->right->text;
    return true;
}

}  // namespace

CGLSLGenerator::CGLSLGenerator(IGraph* graph)
    : CShaderGenerator(),
      graph(graph != nullptr ? graph : DefaultDevice()),
      mapper(dynamic_cast<graphgl::CGraph*>(this->graph)),
      indentLevel(0),
      indentText(),
      paddingCounter(0),
      device(dynamic_cast<graphgl::CGraph*>(this->graph)),
      dialect(GLSLDialectOf(device)) {}

CGLSLGenerator::~CGLSLGenerator() = default;

// The tables never change, so each keyword is looked up once per process.
const std::string& CGLSLGenerator::ValueTypeText(EShaderDataType type) {
    static const std::vector<std::string> texts = [] {
        const CCommonCompileParam tables;
        std::vector<std::string> keywords;
        for (int value = 0; value <= static_cast<int>(EShaderDataType::SamplerCube); ++value) {
            keywords.push_back(tables.GetValueTypeTextFromType(static_cast<EShaderDataType>(value)));
        }
        return keywords;
    }();
    static const std::string none;
    const auto index = static_cast<size_t>(type);
    return index < texts.size() ? texts[index] : none;
}

// --- indentation ---

void CGLSLGenerator::AddIndent() {
    StepIndent(indentLevel, indentText, 1);
}

void CGLSLGenerator::ReduceIndent() {
    StepIndent(indentLevel, indentText, -1);
}

void CGLSLGenerator::UpdateIndentText() {
    StepIndent(indentLevel, indentText, 0);
}

// --- passes and stages ---

// shader := pass*; passes completed before a failure stay in the descriptor.
bool CGLSLGenerator::GenerateShader(
    const std::shared_ptr<SAstNUVLDescriptor>& astDescriptor, const std::vector<EVertexFormat>& vertexFormats,
    const std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>& libraries,
    const std::map<std::string, bool>& enabledKeywords) {
    if (!astDescriptor) {
        return false;
    }
    shaderDescriptor->name = astDescriptor->name;
    // Every generation has the whole output budget to itself.
    stageTextUsed = 0;
    for (const auto& [drawPath, pass] : astDescriptor->passes) {
        if (!GeneratePass(drawPath, pass, vertexFormats, libraries, enabledKeywords)) {
            return false;
        }
    }
    return true;
}

// pass := render-parameters variant stage*
bool CGLSLGenerator::GeneratePass(EDrawPath drawPath, const std::shared_ptr<SASTShaderPassDescriptor>& pass,
                                  const std::vector<EVertexFormat>& vertexFormats,
                                  const GLSLLibraries& libraries,
                                  const std::map<std::string, bool>& enabledKeywords) {
    if (!pass) {
        return false;
    }
    SCustomShaderRenderParam renderParam;
    SCustomShaderVariant variant;
    if (!CreatePassRenderParam(renderParam, *pass) || !CreatePassVariant(variant, *pass)) {
        return false;
    }
    // The host decides which declared keywords are on; the block's own
    // values and the values in the host's map are not read.
    for (auto& [keyword, on] : variant.keywords) {
        on = enabledKeywords.count(keyword) != 0;
    }

    std::map<EShaderStage, std::shared_ptr<SCustomShaderStage>> stages;
    const SASTShader noShader;
    // The vertex stage comes first; the names of its position outputs.
    std::vector<std::string> positionNames;
    for (const auto& [stage, shader] : pass->shaders) {
        std::shared_ptr<SCustomShaderStage> record;
        if (!GenerateStage(stage, shader ? *shader : noShader, pass->extension, renderParam, variant,
                           vertexFormats, libraries, positionNames, record)) {
            return false;
        }
        if (stage == EShaderStage::Vertex) {
            for (const auto& output : record->outputs) {
                if (output->semantic == ESemantic::VS_OUT_POSITION) {
                    positionNames.push_back(output->name);
                }
            }
        }
        stages.emplace(stage, std::move(record));
    }
    shaderDescriptor->passes.emplace_back(SCustomShaderRenderPass{drawPath, renderParam, std::move(stages)},
                                          std::move(variant));
    return true;
}

// The pieces of one stage text, in the order in which they are joined.
struct CGLSLGenerator::SStageText {
    std::string version;
    std::string extensions;
    std::string precision;
    std::string inOut;
    std::string platformDefines;
    std::string defines;
    std::string attributes;
    std::string inputs;
    std::string outputs;
    std::string uniforms;
    std::string platformLibrary;
    std::string libraryPrograms;
    std::string program;
};

// stage text := version extensions precision in/out-macros platform-defines
//               define-lines attributes inputs outputs uniforms platform-library
//               library-programs stage-program
bool CGLSLGenerator::GenerateStage(
    EShaderStage stage, const SASTShader& shader, const SASTExtension& extension,
    const SCustomShaderRenderParam& renderParam, const SCustomShaderVariant& variant,
    const std::vector<EVertexFormat>& vertexFormats, const GLSLLibraries& libraries,
    const std::vector<std::string>& positionNames, std::shared_ptr<SCustomShaderStage>& record) {
    if (stage == gcommon::kNoStage) {
        OutputError("Invalid shader type\n");
        return false;
    }
    // Each stage text is compiled on its own: it may call only the functions
    // and structs that its own programs define.
    mapper.ClearUserFunctions();
    // Nor may it call a platform function that its platform library lacks.
    const CStagePlatformLibrary platformLibraryScope(mapper, stage, extension);

    auto result = std::make_shared<SCustomShaderStage>();
    SStageText text;
    if (!CreateStageInterface(text, *result, stage, shader, vertexFormats, positionNames)) {
        return false;
    }
    text.defines = CreateDefineLines(shader.program, variant);
    SetStageNames(stage, shader, extension, *result, positionNames);
    if (!CreateStageBody(text, *result, stage, shader, extension, renderParam, libraries)) {
        return false;
    }
    result->code = JoinStageText(text);
    if (result->code.size() > kStageTextBudget - stageTextUsed) {
        stageTextUsed = kStageTextBudget;
        OutputError("Stage text exceeds the output limit of " + std::to_string(kStageTextBudget >> 20) +
                    " MiB.\n");
        return false;
    }
    stageTextUsed += result->code.size();
    record = std::move(result);
    return true;
}

// The fixed pieces of the target and the attribute, input and output sections.
bool CGLSLGenerator::CreateStageInterface(SStageText& text, SCustomShaderStage& record, EShaderStage stage,
                                          const SASTShader& shader,
                                          const std::vector<EVertexFormat>& vertexFormats,
                                          const std::vector<std::string>& positionNames) {
    text.version = dialect.version;
    if (stage == EShaderStage::Fragment) {
        text.extensions = dialect.fragmentExtensions;
        text.precision = GetPrecisionCode();
    }
    if (!GetInOutDefineCode(stage, dialect.webGL10, text.inOut)) {
        OutputError("Failed to generate InOutDefine code.\n");
        return false;
    }
    if (stage == EShaderStage::Vertex &&
        !CreateShaderAttribute(text.attributes, record.attributes, shader.attribute, vertexFormats)) {
        OutputError("Failed to generate Attribute code.\n");
        return false;
    }
    if (stage == EShaderStage::Fragment &&
        !CreateShaderInput(text.inputs, record.inputs, shader.input, positionNames)) {
        OutputError("Failed to generate Input code.\n");
        return false;
    }
    if (!CreateShaderOutput(text.outputs, record.outputs, stage, dialect.webGL10, shader.output)) {
        OutputError("Failed to generate Output code.\n");
        return false;
    }
    return true;
}

// The platform library, the programs, then what the programs were found to
// use: the uniform section is made last, as it declares the built-ins that
// the programs and the platform defines record as used.
bool CGLSLGenerator::CreateStageBody(SStageText& text, SCustomShaderStage& record, EShaderStage stage,
                                     const SASTShader& shader, const SASTExtension& extension,
                                     const SCustomShaderRenderParam& renderParam,
                                     const GLSLLibraries& libraries) {
    GLSLUsedUniforms usedUniforms;
    CreatePlatformLibrary(text.platformLibrary, stage, extension, renderParam);
    if (!CreateLibraryPrograms(text.libraryPrograms, stage, shader.program, libraries, usedUniforms,
                               renderParam)) {
        return false;
    }
    std::shared_ptr<SShaderIO> io;
    if (!CreateStageIO(stage, shader, io) ||
        !CreateShaderProgram(stage, text.program, usedUniforms, shader.program, io, renderParam)) {
        OutputError("Failed to generate Program code.\n");
        return false;
    }
    text.platformDefines = CreatePlatformDefines(stage, extension, renderParam, usedUniforms);
    if (!CreateShaderUniform(text.uniforms, record.uniforms, record.samplers, stage, shader.uniform,
                             usedUniforms, extension)) {
        OutputError("Failed to generate Uniform code.\n");
        return false;
    }
    return true;
}

std::string CGLSLGenerator::JoinStageText(const SStageText& text) {
    const std::string* const pieces[] = {
        &text.version,         &text.extensions,      &text.precision, &text.inOut,   &text.platformDefines,
        &text.defines,         &text.attributes,      &text.inputs,    &text.outputs, &text.uniforms,
        &text.platformLibrary, &text.libraryPrograms, &text.program};
    size_t size = 0;
    for (const std::string* piece : pieces) {
        size += piece->size();
    }
    std::string code;
    code.reserve(size);
    for (const std::string* piece : pieces) {
        code += *piece;
    }
    return code;
}

std::string CGLSLGenerator::CreateDefineLines(const std::shared_ptr<SASTShaderProgram>& program,
                                              const SCustomShaderVariant& variant) const {
    std::string lines;
    // Only a define of a bare name is a switch for the GLSL text.
    AppendDefineLines(lines, indentText, program, nullptr);
    for (const auto& [keyword, on] : variant.keywords) {
        if (on) {
            AppendLine(lines, "#define " + keyword + "\n");
        }
    }
    return lines;
}

bool CGLSLGenerator::CreateLibraryPrograms(std::string& text, EShaderStage stage,
                                           const std::shared_ptr<SASTShaderProgram>& program,
                                           const GLSLLibraries& libraries, GLSLUsedUniforms& usedUniforms,
                                           const SCustomShaderRenderParam& renderParam) {
    return ForEachIncludedLibrary(
        program, libraries, [&](const std::string&, const std::shared_ptr<SASTShaderProgram>& library) {
            std::string libraryText;
            if (!CreateShaderProgram(stage, libraryText, usedUniforms, library, nullptr, renderParam)) {
                OutputError("Failed to generate Program code.\n");
                return false;
            }
            text += libraryText;
            return true;
        });
}

// The platform library is not printed through the program printer, so it
// names the built-in uniforms of the switches by their engine names; these
// aliases map them onto the stage names and record them as used, so that the
// uniform section declares them.
std::vector<const char*> CGLSLGenerator::PlatformAliases(EShaderStage stage, const SASTExtension& extension) {
    std::vector<const char*> aliases;
    // korCalcShadowCoord, which the vertex library carries for either shadow
    // switch, reads the shadow matrix; only the normal shadow map samples the
    // fragment-stage shadow uniforms.
    if (stage == EShaderStage::Vertex && (extension.normalShadowMap || extension.varianceShadowMap)) {
        aliases = {"KOR_MATRIX_SHADOW_VP"};
    } else if (stage == EShaderStage::Fragment && extension.normalShadowMap) {
        aliases = {"KOR_SHADOWMAP", "KOR_SHADOW_PARAM_0", "KOR_SHADOW_PARAM_1"};
    }
    if (extension.instanceDataMap && stage == EShaderStage::Vertex) {
        aliases.insert(aliases.end(),
                       {"KOR_INSTANCE_DATA_MAP", "KOR_INSTANCE_DATA_PARAM_0", "KOR_INSTANCE_DATA_PARAM_1"});
    }
    return aliases;
}

std::string CGLSLGenerator::CreatePlatformDefines(EShaderStage stage, const SASTExtension& extension,
                                                  const SCustomShaderRenderParam& renderParam,
                                                  GLSLUsedUniforms& usedUniforms) {
    std::string lines;
    for (const char* alias : PlatformAliases(stage, extension)) {
        std::string name = alias;
        CheckBuiltInUniform(name, stage, usedUniforms);
        if (name != alias) {
            AppendLine(lines, "#define " + std::string(alias) + " " + name + "\n");
        }
    }
    AppendLine(lines, "#define NUVL_PLATFORM_KORVANTE\n");
    if (renderParam.colorSpace == 0) {
        AppendLine(lines, "#define NUVL_COLOR_SPACE_IS_LINEAR\n");
    } else if (renderParam.colorSpace == 1) {
        AppendLine(lines, "#define NUVL_COLOR_SPACE_IS_GAMMA\n");
    }
    return lines;
}

// The stage text makes macros of the names of its attributes, of its
// outputs on gl_ variables, of its position inputs and (WebGL 1.0) of its
// packed uniforms, and of texture or textureCube and the built-in aliases. A
// declaration of such a name in a program must not meet the macro; the
// printer learns the names here. A GLSL 4.30 uniform is no macro: the
// printer writes it under its stage name.
void CGLSLGenerator::SetStageNames(EShaderStage stage, const SASTShader& shader,
                                   const SASTExtension& extension, const SCustomShaderStage& record,
                                   const std::vector<std::string>& positionNames) {
    using EStageName = CGLSLMapper::EStageName;
    const bool useWebGL10 = dialect.webGL10;
    std::vector<CGLSLMapper::SStageName> names;
    for (const auto& attribute : record.attributes) {
        names.push_back({attribute->name, EStageName::StageVariable});
    }
    for (const auto& output : record.outputs) {
        const SBuiltInOutput* row =
            FindBuiltInOutput(output->semantic, useWebGL10 && stage == EShaderStage::Fragment);
        if (row && row->variable) {
            names.push_back({output->name, EStageName::StageVariable});
        }
    }
    for (const auto& input : record.inputs) {
        if (std::find(positionNames.begin(), positionNames.end(), input->name) != positionNames.end()) {
            names.push_back({input->name, EStageName::StageVariable});
        }
    }
    if (shader.uniform) {
        std::string type;
        std::string name;
        for (const auto& statement : shader.uniform->statements) {
            if (!ReadDeclaration(statement.get(), type, name)) {
                continue;
            }
            const EShaderDataType valueType = compileParam->GetValueTypeFromText(type);
            if (valueType == EShaderDataType::Float || valueType == EShaderDataType::Vec4) {
                names.push_back({name, useWebGL10 ? EStageName::StageVariable : EStageName::UniformMember});
            }
        }
    }
    if (stage == EShaderStage::Fragment) {
        names.push_back({dialect.fragmentReadMacro, EStageName::Macro});
    }
    for (const char* alias : PlatformAliases(stage, extension)) {
        names.push_back({alias, EStageName::Macro});
    }
    mapper.SetStageNames(std::move(names), "_" + compileParam->GetShaderTypeTextFromType(stage));
}

// --- fixed pieces ---

std::string CGLSLGenerator::GetVersionDefineCode(bool useWebGL10) const {
    return GLSLDialectOf(useWebGL10).version;
}

// Only the WebGL 1.0 fragment stage needs extensions: the LOD cube reads and
// the derivatives of the core libraries.
std::string CGLSLGenerator::GetExtensionCode(IGraph* device, EShaderStage stage, bool useWebGL10) const {
    if (stage != EShaderStage::Fragment || !useWebGL10 || !device ||
        device->GetShaderExtension_TextureLod() != 1) {
        return "";
    }
    return GLSLDialectOf(true).fragmentExtensions;
}

std::string CGLSLGenerator::GetPrecisionCode() const {
    return "";
}

bool CGLSLGenerator::GetInOutDefineCode(EShaderStage stage, bool useWebGL10, std::string& text) const {
    switch (stage) {
        case EShaderStage::Vertex:
            text = GetVSInOutDefineCode(useWebGL10);
            return true;
        case EShaderStage::Fragment:
            text = GetPSInOutDefineCode(useWebGL10);
            return true;
    }
    return false;
}

std::string CGLSLGenerator::GetVSInOutDefineCode(bool useWebGL10) const {
    return GLSLDialectOf(useWebGL10).vertexInOut;
}

std::string CGLSLGenerator::GetPSInOutDefineCode(bool useWebGL10) const {
    return GLSLDialectOf(useWebGL10).fragmentInOut;
}

// --- stage interface sections ---

// attributes := ("IN" type engine-name ";" "#define" name engine-name)*
// The lines follow the vertex-format order, not the source order.
bool CGLSLGenerator::CreateShaderAttribute(std::string& text, GLSLValues& attributes,
                                           const std::shared_ptr<SASTShaderAttribute>& block,
                                           const std::vector<EVertexFormat>& vertexFormats) {
    if (!block) {
        return true;
    }
    // The mesh must provide every attribute's format.
    VertexAttributes byFormat;
    if (!CollectVertexAttributes(*block, &vertexFormats, byFormat, &attributes)) {
        return false;
    }
    for (const auto& [format, attribute] : byFormat) {
        const auto& [value, row] = attribute;
        const std::string& engineName = std::get<3>(row);
        text += "IN ";
        text += ValueTypeText(std::get<1>(row));
        text += ' ';
        text += engineName;
        text += ";\n#define ";
        text += mapper.BaseName(value->name);
        text += ' ';
        text += engineName;
        text += '\n';
    }
    return true;
}

bool CGLSLGenerator::CreateShaderInput(std::string& text, GLSLValues& inputs,
                                       const std::shared_ptr<SASTShaderInput>& block) {
    return CreateShaderInput(text, inputs, block, {});
}

// inputs := ("IN" type name ";" | "#define" name "gl_FragCoord")*
// The vertex stage writes its position outputs to gl_Position, which is no
// varying: a fragment input of that name reads the window position instead.
bool CGLSLGenerator::CreateShaderInput(std::string& text, GLSLValues& inputs,
                                       const std::shared_ptr<SASTShaderInput>& block,
                                       const std::vector<std::string>& positionNames) {
    const size_t first = inputs.size();
    if (block && !EvaluateStatements(block->statements, inputs)) {
        return false;
    }
    for (size_t i = first; i < inputs.size(); ++i) {
        const SCustomShaderValue& value = *inputs[i];
        const std::string& type = ValueTypeText(value.type);
        if (type.empty() || value.name.empty()) {
            return false;
        }
        if (std::find(positionNames.begin(), positionNames.end(), value.name) != positionNames.end()) {
            if (value.type != EShaderDataType::Vec4) {
                OutputError("Input " + value.name +
                            " reads the vertex position (gl_FragCoord) and must be vec4.\n");
                return false;
            }
            text += "#define " + mapper.BaseName(value.name) + " gl_FragCoord\n";
            continue;
        }
        if (!CheckStageVariable(value, "Input", false)) {
            return false;
        }
        text += FlatQualifier(value.type) + "IN " + type + " " + mapper.BaseName(value.name) + ";\n";
    }
    return true;
}

// outputs := ("OUT" type name ";" | "#define" name gl-variable)*
bool CGLSLGenerator::CreateShaderOutput(std::string& text, GLSLValues& outputs, EShaderStage stage,
                                        bool useWebGL10, const std::shared_ptr<SASTShaderOutput>& block) {
    const size_t first = outputs.size();
    if (block && !EvaluateStatements(block->statements, outputs)) {
        return false;
    }
    // WebGL 1.0 writes its fragment results to gl_FragColor and gl_FragDepth
    // only; it has no further outputs.
    const bool webGL10Fragment = useWebGL10 && stage == EShaderStage::Fragment;

    for (size_t i = first; i < outputs.size(); ++i) {
        const SCustomShaderValue& value = *outputs[i];
        const std::string& type = ValueTypeText(value.type);
        if (type.empty() || value.name.empty()) {
            return false;
        }
        const SBuiltInOutput* row = FindBuiltInOutput(value.semantic, webGL10Fragment);
        if (webGL10Fragment && !row) {
            OutputError("WebGL1 does not support MRT.\n");
            return false;
        }
        if (row && !CheckOutputType(value, row->semantic)) {
            return false;
        }
        if (row && row->variable) {
            text += "#define " + mapper.BaseName(value.name) + " " + row->variable + "\n";
            continue;
        }
        if (!CheckStageVariable(value, "Output", stage == EShaderStage::Fragment)) {
            return false;
        }
        // A fragment result is never interpolated and takes no qualifier.
        const std::string qualifier = stage == EShaderStage::Vertex ? FlatQualifier(value.type) : "";
        text += qualifier + "OUT " + type + " " + mapper.BaseName(value.name) + ";\n";
    }
    return true;
}

// No GLSL dialect passes a bool or an opaque sampler between stages, and a
// fragment result cannot be a matrix: such a declaration would give a stage
// text that no GLSL compiler accepts.
bool CGLSLGenerator::CheckStageVariable(const SCustomShaderValue& value, const char* section,
                                        bool isFragmentOutput) {
    const EShaderDataType type = value.type;
    const bool isMatrix =
        type == EShaderDataType::Mat2 || type == EShaderDataType::Mat3 || type == EShaderDataType::Mat4;
    if (type == EShaderDataType::Bool || type == EShaderDataType::Sampler2D ||
        type == EShaderDataType::SamplerCube || type == EShaderDataType::Void ||
        (isFragmentOutput && isMatrix)) {
        OutputUnusableType(value, section);
        return false;
    }
    return true;
}

// GLSL 4.30 interpolates only floating-point values: an integer passes from
// the vertex to the fragment stage with "flat" on both sides. WebGL 1.0 texts
// keep their declarations as they are; the engine adapts them.
std::string CGLSLGenerator::FlatQualifier(EShaderDataType type) const {
    const bool isInteger = type == EShaderDataType::Int || type == EShaderDataType::IVec2 ||
                           type == EShaderDataType::IVec3 || type == EShaderDataType::IVec4;
    return isInteger ? dialect.flatQualifier : "";
}

bool CGLSLGenerator::CreatePlatformLibrary(std::string& text, EShaderStage stage,
                                           const SASTExtension& extension,
                                           const SCustomShaderRenderParam& renderParam) {
    const bool useShadow = UsesShadow(extension);
    const auto shadowType = extension.normalShadowMap     ? gcommon::EShadowType::Normal
                            : extension.varianceShadowMap ? gcommon::EShadowType::Variance
                                                          : gcommon::kNoShadow;
    nuvllib::GetPlatformLibSource(text, device, useShadow, stage, shadowType, extension.instanceDataMap,
                                  extension.skinMeshAnimation,
                                  static_cast<gcommon::EColorSpace>(renderParam.colorSpace));
    return true;
}

bool CGLSLGenerator::IsColorSemantic(ESemantic semantic) const {
    return semantic >= ESemantic::FS_COLOR && semantic <= ESemantic::FS_COLOR9;
}

}  // namespace shaderengine

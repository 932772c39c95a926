#include "shaderlab/CShaderLabGenerator.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <tuple>
#include <utility>

#include "compiler/VocabularyNames.h"
#include "shaderlab/lab_platformlib.h"

namespace shaderengine {

namespace {

// The data bytes of a value as little-endian IEEE single floats, one per four
// bytes. Only whole groups that both the byte size and the data hold are read.
std::vector<float> ReadFloats(const SCustomShaderValue& value) {
    const size_t count = std::min<uint64_t>(value.byteSize, value.data.size()) / 4;
    std::vector<float> floats(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t bits = ReadValueWord(&value.data[i * 4]);
        std::memcpy(&floats[i], &bits, sizeof(float));
    }
    return floats;
}

// A float in fixed notation with six digits after the point ("%f").
std::string FormatFloat(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%f", static_cast<double>(value));
    return buffer;
}

// Whether ShaderLab can expose and declare a uniform of the value's type; when
// not, the generator says so.
bool CheckUniformType(CShaderLabGenerator& generator, const SCustomShaderValue& value) {
    if (value.type == EShaderDataType::Float || value.type == EShaderDataType::Vec4 ||
        value.type == EShaderDataType::Sampler2D || value.type == EShaderDataType::SamplerCube) {
        return true;
    }
    generator.OutputUnusableType(value, "Uniform");
    return false;
}

// Calls `visit` with each line of `text`, line break included.
template <typename Visit>
void ForEachLine(const std::string& text, Visit&& visit) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        visit(text.substr(start, end - start));
        start = end;
    }
}

// Runs `build`, which appends to `out` in place: a failure cuts `out` back to
// what it held before, so that no partial block is left behind.
template <typename Build>
bool AppendOrRestore(std::string& out, Build&& build) {
    const size_t start = out.size();
    if (build()) {
        return true;
    }
    out.resize(start);
    return false;
}

}  // namespace

CShaderLabGenerator::CShaderLabGenerator(IGraph* graph) : CShaderGenerator(), graph(graph), indentLevel(0) {}

CShaderLabGenerator::~CShaderLabGenerator() = default;

std::string CShaderLabGenerator::GetShaderLabCode() const {
    return shaderLabCode;
}

std::string CShaderLabGenerator::TakeShaderLabCode() {
    return std::exchange(shaderLabCode, std::string());
}

// --- indentation ---

void CShaderLabGenerator::AddIndent() {
    StepIndent(indentLevel, indentText, 1);
}

void CShaderLabGenerator::ReduceIndent() {
    StepIndent(indentLevel, indentText, -1);
}

void CShaderLabGenerator::UpdateIndentText() {
    StepIndent(indentLevel, indentText, 0);
}

// --- document ---

// document := "Shader" name "{" Properties SubShader "}"
bool CShaderLabGenerator::GenerateShader(
    const std::shared_ptr<SAstNUVLDescriptor>& astDescriptor,
    const std::vector<EVertexFormat>& /*vertexFormats*/,
    const std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>& libraries,
    const std::map<std::string, bool>& /*enabledKeywords*/) {
    if (!astDescriptor) {
        return false;
    }
    // Every generation has the whole output budget to itself.
    ResetProgramTextBudget();
    // The header goes in before anything can fail and stays after a failure.
    AppendLine(shaderLabCode, "Shader \"" + astDescriptor->name + "\"\n");
    AppendLine(shaderLabCode, "{\n");

    // The blocks are written in place; a failure cuts the text back to the header.
    const size_t bodyStart = shaderLabCode.size();
    if (!CreateProperties(shaderLabCode, astDescriptor)) {
        shaderLabCode.resize(bodyStart);
        OutputError("Failed to generate Properties code.\n");
        return false;
    }
    if (!CreateSubShader(shaderLabCode, astDescriptor, libraries)) {
        shaderLabCode.resize(bodyStart);
        OutputError("Failed to generate SubShader code.\n");
        return false;
    }
    AppendLine(shaderLabCode, "}\n");
    return true;
}

// The variant keywords of every pass become toggles, the uniforms of every
// stage properties (one per name and type across the whole shader).
bool CShaderLabGenerator::CreateProperties(std::string& out,
                                           const std::shared_ptr<SAstNUVLDescriptor>& astDescriptor) {
    return AppendOrRestore(out, [&] {
        AddIndent();
        AppendLine(out, "Properties\n");
        AppendLine(out, "{\n");

        std::set<std::pair<std::string, EShaderDataType>> declared;
        for (const auto& [drawPath, pass] : astDescriptor->passes) {
            if (!pass) {
                return false;
            }
            SCustomShaderVariant variant;
            if (!CreatePassVariant(variant, *pass)) {
                return false;
            }
            AddIndent();
            for (const auto& [keyword, on] : variant.keywords) {
                AppendLine(out, "[Toggle(" + keyword + ")] " + keyword + "(\"" + keyword +
                                    "\", Int) = " + (on ? "1" : "0") + "\n");
            }
            ReduceIndent();

            for (const auto& [stage, shader] : pass->shaders) {
                if (!shader || !shader->uniform) {
                    continue;
                }
                for (const auto& statement : shader->uniform->statements) {
                    std::shared_ptr<SCustomShaderValue> value;
                    if (!EvaluateStatement(statement, value)) {
                        return false;
                    }
                    if (!CheckUniformType(*this, *value)) {
                        return false;
                    }
                    if (!declared.emplace(value->name, value->type).second) {
                        continue;
                    }
                    const std::string kind = GetShaderLabProperyType(value->type);
                    const std::string initValue = GetShaderLabInitValue(value);
                    if (value->name.empty() || kind.empty() || initValue.empty()) {
                        return false;
                    }
                    AddIndent();
                    AppendLine(out,
                               value->name + "(\"" + value->name + "\"," + kind + ") = " + initValue + "\n");
                    ReduceIndent();
                }
            }
        }

        AppendLine(out, "}\n");
        ReduceIndent();
        return true;
    });
}

std::string CShaderLabGenerator::GetShaderLabProperyType(EShaderDataType type) const {
    switch (type) {
        case EShaderDataType::Int:
            return "Int";
        case EShaderDataType::IVec2:
        case EShaderDataType::IVec3:
        case EShaderDataType::IVec4:
        case EShaderDataType::Vec2:
        case EShaderDataType::Vec3:
        case EShaderDataType::Vec4:
            return "Vector";
        case EShaderDataType::Float:
        case EShaderDataType::Bool:
            return "Float";
        case EShaderDataType::Mat2:
        case EShaderDataType::Mat3:
        case EShaderDataType::Mat4:
            return "Matrix";
        case EShaderDataType::Sampler2D:
            return "2D";
        case EShaderDataType::SamplerCube:
            return "Cube";
        default:
            return "";
    }
}

std::string CShaderLabGenerator::GetShaderLabInitValue(
    const std::shared_ptr<SCustomShaderValue>& value) const {
    if (!value) {
        return "";
    }
    switch (value->type) {
        case EShaderDataType::SamplerCube:
            return "\"defaulttexture\" {}";
        case EShaderDataType::Sampler2D:
            return "\"white\" {}";
        case EShaderDataType::Float:
        case EShaderDataType::Vec4:
            break;
        default:
            return "";
    }
    if (value->byteSize == 0 || value->data.empty()) {
        return "";
    }
    const std::vector<float> floats = ReadFloats(*value);
    if (value->type == EShaderDataType::Float) {
        return floats.size() == 1 ? FormatFloat(floats[0]) : "0.0";
    }
    if (floats.size() != 4) {
        return "(0, 0, 0, 0)";
    }
    return "(" + FormatFloat(floats[0]) + "," + FormatFloat(floats[1]) + "," + FormatFloat(floats[2]) + "," +
           FormatFloat(floats[3]) + ")";
}

// subshader := "SubShader" "{" tags "LOD 100" pass* [UsePass] "}"
// The tags line depends on all passes, so it is built after them.
bool CShaderLabGenerator::CreateSubShader(std::string& out,
                                          const std::shared_ptr<SAstNUVLDescriptor>& astDescriptor,
                                          const ShaderLabLibraries& libraries) {
    return AppendOrRestore(out, [&] {
        AddIndent();
        AppendLine(out, "SubShader\n");
        AppendLine(out, "{\n");
        AddIndent();

        bool isTransparent = false;
        int32_t renderQueueOffset = std::numeric_limits<int32_t>::min();
        bool usesShadowCaster = false;
        // The tags line depends on all passes, and stands before them: the
        // passes are built in a text of their own and appended after it.
        std::string passes;
        for (const auto& [drawPath, pass] : astDescriptor->passes) {
            if (!CreatePass(passes, isTransparent, renderQueueOffset, drawPath, pass, libraries)) {
                return false;
            }
            usesShadowCaster = usesShadowCaster || pass->extension.normalShadowMap;
        }

        const char* renderType = isTransparent ? "Transparent" : "Opaque";
        const char* queue = isTransparent ? "Transparent" : "Geometry";
        const std::string queueOffset = renderQueueOffset == 0 ? "" : "+" + std::to_string(renderQueueOffset);
        AppendLine(out, std::string("Tags { \"RenderType\"=\"") + renderType + "\" \"Queue\"=\"" + queue +
                            queueOffset + "\" }\n");
        AppendLine(out, "LOD 100\n");
        out += passes;
        if (usesShadowCaster) {
            AppendLine(out, "UsePass \"Legacy Shaders/VertexLit/SHADOWCASTER\"\n");
        }
        ReduceIndent();
        AppendLine(out, "}\n");
        ReduceIndent();
        return true;
    });
}

void CShaderLabGenerator::AppendRenderStateLines(std::string& out,
                                                 const SCustomShaderRenderParam& param) const {
    static const char* const kCullModes[] = {"Off", "Back", "Front"};
    static const char* const kDepthTests[] = {"Less",    "Less",     "Equal",  "LEqual",
                                              "Greater", "NotEqual", "GEqual", "Always"};
    const char* cull = param.cullMode >= 0 && param.cullMode <= 2 ? kCullModes[param.cullMode] : "Back";
    const char* depthTest =
        param.depthFunc >= 1 && param.depthFunc <= 7 ? kDepthTests[param.depthFunc] : "Less";
    AppendLine(out, std::string("Cull ") + cull + "\n");
    AppendLine(out, std::string("ZWrite ") + (param.zWrite ? "On" : "Off") + "\n");
    AppendLine(out, std::string("ZTest ") + depthTest + "\n");
}

// pass := "Pass" "{" state-lines [LightMode tag] CGPROGRAM-block "}"
bool CShaderLabGenerator::CreatePass(std::string& out, bool& isTransparent, int32_t& renderQueueOffset,
                                     EDrawPath drawPath,
                                     const std::shared_ptr<SASTShaderPassDescriptor>& pass,
                                     const ShaderLabLibraries& libraries) {
    return AppendOrRestore(out, [&] {
        if (!pass) {
            return false;
        }
        AppendLine(out, "Pass\n");
        AppendLine(out, "{\n");
        AddIndent();

        SCustomShaderRenderParam param;
        if (!CreatePassRenderParam(param, *pass)) {
            return false;
        }
        AppendRenderStateLines(out, param);
        // For a blending pass this is the blend line and an empty line; for any
        // other pass a line holding only the indentation.
        AppendLine(out, GetShaderLabBlend(drawPath, isTransparent) + "\n");
        if (drawPath == EDrawPath::Geometry_ShadowMap) {
            AppendLine(out, "Tags { \"LightMode\"=\"ShadowCaster\" }\n");
        }
        renderQueueOffset = std::max(renderQueueOffset, param.renderQueueOffset);

        if (!CreateCGPROGRAM(out, pass, libraries)) {
            return false;
        }
        ReduceIndent();
        AppendLine(out, "}\n");
        return true;
    });
}

bool CShaderLabGenerator::SetDrawFlag(EDrawPath drawPath, bool& isAlphaBlend, bool& isShadowMap,
                                      bool& isEdge) const {
    switch (drawPath) {
        case EDrawPath::Background_Opaque:
        case EDrawPath::Geometry_Opaque:
        case EDrawPath::PostGeometry_Opaque:
        case EDrawPath::Foreground_Opaque:
            std::tie(isAlphaBlend, isShadowMap, isEdge) = std::make_tuple(false, false, false);
            return true;
        case EDrawPath::Background_AlphaBlending:
        case EDrawPath::Geometry_AlphaBlending:
        case EDrawPath::PostGeometry_AlphaBlending:
        case EDrawPath::Foreground_AlphaBlending:
            std::tie(isAlphaBlend, isShadowMap, isEdge) = std::make_tuple(true, false, false);
            return true;
        case EDrawPath::GeometryEdge_Opaque:
            std::tie(isAlphaBlend, isShadowMap, isEdge) = std::make_tuple(false, false, true);
            return true;
        case EDrawPath::GeometryEdge_AlphaBlending:
            std::tie(isAlphaBlend, isShadowMap, isEdge) = std::make_tuple(true, false, true);
            return true;
        case EDrawPath::Geometry_ShadowMap:
            std::tie(isAlphaBlend, isShadowMap, isEdge) = std::make_tuple(false, true, false);
            return true;
    }
    return false;
}

std::string CShaderLabGenerator::GetShaderLabBlend(EDrawPath drawPath, bool& isTransparent) const {
    bool isAlphaBlend = false;
    bool isShadowMap = false;
    bool isEdge = false;
    if (SetDrawFlag(drawPath, isAlphaBlend, isShadowMap, isEdge) && isAlphaBlend) {
        isTransparent = true;
        return "Blend SrcAlpha OneMinusSrcAlpha\n";
    }
    return "";
}

// One pass's Cg text. Unity compiles the whole block as one unit, so a library
// that both stages include is printed once, in the first stage that includes
// it, and a uniform declaration line that the fragment stage repeats from the
// vertex stage is printed only in the vertex section.
bool CShaderLabGenerator::CreateCGPROGRAM(std::string& out,
                                          const std::shared_ptr<SASTShaderPassDescriptor>& pass,
                                          const ShaderLabLibraries& libraries) {
    return AppendOrRestore(out, [&] {
        if (!pass) {
            return false;
        }
        // The block is compiled on its own: functions, structs and globals of an
        // earlier block are not defined in it.
        ResetBlockDeclarations();
        AppendLine(out, "CGPROGRAM\n");
        AppendLine(out, "#pragma vertex vert\n");
        AppendLine(out, "#pragma fragment frag\n");

        SCustomShaderVariant variant;
        if (!CreatePassVariant(variant, *pass)) {
            return false;
        }
        for (const auto& entry : variant.keywords) {
            AppendLine(out, "#pragma shader_feature _ " + entry.first + "\n");
        }

        AppendLine(out, "#include \"UnityCG.cginc\"\n");
        AppendLine(out, "#include \"Lighting.cginc\"\n");
        if (pass->extension.normalShadowMap) {
            AppendLine(
                out, "#pragma multi_compile_fwdbase nolightmap nodirlightmap nodynlightmap novertexlight\n");
            AppendLine(out, "#include \"AutoLight.cginc\"\n");
        }
        AppendLine(out, "#define NUVL_PLATFORM_UNITY\n");

        std::string platformLibrary;
        CreatePlatformLibrary(platformLibrary, pass->extension);
        out += platformLibrary;

        // A library that both stages include is printed once, for either stage:
        // its texture reads take the form of the stage that Unity compiles.
        const std::set<std::string> sharedLibraries = LibrariesOfBothStages(*pass, libraries);
        std::set<std::string> printedLibraries;
        std::set<std::string> vertexUniformLines;
        for (const auto& [stage, shader] : pass->shaders) {
            if (!CreateStageSection(out, stage, shader, libraries, sharedLibraries, printedLibraries,
                                    vertexUniformLines)) {
                return false;
            }
        }

        AppendLine(out, "ENDCG\n");
        return true;
    });
}

std::set<std::string> CShaderLabGenerator::LibrariesOfBothStages(const SASTShaderPassDescriptor& pass,
                                                                 const ShaderLabLibraries& libraries) const {
    std::set<std::string> shared;
    const auto vertex = pass.shaders.find(EShaderStage::Vertex);
    const auto fragment = pass.shaders.find(EShaderStage::Fragment);
    if (vertex == pass.shaders.end() || fragment == pass.shaders.end() || !vertex->second ||
        !fragment->second || !vertex->second->program || !fragment->second->program) {
        return shared;
    }
    const std::set<std::string>& fragmentIncludes = fragment->second->program->includes;
    for (const std::string& name : vertex->second->program->includes) {
        if (fragmentIncludes.count(name) != 0 && libraries.count(name) != 0) {
            shared.insert(name);
        }
    }
    return shared;
}

// Unity defines SHADER_STAGE_VERTEX while it compiles the vertex program: the
// vertex stage has no derivatives and reads the most detailed level, the
// fragment stage reads with the level its derivatives choose.
void CShaderLabGenerator::AppendStageTextureReadLines(std::string& out) const {
    const std::string read2D = std::string("#define ") + CShaderLabMapper::kStageTexture2DRead;
    const std::string readCube = std::string("#define ") + CShaderLabMapper::kStageTextureCubeRead;
    AppendLine(out, "#if defined(SHADER_STAGE_VERTEX)\n");
    AppendLine(out, read2D + "(tex, uv) UNITY_SAMPLE_TEX2D_LOD(tex, uv, 0)\n");
    AppendLine(out, readCube + "(tex, dir) UNITY_SAMPLE_TEXCUBE_LOD(tex, dir, 0)\n");
    AppendLine(out, "#else\n");
    AppendLine(out, read2D + "(tex, uv) UNITY_SAMPLE_TEX2D(tex, uv)\n");
    AppendLine(out, readCube + "(tex, dir) UNITY_SAMPLE_TEXCUBE(tex, dir)\n");
    AppendLine(out, "#endif\n");
}

bool CShaderLabGenerator::CreateStageStructs(std::string& out, EShaderStage stage,
                                             const std::shared_ptr<SASTShader>& shader,
                                             ShaderLabBlendAttributes& blendAttributes) {
    if (stage == EShaderStage::Vertex) {
        std::string attributes;
        if (!CreateAttribute(attributes, shader->attribute, blendAttributes)) {
            return false;
        }
        out += attributes;
        std::string outputs;
        std::string positionName;
        if (!CreateV2FInOut(outputs, shader->output, positionName)) {
            return false;
        }
        out += outputs;
        if (positionName.empty()) {
            OutputError("Position variable is not defined in vertex shader output.\n");
            return false;
        }
        return true;
    }
    if (stage == EShaderStage::Fragment) {
        std::string outputs;
        if (!CreateF2SInOut(outputs, shader->output)) {
            return false;
        }
        out += outputs;
        return true;
    }
    return false;
}

// stage := define-lines structs uniforms library-programs stage-program
bool CShaderLabGenerator::CreateStageSection(std::string& out, EShaderStage stage,
                                             const std::shared_ptr<SASTShader>& shader,
                                             const ShaderLabLibraries& libraries,
                                             const std::set<std::string>& sharedLibraries,
                                             std::set<std::string>& printedLibraries,
                                             std::set<std::string>& vertexUniformLines) {
    if (!shader) {
        return false;
    }
    const std::shared_ptr<SASTShaderProgram>& program = shader->program;
    ShaderLabBlendAttributes blendAttributes;

    // Only a define of a bare name is a switch for the Cg text.
    AppendDefineLines(out, indentText, program, &CShaderLabMapper::CgName);
    if (!CreateStageStructs(out, stage, shader, blendAttributes)) {
        return false;
    }

    std::string uniforms;
    if (!CreateUniformDeclaration(uniforms, shader->uniform)) {
        return false;
    }
    ForEachLine(uniforms, [&](std::string line) {
        if (stage == EShaderStage::Vertex) {
            vertexUniformLines.insert(line);
        } else if (vertexUniformLines.count(line) != 0) {
            return;
        }
        out += line;
    });

    // A stage without a program contributes its declarations only.
    if (!program) {
        return true;
    }
    const bool librariesPrinted = ForEachIncludedLibrary(
        program, libraries, [&](const std::string& name, const std::shared_ptr<SASTShaderProgram>& library) {
            if (!printedLibraries.insert(name).second) {
                return true;
            }
            std::string libraryText;
            readsForEitherStage = sharedLibraries.count(name) != 0;
            const bool readsBefore = printsStageReads;
            const bool printed =
                CreateShaderProgram(stage, libraryText, library, nullptr, ShaderLabBlendAttributes());
            readsForEitherStage = false;
            if (!printed) {
                OutputError("Failed to generate Program code.\n");
                return false;
            }
            if (printsStageReads && !readsBefore) {
                // Defined before the first library of the block that reads through them.
                AppendStageTextureReadLines(out);
            }
            out += libraryText;
            return true;
        });
    if (!librariesPrinted) {
        return false;
    }

    std::shared_ptr<SShaderIO> io;
    if (!CreateStageIO(stage, *shader, io)) {
        return false;
    }
    std::string programText;
    if (!CreateShaderProgram(stage, programText, program, io, blendAttributes)) {
        return false;
    }
    out += programText;
    return true;
}

void CShaderLabGenerator::ResetBlockDeclarations() {
    printsStageReads = false;
    mapper.ClearUserFunctions();
    blockGlobals->scopes.clear();
    blockStructs.clear();
}

bool CShaderLabGenerator::CreatePlatformLibrary(std::string& out, const SASTExtension& extension) {
    shaderlablib::GetPlatformLibSource(out, extension.normalShadowMap || extension.varianceShadowMap,
                                       extension.instanceDataMap, extension.skinMeshAnimation);
    return true;
}

// --- stage interface ---

std::string CShaderLabGenerator::GetShaderLabDataType(EShaderDataType type) const {
    static const char* const kCgTypes[] = {"void",     "int",      "int2",   "int3",      "int4",
                                           "float",    "float2",   "float3", "float4",    "float2x2",
                                           "float3x3", "float4x4", "bool",   "sampler2D", "samplerCUBE"};
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(std::size(kCgTypes)) ? kCgTypes[index] : "";
}

// appdata := "struct appdata" "{" member* "}" ";" blend-global*
// Members follow the vertex-format order, not the source order.
bool CShaderLabGenerator::CreateAttribute(std::string& out,
                                          const std::shared_ptr<SASTShaderAttribute>& attribute,
                                          ShaderLabBlendAttributes& blendAttributes) {
    if (!attribute) {
        return false;
    }
    // The mesh is not known here: every format of the table is accepted.
    VertexAttributes byFormat;
    if (!CollectVertexAttributes(*attribute, nullptr, byFormat, nullptr)) {
        return false;
    }

    AppendLine(out, "struct appdata\n");
    AppendLine(out, "{\n");
    AddIndent();
    for (const auto& [format, attributeRow] : byFormat) {
        const std::shared_ptr<SCustomShaderValue>& value = attributeRow.value;
        if (format == EVertexFormat::BlendIndex || format == EVertexFormat::BlendWeight) {
            blendAttributes.emplace(format, value);
            continue;
        }
        const std::string type =
            format == EVertexFormat::InstanceId ? "uint" : GetShaderLabDataType(value->type);
        const std::string semantic = GetShaderLabVertexSemantic(format);
        if (type.empty() || value->name.empty() || semantic.empty()) {
            return false;
        }
        AppendLine(out, type + " " + CShaderLabMapper::CgName(value->name) + " : " + semantic + ";\n");
    }
    ReduceIndent();
    AppendLine(out, "};\n");

    // Skinning inputs are globals that the vertex entry function fills; a
    // global without "static" would be a uniform, which Cg cannot assign.
    for (const auto& [format, value] : blendAttributes) {
        std::string type = GetShaderLabDataType(value->type);
        if (type.empty() || value->name.empty()) {
            continue;
        }
        if (format == EVertexFormat::BlendIndex) {
            type = "uint4";
        }
        AppendLine(out, "static " + type + " " + CShaderLabMapper::CgName(value->name) + ";\n");
    }
    return true;
}

std::string CShaderLabGenerator::GetShaderLabVertexSemantic(EVertexFormat format) const {
    static const char* const kSemantics[] = {"SV_InstanceID", "POSITION",  "NORMAL",    "TANGENT",  "COLOR",
                                             "COLOR1",        "TEXCOORD0", "TEXCOORD1", "TEXCOORD2"};
    const int index = static_cast<int>(format);
    return index >= 0 && index < static_cast<int>(std::size(kSemantics)) ? kSemantics[index] : "";
}

// outputs := "struct" name "{" (type name ":" semantic ";")* "}" ";"
// Every statement is evaluated before the first line is built; `semanticOf`
// checks one value and gives its Cg semantic.
bool CShaderLabGenerator::CreateOutputStruct(std::string& out, const std::string& structName,
                                             const std::shared_ptr<SASTShaderOutput>& output,
                                             const OutputSemantic& semanticOf) {
    std::vector<std::shared_ptr<SCustomShaderValue>> values;
    if (!output || !EvaluateStatements(output->statements, values)) {
        return false;
    }
    AppendLine(out, "struct " + structName + "\n");
    AppendLine(out, "{\n");
    AddIndent();
    int32_t nextIndex = 0;
    for (const auto& value : values) {
        std::string semantic;
        if (!semanticOf(*value, nextIndex, semantic)) {
            return false;
        }
        const std::string type = GetShaderLabDataType(value->type);
        if (type.empty() || value->name.empty() || semantic.empty()) {
            return false;
        }
        AppendLine(out, type + " " + CShaderLabMapper::CgName(value->name) + " : " + semantic + ";\n");
    }
    ReduceIndent();
    AppendLine(out, "};\n");
    return true;
}

bool CShaderLabGenerator::CreateV2FInOut(std::string& out, const std::shared_ptr<SASTShaderOutput>& output,
                                         std::string& positionName) {
    return CreateOutputStruct(
        out, "v2f", output, [&](const SCustomShaderValue& value, int32_t& nextIndex, std::string& semantic) {
            if (!CheckOutputType(value, ESemantic::VS_OUT_POSITION)) {
                return false;
            }
            if (value.semantic == ESemantic::VS_OUT_POSITION) {
                // With several position outputs the last one's name stays.
                positionName = value.name;
            }
            semantic = GetShaderLabV2FSemantic(value.semantic, nextIndex);
            return true;
        });
}

std::string CShaderLabGenerator::GetShaderLabV2FSemantic(ESemantic semantic, int32_t& nextIndex) const {
    if (semantic == ESemantic::VS_OUT_POSITION) {
        return "SV_POSITION";
    }
    return "TEXCOORD" + std::to_string(nextIndex++);
}

bool CShaderLabGenerator::CreateF2SInOut(std::string& out, const std::shared_ptr<SASTShaderOutput>& output) {
    return CreateOutputStruct(
        out, "f2s", output, [&](const SCustomShaderValue& value, int32_t& nextIndex, std::string& semantic) {
            // Only the first colour target has a fixed type.
            if (!CheckOutputType(value, ESemantic::FS_DEPTH) ||
                !CheckOutputType(value, ESemantic::FS_COLOR)) {
                return false;
            }
            semantic = GetShaderLabF2SSemantic(value.semantic, nextIndex);
            return true;
        });
}

std::string CShaderLabGenerator::GetShaderLabF2SSemantic(ESemantic semantic, int32_t& nextIndex) const {
    if (semantic == ESemantic::FS_DEPTH) {
        return "SV_Depth";
    }
    return "SV_Target" + std::to_string(nextIndex++);
}

bool CShaderLabGenerator::CreateUniformDeclaration(std::string& out,
                                                   const std::shared_ptr<SASTShaderUniform>& uniform) {
    if (!uniform) {
        return true;
    }
    for (const auto& statement : uniform->statements) {
        std::shared_ptr<SCustomShaderValue> value;
        if (!EvaluateStatement(statement, value)) {
            return false;
        }
        if (!CheckUniformType(*this, *value)) {
            return false;
        }
        const std::string type = GetShaderLabDataType(value->type);
        if (value->name.empty() || type.empty()) {
            return false;
        }
        if (CShaderLabMapper::IsReservedName(value->name)) {
            // The engine sets uniforms by name: another name in the Cg text
            // would never be set.
            OutputError(
                "Uniform " + value->name +
                " has a name that Cg reserves; the engine sets uniforms by name, so it must be renamed.\n");
            return false;
        }
        // Known to the programs of the block, which hand textures to their
        // functions with their samplers.
        RegisterVariable(blockGlobals.get(), value->name, type, false);
        // Textures are declared through Unity's macros so that the sampling
        // macros of the program text find their sampler.
        if (value->type == EShaderDataType::Sampler2D) {
            AppendLine(out, "UNITY_DECLARE_TEX2D(" + value->name + ");\n");
        } else if (value->type == EShaderDataType::SamplerCube) {
            AppendLine(out, "UNITY_DECLARE_TEXCUBE(" + value->name + ");\n");
        } else {
            AppendLine(out, type + " " + value->name + ";\n");
        }
    }
    return true;
}

}  // namespace shaderengine

// Uniform packing of CGLSLGenerator: per-stage names of built-in uniforms and
// the engine's uniform-buffer layout.
//
// The engine feeds each stage's float and vec4 uniforms from one buffer of
// fixed size: the vertex stage's seven built-in matrices first, then 16-byte
// slots filled with vec4 values, groups of four floats and the leftover
// floats, then named float paddings up to the stage's budget. A value of
// vector slot k and first component c lies at byte 16k + 4c after the
// matrices, which is both its WebGL 1.0 array position and its std140 offset.
#include <algorithm>
#include <charconv>
#include <string>

#include "common/LFormat.h"
#include "glsl/CGLSLGenerator.h"
#include "glsl/GLSLDialect.h"
#include "graphics/IGraph.h"

namespace shaderengine {

using gcommon::EShaderDataType;
using gcommon::EShaderStage;

namespace {

// Bytes of the engine's uniform buffer per stage: 7 matrices and 19 slots for
// the vertex stage, 30 slots for the fragment stage.
constexpr int kVertexBudget = 752;
constexpr int kFragmentBudget = 480;
// The byte sizes of the packed values: a slot is one vec4 of four floats.
constexpr int kFloatBytes = 4;
constexpr int kVec2Bytes = 8;
constexpr int kVec3Bytes = 12;
constexpr int kVec4Bytes = 16;
constexpr int kSlotBytes = kVec4Bytes;
constexpr int kSlotComponents = kSlotBytes / kFloatBytes;
constexpr int kMatrixBytes = 64;

// One value of a slot group: its size bucket and the components it takes.
struct SGroupPart {
    int size;
    const char* swizzle;
};

// The values that fill one 16-byte slot together, in the order of the
// packing; a group is placed as long as every part finds a value.
struct SSlotGroup {
    SGroupPart parts[kSlotComponents];
    int count;
};

constexpr SSlotGroup kSlotGroups[] = {
    {{{kVec4Bytes, ""}}, 1},
    {{{kVec2Bytes, ".xy"}, {kVec2Bytes, ".zw"}}, 2},
    {{{kFloatBytes, ".x"}, {kVec3Bytes, ".yzw"}}, 2},
    {{{kFloatBytes, ".x"}, {kFloatBytes, ".y"}, {kVec2Bytes, ".zw"}}, 3},
    {{{kFloatBytes, ".x"}, {kFloatBytes, ".y"}, {kFloatBytes, ".z"}, {kFloatBytes, ".w"}}, 4},
};

bool IsSampler(EShaderDataType type) {
    return type == EShaderDataType::Sampler2D || type == EShaderDataType::SamplerCube;
}

bool IsPackedType(EShaderDataType type) {
    return type == EShaderDataType::Float || type == EShaderDataType::Vec4;
}

// The size bucket of a float or vec4 value: its byte size. A declaration
// initialised with "true" or "false" has no data bytes and is packed like the
// same declaration without initialiser.
size_t PackingBucket(SCustomShaderValue& value) {
    if (value.data.size() != value.byteSize) {
        value.data.assign(value.byteSize, 0);
    }
    return value.byteSize;
}

// The component letter of a swizzle, or nothing for a component outside 0 to 3.
const char* ComponentLetter(int component) {
    static const char* const kComponents[] = {"x", "y", "z", "w"};
    return component >= 0 && component < 4 ? kComponents[component] : "";
}

// Appends the decimal digits of a number, without a temporary string.
void AppendNumber(std::string& text, long long number) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    text.append(digits, result.ptr);
}

// One array of the WebGL 1.0 uniforms: the declaration ("uniform mat4 " or
// "uniform vec4 "), the name, "[" count "];\n", then the alias lines of its
// values. An array that holds no value prints nothing.
void AppendUniformArray(std::string& text, const char* declaration, const std::string& name, int count,
                        const std::string& aliasLines) {
    if (count <= 0) {
        return;
    }
    text += declaration;
    text += name;
    text += '[';
    AppendNumber(text, count);
    text += "];\n";
    text += aliasLines;
}

// The engine name of a used-uniform key (the engine name + "_" + stage name).
std::string EngineName(const std::string& stageName, const std::string& key) {
    const std::string suffix = "_" + stageName;
    if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return key.substr(0, key.size() - suffix.size());
    }
    return key;
}

}  // namespace

void CGLSLGenerator::CheckBuiltInUniform(std::string& name, EShaderStage stage,
                                         GLSLUsedUniforms& usedUniforms) {
    EShaderDataType type = gcommon::kNoDataType;
    if (!compileParam->IsBuiltInUniform(name, type)) {
        return;
    }
    name += "_" + compileParam->GetShaderTypeTextFromType(stage);
    const auto found = usedUniforms.lower_bound(name);
    if (found != usedUniforms.end() && found->first == name) {
        return;
    }
    auto value = std::make_shared<SCustomShaderValue>();
    value->type = type;
    value->name = name;
    value->byteSize = compileParam->GetByteSizeFromValueType(type);
    value->data.assign(value->byteSize, 0);
    value->isBuiltIn = true;
    usedUniforms.emplace_hint(found, name, std::move(value));
}

// uniforms := packed-declarations [bone-matrices] sampler*
bool CGLSLGenerator::CreateShaderUniform(std::string& text, GLSLValues& uniforms, GLSLValues& samplers,
                                         EShaderStage stage, const std::shared_ptr<SASTShaderUniform>& block,
                                         const GLSLUsedUniforms& usedUniforms,
                                         const SASTExtension& extension) {
    const std::string stageName = compileParam->GetShaderTypeTextFromType(stage);
    GLSLSizeBuckets buckets;
    if (stage == EShaderStage::Vertex) {
        CollectVertexMatrices(buckets, stageName);
    }
    // Used built-ins come before the declared values.
    if (!CollectUsedUniforms(buckets, samplers, stage, stageName, usedUniforms) ||
        (block && !CollectDeclaredUniforms(buckets, samplers, *block))) {
        return false;
    }

    GLSLValues packedList;
    const size_t firstPacked = uniforms.size();
    if (!SortUniformList(stage, uniforms, packedList, buckets)) {
        OutputError("Failed to sort uniform values.\n");
        return false;
    }
    if (dialect.uniformForm == EGLSLUniformForm::PackedArrays) {
        AppendWebGL10Uniforms(text, stageName, packedList);
    } else {
        AppendStd140Uniforms(text, stage, packedList, uniforms, firstPacked);
    }
    if (stage == EShaderStage::Vertex && extension.skinMeshAnimation) {
        // Three vec4 rows per bone; the shader compiler computes the product.
        text += LFormat::Make(dialect.boneMatrices, graph ? graph->GetNumofMaxBone() : 0);
    }
    AppendSamplers(text, samplers);
    return true;
}

// The vertex stage always carries the seven built-in matrices.
void CGLSLGenerator::CollectVertexMatrices(GLSLSizeBuckets& buckets, const std::string& stageName) const {
    for (const auto& row : compileParam->GetBuiltInUniformValues()) {
        if (std::get<1>(row) != EShaderDataType::Mat4) {
            continue;
        }
        auto matrix = std::make_shared<SCustomShaderValue>();
        matrix->type = EShaderDataType::Mat4;
        matrix->byteSize = kMatrixBytes;
        matrix->name = std::get<0>(row) + "_" + stageName;
        buckets[kMatrixBytes].push_back(std::move(matrix));
    }
}

// The built-ins that the stage uses, in byte-wise order of their stage names.
bool CGLSLGenerator::CollectUsedUniforms(GLSLSizeBuckets& buckets, GLSLValues& samplers, EShaderStage stage,
                                         const std::string& stageName, const GLSLUsedUniforms& usedUniforms) {
    for (const auto& [key, value] : usedUniforms) {
        if (!value) {
            continue;
        }
        if (IsSampler(value->type)) {
            samplers.push_back(value);
        } else if (IsPackedType(value->type)) {
            buckets[PackingBucket(*value)].push_back(value);
        } else if (value->type == EShaderDataType::Mat4 && stage != EShaderStage::Vertex) {
            // The engine's fragment buffer has no matrices: nothing could
            // declare the name that the program uses.
            OutputError(EngineName(stageName, key) + " cannot be used in the " + stageName + " stage.\n");
            return false;
        }
    }
    return true;
}

// The values of the stage's uniform block, in source order.
bool CGLSLGenerator::CollectDeclaredUniforms(GLSLSizeBuckets& buckets, GLSLValues& samplers,
                                             const SASTShaderUniform& block) {
    for (const auto& statement : block.statements) {
        auto value = std::make_shared<SCustomShaderValue>();
        std::string scratch;
        if (!AnalyseASTAsShaderValue(scratch, statement, value)) {
            return false;
        }
        if (CGLSLMapper::IsReservedName(value->name)) {
            // The engine sets uniforms by name: another name in the GLSL
            // text would never be set.
            OutputError("Uniform " + value->name +
                        " has a name that GLSL reserves; the engine sets uniforms by name, so it must be "
                        "renamed.\n");
            return false;
        }
        if (IsSampler(value->type)) {
            samplers.push_back(std::move(value));
        } else if (IsPackedType(value->type)) {
            buckets[PackingBucket(*value)].push_back(std::move(value));
        } else {
            OutputUnusableType(*value, "Uniform");
            return false;
        }
    }
    return true;
}

void CGLSLGenerator::AppendSamplers(std::string& text, const GLSLValues& samplers) {
    for (const auto& sampler : samplers) {
        if (sampler->type == EShaderDataType::Sampler2D) {
            text += "uniform sampler2D " + sampler->name + ";\n";
        } else if (sampler->type == EShaderDataType::SamplerCube) {
            text += "uniform samplerCube " + sampler->name + ";\n";
        }
    }
}

// The running state of one packing: the buckets still to place (reversed,
// so that taking from the back yields the values in the order in which they
// were added), the next slots and the bytes used.
struct CGLSLGenerator::SPacking {
    GLSLValues& uniforms;
    GLSLValues& packedList;
    GLSLSizeBuckets work;
    int matrixSlot = 0;
    int slot = 0;
    int usedBytes = 0;

    size_t Count(size_t size) const {
        const auto found = work.find(size);
        return found == work.end() ? size_t{0} : found->second.size();
    }
    // Whether every part of the group finds a value of its size.
    bool Holds(const SSlotGroup& group) const {
        const SGroupPart* const end = group.parts + group.count;
        for (const SGroupPart* part = group.parts; part != end; ++part) {
            const auto sameSize = std::count_if(
                group.parts, end, [part](const SGroupPart& other) { return other.size == part->size; });
            if (Count(part->size) < static_cast<size_t>(sameSize)) {
                return false;
            }
        }
        return true;
    }
};

// Whole vec4 first, then pairs, float + vec3, two floats + pair, groups of
// four floats; what is left shares the next slots in component order.
bool CGLSLGenerator::SortUniformList(EShaderStage stage, GLSLValues& uniforms, GLSLValues& packedList,
                                     const GLSLSizeBuckets& buckets) {
    SPacking packing{uniforms, packedList, buckets};
    for (auto& [size, values] : packing.work) {
        std::reverse(values.begin(), values.end());
    }
    while (packing.Count(kMatrixBytes) > 0) {
        PopAndSetSwizzling(false, uniforms, packedList, packing.work, kMatrixBytes, "", packing.matrixSlot++,
                           packing.usedBytes);
    }
    PackSlotGroups(packing);
    PackLeftovers(packing);

    int budget = 0;
    if (stage == EShaderStage::Vertex) {
        budget = kVertexBudget;
    } else if (stage == EShaderStage::Fragment) {
        budget = kFragmentBudget;
    } else {
        return false;
    }
    FillToBudget(packing, budget);
    return true;
}

void CGLSLGenerator::PackSlotGroups(SPacking& packing) {
    for (const SSlotGroup& group : kSlotGroups) {
        for (; packing.Holds(group); ++packing.slot) {
            for (int i = 0; i < group.count; ++i) {
                PopAndSetSwizzling(true, packing.uniforms, packing.packedList, packing.work,
                                   group.parts[i].size, group.parts[i].swizzle, packing.slot,
                                   packing.usedBytes);
            }
        }
    }
}

// Leftovers, bucket by bucket in ascending size; within a bucket from the
// front of the reversed copy. A started slot is closed with paddings; an
// empty slot stays free for the fill.
void CGLSLGenerator::PackLeftovers(SPacking& packing) {
    std::vector<size_t> leftoverSizes;
    for (const auto& [size, values] : packing.work) {
        if (!values.empty()) {
            leftoverSizes.push_back(size);
        }
    }
    std::sort(leftoverSizes.begin(), leftoverSizes.end());
    int slotBytes = 0;
    int component = 0;
    bool slotHoldsValues = false;
    for (const size_t size : leftoverSizes) {
        const int bytes = static_cast<int>(std::min<size_t>(size, kMatrixBytes));
        for (const auto& value : packing.work[size]) {
            int remaining = kSlotBytes - slotBytes;
            slotBytes += bytes;
            if (slotBytes >= kSlotBytes) {
                // A value that would reach the end of the slot starts the next one.
                MakePaddingUniformList(false, packing.uniforms, packing.packedList, paddingCounter, remaining,
                                       component, packing.slot, packing.usedBytes);
                ++packing.slot;
                slotBytes = bytes;
            }
            std::string swizzle = ".";
            for (int i = 0; i < bytes / kFloatBytes; ++i) {
                swizzle += ComponentLetter(component);
                component = (component + 1) % kSlotComponents;
                packing.usedBytes += kFloatBytes;
            }
            value->swizzle = swizzle;
            value->slotIndex = packing.slot;
            packing.uniforms.push_back(value);
            packing.packedList.push_back(value);
            slotHoldsValues = true;
        }
    }
    if (slotHoldsValues) {
        int remaining = kSlotBytes - slotBytes;
        if (remaining >= 0) {
            MakePaddingUniformList(false, packing.uniforms, packing.packedList, paddingCounter, remaining,
                                   component, packing.slot, packing.usedBytes);
            ++packing.slot;
        }
    }
}

// Whole slots of float paddings, ".x" to ".w", until the budget is reached.
void CGLSLGenerator::FillToBudget(SPacking& packing, int budget) {
    int fillComponent = 0;
    while (packing.usedBytes < budget) {
        int remaining = kFloatBytes;
        MakePaddingUniformList(false, packing.uniforms, packing.packedList, paddingCounter, remaining,
                               fillComponent, packing.slot, packing.usedBytes);
        if (fillComponent == 0) {
            ++packing.slot;
        }
    }
}

void CGLSLGenerator::PopAndSetSwizzling(bool addToStage, GLSLValues& uniforms, GLSLValues& packedList,
                                        GLSLSizeBuckets& buckets, int size, const std::string& swizzle,
                                        int slot, int& usedBytes) {
    const auto found = buckets.find(static_cast<size_t>(size));
    if (size < 0 || found == buckets.end() || found->second.empty()) {
        return;
    }
    std::shared_ptr<SCustomShaderValue> value = std::move(found->second.back());
    found->second.pop_back();
    value->swizzle = swizzle;
    value->slotIndex = slot;
    if (addToStage) {
        uniforms.push_back(value);
    }
    packedList.push_back(std::move(value));
    usedBytes += size;
}

void CGLSLGenerator::MakePaddingUniformList(bool addToStage, GLSLValues& uniforms, GLSLValues& packedList,
                                            int& counter, int& remainingBytes, int& component, int slot,
                                            int& usedBytes) {
    // Most of a stage's buffer is padding: each value is built in place,
    // without temporary texts.
    while (remainingBytes >= 1) {
        auto padding = std::make_shared<SCustomShaderValue>();
        padding->type = EShaderDataType::Float;
        padding->name = "KOR_PADDING";
        AppendNumber(padding->name, counter);
        padding->data.assign(kFloatBytes, 0);
        padding->byteSize = kFloatBytes;
        padding->swizzle = ".";
        padding->swizzle += ComponentLetter(component);
        padding->slotIndex = slot;
        if (addToStage) {
            uniforms.push_back(padding);
        }
        packedList.push_back(std::move(padding));
        ++counter;
        component = (component + 1) % kSlotComponents;
        remainingBytes -= kFloatBytes;
        usedBytes += kFloatBytes;
    }
}

std::string CGLSLGenerator::GetSwizzling(int component) const {
    return ComponentLetter(component);
}

// Two arrays, one alias per value: "#define name array[slot].swizzle".
void CGLSLGenerator::AppendWebGL10Uniforms(std::string& text, const std::string& stageName,
                                           const GLSLValues& packedList) const {
    const std::string matrixArray = "g_KOR_Mat4Array_" + stageName;
    const std::string vectorArray = "g_KOR_Vec4Array_" + stageName;
    std::string matrixLines;
    std::string vectorLines;
    int matrixCount = 0;
    int vectorCount = 0;
    for (const auto& value : packedList) {
        const bool isMatrix = value->type == EShaderDataType::Mat4;
        std::string& lines = isMatrix ? matrixLines : vectorLines;
        lines += "\t#define ";
        lines += value->name;
        lines += ' ';
        if (isMatrix) {
            lines += matrixArray;
            lines += '[';
            AppendNumber(lines, matrixCount);
            lines += "]\n";
            matrixCount = value->slotIndex + 1;
        } else {
            lines += vectorArray;
            lines += '[';
            AppendNumber(lines, value->slotIndex);
            lines += ']';
            lines += value->swizzle;
            lines += '\n';
            vectorCount = value->slotIndex + 1;
        }
    }
    AppendUniformArray(text, "uniform mat4 ", matrixArray, matrixCount, matrixLines);
    AppendUniformArray(text, "uniform vec4 ", vectorArray, vectorCount, vectorLines);
}

// One std140 block whose members are the packed list in slot order. The
// members of an anonymous block are global names of the program: a value
// that both stages declare would be one uniform in two blocks, which no
// program links. So a declared value is a member under its stage name
// (_Color_fragment), like the built-ins, and the program printer writes its
// uses under that name. (A macro of its own name would also rewrite the
// swizzles and members of that name.) From index `first` on, `uniforms`
// holds the packed list without the matrices and paddings: the used
// built-ins and the values that the block declared.
void CGLSLGenerator::AppendStd140Uniforms(std::string& text, EShaderStage stage, const GLSLValues& packedList,
                                          const GLSLValues& uniforms, size_t first) const {
    const std::string stageName = compileParam->GetShaderTypeTextFromType(stage);
    // Block 1 holds the bone matrices of a skinning pass.
    text += stage == EShaderStage::Vertex ? "layout(std140) uniform ConstantBuffer0 {\n"
                                          : "layout(std140) uniform ConstantBuffer2 {\n";
    size_t next = first;
    for (const auto& value : packedList) {
        const bool isStageValue = next < uniforms.size() && uniforms[next] == value;
        next += isStageValue ? 1 : 0;
        text += '\t';
        text += ValueTypeText(value->type);
        text += ' ';
        text += value->name;
        if (isStageValue && !value->isBuiltIn) {
            text += '_';
            text += stageName;
        }
        text += ";\n";
    }
    text += "};\n";
}

}  // namespace shaderengine

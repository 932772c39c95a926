// The uniform section of a GLSL stage: per-stage names of the built-in
// uniforms, the packing of float and vec4 values into the engine's 16-byte
// slots with named paddings up to each stage's budget, both printed forms
// (WebGL 1.0 arrays with aliases, GLSL 4.30 std140 block), the bone matrices,
// the samplers and the errors; and the padding counter over a generator's life.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "support/CaseLabel.h"
#include "tests/glsl/GLSLTestSupport.h"

namespace shaderengine::glsl_test {
namespace {

using gcommon::EShaderDataType;
using gcommon::EShaderStage;

// Any value other than Vertex reads as "fragment". The result goes into source headers, into the
// suffix of expected member names and into array names, so its spelling has to match what the
// generator prints.
const char* StageName(EShaderStage stage) {
    return stage == EShaderStage::Vertex ? "vertex" : "fragment";
}

// What CreateShaderUniform made of one stage.
struct SUniformSection {
    // Stays false until CreateShaderUniform has answered. The tests look at this before they
    // compare texts or placements.
    bool ok = false;
    std::string text;
    Values uniforms;
    Values samplers;
    Messages messages;
};

// Runs the uniform section of `stage` over the uniform block `block` (its
// statements) with the built-ins `used` recorded as the printer records them.
SUniformSection MakeSection(CGLSLGenerator& generator, EShaderStage stage, const std::string& block,
                            const std::vector<std::string>& used = {}, const SASTExtension& extension = {}) {
    // With an empty `block` the source itself is empty, so the stage has no uniform statement at
    // all, which differs from one with empty braces. The newlines around `block` keep a
    // preprocessor line inside it, such as the #define of one error case, on a line of its own.
    const auto shader = ParseStage(
        block.empty() ? "" : std::string("uniform ") + StageName(stage) + "\n{\n" + block + "\n}\n", stage);
    GLSLUsedUniforms usedUniforms;
    // `name` is a copy because CheckBuiltInUniform rewrites its argument to the stage name, and
    // the caller's list has to keep the names as the source writes them. This loop must run before
    // CreateShaderUniform, which reads the recorded entries.
    for (std::string name : used) {
        generator.CheckBuiltInUniform(name, stage, usedUniforms);
    }
    SUniformSection section;
    section.ok = generator.CreateShaderUniform(section.text, section.uniforms, section.samplers, stage,
                                               shader->uniform, usedUniforms, extension);
    // Taken from the generator's own compile status, so a test that expects exact messages starts
    // with a fresh rig.
    section.messages = generator.GetCompileStatus()->errorMessages;
    return section;
}

// One place in the packed list: name, slot, swizzle.
using Placement = std::tuple<std::string, int, std::string>;

// Keeps the order of `values`, so comparing two results checks the packed order as well as each
// slot and swizzle.
std::vector<Placement> Placements(const Values& values) {
    std::vector<Placement> placements;
    for (const auto& value : values) {
        placements.emplace_back(value->name, value->slotIndex, value->swizzle);
    }
    return placements;
}

// The paddings first..last from `slot`, component `component` on.
std::vector<Placement> Paddings(int first, int last, int slot, int component) {
    static const char* const kComponents[] = {".x", ".y", ".z", ".w"};
    std::vector<Placement> placements;
    // Both ends are inclusive, and after .w the count moves to .x of the next slot. Paddings(0, 2,
    // 2, 1) gives 0, 1 and 2 at .y, .z and .w of slot 2. Paddings(0, 75, 0, 0) gives 76 entries,
    // the last at .w of slot 18.
    for (int n = first; n <= last; ++n) {
        placements.emplace_back("KOR_PADDING" + std::to_string(n), slot, kComponents[component]);
        if (++component == 4) {
            component = 0;
            ++slot;
        }
    }
    return placements;
}

// `first` is taken by value and extended, so the caller's list is unchanged. The order matters:
// values go before paddings, as in the packed list.
std::vector<Placement> Concat(std::vector<Placement> first, const std::vector<Placement>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The position in this list is both the index into the WebGL 1.0 matrix array and the place among
// the members of the GLSL 4.30 vertex block, so reordering it changes the expected text of both
// forms. Seven matrices of 64 bytes make the 448 bytes that precede the vec4 part.
const char* const kMatrices[] = {"KOR_MATRIX_W",        "KOR_MATRIX_V",     "KOR_MATRIX_P",
                                 "KOR_MATRIX_INV_W",    "KOR_MATRIX_INV_V", "KOR_MATRIX_INV_P",
                                 "KOR_MATRIX_SHADOW_VP"};

// The WebGL 1.0 form of a vector part (after the vertex matrices).
std::string WebGL10Form(EShaderStage stage, const std::vector<Placement>& vectorPart) {
    const std::string stageName = StageName(stage);
    std::string text;
    if (stage == EShaderStage::Vertex) {
        // The vertex stage declares the matrices whether or not anything uses them, so this part
        // is expected even when the vector part is empty.
        text += "uniform mat4 g_KOR_Mat4Array_vertex[7];\n";
        for (int i = 0; i < 7; ++i) {
            text += std::string("\t#define ") + kMatrices[i] + "_vertex g_KOR_Mat4Array_vertex[" +
                    std::to_string(i) + "]\n";
        }
    }
    // A stage without values or paddings gets no vec4 array, since the size below is read from the
    // last entry and GLSL has no zero-length arrays.
    if (vectorPart.empty()) {
        return text;
    }
    const std::string array = "g_KOR_Vec4Array_" + stageName;
    // The size comes from the last entry, so `vectorPart` must be in packed order with the highest
    // slot at the end. A last padding in slot 18 gives an array of 19.
    text += "uniform vec4 " + array + "[" + std::to_string(std::get<1>(vectorPart.back()) + 1) + "];\n";
    // The alias is the name as it stands in the list: a declared value keeps its source name here,
    // while the std140 form adds the stage to it. A vec4 has an empty swizzle and so stands for
    // the whole array element.
    for (const auto& [name, slot, swizzle] : vectorPart) {
        text += "\t#define " + name + " " + array + "[" + std::to_string(slot) + "]" + swizzle + "\n";
    }
    return text;
}

// --- stage names of the built-in uniforms ---

// Labelled by the name as the source writes it.
struct SBuiltInNameCase : testsupport::SLabelledCase {
    EShaderStage stage;
    const char* expected;
    EShaderDataType type;  // of the recorded entry; -1: nothing recorded
};

class BuiltInUniformNameTest : public ::testing::TestWithParam<SBuiltInNameCase> {};

// The label serves twice, as the test's name and as the input. The function changes `name` in
// place and adds to `used`, and both effects are checked.
TEST_P(BuiltInUniformNameTest, TakesTheStageNameAndRecordsTheUse) {
    const auto& c = GetParam();
    SGLSLRig rig(kGLSL430);
    GLSLUsedUniforms used;
    std::string name = c.label;
    rig.generator.CheckBuiltInUniform(name, c.stage, used);
    EXPECT_EQ(name, c.expected);
    // Compared as an int because the marker for "nothing recorded" is the value -1 in the enum's
    // type. The return keeps the checks below from looking up an entry that these cases must not
    // have.
    if (static_cast<int>(c.type) == -1) {
        EXPECT_TRUE(used.empty());
        return;
    }
    ASSERT_EQ(used.size(), 1u);
    // The key is the stage name, not the name in the source, so the same built-in used by both
    // stages would have two different keys.
    const auto& entry = used.at(c.expected);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->type, c.type);
    EXPECT_EQ(entry->name, c.expected);
    // -1 stands for a value without a semantic; a built-in uniform is not a stage input or output.
    EXPECT_EQ(static_cast<int>(entry->semantic), -1);
    // The size is asked from the generator's own parameters, so the test ties the entry to that
    // table for its type instead of repeating the numbers.
    const uint64_t size = rig.generator.GetCommonCompileParam()->GetByteSizeFromValueType(c.type);
    EXPECT_EQ(entry->byteSize, size);
    EXPECT_EQ(entry->data, std::vector<uint8_t>(size, 0));
    EXPECT_TRUE(entry->isBuiltIn);

    // A second reference gives the same name and keeps the first entry; the
    // stage name itself is no engine name.
    std::string again = c.label;
    // Printing may meet the same built-in many times. The first call here passes the source name
    // again, the next one the finished stage name, which must not get a second suffix such as
    // KOR_TIME_vertex_vertex.
    rig.generator.CheckBuiltInUniform(again, c.stage, used);
    std::string stageName = c.expected;
    rig.generator.CheckBuiltInUniform(stageName, c.stage, used);
    EXPECT_EQ(again, c.expected);
    EXPECT_EQ(stageName, c.expected);
    ASSERT_EQ(used.size(), 1u);
    // Compares pointers, so an equal but newly made entry would fail: whoever holds the first
    // entry must go on seeing the one in the map.
    EXPECT_EQ(used.at(c.expected), entry);
}

constexpr auto kNone = gcommon::kNoDataType;

// Samplers and matrices are recorded like floats and vec4 values, with just the type differing.
// The last three cases must come back unchanged and unrecorded: a name that already has its stage,
// a KOR_ name that is not a uniform, and a name without the prefix.
INSTANTIATE_TEST_SUITE_P(
    Names, BuiltInUniformNameTest,
    ::testing::Values(
        SBuiltInNameCase{"KOR_TIME", EShaderStage::Vertex, "KOR_TIME_vertex", EShaderDataType::Float},
        SBuiltInNameCase{"KOR_LIGHT_DIR", EShaderStage::Fragment, "KOR_LIGHT_DIR_fragment",
                         EShaderDataType::Vec4},
        SBuiltInNameCase{"KOR_MATRIX_W", EShaderStage::Vertex, "KOR_MATRIX_W_vertex", EShaderDataType::Mat4},
        SBuiltInNameCase{"KOR_SHADOWMAP", EShaderStage::Fragment, "KOR_SHADOWMAP_fragment",
                         EShaderDataType::Sampler2D},
        SBuiltInNameCase{"KOR_REFLECTION_CUBE", EShaderStage::Fragment, "KOR_REFLECTION_CUBE_fragment",
                         EShaderDataType::SamplerCube},
        SBuiltInNameCase{"KOR_TIME_vertex", EShaderStage::Vertex, "KOR_TIME_vertex", kNone},
        SBuiltInNameCase{"KOR_CULL_BACK", EShaderStage::Vertex, "KOR_CULL_BACK", kNone},
        SBuiltInNameCase{"albedo", EShaderStage::Fragment, "albedo", kNone}));

// Indices on either side of 0 to 3 give an empty string instead of an error. The letter comes
// without a dot, whereas the swizzle stored in a placed value has one, such as ".x".
TEST(SwizzlingTest, OneComponentLetterPerIndex) {
    SGLSLRig rig(kGLSL430);
    const std::vector<std::pair<int, std::string>> table = {{-1, ""}, {0, "x"}, {1, "y"},
                                                            {2, "z"}, {3, "w"}, {4, ""}};
    for (const auto& [component, letter] : table) {
        EXPECT_EQ(rig.generator.GetSwizzling(component), letter) << component;
    }
}

// --- placement ---

struct SPackingCase : testsupport::SLabelledCase {
    EShaderStage stage;
    // The statements alone; MakeSection puts the "uniform" header and the braces around them.
    std::string block;
    std::vector<std::string> used;
    std::vector<Placement> stageValues;  // SCustomShaderStage::uniforms
    // Numbered from 0, because each case runs on fresh generators.
    std::vector<Placement> paddings;     // the paddings, in packed order after the values
};

// GoogleTest needs parameter names that are unique in the suite and made of letters, digits and
// underscores, so the labels have to keep to that.
std::string PackingName(const ::testing::TestParamInfo<SPackingCase>& info) {
    return info.param.label;
}

// A vec4 fills a whole slot, so the value's number is also its slot and the swizzle is empty:
// Vec4s("v", 30) ends with v29 in slot 29. The names have to match those that Vec4Block writes for
// the same prefix and count.
std::vector<Placement> Vec4s(const std::string& prefix, int count) {
    std::vector<Placement> placements;
    for (int i = 0; i < count; ++i) {
        placements.emplace_back(prefix + std::to_string(i), i, "");
    }
    return placements;
}

std::string Vec4Block(const std::string& prefix, int count) {
    std::string block;
    for (int i = 0; i < count; ++i) {
        block += "vec4 " + prefix + std::to_string(i) + ";\n";
    }
    return block;
}

class PackingTest : public ::testing::TestWithParam<SPackingCase> {};

// Both forms of one fresh generator's stage list the same places.
TEST_P(PackingTest, PlacesValuesAndPaddings) {
    const auto& c = GetParam();
    // Each form gets its own rig. With a shared generator the second run would go on counting
    // paddings where the first stopped, and the one list in the case could not serve both.
    SGLSLRig webGL(kWebGL10);
    const SUniformSection section = MakeSection(webGL.generator, c.stage, c.block, c.used);
    ASSERT_TRUE(section.ok) << JoinMessages(section.messages);
    EXPECT_EQ(Placements(section.uniforms), c.stageValues);
    // Compares the whole text, so the expected paddings are checked here; Placements above sees
    // just the values, because paddings are not put into `uniforms`.
    EXPECT_EQ(section.text, WebGL10Form(c.stage, Concat(c.stageValues, c.paddings)));

    SGLSLRig glsl(kGLSL430);
    const SUniformSection block = MakeSection(glsl.generator, c.stage, c.block, c.used);
    ASSERT_TRUE(block.ok) << JoinMessages(block.messages);
    EXPECT_EQ(Placements(block.uniforms), c.stageValues);
    // A declared value is a member under its stage name; the built-ins and
    // paddings carry engine names already.
    std::string members;
    // The swizzle tells the type: an empty one is a vec4, any other a single float. That holds for
    // these cases because a uniform block gives no values of 8 or 12 bytes.
    for (const auto& [name, slot, swizzle] : Concat(c.stageValues, c.paddings)) {
        const bool declared = name.compare(0, 4, "KOR_") != 0;
        members += std::string("\t") + (swizzle.empty() ? "vec4 " : "float ") + name +
                   (declared ? std::string("_") + StageName(c.stage) : "") + ";\n";
    }
    // The matrices are members of the same block and come first, so the vec4 part starts at byte
    // 448 of the buffer.
    if (c.stage == EShaderStage::Vertex) {
        std::string matrices;
        for (const char* matrix : kMatrices) {
            matrices += std::string("\tmat4 ") + matrix + "_vertex;\n";
        }
        members = matrices + members;
    }
    // The number in the block's name is fixed per stage: 0 for vertex and 2 for fragment.
    // ConstantBuffer1 is the one that holds the bone matrices.
    EXPECT_EQ(block.text, std::string("layout(std140) uniform ConstantBuffer") +
                              (c.stage == EShaderStage::Vertex ? "0" : "2") + " {\n" + members + "};\n");
}

// The last padding follows from the floats left in the budget: 19 slots or 76 floats for the
// vertex stage after its matrices, 30 slots or 120 floats for the fragment stage.
// FiveFloatsAroundAVec4 uses 4 + 5 = 9 of 76, which leaves 67 paddings, 0 to 66. SevenFloats uses
// 7 of 120, which leaves 0 to 112. When a value is added to a case, the split between the two
// padding ranges moves too: the first closes the open slot, the second fills whole ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackingTest,
    ::testing::Values(
        // The seven matrices fill 448 bytes; 19 slots of paddings follow.
        SPackingCase{"FreshVertexWithoutValues", EShaderStage::Vertex, "", {}, {}, Paddings(0, 75, 0, 0)},
        SPackingCase{
            "FreshFragmentWithoutValues", EShaderStage::Fragment, "", {}, {}, Paddings(0, 119, 0, 0)},
        SPackingCase{
            "FiveFloatsAroundAVec4",
            EShaderStage::Vertex,
            "vec4 tint; float a; float b; float c; float d; float e;",
            {},
            {{"tint", 0, ""}, {"a", 1, ".x"}, {"b", 1, ".y"}, {"c", 1, ".z"}, {"d", 1, ".w"}, {"e", 2, ".x"}},
            Concat(Paddings(0, 2, 2, 1), Paddings(3, 66, 3, 0))},
        // Leftovers take the reverse of the order in which they were added.
        SPackingCase{"SevenFloats",
                     EShaderStage::Fragment,
                     "float f1; float f2; float f3; float f4; float f5; float f6; float f7;",
                     {},
                     {{"f1", 0, ".x"},
                      {"f2", 0, ".y"},
                      {"f3", 0, ".z"},
                      {"f4", 0, ".w"},
                      {"f7", 1, ".x"},
                      {"f6", 1, ".y"},
                      {"f5", 1, ".z"}},
                     Concat(Paddings(0, 0, 1, 3), Paddings(1, 112, 2, 0))},
        SPackingCase{
            "OneFloat", EShaderStage::Vertex, "float a;", {}, {{"a", 0, ".x"}}, Paddings(0, 74, 0, 1)},
        // A group of four leaves no slot open: the fill starts at the next slot.
        SPackingCase{"FourFloats",
                     EShaderStage::Fragment,
                     "float f1; float f2; float f3; float f4;",
                     {},
                     {{"f1", 0, ".x"}, {"f2", 0, ".y"}, {"f3", 0, ".z"}, {"f4", 0, ".w"}},
                     Paddings(0, 115, 1, 0)},
        SPackingCase{
            "OneVec4", EShaderStage::Fragment, "vec4 v;", {}, {{"v", 0, ""}}, Paddings(0, 115, 1, 0)},
        // Exactly at the budget: no slot is closed and nothing is filled.
        SPackingCase{"ThirtyVec4AtTheFragmentBudget",
                     EShaderStage::Fragment,
                     Vec4Block("v", 30),
                     {},
                     Vec4s("v", 30),
                     {}},
        SPackingCase{"NineteenVec4AtTheVertexBudget",
                     EShaderStage::Vertex,
                     Vec4Block("v", 19),
                     {},
                     Vec4s("v", 19),
                     {}},
        // Past the budget the buffer grows; nothing is removed.
        SPackingCase{
            "ThirtyOneVec4PastTheBudget", EShaderStage::Fragment, Vec4Block("v", 31), {}, Vec4s("v", 31), {}},
        SPackingCase{"ThirtyVec4AndAFloat",
                     EShaderStage::Fragment,
                     Vec4Block("v", 30) + "float f;",
                     {},
                     Concat(Vec4s("v", 30), {{"f", 30, ".x"}}),
                     Paddings(0, 2, 30, 1)},
        // Used built-ins first, in byte-wise order of their stage names.
        SPackingCase{"UsedBuiltInsBeforeDeclaredValues",
                     EShaderStage::Fragment,
                     "vec4 baseColor; float gloss;",
                     {"KOR_LIGHT_DIR", "KOR_TIME", "KOR_CAMERA_POS"},
                     {{"KOR_CAMERA_POS_fragment", 0, ""},
                      {"KOR_LIGHT_DIR_fragment", 1, ""},
                      {"baseColor", 2, ""},
                      {"gloss", 3, ".x"},
                      {"KOR_TIME_fragment", 3, ".y"}},
                     Concat(Paddings(0, 1, 3, 2), Paddings(2, 105, 4, 0))},
        // A used matrix of the vertex stage is already one of the seven.
        SPackingCase{
            "UsedVertexMatrix", EShaderStage::Vertex, "", {"KOR_MATRIX_V"}, {}, Paddings(0, 75, 0, 0)},
        // Initialised with true or false: packed like the plain declaration.
        SPackingCase{"BoolInitialisedValues",
                     EShaderStage::Fragment,
                     "float f = true; vec4 v = false;",
                     {},
                     {{"v", 0, ""}, {"f", 1, ".x"}},
                     Concat(Paddings(0, 2, 1, 1), Paddings(3, 114, 2, 0))}),
    PackingName);

// Looks at the value objects behind the placements: their bytes, their flags, and whether a used
// built-in is listed as the recorded object or as a copy.
TEST(PackingValuesTest, ListsHoldFreshValuesAndTheUsedEntries) {
    SGLSLRig rig(kGLSL430);
    const auto shader =
        ParseStage("uniform fragment { vec4 tint = vec4(1.0, 0.5, 0.25, 1.0); float f = true; }",
                   EShaderStage::Fragment);
    GLSLUsedUniforms used;
    std::string name = "KOR_TIME";
    // From here on `name` holds the stage name, under which the entry is looked up below.
    rig.generator.CheckBuiltInUniform(name, EShaderStage::Fragment, used);
    std::string text;
    Values uniforms;
    Values samplers;
    ASSERT_TRUE(rig.generator.CreateShaderUniform(text, uniforms, samplers, EShaderStage::Fragment,
                                                  shader->uniform, used, {}));
    // The order is the vec4 first, then the two floats in reverse of the order they were added:
    // the built-in was added before the declared `f`, so `f` takes .x and KOR_TIME takes .y of
    // slot 1.
    ASSERT_EQ(uniforms.size(), 3u);
    EXPECT_EQ(uniforms[0]->name, "tint");
    EXPECT_EQ(uniforms[0]->data.size(), 16u);
    // The bool-initialised float carries the zero bytes of a plain declaration.
    EXPECT_EQ(uniforms[1]->name, "f");
    // The initialiser `true` does not become 1.0 in the data: the four bytes stay zero.
    EXPECT_EQ(uniforms[1]->data, std::vector<uint8_t>(4, 0));
    EXPECT_FALSE(uniforms[1]->isBuiltIn);
    // The list holds the same object that `used` holds. The packer therefore writes slot and
    // swizzle into the recorded entry, and a holder of `used` sees them as well.
    EXPECT_EQ(uniforms[2], used.at("KOR_TIME_fragment"));
    EXPECT_EQ(uniforms[2]->slotIndex, 1);
    EXPECT_EQ(uniforms[2]->swizzle, ".y");
    EXPECT_TRUE(samplers.empty());
}

// The pair and triple groups serve bucket sizes that no declaration gives
// (8 and 12 bytes); the packer places them when a caller hands them over.
TEST(PackingGroupsTest, PairsAndTriplesShareSlotsWithFloats) {
    struct SGroupCase {
        const char* label;
        // The order within one bucket counts, since the groups draw from it; the order between
        // buckets does not, as each size has its own list.
        std::vector<std::pair<size_t, std::string>> values;  // bucket, name; in the order added
        std::vector<Placement> placements;
        // Written as values plus paddings. ThreePairs is 3 values, 2 paddings to close slot 1, and
        // 28 free slots of 4, so 117 entries in all.
        size_t packedCount;  // values and paddings up to the fragment budget of 120 floats
    };
    // EveryGroupInTurn shows the order of the groups. Two pairs fill slot 0, then a float and the
    // triple fill slot 1, then the two floats left over share slot 2 with the third pair. That
    // closes three slots exactly, so 27 slots of 4 paddings follow, which is the 108.
    const SGroupCase cases[] = {
        {"ThreePairs",
         {{8, "a"}, {8, "b"}, {8, "c"}},
         {{"a", 0, ".xy"}, {"b", 0, ".zw"}, {"c", 1, ".xy"}},
         3 + 2 + 112},
        {"FloatAndTriple", {{4, "f"}, {12, "t"}}, {{"f", 0, ".x"}, {"t", 0, ".yzw"}}, 2 + 116},
        {"EveryGroupInTurn",
         {{8, "p1"}, {8, "p2"}, {8, "p3"}, {4, "f1"}, {4, "f2"}, {4, "f3"}, {12, "t"}},
         {{"p1", 0, ".xy"},
          {"p2", 0, ".zw"},
          {"f1", 1, ".x"},
          {"t", 1, ".yzw"},
          {"f2", 2, ".x"},
          {"f3", 2, ".y"},
          {"p3", 2, ".zw"}},
         7 + 108},
    };
    for (const SGroupCase& c : cases) {
        SCOPED_TRACE(c.label);
        SGLSLRig rig(kGLSL430);
        GLSLSizeBuckets buckets;
        for (const auto& [size, name] : c.values) {
            auto value = std::make_shared<SCustomShaderValue>();
            value->name = name;
            // The type stays Float for every size here; what makes a value a pair or a triple is
            // its size, given both as the bucket key and in byteSize, and the two must agree.
            value->type = EShaderDataType::Float;
            value->byteSize = size;
            buckets[size].push_back(value);
        }
        Values uniforms;
        Values packed;
        // Calls the packer directly, without CreateShaderUniform, because the latter fills the
        // buckets from declarations. `uniforms` receives the values alone, `packed` the values and
        // the paddings.
        ASSERT_TRUE(rig.generator.SortUniformList(EShaderStage::Fragment, uniforms, packed, buckets));
        EXPECT_EQ(Placements(uniforms), c.placements);
        EXPECT_EQ(packed.size(), c.packedCount);
    }
}

// --- the exact texts ---

TEST(UniformTextTest, FreshGeneratorStagesInTheGLSL430Form) {
    SGLSLRig rig(kGLSL430);
    const SUniformSection vertex = MakeSection(rig.generator, EShaderStage::Vertex, "");
    ASSERT_TRUE(vertex.ok);
    EXPECT_EQ(vertex.text, "layout(std140) uniform ConstantBuffer0 {\n" + VertexMatrices430() +
                               Std140Paddings(0, 75) + "};\n");
    EXPECT_TRUE(vertex.uniforms.empty());

    // Runs on the same generator as the vertex stage, so the numbers go on at 76. The fragment
    // budget of 120 floats then ends at 76 + 119 = 195.
    const SUniformSection fragment = MakeSection(rig.generator, EShaderStage::Fragment, "");
    ASSERT_TRUE(fragment.ok);
    EXPECT_EQ(fragment.text, "layout(std140) uniform ConstantBuffer2 {\n" + Std140Paddings(76, 195) + "};\n");
    // Paddings exist in the text alone; a stage with nothing but paddings reports no uniforms.
    EXPECT_TRUE(fragment.uniforms.empty());
}

TEST(UniformTextTest, FreshGeneratorStagesInTheWebGL10Form) {
    SGLSLRig rig(kWebGL10);
    const SUniformSection vertex = MakeSection(rig.generator, EShaderStage::Vertex, "");
    ASSERT_TRUE(vertex.ok);
    EXPECT_EQ(vertex.text, kVertexMatricesWebGL10 +
                               std::string("uniform vec4 g_KOR_Vec4Array_vertex[19];\n") +
                               WebGL10Paddings("g_KOR_Vec4Array_vertex", 0, 75, 0, 0));

    // The padding numbers go on from the vertex stage, but the slots start again at 0 because each
    // stage has its own array. Numbers and slots are thus independent: KOR_PADDING76 is at .x of
    // slot 0 here.
    const SUniformSection fragment = MakeSection(rig.generator, EShaderStage::Fragment, "");
    ASSERT_TRUE(fragment.ok);
    EXPECT_EQ(fragment.text, "uniform vec4 g_KOR_Vec4Array_fragment[30];\n" +
                                 WebGL10Paddings("g_KOR_Vec4Array_fragment", 76, 195, 0, 0));
}

// The fragment stage that follows a vertex stage without float or vec4
// values: the padding counter stands at 76.
class PackingWorkedExampleTest : public ::testing::TestWithParam<STarget> {
protected:
    SUniformSection Fragment() {
        // The vector owns the rig, so the generator lives until the test ends, after this method
        // has returned. The unique_ptr keeps the rig at the same address even if the vector grows.
        SGLSLRig& rig = *rigs.emplace_back(std::make_unique<SGLSLRig>(GetParam()));
        // The vertex stage is generated for its side effect, which is to spend paddings 0 to 75.
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and so cannot
        // stand in a method that returns one.
        EXPECT_TRUE(MakeSection(rig.generator, EShaderStage::Vertex, "").ok);
        return MakeSection(rig.generator, EShaderStage::Fragment,
                           "vec4 baseColor; float metallic; float roughness;", {"KOR_LIGHT_DIR", "KOR_TIME"});
    }
    std::vector<std::unique_ptr<SGLSLRig>> rigs;
};

TEST_P(PackingWorkedExampleTest, PacksTheFragmentStage) {
    const SUniformSection section = Fragment();
    ASSERT_TRUE(section.ok);
    // The floats were added as KOR_TIME, metallic, roughness and take slot 2 in reverse. Two vec4
    // and three floats use 11 of 120 floats, so 109 paddings follow, 76 to 184: the first closes
    // slot 2 and the other 108 fill slots 3 to 29.
    const std::vector<Placement> expected = {{"KOR_LIGHT_DIR_fragment", 0, ""},
                                             {"baseColor", 1, ""},
                                             {"roughness", 2, ".x"},
                                             {"metallic", 2, ".y"},
                                             {"KOR_TIME_fragment", 2, ".z"}};
    EXPECT_EQ(Placements(section.uniforms), expected);
    if (GetParam().webGL10) {
        EXPECT_EQ(section.text,
                  "uniform vec4 g_KOR_Vec4Array_fragment[30];\n"
                  "\t#define KOR_LIGHT_DIR_fragment g_KOR_Vec4Array_fragment[0]\n"
                  "\t#define baseColor g_KOR_Vec4Array_fragment[1]\n"
                  "\t#define roughness g_KOR_Vec4Array_fragment[2].x\n"
                  "\t#define metallic g_KOR_Vec4Array_fragment[2].y\n"
                  "\t#define KOR_TIME_fragment g_KOR_Vec4Array_fragment[2].z\n"
                  "\t#define KOR_PADDING76 g_KOR_Vec4Array_fragment[2].w\n" +
                      WebGL10Paddings("g_KOR_Vec4Array_fragment", 77, 184, 3, 0));
        // States the end of the list literally, so that the last slot and component do not rest on
        // the WebGL10Paddings helper alone.
        EXPECT_NE(section.text.find("\t#define KOR_PADDING184 g_KOR_Vec4Array_fragment[29].w\n"),
                  std::string::npos);
    } else {
        EXPECT_EQ(section.text,
                  "layout(std140) uniform ConstantBuffer2 {\n"
                  "\tvec4 KOR_LIGHT_DIR_fragment;\n"
                  "\tvec4 baseColor_fragment;\n"
                  "\tfloat roughness_fragment;\n"
                  "\tfloat metallic_fragment;\n"
                  "\tfloat KOR_TIME_fragment;\n"
                  "\tfloat KOR_PADDING76;\n" +
                      Std140Paddings(77, 184) +
                      // Declared values are members under their stage names, so
                      // that a name that both stages declare links.
                      "};\n");
    }
}

// The same packing runs for both targets; the test itself picks the expected text by the target's
// webGL10 flag.
INSTANTIATE_TEST_SUITE_P(Targets, PackingWorkedExampleTest, ::testing::Values(kGLSL430, kWebGL10),
                         [](const auto& info) { return std::string(info.param.label); });

// --- samplers and bone matrices ---

TEST(UniformTextTest, SamplersFollowThePackedDeclarations) {
    // Samplers take no room in the packed buffer, so the full 0 to 119 paddings are still there.
    // They stand after the block as plain uniforms, since GLSL does not allow samplers as members
    // of a uniform block.
    SGLSLRig rig(kGLSL430);
    const SUniformSection section = MakeSection(rig.generator, EShaderStage::Fragment,
                                                "sampler2D tex; samplerCube env; Texture2D detail;",
                                                {"KOR_SHADOWMAP", "KOR_LIGHTMAP", "KOR_REFLECTION_CUBE"});
    ASSERT_TRUE(section.ok);
    EXPECT_EQ(section.text, "layout(std140) uniform ConstantBuffer2 {\n" + Std140Paddings(0, 119) +
                                "};\n"
                                "uniform sampler2D KOR_LIGHTMAP_fragment;\n"
                                "uniform samplerCube KOR_REFLECTION_CUBE_fragment;\n"
                                "uniform sampler2D KOR_SHADOWMAP_fragment;\n"
                                "uniform sampler2D tex;\n"
                                "uniform samplerCube env;\n"
                                "uniform sampler2D detail;\n");
    std::vector<std::string> names;
    for (const auto& sampler : section.samplers) {
        names.push_back(sampler->name);
    }
    // Built-in samplers come first, in byte-wise order of their stage names and not in the order
    // of use, then the declared ones in source order. Declared samplers keep their plain names,
    // without a stage suffix, and Texture2D is printed as sampler2D.
    EXPECT_EQ(names, (std::vector<std::string>{"KOR_LIGHTMAP_fragment", "KOR_REFLECTION_CUBE_fragment",
                                               "KOR_SHADOWMAP_fragment", "tex", "env", "detail"}));
    EXPECT_TRUE(section.uniforms.empty());
}

struct SSkinningCase : testsupport::SLabelledCase {
    STarget target;
    EShaderStage stage;
    std::string bones;  // the text between the packed declarations and the samplers
};

class SkinningTest : public ::testing::TestWithParam<SSkinningCase> {};

// Generates the same stage with and without the skinning flag and expects the two texts to differ
// by the bones part alone, inserted just before the samplers. The sampler in the block marks the
// place where that part has to end.
TEST_P(SkinningTest, BoneMatricesOnlyInTheVertexStage) {
    const auto& c = GetParam();
    SGLSLRig rig(c.target);
    SASTExtension skinning;
    skinning.skinMeshAnimation = true;
    const SUniformSection plain = MakeSection(rig.generator, c.stage, "Texture2D tex;");
    // A second rig, so that both texts number their paddings from 0. On the first rig the numbers
    // would have moved on and the common part would no longer be equal.
    SGLSLRig skinnedRig(c.target);
    const SUniformSection skinned =
        MakeSection(skinnedRig.generator, c.stage, "Texture2D tex;", {}, skinning);
    ASSERT_TRUE(plain.ok);
    ASSERT_TRUE(skinned.ok);
    const std::string samplers = "uniform sampler2D tex;\n";
    // Checks that the text really ends with the sampler line before that line is cut off;
    // otherwise `packed` would be a wrong piece and the comparison below would mislead.
    ASSERT_EQ(plain.text.substr(plain.text.size() - samplers.size()), samplers);
    const std::string packed = plain.text.substr(0, plain.text.size() - samplers.size());
    EXPECT_EQ(skinned.text, packed + c.bones + samplers);
}

// The array has 154 * 3 = 462 vec4 elements. GLSL 4.30 wraps it in a block of its own,
// ConstantBuffer1, while WebGL 1.0 has no uniform blocks and declares it as a plain array. For the
// fragment stage the flag is set as well, and the expected addition is empty.
INSTANTIATE_TEST_SUITE_P(
    Stages, SkinningTest,
    ::testing::Values(SSkinningCase{"GLSL430Vertex", kGLSL430, EShaderStage::Vertex,
                                    "layout(std140) uniform ConstantBuffer1 {\n"
                                    "\tvec4\t\tg_KOR_Matrix4x3Array_vertex[154 * 3];\n"
                                    "};\n"},
                      SSkinningCase{"WebGL10Vertex", kWebGL10, EShaderStage::Vertex,
                                    "uniform vec4\tg_KOR_Matrix4x3Array_vertex[154 * 3];\n"},
                      SSkinningCase{"GLSL430Fragment", kGLSL430, EShaderStage::Fragment, ""},
                      SSkinningCase{"WebGL10Fragment", kWebGL10, EShaderStage::Fragment, ""}),
    testsupport::SLabelName());

// --- errors ---

struct SUniformErrorCase : testsupport::SLabelledCase {
    EShaderStage stage;
    std::string block;
    std::vector<std::string> used;
    // The complete list in order, compared exactly, so an additional message fails the test too.
    Messages messages;
};

class UniformErrorTest : public ::testing::TestWithParam<SUniformErrorCase> {};

TEST_P(UniformErrorTest, FailsWithItsMessages) {
    const auto& c = GetParam();
    SGLSLRig rig(kGLSL430);
    const SUniformSection section = MakeSection(rig.generator, c.stage, c.block, c.used);
    EXPECT_FALSE(section.ok);
    EXPECT_EQ(section.messages, c.messages);
    // A failing stage leaves no partial text, even when values before the bad one were fine, as
    // with "vec4 ok" in the Matrix case.
    EXPECT_EQ(section.text, "");
}

// A declared bool is refused, though a float initialised with true is accepted. A statement that
// declares nothing, like "foo;", is reported with an empty type and an empty name. The message
// about a matrix in the fragment stage shows the name from the source, without the stage suffix,
// and the KOR_TIME used beside it causes no message.
INSTANTIATE_TEST_SUITE_P(
    Cases, UniformErrorTest,
    ::testing::Values(SUniformErrorCase{"Matrix",
                                        EShaderStage::Vertex,
                                        "vec4 ok; mat4 m;",
                                        {},
                                        {"mat4 cannot be used in Uniform. / UniformName: m\n"}},
                      SUniformErrorCase{"Vec3",
                                        EShaderStage::Fragment,
                                        "vec3 v;",
                                        {},
                                        {"vec3 cannot be used in Uniform. / UniformName: v\n"}},
                      SUniformErrorCase{"Int",
                                        EShaderStage::Fragment,
                                        "int i;",
                                        {},
                                        {"int cannot be used in Uniform. / UniformName: i\n"}},
                      SUniformErrorCase{"Bool",
                                        EShaderStage::Fragment,
                                        "bool b;",
                                        {},
                                        {"bool cannot be used in Uniform. / UniformName: b\n"}},
                      SUniformErrorCase{"DeclaresNothing",
                                        EShaderStage::Fragment,
                                        "#define X 1\nfloat f; foo;",
                                        {},
                                        {" cannot be used in Uniform. / UniformName: \n"}},
                      SUniformErrorCase{"EvaluationFails",
                                        EShaderStage::Fragment,
                                        "float f = KOR_CULL_BACK;",
                                        {},
                                        {"Invalid const variable: KOR_CULL_BACK"}},
                      // The engine's fragment buffer has no matrices, so nothing would
                      // declare the name the program uses.
                      SUniformErrorCase{"MatrixInTheFragmentStage",
                                        EShaderStage::Fragment,
                                        "vec4 tint;",
                                        {"KOR_TIME", "KOR_MATRIX_V"},
                                        {"KOR_MATRIX_V cannot be used in the fragment stage.\n"}}),
    [](const auto& info) { return std::string(info.param.label); });

// A stage value that is neither Vertex nor Fragment has no budget to fill up to, so sorting has to
// report failure instead of assuming one.
TEST(UniformErrorTest, AStageWithoutBudgetIsNotSorted) {
    SGLSLRig rig(kGLSL430);
    const auto stage = static_cast<EShaderStage>(2);
    // Parsed as a fragment stage, because the source needs a valid stage name; the value without a
    // budget goes to the generator call alone.
    const auto shader = ParseStage("uniform fragment { float f; }", EShaderStage::Fragment);
    std::string text;
    Values uniforms;
    Values samplers;
    EXPECT_FALSE(rig.generator.CreateShaderUniform(text, uniforms, samplers, stage, shader->uniform, {}, {}));
    EXPECT_EQ(rig.generator.GetCompileStatus()->errorMessages, Messages{"Failed to sort uniform values.\n"});
    EXPECT_EQ(text, "");

    // The packing itself is done all the same: the float and its closing slot.
    GLSLSizeBuckets buckets;
    auto value = std::make_shared<SCustomShaderValue>();
    value->name = "f";
    value->type = EShaderDataType::Float;
    value->byteSize = 4;
    buckets[4].push_back(value);
    Values packed;
    // Emptied because the failed call above got the same list, and the comparison below is meant
    // to see what the direct call puts there.
    uniforms.clear();
    EXPECT_FALSE(rig.generator.SortUniformList(stage, uniforms, packed, buckets));
    EXPECT_EQ(Placements(uniforms), (std::vector<Placement>{{"f", 0, ".x"}}));
    // The float and three paddings that close slot 0. The fill with whole slots does not happen,
    // as that is the part that needs the budget. The false result therefore does not mean that the
    // lists are empty.
    EXPECT_EQ(packed.size(), 4u);
}

// --- the layout ---

// The std140 offsets of the members of one GLSL 4.30 uniform block.
std::map<std::string, int> Std140Offsets(const std::string& text) {
    std::map<std::string, int> offsets;
    std::istringstream lines(text);
    std::string line;
    int offset = 0;
    // Stops at the end of the first block, so samplers or a bone block after it are not counted.
    while (std::getline(lines, line) && line != "};") {
        std::istringstream words(line);
        std::string type;
        std::string name;
        // Members start with a tab; the "layout(...)" header does not and is passed over here.
        if (line.empty() || line[0] != '\t' || !(words >> type >> name)) {
            continue;
        }
        name.pop_back();  // the ";"
        // A declared value is a member under its stage name.
        for (const std::string_view suffix : {"_vertex", "_fragment"}) {
            // Names with the engine prefix keep their suffix, because the WebGL 1.0 aliases carry
            // it as well. Declared ones lose it: baseColor_fragment becomes baseColor. The size
            // check keeps a name that is nothing but the suffix from becoming empty.
            if (name.compare(0, 4, "KOR_") != 0 && name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                name.resize(name.size() - suffix.size());
            }
        }
        const int size = type == "mat4" ? 64 : type == "vec4" ? 16 : 4;
        // Rounds up to the next multiple of the size. After a float that ends at byte 20, a vec4
        // goes to (20 + 15) / 16 * 16 = 32, while another float stays at 20.
        offset = (offset + size - 1) / size * size;  // std140 alignment of these three types is their size
        offsets[name] = offset;
        offset += size;
    }
    // The end of the last member, not rounded up to a slot, so a block that leaves its last slot
    // open shows here. The angle brackets keep the key from meeting a GLSL identifier.
    offsets["<end>"] = offset;
    return offsets;
}

// The buffer offsets that the WebGL 1.0 aliases give: the matrix array first,
// then the vec4 array.
std::map<std::string, int> ArrayOffsets(const std::string& text) {
    std::map<std::string, int> offsets;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t open = line.find('[');
        // Array declarations contain a bracket but are no aliases, so both conditions are needed
        // to keep just the #define lines that point into an array.
        if (line.rfind("\t#define ", 0) != 0 || open == std::string::npos) {
            continue;
        }
        // "\t#define " is 9 characters long, so the name runs from there to the next space.
        const std::string name = line.substr(9, line.find(' ', 9) - 9);
        // std::stoi stops at the first character that is no digit, here the closing bracket.
        const int index = std::stoi(line.substr(open + 1));
        if (line.find("g_KOR_Mat4Array_") != std::string::npos) {
            offsets[name] = 64 * index;
            continue;
        }
        const size_t dot = line.find('.', open);
        // Without a dot the alias is a whole vec4 and starts at component 0. With one, the first
        // letter after it gives the start: ".z" is component 2, so 8 bytes into the slot.
        const int component = dot == std::string::npos ? 0 : std::string("xyzw").find(line[dot + 1]);
        // In a vertex text the vec4 array lies behind the seven matrices, 7 * 64 = 448 bytes. An
        // alias to [2].z is thus at 32 + 8 = 40 in a fragment stage and at 488 in a vertex stage.
        offsets[name] =
            (text.find("g_KOR_Mat4Array_") != std::string::npos ? 448 : 0) + 16 * index + 4 * component;
    }
    return offsets;
}

// Whatever mixture of floats, vec4 and used built-ins a stage has, every
// value's slot and swizzle give the byte at which the std140 block holds it,
// no two values share a byte, and a stage within budget fills it exactly.
TEST(UniformLayoutTest, SlotsAndSwizzlesMatchTheStd140Offsets) {
    const std::vector<std::string> builtIns = {"KOR_TIME",
                                               "KOR_CAMERA_POS",
                                               "KOR_LIGHT_DIR",
                                               "KOR_LIGHT_COLOR",
                                               "KOR_LIGHTMAP_ST",
                                               "KOR_IBL_SPECULAR_MIPCOUNT",
                                               "KOR_REFLECTIONCUBE_MIPCOUNT"};
    // A fixed seed, and the raw output of the engine instead of a distribution: the C++ standard
    // fixes the sequence of mt19937 but not that of the distributions, so the rounds are the same
    // with every library.
    std::mt19937 random(20240611);
    for (int round = 0; round < 60; ++round) {
        const EShaderStage stage = round % 2 == 0 ? EShaderStage::Vertex : EShaderStage::Fragment;
        std::string block;
        // 0 to 23 values, so the rounds can include a stage with no declarations as well as one
        // that exceeds the vertex budget of 19 slots.
        int declared = static_cast<int>(random() % 24);
        for (int i = 0; i < declared; ++i) {
            // The index is part of the name, which keeps the names in one block distinct;
            // otherwise the maps below would merge two values into one entry.
            block += (random() % 3 == 0 ? "vec4 v" : "float f") + std::to_string(i) + ";\n";
        }
        std::vector<std::string> used;
        for (const std::string& name : builtIns) {
            if (random() % 2 == 0) {
                used.push_back(name);
            }
        }
        SCOPED_TRACE(std::string(StageName(stage)) + " block:\n" + block);
        // Two fresh generators, so that the paddings have the same names in both texts. The maps
        // compare paddings and matrices too, not just the values.
        SGLSLRig glsl(kGLSL430);
        SGLSLRig webGL(kWebGL10);
        const SUniformSection std140 = MakeSection(glsl.generator, stage, block, used);
        const SUniformSection arrays = MakeSection(webGL.generator, stage, block, used);
        ASSERT_TRUE(std140.ok);
        ASSERT_TRUE(arrays.ok);
        std::map<std::string, int> offsets = Std140Offsets(std140.text);
        const int end = offsets["<end>"];
        // The end mark has no counterpart in the map of the aliases and would make the comparison
        // fail.
        offsets.erase("<end>");
        EXPECT_EQ(ArrayOffsets(arrays.text), offsets);
        // The whole buffer in bytes: 448 for the matrices plus 19 slots of 16 is 752 for the
        // vertex stage, and 30 slots of 16 is 480 for the fragment stage.
        const int budget = stage == EShaderStage::Vertex ? 752 : 480;
        std::set<int> bytes;
        // The matrices are in the text but not in the list of uniforms, so their bytes are added
        // by hand.
        int valueBytes = stage == EShaderStage::Vertex ? 448 : 0;
        for (const auto& value : std140.uniforms) {
            valueBytes += static_cast<int>(value->byteSize);
        }
        for (const auto& [name, offset] : offsets) {
            // The set holds the first byte of each member, and insert reports false when two
            // members start at the same one.
            EXPECT_TRUE(bytes.insert(offset).second) << name;
        }
        // Within the budget the paddings bring the block up to it exactly. Beyond it, the block
        // ends at the next full slot: 30 vec4 and a float in a fragment stage are 484 bytes and
        // give (484 + 15) / 16 * 16 = 496.
        EXPECT_EQ(end, std::max(budget, (valueBytes + 15) / 16 * 16));
    }
}

// --- the padding counter over the generator's life ---

// The range of padding numbers a stage text declares, as "first-last".
std::string PaddingRange(const std::string& code) {
    int first = -1;
    int last = -1;
    for (size_t at = code.find("KOR_PADDING"); at != std::string::npos;
         at = code.find("KOR_PADDING", at + 1)) {
        // 11 is the length of "KOR_PADDING"; std::stoi reads the digits after it and stops at the
        // semicolon.
        const int number = std::stoi(code.substr(at + 11));
        first = first < 0 ? number : std::min(first, number);
        last = std::max(last, number);
    }
    return std::to_string(first) + "-" + std::to_string(last);
}

TEST(PaddingCounterTest, CountsOnAcrossStagesPassesAndBuildCalls) {
    SGLSLRig rig(kGLSL430);
    const auto shader = ParseShader(ShaderText({kMinimalPass, kMinimalPass}));
    const SGenerated first = Generate(rig.generator, shader);
    ASSERT_TRUE(first.ok) << JoinMessages(first.messages);
    const SGenerated second = Generate(rig.generator, shader);
    ASSERT_TRUE(second.ok) << JoinMessages(second.messages);
    // Two passes per call and two calls: the descriptor keeps the passes of the first call, so the
    // second result has all four.
    ASSERT_EQ(second.descriptor->passes.size(), 4u);
    // The minimal pass declares no float or vec4 values, so each pass spends the full 76 + 120 =
    // 196 numbers. Four passes take 784, which ends at 783. The numbers start again neither at a
    // new pass nor at a new call.
    const std::vector<std::string> expected = {"0-75",    "76-195",  "196-271", "272-391",
                                               "392-467", "468-587", "588-663", "664-783"};
    std::vector<std::string> ranges;
    for (size_t pass = 0; pass < 4; ++pass) {
        ranges.push_back(PaddingRange(second.Code(pass, EShaderStage::Vertex)));
        ranges.push_back(PaddingRange(second.Code(pass, EShaderStage::Fragment)));
    }
    EXPECT_EQ(ranges, expected);
}

// Paddings of a stage whose pass then fails are spent all the same.
TEST(PaddingCounterTest, AFailedPassKeepsTheNumbersItSpent) {
    SGLSLRig rig(kGLSL430);
    // The vertex stage of this pass is fine and spends 0 to 75 before the vec3 colour output of
    // the fragment stage makes the pass fail.
    const SGenerated failed =
        Generate(rig.generator,
                 ParseShader(ShaderText({kMinimalVertex + "output fragment { vec3 c : FS_COLOR; }\n"})));
    ASSERT_FALSE(failed.ok);
    // The failed pass leaves no entry in the descriptor, so the padding counter is what still
    // shows that it ran.
    EXPECT_TRUE(failed.descriptor->passes.empty());
    const SGenerated next = Generate(rig.generator, ParseShader(ShaderText({kMinimalPass})));
    ASSERT_TRUE(next.ok) << JoinMessages(next.messages);
    // Starts at 76 and not at 0, since the counter is not set back on failure. It does not start
    // at 196 either, so the failed fragment stage spent no paddings.
    EXPECT_EQ(PaddingRange(next.Code(0, EShaderStage::Vertex)), "76-151");
}

}  // namespace
}  // namespace shaderengine::glsl_test

/*
 * Pins down a graphics device that draws nothing: a CGraph hands back two answers chosen at
 * construction and a fixed bone count, while the other calls tested here give zero, null, false or
 * an empty object. Ask collects the three answers and ExpectAnswers compares them, so a test can
 * drive the device in between and ask again. The tests on shared objects compare addresses across
 * devices, since the empty lists and managers belong to no single device. The last test ties the
 * numbers of EDepthFunc to the constants the shader front end knows by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "compiler/CCommonCompileParam.h"
#include "graphics/CGraph.h"
#include "graphics/CResourceManager.h"
#include "graphics/IGraph.h"

using graphgl::CGraph;

namespace {

// The three answers the GLSL back end reads, asked through the interface
// where the interface has them.
struct Answers {
    bool webGL10;
    int textureLod;
    int maxBones;
};

// IsUseWebGL10 is asked on the CGraph itself and the other two through the IGraph reference, so
// those two also exercise the virtual calls.
Answers Ask(CGraph& device) {
    IGraph& graph = device;
    return {device.IsUseWebGL10(), graph.GetShaderExtension_TextureLod(), graph.GetNumofMaxBone()};
}

void ExpectAnswers(CGraph& device, const Answers& expected) {
    const Answers got = Ask(device);
    // EXPECT rather than ASSERT, so one wrong answer does not hide the other two.
    EXPECT_EQ(got.webGL10, expected.webGL10);
    EXPECT_EQ(got.textureLod, expected.textureLod);
    EXPECT_EQ(got.maxBones, expected.maxBones);
}

}  // namespace

// A device is deleted through its own type only: the interfaces have no
// virtual destructor (no slot of their own) and refuse a delete at compile
// time, while the null device keeps its virtual destructor.
TEST(NullDevice, InterfacesCannotBeDeletedThroughTheirPointers) {
    // The standard trait is false when the destructor cannot be reached from outside, which is
    // what turns a delete through the interface pointer into a compile error.
    EXPECT_FALSE(std::is_destructible_v<IInterface>);
    EXPECT_FALSE(std::is_destructible_v<IGraph>);
    EXPECT_FALSE(std::has_virtual_destructor_v<IInterface>);
    EXPECT_FALSE(std::has_virtual_destructor_v<IGraph>);
    EXPECT_TRUE(std::is_destructible_v<CGraph>);
    EXPECT_TRUE(std::has_virtual_destructor_v<CGraph>);
    // The owning pointer has to be of type CGraph; a unique_ptr to IGraph would not compile its
    // deleter. The raw IGraph pointer below only borrows.
    std::unique_ptr<CGraph> device = std::make_unique<CGraph>();
    IGraph* graph = device.get();
    EXPECT_EQ(graph->GetNumofMaxBone(), 154);
}

TEST(NullDevice, DefaultDeviceIsTheGlsl430TargetWithTextureLod) {
    CGraph device;
    ExpectAnswers(device, {false, 1, 154});
    // Asked a second time on purpose: reading the answers must leave them as they were.
    ExpectAnswers(device, {false, 1, 154});
}

TEST(NullDevice, HostChosenTarget) {
    struct Case {
        bool webGL10;
        int32_t textureLod;
    };
    // The pair {true, 2} shows that the texture argument comes back as given and is not reduced to
    // 0 or 1.
    for (const Case& c : {Case{true, 1}, Case{true, 0}, Case{false, 0}, Case{false, 1}, Case{true, 2}}) {
        CGraph device(c.webGL10, c.textureLod);
        ExpectAnswers(device, {c.webGL10, c.textureLod, 154});
    }
}

// No other operation changes what the device answers.
TEST(NullDevice, OtherOperationsChangeNothingAndGiveZero) {
    auto device = std::make_unique<CGraph>(true, 0);
    IGraph& graph = *device;
    // One AddRef against two Releases: the count stays 0 and the device lives on, because its
    // lifetime belongs to the unique_ptr and not to reference counting. A Release that deleted
    // would break every call below.
    EXPECT_EQ(graph.AddRef(), 0);
    EXPECT_EQ(graph.Release(), 0);
    EXPECT_EQ(graph.Release(), 0);
    EXPECT_FALSE(graph.Create(nullptr, 640, 480, true, gcommon::EAntiAliasingType{}));
    EXPECT_EQ(graph.GetWindowHandle(), nullptr);
    EXPECT_FALSE(graph.ResizeWindow(800, 600));
    EXPECT_EQ(graph.GetWidth(), 0);
    EXPECT_EQ(graph.GetHeight(), 0);
    EXPECT_EQ(graph.CreateVertexBuffer(), nullptr);
    EXPECT_EQ(graph.CreateConstantBuffer(), nullptr);
    EXPECT_EQ(graph.CreateTexture(gcommon::ETextureUseType{}), nullptr);
    EXPECT_EQ(graph.CreateMirrors(true), nullptr);
    EXPECT_FALSE(graph.Clear(1.0f, 0.5f, 0.25f, 1.0f));
    graph.SetDepthFunc(gcommon::EDepthFunc::Always);
    // The setter is given true and the getter still says false, so the device keeps no mode. The
    // VR mode below works the same way.
    graph.SetMemoryBackupMode(true);
    EXPECT_FALSE(graph.IsMemoryBackupMode());
    graph.SetVRMode(true);
    EXPECT_FALSE(graph.IsVRMode());
    graph.SetMaxInstanceNumber(1000);
    graph.SetInputLayout(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_FALSE(graph.Dispatch(8, 8, 1));
    EXPECT_EQ(graph.WndProc(nullptr, 1u, 2, 3), 0);
    EXPECT_EQ(graph.GetTextureExtension_FloatTexture(), 0);
    // Free comes last and the device is asked once more after it: the constructor's true and 0
    // must survive it as well.
    graph.Free();
    ExpectAnswers(*device, {true, 0, 154});
}

TEST(NullDevice, SharedStaticsAreOneEmptyObjectEach) {
    // The two devices are built with different arguments, so equal addresses below cannot come
    // from equal settings.
    CGraph first;
    CGraph second(true, 0);
    IGraph& a = first;
    IGraph& b = second;

    EXPECT_TRUE(a.GetTextureCompressionSupportedList().empty());
    // Compares addresses and not contents: two separate empty lists would be equal by value and
    // hide a copy made per call.
    EXPECT_EQ(&a.GetTextureCompressionSupportedList(), &a.GetTextureCompressionSupportedList());
    EXPECT_EQ(&a.GetTextureCompressionSupportedList(), &b.GetTextureCompressionSupportedList());

    EXPECT_TRUE(a.GetConstantBufferManager().resources.empty());
    EXPECT_TRUE(a.GetInputLayoutManager().resources.empty());
    EXPECT_TRUE(a.GetVertexBufferManager().resources.empty());
    EXPECT_TRUE(a.GetIndexBufferManager().resources.empty());
    EXPECT_EQ(&a.GetConstantBufferManager(), &b.GetConstantBufferManager());
    EXPECT_EQ(&a.GetInputLayoutManager(), &b.GetInputLayoutManager());
    EXPECT_EQ(&a.GetVertexBufferManager(), &b.GetVertexBufferManager());
    EXPECT_EQ(&a.GetIndexBufferManager(), &b.GetIndexBufferManager());
}

TEST(NullDevice, StaticsOutliveTheDevices) {
    const std::vector<int>* list = nullptr;
    {
        // The device dies at the end of this block while the list pointer is kept, so the reads
        // below are valid only because the list has static lifetime.
        auto device = std::make_unique<CGraph>();
        list = &device->GetTextureCompressionSupportedList();
    }
    CGraph later;
    EXPECT_EQ(list, &later.GetTextureCompressionSupportedList());
    EXPECT_TRUE(list->empty());
}

// A pass keeps its depth function as the plain value of a built-in constant;
// the device's enumeration must read it the same way.
TEST(DepthFunc, ValuesAreThoseOfTheBuiltInConstants) {
    using gcommon::EDepthFunc;
    const std::pair<const char*, EDepthFunc> rows[] = {
        {"KOR_DEPTH_FUNC_LESS", EDepthFunc::Less},         {"KOR_DEPTH_FUNC_EQUAL", EDepthFunc::Equal},
        {"KOR_DEPTH_FUNC_LEQUAL", EDepthFunc::LEqual},     {"KOR_DEPTH_FUNC_GREATER", EDepthFunc::Greater},
        {"KOR_DEPTH_FUNC_NOTEQUAL", EDepthFunc::NotEqual}, {"KOR_DEPTH_FUNC_GEQUAL", EDepthFunc::GEqual},
        {"KOR_DEPTH_FUNC_ALWAYS", EDepthFunc::Always},
    };
    const shaderengine::CCommonCompileParam params;
    // The lookup is an ASSERT because value would stay 0 for an unknown name, and the comparison
    // after it would then report a misleading number.
    for (const auto& [name, func] : rows) {
        int32_t value = 0;
        ASSERT_TRUE(params.GetBuiltInConstValue_INT(name, value)) << name;
        EXPECT_EQ(static_cast<EDepthFunc>(value), func) << name;
    }
}

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "glsl/CGLSLMapper.h"
#include "glsl/lib_nuvl_platform.h"
#include "graphics/CGraph.h"
#include "support/CaseLabel.h"

namespace {

using gcommon::EShaderStage;
using shaderengine::CGLSLMapper;

// Names printed as they are on every target.
const char* const kSameNameRows[] = {
    "korTexture",
    "korTextureCube",
    "korTextureCubeLOD",
    "korCalcShadowCoord",
    "korCalcShadowAttenuation",
    "korCalcLightMapUV",
    "korCalcInstanceWorldMatrix",
    "korCalcInstanceUVScaleOffset",
    "korCalcInstanceDiffuseColor",
    "korCalcSkinMatrix",
    "korGammatoLinear",
    "korLineartoGamma",
    "defined",
    "void",
    "int",
    "float",
    "bool",
    "vec2",
    "vec3",
    "vec4",
    "bvec2",
    "bvec3",
    "bvec4",
    "ivec2",
    "mat2",
    "mat3",
    "mat4",
    "pow",
    "exp",
    "exp2",
    "log",
    "log2",
    "sqrt",
    "inversesqrt",
    "abs",
    "sign",
    "floor",
    "ceil",
    "fract",
    "mod",
    "min",
    "max",
    "radians",
    "degrees",
    "sin",
    "cos",
    "tan",
    "asin",
    "acos",
    "atan",
    "dFdx",
    "dFdy",
    "length",
    "distance",
    "dot",
    "cross",
    "normalize",
    "reflect",
    "refract",
    "inverse",
    "transpose",
    "clamp",
    "mix",
    "step",
    "smoothstep",
};

// One device answer and the names of the three raw texture reads and of
// the matrix inverse under it.
struct Target : testsupport::SLabelledCase {
    bool hasDevice;
    bool useWebGL10;
    int32_t textureLod;
    const char* textureRaw;
    const char* textureCubeRaw;
    const char* textureCubeLODRaw;
    const char* inverse;
};

const Target kTargets[] = {
    {"NoDevice", false, false, 1, "texture", "texture", "textureLod", "inverse"},
    {"GLSL430", true, false, 1, "texture", "texture", "textureLod", "inverse"},
    // The extension answer does not matter off the WebGL 1.0 target.
    {"GLSL430LodAnswer0", true, false, 0, "texture", "texture", "textureLod", "inverse"},
    // GLSL 1.20 has no inverse; the platform library defines korInverse.
    {"WebGL10LodExtension", true, true, 1, "texture", "textureCube", "textureCubeLodEXT", "korInverse"},
    {"WebGL10NoLodExtension", true, true, 0, "texture", "textureCube", "textureCube", "korInverse"},
    {"WebGL10LodAnswer2", true, true, 2, "texture", "textureCube", "textureCube", "korInverse"},
};

// Opens the tables to the test.
class MapperTables : public CGLSLMapper {
public:
    using CGLSLMapper::CGLSLMapper;
    const std::map<std::string, std::string>& Functions() const { return builtInFunctions; }
    const std::map<std::string, std::string>& Variables() const { return builtInVariables; }
};

class MapperOnTarget : public testing::TestWithParam<Target> {
protected:
    MapperOnTarget()
        : device(GetParam().hasDevice ? new graphgl::CGraph(GetParam().useWebGL10, GetParam().textureLod)
                                      : nullptr),
          mapper(device.get()) {}

    std::unique_ptr<graphgl::CGraph> device;
    MapperTables mapper;
};

TEST_P(MapperOnTarget, TableHoldsTheTargetRowsAndTheSameNameRows) {
    std::map<std::string, std::string> expected;
    for (const char* name : kSameNameRows) {
        expected.emplace(name, name);
    }
    expected.emplace("korTextureRaw", GetParam().textureRaw);
    expected.emplace("korTextureCubeRaw", GetParam().textureCubeRaw);
    expected.emplace("korTextureCubeLODRaw", GetParam().textureCubeLODRaw);
    expected["inverse"] = GetParam().inverse;
    EXPECT_EQ(mapper.Functions().size(), 68u);
    EXPECT_EQ(mapper.Functions(), expected);
    EXPECT_TRUE(mapper.Variables().empty());
}

TEST_P(MapperOnTarget, RawReadsPrintUnderTheTargetNames) {
    const std::pair<const char*, const char*> rows[] = {
        {"korTextureRaw", GetParam().textureRaw},
        {"korTextureCubeRaw", GetParam().textureCubeRaw},
        {"korTextureCubeLODRaw", GetParam().textureCubeLODRaw},
        {"inverse", GetParam().inverse},
    };
    for (const auto& row : rows) {
        std::string mapped = "previous";
        EXPECT_TRUE(mapper.CheckFunction(row.first, mapped)) << row.first;
        EXPECT_EQ(mapped, row.second) << row.first;
    }
}

TEST_P(MapperOnTarget, BuiltInRowWinsOverUserFunctionOfSameName) {
    mapper.AssignUserFunction("korTextureCubeRaw");
    std::string mapped;
    EXPECT_TRUE(mapper.CheckFunction("korTextureCubeRaw", mapped));
    EXPECT_EQ(mapped, GetParam().textureCubeRaw);
}

INSTANTIATE_TEST_SUITE_P(Targets, MapperOnTarget, testing::ValuesIn(kTargets), testsupport::SLabelName());

TEST(GLSLMapper, RowsAreFixedAtConstruction) {
    graphgl::CGraph webgl(true, 0);
    MapperTables mapper(&webgl);
    const auto before = mapper.Functions();
    // Asking again with another device keeps every existing row.
    graphgl::CGraph glsl430(false, 1);
    mapper.InitBuiltInFunctions(&glsl430);
    mapper.InitBuiltInVariables(&glsl430);
    EXPECT_EQ(mapper.Functions(), before);
    EXPECT_TRUE(mapper.Variables().empty());
}

class SameNameRow : public testing::TestWithParam<const char*> {};

TEST_P(SameNameRow, KeepsItsName) {
    CGLSLMapper mapper(nullptr);
    std::string mapped = "previous";
    EXPECT_TRUE(mapper.CheckFunction(GetParam(), mapped));
    EXPECT_EQ(mapped, GetParam());
}

INSTANTIATE_TEST_SUITE_P(AllRows, SameNameRow, testing::ValuesIn(kSameNameRows));

// Names with no row: other constructors, GLSL's own sampling functions, the
// library's internal helpers, near misses of real rows; each with the name
// under which a program's own function of that name is called on the GLSL
// 4.30 target (a name that GLSL reserves, or that this target's text prints
// for a function of its own, is printed with the prefix "kor_").
// Labelled by the name looked up.
struct SMiss : testsupport::SLabelledCase {
    const char* registered;
};

const SMiss kMisses[] = {{"ivec3", "ivec3"},
                         {"ivec4", "ivec4"},
                         {"texture", "kor_texture"},
                         {"texture2D", "texture2D"},
                         {"textureCube", "textureCube"},
                         {"textureLod", "kor_textureLod"},
                         {"korFetchMat4", "kor_korFetchMat4"},
                         {"korFetchElement", "kor_korFetchElement"},
                         {"korGetMatrixFromDualQuaternion", "kor_korGetMatrixFromDualQuaternion"},
                         {"korInverse", "korInverse"},
                         {"", ""},
                         {"Mix", "Mix"},
                         {"mix ", "mix "},
                         {"mat4x4", "kor_mat4x4"},
                         {"uint", "kor_uint"}};

class UnknownName : public testing::TestWithParam<SMiss> {};

TEST_P(UnknownName, IsRejectedAndLeavesTheOutputAlone) {
    CGLSLMapper mapper(nullptr);
    std::string mapped = "previous";
    EXPECT_FALSE(mapper.CheckFunction(GetParam().label, mapped));
    EXPECT_EQ(mapped, "previous");
}

TEST_P(UnknownName, IsAcceptedOnceRegistered) {
    CGLSLMapper mapper(nullptr);
    mapper.AssignUserFunction(GetParam().label);
    std::string mapped = "previous";
    EXPECT_TRUE(mapper.CheckFunction(GetParam().label, mapped));
    EXPECT_EQ(mapped, GetParam().registered);
}

INSTANTIATE_TEST_SUITE_P(Misses, UnknownName, testing::ValuesIn(kMisses));

TEST(GLSLMapper, StructKeepsItsNameOnceRegistered) {
    CGLSLMapper mapper(nullptr);
    std::string mapped = "previous";
    EXPECT_FALSE(mapper.CheckFunction("Light", mapped));
    EXPECT_EQ(mapped, "previous");

    mapper.AssignUserFunction("Light");
    mapper.AssignUserFunction("Light");
    EXPECT_TRUE(mapper.CheckFunction("Light", mapped));
    EXPECT_EQ(mapped, "Light");
}

TEST(GLSLMapper, ClearUserFunctionsForgetsRegistrationsAndKeepsTheRows) {
    graphgl::CGraph device(true, 1);
    CGLSLMapper mapper(&device);
    mapper.AssignUserFunction("Light");
    mapper.AssignUserFunction("shade");
    mapper.ClearUserFunctions();

    std::string mapped = "previous";
    EXPECT_FALSE(mapper.CheckFunction("Light", mapped));
    EXPECT_FALSE(mapper.CheckFunction("shade", mapped));
    EXPECT_EQ(mapped, "previous");
    EXPECT_TRUE(mapper.CheckFunction("korTextureCubeLODRaw", mapped));
    EXPECT_EQ(mapped, "textureCubeLodEXT");

    // Registration works again after clearing.
    mapper.AssignUserFunction("shade");
    EXPECT_TRUE(mapper.CheckFunction("shade", mapped));
    EXPECT_EQ(mapped, "shade");
}

TEST(GLSLMapper, MappersDoNotShareRegistrations) {
    CGLSLMapper first(nullptr);
    CGLSLMapper second(nullptr);
    first.AssignUserFunction("shade");
    std::string mapped;
    EXPECT_FALSE(second.CheckFunction("shade", mapped));
}

TEST(GLSLMapper, CheckFunctionMayWriteIntoItsOwnArgument) {
    graphgl::CGraph device(true, 1);
    CGLSLMapper mapper(&device);
    std::string name = "korTextureCubeRaw";
    EXPECT_TRUE(mapper.CheckFunction(name, name));
    EXPECT_EQ(name, "textureCube");
}

TEST(GLSLMapper, VariablesKeepTheirNames) {
    CGLSLMapper mapper(nullptr);
    mapper.AssignUserFunction("shade");
    EXPECT_EQ(mapper.CheckVariable("x"), "x");
    EXPECT_EQ(mapper.CheckVariable("KOR_LIGHT_DIR"), "KOR_LIGHT_DIR");
    EXPECT_EQ(mapper.CheckVariable("korTextureCubeRaw"), "korTextureCubeRaw");
    EXPECT_EQ(mapper.CheckVariable("shade"), "shade");
    EXPECT_EQ(mapper.CheckVariable(""), "");
}

// Labelled by the name looked up.
struct SReservedCase : testsupport::SLabelledCase {
    bool reserved;
};

class ReservedName : public testing::TestWithParam<SReservedCase> {};

TEST_P(ReservedName, IsPrefixedExactlyWhenReserved) {
    const std::string name = GetParam().label;
    EXPECT_EQ(CGLSLMapper::IsReservedName(name), GetParam().reserved);
    EXPECT_EQ(CGLSLMapper::GLSLName(name), GetParam().reserved ? "kor_" + name : name);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ReservedName,
    testing::Values(
        // Reserved words of both dialects, the first and last of the sorted table among them.
        SReservedCase{"active", true}, SReservedCase{"common", true}, SReservedCase{"partition", true},
        SReservedCase{"input", true}, SReservedCase{"output", true}, SReservedCase{"filter", true},
        SReservedCase{"superp", true}, SReservedCase{"packed", true}, SReservedCase{"half", true},
        SReservedCase{"fixed", true}, SReservedCase{"hvec3", true}, SReservedCase{"sampler3DRect", true},
        SReservedCase{"namespace", true}, SReservedCase{"writeonly", true},
        // Keywords of GLSL that the language reads as names.
        SReservedCase{"sample", true}, SReservedCase{"attribute", true}, SReservedCase{"uniform", true},
        SReservedCase{"varying", true}, SReservedCase{"in", true}, SReservedCase{"out", true},
        SReservedCase{"inout", true}, SReservedCase{"const", true}, SReservedCase{"precision", true},
        SReservedCase{"highp", true}, SReservedCase{"flat", true}, SReservedCase{"smooth", true},
        SReservedCase{"layout", true}, SReservedCase{"buffer", true}, SReservedCase{"switch", true},
        SReservedCase{"while", true}, SReservedCase{"do", true}, SReservedCase{"default", true},
        SReservedCase{"uint", true}, SReservedCase{"uvec4", true}, SReservedCase{"dvec2", true},
        SReservedCase{"mat2x3", true}, SReservedCase{"dmat4", true}, SReservedCase{"isampler2D", true},
        SReservedCase{"samplerCubeShadow", true}, SReservedCase{"image2D", true},
        SReservedCase{"uimageCubeArray", true}, SReservedCase{"atomic_uint", true},
        // The prefix that both dialects keep for their own variables.
        SReservedCase{"gl_", true}, SReservedCase{"gl_c", true}, SReservedCase{"gl_Position", true},
        // Words the language reads itself, constructors that calls keep,
        // jump statements and literals.
        SReservedCase{"return", false}, SReservedCase{"if", false}, SReservedCase{"else", false},
        SReservedCase{"for", false}, SReservedCase{"struct", false}, SReservedCase{"void", false},
        SReservedCase{"int", false}, SReservedCase{"ivec2", false}, SReservedCase{"float", false},
        SReservedCase{"vec3", false}, SReservedCase{"mat4", false}, SReservedCase{"bool", false},
        SReservedCase{"sampler2D", false}, SReservedCase{"samplerCube", false},
        SReservedCase{"Texture2D", false}, SReservedCase{"bvec2", false}, SReservedCase{"bvec4", false},
        SReservedCase{"break", false}, SReservedCase{"continue", false}, SReservedCase{"discard", false},
        SReservedCase{"true", false}, SReservedCase{"false", false},
        // Ordinary names, near misses among them.
        SReservedCase{"", false}, SReservedCase{"samples", false}, SReservedCase{"Sample", false},
        SReservedCase{"linear", false}, SReservedCase{"texture", false}, SReservedCase{"kor_sample", false},
        SReservedCase{"main", false}, SReservedCase{"inputs", false}, SReservedCase{"gl", false},
        SReservedCase{"GL_c", false}, SReservedCase{"agl_c", false}),
    [](const testing::TestParamInfo<SReservedCase>& info) {
        const std::string name = info.param.label;
        return name.empty() ? std::string("Empty") : name;
    });

TEST(GLSLMapper, ReservedUserFunctionOrStructIsCalledUnderItsPrefixedName) {
    CGLSLMapper mapper(nullptr);
    mapper.AssignUserFunction("sample");
    mapper.AssignUserFunction("filter");
    std::string mapped;
    EXPECT_TRUE(mapper.CheckFunction("sample", mapped));
    EXPECT_EQ(mapped, "kor_sample");
    EXPECT_TRUE(mapper.CheckFunction("filter", mapped));
    EXPECT_EQ(mapped, "kor_filter");
}

// The names that a target's text prints for functions of its own: a user
// function or variable of such a name gets the prefix, so that it neither
// captures nor hides them.
// Labelled by the name looked up.
struct STakenCase : testsupport::SLabelledCase {
    bool glsl430;
    bool webGL10;
};

class TakenName : public testing::TestWithParam<STakenCase> {};

TEST_P(TakenName, IsPrefixedOnTheTargetsThatPrintIt) {
    const auto& c = GetParam();
    graphgl::CGraph glsl430(false, 1);
    graphgl::CGraph webGL10(true, 1);
    const std::pair<graphgl::CGraph*, bool> targets[] = {{&glsl430, c.glsl430}, {&webGL10, c.webGL10}};
    for (const auto& [device, taken] : targets) {
        SCOPED_TRACE(device->IsUseWebGL10() ? "WebGL10" : "GLSL430");
        CGLSLMapper mapper(device);
        EXPECT_EQ(mapper.IsTakenName(c.label), taken);
        EXPECT_EQ(mapper.BaseName(c.label), taken ? std::string("kor_") + c.label : c.label);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, TakenName,
    testing::Values(
        // The platform functions of either stage, with or without their switches.
        STakenCase{"korTexture", true, true}, STakenCase{"korLineartoGamma", true, true},
        STakenCase{"korTextureCubeLOD", true, true}, STakenCase{"korCalcShadowAttenuation", true, true},
        STakenCase{"korFetchElement", true, true}, STakenCase{"korGetMatrixFromDualQuaternion", true, true},
        // WebGL 1.0 alone defines korInverse and prints inverse under it.
        STakenCase{"korInverse", false, true},
        // What the raw reads print, and WebGL's own 2D read of the vertex stage.
        STakenCase{"texture", true, true}, STakenCase{"textureLod", true, false},
        STakenCase{"textureCube", false, true}, STakenCase{"textureCubeLodEXT", false, true},
        STakenCase{"texture2D", false, true},
        // Reserved words are taken on both targets.
        STakenCase{"sample", true, true},
        // Names that rows print as the program wrote them are the program's own.
        STakenCase{"mix", false, false}, STakenCase{"inverse", false, false},
        STakenCase{"korTextureRaw", false, false}, STakenCase{"korMod", false, false},
        STakenCase{"korTextures", false, false}),
    testsupport::SLabelName());

// The names that the stage text makes macros of: a function, struct or
// member of such a name is printed under "kor_" + its base name, every other
// name as before.
TEST(GLSLMapper, StageNamesAreHiddenUnderThePrefix) {
    CGLSLMapper mapper(nullptr);
    using EStageName = CGLSLMapper::EStageName;
    mapper.SetStageNames({{"o_pos", EStageName::StageVariable},
                          {"_Tint", EStageName::UniformMember},
                          {"textureCube", EStageName::Macro},
                          {"texture", EStageName::Macro},
                          {"o_pos", EStageName::Macro},
                          {"sample", EStageName::StageVariable}},
                         "_fragment");
    EXPECT_EQ(mapper.StageNameOf("o_pos"), EStageName::StageVariable);  // the first kind stays
    EXPECT_EQ(mapper.StageNameOf("_Tint"), EStageName::UniformMember);
    EXPECT_EQ(mapper.StageNameOf("textureCube"), EStageName::Macro);
    EXPECT_EQ(mapper.StageNameOf("o_po"), EStageName::None);
    EXPECT_EQ(mapper.StageSuffix(), "_fragment");
    EXPECT_EQ(mapper.PrintedName("o_pos"), "kor_o_pos");
    EXPECT_EQ(mapper.PrintedName("textureCube"), "kor_textureCube");
    EXPECT_EQ(mapper.PrintedName("_Tint"), "_Tint");
    // A stage variable of a taken name is printed under its prefixed name
    // already; a macro of a taken name is no stage variable.
    EXPECT_EQ(mapper.PrintedName("sample"), "kor_kor_sample");
    EXPECT_EQ(mapper.PrintedName("texture"), "kor_texture");
    EXPECT_EQ(mapper.PrintedName("other"), "other");
    mapper.AssignUserFunction("o_pos");
    std::string mapped;
    EXPECT_TRUE(mapper.CheckFunction("o_pos", mapped));
    EXPECT_EQ(mapped, "kor_o_pos");

    mapper.ClearStageNames();
    EXPECT_EQ(mapper.StageNameOf("o_pos"), EStageName::None);
    EXPECT_EQ(mapper.PrintedName("o_pos"), "o_pos");
    EXPECT_EQ(mapper.StageSuffix(), "");
}

// A platform row is mapped only when the stage's platform library defines
// the function, or a program of the stage defines it itself.
struct SPlatformCallCase : testsupport::SLabelledCase {
    const char* name;
    EShaderStage stage;
    bool useShadow;
    bool useInstancing;
    bool useSkinning;
    bool mapped;
};

class PlatformCall : public testing::TestWithParam<SPlatformCallCase> {};

TEST_P(PlatformCall, IsMappedOnlyWhenTheStageLibraryDefinesIt) {
    const auto& c = GetParam();
    CGLSLMapper mapper(nullptr);
    mapper.SetPlatformLibrary(c.stage, c.useShadow, c.useInstancing, c.useSkinning);
    std::string mapped = "previous";
    EXPECT_EQ(mapper.CheckFunction(c.name, mapped), c.mapped);
    EXPECT_EQ(mapped, c.mapped ? c.name : "previous");

    // A program of the stage that defines the function itself is called
    // where the library lacks it, under a name that is not the library's.
    mapper.AssignUserFunction(c.name);
    EXPECT_TRUE(mapper.CheckFunction(c.name, mapped));
    EXPECT_EQ(mapped,
              c.mapped || !nuvllib::IsPlatformFunction(c.name) ? c.name : std::string("kor_") + c.name);
    mapper.ClearUserFunctions();

    // Without a known library every row is mapped.
    mapper.ClearPlatformLibrary();
    mapped = "previous";
    EXPECT_TRUE(mapper.CheckFunction(c.name, mapped));
    EXPECT_EQ(mapped, c.name);
}

constexpr auto kVertex = EShaderStage::Vertex;
constexpr auto kFragment = EShaderStage::Fragment;

INSTANTIATE_TEST_SUITE_P(
    Rows, PlatformCall,
    testing::Values(
        SPlatformCallCase{"TextureInTheVertexStage", "korTexture", kVertex, false, false, false, true},
        SPlatformCallCase{"GammaInTheVertexStage", "korGammatoLinear", kVertex, false, false, false, true},
        SPlatformCallCase{"LinearInTheFragmentStage", "korLineartoGamma", kFragment, false, false, false,
                          true},
        SPlatformCallCase{"CubeInTheVertexStage", "korTextureCube", kVertex, false, false, false, true},
        SPlatformCallCase{"CubeLodInTheVertexStage", "korTextureCubeLOD", kVertex, false, false, false, true},
        SPlatformCallCase{"CubeInTheFragmentStage", "korTextureCube", kFragment, false, false, false, true},
        SPlatformCallCase{"CubeLodInTheFragmentStage", "korTextureCubeLOD", kFragment, false, false, false,
                          true},
        SPlatformCallCase{"LightMapInBothStages", "korCalcLightMapUV", kVertex, false, false, false, true},
        SPlatformCallCase{"LightMapInTheFragmentStage", "korCalcLightMapUV", kFragment, false, false, false,
                          true},
        SPlatformCallCase{"ShadowCoordWithoutShadow", "korCalcShadowCoord", kVertex, false, true, true,
                          false},
        SPlatformCallCase{"ShadowCoordWithShadow", "korCalcShadowCoord", kVertex, true, false, false, true},
        SPlatformCallCase{"ShadowCoordInTheFragmentStage", "korCalcShadowCoord", kFragment, true, true, true,
                          false},
        SPlatformCallCase{"AttenuationWithoutShadow", "korCalcShadowAttenuation", kFragment, false, true,
                          true, false},
        SPlatformCallCase{"AttenuationWithShadow", "korCalcShadowAttenuation", kFragment, true, false, false,
                          true},
        SPlatformCallCase{"AttenuationInTheVertexStage", "korCalcShadowAttenuation", kVertex, true, true,
                          true, false},
        SPlatformCallCase{"InstanceMatrixWithoutInstancing", "korCalcInstanceWorldMatrix", kVertex, true,
                          false, true, false},
        SPlatformCallCase{"InstanceMatrixWithInstancing", "korCalcInstanceWorldMatrix", kVertex, false, true,
                          false, true},
        SPlatformCallCase{"InstanceUVInTheFragmentStage", "korCalcInstanceUVScaleOffset", kFragment, true,
                          true, true, false},
        SPlatformCallCase{"InstanceColourWithInstancing", "korCalcInstanceDiffuseColor", kVertex, false, true,
                          false, true},
        SPlatformCallCase{"SkinWithoutSkinning", "korCalcSkinMatrix", kVertex, true, true, false, false},
        SPlatformCallCase{"SkinWithSkinning", "korCalcSkinMatrix", kVertex, false, false, true, true},
        SPlatformCallCase{"SkinInTheFragmentStage", "korCalcSkinMatrix", kFragment, true, true, true, false},
        // Rows that are not platform functions are never held back.
        SPlatformCallCase{"LanguageFunction", "mix", kVertex, false, false, false, true}),
    testsupport::SLabelName());

TEST(GLSLMapper, RawReadsAreNotPlatformFunctions) {
    CGLSLMapper mapper(nullptr);
    mapper.SetPlatformLibrary(EShaderStage::Vertex, false, false, false);
    std::string mapped;
    EXPECT_TRUE(mapper.CheckFunction("korTextureCubeRaw", mapped));
    EXPECT_EQ(mapped, "texture");
    EXPECT_TRUE(mapper.CheckFunction("korTextureCubeLODRaw", mapped));
    EXPECT_EQ(mapped, "textureLod");
}

}  // namespace

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "glsl/CGLSLMapper.h"
#include "graphics/CGraph.h"

namespace {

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

// One device answer and the names of the three raw texture reads under it.
struct Target {
    const char* label;
    bool hasDevice;
    bool useWebGL10;
    int32_t textureLod;
    const char* textureRaw;
    const char* textureCubeRaw;
    const char* textureCubeLODRaw;
};

const Target kTargets[] = {
    {"NoDevice", false, false, 1, "texture", "texture", "textureLod"},
    {"GLSL430", true, false, 1, "texture", "texture", "textureLod"},
    // The extension answer does not matter off the WebGL 1.0 target.
    {"GLSL430LodAnswer0", true, false, 0, "texture", "texture", "textureLod"},
    {"WebGL10LodExtension", true, true, 1, "texture", "textureCube", "textureCubeLodEXT"},
    {"WebGL10NoLodExtension", true, true, 0, "texture", "textureCube", "textureCube"},
    {"WebGL10LodAnswer2", true, true, 2, "texture", "textureCube", "textureCube"},
};

void PrintTo(const Target& target, std::ostream* os) {
    *os << target.label;
}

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
    EXPECT_EQ(mapper.Functions().size(), 68u);
    EXPECT_EQ(mapper.Functions(), expected);
    EXPECT_TRUE(mapper.Variables().empty());
}

TEST_P(MapperOnTarget, RawReadsPrintUnderTheTargetNames) {
    const std::pair<const char*, const char*> rows[] = {
        {"korTextureRaw", GetParam().textureRaw},
        {"korTextureCubeRaw", GetParam().textureCubeRaw},
        {"korTextureCubeLODRaw", GetParam().textureCubeLODRaw},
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

INSTANTIATE_TEST_SUITE_P(Targets, MapperOnTarget, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) { return info.param.label; });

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
// library's internal helpers, near misses of real rows.
const char* const kMisses[] = {"ivec3",
                               "ivec4",
                               "texture",
                               "texture2D",
                               "textureCube",
                               "textureLod",
                               "korFetchMat4",
                               "korFetchElement",
                               "korGetMatrixFromDualQuaternion",
                               "",
                               "Mix",
                               "mix ",
                               "mat4x4",
                               "uint"};

class UnknownName : public testing::TestWithParam<const char*> {};

TEST_P(UnknownName, IsRejectedAndLeavesTheOutputAlone) {
    CGLSLMapper mapper(nullptr);
    std::string mapped = "previous";
    EXPECT_FALSE(mapper.CheckFunction(GetParam(), mapped));
    EXPECT_EQ(mapped, "previous");
}

TEST_P(UnknownName, IsAcceptedOnceRegistered) {
    CGLSLMapper mapper(nullptr);
    mapper.AssignUserFunction(GetParam());
    std::string mapped = "previous";
    EXPECT_TRUE(mapper.CheckFunction(GetParam(), mapped));
    EXPECT_EQ(mapped, GetParam());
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

}  // namespace

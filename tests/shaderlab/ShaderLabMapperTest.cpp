/*
 * Checks how a mapper turns shader function names into the names printed in ShaderLab text, and
 * which names count as reserved. Two tables drive most of it: kRows lists the names that must be
 * found with their results, kMisses the names that must not. Lookups go through CheckFunction,
 * which reports success and writes the printed name to an output string, so tests seed that string
 * to see whether it was touched. User functions and structs registered on a mapper join the lookup
 * after the built-in rows and last until they are cleared. Reserved names are asked of the class
 * itself, and the answer decides whether a "kor_" prefix is added.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

#include "shaderlab/CShaderLabMapper.h"
#include "support/CaseLabel.h"

namespace {

using shaderengine::CShaderLabMapper;

// Labelled by the name looked up.
struct Row : testsupport::SLabelledCase {
    // Expected output of CheckFunction for the label. It equals the label where the name is
    // printed unchanged, as with "pow".
    const char* shaderLabName;
};

// Every built-in row: the language name and the name it is printed under.
const Row kRows[] = {
    {"korTexture", "UNITY_SAMPLE_TEX2D"},
    {"korTextureRaw", "UNITY_SAMPLE_TEX2D"},
    {"korTextureCube", "UNITY_SAMPLE_TEXCUBE"},
    {"korTextureCubeRaw", "UNITY_SAMPLE_TEXCUBE"},
    {"korTextureCubeLOD", "UNITY_SAMPLE_TEXCUBE_LOD"},
    {"korTextureCubeLODRaw", "UNITY_SAMPLE_TEXCUBE_LOD"},
    {"vec2", "float2"},
    {"vec3", "float3"},
    {"vec4", "float4"},
    {"ivec2", "int2"},
    {"mat2", "float2x2"},
    {"mat3", "float3x3"},
    {"mat4", "float4x4"},
    {"inversesqrt", "rsqrt"},
    {"fract", "frac"},
    {"mod", "korMod"},
    {"inverse", "korInverse"},
    {"atan", "atan2"},
    {"dFdx", "ddx"},
    {"dFdy", "ddy"},
    {"mix", "lerp"},
    {"korCalcShadowCoord", "korCalcShadowCoord"},
    {"korCalcShadowAttenuation", "korCalcShadowAttenuation"},
    {"korCalcLightMapUV", "korCalcLightMapUV"},
    {"korCalcInstanceWorldMatrix", "korCalcInstanceWorldMatrix"},
    {"korCalcInstanceUVScaleOffset", "korCalcInstanceUVScaleOffset"},
    {"korCalcInstanceDiffuseColor", "korCalcInstanceDiffuseColor"},
    {"korCalcSkinMatrix", "korCalcSkinMatrix"},
    {"korGammatoLinear", "korGammatoLinear"},
    {"korLineartoGamma", "korLineartoGamma"},
    {"defined", "defined"},
    {"void", "void"},
    {"int", "int"},
    {"float", "float"},
    {"bool", "bool"},
    {"pow", "pow"},
    {"exp", "exp"},
    {"exp2", "exp2"},
    {"log", "log"},
    {"log2", "log2"},
    {"sqrt", "sqrt"},
    {"abs", "abs"},
    {"sign", "sign"},
    {"floor", "floor"},
    {"ceil", "ceil"},
    {"min", "min"},
    {"max", "max"},
    {"radians", "radians"},
    {"degrees", "degrees"},
    {"sin", "sin"},
    {"cos", "cos"},
    {"tan", "tan"},
    {"asin", "asin"},
    {"acos", "acos"},
    {"length", "length"},
    {"distance", "distance"},
    {"dot", "dot"},
    {"cross", "cross"},
    {"normalize", "normalize"},
    {"reflect", "reflect"},
    {"refract", "refract"},
    {"transpose", "transpose"},
    {"clamp", "clamp"},
    {"step", "step"},
    {"smoothstep", "smoothstep"},
};

// Names with no row: other vector constructors, GLSL's own sampling function,
// near misses of real rows.
const char* const kMisses[] = {"ivec3", "ivec4", "bvec2",  "bvec3", "bvec4",  "texture", "",
                               "Mix",   "mix ",  "float2", "lerp",  "korMod", "mat4x4",  "uint"};

// Opens the tables to the test.
class MapperTables : public CShaderLabMapper {
public:
    // Returns the mapper's own map by reference, so a caller that needs a snapshot has to copy it,
    // and the reference lasts only as long as the mapper.
    const std::map<std::string, std::string>& Functions() const { return builtInFunctions; }
    const std::map<std::string, std::string>& Variables() const { return builtInVariables; }
};

// Holds no state: each test body builds its own mapper, so registrations cannot leak from one row
// to the next.
class BuiltInRow : public testing::TestWithParam<Row> {};

// For "vec2" the output must change from "previous" to "float2". The seed matters for the rows
// that print unchanged too, since a lookup that returned true without writing would leave
// "previous" behind.
TEST_P(BuiltInRow, MapsToItsShaderLabName) {
    CShaderLabMapper mapper;
    std::string mapped = "previous";
    EXPECT_TRUE(mapper.CheckFunction(GetParam().label, mapped));
    EXPECT_EQ(mapped, GetParam().shaderLabName);
    // A built-in row is no user function.
    EXPECT_EQ(mapper.GetUserFuncReturnType(GetParam().label), "");
    // Being built in is a separate question from being found: CheckFunction also succeeds for
    // registered structs, for which this call answers false.
    EXPECT_TRUE(mapper.IsBuiltInFunction(GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(AllRows, BuiltInRow, testing::ValuesIn(kRows));

// The row tests show that the listed names are present; this one shows that the table holds
// nothing beyond them. A row added to the mapper must therefore be added to kRows as well.
TEST(ShaderLabMapper, TableHoldsExactlyTheRows) {
    MapperTables mapper;
    std::map<std::string, std::string> expected;
    for (const Row& row : kRows) {
        // emplace keeps the first of two rows with the same label, so a repeated label in kRows
        // would not add an entry.
        expected.emplace(row.label, row.shaderLabName);
    }
    // The number is written out so that a change made to both tables at once still has to be
    // confirmed here.
    EXPECT_EQ(mapper.Functions().size(), 65u);
    EXPECT_EQ(mapper.Functions(), expected);
    EXPECT_TRUE(mapper.Variables().empty());
}

// A new mapper already has its tables filled, so these calls are a second filling. It must neither
// add, drop nor alter a row.
TEST(ShaderLabMapper, ReinitialisingKeepsTheTable) {
    MapperTables mapper;
    // Plain auto drops the reference and copies the map. With a reference, the later comparison
    // would set the table against itself and pass whatever had happened.
    const auto before = mapper.Functions();
    mapper.InitBuiltInFunctions();
    mapper.InitBuiltInVariables();
    EXPECT_EQ(mapper.Functions(), before);
    EXPECT_TRUE(mapper.Variables().empty());
}

class UnknownName : public testing::TestWithParam<const char*> {};

// Lookup is exact and runs one way, from language name to printed name. "Mix" fails on case and
// "mix " on the trailing space, while "lerp" and "float2" fail because they occur only as results.
// A caller can rely on its output string being intact after a false return.
TEST_P(UnknownName, IsRejectedAndLeavesTheOutputAlone) {
    CShaderLabMapper mapper;
    std::string mapped = "previous";
    EXPECT_FALSE(mapper.CheckFunction(GetParam(), mapped));
    EXPECT_EQ(mapped, "previous");
    EXPECT_EQ(mapper.GetUserFuncReturnType(GetParam()), "");
    EXPECT_FALSE(mapper.IsBuiltInFunction(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Misses, UnknownName, testing::ValuesIn(kMisses));

// The same name is looked up before and after registration, so the success can only come from
// AssignUserFunction. "shade" is not reserved, which is why it is printed without a prefix.
TEST(ShaderLabMapper, UserFunctionKeepsItsNameOnceRegistered) {
    CShaderLabMapper mapper;
    std::string mapped = "previous";
    EXPECT_FALSE(mapper.CheckFunction("shade", mapped));
    EXPECT_EQ(mapped, "previous");

    mapper.AssignUserFunction("shade", "vec4");
    EXPECT_TRUE(mapper.CheckFunction("shade", mapped));
    EXPECT_EQ(mapped, "shade");
    EXPECT_EQ(mapper.GetUserFuncReturnType("shade"), "vec4");
}

// A registered struct acts as a function that returns the struct: "Light" is looked up as "Light",
// printed as "korMake_Light" and has the return type "Light".
TEST(ShaderLabMapper, StructConstructorCallsItsFunction) {
    CShaderLabMapper mapper;
    mapper.AssignUserStruct("Light");
    std::string mapped;
    EXPECT_TRUE(mapper.CheckFunction("Light", mapped));
    EXPECT_EQ(mapped, "korMake_Light");
    EXPECT_EQ(mapper.GetUserFuncReturnType("Light"), "Light");
    EXPECT_FALSE(mapper.IsBuiltInFunction("Light"));
    // A function registered first keeps its name; a struct of the same name changes nothing.
    mapper.AssignUserFunction("shade", "vec4");
    mapper.AssignUserStruct("shade");
    EXPECT_TRUE(mapper.CheckFunction("shade", mapped));
    EXPECT_EQ(mapped, "shade");
    // Clearing drops struct constructors together with user functions; there is no separate call
    // for structs here.
    mapper.ClearUserFunctions();
    EXPECT_FALSE(mapper.CheckFunction("Light", mapped));
}

// Labelled by the name looked up.
struct ReservedCase : testsupport::SLabelledCase {
    // Expected answer of IsReservedName, which also selects the expected result of CgName.
    bool reserved;
};

class ReservedName : public testing::TestWithParam<ReservedCase> {};

// Both calls are made on the class, without a mapper, so no registration is involved. "line" must
// become "kor_line", while "light" must come back unchanged.
TEST_P(ReservedName, IsPrefixedExactlyWhenReserved) {
    const std::string name = GetParam().label;
    EXPECT_EQ(CShaderLabMapper::IsReservedName(name), GetParam().reserved);
    EXPECT_EQ(CShaderLabMapper::CgName(name), GetParam().reserved ? "kor_" + name : name);
}

// Having a built-in row does not settle whether a name is reserved. "pow" and "transpose" both
// print unchanged, yet only "transpose" is reserved, and "mix" is free while its target "lerp" is
// taken. The false cases sit close to true ones to mark the limits of each rule: "float3x2" style
// names stop at 4, so "float3x5" is free, and "korMake_" is reserved as a bare prefix while
// "korMake" is not.
INSTANTIATE_TEST_SUITE_P(
    Names, ReservedName,
    testing::Values(
        // Words of Cg and HLSL, first and last of the sorted table among them.
        ReservedCase{"linear", true}, ReservedCase{"sample", true}, ReservedCase{"point", true},
        ReservedCase{"line", true}, ReservedCase{"half", true}, ReservedCase{"fixed", true},
        ReservedCase{"matrix", true}, ReservedCase{"vector", true}, ReservedCase{"string", true},
        ReservedCase{"texture", true}, ReservedCase{"register", true}, ReservedCase{"static", true},
        ReservedCase{"AppendStructuredBuffer", true}, ReservedCase{"while", true},
        ReservedCase{"cbuffer", true}, ReservedCase{"SamplerState", true},
        ReservedCase{"nointerpolation", true}, ReservedCase{"precise", true},
        // The shortest and the longest word, and names of their first letters and lengths.
        ReservedCase{"do", true}, ReservedCase{"RasterizerOrderedByteAddressBuffer", true},
        ReservedCase{"dx", false}, ReservedCase{"RasterizerOrderedByteAddressBuffex", false},
        // Scalar, vector and matrix type names.
        ReservedCase{"float", true}, ReservedCase{"float3", true}, ReservedCase{"half4x2", true},
        ReservedCase{"min16float2", true}, ReservedCase{"uint64_t", true}, ReservedCase{"bool1x1", true},
        ReservedCase{"float5", false}, ReservedCase{"float3x", false}, ReservedCase{"float3x5", false},
        ReservedCase{"floaty", false}, ReservedCase{"int16", false},
        // Effect words in any case; other words keep their case.
        ReservedCase{"Texture", true}, ReservedCase{"PASS", true}, ReservedCase{"Technique", true},
        ReservedCase{"StateBlock_State", true}, ReservedCase{"VERTEXSHADER", true},
        ReservedCase{"Linear", false}, ReservedCase{"STATIC", false},
        // Jump statements and literals mean the same in both languages.
        ReservedCase{"break", false}, ReservedCase{"continue", false}, ReservedCase{"discard", false},
        ReservedCase{"return", false}, ReservedCase{"true", false}, ReservedCase{"false", false},
        // Names that the Cg text uses for functions and macros of its own:
        // targets of renamed rows, platform functions, what the printer writes.
        ReservedCase{"lerp", true}, ReservedCase{"frac", true}, ReservedCase{"rsqrt", true},
        ReservedCase{"ddx", true}, ReservedCase{"ddy", true}, ReservedCase{"atan2", true},
        ReservedCase{"korMod", true}, ReservedCase{"korInverse", true},
        ReservedCase{"UNITY_SAMPLE_TEX2D", true}, ReservedCase{"UNITY_SAMPLE_TEXCUBE_LOD", true},
        ReservedCase{"korCalcShadowCoord", true}, ReservedCase{"korLineartoGamma", true},
        ReservedCase{"korCalcSkinMatrix", true}, ReservedCase{"korUpdateMatrix", true},
        ReservedCase{"mul", true}, ReservedCase{"transpose", true}, ReservedCase{"all", true},
        ReservedCase{"any", true}, ReservedCase{"UNITY_PASS_TEX2D", true},
        ReservedCase{"KOR_STAGE_SAMPLE_TEX2D", true},
        // Names of the stage structs, entry functions and variables that the
        // ShaderLab text writes, and of the struct constructor functions.
        ReservedCase{"appdata", true}, ReservedCase{"v2f", true}, ReservedCase{"f2s", true},
        ReservedCase{"vert", true}, ReservedCase{"frag", true}, ReservedCase{"KorInput", true},
        ReservedCase{"KorOutput", true}, ReservedCase{"KorResult", true}, ReservedCase{"korMake_Light", true},
        ReservedCase{"korMake_", true}, ReservedCase{"korMake", false}, ReservedCase{"Vert", false},
        ReservedCase{"KorInputs", false}, ReservedCase{"korMakeLight", false},
        // Language names that the rows print unchanged stay.
        ReservedCase{"pow", false}, ReservedCase{"length", false}, ReservedCase{"step", false},
        ReservedCase{"mix", false}, ReservedCase{"fract", false}, ReservedCase{"korTexture", false},
        ReservedCase{"lerps", false}, ReservedCase{"korMods", false},
        // Ordinary names.
        ReservedCase{"", false}, ReservedCase{"linearity", false}, ReservedCase{"samples", false},
        ReservedCase{"light", false}, ReservedCase{"kor_linear", false}, ReservedCase{"vec3", false}),
    [](const testing::TestParamInfo<ReservedCase>& info) {
        // The label becomes the test's name. GoogleTest refuses an empty name, hence the
        // substitute for the "" case, and it also refuses duplicates, so a label may appear only
        // once in the list.
        const std::string name = info.param.label;
        return name.empty() ? std::string("Empty") : name;
    });

// A reserved function name gets the "kor_" prefix at lookup, under the name the shader used. A
// struct needs no such step: "point" is reserved too, but "korMake_point" already differs from it,
// so the prefixes are not stacked.
TEST(ShaderLabMapper, ReservedUserFunctionIsCalledUnderItsPrefixedName) {
    CShaderLabMapper mapper;
    mapper.AssignUserFunction("sample", "vec4");
    std::string mapped;
    EXPECT_TRUE(mapper.CheckFunction("sample", mapped));
    EXPECT_EQ(mapped, "kor_sample");
    mapper.AssignUserStruct("point");
    EXPECT_TRUE(mapper.CheckFunction("point", mapped));
    EXPECT_EQ(mapped, "korMake_point");
}

// A second registration of a name is ignored and does not replace the first, so the order of
// registration decides the return type.
TEST(ShaderLabMapper, FirstRegistrationStays) {
    CShaderLabMapper mapper;
    mapper.AssignUserFunction("Light", "Light");
    mapper.AssignUserFunction("Light", "vec4");
    EXPECT_EQ(mapper.GetUserFuncReturnType("Light"), "Light");
}

// The two lookups have different sources: the printed name comes from the built-in row first, the
// return type from the user registration alone. "mix" therefore prints as "lerp" and still reports
// "vec3".
TEST(ShaderLabMapper, BuiltInRowWinsOverUserFunctionOfSameName) {
    CShaderLabMapper mapper;
    mapper.AssignUserFunction("mix", "vec3");
    std::string mapped;
    EXPECT_TRUE(mapper.CheckFunction("mix", mapped));
    EXPECT_EQ(mapped, "lerp");
    // Its return type is still known.
    EXPECT_EQ(mapper.GetUserFuncReturnType("mix"), "vec3");
}

// "ivec3" is one of kMisses, so no built-in row stands in the way and the registration decides the
// result.
TEST(ShaderLabMapper, UserFunctionMayTakeAnUnmappedConstructorName) {
    CShaderLabMapper mapper;
    mapper.AssignUserFunction("ivec3", "ivec3");
    std::string mapped;
    EXPECT_TRUE(mapper.CheckFunction("ivec3", mapped));
    EXPECT_EQ(mapped, "ivec3");
}

// After clearing, first-registration-wins starts afresh: "shade" can go from "vec4" to "vec3",
// which would be ignored without the clear.
TEST(ShaderLabMapper, ClearingForgetsUserNamesAndKeepsTheRows) {
    CShaderLabMapper mapper;
    mapper.AssignUserFunction("shade", "vec4");
    mapper.AssignUserFunction("Light", "Light");
    mapper.ClearUserFunctions();
    std::string mapped = "previous";
    EXPECT_FALSE(mapper.CheckFunction("shade", mapped));
    EXPECT_FALSE(mapper.CheckFunction("Light", mapped));
    EXPECT_EQ(mapper.GetUserFuncReturnType("shade"), "");
    EXPECT_TRUE(mapper.CheckFunction("mix", mapped));
    EXPECT_EQ(mapped, "lerp");
    // A name may be registered again, with another return type.
    mapper.AssignUserFunction("shade", "vec3");
    EXPECT_EQ(mapper.GetUserFuncReturnType("shade"), "vec3");
}

// Registrations belong to one mapper object, so two shaders handled by two mappers cannot see each
// other's functions.
TEST(ShaderLabMapper, MappersDoNotShareRegistrations) {
    CShaderLabMapper first;
    CShaderLabMapper second;
    first.AssignUserFunction("shade", "vec4");
    std::string mapped;
    EXPECT_FALSE(second.CheckFunction("shade", mapped));
}

// Input and output are the same string here, so the lookup must be finished with the name before
// the result is written over it.
TEST(ShaderLabMapper, CheckFunctionMayWriteIntoItsOwnArgument) {
    CShaderLabMapper mapper;
    std::string name = "mix";
    EXPECT_TRUE(mapper.CheckFunction(name, name));
    EXPECT_EQ(name, "lerp");
}

// Variables and functions are looked up apart: "mix" stays "mix" as a variable although the
// function of that name prints as "lerp". The variable table is empty, so names pass through.
TEST(ShaderLabMapper, VariablesKeepTheirNames) {
    CShaderLabMapper mapper;
    EXPECT_EQ(mapper.CheckVariable("x"), "x");
    EXPECT_EQ(mapper.CheckVariable("KOR_LIGHT_DIR"), "KOR_LIGHT_DIR");
    EXPECT_EQ(mapper.CheckVariable("mix"), "mix");
}

}  // namespace

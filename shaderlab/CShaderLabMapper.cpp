#include "shaderlab/CShaderLabMapper.h"

#include <cstddef>
#include <string_view>

#include "common/SortedWords.h"
#include "generator/PlatformFunctions.h"

namespace shaderengine {

namespace {

struct SBuiltInFunction {
    std::string_view name;
    std::string_view shaderLabName;
};

// Language names and their Cg/Unity counterparts, besides the platform
// functions (kPlatformFunctions): "mod" goes to the platform library's korMod,
// since Cg's fmod truncates instead of flooring, and "inverse" to its
// korInverse, since Cg has no matrix inverse.
constexpr SBuiltInFunction kRenamedFunctions[] = {
    {"vec2", "float2"},   {"vec3", "float3"},   {"vec4", "float4"},        {"ivec2", "int2"},
    {"mat2", "float2x2"}, {"mat3", "float3x3"}, {"mat4", "float4x4"},      {"inversesqrt", "rsqrt"},
    {"fract", "frac"},    {"mod", "korMod"},    {"inverse", "korInverse"}, {"atan", "atan2"},
    {"dFdx", "ddx"},      {"dFdy", "ddy"},      {"mix", "lerp"},
};

// Names printed as they are, besides the platform functions: "defined" (so an
// "#if defined(X)" line prints unchanged), the scalar constructors and the
// functions that Cg shares with the language.
constexpr std::string_view kSameNameFunctions[] = {
    "defined", "void",      "int",     "float",   "bool",      "pow",   "exp",    "exp2",       "log",
    "log2",    "sqrt",      "abs",     "sign",    "floor",     "ceil",  "min",    "max",        "radians",
    "degrees", "sin",       "cos",     "tan",     "asin",      "acos",  "length", "distance",   "dot",
    "cross",   "normalize", "reflect", "refract", "transpose", "clamp", "step",   "smoothstep",
};

// Functions and macros that the printer and the platform library write
// besides the rows of the mapper: a program's own name must not meet them.
constexpr std::string_view kPrinterFunctions[] = {
    "mul",
    "transpose",
    "all",
    "any",
    "UNITY_SAMPLE_TEX2D_LOD",
    "UNITY_ARGS_TEX2D",
    "UNITY_ARGS_TEXCUBE",
    "UNITY_PASS_TEX2D",
    "UNITY_PASS_TEXCUBE",
    "UNITY_DECLARE_TEX2D",
    "UNITY_DECLARE_TEXCUBE",
    CShaderLabMapper::kStageTexture2DRead,
    CShaderLabMapper::kStageTextureCubeRead,
};

// The names of its own that the ShaderLab text gives the stage structs,
// Unity's entry functions, the entry function's input and output and the
// result of a struct constructor: a program's own name must not meet them.
constexpr std::string_view kPrinterNames[] = {
    "appdata", "v2f", "f2s", "vert", "frag", "KorInput", "KorOutput", "KorResult",
};

// The names that the Cg text uses for functions, macros, structs and
// variables of its own, which the language does not use for the same thing:
// every renamed row's target ("lerp", "frac", korMod), the sampling macros,
// the platform library's functions and the printer's own functions and names.
template <typename Visit>
constexpr void ForEachPrintedName(Visit&& visit) {
    for (const SBuiltInFunction& row : kRenamedFunctions) {
        visit(row.shaderLabName);
    }
    for (const SPlatformFunction& row : kPlatformFunctions) {
        if (row.IsCallable()) {
            visit(row.shaderLabCall);
        } else if (row.shaderLabDefines) {
            visit(row.name);
        }
    }
    for (const std::string_view name : kPrinterFunctions) {
        visit(name);
    }
    for (const std::string_view name : kPrinterNames) {
        visit(name);
    }
}

constexpr gcommon::SWordFilter MakePrintedNameFilter() {
    gcommon::SWordFilter filter;
    ForEachPrintedName([&filter](std::string_view name) { filter.Add(name[0], name.size()); });
    return filter;
}

constexpr gcommon::SWordFilter kPrintedNameFilter = MakePrintedNameFilter();

// Whether the Cg text uses `name` for a function or macro of its own.
bool IsPrintedName(std::string_view name) {
    if (!kPrintedNameFilter.MayHold(name)) {
        return false;
    }
    bool found = false;
    ForEachPrintedName([&](std::string_view printed) { found = found || printed == name; });
    return found;
}

// Words that Cg or HLSL reserve and the language allows as names: keywords,
// reserved words, the object types of the shader models and the effect
// syntax, interpolation and primitive modifiers. Scalar, vector and matrix
// type names ("float", "float3", "half2x2") are recognised from kNumericTypes.
// The jump statements and boolean literals, which are words of the language
// too and mean the same, are not here. Sorted byte-wise, for a binary search.
// clang-format off
constexpr std::string_view kReservedWords[] = {
    "AppendStructuredBuffer", "BlendState", "Buffer", "ByteAddressBuffer", "CompileShader", "ComputeShader",
    "ConstantBuffer", "ConsumeStructuredBuffer", "DepthStencilState", "DepthStencilView", "DomainShader",
    "FeedbackTexture2D", "FeedbackTexture2DArray", "GeometryShader", "HullShader", "Hullshader",
    "InputPatch", "LineStream", "NULL", "OutputPatch", "PixelShader", "PointStream", "RWBuffer",
    "RWByteAddressBuffer", "RWStructuredBuffer", "RWTexture1D", "RWTexture1DArray", "RWTexture2D",
    "RWTexture2DArray", "RWTexture2DMS", "RWTexture2DMSArray", "RWTexture3D", "RasterizerOrderedBuffer",
    "RasterizerOrderedByteAddressBuffer", "RasterizerOrderedStructuredBuffer", "RasterizerOrderedTexture1D",
    "RasterizerOrderedTexture1DArray", "RasterizerOrderedTexture2D", "RasterizerOrderedTexture2DArray",
    "RasterizerOrderedTexture3D", "RasterizerState", "RaytracingAccelerationStructure", "RenderTargetView",
    "SamplerComparisonState", "SamplerState", "StructuredBuffer", "SubpassInput", "SubpassInputMS",
    "Texture1D", "Texture1DArray", "Texture2D", "Texture2DArray", "Texture2DMS", "Texture2DMSArray",
    "Texture3D", "TextureCube", "TextureCubeArray", "TriangleStream", "VertexShader", "asm", "asm_fragment",
    "auto", "case", "catch", "cbuffer", "centroid", "cfloat", "char", "cint", "class", "column_major",
    "compile", "compile_fragment", "const", "const_cast", "decl", "default", "delete", "do", "dynamic_cast",
    "else", "emit", "enum", "explicit", "export", "extern", "for", "friend", "fxgroup", "get",
    "globallycoherent", "goto", "groupshared", "if", "in", "inline", "inout", "interface", "line",
    "lineadj", "linear", "long", "matrix", "mutable", "namespace", "new", "nointerpolation",
    "noperspective", "operator", "out", "packed", "packoffset", "pass", "pixelfragment", "pixelshader",
    "point", "precise", "private", "protected", "public", "register", "reinterpret_cast", "row_major",
    "sample", "sampler", "sampler1D", "sampler2D", "sampler3D", "samplerCUBE", "samplerRECT",
    "sampler_state", "shared", "short", "signed", "sizeof", "snorm", "stateblock", "stateblock_state",
    "static", "static_cast", "string", "struct", "switch", "tbuffer", "technique", "technique10",
    "technique11", "template", "texture", "texture1D", "texture2D", "texture3D", "textureCUBE",
    "textureRECT", "this", "throw", "triangle", "triangleadj", "try", "typedef", "typeid", "typename",
    "uniform", "union", "unorm", "unsigned", "using", "vector", "vertexfragment", "vertexshader", "virtual",
    "void", "volatile", "while",
};
// clang-format on

static_assert(gcommon::IsSortedWordTable(kReservedWords),
              "kReservedWords must be sorted for the binary search");

// Words of the effect syntax that HLSL reads in any letter case ("Texture", "PASS").
// clang-format off
constexpr std::string_view kCaseInsensitiveWords[] = {
    "compile", "pass", "pixelshader", "sampler", "sampler_state", "stateblock", "stateblock_state",
    "technique", "technique10", "technique11", "texture", "vertexshader",
};
// clang-format on

constexpr char ToUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr gcommon::SWordSet kReservedWordSet(kReservedWords);

// The first bytes, in either case, and lengths of the case-insensitive words.
constexpr gcommon::SWordFilter MakeCaseInsensitiveFilter() {
    gcommon::SWordFilter filter;
    filter.AddAll(kCaseInsensitiveWords);
    for (const std::string_view word : kCaseInsensitiveWords) {
        filter.Add(ToUpper(word[0]), word.size());
    }
    return filter;
}

constexpr gcommon::SWordFilter kCaseInsensitiveFilter = MakeCaseInsensitiveFilter();

// Scalar types that also name vectors ("half3") and matrices ("half3x4").
// clang-format off
constexpr std::string_view kNumericTypes[] = {
    "bool", "int", "uint", "dword", "half", "float", "double", "fixed", "min16float", "min10float",
    "min16int", "min12int", "min16uint", "int16_t", "int32_t", "int64_t", "uint16_t", "uint32_t",
    "uint64_t", "float16_t", "float32_t", "float64_t",
};
// clang-format on

bool IsDimension(char c) {
    return c >= '1' && c <= '4';
}

// A scalar, vector or matrix type name: a numeric type, then nothing, a
// dimension, or two dimensions joined by 'x'.
bool IsNumericTypeName(std::string_view name) {
    for (const std::string_view type : kNumericTypes) {
        if (name.empty() || name[0] != type[0] || name.substr(0, type.size()) != type) {
            continue;
        }
        const std::string_view shape = name.substr(type.size());
        if (shape.empty() || (shape.size() == 1 && IsDimension(shape[0])) ||
            (shape.size() == 3 && IsDimension(shape[0]) && shape[1] == 'x' && IsDimension(shape[2]))) {
            return true;
        }
    }
    return false;
}

bool EqualsIgnoringCase(std::string_view name, std::string_view word) {
    if (name.size() != word.size()) {
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

// The built-in rows never change: they are built once per process, on first
// use, and every mapper reads the same immutable table. Should building them
// fail, the exception leaves the table unbuilt and the next mapper tries again.
const std::map<std::string, std::string>& SharedBuiltInFunctions() {
    static const std::map<std::string, std::string> table = [] {
        std::map<std::string, std::string> rows;
        for (const SPlatformFunction& row : kPlatformFunctions) {
            if (row.IsCallable()) {
                rows.emplace(row.name, row.shaderLabCall);
            }
        }
        for (const SBuiltInFunction& row : kRenamedFunctions) {
            rows.emplace(row.name, row.shaderLabName);
        }
        for (const std::string_view name : kSameNameFunctions) {
            rows.emplace(name, name);
        }
        return rows;
    }();
    return table;
}

}  // namespace

CShaderLabMapper::CShaderLabMapper() : builtInFunctions(SharedBuiltInFunctions()) {
    InitBuiltInVariables();
}

CShaderLabMapper::~CShaderLabMapper() = default;

void CShaderLabMapper::InitBuiltInVariables() {
    builtInVariables.clear();
}

// The mapper reads the shared table, which holds every row from construction on.
void CShaderLabMapper::InitBuiltInFunctions() {}

void CShaderLabMapper::AssignUserFunction(const std::string& name, const std::string& returnType) {
    userFunctions.emplace(name, returnType);
}

void CShaderLabMapper::AssignUserStruct(const std::string& name) {
    if (userFunctions.emplace(name, name).second) {
        userStructs.insert(name);
    }
}

std::string CShaderLabMapper::StructConstructorName(const std::string& name) {
    return kStructConstructorPrefix + name;
}

bool CShaderLabMapper::IsStructConstructorName(std::string_view name) {
    return name.substr(0, std::string_view(kStructConstructorPrefix).size()) == kStructConstructorPrefix;
}

std::string CShaderLabMapper::TakenName(const std::string& name) {
    return NameUnlessTaken(name, true);
}

// Allocates nothing: it runs for every name the printer writes.
bool CShaderLabMapper::IsReservedName(const std::string& name) {
    if (IsNumericTypeName(name) || IsPrintedName(name) || IsStructConstructorName(name)) {
        return true;
    }
    if (kReservedWordSet.Holds(name)) {
        return true;
    }
    if (!kCaseInsensitiveFilter.MayHold(name)) {
        return false;
    }
    for (const std::string_view word : kCaseInsensitiveWords) {
        if (EqualsIgnoringCase(name, word)) {
            return true;
        }
    }
    return false;
}

std::string CShaderLabMapper::CgName(const std::string& name) {
    return NameUnlessTaken(name, IsReservedName(name));
}

void CShaderLabMapper::ClearUserFunctions() {
    userFunctions.clear();
    userStructs.clear();
}

bool CShaderLabMapper::CheckFunction(const std::string& name, std::string& mapped) {
    // Built-in rows win, so a program's own "mix" is still printed as "lerp".
    auto builtIn = builtInFunctions.find(name);
    if (builtIn != builtInFunctions.end()) {
        mapped = builtIn->second;
        return true;
    }
    if (userStructs.count(name) != 0) {
        mapped = StructConstructorName(name);
        return true;
    }
    if (userFunctions.count(name) != 0) {
        mapped = CgName(name);
        return true;
    }
    return false;
}

bool CShaderLabMapper::IsBuiltInFunction(const std::string& name) const {
    return builtInFunctions.count(name) != 0;
}

std::string CShaderLabMapper::GetUserFuncReturnType(const std::string& name) const {
    auto found = userFunctions.find(name);
    return found != userFunctions.end() ? found->second : std::string();
}

std::string CShaderLabMapper::CheckVariable(std::string name) {
    auto found = builtInVariables.find(name);
    return found != builtInVariables.end() ? found->second : name;
}

}  // namespace shaderengine

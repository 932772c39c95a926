#include "glsl/CGLSLMapper.h"

#include <algorithm>
#include <string_view>

#include "common/SortedWords.h"
#include "generator/PlatformFunctions.h"
#include "glsl/GLSLDialect.h"
#include "graphics/CGraph.h"

namespace shaderengine {

namespace {

// Names printed as they are, besides the platform functions: "defined" (so an
// "#if defined(X)" line prints unchanged), the constructors and the functions
// that GLSL shares with the language.
constexpr const char* kSameNameFunctions[] = {
    "defined", "void",    "int",     "float",       "bool",    "vec2",     "vec3",  "vec4",       "bvec2",
    "bvec3",   "bvec4",   "ivec2",   "mat2",        "mat3",    "mat4",     "pow",   "exp",        "exp2",
    "log",     "log2",    "sqrt",    "inversesqrt", "abs",     "sign",     "floor", "ceil",       "fract",
    "mod",     "min",     "max",     "radians",     "degrees", "sin",      "cos",   "tan",        "asin",
    "acos",    "atan",    "dFdx",    "dFdy",        "length",  "distance", "dot",   "cross",      "normalize",
    "reflect", "refract", "inverse", "transpose",   "clamp",   "mix",      "step",  "smoothstep",
};

// Keywords and reserved words of GLSL 4.30 and GLSL ES 1.00 that the language
// lets through as names. Not here: the words that the language reads itself
// (return, if, else, for, struct and its value types), the constructors that
// calls keep (bvec2 to bvec4), and the jump statements and boolean literals,
// which mean the same in both languages. Sorted byte-wise, for a binary
// search.
// clang-format off
constexpr std::string_view kReservedWords[] = {
    "active", "asm", "atomic_uint", "attribute", "buffer", "case", "cast", "centroid", "class", "coherent",
    "common", "const", "default", "dmat2", "dmat2x2", "dmat2x3", "dmat2x4", "dmat3", "dmat3x2", "dmat3x3",
    "dmat3x4", "dmat4", "dmat4x2", "dmat4x3", "dmat4x4", "do", "double", "dvec2", "dvec3", "dvec4", "enum",
    "extern", "external", "filter", "fixed", "flat", "fvec2", "fvec3", "fvec4", "goto", "half", "highp",
    "hvec2", "hvec3", "hvec4", "iimage1D", "iimage1DArray", "iimage2D", "iimage2DArray", "iimage2DMS",
    "iimage2DMSArray", "iimage2DRect", "iimage3D", "iimageBuffer", "iimageCube", "iimageCubeArray",
    "image1D", "image1DArray", "image2D", "image2DArray", "image2DMS", "image2DMSArray", "image2DRect",
    "image3D", "imageBuffer", "imageCube", "imageCubeArray", "in", "inline", "inout", "input", "interface",
    "invariant", "isampler1D", "isampler1DArray", "isampler2D", "isampler2DArray", "isampler2DMS",
    "isampler2DMSArray", "isampler2DRect", "isampler3D", "isamplerBuffer", "isamplerCube",
    "isamplerCubeArray", "layout", "long", "lowp", "mat2x2", "mat2x3", "mat2x4", "mat3x2", "mat3x3",
    "mat3x4", "mat4x2", "mat4x3", "mat4x4", "mediump", "namespace", "noinline", "noperspective", "out",
    "output", "packed", "partition", "patch", "precise", "precision", "public", "readonly", "resource",
    "restrict", "sample", "sampler1D", "sampler1DArray", "sampler1DArrayShadow", "sampler1DShadow",
    "sampler2DArray", "sampler2DArrayShadow", "sampler2DMS", "sampler2DMSArray", "sampler2DRect",
    "sampler2DRectShadow", "sampler2DShadow", "sampler3D", "sampler3DRect", "samplerBuffer",
    "samplerCubeArray", "samplerCubeArrayShadow", "samplerCubeShadow", "shared", "short", "sizeof",
    "smooth", "static", "subroutine", "superp", "switch", "template", "this", "typedef", "uimage1D",
    "uimage1DArray", "uimage2D", "uimage2DArray", "uimage2DMS", "uimage2DMSArray", "uimage2DRect",
    "uimage3D", "uimageBuffer", "uimageCube", "uimageCubeArray", "uint", "uniform", "union", "unsigned",
    "usampler1D", "usampler1DArray", "usampler2D", "usampler2DArray", "usampler2DMS", "usampler2DMSArray",
    "usampler2DRect", "usampler3D", "usamplerBuffer", "usamplerCube", "usamplerCubeArray", "using",
    "uvec2", "uvec3", "uvec4", "varying", "volatile", "while", "writeonly",
};
// clang-format on

static_assert(gcommon::IsSortedWordTable(kReservedWords),
              "kReservedWords must be sorted for the binary search");

// Most names are no reserved word by their first byte and length alone.
constexpr gcommon::SWordSet kReservedWordSet(kReservedWords);

// The tables of one target: the raw reads under the target's sampling
// functions, every other row by its own name; the names that the target's
// text prints for its own functions.
CGLSLMapper::STargetTables BuildTargetTables(const SGLSLDialect& dialect) {
    CGLSLMapper::STargetTables tables;
    std::map<std::string, std::string>& rows = tables.rows;
    // The raw reads are the target's sampling functions. korTextureRaw is
    // "texture" on both targets: the WebGL 1.0 fragment stage defines
    // "texture" as texture2D itself.
    rows.emplace("korTextureCubeRaw", dialect.fragmentCubeRead);
    rows.emplace("korTextureCubeLODRaw", dialect.fragmentCubeLodRead);
    rows.emplace("korTextureRaw", "texture");
    // Every other platform function that programs call keeps its name: the
    // platform library defines it.
    for (const SPlatformFunction& row : kPlatformFunctions) {
        if (row.IsCallable()) {
            rows.emplace(row.name, row.name);
        }
    }
    // GLSL 1.20 has no inverse: the WebGL 1.0 platform library defines korInverse.
    rows.emplace("inverse", dialect.inverse);
    for (const char* name : kSameNameFunctions) {
        rows.emplace(name, name);
    }

    std::set<std::string> taken;
    for (const auto& [name, printed] : rows) {
        if (name != printed) {
            taken.insert(printed);
        }
    }
    // The vertex stage prints its raw 2D reads under the target's own name.
    taken.insert(dialect.vertexTextureRead);
    for (const SPlatformFunction& row : kPlatformFunctions) {
        if (GLSLStageHoldsPiece(row.glslPiece, dialect.webGL10, gcommon::EShaderStage::Vertex, true, true,
                                true) ||
            GLSLStageHoldsPiece(row.glslPiece, dialect.webGL10, gcommon::EShaderStage::Fragment, true, true,
                                true)) {
            taken.emplace(row.name);
        }
    }
    tables.takenNames.assign(taken.begin(), taken.end());
    for (const std::string& name : tables.takenNames) {
        tables.takenFilter.Add(name[0], name.size());
    }
    return tables;
}

// The rows for the device's target (a null device: GLSL 4.30). They never
// change, so each target's table is built once per process, on first use, and
// shared read-only by every mapper; should building one fail, it stays unbuilt
// and the next mapper tries again. The raw reads go straight to the target's
// sampling functions. There is one table per dialect record.
const CGLSLMapper::STargetTables& SharedTargetTables(graphgl::CGraph* device) {
    const SGLSLDialect& dialect = GLSLDialectOf(device);
    if (&dialect == &GLSLDialectOf(false)) {
        static const auto glsl430 = BuildTargetTables(dialect);
        return glsl430;
    }
    if (&dialect == &GLSLDialectOf(true)) {
        static const auto webGL10WithLod = BuildTargetTables(dialect);
        return webGL10WithLod;
    }
    static const auto webGL10 = BuildTargetTables(dialect);
    return webGL10;
}

bool ByName(const CGLSLMapper::SStageName& a, const CGLSLMapper::SStageName& b) {
    return a.name < b.name;
}

}  // namespace

CGLSLMapper::CGLSLMapper(graphgl::CGraph* device)
    : targetTables(SharedTargetTables(device)), builtInFunctions(targetTables.rows) {
    InitBuiltInVariables(device);
}

CGLSLMapper::~CGLSLMapper() = default;

void CGLSLMapper::InitBuiltInVariables(graphgl::CGraph*) {
    builtInVariables.clear();
}

// The shared table already holds every row, and an existing key keeps its row.
void CGLSLMapper::InitBuiltInFunctions(graphgl::CGraph*) {}

// Allocates nothing: it runs for every name the printer writes. Both
// dialects keep every name that begins with "gl_" for their own variables.
bool CGLSLMapper::IsReservedName(const std::string& name) {
    return name.compare(0, 3, "gl_") == 0 || kReservedWordSet.Holds(name);
}

std::string CGLSLMapper::GLSLName(const std::string& name) {
    return NameUnlessTaken(name, IsReservedName(name));
}

bool CGLSLMapper::IsTakenName(const std::string& name) const {
    return IsReservedName(name) ||
           (targetTables.takenFilter.MayHold(name) &&
            std::binary_search(targetTables.takenNames.begin(), targetTables.takenNames.end(), name));
}

std::string CGLSLMapper::BaseName(const std::string& name) const {
    return NameUnlessTaken(name, IsTakenName(name));
}

void CGLSLMapper::SetStageNames(std::vector<SStageName> names, const std::string& suffix) {
    std::stable_sort(names.begin(), names.end(), ByName);
    names.erase(std::unique(names.begin(), names.end(),
                            [](const SStageName& a, const SStageName& b) { return a.name == b.name; }),
                names.end());
    stageNames = std::move(names);
    stageFilter = gcommon::SWordFilter();
    for (const SStageName& entry : stageNames) {
        if (!entry.name.empty()) {
            stageFilter.Add(entry.name[0], entry.name.size());
        }
    }
    stageSuffix = suffix;
}

void CGLSLMapper::ClearStageNames() {
    SetStageNames({}, "");
}

// Runs for every name the printer writes: most names leave at the filter.
CGLSLMapper::EStageName CGLSLMapper::StageNameOf(const std::string& name) const {
    if (!stageFilter.MayHold(name)) {
        return EStageName::None;
    }
    const auto found =
        std::lower_bound(stageNames.begin(), stageNames.end(), name,
                         [](const SStageName& entry, const std::string& key) { return entry.name < key; });
    return found != stageNames.end() && found->name == name ? found->kind : EStageName::None;
}

// A stage variable of a taken name is printed under its BaseName, which the
// macro then defines; a macro that names no variable keeps its own name.
// GLSL ES 1.00 reserves every name with two underscores in a row, so a name
// that begins with one takes "kor" alone: _Tint is hidden as kor_Tint.
std::string CGLSLMapper::HiddenName(const std::string& name, EStageName kind) const {
    const std::string base = kind == EStageName::StageVariable ? BaseName(name) : name;
    return (base.compare(0, 1, "_") == 0 ? "kor" : kTakenNamePrefix) + base;
}

std::string CGLSLMapper::PrintedName(const std::string& name) const {
    const EStageName kind = StageNameOf(name);
    return kind == EStageName::StageVariable || kind == EStageName::Macro ? HiddenName(name, kind)
                                                                          : BaseName(name);
}

void CGLSLMapper::AssignUserFunction(const std::string& name) {
    userFunctions.insert(name);
}

void CGLSLMapper::ClearUserFunctions() {
    userFunctions.clear();
}

void CGLSLMapper::SetPlatformLibrary(gcommon::EShaderStage stage, bool useShadow, bool useInstancing,
                                     bool useSkinning) {
    platformLibrary = SPlatformLibrary{true, stage, useShadow, useInstancing, useSkinning};
}

void CGLSLMapper::ClearPlatformLibrary() {
    platformLibrary = SPlatformLibrary();
}

bool CGLSLMapper::CheckFunction(const std::string& name, std::string& mapped) const {
    // Built-in rows win, so a program's own korTextureCubeRaw still prints as
    // the target's sampling function.
    auto builtIn = builtInFunctions.find(name);
    if (builtIn != builtInFunctions.end()) {
        // A platform function that the stage's library lacks is defined
        // nowhere, unless a program of the stage defines it itself. The one
        // piece bound to a target, korInverse, has no row of its own.
        const SPlatformFunction* platform = platformLibrary.known ? FindPlatformFunction(name) : nullptr;
        const bool missing =
            platform != nullptr && platform->glslPiece != EGLSLPlatformPiece::None &&
            !GLSLStageHoldsPiece(platform->glslPiece, false, platformLibrary.stage, platformLibrary.useShadow,
                                 platformLibrary.useInstancing, platformLibrary.useSkinning);
        if (!missing) {
            mapped = builtIn->second;
            return true;
        }
    }
    if (userFunctions.count(name) != 0) {
        mapped = PrintedName(name);
        return true;
    }
    return false;
}

std::string CGLSLMapper::CheckVariable(std::string name) const {
    auto found = builtInVariables.find(name);
    return found != builtInVariables.end() ? found->second : name;
}

}  // namespace shaderengine

#include "glsl/lib_nuvl_platform.h"

#include "generator/CofactorInverseText.h"
#include "generator/PlatformFunctions.h"
#include "glsl/GLSLDialect.h"
#include "graphics/CGraph.h"

namespace nuvllib {

// Each piece starts with a line break, so that joined pieces keep one empty
// line between two functions, and ends with the line break of its last brace.
// The texts name the engine uniforms by their engine names; the stage text
// defines those names onto the stage's own uniforms in front of the library.

// Gamma 2.2 both ways, per colour channel; alpha is coverage and stays.
const char CommonSource[] = R"(
vec4 korGammatoLinear(vec4 SrcCol)
{
	return vec4(pow(SrcCol.rgb, vec3(2.2)), SrcCol.a);
}

vec4 korLineartoGamma(vec4 SrcCol)
{
	return vec4(pow(SrcCol.rgb, vec3(1.0 / 2.2)), SrcCol.a);
}
)";

// Light maps are stored with V running downwards: the scale-offset applies to
// the flipped coordinate and the result is flipped back.
const char VertCommonSource[] = R"(
vec2 korCalcLightMapUV(vec2 SrcUV, vec4 TexST)
{
	vec2 DstUV = vec2(SrcUV.x, 1.0 - SrcUV.y) * TexST.xy + TexST.zw;
	DstUV.y = 1.0 - DstUV.y;
	return DstUV;
}
)";

const char* const FragCommonSource = VertCommonSource;

const char VertShadowSource[] = R"(
vec4 korCalcShadowCoord(vec3 worldPos)
{
	return KOR_MATRIX_SHADOW_VP * vec4(worldPos, 1.0);
}
)";

// Ordinary shadow map: a point is tested only well inside the map, and the
// shadow fades out over the border of the shadowed area around its centre. A
// shadowed point keeps half its light. The variance technique shades nothing.
// The two targets differ only in the name of the projective read.
#define NUVL_PROJECTIVE_READ "texture2DProj"
const char FragShadowSourceWebGL10[] =
#include "glsl/lib_nuvl_shadow.inc"
    ;
#undef NUVL_PROJECTIVE_READ

#define NUVL_PROJECTIVE_READ "textureProj"
const char FragShadowSourceWebGL20[] =
#include "glsl/lib_nuvl_shadow.inc"
    ;
#undef NUVL_PROJECTIVE_READ

// The instance-data texture holds one vec4 element per texel, row by row;
// KOR_INSTANCE_DATA_PARAM_0.xy is its size in texels. WebGL 1.0 has no texel
// fetch, so the element is sampled at its texel's centre.
const char InstanceDataSourceWebGL10[] = R"(
highp vec4 korFetchElement(int vec4_idx)
{
	highp vec2 invSize = 1.0 / KOR_INSTANCE_DATA_PARAM_0.xy;
	highp float t = (float(vec4_idx) + 0.5) * invSize.x;
	return texture2D(KOR_INSTANCE_DATA_MAP, vec2(fract(t), (floor(t) + 0.5) * invSize.y));
}
)";

const char InstanceDataSourceWebGL20[] = R"(
highp vec4 korFetchElement(int vec4_idx)
{
	int width = int(KOR_INSTANCE_DATA_PARAM_0.x);
	ivec2 uv = ivec2(vec4_idx % width, vec4_idx / width);
	return texelFetch(KOR_INSTANCE_DATA_MAP, uv, 0);
}
)";

// KOR_INSTANCE_DATA_PARAM_1 gives the first element of each table: .x the
// visibility flags (four instances per element), .y the world matrices (four
// elements per instance), .z the diffuse colours and .w the UV scale-offsets
// (one element per instance; -1.0 selects the default value).
const char InstanceDataSourceCommon[] = R"(
float korFetchScalarNo16BytesAligned(int scalar_idx)
{
	int p = int(mod(float(scalar_idx), 4.0));
	vec4 element = korFetchElement((scalar_idx - p) / 4);
	if (p == 0)
	{
		return element.x;
	}
	else if (p == 1)
	{
		return element.y;
	}
	else if (p == 2)
	{
		return element.z;
	}
	else if (p == 3)
	{
		return element.w;
	}
}

mat4 korFetchMat4(int vec4_idx)
{
	vec4 column0 = korFetchElement(vec4_idx);
	vec4 column1 = korFetchElement(vec4_idx + 1);
	vec4 column2 = korFetchElement(vec4_idx + 2);
	vec4 column3 = korFetchElement(vec4_idx + 3);
	return mat4(column0, column1, column2, column3);
}

mat4 korCalcInstanceWorldMatrix(float InstanceID)
{
	float visible = korFetchScalarNo16BytesAligned(int(KOR_INSTANCE_DATA_PARAM_1.x) * 4 + int(InstanceID));
	if (visible == 0.0)
	{
		return mat4(0.0);
	}
	return korFetchMat4(int(KOR_INSTANCE_DATA_PARAM_1.y) + int(InstanceID) * 4);
}

vec4 korCalcInstanceUVScaleOffset(float InstanceID)
{
	if (KOR_INSTANCE_DATA_PARAM_1.w == -1.0)
	{
		return vec4(1.0, 1.0, 0.0, 0.0);
	}
	return korFetchElement(int(KOR_INSTANCE_DATA_PARAM_1.w) + int(InstanceID));
}

vec4 korCalcInstanceDiffuseColor(float InstanceID)
{
	if (KOR_INSTANCE_DATA_PARAM_1.z == -1.0)
	{
		return vec4(1.0, 1.0, 1.0, 1.0);
	}
	return korFetchElement(int(KOR_INSTANCE_DATA_PARAM_1.z) + int(InstanceID));
}
)";

// Each bone is stored as the three upper rows of its matrix; the fourth row is
// (0, 0, 0, 1). GLSL's mat4 constructor takes columns.
const char SkinMeshAnimSource[] = R"(
mat4 korGetMatrixFromDualQuaternion(int Index)
{
	vec4 X = g_KOR_Matrix4x3Array_vertex[Index * 3 + 0];
	vec4 Y = g_KOR_Matrix4x3Array_vertex[Index * 3 + 1];
	vec4 Z = g_KOR_Matrix4x3Array_vertex[Index * 3 + 2];
	return mat4(X.x, Y.x, Z.x, 0.0,
		X.y, Y.y, Z.y, 0.0,
		X.z, Y.z, Z.z, 0.0,
		X.w, Y.w, Z.w, 1.0);
}

mat4 korCalcSkinMatrix(vec4 Index, vec4 Weight)
{
	mat4 skin = korGetMatrixFromDualQuaternion(int(Index.x)) * Weight.x;
	skin += korGetMatrixFromDualQuaternion(int(Index.y)) * Weight.y;
	skin += korGetMatrixFromDualQuaternion(int(Index.z)) * Weight.z;
	skin += korGetMatrixFromDualQuaternion(int(Index.w)) * Weight.w;
	return skin;
}
)";

// GLSL 1.20 and GLSL ES 1.00 have no matrix inverse: korInverse inverts by
// cofactors. Without transpose, which GLSL ES 1.00 lacks too, the mat3
// adjugate is built component by component.
const char InverseSourceWebGL10[] = R"(
mat2 korInverse(mat2 m)
{
	float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
	return mat2(m[1][1], -m[0][1], -m[1][0], m[0][0]) / det;
}

mat3 korInverse(mat3 m)
{
	vec3 c0 = cross(m[1], m[2]);
	vec3 c1 = cross(m[2], m[0]);
	vec3 c2 = cross(m[0], m[1]);
	float det = dot(m[0], c0);
	return mat3(c0.x, c1.x, c2.x, c0.y, c1.y, c2.y, c0.z, c1.z, c2.z) / det;
}

)" NUVL_COFACTOR_INVERSE4("", "mat4");

namespace {

bool IsWebGL10(const graphgl::CGraph* device) {
    return shaderengine::GLSLDialectOf(device).webGL10;
}

// The linear colour space takes every texture as gamma-encoded.
void AppendLinearConversion(std::string& out, gcommon::EColorSpace colorSpace) {
    if (colorSpace == gcommon::EColorSpace::Linear) {
        out += "\tcol.r = pow(col.r, 2.2);\n\tcol.g = pow(col.g, 2.2);\n\tcol.b = pow(col.b, 2.2);\n";
    }
}

// One sampling function: header, the read of `read` with `arguments`, the
// colour-space conversion and the return.
void AppendReadFunction(std::string& out, const char* header, const char* read, const char* arguments,
                        gcommon::EColorSpace colorSpace) {
    out += header;
    out += "\tvec4 col = ";
    out += read;
    out += arguments;
    AppendLinearConversion(out, colorSpace);
    out += "\treturn col;\n}\n";
}

void AppendTextureSource(std::string& out, const shaderengine::SGLSLDialect& dialect,
                         gcommon::EShaderStage stage, gcommon::EColorSpace colorSpace) {
    const bool vertex = stage == gcommon::EShaderStage::Vertex;
    const bool fragment = stage == gcommon::EShaderStage::Fragment;

    // The WebGL 1.0 fragment stage defines "texture" as texture2D itself; its
    // vertex stage does not.
    AppendReadFunction(out, "vec4 korTexture(sampler2D tex, vec2 uv)\n{\n",
                       vertex ? dialect.vertexTextureRead : "texture", "(tex, uv);\n", colorSpace);
    if (!vertex && !fragment) {
        return;
    }
    // A vertex stage has no derivatives to choose a level from: its cube
    // reads take level 0, or the given level.
    AppendReadFunction(out, "vec4 korTextureCube(samplerCube tex, vec3 dir)\n{\n",
                       vertex ? dialect.vertexCubeLodRead : dialect.fragmentCubeRead,
                       vertex ? "(tex, dir, 0.0);\n" : "(tex, dir);\n", colorSpace);
    AppendReadFunction(out, "vec4 korTextureCubeLOD(samplerCube tex, vec3 dir, float lod)\n{\n",
                       vertex ? dialect.vertexCubeLodRead : dialect.fragmentCubeLodRead, "(tex, dir, lod);\n",
                       colorSpace);
}

}  // namespace

bool IsPlatformFunction(const std::string& name) {
    const shaderengine::SPlatformFunction* row = shaderengine::FindPlatformFunction(name);
    return row != nullptr && row->glslPiece != shaderengine::EGLSLPlatformPiece::None;
}

std::vector<std::string> PlatformFunctionNames() {
    std::vector<std::string> names;
    for (const shaderengine::SPlatformFunction& row : shaderengine::kPlatformFunctions) {
        if (row.glslPiece != shaderengine::EGLSLPlatformPiece::None) {
            names.emplace_back(row.name);
        }
    }
    return names;
}

bool DefinesPlatformFunction(const std::string& name, gcommon::EShaderStage stage, bool useShadow,
                             bool useInstancing, bool useSkinning) {
    return DefinesPlatformFunction(name, nullptr, stage, useShadow, useInstancing, useSkinning);
}

// Mirrors the choices of GetPlatformLibSource.
bool DefinesPlatformFunction(const std::string& name, graphgl::CGraph* device, gcommon::EShaderStage stage,
                             bool useShadow, bool useInstancing, bool useSkinning) {
    const shaderengine::SPlatformFunction* row = shaderengine::FindPlatformFunction(name);
    return row != nullptr && shaderengine::GLSLStageHoldsPiece(row->glslPiece, IsWebGL10(device), stage,
                                                               useShadow, useInstancing, useSkinning);
}

std::string CreateTextureSource(graphgl::CGraph* device, gcommon::EShaderStage stage,
                                gcommon::EColorSpace colorSpace) {
    std::string out;
    AppendTextureSource(out, shaderengine::GLSLDialectOf(device), stage, colorSpace);
    return out;
}

void GetPlatformLibSource(std::string& out, graphgl::CGraph* device, bool useShadow,
                          gcommon::EShaderStage stage, gcommon::EShadowType shadowType, bool useInstancing,
                          bool useSkinning, gcommon::EColorSpace colorSpace) {
    // The macro selects the body of korCalcShadowAttenuation.
    if (useShadow) {
        if (shadowType == gcommon::EShadowType::Normal) {
            out += "\n#define NUVL_SHADOW_NORMAL\n";
        } else if (shadowType == gcommon::EShadowType::Variance) {
            out += "\n#define NUVL_SHADOW_VARIANCE\n";
        }
    }
    const shaderengine::SGLSLDialect& dialect = shaderengine::GLSLDialectOf(device);
    out += CommonSource;
    AppendTextureSource(out, dialect, stage, colorSpace);

    const bool webGL10 = dialect.webGL10;
    if (stage == gcommon::EShaderStage::Vertex) {
        out += VertCommonSource;
        if (useShadow) {
            out += VertShadowSource;
        }
        if (useInstancing) {
            out += webGL10 ? InstanceDataSourceWebGL10 : InstanceDataSourceWebGL20;
            out += InstanceDataSourceCommon;
        }
        if (useSkinning) {
            out += SkinMeshAnimSource;
        }
    } else if (stage == gcommon::EShaderStage::Fragment) {
        out += FragCommonSource;
        if (useShadow) {
            out += webGL10 ? FragShadowSourceWebGL10 : FragShadowSourceWebGL20;
        }
    }
    if (webGL10 && (stage == gcommon::EShaderStage::Vertex || stage == gcommon::EShaderStage::Fragment)) {
        out += InverseSourceWebGL10;
    }
}

}  // namespace nuvllib

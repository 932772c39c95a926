#include "shaderlab/lab_platformlib.h"

#include "generator/CofactorInverseText.h"

namespace shaderlablib {

// Each text ends with a line break and one TAB (the last line of every literal
// below holds a single TAB before its closing delimiter).

// NUVL matrices are column-major and an index selects a column; Cg indexes
// rows, so korUpdateMatrix replaces a column by writing the row of the
// transpose. Cg has no matrix inverse: korInverse inverts by cofactors (the
// inverse of the transpose is the transpose of the inverse, so a matrix in
// Cg's layout is inverted as it is). Colour conversions are left to Unity on
// this target.
const char Source[] = R"(
		float korMod(float a, float b)
		{
			return a - b * floor(a / b);
		}

		float2 korMod(float2 a, float2 b)
		{
			return a - b * floor(a / b);
		}

		float3 korMod(float3 a, float3 b)
		{
			return a - b * floor(a / b);
		}

		float4 korMod(float4 a, float4 b)
		{
			return a - b * floor(a / b);
		}

		float2x2 korUpdateMatrix(float2x2 m, int column, float2 v)
		{
			float2x2 dst = transpose(m);
			dst[column] = v;
			return transpose(dst);
		}

		float3x3 korUpdateMatrix(float3x3 m, int column, float3 v)
		{
			float3x3 dst = transpose(m);
			dst[column] = v;
			return transpose(dst);
		}

		float4x4 korUpdateMatrix(float4x4 m, int column, float4 v)
		{
			float4x4 dst = transpose(m);
			dst[column] = v;
			return transpose(dst);
		}

		float2x2 korInverse(float2x2 m)
		{
			float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
			return float2x2(m[1][1], -m[0][1],
			                -m[1][0], m[0][0]) / det;
		}

		float3x3 korInverse(float3x3 m)
		{
			float3 c0 = cross(m[1], m[2]);
			float3 c1 = cross(m[2], m[0]);
			float3 c2 = cross(m[0], m[1]);
			float det = dot(m[0], c0);
			return transpose(float3x3(c0, c1, c2)) / det;
		}

)" NUVL_COFACTOR_INVERSE4("\t\t", "float4x4") R"(
		float2 korCalcLightMapUV(float2 SrcUV, float4 TexST)
		{
			return SrcUV.xy * TexST.xy + TexST.zw;
		}

		float4 korGammatoLinear(float4 SrcCol)
		{
			return SrcCol;
		}

		float4 korLineartoGamma(float4 SrcCol)
		{
			return SrcCol;
		}
	)";

// Unity's screen-space shadow map; without SHADOWS_SCREEN nothing is shadowed.
const char ShadowSource[] = R"(
		float4 korCalcShadowCoord(float3 worldPos)
		{
			return ComputeScreenPos( mul(UNITY_MATRIX_P, mul(UNITY_MATRIX_V, float4(worldPos, 1.0) )) );
		}

		float korCalcShadowAttenuation(float4 shadowCoord, float3 worldPos)
		{
#ifdef SHADOWS_SCREEN
			float shadow = unitySampleShadow(shadowCoord);
#else
			float shadow = 1.0;
#endif
			return shadow;
		}
	)";

// Instancing is neutral on this target: every instance keeps the identity
// world matrix, unit UV scale, zero offset and white.
const char InstanceDataSource[] = R"(
		float4x4 korCalcInstanceWorldMatrix(float InstanceID)
		{
			return float4x4(1.0, 0.0, 0.0, 0.0,
			                0.0, 1.0, 0.0, 0.0,
			                0.0, 0.0, 1.0, 0.0,
			                0.0, 0.0, 0.0, 1.0);
		}

		float4 korCalcInstanceUVScaleOffset(float InstanceID)
		{
			return float4(1.0, 1.0, 0.0, 0.0);
		}

		float4 korCalcInstanceDiffuseColor(float InstanceID)
		{
			return float4(1.0, 1.0, 1.0, 1.0);
		}
	)";

// Skinning is neutral on this target: the vertex stays where it is.
const char SkinMeshAnimSource[] = R"(
		float4x4 korCalcSkinMatrix(uint4 BoneIndexes, float4 BoneWeights)
		{
			return float4x4(1.0, 0.0, 0.0, 0.0,
			                0.0, 1.0, 0.0, 0.0,
			                0.0, 0.0, 1.0, 0.0,
			                0.0, 0.0, 0.0, 1.0);
		}
	)";

namespace {

template <size_t N>
void Append(std::string& out, const char (&piece)[N]) {
    out.append(piece, N - 1);
}

}  // namespace

void GetPlatformLibSource(std::string& out, bool shadow, bool instancing, bool skinning) {
    Append(out, Source);
    if (shadow) {
        Append(out, ShadowSource);
    }
    if (instancing) {
        Append(out, InstanceDataSource);
    }
    if (skinning) {
        Append(out, SkinMeshAnimSource);
    }
}

}  // namespace shaderlablib

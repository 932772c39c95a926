/*
 * Supplies NUVL shading functions as one string literal, with separate paths for direct and
 * environment light. korComputeDirectLight builds unit vectors and clamped cosines, then weights
 * the sum of the diffuse and specular BRDFs by light colour and NdL. korComputeIndirectLight takes
 * one reflection-cube sample, blurred by roughness, and scales it by Fresnel and lightColor.
 * korComputeIBLLight splits the surface colour into diffuse albedo and F0 by metallic and hands
 * them to korIBL, which joins an irradiance and a radiance lookup. Each path returns its own
 * colour and none adds direct to environment light. The functions share only the uniforms and
 * KOR_MIN_REFLECTIVITY.
 */
#include "corelib/lib_nuvl_lighting.h"

namespace nuvllib_lighting {

// Physically based shading for one directional light and for image-based light.
// Every function uses only what is defined above it. Uniforms (KOR_IBL_*,
// KOR_REFLECTION*) and korTextureCube, korTextureCubeLOD, korLineartoGamma
// come from the built-in tables and the target's platform library.
const char* GetSource() {
    // The raw literal ends at the first parenthesis followed by a double quote, so the NUVL text,
    // its comments included, must not contain that pair. KOR_MIN_REFLECTIVITY is also the
    // roughness floor: 0.04 gives a = 0.0016, a2 is raised to 0.001, and at NdH = 1 d is 0.00101,
    // which keeps the specular divisor above zero. Diffuse keeps 0.96 of the colour at metallic 0
    // and nothing at 1. lightDir points away from the light, hence its negation. RGBE alpha is a
    // biased exponent: 128/255 scales by 1, 129/255 by 2. In korIBL, roughness 0.5 with 9 mips
    // samples lod 4.
    return R"(
#version 1

nuvllib "NUVLCore/Lighting"
{
#pragma precision highp float
#pragma precision highp vec3
#pragma precision highp vec4

// Reflectance of a dielectric surface at normal incidence.
#define KOR_MIN_REFLECTIVITY 0.04

	vec3 korCalcDiffuseBRDF(vec3 surfaceColor, float metallic)
	{
		float oneMinusReflectivity = (1.0 - KOR_MIN_REFLECTIVITY) - metallic * (1.0 - KOR_MIN_REFLECTIVITY);
		vec3 diffuseColor = surfaceColor.rgb * oneMinusReflectivity;
		return diffuseColor;
	}

	vec3 korCalcSpecularBRDF(vec3 surfaceColor, float roughness, float metallic, float NdH, float LdH)
	{
		vec3 specularColor = mix(vec3(KOR_MIN_REFLECTIVITY), surfaceColor.rgb, metallic);
		float r = max(KOR_MIN_REFLECTIVITY, roughness);
		float a = r * r;
		float a2 = max(0.001, a * a);
		float d = NdH * NdH * (a2 - 1.0) + 1.00001;
		float specularTerm = a / (max(0.32, LdH) * (1.5 + a) * d);
		return specularTerm * specularColor;
	}

	// Schlick's Fresnel term, the base reflectance going from dielectric to the surface colour with metallic.
	vec3 korCalcFrenelReflection(vec3 surfaceColor, float metallic, float NdV)
	{
		vec3 F0 = mix(vec3(KOR_MIN_REFLECTIVITY, KOR_MIN_REFLECTIVITY, KOR_MIN_REFLECTIVITY), surfaceColor, metallic);
		vec3 col = (F0 + (1.0 - F0) * pow((1.0 - NdV), 5.0));
		return col;
	}

	vec3 korComputeDirectLight(vec3 worldNormal, vec3 worldPos, vec3 cameraPos, vec3 surfaceColor, float roughness, float metallic, vec3 lightColor, vec3 lightDir)
	{
		vec3 eyeVec = normalize(worldPos - cameraPos);
		vec3 l = normalize(-lightDir);
		vec3 n = normalize(worldNormal);
		vec3 v = normalize(-eyeVec);
		vec3 h = normalize(l + v);
		float NdL = clamp(dot(n, l), 0.0, 1.0);
		float NdV = clamp(dot(n, v), 0.0, 1.0);
		float NdH = clamp(dot(n, h), 0.0, 1.0);
		float LdH = clamp(dot(l, h), 0.0, 1.0);
		vec3 cDiff = korCalcDiffuseBRDF(surfaceColor, metallic);
		vec3 cSpec = korCalcSpecularBRDF(surfaceColor, roughness, metallic, NdH, LdH);
		cSpec.r = max(cSpec.r, 0.0);
		cSpec.g = max(cSpec.g, 0.0);
		cSpec.b = max(cSpec.b, 0.0);
		vec3 col = lightColor * NdL * (cDiff + cSpec);
		return col;
	}

	struct KORIBLResult
	{
		vec3 specular;
		vec3 diffuse;
		vec3 FssEss;
	};

	// Analytic fit of the environment BRDF: a scale (x) and a bias (y) for the Fresnel term.
	vec2 korEnvBRDFApprox(float Roughness, float NoV)
	{
		vec4 c0 = vec4(-1, -0.0275, -0.572, 0.022 );
		vec4 c1 = vec4(1, 0.0425, 1.04, -0.04 );
		vec4 r = Roughness * c0 + c1;
		float a004 = min( r.x * r.x, exp2( -9.28 * NoV ) ) * r.x + r.y;
		vec2 AB = vec2( -1.04, 1.04 ) * a004 + r.zw;
		return AB;
	}

	// hdriFormat: 0 sRGB, 3 RGBE, anything else linear.
	vec3 korGetIrradiance(vec3 normal_forEnv, ivec2 hdriFormat)
	{
		vec4 diffuseTexel = korTextureCube(KOR_IBL_DIFFUSE_MAP, normal_forEnv);
		vec3 irradiance;
		// In linear colour space the sampler has already linearised the texel; undo it, the format decides.
#ifdef NUVL_COLOR_SPACE_IS_LINEAR
		diffuseTexel = korLineartoGamma(diffuseTexel);
#endif
		if (hdriFormat.x == 0)
		{
			irradiance = pow(diffuseTexel.rgb, vec3(2.2));
		}
		else if (hdriFormat.x == 3)
		{
			irradiance = diffuseTexel.rgb * pow(2.0, diffuseTexel.a*255.0-128.0);
		}
		else
		{
			irradiance = diffuseTexel.rgb;
		}
		return irradiance;
	}

	vec3 korGetRadiance(vec3 reflection, float lod, ivec2 hdriFormat)
	{
		vec4 specularTexel = korTextureCubeLOD(KOR_IBL_SPECULAR_MAP, reflection, lod);
		vec3 radiance;
#ifdef NUVL_COLOR_SPACE_IS_LINEAR
		specularTexel = korLineartoGamma(specularTexel);
#endif
		if (hdriFormat.y == 0)
		{
			radiance = pow(specularTexel.rgb, vec3(2.2));
		}
		else if (hdriFormat.y == 3)
		{
			radiance = specularTexel.rgb * pow(2.0, specularTexel.a*255.0-128.0);
		}
		else
		{
			radiance = specularTexel.rgb;
		}
		return radiance;
	}

	vec3 korFresnelSchlickRoughness(vec3 F0, float cosTheta, float roughness)
	{
		return F0 + (max(vec3(1.0 - roughness), F0) - F0) * pow(1.0 - cosTheta, 5.0);
	}

	// Image-based light, compensated for multiple scattering.
	KORIBLResult korIBL(float NdotV, vec3 viewDirection, vec3 albedo, vec3 F0, float perceptualRoughness, ivec2 hdriFormat, vec3 normal_forEnv, vec3 reflection)
	{
		vec3 irradiance = korGetIrradiance(normal_forEnv, hdriFormat);
		float mipCount = KOR_IBL_SPECULAR_MIPCOUNT;
		float lod = (perceptualRoughness * (mipCount - 1.0));
		vec3 radiance = korGetRadiance(reflection, lod, hdriFormat);
		vec3 kS = korFresnelSchlickRoughness(F0, NdotV, perceptualRoughness);
		vec2 f_ab = korEnvBRDFApprox(perceptualRoughness, NdotV);
		vec3 FssEss = kS * f_ab.x + f_ab.y;
		KORIBLResult result;
		result.FssEss = FssEss;
		float Ems = (1.0 - (f_ab.x + f_ab.y));
		vec3 F_avg = F0 + (1.0 - F0) / 21.0;
		vec3 FmsEms = Ems * FssEss * F_avg / (1.0 - F_avg * Ems);
		vec3 k_D = albedo * (1.0 - FssEss - FmsEms);
		vec3 diffuse = (FmsEms + k_D) * irradiance;
		// Weight by luminance and clamp, so single bright texels do not flare under bloom.
		float lum = dot(radiance.rgb, vec3(0.299,0.587,0.114));
		vec3 specular = FssEss * radiance * lum;
		specular = clamp(specular, vec3(0.0), vec3(10.0));
		result.diffuse = diffuse;
		result.specular = specular;
		return result;
	}

	vec3 korComputeIndirectLight(vec3 worldNormal, vec3 worldPos, vec3 cameraPos, vec3 surfaceColor, float roughness, float metallic, vec3 lightColor, vec3 lightDir)
	{
		vec3 eyeVec = normalize(worldPos - cameraPos);
		vec3 n = normalize(worldNormal);
		vec3 v = normalize(-eyeVec);
		float NdV = clamp(dot(n, v), 0.001, 1.0);
		float r = max(KOR_MIN_REFLECTIVITY, roughness);
		float pRoughness = r * (1.7 - 0.7 * r);
		float mipIndex = pRoughness * KOR_REFLECTIONCUBE_MIPCOUNT;
		vec3 reflectVec = reflect(eyeVec, normalize(worldNormal));
		vec4 reflectCol = korTextureCubeLOD(KOR_REFLECTION_CUBE, reflectVec, mipIndex);
		vec3 envFrenel = korCalcFrenelReflection(surfaceColor, metallic, NdV);
		vec3 col = reflectCol.rgb * envFrenel * lightColor;
		return col;
	}

	// Diffuse plus specular image-based light for RGBE maps, clamped to 0..50.
	vec3 korComputeIBLLight(vec3 worldNormal, vec3 worldPos, vec3 cameraPos, vec3 surfaceColor, float roughness, float metallic)
	{
		vec3 eyeVec = normalize(worldPos - cameraPos);
		vec3 reflectVec = reflect(eyeVec, normalize(worldNormal));
		float r = max(KOR_MIN_REFLECTIVITY, roughness);
		vec3 realAlbedo = korCalcDiffuseBRDF(surfaceColor, metallic);
		vec3 realSpecularColor = mix(vec3(KOR_MIN_REFLECTIVITY), surfaceColor.rgb, metallic);
		vec3 IBLRVec = reflectVec;
		float NdotV = dot(-eyeVec, normalize(worldNormal));
		ivec2 hdriFormat = ivec2(3, 3);
		KORIBLResult result = korIBL(NdotV, -eyeVec, realAlbedo, realSpecularColor, r, hdriFormat, normalize(worldNormal), IBLRVec);
		vec3 iblCol = vec3(1) * result.diffuse + result.specular * vec3(1);
		vec3 col = clamp(iblCol, vec3(0.0), vec3(50.0));
		return col;
	}
}
)";
}

}  // namespace nuvllib_lighting

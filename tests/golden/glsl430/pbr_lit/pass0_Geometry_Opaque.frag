#version 430 core
#define IN in
#define textureCube texture
#define OUT out
#define NUVL_PLATFORM_KORVANTE
#define NUVL_COLOR_SPACE_IS_LINEAR
#define PBR_USE_IBL
IN vec3 worldPos;
IN vec3 worldNormal;
IN vec2 texCoord;
OUT vec4 color;
layout(std140) uniform ConstantBuffer2 {
	vec4 KOR_CAMERA_POS_fragment;
	vec4 KOR_LIGHT_COLOR_fragment;
	vec4 KOR_LIGHT_DIR_fragment;
	vec4 _BaseColor_fragment;
	float KOR_IBL_SPECULAR_MIPCOUNT_fragment;
	float KOR_REFLECTIONCUBE_MIPCOUNT_fragment;
	float _Roughness_fragment;
	float _Metallic_fragment;
	float _Exposure_fragment;
	float KOR_PADDING76;
	float KOR_PADDING77;
	float KOR_PADDING78;
	float KOR_PADDING79;
	float KOR_PADDING80;
	float KOR_PADDING81;
	float KOR_PADDING82;
	float KOR_PADDING83;
	float KOR_PADDING84;
	float KOR_PADDING85;
	float KOR_PADDING86;
	float KOR_PADDING87;
	float KOR_PADDING88;
	float KOR_PADDING89;
	float KOR_PADDING90;
	float KOR_PADDING91;
	float KOR_PADDING92;
	float KOR_PADDING93;
	float KOR_PADDING94;
	float KOR_PADDING95;
	float KOR_PADDING96;
	float KOR_PADDING97;
	float KOR_PADDING98;
	float KOR_PADDING99;
	float KOR_PADDING100;
	float KOR_PADDING101;
	float KOR_PADDING102;
	float KOR_PADDING103;
	float KOR_PADDING104;
	float KOR_PADDING105;
	float KOR_PADDING106;
	float KOR_PADDING107;
	float KOR_PADDING108;
	float KOR_PADDING109;
	float KOR_PADDING110;
	float KOR_PADDING111;
	float KOR_PADDING112;
	float KOR_PADDING113;
	float KOR_PADDING114;
	float KOR_PADDING115;
	float KOR_PADDING116;
	float KOR_PADDING117;
	float KOR_PADDING118;
	float KOR_PADDING119;
	float KOR_PADDING120;
	float KOR_PADDING121;
	float KOR_PADDING122;
	float KOR_PADDING123;
	float KOR_PADDING124;
	float KOR_PADDING125;
	float KOR_PADDING126;
	float KOR_PADDING127;
	float KOR_PADDING128;
	float KOR_PADDING129;
	float KOR_PADDING130;
	float KOR_PADDING131;
	float KOR_PADDING132;
	float KOR_PADDING133;
	float KOR_PADDING134;
	float KOR_PADDING135;
	float KOR_PADDING136;
	float KOR_PADDING137;
	float KOR_PADDING138;
	float KOR_PADDING139;
	float KOR_PADDING140;
	float KOR_PADDING141;
	float KOR_PADDING142;
	float KOR_PADDING143;
	float KOR_PADDING144;
	float KOR_PADDING145;
	float KOR_PADDING146;
	float KOR_PADDING147;
	float KOR_PADDING148;
	float KOR_PADDING149;
	float KOR_PADDING150;
	float KOR_PADDING151;
	float KOR_PADDING152;
	float KOR_PADDING153;
	float KOR_PADDING154;
	float KOR_PADDING155;
	float KOR_PADDING156;
	float KOR_PADDING157;
	float KOR_PADDING158;
	float KOR_PADDING159;
	float KOR_PADDING160;
	float KOR_PADDING161;
	float KOR_PADDING162;
	float KOR_PADDING163;
	float KOR_PADDING164;
	float KOR_PADDING165;
	float KOR_PADDING166;
	float KOR_PADDING167;
	float KOR_PADDING168;
	float KOR_PADDING169;
	float KOR_PADDING170;
	float KOR_PADDING171;
	float KOR_PADDING172;
	float KOR_PADDING173;
	float KOR_PADDING174;
};
uniform samplerCube KOR_IBL_DIFFUSE_MAP_fragment;
uniform samplerCube KOR_IBL_SPECULAR_MAP_fragment;
uniform samplerCube KOR_REFLECTION_CUBE_fragment;
uniform sampler2D _MainTex;

vec4 korGammatoLinear(vec4 SrcCol)
{
	return vec4(pow(SrcCol.rgb, vec3(2.2)), SrcCol.a);
}

vec4 korLineartoGamma(vec4 SrcCol)
{
	return vec4(pow(SrcCol.rgb, vec3(1.0 / 2.2)), SrcCol.a);
}
vec4 korTexture(sampler2D tex, vec2 uv)
{
	vec4 col = texture(tex, uv);
	col.r = pow(col.r, 2.2);
	col.g = pow(col.g, 2.2);
	col.b = pow(col.b, 2.2);
	return col;
}
vec4 korTextureCube(samplerCube tex, vec3 dir)
{
	vec4 col = texture(tex, dir);
	col.r = pow(col.r, 2.2);
	col.g = pow(col.g, 2.2);
	col.b = pow(col.b, 2.2);
	return col;
}
vec4 korTextureCubeLOD(samplerCube tex, vec3 dir, float lod)
{
	vec4 col = textureLod(tex, dir, lod);
	col.r = pow(col.r, 2.2);
	col.g = pow(col.g, 2.2);
	col.b = pow(col.b, 2.2);
	return col;
}

vec2 korCalcLightMapUV(vec2 SrcUV, vec4 TexST)
{
	vec2 DstUV = vec2(SrcUV.x, 1.0 - SrcUV.y) * TexST.xy + TexST.zw;
	DstUV.y = 1.0 - DstUV.y;
	return DstUV;
}
struct KORIBLResult
{
	highp vec3 specular;
	highp vec3 diffuse;
	highp vec3 FssEss;
};
highp vec3 korCalcDiffuseBRDF(highp vec3 surfaceColor, highp float metallic){
	highp float oneMinusReflectivity = (1.0 - 0.04) - metallic * (1.0 - 0.04);
	highp vec3 diffuseColor = surfaceColor.rgb * oneMinusReflectivity;
	return diffuseColor;
}
highp vec3 korCalcSpecularBRDF(highp vec3 surfaceColor, highp float roughness, highp float metallic, highp float NdH, highp float LdH){
	highp vec3 specularColor = mix(vec3(0.04), surfaceColor.rgb, metallic);
	highp float r = max(0.04, roughness);
	highp float a = r * r;
	highp float a2 = max(0.001, a * a);
	highp float d = NdH * NdH * (a2 - 1.0) + 1.00001;
	highp float specularTerm = a / (max(0.32, LdH) * (1.5 + a) * d);
	return specularTerm * specularColor;
}
highp vec3 korCalcFrenelReflection(highp vec3 surfaceColor, highp float metallic, highp float NdV){
	highp vec3 F0 = mix(vec3(0.04, 0.04, 0.04), surfaceColor, metallic);
	highp vec3 col = (F0 + (1.0 - F0) * pow(1.0 - NdV, 5.0));
	return col;
}
highp vec3 korComputeDirectLight(highp vec3 worldNormal, highp vec3 worldPos, highp vec3 cameraPos, highp vec3 surfaceColor, highp float roughness, highp float metallic, highp vec3 lightColor, highp vec3 lightDir){
	highp vec3 eyeVec = normalize(worldPos - cameraPos);
	highp vec3 l = normalize( - lightDir);
	highp vec3 n = normalize(worldNormal);
	highp vec3 v = normalize( - eyeVec);
	highp vec3 h = normalize(l + v);
	highp float NdL = clamp(dot(n, l), 0.0, 1.0);
	highp float NdV = clamp(dot(n, v), 0.0, 1.0);
	highp float NdH = clamp(dot(n, h), 0.0, 1.0);
	highp float LdH = clamp(dot(l, h), 0.0, 1.0);
	highp vec3 cDiff = korCalcDiffuseBRDF(surfaceColor, metallic);
	highp vec3 cSpec = korCalcSpecularBRDF(surfaceColor, roughness, metallic, NdH, LdH);
	cSpec.r = max(cSpec.r, 0.0);
	cSpec.g = max(cSpec.g, 0.0);
	cSpec.b = max(cSpec.b, 0.0);
	highp vec3 col = lightColor * NdL * (cDiff + cSpec);
	return col;
}
vec2 korEnvBRDFApprox(highp float Roughness, highp float NoV){
	highp vec4 c0 = vec4( - 1,  - 0.0275,  - 0.572, 0.022);
	highp vec4 c1 = vec4(1, 0.0425, 1.04,  - 0.04);
	highp vec4 r = Roughness * c0 + c1;
	highp float a004 = min(r.x * r.x, exp2( - 9.28 * NoV)) * r.x + r.y;
	vec2 AB = vec2( - 1.04, 1.04) * a004 + r.zw;
	return AB;
}
highp vec3 korGetIrradiance(highp vec3 normal_forEnv, ivec2 hdriFormat){
	highp vec4 diffuseTexel = korTextureCube(KOR_IBL_DIFFUSE_MAP_fragment, normal_forEnv);
	highp vec3 irradiance;
	#ifdef NUVL_COLOR_SPACE_IS_LINEAR
	diffuseTexel = korLineartoGamma(diffuseTexel);
	#endif 
	if(hdriFormat.x == 0)	{
		irradiance = pow(diffuseTexel.rgb, vec3(2.2));
	}
	else if(hdriFormat.x == 3)	{
		irradiance = diffuseTexel.rgb * pow(2.0, diffuseTexel.a * 255.0 - 128.0);
	}
	else	{
		irradiance = diffuseTexel.rgb;
	}
	return irradiance;
}
highp vec3 korGetRadiance(highp vec3 reflection, highp float lod, ivec2 hdriFormat){
	highp vec4 specularTexel = korTextureCubeLOD(KOR_IBL_SPECULAR_MAP_fragment, reflection, lod);
	highp vec3 radiance;
	#ifdef NUVL_COLOR_SPACE_IS_LINEAR
	specularTexel = korLineartoGamma(specularTexel);
	#endif 
	if(hdriFormat.y == 0)	{
		radiance = pow(specularTexel.rgb, vec3(2.2));
	}
	else if(hdriFormat.y == 3)	{
		radiance = specularTexel.rgb * pow(2.0, specularTexel.a * 255.0 - 128.0);
	}
	else	{
		radiance = specularTexel.rgb;
	}
	return radiance;
}
highp vec3 korFresnelSchlickRoughness(highp vec3 F0, highp float cosTheta, highp float roughness){
	return F0 + (max(vec3(1.0 - roughness), F0) - F0) * pow(1.0 - cosTheta, 5.0);
}
KORIBLResult korIBL(highp float NdotV, highp vec3 viewDirection, highp vec3 albedo, highp vec3 F0, highp float perceptualRoughness, ivec2 hdriFormat, highp vec3 normal_forEnv, highp vec3 reflection){
	highp vec3 irradiance = korGetIrradiance(normal_forEnv, hdriFormat);
	highp float mipCount = KOR_IBL_SPECULAR_MIPCOUNT_fragment;
	highp float lod = (perceptualRoughness * (mipCount - 1.0));
	highp vec3 radiance = korGetRadiance(reflection, lod, hdriFormat);
	highp vec3 kS = korFresnelSchlickRoughness(F0, NdotV, perceptualRoughness);
	vec2 f_ab = korEnvBRDFApprox(perceptualRoughness, NdotV);
	highp vec3 FssEss = kS * f_ab.x + f_ab.y;
	KORIBLResult result;
	result.FssEss = FssEss;
	highp float Ems = (1.0 - (f_ab.x + f_ab.y));
	highp vec3 F_avg = F0 + (1.0 - F0) / 21.0;
	highp vec3 FmsEms = Ems * FssEss * F_avg / (1.0 - F_avg * Ems);
	highp vec3 k_D = albedo * (1.0 - FssEss - FmsEms);
	highp vec3 diffuse = (FmsEms + k_D) * irradiance;
	highp float lum = dot(radiance.rgb, vec3(0.299, 0.587, 0.114));
	highp vec3 specular = FssEss * radiance * lum;
	specular = clamp(specular, vec3(0.0), vec3(10.0));
	result.diffuse = diffuse;
	result.specular = specular;
	return result;
}
highp vec3 korComputeIndirectLight(highp vec3 worldNormal, highp vec3 worldPos, highp vec3 cameraPos, highp vec3 surfaceColor, highp float roughness, highp float metallic, highp vec3 lightColor, highp vec3 lightDir){
	highp vec3 eyeVec = normalize(worldPos - cameraPos);
	highp vec3 n = normalize(worldNormal);
	highp vec3 v = normalize( - eyeVec);
	highp float NdV = clamp(dot(n, v), 0.001, 1.0);
	highp float r = max(0.04, roughness);
	highp float pRoughness = r * (1.7 - 0.7 * r);
	highp float mipIndex = pRoughness * KOR_REFLECTIONCUBE_MIPCOUNT_fragment;
	highp vec3 reflectVec = reflect(eyeVec, normalize(worldNormal));
	highp vec4 reflectCol = korTextureCubeLOD(KOR_REFLECTION_CUBE_fragment, reflectVec, mipIndex);
	highp vec3 envFrenel = korCalcFrenelReflection(surfaceColor, metallic, NdV);
	highp vec3 col = reflectCol.rgb * envFrenel * lightColor;
	return col;
}
highp vec3 korComputeIBLLight(highp vec3 worldNormal, highp vec3 worldPos, highp vec3 cameraPos, highp vec3 surfaceColor, highp float roughness, highp float metallic){
	highp vec3 eyeVec = normalize(worldPos - cameraPos);
	highp vec3 reflectVec = reflect(eyeVec, normalize(worldNormal));
	highp float r = max(0.04, roughness);
	highp vec3 realAlbedo = korCalcDiffuseBRDF(surfaceColor, metallic);
	highp vec3 realSpecularColor = mix(vec3(0.04), surfaceColor.rgb, metallic);
	highp vec3 IBLRVec = reflectVec;
	highp float NdotV = dot( - eyeVec, normalize(worldNormal));
	ivec2 hdriFormat = ivec2(3, 3);
	KORIBLResult result = korIBL(NdotV,  - eyeVec, realAlbedo, realSpecularColor, r, hdriFormat, normalize(worldNormal), IBLRVec);
	highp vec3 iblCol = vec3(1) * result.diffuse + result.specular * vec3(1);
	highp vec3 col = clamp(iblCol, vec3(0.0), vec3(50.0));
	return col;
}
vec3 ToneMap(vec3 hdr, highp float exposure){
	vec3 mapped = vec3(1.0) - exp2( - hdr * exposure);
	return pow(mapped, vec3(1.0 / 2.2));
}
void main(){
	vec4 albedo = korTexture(_MainTex, texCoord) * _BaseColor_fragment;
	vec3 cameraPos = KOR_CAMERA_POS_fragment.xyz;
	vec3 light = korComputeDirectLight(worldNormal, worldPos, cameraPos, albedo.rgb, _Roughness_fragment, _Metallic_fragment, KOR_LIGHT_COLOR_fragment.rgb, KOR_LIGHT_DIR_fragment.xyz);
	#ifdef PBR_USE_IBL
	light += korComputeIBLLight(worldNormal, worldPos, cameraPos, albedo.rgb, _Roughness_fragment, _Metallic_fragment);
	#endif 
	color = korLineartoGamma(vec4(ToneMap(light, _Exposure_fragment), albedo.a));
}

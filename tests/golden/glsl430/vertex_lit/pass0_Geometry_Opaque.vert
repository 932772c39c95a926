#version 430 core
#define IN in
#define OUT out
#define NUVL_PLATFORM_KORVANTE
#define NUVL_COLOR_SPACE_IS_LINEAR
IN vec3 KOR_Pos;
#define position KOR_Pos
IN vec3 KOR_Normal;
#define normal KOR_Normal
#define clipPos gl_Position
OUT vec3 litColor;
layout(std140) uniform ConstantBuffer0 {
	mat4 KOR_MATRIX_W_vertex;
	mat4 KOR_MATRIX_V_vertex;
	mat4 KOR_MATRIX_P_vertex;
	mat4 KOR_MATRIX_INV_W_vertex;
	mat4 KOR_MATRIX_INV_V_vertex;
	mat4 KOR_MATRIX_INV_P_vertex;
	mat4 KOR_MATRIX_SHADOW_VP_vertex;
	vec4 KOR_CAMERA_POS_vertex;
	vec4 KOR_LIGHT_COLOR_vertex;
	vec4 KOR_LIGHT_DIR_vertex;
	vec4 _Tint_vertex;
	float _Roughness_vertex;
	float KOR_REFLECTIONCUBE_MIPCOUNT_vertex;
	float KOR_IBL_SPECULAR_MIPCOUNT_vertex;
	float KOR_PADDING0;
	float KOR_PADDING1;
	float KOR_PADDING2;
	float KOR_PADDING3;
	float KOR_PADDING4;
	float KOR_PADDING5;
	float KOR_PADDING6;
	float KOR_PADDING7;
	float KOR_PADDING8;
	float KOR_PADDING9;
	float KOR_PADDING10;
	float KOR_PADDING11;
	float KOR_PADDING12;
	float KOR_PADDING13;
	float KOR_PADDING14;
	float KOR_PADDING15;
	float KOR_PADDING16;
	float KOR_PADDING17;
	float KOR_PADDING18;
	float KOR_PADDING19;
	float KOR_PADDING20;
	float KOR_PADDING21;
	float KOR_PADDING22;
	float KOR_PADDING23;
	float KOR_PADDING24;
	float KOR_PADDING25;
	float KOR_PADDING26;
	float KOR_PADDING27;
	float KOR_PADDING28;
	float KOR_PADDING29;
	float KOR_PADDING30;
	float KOR_PADDING31;
	float KOR_PADDING32;
	float KOR_PADDING33;
	float KOR_PADDING34;
	float KOR_PADDING35;
	float KOR_PADDING36;
	float KOR_PADDING37;
	float KOR_PADDING38;
	float KOR_PADDING39;
	float KOR_PADDING40;
	float KOR_PADDING41;
	float KOR_PADDING42;
	float KOR_PADDING43;
	float KOR_PADDING44;
	float KOR_PADDING45;
	float KOR_PADDING46;
	float KOR_PADDING47;
	float KOR_PADDING48;
	float KOR_PADDING49;
	float KOR_PADDING50;
	float KOR_PADDING51;
	float KOR_PADDING52;
	float KOR_PADDING53;
	float KOR_PADDING54;
	float KOR_PADDING55;
	float KOR_PADDING56;
};
uniform samplerCube KOR_IBL_DIFFUSE_MAP_vertex;
uniform samplerCube KOR_IBL_SPECULAR_MAP_vertex;
uniform samplerCube KOR_REFLECTION_CUBE_vertex;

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
	vec4 col = textureLod(tex, dir, 0.0);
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
	highp vec4 diffuseTexel = korTextureCube(KOR_IBL_DIFFUSE_MAP_vertex, normal_forEnv);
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
	highp vec4 specularTexel = korTextureCubeLOD(KOR_IBL_SPECULAR_MAP_vertex, reflection, lod);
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
	highp float mipCount = KOR_IBL_SPECULAR_MIPCOUNT_vertex;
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
	highp float mipIndex = pRoughness * KOR_REFLECTIONCUBE_MIPCOUNT_vertex;
	highp vec3 reflectVec = reflect(eyeVec, normalize(worldNormal));
	highp vec4 reflectCol = korTextureCubeLOD(KOR_REFLECTION_CUBE_vertex, reflectVec, mipIndex);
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
void main(){
	vec4 worldPos = KOR_MATRIX_W_vertex * vec4(position, 1.0);
	vec3 worldNormal = normalize(normal * inverse(mat3(KOR_MATRIX_W_vertex)));
	vec3 direct = korComputeDirectLight(worldNormal, worldPos.xyz, KOR_CAMERA_POS_vertex.xyz, _Tint_vertex.rgb, _Roughness_vertex, 0.0, KOR_LIGHT_COLOR_vertex.rgb, KOR_LIGHT_DIR_vertex.xyz);
	vec3 ambient = korGetIrradiance(worldNormal, ivec2(0, 0)) * _Tint_vertex.rgb;
	litColor = direct + ambient;
	clipPos = KOR_MATRIX_P_vertex * (KOR_MATRIX_V_vertex * worldPos);
}

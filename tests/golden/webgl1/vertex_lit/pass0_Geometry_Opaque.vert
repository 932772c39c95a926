#version 120
#define IN attribute
#define OUT varying
#define NUVL_PLATFORM_KORVANTE
#define NUVL_COLOR_SPACE_IS_LINEAR
IN vec3 KOR_Pos;
#define position KOR_Pos
IN vec3 KOR_Normal;
#define normal KOR_Normal
#define clipPos gl_Position
OUT vec3 litColor;
uniform mat4 g_KOR_Mat4Array_vertex[7];
	#define KOR_MATRIX_W_vertex g_KOR_Mat4Array_vertex[0]
	#define KOR_MATRIX_V_vertex g_KOR_Mat4Array_vertex[1]
	#define KOR_MATRIX_P_vertex g_KOR_Mat4Array_vertex[2]
	#define KOR_MATRIX_INV_W_vertex g_KOR_Mat4Array_vertex[3]
	#define KOR_MATRIX_INV_V_vertex g_KOR_Mat4Array_vertex[4]
	#define KOR_MATRIX_INV_P_vertex g_KOR_Mat4Array_vertex[5]
	#define KOR_MATRIX_SHADOW_VP_vertex g_KOR_Mat4Array_vertex[6]
uniform vec4 g_KOR_Vec4Array_vertex[19];
	#define KOR_CAMERA_POS_vertex g_KOR_Vec4Array_vertex[0]
	#define KOR_LIGHT_COLOR_vertex g_KOR_Vec4Array_vertex[1]
	#define KOR_LIGHT_DIR_vertex g_KOR_Vec4Array_vertex[2]
	#define _Tint g_KOR_Vec4Array_vertex[3]
	#define _Roughness g_KOR_Vec4Array_vertex[4].x
	#define KOR_REFLECTIONCUBE_MIPCOUNT_vertex g_KOR_Vec4Array_vertex[4].y
	#define KOR_IBL_SPECULAR_MIPCOUNT_vertex g_KOR_Vec4Array_vertex[4].z
	#define KOR_PADDING0 g_KOR_Vec4Array_vertex[4].w
	#define KOR_PADDING1 g_KOR_Vec4Array_vertex[5].x
	#define KOR_PADDING2 g_KOR_Vec4Array_vertex[5].y
	#define KOR_PADDING3 g_KOR_Vec4Array_vertex[5].z
	#define KOR_PADDING4 g_KOR_Vec4Array_vertex[5].w
	#define KOR_PADDING5 g_KOR_Vec4Array_vertex[6].x
	#define KOR_PADDING6 g_KOR_Vec4Array_vertex[6].y
	#define KOR_PADDING7 g_KOR_Vec4Array_vertex[6].z
	#define KOR_PADDING8 g_KOR_Vec4Array_vertex[6].w
	#define KOR_PADDING9 g_KOR_Vec4Array_vertex[7].x
	#define KOR_PADDING10 g_KOR_Vec4Array_vertex[7].y
	#define KOR_PADDING11 g_KOR_Vec4Array_vertex[7].z
	#define KOR_PADDING12 g_KOR_Vec4Array_vertex[7].w
	#define KOR_PADDING13 g_KOR_Vec4Array_vertex[8].x
	#define KOR_PADDING14 g_KOR_Vec4Array_vertex[8].y
	#define KOR_PADDING15 g_KOR_Vec4Array_vertex[8].z
	#define KOR_PADDING16 g_KOR_Vec4Array_vertex[8].w
	#define KOR_PADDING17 g_KOR_Vec4Array_vertex[9].x
	#define KOR_PADDING18 g_KOR_Vec4Array_vertex[9].y
	#define KOR_PADDING19 g_KOR_Vec4Array_vertex[9].z
	#define KOR_PADDING20 g_KOR_Vec4Array_vertex[9].w
	#define KOR_PADDING21 g_KOR_Vec4Array_vertex[10].x
	#define KOR_PADDING22 g_KOR_Vec4Array_vertex[10].y
	#define KOR_PADDING23 g_KOR_Vec4Array_vertex[10].z
	#define KOR_PADDING24 g_KOR_Vec4Array_vertex[10].w
	#define KOR_PADDING25 g_KOR_Vec4Array_vertex[11].x
	#define KOR_PADDING26 g_KOR_Vec4Array_vertex[11].y
	#define KOR_PADDING27 g_KOR_Vec4Array_vertex[11].z
	#define KOR_PADDING28 g_KOR_Vec4Array_vertex[11].w
	#define KOR_PADDING29 g_KOR_Vec4Array_vertex[12].x
	#define KOR_PADDING30 g_KOR_Vec4Array_vertex[12].y
	#define KOR_PADDING31 g_KOR_Vec4Array_vertex[12].z
	#define KOR_PADDING32 g_KOR_Vec4Array_vertex[12].w
	#define KOR_PADDING33 g_KOR_Vec4Array_vertex[13].x
	#define KOR_PADDING34 g_KOR_Vec4Array_vertex[13].y
	#define KOR_PADDING35 g_KOR_Vec4Array_vertex[13].z
	#define KOR_PADDING36 g_KOR_Vec4Array_vertex[13].w
	#define KOR_PADDING37 g_KOR_Vec4Array_vertex[14].x
	#define KOR_PADDING38 g_KOR_Vec4Array_vertex[14].y
	#define KOR_PADDING39 g_KOR_Vec4Array_vertex[14].z
	#define KOR_PADDING40 g_KOR_Vec4Array_vertex[14].w
	#define KOR_PADDING41 g_KOR_Vec4Array_vertex[15].x
	#define KOR_PADDING42 g_KOR_Vec4Array_vertex[15].y
	#define KOR_PADDING43 g_KOR_Vec4Array_vertex[15].z
	#define KOR_PADDING44 g_KOR_Vec4Array_vertex[15].w
	#define KOR_PADDING45 g_KOR_Vec4Array_vertex[16].x
	#define KOR_PADDING46 g_KOR_Vec4Array_vertex[16].y
	#define KOR_PADDING47 g_KOR_Vec4Array_vertex[16].z
	#define KOR_PADDING48 g_KOR_Vec4Array_vertex[16].w
	#define KOR_PADDING49 g_KOR_Vec4Array_vertex[17].x
	#define KOR_PADDING50 g_KOR_Vec4Array_vertex[17].y
	#define KOR_PADDING51 g_KOR_Vec4Array_vertex[17].z
	#define KOR_PADDING52 g_KOR_Vec4Array_vertex[17].w
	#define KOR_PADDING53 g_KOR_Vec4Array_vertex[18].x
	#define KOR_PADDING54 g_KOR_Vec4Array_vertex[18].y
	#define KOR_PADDING55 g_KOR_Vec4Array_vertex[18].z
	#define KOR_PADDING56 g_KOR_Vec4Array_vertex[18].w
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
	vec4 col = texture2D(tex, uv);
	col.r = pow(col.r, 2.2);
	col.g = pow(col.g, 2.2);
	col.b = pow(col.b, 2.2);
	return col;
}
vec4 korTextureCube(samplerCube tex, vec3 dir)
{
	vec4 col = textureCubeLod(tex, dir, 0.0);
	col.r = pow(col.r, 2.2);
	col.g = pow(col.g, 2.2);
	col.b = pow(col.b, 2.2);
	return col;
}
vec4 korTextureCubeLOD(samplerCube tex, vec3 dir, float lod)
{
	vec4 col = textureCubeLod(tex, dir, lod);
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

mat4 korInverse(mat4 m)
{
	float s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
	float s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
	float s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
	float s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
	float s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
	float s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
	float c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
	float c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
	float c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
	float c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
	float c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
	float c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
	float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
	return mat4(
		m[1][1] * c5 - m[1][2] * c4 + m[1][3] * c3,
		-m[0][1] * c5 + m[0][2] * c4 - m[0][3] * c3,
		m[3][1] * s5 - m[3][2] * s4 + m[3][3] * s3,
		-m[2][1] * s5 + m[2][2] * s4 - m[2][3] * s3,
		-m[1][0] * c5 + m[1][2] * c2 - m[1][3] * c1,
		m[0][0] * c5 - m[0][2] * c2 + m[0][3] * c1,
		-m[3][0] * s5 + m[3][2] * s2 - m[3][3] * s1,
		m[2][0] * s5 - m[2][2] * s2 + m[2][3] * s1,
		m[1][0] * c4 - m[1][1] * c2 + m[1][3] * c0,
		-m[0][0] * c4 + m[0][1] * c2 - m[0][3] * c0,
		m[3][0] * s4 - m[3][1] * s2 + m[3][3] * s0,
		-m[2][0] * s4 + m[2][1] * s2 - m[2][3] * s0,
		-m[1][0] * c3 + m[1][1] * c1 - m[1][2] * c0,
		m[0][0] * c3 - m[0][1] * c1 + m[0][2] * c0,
		-m[3][0] * s3 + m[3][1] * s1 - m[3][2] * s0,
		m[2][0] * s3 - m[2][1] * s1 + m[2][2] * s0) / det;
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
	vec3 worldNormal = normalize(normal * korInverse(mat3(KOR_MATRIX_W_vertex)));
	vec3 direct = korComputeDirectLight(worldNormal, worldPos.xyz, KOR_CAMERA_POS_vertex.xyz, _Tint.rgb, _Roughness, 0.0, KOR_LIGHT_COLOR_vertex.rgb, KOR_LIGHT_DIR_vertex.xyz);
	vec3 ambient = korGetIrradiance(worldNormal, ivec2(0, 0)) * _Tint.rgb;
	litColor = direct + ambient;
	clipPos = KOR_MATRIX_P_vertex * (KOR_MATRIX_V_vertex * worldPos);
}

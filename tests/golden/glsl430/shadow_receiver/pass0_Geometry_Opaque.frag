#version 430 core
#define IN in
#define textureCube texture
#define OUT out
#define KOR_SHADOWMAP KOR_SHADOWMAP_fragment
#define KOR_SHADOW_PARAM_0 KOR_SHADOW_PARAM_0_fragment
#define KOR_SHADOW_PARAM_1 KOR_SHADOW_PARAM_1_fragment
#define NUVL_PLATFORM_KORVANTE
#define NUVL_COLOR_SPACE_IS_LINEAR
IN vec3 worldPos;
IN vec3 worldNormal;
IN vec4 shadowCoord;
OUT vec4 color;
layout(std140) uniform ConstantBuffer2 {
	vec4 KOR_LIGHT_COLOR_fragment;
	vec4 KOR_LIGHT_DIR_fragment;
	vec4 KOR_SHADOW_PARAM_0_fragment;
	vec4 KOR_SHADOW_PARAM_1_fragment;
	vec4 _Color_fragment;
	vec4 _ShadowColor_fragment;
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
};
uniform sampler2D KOR_SHADOWMAP_fragment;

#define NUVL_SHADOW_NORMAL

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

float korCalcShadowAttenuation(vec4 shadowCoord, vec3 worldPos)
{
#ifdef NUVL_SHADOW_NORMAL
	float result = 1.0;
	float bias = KOR_SHADOW_PARAM_0.x;
	vec2 p = shadowCoord.xy / shadowCoord.w;
	if (0.01 < p.x && 0.01 < p.y && p.x < 0.99 && p.y < 0.99)
	{
		vec3 centre = KOR_SHADOW_PARAM_0.yzw;
		float area = KOR_SHADOW_PARAM_1.x;
		float fade = KOR_SHADOW_PARAM_1.y;
		float d = distance(worldPos, centre);
		float rate = 0.0;
		if (d < area - fade)
		{
			rate = 1.0;
		}
		else if (d < area)
		{
			rate = (area - d) / fade;
		}
		float depth = clamp(shadowCoord.z - bias / shadowCoord.w, 0.0, 1.0);
		float lit = textureProj(KOR_SHADOWMAP, shadowCoord).r >= depth ? 1.0 : 0.0;
		float shadow = (1.0 - lit) * rate;
		result = (1.0 - shadow) * 0.5 + 0.5;
	}
	return result;
#elif defined(NUVL_SHADOW_VARIANCE)
	return 1.0;
#else
	return 1.0;
#endif
}
void main(){
	vec3 n = normalize(worldNormal);
	float lambert = max(dot(n,  - normalize(KOR_LIGHT_DIR_fragment.xyz)), 0.0);
	float attenuation = korCalcShadowAttenuation(shadowCoord, worldPos);
	vec3 lit = _Color_fragment.rgb * KOR_LIGHT_COLOR_fragment.rgb * lambert;
	color = korLineartoGamma(vec4(mix(_ShadowColor_fragment.rgb * _Color_fragment.rgb, lit, attenuation * lambert), _Color_fragment.a));
}

#version 430 core
#define IN in
#define textureCube texture
#define OUT out
#define NUVL_PLATFORM_KORVANTE
#define NUVL_COLOR_SPACE_IS_LINEAR
IN vec2 texCoord;
OUT vec4 color;
layout(std140) uniform ConstantBuffer2 {
	vec4 _Tint_fragment;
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
	float KOR_PADDING175;
	float KOR_PADDING176;
	float KOR_PADDING177;
	float KOR_PADDING178;
	float KOR_PADDING179;
	float KOR_PADDING180;
	float KOR_PADDING181;
	float KOR_PADDING182;
	float KOR_PADDING183;
	float KOR_PADDING184;
	float KOR_PADDING185;
	float KOR_PADDING186;
	float KOR_PADDING187;
	float KOR_PADDING188;
	float KOR_PADDING189;
	float KOR_PADDING190;
	float KOR_PADDING191;
};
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
vec4 Tinted(sampler2D t, vec2 uv, vec4 tint){
	return korTexture(t, uv) * tint;
}
void main(){
	color = korLineartoGamma(Tinted(_MainTex, texCoord, _Tint_fragment));
}

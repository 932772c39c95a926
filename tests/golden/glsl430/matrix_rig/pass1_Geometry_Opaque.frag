#version 430 core
#define IN in
#define textureCube texture
#define OUT out
#define NUVL_PLATFORM_KORVANTE
#define NUVL_COLOR_SPACE_IS_LINEAR
IN vec3 worldNormal;
IN vec3 localPos;
IN vec3 localView;
OUT vec4 color;
layout(std140) uniform ConstantBuffer2 {
	vec4 KOR_LIGHT_COLOR_fragment;
	vec4 KOR_LIGHT_DIR_fragment;
	vec4 _StemColor_fragment;
	vec4 _TipColor_fragment;
	float KOR_PADDING245;
	float KOR_PADDING246;
	float KOR_PADDING247;
	float KOR_PADDING248;
	float KOR_PADDING249;
	float KOR_PADDING250;
	float KOR_PADDING251;
	float KOR_PADDING252;
	float KOR_PADDING253;
	float KOR_PADDING254;
	float KOR_PADDING255;
	float KOR_PADDING256;
	float KOR_PADDING257;
	float KOR_PADDING258;
	float KOR_PADDING259;
	float KOR_PADDING260;
	float KOR_PADDING261;
	float KOR_PADDING262;
	float KOR_PADDING263;
	float KOR_PADDING264;
	float KOR_PADDING265;
	float KOR_PADDING266;
	float KOR_PADDING267;
	float KOR_PADDING268;
	float KOR_PADDING269;
	float KOR_PADDING270;
	float KOR_PADDING271;
	float KOR_PADDING272;
	float KOR_PADDING273;
	float KOR_PADDING274;
	float KOR_PADDING275;
	float KOR_PADDING276;
	float KOR_PADDING277;
	float KOR_PADDING278;
	float KOR_PADDING279;
	float KOR_PADDING280;
	float KOR_PADDING281;
	float KOR_PADDING282;
	float KOR_PADDING283;
	float KOR_PADDING284;
	float KOR_PADDING285;
	float KOR_PADDING286;
	float KOR_PADDING287;
	float KOR_PADDING288;
	float KOR_PADDING289;
	float KOR_PADDING290;
	float KOR_PADDING291;
	float KOR_PADDING292;
	float KOR_PADDING293;
	float KOR_PADDING294;
	float KOR_PADDING295;
	float KOR_PADDING296;
	float KOR_PADDING297;
	float KOR_PADDING298;
	float KOR_PADDING299;
	float KOR_PADDING300;
	float KOR_PADDING301;
	float KOR_PADDING302;
	float KOR_PADDING303;
	float KOR_PADDING304;
	float KOR_PADDING305;
	float KOR_PADDING306;
	float KOR_PADDING307;
	float KOR_PADDING308;
	float KOR_PADDING309;
	float KOR_PADDING310;
	float KOR_PADDING311;
	float KOR_PADDING312;
	float KOR_PADDING313;
	float KOR_PADDING314;
	float KOR_PADDING315;
	float KOR_PADDING316;
	float KOR_PADDING317;
	float KOR_PADDING318;
	float KOR_PADDING319;
	float KOR_PADDING320;
	float KOR_PADDING321;
	float KOR_PADDING322;
	float KOR_PADDING323;
	float KOR_PADDING324;
	float KOR_PADDING325;
	float KOR_PADDING326;
	float KOR_PADDING327;
	float KOR_PADDING328;
	float KOR_PADDING329;
	float KOR_PADDING330;
	float KOR_PADDING331;
	float KOR_PADDING332;
	float KOR_PADDING333;
	float KOR_PADDING334;
	float KOR_PADDING335;
	float KOR_PADDING336;
	float KOR_PADDING337;
	float KOR_PADDING338;
	float KOR_PADDING339;
	float KOR_PADDING340;
	float KOR_PADDING341;
	float KOR_PADDING342;
	float KOR_PADDING343;
	float KOR_PADDING344;
	float KOR_PADDING345;
	float KOR_PADDING346;
	float KOR_PADDING347;
	float KOR_PADDING348;
};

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
float Stiffness(vec3 p){
	return clamp(p.y, 0.0, 1.0);
}
void main(){
	vec3 n = normalize(worldNormal);
	float ndl = max(dot(n,  - normalize(KOR_LIGHT_DIR_fragment.xyz)), 0.0);
	vec4 albedo = mix(_StemColor_fragment, _TipColor_fragment, Stiffness(localPos));
	float rim = pow(1.0 - abs(normalize(localView).z), 3.0);
	color = korLineartoGamma(vec4(albedo.rgb * (KOR_LIGHT_COLOR_fragment.rgb * ndl + 0.2) + vec3(rim * 0.1), 1.0));
}

#version 430 core
#define IN in
#define textureCube texture
#define OUT out
#define NUVL_PLATFORM_KORVANTE
#define NUVL_COLOR_SPACE_IS_GAMMA
IN vec3 worldNormal;
IN vec3 viewDir;
IN vec2 texCoord;
OUT vec4 color;
layout(std140) uniform ConstantBuffer2 {
	vec4 KOR_LIGHT_COLOR_fragment;
	vec4 KOR_LIGHT_DIR_fragment;
	vec4 _RimColor_fragment;
	float _Reflectivity_fragment;
	float _RimPower_fragment;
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
	float KOR_PADDING349;
	float KOR_PADDING350;
	float KOR_PADDING351;
	float KOR_PADDING352;
	float KOR_PADDING353;
	float KOR_PADDING354;
	float KOR_PADDING355;
	float KOR_PADDING356;
	float KOR_PADDING357;
	float KOR_PADDING358;
	float KOR_PADDING359;
	float KOR_PADDING360;
	float KOR_PADDING361;
	float KOR_PADDING362;
	float KOR_PADDING363;
	float KOR_PADDING364;
	float KOR_PADDING365;
	float KOR_PADDING366;
	float KOR_PADDING367;
	float KOR_PADDING368;
};
uniform sampler2D _MainTex;
uniform samplerCube _Environment;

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
	return col;
}
vec4 korTextureCube(samplerCube tex, vec3 dir)
{
	vec4 col = texture(tex, dir);
	return col;
}
vec4 korTextureCubeLOD(samplerCube tex, vec3 dir, float lod)
{
	vec4 col = textureLod(tex, dir, lod);
	return col;
}

vec2 korCalcLightMapUV(vec2 SrcUV, vec4 TexST)
{
	vec2 DstUV = vec2(SrcUV.x, 1.0 - SrcUV.y) * TexST.xy + TexST.zw;
	DstUV.y = 1.0 - DstUV.y;
	return DstUV;
}
struct ToonLight
{
	vec3 direction;
	vec3 color;
};
float ToonBand(float ndl){
	if(ndl > 0.95)	{
		return 1.0;
	}
	else if(ndl > 0.5)	{
		return 0.7;
	}
	else if(ndl > 0.05)	{
		return 0.35;
	}
	else	{
		return 0.35 * 0.5;
	}
}
vec3 ToonShade(vec3 normal, ToonLight light, vec3 albedo){
	float ndl = dot(normalize(normal),  - light.direction);
	return albedo * light.color * ToonBand(ndl);
}
float RimTerm(vec3 normal, vec3 viewDir, float power){
	float rim = 1.0 - clamp(dot(normalize(normal), viewDir), 0.0, 1.0);
	return pow(rim, power);
}
void main(){
	vec4 albedo = korTexture(_MainTex, texCoord);
	vec3 n = normalize(worldNormal);
	vec3 v = normalize(viewDir);
	ToonLight sun;
	sun.direction = normalize(KOR_LIGHT_DIR_fragment.xyz);
	sun.color = KOR_LIGHT_COLOR_fragment.rgb;
	vec3 shaded = ToonShade(n, sun, albedo.rgb);
	#ifdef USE_RIM
	shaded += _RimColor_fragment.rgb * RimTerm(n, v, _RimPower_fragment);
	#endif 
	#ifdef USE_HATCHING
	float hatch[4] = float[4](0.8, 0.6, 0.4, 0.2);
	float luma = dot(shaded, vec3(0.299, 0.587, 0.114));
	float level = 1.0;
	for(int i = 4 - 1;i >= 0;i--)	{
		if((luma <= hatch[i]) && (level == 1.0))		{
			level = hatch[i] + 0.2;
		}
	}
	shaded *= level;
	#endif 
	vec3 reflected = korTextureCube(_Environment, reflect( - v, n)).rgb;
	shaded = mix(shaded, reflected, _Reflectivity_fragment);
	shaded /= 1.0 + dot(shaded, vec3(0.299, 0.587, 0.114)) * 0.1;
	color = vec4(shaded, albedo.a);
}

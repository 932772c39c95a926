#version 430 core
#define IN in
#define OUT out
#define NUVL_PLATFORM_KORVANTE
#define NUVL_COLOR_SPACE_IS_GAMMA
IN vec3 KOR_Pos;
#define position KOR_Pos
IN vec3 KOR_Normal;
#define normal KOR_Normal
IN vec2 KOR_Tex;
#define uv KOR_Tex
#define clipPos gl_Position
OUT vec3 worldNormal;
OUT vec3 viewDir;
OUT vec2 texCoord;
layout(std140) uniform ConstantBuffer0 {
	mat4 KOR_MATRIX_W_vertex;
	mat4 KOR_MATRIX_V_vertex;
	mat4 KOR_MATRIX_P_vertex;
	mat4 KOR_MATRIX_INV_W_vertex;
	mat4 KOR_MATRIX_INV_V_vertex;
	mat4 KOR_MATRIX_INV_P_vertex;
	mat4 KOR_MATRIX_SHADOW_VP_vertex;
	vec4 KOR_CAMERA_POS_vertex;
	float KOR_PADDING191;
	float KOR_PADDING192;
	float KOR_PADDING193;
	float KOR_PADDING194;
	float KOR_PADDING195;
	float KOR_PADDING196;
	float KOR_PADDING197;
	float KOR_PADDING198;
	float KOR_PADDING199;
	float KOR_PADDING200;
	float KOR_PADDING201;
	float KOR_PADDING202;
	float KOR_PADDING203;
	float KOR_PADDING204;
	float KOR_PADDING205;
	float KOR_PADDING206;
	float KOR_PADDING207;
	float KOR_PADDING208;
	float KOR_PADDING209;
	float KOR_PADDING210;
	float KOR_PADDING211;
	float KOR_PADDING212;
	float KOR_PADDING213;
	float KOR_PADDING214;
	float KOR_PADDING215;
	float KOR_PADDING216;
	float KOR_PADDING217;
	float KOR_PADDING218;
	float KOR_PADDING219;
	float KOR_PADDING220;
	float KOR_PADDING221;
	float KOR_PADDING222;
	float KOR_PADDING223;
	float KOR_PADDING224;
	float KOR_PADDING225;
	float KOR_PADDING226;
	float KOR_PADDING227;
	float KOR_PADDING228;
	float KOR_PADDING229;
	float KOR_PADDING230;
	float KOR_PADDING231;
	float KOR_PADDING232;
	float KOR_PADDING233;
	float KOR_PADDING234;
	float KOR_PADDING235;
	float KOR_PADDING236;
	float KOR_PADDING237;
	float KOR_PADDING238;
	float KOR_PADDING239;
	float KOR_PADDING240;
	float KOR_PADDING241;
	float KOR_PADDING242;
	float KOR_PADDING243;
	float KOR_PADDING244;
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
	return col;
}
vec4 korTextureCube(samplerCube tex, vec3 dir)
{
	vec4 col = textureLod(tex, dir, 0.0);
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
void main(){
	vec4 world = KOR_MATRIX_W_vertex * vec4(position, 1.0);
	worldNormal = (KOR_MATRIX_W_vertex * vec4(normal, 0.0)).xyz;
	viewDir = KOR_CAMERA_POS_vertex.xyz - world.xyz;
	texCoord = uv;
	clipPos = KOR_MATRIX_P_vertex * (KOR_MATRIX_V_vertex * world);
}

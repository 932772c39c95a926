#version 430 core
#define IN in
#define OUT out
#define NUVL_PLATFORM_KORVANTE
#define NUVL_COLOR_SPACE_IS_LINEAR
IN vec3 KOR_Pos;
#define position KOR_Pos
IN vec2 KOR_Tex;
#define uv KOR_Tex
#define clipPos gl_Position
OUT vec2 texCoord;
layout(std140) uniform ConstantBuffer0 {
	mat4 KOR_MATRIX_W_vertex;
	mat4 KOR_MATRIX_V_vertex;
	mat4 KOR_MATRIX_P_vertex;
	mat4 KOR_MATRIX_INV_W_vertex;
	mat4 KOR_MATRIX_INV_V_vertex;
	mat4 KOR_MATRIX_INV_P_vertex;
	mat4 KOR_MATRIX_SHADOW_VP_vertex;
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
	float KOR_PADDING57;
	float KOR_PADDING58;
	float KOR_PADDING59;
	float KOR_PADDING60;
	float KOR_PADDING61;
	float KOR_PADDING62;
	float KOR_PADDING63;
	float KOR_PADDING64;
	float KOR_PADDING65;
	float KOR_PADDING66;
	float KOR_PADDING67;
	float KOR_PADDING68;
	float KOR_PADDING69;
	float KOR_PADDING70;
	float KOR_PADDING71;
	float KOR_PADDING72;
	float KOR_PADDING73;
	float KOR_PADDING74;
	float KOR_PADDING75;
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
vec4 Tinted(sampler2D t, vec2 kor_uv, vec4 tint){
	return korTexture(t, kor_uv) * tint;
}
void main(){
	clipPos = KOR_MATRIX_P_vertex * (KOR_MATRIX_V_vertex * (KOR_MATRIX_W_vertex * vec4(position, 1.0)));
	texCoord = uv;
}

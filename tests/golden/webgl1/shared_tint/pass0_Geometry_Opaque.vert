#version 120
#define IN attribute
#define OUT varying
#define NUVL_PLATFORM_KORVANTE
#define NUVL_COLOR_SPACE_IS_LINEAR
IN vec3 KOR_Pos;
#define position KOR_Pos
IN vec2 KOR_Tex;
#define uv KOR_Tex
#define clipPos gl_Position
OUT vec2 texCoord;
uniform mat4 g_KOR_Mat4Array_vertex[7];
	#define KOR_MATRIX_W_vertex g_KOR_Mat4Array_vertex[0]
	#define KOR_MATRIX_V_vertex g_KOR_Mat4Array_vertex[1]
	#define KOR_MATRIX_P_vertex g_KOR_Mat4Array_vertex[2]
	#define KOR_MATRIX_INV_W_vertex g_KOR_Mat4Array_vertex[3]
	#define KOR_MATRIX_INV_V_vertex g_KOR_Mat4Array_vertex[4]
	#define KOR_MATRIX_INV_P_vertex g_KOR_Mat4Array_vertex[5]
	#define KOR_MATRIX_SHADOW_VP_vertex g_KOR_Mat4Array_vertex[6]
uniform vec4 g_KOR_Vec4Array_vertex[19];
	#define KOR_PADDING0 g_KOR_Vec4Array_vertex[0].x
	#define KOR_PADDING1 g_KOR_Vec4Array_vertex[0].y
	#define KOR_PADDING2 g_KOR_Vec4Array_vertex[0].z
	#define KOR_PADDING3 g_KOR_Vec4Array_vertex[0].w
	#define KOR_PADDING4 g_KOR_Vec4Array_vertex[1].x
	#define KOR_PADDING5 g_KOR_Vec4Array_vertex[1].y
	#define KOR_PADDING6 g_KOR_Vec4Array_vertex[1].z
	#define KOR_PADDING7 g_KOR_Vec4Array_vertex[1].w
	#define KOR_PADDING8 g_KOR_Vec4Array_vertex[2].x
	#define KOR_PADDING9 g_KOR_Vec4Array_vertex[2].y
	#define KOR_PADDING10 g_KOR_Vec4Array_vertex[2].z
	#define KOR_PADDING11 g_KOR_Vec4Array_vertex[2].w
	#define KOR_PADDING12 g_KOR_Vec4Array_vertex[3].x
	#define KOR_PADDING13 g_KOR_Vec4Array_vertex[3].y
	#define KOR_PADDING14 g_KOR_Vec4Array_vertex[3].z
	#define KOR_PADDING15 g_KOR_Vec4Array_vertex[3].w
	#define KOR_PADDING16 g_KOR_Vec4Array_vertex[4].x
	#define KOR_PADDING17 g_KOR_Vec4Array_vertex[4].y
	#define KOR_PADDING18 g_KOR_Vec4Array_vertex[4].z
	#define KOR_PADDING19 g_KOR_Vec4Array_vertex[4].w
	#define KOR_PADDING20 g_KOR_Vec4Array_vertex[5].x
	#define KOR_PADDING21 g_KOR_Vec4Array_vertex[5].y
	#define KOR_PADDING22 g_KOR_Vec4Array_vertex[5].z
	#define KOR_PADDING23 g_KOR_Vec4Array_vertex[5].w
	#define KOR_PADDING24 g_KOR_Vec4Array_vertex[6].x
	#define KOR_PADDING25 g_KOR_Vec4Array_vertex[6].y
	#define KOR_PADDING26 g_KOR_Vec4Array_vertex[6].z
	#define KOR_PADDING27 g_KOR_Vec4Array_vertex[6].w
	#define KOR_PADDING28 g_KOR_Vec4Array_vertex[7].x
	#define KOR_PADDING29 g_KOR_Vec4Array_vertex[7].y
	#define KOR_PADDING30 g_KOR_Vec4Array_vertex[7].z
	#define KOR_PADDING31 g_KOR_Vec4Array_vertex[7].w
	#define KOR_PADDING32 g_KOR_Vec4Array_vertex[8].x
	#define KOR_PADDING33 g_KOR_Vec4Array_vertex[8].y
	#define KOR_PADDING34 g_KOR_Vec4Array_vertex[8].z
	#define KOR_PADDING35 g_KOR_Vec4Array_vertex[8].w
	#define KOR_PADDING36 g_KOR_Vec4Array_vertex[9].x
	#define KOR_PADDING37 g_KOR_Vec4Array_vertex[9].y
	#define KOR_PADDING38 g_KOR_Vec4Array_vertex[9].z
	#define KOR_PADDING39 g_KOR_Vec4Array_vertex[9].w
	#define KOR_PADDING40 g_KOR_Vec4Array_vertex[10].x
	#define KOR_PADDING41 g_KOR_Vec4Array_vertex[10].y
	#define KOR_PADDING42 g_KOR_Vec4Array_vertex[10].z
	#define KOR_PADDING43 g_KOR_Vec4Array_vertex[10].w
	#define KOR_PADDING44 g_KOR_Vec4Array_vertex[11].x
	#define KOR_PADDING45 g_KOR_Vec4Array_vertex[11].y
	#define KOR_PADDING46 g_KOR_Vec4Array_vertex[11].z
	#define KOR_PADDING47 g_KOR_Vec4Array_vertex[11].w
	#define KOR_PADDING48 g_KOR_Vec4Array_vertex[12].x
	#define KOR_PADDING49 g_KOR_Vec4Array_vertex[12].y
	#define KOR_PADDING50 g_KOR_Vec4Array_vertex[12].z
	#define KOR_PADDING51 g_KOR_Vec4Array_vertex[12].w
	#define KOR_PADDING52 g_KOR_Vec4Array_vertex[13].x
	#define KOR_PADDING53 g_KOR_Vec4Array_vertex[13].y
	#define KOR_PADDING54 g_KOR_Vec4Array_vertex[13].z
	#define KOR_PADDING55 g_KOR_Vec4Array_vertex[13].w
	#define KOR_PADDING56 g_KOR_Vec4Array_vertex[14].x
	#define KOR_PADDING57 g_KOR_Vec4Array_vertex[14].y
	#define KOR_PADDING58 g_KOR_Vec4Array_vertex[14].z
	#define KOR_PADDING59 g_KOR_Vec4Array_vertex[14].w
	#define KOR_PADDING60 g_KOR_Vec4Array_vertex[15].x
	#define KOR_PADDING61 g_KOR_Vec4Array_vertex[15].y
	#define KOR_PADDING62 g_KOR_Vec4Array_vertex[15].z
	#define KOR_PADDING63 g_KOR_Vec4Array_vertex[15].w
	#define KOR_PADDING64 g_KOR_Vec4Array_vertex[16].x
	#define KOR_PADDING65 g_KOR_Vec4Array_vertex[16].y
	#define KOR_PADDING66 g_KOR_Vec4Array_vertex[16].z
	#define KOR_PADDING67 g_KOR_Vec4Array_vertex[16].w
	#define KOR_PADDING68 g_KOR_Vec4Array_vertex[17].x
	#define KOR_PADDING69 g_KOR_Vec4Array_vertex[17].y
	#define KOR_PADDING70 g_KOR_Vec4Array_vertex[17].z
	#define KOR_PADDING71 g_KOR_Vec4Array_vertex[17].w
	#define KOR_PADDING72 g_KOR_Vec4Array_vertex[18].x
	#define KOR_PADDING73 g_KOR_Vec4Array_vertex[18].y
	#define KOR_PADDING74 g_KOR_Vec4Array_vertex[18].z
	#define KOR_PADDING75 g_KOR_Vec4Array_vertex[18].w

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
vec4 Tinted(sampler2D t, vec2 kor_uv, vec4 tint){
	return korTexture(t, kor_uv) * tint;
}
void main(){
	clipPos = KOR_MATRIX_P_vertex * (KOR_MATRIX_V_vertex * (KOR_MATRIX_W_vertex * vec4(position, 1.0)));
	texCoord = uv;
}

#version 120
#define IN attribute
#define OUT varying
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
	#define KOR_PADDING191 g_KOR_Vec4Array_vertex[1].x
	#define KOR_PADDING192 g_KOR_Vec4Array_vertex[1].y
	#define KOR_PADDING193 g_KOR_Vec4Array_vertex[1].z
	#define KOR_PADDING194 g_KOR_Vec4Array_vertex[1].w
	#define KOR_PADDING195 g_KOR_Vec4Array_vertex[2].x
	#define KOR_PADDING196 g_KOR_Vec4Array_vertex[2].y
	#define KOR_PADDING197 g_KOR_Vec4Array_vertex[2].z
	#define KOR_PADDING198 g_KOR_Vec4Array_vertex[2].w
	#define KOR_PADDING199 g_KOR_Vec4Array_vertex[3].x
	#define KOR_PADDING200 g_KOR_Vec4Array_vertex[3].y
	#define KOR_PADDING201 g_KOR_Vec4Array_vertex[3].z
	#define KOR_PADDING202 g_KOR_Vec4Array_vertex[3].w
	#define KOR_PADDING203 g_KOR_Vec4Array_vertex[4].x
	#define KOR_PADDING204 g_KOR_Vec4Array_vertex[4].y
	#define KOR_PADDING205 g_KOR_Vec4Array_vertex[4].z
	#define KOR_PADDING206 g_KOR_Vec4Array_vertex[4].w
	#define KOR_PADDING207 g_KOR_Vec4Array_vertex[5].x
	#define KOR_PADDING208 g_KOR_Vec4Array_vertex[5].y
	#define KOR_PADDING209 g_KOR_Vec4Array_vertex[5].z
	#define KOR_PADDING210 g_KOR_Vec4Array_vertex[5].w
	#define KOR_PADDING211 g_KOR_Vec4Array_vertex[6].x
	#define KOR_PADDING212 g_KOR_Vec4Array_vertex[6].y
	#define KOR_PADDING213 g_KOR_Vec4Array_vertex[6].z
	#define KOR_PADDING214 g_KOR_Vec4Array_vertex[6].w
	#define KOR_PADDING215 g_KOR_Vec4Array_vertex[7].x
	#define KOR_PADDING216 g_KOR_Vec4Array_vertex[7].y
	#define KOR_PADDING217 g_KOR_Vec4Array_vertex[7].z
	#define KOR_PADDING218 g_KOR_Vec4Array_vertex[7].w
	#define KOR_PADDING219 g_KOR_Vec4Array_vertex[8].x
	#define KOR_PADDING220 g_KOR_Vec4Array_vertex[8].y
	#define KOR_PADDING221 g_KOR_Vec4Array_vertex[8].z
	#define KOR_PADDING222 g_KOR_Vec4Array_vertex[8].w
	#define KOR_PADDING223 g_KOR_Vec4Array_vertex[9].x
	#define KOR_PADDING224 g_KOR_Vec4Array_vertex[9].y
	#define KOR_PADDING225 g_KOR_Vec4Array_vertex[9].z
	#define KOR_PADDING226 g_KOR_Vec4Array_vertex[9].w
	#define KOR_PADDING227 g_KOR_Vec4Array_vertex[10].x
	#define KOR_PADDING228 g_KOR_Vec4Array_vertex[10].y
	#define KOR_PADDING229 g_KOR_Vec4Array_vertex[10].z
	#define KOR_PADDING230 g_KOR_Vec4Array_vertex[10].w
	#define KOR_PADDING231 g_KOR_Vec4Array_vertex[11].x
	#define KOR_PADDING232 g_KOR_Vec4Array_vertex[11].y
	#define KOR_PADDING233 g_KOR_Vec4Array_vertex[11].z
	#define KOR_PADDING234 g_KOR_Vec4Array_vertex[11].w
	#define KOR_PADDING235 g_KOR_Vec4Array_vertex[12].x
	#define KOR_PADDING236 g_KOR_Vec4Array_vertex[12].y
	#define KOR_PADDING237 g_KOR_Vec4Array_vertex[12].z
	#define KOR_PADDING238 g_KOR_Vec4Array_vertex[12].w
	#define KOR_PADDING239 g_KOR_Vec4Array_vertex[13].x
	#define KOR_PADDING240 g_KOR_Vec4Array_vertex[13].y
	#define KOR_PADDING241 g_KOR_Vec4Array_vertex[13].z
	#define KOR_PADDING242 g_KOR_Vec4Array_vertex[13].w
	#define KOR_PADDING243 g_KOR_Vec4Array_vertex[14].x
	#define KOR_PADDING244 g_KOR_Vec4Array_vertex[14].y
	#define KOR_PADDING245 g_KOR_Vec4Array_vertex[14].z
	#define KOR_PADDING246 g_KOR_Vec4Array_vertex[14].w
	#define KOR_PADDING247 g_KOR_Vec4Array_vertex[15].x
	#define KOR_PADDING248 g_KOR_Vec4Array_vertex[15].y
	#define KOR_PADDING249 g_KOR_Vec4Array_vertex[15].z
	#define KOR_PADDING250 g_KOR_Vec4Array_vertex[15].w
	#define KOR_PADDING251 g_KOR_Vec4Array_vertex[16].x
	#define KOR_PADDING252 g_KOR_Vec4Array_vertex[16].y
	#define KOR_PADDING253 g_KOR_Vec4Array_vertex[16].z
	#define KOR_PADDING254 g_KOR_Vec4Array_vertex[16].w
	#define KOR_PADDING255 g_KOR_Vec4Array_vertex[17].x
	#define KOR_PADDING256 g_KOR_Vec4Array_vertex[17].y
	#define KOR_PADDING257 g_KOR_Vec4Array_vertex[17].z
	#define KOR_PADDING258 g_KOR_Vec4Array_vertex[17].w
	#define KOR_PADDING259 g_KOR_Vec4Array_vertex[18].x
	#define KOR_PADDING260 g_KOR_Vec4Array_vertex[18].y
	#define KOR_PADDING261 g_KOR_Vec4Array_vertex[18].z
	#define KOR_PADDING262 g_KOR_Vec4Array_vertex[18].w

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
	return col;
}
vec4 korTextureCube(samplerCube tex, vec3 dir)
{
	vec4 col = textureCubeLod(tex, dir, 0.0);
	return col;
}
vec4 korTextureCubeLOD(samplerCube tex, vec3 dir, float lod)
{
	vec4 col = textureCubeLod(tex, dir, lod);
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
void main(){
	vec4 world = KOR_MATRIX_W_vertex * vec4(position, 1.0);
	worldNormal = (KOR_MATRIX_W_vertex * vec4(normal, 0.0)).xyz;
	viewDir = KOR_CAMERA_POS_vertex.xyz - world.xyz;
	texCoord = uv;
	clipPos = KOR_MATRIX_P_vertex * (KOR_MATRIX_V_vertex * world);
}

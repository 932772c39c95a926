#version 120
#extension GL_EXT_shader_texture_lod : enable
#extension GL_OES_standard_derivatives: enable
#define IN varying
#define texture texture2D
#define NUVL_PLATFORM_KORVANTE
#define NUVL_COLOR_SPACE_IS_LINEAR
#define depth gl_FragColor
uniform vec4 g_KOR_Vec4Array_fragment[30];
	#define KOR_PADDING248 g_KOR_Vec4Array_fragment[0].x
	#define KOR_PADDING249 g_KOR_Vec4Array_fragment[0].y
	#define KOR_PADDING250 g_KOR_Vec4Array_fragment[0].z
	#define KOR_PADDING251 g_KOR_Vec4Array_fragment[0].w
	#define KOR_PADDING252 g_KOR_Vec4Array_fragment[1].x
	#define KOR_PADDING253 g_KOR_Vec4Array_fragment[1].y
	#define KOR_PADDING254 g_KOR_Vec4Array_fragment[1].z
	#define KOR_PADDING255 g_KOR_Vec4Array_fragment[1].w
	#define KOR_PADDING256 g_KOR_Vec4Array_fragment[2].x
	#define KOR_PADDING257 g_KOR_Vec4Array_fragment[2].y
	#define KOR_PADDING258 g_KOR_Vec4Array_fragment[2].z
	#define KOR_PADDING259 g_KOR_Vec4Array_fragment[2].w
	#define KOR_PADDING260 g_KOR_Vec4Array_fragment[3].x
	#define KOR_PADDING261 g_KOR_Vec4Array_fragment[3].y
	#define KOR_PADDING262 g_KOR_Vec4Array_fragment[3].z
	#define KOR_PADDING263 g_KOR_Vec4Array_fragment[3].w
	#define KOR_PADDING264 g_KOR_Vec4Array_fragment[4].x
	#define KOR_PADDING265 g_KOR_Vec4Array_fragment[4].y
	#define KOR_PADDING266 g_KOR_Vec4Array_fragment[4].z
	#define KOR_PADDING267 g_KOR_Vec4Array_fragment[4].w
	#define KOR_PADDING268 g_KOR_Vec4Array_fragment[5].x
	#define KOR_PADDING269 g_KOR_Vec4Array_fragment[5].y
	#define KOR_PADDING270 g_KOR_Vec4Array_fragment[5].z
	#define KOR_PADDING271 g_KOR_Vec4Array_fragment[5].w
	#define KOR_PADDING272 g_KOR_Vec4Array_fragment[6].x
	#define KOR_PADDING273 g_KOR_Vec4Array_fragment[6].y
	#define KOR_PADDING274 g_KOR_Vec4Array_fragment[6].z
	#define KOR_PADDING275 g_KOR_Vec4Array_fragment[6].w
	#define KOR_PADDING276 g_KOR_Vec4Array_fragment[7].x
	#define KOR_PADDING277 g_KOR_Vec4Array_fragment[7].y
	#define KOR_PADDING278 g_KOR_Vec4Array_fragment[7].z
	#define KOR_PADDING279 g_KOR_Vec4Array_fragment[7].w
	#define KOR_PADDING280 g_KOR_Vec4Array_fragment[8].x
	#define KOR_PADDING281 g_KOR_Vec4Array_fragment[8].y
	#define KOR_PADDING282 g_KOR_Vec4Array_fragment[8].z
	#define KOR_PADDING283 g_KOR_Vec4Array_fragment[8].w
	#define KOR_PADDING284 g_KOR_Vec4Array_fragment[9].x
	#define KOR_PADDING285 g_KOR_Vec4Array_fragment[9].y
	#define KOR_PADDING286 g_KOR_Vec4Array_fragment[9].z
	#define KOR_PADDING287 g_KOR_Vec4Array_fragment[9].w
	#define KOR_PADDING288 g_KOR_Vec4Array_fragment[10].x
	#define KOR_PADDING289 g_KOR_Vec4Array_fragment[10].y
	#define KOR_PADDING290 g_KOR_Vec4Array_fragment[10].z
	#define KOR_PADDING291 g_KOR_Vec4Array_fragment[10].w
	#define KOR_PADDING292 g_KOR_Vec4Array_fragment[11].x
	#define KOR_PADDING293 g_KOR_Vec4Array_fragment[11].y
	#define KOR_PADDING294 g_KOR_Vec4Array_fragment[11].z
	#define KOR_PADDING295 g_KOR_Vec4Array_fragment[11].w
	#define KOR_PADDING296 g_KOR_Vec4Array_fragment[12].x
	#define KOR_PADDING297 g_KOR_Vec4Array_fragment[12].y
	#define KOR_PADDING298 g_KOR_Vec4Array_fragment[12].z
	#define KOR_PADDING299 g_KOR_Vec4Array_fragment[12].w
	#define KOR_PADDING300 g_KOR_Vec4Array_fragment[13].x
	#define KOR_PADDING301 g_KOR_Vec4Array_fragment[13].y
	#define KOR_PADDING302 g_KOR_Vec4Array_fragment[13].z
	#define KOR_PADDING303 g_KOR_Vec4Array_fragment[13].w
	#define KOR_PADDING304 g_KOR_Vec4Array_fragment[14].x
	#define KOR_PADDING305 g_KOR_Vec4Array_fragment[14].y
	#define KOR_PADDING306 g_KOR_Vec4Array_fragment[14].z
	#define KOR_PADDING307 g_KOR_Vec4Array_fragment[14].w
	#define KOR_PADDING308 g_KOR_Vec4Array_fragment[15].x
	#define KOR_PADDING309 g_KOR_Vec4Array_fragment[15].y
	#define KOR_PADDING310 g_KOR_Vec4Array_fragment[15].z
	#define KOR_PADDING311 g_KOR_Vec4Array_fragment[15].w
	#define KOR_PADDING312 g_KOR_Vec4Array_fragment[16].x
	#define KOR_PADDING313 g_KOR_Vec4Array_fragment[16].y
	#define KOR_PADDING314 g_KOR_Vec4Array_fragment[16].z
	#define KOR_PADDING315 g_KOR_Vec4Array_fragment[16].w
	#define KOR_PADDING316 g_KOR_Vec4Array_fragment[17].x
	#define KOR_PADDING317 g_KOR_Vec4Array_fragment[17].y
	#define KOR_PADDING318 g_KOR_Vec4Array_fragment[17].z
	#define KOR_PADDING319 g_KOR_Vec4Array_fragment[17].w
	#define KOR_PADDING320 g_KOR_Vec4Array_fragment[18].x
	#define KOR_PADDING321 g_KOR_Vec4Array_fragment[18].y
	#define KOR_PADDING322 g_KOR_Vec4Array_fragment[18].z
	#define KOR_PADDING323 g_KOR_Vec4Array_fragment[18].w
	#define KOR_PADDING324 g_KOR_Vec4Array_fragment[19].x
	#define KOR_PADDING325 g_KOR_Vec4Array_fragment[19].y
	#define KOR_PADDING326 g_KOR_Vec4Array_fragment[19].z
	#define KOR_PADDING327 g_KOR_Vec4Array_fragment[19].w
	#define KOR_PADDING328 g_KOR_Vec4Array_fragment[20].x
	#define KOR_PADDING329 g_KOR_Vec4Array_fragment[20].y
	#define KOR_PADDING330 g_KOR_Vec4Array_fragment[20].z
	#define KOR_PADDING331 g_KOR_Vec4Array_fragment[20].w
	#define KOR_PADDING332 g_KOR_Vec4Array_fragment[21].x
	#define KOR_PADDING333 g_KOR_Vec4Array_fragment[21].y
	#define KOR_PADDING334 g_KOR_Vec4Array_fragment[21].z
	#define KOR_PADDING335 g_KOR_Vec4Array_fragment[21].w
	#define KOR_PADDING336 g_KOR_Vec4Array_fragment[22].x
	#define KOR_PADDING337 g_KOR_Vec4Array_fragment[22].y
	#define KOR_PADDING338 g_KOR_Vec4Array_fragment[22].z
	#define KOR_PADDING339 g_KOR_Vec4Array_fragment[22].w
	#define KOR_PADDING340 g_KOR_Vec4Array_fragment[23].x
	#define KOR_PADDING341 g_KOR_Vec4Array_fragment[23].y
	#define KOR_PADDING342 g_KOR_Vec4Array_fragment[23].z
	#define KOR_PADDING343 g_KOR_Vec4Array_fragment[23].w
	#define KOR_PADDING344 g_KOR_Vec4Array_fragment[24].x
	#define KOR_PADDING345 g_KOR_Vec4Array_fragment[24].y
	#define KOR_PADDING346 g_KOR_Vec4Array_fragment[24].z
	#define KOR_PADDING347 g_KOR_Vec4Array_fragment[24].w
	#define KOR_PADDING348 g_KOR_Vec4Array_fragment[25].x
	#define KOR_PADDING349 g_KOR_Vec4Array_fragment[25].y
	#define KOR_PADDING350 g_KOR_Vec4Array_fragment[25].z
	#define KOR_PADDING351 g_KOR_Vec4Array_fragment[25].w
	#define KOR_PADDING352 g_KOR_Vec4Array_fragment[26].x
	#define KOR_PADDING353 g_KOR_Vec4Array_fragment[26].y
	#define KOR_PADDING354 g_KOR_Vec4Array_fragment[26].z
	#define KOR_PADDING355 g_KOR_Vec4Array_fragment[26].w
	#define KOR_PADDING356 g_KOR_Vec4Array_fragment[27].x
	#define KOR_PADDING357 g_KOR_Vec4Array_fragment[27].y
	#define KOR_PADDING358 g_KOR_Vec4Array_fragment[27].z
	#define KOR_PADDING359 g_KOR_Vec4Array_fragment[27].w
	#define KOR_PADDING360 g_KOR_Vec4Array_fragment[28].x
	#define KOR_PADDING361 g_KOR_Vec4Array_fragment[28].y
	#define KOR_PADDING362 g_KOR_Vec4Array_fragment[28].z
	#define KOR_PADDING363 g_KOR_Vec4Array_fragment[28].w
	#define KOR_PADDING364 g_KOR_Vec4Array_fragment[29].x
	#define KOR_PADDING365 g_KOR_Vec4Array_fragment[29].y
	#define KOR_PADDING366 g_KOR_Vec4Array_fragment[29].z
	#define KOR_PADDING367 g_KOR_Vec4Array_fragment[29].w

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
	vec4 col = textureCube(tex, dir);
	col.r = pow(col.r, 2.2);
	col.g = pow(col.g, 2.2);
	col.b = pow(col.b, 2.2);
	return col;
}
vec4 korTextureCubeLOD(samplerCube tex, vec3 dir, float lod)
{
	vec4 col = textureCubeLodEXT(tex, dir, lod);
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
void main(){
	depth = korLineartoGamma(vec4(0.0));
}

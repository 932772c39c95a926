#version 120
#extension GL_EXT_shader_texture_lod : enable
#extension GL_OES_standard_derivatives: enable
#define IN varying
#define texture texture2D
#define NUVL_PLATFORM_KORVANTE
#define NUVL_COLOR_SPACE_IS_LINEAR
IN vec2 texCoord;
#define color gl_FragColor
uniform vec4 g_KOR_Vec4Array_fragment[30];
	#define _Tint g_KOR_Vec4Array_fragment[0]
	#define KOR_PADDING76 g_KOR_Vec4Array_fragment[1].x
	#define KOR_PADDING77 g_KOR_Vec4Array_fragment[1].y
	#define KOR_PADDING78 g_KOR_Vec4Array_fragment[1].z
	#define KOR_PADDING79 g_KOR_Vec4Array_fragment[1].w
	#define KOR_PADDING80 g_KOR_Vec4Array_fragment[2].x
	#define KOR_PADDING81 g_KOR_Vec4Array_fragment[2].y
	#define KOR_PADDING82 g_KOR_Vec4Array_fragment[2].z
	#define KOR_PADDING83 g_KOR_Vec4Array_fragment[2].w
	#define KOR_PADDING84 g_KOR_Vec4Array_fragment[3].x
	#define KOR_PADDING85 g_KOR_Vec4Array_fragment[3].y
	#define KOR_PADDING86 g_KOR_Vec4Array_fragment[3].z
	#define KOR_PADDING87 g_KOR_Vec4Array_fragment[3].w
	#define KOR_PADDING88 g_KOR_Vec4Array_fragment[4].x
	#define KOR_PADDING89 g_KOR_Vec4Array_fragment[4].y
	#define KOR_PADDING90 g_KOR_Vec4Array_fragment[4].z
	#define KOR_PADDING91 g_KOR_Vec4Array_fragment[4].w
	#define KOR_PADDING92 g_KOR_Vec4Array_fragment[5].x
	#define KOR_PADDING93 g_KOR_Vec4Array_fragment[5].y
	#define KOR_PADDING94 g_KOR_Vec4Array_fragment[5].z
	#define KOR_PADDING95 g_KOR_Vec4Array_fragment[5].w
	#define KOR_PADDING96 g_KOR_Vec4Array_fragment[6].x
	#define KOR_PADDING97 g_KOR_Vec4Array_fragment[6].y
	#define KOR_PADDING98 g_KOR_Vec4Array_fragment[6].z
	#define KOR_PADDING99 g_KOR_Vec4Array_fragment[6].w
	#define KOR_PADDING100 g_KOR_Vec4Array_fragment[7].x
	#define KOR_PADDING101 g_KOR_Vec4Array_fragment[7].y
	#define KOR_PADDING102 g_KOR_Vec4Array_fragment[7].z
	#define KOR_PADDING103 g_KOR_Vec4Array_fragment[7].w
	#define KOR_PADDING104 g_KOR_Vec4Array_fragment[8].x
	#define KOR_PADDING105 g_KOR_Vec4Array_fragment[8].y
	#define KOR_PADDING106 g_KOR_Vec4Array_fragment[8].z
	#define KOR_PADDING107 g_KOR_Vec4Array_fragment[8].w
	#define KOR_PADDING108 g_KOR_Vec4Array_fragment[9].x
	#define KOR_PADDING109 g_KOR_Vec4Array_fragment[9].y
	#define KOR_PADDING110 g_KOR_Vec4Array_fragment[9].z
	#define KOR_PADDING111 g_KOR_Vec4Array_fragment[9].w
	#define KOR_PADDING112 g_KOR_Vec4Array_fragment[10].x
	#define KOR_PADDING113 g_KOR_Vec4Array_fragment[10].y
	#define KOR_PADDING114 g_KOR_Vec4Array_fragment[10].z
	#define KOR_PADDING115 g_KOR_Vec4Array_fragment[10].w
	#define KOR_PADDING116 g_KOR_Vec4Array_fragment[11].x
	#define KOR_PADDING117 g_KOR_Vec4Array_fragment[11].y
	#define KOR_PADDING118 g_KOR_Vec4Array_fragment[11].z
	#define KOR_PADDING119 g_KOR_Vec4Array_fragment[11].w
	#define KOR_PADDING120 g_KOR_Vec4Array_fragment[12].x
	#define KOR_PADDING121 g_KOR_Vec4Array_fragment[12].y
	#define KOR_PADDING122 g_KOR_Vec4Array_fragment[12].z
	#define KOR_PADDING123 g_KOR_Vec4Array_fragment[12].w
	#define KOR_PADDING124 g_KOR_Vec4Array_fragment[13].x
	#define KOR_PADDING125 g_KOR_Vec4Array_fragment[13].y
	#define KOR_PADDING126 g_KOR_Vec4Array_fragment[13].z
	#define KOR_PADDING127 g_KOR_Vec4Array_fragment[13].w
	#define KOR_PADDING128 g_KOR_Vec4Array_fragment[14].x
	#define KOR_PADDING129 g_KOR_Vec4Array_fragment[14].y
	#define KOR_PADDING130 g_KOR_Vec4Array_fragment[14].z
	#define KOR_PADDING131 g_KOR_Vec4Array_fragment[14].w
	#define KOR_PADDING132 g_KOR_Vec4Array_fragment[15].x
	#define KOR_PADDING133 g_KOR_Vec4Array_fragment[15].y
	#define KOR_PADDING134 g_KOR_Vec4Array_fragment[15].z
	#define KOR_PADDING135 g_KOR_Vec4Array_fragment[15].w
	#define KOR_PADDING136 g_KOR_Vec4Array_fragment[16].x
	#define KOR_PADDING137 g_KOR_Vec4Array_fragment[16].y
	#define KOR_PADDING138 g_KOR_Vec4Array_fragment[16].z
	#define KOR_PADDING139 g_KOR_Vec4Array_fragment[16].w
	#define KOR_PADDING140 g_KOR_Vec4Array_fragment[17].x
	#define KOR_PADDING141 g_KOR_Vec4Array_fragment[17].y
	#define KOR_PADDING142 g_KOR_Vec4Array_fragment[17].z
	#define KOR_PADDING143 g_KOR_Vec4Array_fragment[17].w
	#define KOR_PADDING144 g_KOR_Vec4Array_fragment[18].x
	#define KOR_PADDING145 g_KOR_Vec4Array_fragment[18].y
	#define KOR_PADDING146 g_KOR_Vec4Array_fragment[18].z
	#define KOR_PADDING147 g_KOR_Vec4Array_fragment[18].w
	#define KOR_PADDING148 g_KOR_Vec4Array_fragment[19].x
	#define KOR_PADDING149 g_KOR_Vec4Array_fragment[19].y
	#define KOR_PADDING150 g_KOR_Vec4Array_fragment[19].z
	#define KOR_PADDING151 g_KOR_Vec4Array_fragment[19].w
	#define KOR_PADDING152 g_KOR_Vec4Array_fragment[20].x
	#define KOR_PADDING153 g_KOR_Vec4Array_fragment[20].y
	#define KOR_PADDING154 g_KOR_Vec4Array_fragment[20].z
	#define KOR_PADDING155 g_KOR_Vec4Array_fragment[20].w
	#define KOR_PADDING156 g_KOR_Vec4Array_fragment[21].x
	#define KOR_PADDING157 g_KOR_Vec4Array_fragment[21].y
	#define KOR_PADDING158 g_KOR_Vec4Array_fragment[21].z
	#define KOR_PADDING159 g_KOR_Vec4Array_fragment[21].w
	#define KOR_PADDING160 g_KOR_Vec4Array_fragment[22].x
	#define KOR_PADDING161 g_KOR_Vec4Array_fragment[22].y
	#define KOR_PADDING162 g_KOR_Vec4Array_fragment[22].z
	#define KOR_PADDING163 g_KOR_Vec4Array_fragment[22].w
	#define KOR_PADDING164 g_KOR_Vec4Array_fragment[23].x
	#define KOR_PADDING165 g_KOR_Vec4Array_fragment[23].y
	#define KOR_PADDING166 g_KOR_Vec4Array_fragment[23].z
	#define KOR_PADDING167 g_KOR_Vec4Array_fragment[23].w
	#define KOR_PADDING168 g_KOR_Vec4Array_fragment[24].x
	#define KOR_PADDING169 g_KOR_Vec4Array_fragment[24].y
	#define KOR_PADDING170 g_KOR_Vec4Array_fragment[24].z
	#define KOR_PADDING171 g_KOR_Vec4Array_fragment[24].w
	#define KOR_PADDING172 g_KOR_Vec4Array_fragment[25].x
	#define KOR_PADDING173 g_KOR_Vec4Array_fragment[25].y
	#define KOR_PADDING174 g_KOR_Vec4Array_fragment[25].z
	#define KOR_PADDING175 g_KOR_Vec4Array_fragment[25].w
	#define KOR_PADDING176 g_KOR_Vec4Array_fragment[26].x
	#define KOR_PADDING177 g_KOR_Vec4Array_fragment[26].y
	#define KOR_PADDING178 g_KOR_Vec4Array_fragment[26].z
	#define KOR_PADDING179 g_KOR_Vec4Array_fragment[26].w
	#define KOR_PADDING180 g_KOR_Vec4Array_fragment[27].x
	#define KOR_PADDING181 g_KOR_Vec4Array_fragment[27].y
	#define KOR_PADDING182 g_KOR_Vec4Array_fragment[27].z
	#define KOR_PADDING183 g_KOR_Vec4Array_fragment[27].w
	#define KOR_PADDING184 g_KOR_Vec4Array_fragment[28].x
	#define KOR_PADDING185 g_KOR_Vec4Array_fragment[28].y
	#define KOR_PADDING186 g_KOR_Vec4Array_fragment[28].z
	#define KOR_PADDING187 g_KOR_Vec4Array_fragment[28].w
	#define KOR_PADDING188 g_KOR_Vec4Array_fragment[29].x
	#define KOR_PADDING189 g_KOR_Vec4Array_fragment[29].y
	#define KOR_PADDING190 g_KOR_Vec4Array_fragment[29].z
	#define KOR_PADDING191 g_KOR_Vec4Array_fragment[29].w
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
vec4 Tinted(sampler2D t, vec2 uv, vec4 tint){
	return korTexture(t, uv) * tint;
}
void main(){
	color = korLineartoGamma(Tinted(_MainTex, texCoord, _Tint));
}

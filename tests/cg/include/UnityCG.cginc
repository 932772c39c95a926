// Stand-in for the engine's "UnityCG.cginc", for compiling generated
// CGPROGRAM blocks with an HLSL front end. It declares only the engine names
// that the ShaderLab output uses, with the types the output relies on, so a
// block that misuses one of them fails here as it would in the engine.
#ifndef NUVL_STANDIN_UNITYCG
#define NUVL_STANDIN_UNITYCG

// Textures: a declaration makes the texture and its sampler "sampler" + name;
// a function takes both through the ARGS form and a call passes both through
// the PASS form. The plain sampling forms take the level of detail from
// screen-space derivatives, which only a fragment program has; a vertex
// program must use the _LOD forms.
#define UNITY_DECLARE_TEX2D(tex) Texture2D tex; SamplerState sampler##tex
#define UNITY_ARGS_TEX2D(tex) Texture2D tex, SamplerState sampler##tex
#define UNITY_PASS_TEX2D(tex) tex, sampler##tex
#define UNITY_SAMPLE_TEX2D(tex, coord) tex.SampleGrad(sampler##tex, coord, ddx(coord), ddy(coord))
#define UNITY_SAMPLE_TEX2D_LOD(tex, coord, lod) tex.SampleLevel(sampler##tex, coord, lod)

#define UNITY_DECLARE_TEXCUBE(tex) TextureCube tex; SamplerState sampler##tex
#define UNITY_ARGS_TEXCUBE(tex) TextureCube tex, SamplerState sampler##tex
#define UNITY_PASS_TEXCUBE(tex) tex, sampler##tex
#define UNITY_SAMPLE_TEXCUBE(tex, coord) tex.SampleGrad(sampler##tex, coord, ddx(coord), ddy(coord))
#define UNITY_SAMPLE_TEXCUBE_LOD(tex, coord, lod) tex.SampleLevel(sampler##tex, coord, lod)

// Transforms and camera.
float4x4 unity_ObjectToWorld;
float4x4 unity_WorldToObject;
float4x4 unity_CameraToWorld;
float4x4 unity_CameraInvProjection;
float4x4 unity_WorldToShadow[4];
float4x4 UNITY_MATRIX_V;
float4x4 UNITY_MATRIX_P;
float3 _WorldSpaceCameraPos;

// Time: t/20, t, 2t, 3t.
float4 _Time;

// Main light, lightmap and reflection probe.
float4 _WorldSpaceLightPos0;
UNITY_DECLARE_TEX2D(unity_Lightmap);
float4 unity_LightmapST;
UNITY_DECLARE_TEXCUBE(unity_SpecCube0);
#define UNITY_SPECCUBE_LOD_STEPS 6

// Screen position of a clip-space position, to be divided by w.
float4 ComputeScreenPos(float4 clipPos)
{
    float4 o = clipPos * 0.5;
    o.xy = float2(o.x, -o.y) + o.w;
    o.zw = clipPos.zw;
    return o;
}

#endif

// Stand-in for the engine's "AutoLight.cginc" (see UnityCG.cginc here).
#ifndef NUVL_STANDIN_AUTOLIGHT
#define NUVL_STANDIN_AUTOLIGHT

#include "UnityCG.cginc"

// The screen-space shadow map exists only in the variants that receive it.
#ifdef SHADOWS_SCREEN
Texture2D _ShadowMapTexture;
SamplerState sampler_ShadowMapTexture;

float unitySampleShadow(float4 shadowCoord)
{
    return _ShadowMapTexture.SampleLevel(sampler_ShadowMapTexture, shadowCoord.xy / shadowCoord.w, 0).r;
}
#endif

#endif

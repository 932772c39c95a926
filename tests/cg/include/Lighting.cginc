// Stand-in for the engine's "Lighting.cginc" (see UnityCG.cginc here).
#ifndef NUVL_STANDIN_LIGHTING
#define NUVL_STANDIN_LIGHTING

#include "UnityCG.cginc"

// Colour of the main light.
float4 _LightColor0;

#endif

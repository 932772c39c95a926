#pragma once

#include <string>

// The Cg text of the engine's platform functions for the Unity target, put
// into every pass's CGPROGRAM block. Each piece starts with a line break and
// ends with a line break and one TAB; function headers and braces stand at two
// TABs, statements further in.
namespace shaderlablib {

// korMod, korUpdateMatrix (the printer's column write), korInverse (the
// language's inverse), korCalcLightMapUV, korGammatoLinear, korLineartoGamma:
// in every pass.
extern const char Source[];
// korCalcShadowCoord, korCalcShadowAttenuation: passes with a shadow map.
extern const char ShadowSource[];
// korCalcInstanceWorldMatrix, korCalcInstanceUVScaleOffset,
// korCalcInstanceDiffuseColor: passes with instance data.
extern const char InstanceDataSource[];
// korCalcSkinMatrix: passes with skinned-mesh animation.
extern const char SkinMeshAnimSource[];

// Appends Source, then each switched-on piece in the order shadow, instancing,
// skinning. What `out` held before stays in front.
void GetPlatformLibSource(std::string& out, bool shadow, bool instancing, bool skinning);

}  // namespace shaderlablib

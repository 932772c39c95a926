#pragma once

#include <string>

#include "common/Export.h"

// The Cg text of the engine's platform functions for the Unity target, put
// into every pass's CGPROGRAM block. Each piece starts with a line break and
// ends with a line break and one TAB; function headers and braces stand at two
// TABs, statements further in.
namespace shaderlablib {

// korMod, korUpdateMatrix (the printer's column write), korInverse (the
// language's inverse), korCalcLightMapUV, korGammatoLinear, korLineartoGamma:
// in every pass.
NUVL_API extern const char Source[];
// korCalcShadowCoord, korCalcShadowAttenuation: passes with a shadow map.
NUVL_API extern const char ShadowSource[];
// korCalcInstanceWorldMatrix, korCalcInstanceUVScaleOffset,
// korCalcInstanceDiffuseColor: passes with instance data.
NUVL_API extern const char InstanceDataSource[];
// korCalcSkinMatrix: passes with skinned-mesh animation.
NUVL_API extern const char SkinMeshAnimSource[];

// Appends Source, then each switched-on piece in the order shadow, instancing,
// skinning. What `out` held before stays in front.
NUVL_API void GetPlatformLibSource(std::string& out, bool shadow, bool instancing, bool skinning);

}  // namespace shaderlablib

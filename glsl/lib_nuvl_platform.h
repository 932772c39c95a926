#pragma once

#include <string>
#include <vector>

#include "common/EngineTypes.h"
#include "common/Export.h"
#include "compiler/CCommonCompileParam.h"

namespace graphgl {
class CGraph;
}

// The GLSL text of the engine's platform functions, appended to every
// generated GLSL stage after its uniform section. Each constant piece starts
// with a line break. A null device stands for the GLSL 4.30 target.
namespace nuvllib {

// korGammatoLinear, korLineartoGamma: every stage.
NUVL_API extern const char CommonSource[];
// korCalcLightMapUV: every vertex stage.
NUVL_API extern const char VertCommonSource[];
// korCalcLightMapUV: every fragment stage (the vertex piece's text itself).
NUVL_API extern const char* const FragCommonSource;
// korCalcShadowCoord: vertex stages of shadow passes.
NUVL_API extern const char VertShadowSource[];
// korCalcShadowAttenuation: fragment stages of shadow passes, per target.
NUVL_API extern const char FragShadowSourceWebGL10[];
NUVL_API extern const char FragShadowSourceWebGL20[];
// korFetchElement, per target: vertex stages of instancing passes.
NUVL_API extern const char InstanceDataSourceWebGL10[];
NUVL_API extern const char InstanceDataSourceWebGL20[];
// korFetchScalarNo16BytesAligned, korFetchMat4 and the instance-data reads.
NUVL_API extern const char InstanceDataSourceCommon[];
// korGetMatrixFromDualQuaternion, korCalcSkinMatrix: skinning passes.
NUVL_API extern const char SkinMeshAnimSource[];
// korInverse for mat2, mat3 and mat4: both stages of the WebGL 1.0 target,
// last in the library.
NUVL_API extern const char InverseSourceWebGL10[];

// korTexture, korTextureCube and korTextureCubeLOD for the device's target,
// the stage and the colour space: in the linear colour space each read is
// raised to the power 2.2 per colour channel. The vertex stage's cube reads
// take level 0 or the given level.
NUVL_API std::string CreateTextureSource(graphgl::CGraph* device, gcommon::EShaderStage stage,
                                         gcommon::EColorSpace colorSpace);

// Appends the platform library of one stage to `out`; never clears it. A
// stage other than vertex and fragment gets the shadow macro, the common
// piece and korTexture only.
NUVL_API void GetPlatformLibSource(std::string& out, graphgl::CGraph* device, bool useShadow,
                                   gcommon::EShaderStage stage, gcommon::EShadowType shadowType,
                                   bool useInstancing, bool useSkinning, gcommon::EColorSpace colorSpace);

// Whether some stage's platform library defines a function of this name.
NUVL_API bool IsPlatformFunction(const std::string& name);
// The names of every function that some stage's library defines on some
// target, each once.
NUVL_API std::vector<std::string> PlatformFunctionNames();
// Whether the library that GetPlatformLibSource appends for this device,
// stage and these switches defines a function of this name; without a
// device, for the GLSL 4.30 target.
NUVL_API bool DefinesPlatformFunction(const std::string& name, graphgl::CGraph* device,
                                      gcommon::EShaderStage stage, bool useShadow, bool useInstancing,
                                      bool useSkinning);
NUVL_API bool DefinesPlatformFunction(const std::string& name, gcommon::EShaderStage stage, bool useShadow,
                                      bool useInstancing, bool useSkinning);

}  // namespace nuvllib

/*
 * Supplies NUVL text that scales, then offsets a UV: 0.5 with scale 2 and offset 0.1 gives 1.1.
 */
#include "corelib/lib_nuvl_texture.h"

namespace nuvllib_texture {

const char* GetSource() {
    return R"(
#version 1

nuvllib "NUVLCore/Texture"
{
	vec2 korCalcUVTransform(vec2 SrcUV, vec4 TexST)
	{
		return SrcUV.xy * TexST.xy + TexST.zw;
	}
}
)";
}

}  // namespace nuvllib_texture

#pragma once

// A shader that takes one function from a host library, for the tests of how
// host libraries are registered: several libraries may declare its name, and
// the one kept shows in the text by the value that its function returns.

#include <string>

#include "support/LibraryText.h"

namespace testsupport {

// A shader whose fragment stage includes "Shared/Lib" and colours with its Pick().
inline constexpr char kPickShader[] = R"(#version 1
nuvl "Pick"
{
pass Geometry_Opaque
{
attribute { vec3 position : VS_POSITION; }
output vertex { vec4 clipPos : VS_OUT_POSITION; }
shader vertex { void main() { clipPos = vec4(position, 1.0); } }
output fragment { vec4 color : FS_COLOR; }
shader fragment
{
#include "Shared/Lib"
void main() { color = vec4(Pick()); }
}
}
}
)";

// A library declared as "Shared/Lib" whose Pick() returns `value` («return 1.5;» in the output).
inline std::string PickLibrary(const std::string& value) {
    return LibraryText("float Pick() { return " + value + "; }", "Shared/Lib");
}

}  // namespace testsupport

// Compiling and linking GLSL stages in the current context, with the driver's
// info logs.
#pragma once

#include <functional>
#include <string>

#include "gl/GLFunctions.h"

namespace gltest {

// Compiles one stage (GL_VERTEX_SHADER or GL_FRAGMENT_SHADER); the shader object, or 0 after a failed
// compile. `log` receives the driver's info log either way.
GLuint CompileStage(const SGLFunctions& gl, GLenum type, const std::string& text, std::string& log);

// Links the two stages into a program after `beforeLink` (for bindings that must precede the link) has
// run on it; the program, or 0 after a failed link with the driver's log in `log`. The stages are
// deleted either way.
GLuint LinkProgram(const SGLFunctions& gl, GLuint vertex, GLuint fragment,
                   const std::function<void(GLuint)>& beforeLink, std::string& log);

}  // namespace gltest

/*
 * Turns GLSL text into shader objects and joins two of them into a program, always reading the
 * info log before a failed object is deleted. Callers pass the results of two CompileStage calls
 * to LinkProgram, which takes over both shaders.
 */
#include "gl/GLProgram.h"

#include <vector>

namespace gltest {

namespace {

// The info log of a shader or program object, read through the matching pair of calls.
template <class GetIv, class GetLog>
std::string InfoLog(GetIv getIv, GetLog getLog, GLuint object) {
    GLint length = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &length);
    // The extra element keeps the buffer non-empty: a length of 0 still gives one '\0', and the
    // result is an empty string.
    std::vector<GLchar> buffer(static_cast<std::size_t>(length) + 1, '\0');
    getLog(object, static_cast<GLsizei>(buffer.size()), nullptr, buffer.data());
    return buffer.data();
}

}  // namespace

GLuint CompileStage(const SGLFunctions& gl, GLenum type, const std::string& text, std::string& log) {
    const GLuint shader = gl.CreateShader(type);
    const GLchar* source = text.c_str();
    const GLint length = static_cast<GLint>(text.size());
    gl.ShaderSource(shader, 1, &source, &length);
    gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    log = InfoLog(gl.GetShaderiv, gl.GetShaderInfoLog, shader);
    if (compiled != GL_TRUE) {
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram(const SGLFunctions& gl, GLuint vertex, GLuint fragment,
                   const std::function<void(GLuint)>& beforeLink, std::string& log) {
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    if (beforeLink) {
        beforeLink(program);
    }
    gl.LinkProgram(program);
    // GL only marks an attached shader for deletion, so the program keeps both stages until it is
    // deleted itself. Doing this before the status check covers success and failure alike.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    log = InfoLog(gl.GetProgramiv, gl.GetProgramInfoLog, program);
    if (linked != GL_TRUE) {
        gl.DeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace gltest

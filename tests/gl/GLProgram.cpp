#include "gl/GLProgram.h"

#include <sstream>
#include <vector>

namespace gltest {

GLuint CompileStage(const SGLFunctions& gl, GLenum type, const std::string& text, std::string& log) {
    const GLuint shader = gl.CreateShader(type);
    const GLchar* source = text.c_str();
    const GLint length = static_cast<GLint>(text.size());
    gl.ShaderSource(shader, 1, &source, &length);
    gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    GLint logLength = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    std::vector<GLchar> buffer(static_cast<std::size_t>(logLength) + 1, '\0');
    gl.GetShaderInfoLog(shader, static_cast<GLsizei>(buffer.size()), nullptr, buffer.data());
    log = buffer.data();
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
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    GLint logLength = 0;
    gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    std::vector<GLchar> buffer(static_cast<std::size_t>(logLength) + 1, '\0');
    gl.GetProgramInfoLog(program, static_cast<GLsizei>(buffer.size()), nullptr, buffer.data());
    log = buffer.data();
    if (linked != GL_TRUE) {
        gl.DeleteProgram(program);
        return 0;
    }
    return program;
}

std::string Numbered(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    int number = 1;
    for (std::string line; std::getline(in, line); ++number) {
        out += std::to_string(number) + ":" + line + "\n";
    }
    return out;
}

}  // namespace gltest

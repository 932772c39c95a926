// An OpenGL context of Mesa's software driver, llvmpipe, reached through EGL
// without a window: the surfaceless platform, a context made current with no
// surface, and rendering only into framebuffer objects.
#pragma once

#include <EGL/egl.h>

#include <string>

#include "gl/GLFunctions.h"

namespace gltest {

enum class EContextApi {
    GL43Core,  // desktop OpenGL 4.3, core profile
    GLES20,    // OpenGL ES 2.0
};

class CEGLContext {
public:
    // Opens the display, creates the context and makes it current; Failure() says why when that fails.
    explicit CEGLContext(EContextApi api);
    ~CEGLContext();

    CEGLContext(const CEGLContext&) = delete;
    CEGLContext& operator=(const CEGLContext&) = delete;

    // Empty when the context is current and its entry points are loaded.
    const std::string& Failure() const { return failure_; }
    const SGLFunctions& GL() const { return gl_; }
    // GL_RENDERER and GL_VERSION, for messages.
    std::string Describe() const;

private:
    bool Create(EContextApi api);

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    SGLFunctions gl_;
    std::string failure_;
};

}  // namespace gltest

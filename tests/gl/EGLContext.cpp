/*
 * Opens an OpenGL 4.3 core or OpenGL ES 2.0 context on Mesa's software driver without a window.
 * The constructor sets the driver's environment and runs Create, which goes from display to API,
 * config, context and function table, and stops at the first step that fails with the reason in
 * failure_. The display and context handles record how far it got, and the destructor releases
 * just that much.
 */
#include "gl/EGLContext.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gltest {

namespace {

// Matches whole names in a space-separated list. A plain substring search would find EGL_KHR_image
// inside EGL_KHR_image_base; here the match must be bounded by spaces or the ends of the list. A
// null list counts as empty.
bool HasExtension(const char* list, const char* name) {
    if (list == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

// eglGetError reports on the most recent EGL call of the thread, so this has to run before any
// other EGL call follows the failed one.
std::string EGLError(const char* call) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(call) + " failed with EGL error " + code;
}

}  // namespace

CEGLContext::CEGLContext(EContextApi api) {
    // The software driver on the surfaceless platform, whatever hardware or display the machine has.
    setenv("EGL_PLATFORM", "surfaceless", 1);
    // These are set before Create makes its first EGL call, so that they are in place when the
    // driver is chosen. They replace existing values and stay set for the whole process.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    if (!Create(api)) {
        failure_ += " (Debian packages libegl-mesa0, libgl1-mesa-dri)";
    }
}

bool CEGLContext::Create(EContextApi api) {
    // Without a display, the query lists the client extensions, which tell whether the surfaceless
    // platform can be asked for at all. The display's own list is queried after eglInitialize.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        failure_ = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return false;
    }
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        failure_ = "EGL has no eglGetPlatformDisplayEXT";
        return false;
    }
    display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY || eglInitialize(display_, nullptr, nullptr) != EGL_TRUE) {
        // Resets the handle so that the destructor does not terminate a display that was never
        // initialised.
        display_ = EGL_NO_DISPLAY;
        failure_ = EGLError("eglInitialize of the surfaceless display");
        return false;
    }
    const char* extensions = eglQueryString(display_, EGL_EXTENSIONS);
    if (!HasExtension(extensions, "EGL_KHR_surfaceless_context")) {
        failure_ =
            "the display cannot make a context current without a surface (EGL_KHR_surfaceless_context)";
        return false;
    }
    const bool core = api == EContextApi::GL43Core;
    // eglCreateContext makes a context for the API bound to the thread, so the binding must come
    // before it.
    if (eglBindAPI(core ? EGL_OPENGL_API : EGL_OPENGL_ES_API) != EGL_TRUE) {
        failure_ = EGLError("eglBindAPI");
        return false;
    }
    // Rendering goes to framebuffer objects only, so any config of the API will do; without one the
    // context is made with no config at all.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, core ? EGL_OPENGL_BIT : EGL_OPENGL_ES2_BIT,
                                       EGL_NONE};
    EGLConfig config = EGL_NO_CONFIG_KHR;
    EGLint configs = 0;
    // The call can succeed and still find no config, hence the check of the count as well.
    if (eglChooseConfig(display_, configAttributes, &config, 1, &configs) != EGL_TRUE || configs < 1) {
        if (!HasExtension(extensions, "EGL_KHR_no_config_context")) {
            failure_ = "no EGL config renders with the API, and the display has no EGL_KHR_no_config_context";
            return false;
        }
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint coreAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     4,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    const EGLint esAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, core ? coreAttributes : esAttributes);
    if (context_ == EGL_NO_CONTEXT) {
        failure_ =
            EGLError(core ? "eglCreateContext of OpenGL 4.3 core" : "eglCreateContext of OpenGL ES 2.0");
        return false;
    }
    // The function table is loaded and the renderer is queried through the current context, so
    // this comes before both.
    if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE) {
        failure_ = EGLError("eglMakeCurrent without a surface");
        return false;
    }
    std::string missing;
    if (!gl_.Load(eglGetProcAddress, core, missing)) {
        failure_ = "the context has no " + missing;
        return false;
    }
    const auto* renderer = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
    // The environment only asks for the software driver; the renderer string shows which one was
    // obtained. Another driver counts as a failure even though the context works.
    if (renderer == nullptr || std::strstr(renderer, "llvmpipe") == nullptr) {
        failure_ = "the context is not Mesa's llvmpipe but " + Describe();
        return false;
    }
    return true;
}

// Copes with a Create that stopped at any step. The context is released from the thread first,
// because destroying a current one is put off until it is no longer current.
CEGLContext::~CEGLContext() {
    if (display_ == EGL_NO_DISPLAY) {
        return;
    }
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) {
        eglDestroyContext(display_, context_);
    }
    eglTerminate(display_);
}

// Create also calls this for its failure message. The function pointer is null until the table is
// loaded, and a null string from the driver is shown as a question mark.
std::string CEGLContext::Describe() const {
    if (gl_.GetString == nullptr) {
        return "(no context)";
    }
    const auto* renderer = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    return std::string(renderer != nullptr ? renderer : "?") + ", " + (version != nullptr ? version : "?");
}

}  // namespace gltest

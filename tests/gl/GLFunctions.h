// The OpenGL entry points the driver tests call, looked up at run time through
// the context's loader, so that the tests link only libEGL. The first group
// exists in OpenGL ES 2.0 as well as in OpenGL 4.3 core; the second is used in
// the core context only.
#pragma once

#include <GL/glcorearb.h>

#include <string>

namespace gltest {

// Each row pairs a pointer type with the function's name without its "gl" prefix, and X decides
// what a row becomes. X(PFNGLGETERRORPROC, GetError) turns into the member `PFNGLGETERRORPROC
// GetError = nullptr;` in SGLFunctions and into a lookup of "glGetError" in Load, so one added row
// both declares and loads a function. Load looks this group up for either kind of context, and a
// name that the ES 2.0 loader answers with null would make loading fail there.
#define NUVL_GL_COMMON_FUNCTIONS(X)                  \
    X(PFNGLGETSTRINGPROC, GetString)                 \
    X(PFNGLGETERRORPROC, GetError)                   \
    X(PFNGLCREATESHADERPROC, CreateShader)           \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)           \
    X(PFNGLCOMPILESHADERPROC, CompileShader)         \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)             \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)   \
    X(PFNGLDELETESHADERPROC, DeleteShader)           \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)         \
    X(PFNGLATTACHSHADERPROC, AttachShader)           \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)             \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)           \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog) \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)

// Rows are grouped by where the tests use them, not by where they exist: UseProgram and DrawArrays
// are also part of OpenGL ES 2.0. When Load runs without `core` these members stay null in a fresh
// table, so a call through one of them would be a call through a null pointer. A function that
// code for the ES context starts to use has to move to the common list.
#define NUVL_GL_CORE_FUNCTIONS(X)                                  \
    X(PFNGLBINDFRAGDATALOCATIONPROC, BindFragDataLocation)         \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                             \
    X(PFNGLGETACTIVEUNIFORMPROC, GetActiveUniform)                 \
    X(PFNGLGETACTIVEUNIFORMSIVPROC, GetActiveUniformsiv)           \
    X(PFNGLGETACTIVEUNIFORMBLOCKIVPROC, GetActiveUniformBlockiv)   \
    X(PFNGLUNIFORMBLOCKBINDINGPROC, UniformBlockBinding)           \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)             \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                               \
    X(PFNGLUNIFORM1FVPROC, Uniform1fv)                             \
    X(PFNGLUNIFORM2FVPROC, Uniform2fv)                             \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                             \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                             \
    X(PFNGLUNIFORMMATRIX2FVPROC, UniformMatrix2fv)                 \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                 \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                 \
    X(PFNGLGETACTIVEATTRIBPROC, GetActiveAttrib)                   \
    X(PFNGLGETATTRIBLOCATIONPROC, GetAttribLocation)               \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                             \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                             \
    X(PFNGLBUFFERDATAPROC, BufferData)                             \
    X(PFNGLBINDBUFFERBASEPROC, BindBufferBase)                     \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                       \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                   \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)             \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)   \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray) \
    X(PFNGLGENTEXTURESPROC, GenTextures)                           \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                           \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                             \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                       \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                       \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                     \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                   \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                   \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)         \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)     \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                           \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)             \
    X(PFNGLVIEWPORTPROC, Viewport)                                 \
    X(PFNGLCLEARBUFFERFVPROC, ClearBufferfv)                       \
    X(PFNGLENABLEPROC, Enable)                                     \
    X(PFNGLDISABLEPROC, Disable)                                   \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                               \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                             \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                             \
    X(PFNGLREADPIXELSPROC, ReadPixels)

// A plain table of function pointers, one for each row of the two lists, so that
// `gl.CreateShader(type)` reads like the GL call it makes. A fresh table holds only null pointers
// and is usable after Load has returned true; after a false return it may be partly filled.
struct SGLFunctions {
// The null default tells an entry point that was not looked up from a loaded one. The macro is
// undefined again after its two uses because this header is included by other files.
#define NUVL_GL_MEMBER(type, name) type name = nullptr;
    // Both groups are declared whatever the context, so the struct has one layout and one type for
    // desktop GL and ES.
    NUVL_GL_COMMON_FUNCTIONS(NUVL_GL_MEMBER)
    NUVL_GL_CORE_FUNCTIONS(NUVL_GL_MEMBER)
#undef NUVL_GL_MEMBER

    // Looks every entry point up with `lookup` (the common group always, the core group when `core` is
    // set); false with the first missing name in `missing`.
    bool Load(void (*(*lookup)(const char*))(), bool core, std::string& missing);
};

}  // namespace gltest

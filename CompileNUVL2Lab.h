/* The plain C entry of libNUVLCompiler: CompileNUVL2Lab compiles one NUVL
 * shader, together with the built-in core libraries and the host's own
 * libraries, into Unity ShaderLab text, and reports through a log buffer that
 * the host owns. A C or C++ host includes this header; what a host must know
 * beyond the parameters (lifetime of the result, threads, standard output,
 * limits, stack) is in library.h. */
#ifndef NUVL_COMPILE_NUVL2LAB_H
#define NUVL_COMPILE_NUVL2LAB_H

#include <stdbool.h>

#include "common/Export.h"

#ifdef __cplusplus
#define NUVL_NOEXCEPT noexcept
extern "C" {
#else
#define NUVL_NOEXCEPT
#endif

/* source, shaderName        the shader text and the name under which it is compiled (the name starts
 *                           every message of the shader's compilation and stands in a generation-error
 *                           message)
 * libSources, libNames      libCount library texts and the names under which they are passed; a name
 *                           given twice keeps the text of its first occurrence; libCount 0 or less means
 *                           none
 * logBuffer, logBufferSize  the host's buffer for the one log message of the call; the message is copied
 *                           whole and zero-terminated, or not at all
 * logLength                 receives the message's length plus one, only when the message is copied
 * logWritten                receives 1 when the message was copied, 0 when it was not
 * succeeded                 false from the start of the call, true only when ShaderLab text is returned
 *
 * The result is never null: the ShaderLab text on success, an empty text otherwise. An empty shader text
 * returns at once: no log message, logWritten and logLength untouched. */
NUVL_API const char* CompileNUVL2Lab(const char* source, const char* shaderName, const char** libSources,
                                     const char** libNames, int libCount, char* logBuffer, int logBufferSize,
                                     int* logLength, int* logWritten, bool* succeeded) NUVL_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif

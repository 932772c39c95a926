// The exported entry of the library: CompileNUVL2Lab compiles one NUVL shader,
// together with the built-in core libraries and the host's own libraries, into
// Unity ShaderLab text, and reports through a log buffer that the host owns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler/CShaderCompiler.h"

#if defined(__GNUC__)
#define NUVL_EXPORT __attribute__((visibility("default")))
#else
#define NUVL_EXPORT
#endif

// Compiles one shader text into ShaderLab text.
//
// source, shaderName       the shader text and the name under which it is compiled (the name starts every
//                          message of the shader's compilation and stands in a generation-error message)
// libSources, libNames     libCount library texts and the names under which they are passed; a name given
//                          twice keeps the text of its first occurrence; libCount 0 or less means none
// logBuffer, logBufferSize the host's buffer for the one log message of the call; the message is copied whole
//                          and zero-terminated, or not at all
// logLength                receives the message's length plus one, only when the message is copied
// logWritten               receives 1 when the message was copied, 0 when it was not
// succeeded                false from the start of the call, true only when ShaderLab text is returned
//
// An empty shader text returns at once: no log message, logWritten and logLength untouched.
//
// The result is never null: the ShaderLab text on success, an empty text otherwise. It lives in storage
// owned by the calling thread and stays valid until the next call of CompileNUVL2Lab on the same thread;
// the host never frees it. Calls from different threads do not disturb one another.
//
// A null pointer where a text is expected (source, shaderName, libSources, libNames or one of their first
// libCount entries) is taken as an empty text; a null logLength, logWritten or succeeded is not written.
// No exception leaves the call: a failure thrown anywhere below it (memory exhaustion, a number out of
// range) ends the call as a failure with a log message that names the problem.
extern "C" NUVL_EXPORT const char* CompileNUVL2Lab(const char* source, const char* shaderName,
                                                   const char** libSources, const char** libNames,
                                                   int libCount, char* logBuffer, int logBufferSize,
                                                   int* logLength, int* logWritten, bool* succeeded) noexcept;

// Compiles one shader text under the compile name. On success stores the shader descriptor and returns
// true. A compile error appends "[ShaderCompileError] " and the compiler's messages to the log; a text that
// is a library file fails without a message. The descriptor is written only on success.
bool Compile(const std::vector<std::uint8_t>& shaderBytes, const std::string& compileName,
             std::shared_ptr<shaderengine::SAstNUVLDescriptor>& descriptor, std::string& log);

// Compiles one library text under the compile name. On success stores the library descriptor and returns
// true. A compile error writes "[ShaderCompileError] shader: <compile name>.\n" to standard output and
// appends the compiler's messages to the log; a text that is a shader file fails without a message.
bool CompileLib(const std::string& libraryText, const std::string& compileName,
                std::shared_ptr<shaderengine::SAstNUVLLibDescriptor>& descriptor, std::string& log);

// Copies the message into the buffer whole or not at all. It is copied when the buffer is not null, the
// size is not 0 and the message's length plus one is at most the size; then the length plus one goes to
// lengthOut (when not null), the rest of the buffer is zero-filled and the result is 1. Otherwise nothing
// is written and the result is 0.
std::int32_t OutputLog(const std::string& message, char* buffer, std::int32_t bufferSize,
                       std::int32_t* lengthOut);

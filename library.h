// The exported entry of the library for C++ hosts: CompileNUVL2Lab (declared in CompileNUVL2Lab.h, which a
// C host includes instead) compiles one NUVL shader, together with the built-in core libraries and the
// host's own libraries, into Unity ShaderLab text, and reports through a log buffer that the host owns.
// Below it, the three functions that the entry is made of.
//
// What a host must know:
//
// - The returned text. Never null: the ShaderLab text on success, an empty text otherwise. It lives in
//   storage owned by the calling thread and stays valid until the next call of CompileNUVL2Lab on the
//   same thread; the host never frees it. Each thread keeps its last result until the thread exits.
// - Threads. Calls from different threads do not disturb one another. What calls share is read-only and
//   never changes: the built-in core libraries, compiled by the first call that needs them (nothing is
//   done while the library loads), the vocabulary tables and the fixed rows of the function-name mappers,
//   each built once and then only read, without a lock. The shader and the host's libraries are compiled
//   anew by every call.
// - Standard output. The library writes one line there when a library text (a core library or one of the
//   host's) fails to compile: «[ShaderCompileError] shader: <name>.\n», the name under which it was
//   passed. Nothing else is ever written to standard output or standard error.
// - Null pointers. A null pointer where a text is expected (source, shaderName, libSources, libNames or
//   one of their first libCount entries) is taken as an empty text; a null logLength, logWritten or
//   succeeded is not written.
// - Failures. No exception leaves the call: a failure thrown anywhere below it (memory exhaustion, a
//   number out of range) ends the call as a failure with a log message that names the problem.
// - Limits. Untrusted text cannot exhaust the stack or the memory:
//   - a text (shader or library) of more than 2^31 - 1 bytes is refused with a compile error
//     (shaderengine::CShaderCompiler::kMaxTextLength);
//   - statements and expressions nest at most 200 levels, and no syntax tree is higher
//     (shaderengine::CShaderParser::kMaxNestingDepth);
//   - macro expansion copies at most 1,000,000 nodes in one compilation
//     (shaderengine::CShaderParser::kMacroExpansionBudget);
//   - a text has at most 1,000,000 tokens, line breaks included
//     (shaderengine::CShaderTokenizer::kMaxTokens), and its syntax tree at most 1,000,000 nodes besides
//     the copies of macro expansion (shaderengine::CShaderParser::kMaxSyntaxNodes): the compilation of
//     one text holds at most about 500 MiB beyond copies of the text;
//   - the program text of one ShaderLab generation is at most 64 MiB
//     (shaderengine::CShaderLabGenerator::kProgramTextBudget).
//   Each limit ends the call as an ordinary failure with a message that names it.
// - Stack. Within these limits a call needs at most 1 MiB of stack in an optimised build (-O2), so it
//   may run on a host thread with a small stack; a build with sanitizers or without optimisation needs up
//   to 16 MiB.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CompileNUVL2Lab.h"
#include "common/Export.h"
#include "compiler/CShaderCompiler.h"

// Compiles one shader text under the compile name. On success stores the shader descriptor and returns
// true. A compile error appends "[ShaderCompileError] " and the compiler's messages to the log; a text that
// is a library file fails without a message. The descriptor is written only on success.
NUVL_API bool Compile(const std::vector<std::uint8_t>& shaderBytes, const std::string& compileName,
                      std::shared_ptr<shaderengine::SAstNUVLDescriptor>& descriptor, std::string& log);

// Compiles one library text under the compile name. On success stores the library descriptor and returns
// true. A compile error writes "[ShaderCompileError] shader: <compile name>.\n" to standard output and
// appends the compiler's messages to the log; a text that is a shader file fails without a message.
NUVL_API bool CompileLib(const std::string& libraryText, const std::string& compileName,
                         std::shared_ptr<shaderengine::SAstNUVLLibDescriptor>& descriptor, std::string& log);

// Copies the message into the buffer whole or not at all. It is copied when the buffer is not null, the
// size is not 0 and the message's length plus one is at most the size; then the length plus one goes to
// lengthOut (when not null), the rest of the buffer is zero-filled and the result is 1. Otherwise nothing
// is written and the result is 0.
NUVL_API std::int32_t OutputLog(const std::string& message, char* buffer, std::int32_t bufferSize,
                                std::int32_t* lengthOut);

#include "library.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <new>
#include <stdexcept>
#include <utility>

#include "compiler/CCommonCompileParam.h"
#include "corelib/nuvl_corelib.h"
#include "graphics/CGraph.h"
#include "shaderlab/CShaderLabGenerator.h"

using shaderengine::CShaderCompiler;
using shaderengine::CShaderLabGenerator;
using shaderengine::ENUVLFileType;
using shaderengine::SAstNUVLDescriptor;
using shaderengine::SAstNUVLLibDescriptor;

namespace {

using LibraryDescriptors = std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>;

// The text returned by the last call on this thread. Keeping it per thread lets hosts compile from several
// threads at once without locks; it is replaced by the next call on the same thread.
thread_local std::string returnedText;

// The arguments of one call, as the host passed them.
struct SCallArgs {
    const char* source;
    const char* shaderName;
    const char** libSources;
    const char** libNames;
    int libCount;
    char* logBuffer;
    int logBufferSize;
    int* logLength;
    int* logWritten;
    bool* succeeded;
};

// What the call is doing at the moment, so that an unexpected failure can say where it happened.
struct SCallStep {
    const char* action = "preparing the compilation";
    std::string libraryName;  // a copy: the maps that hold the names are gone when the failure is reported
};

// A null text pointer reads as the empty text.
const char* TextOrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// The index-th text of a host array; a null array reads as an array of empty texts.
const char* TextAt(const char* const* texts, int index) {
    return texts != nullptr ? TextOrEmpty(texts[index]) : "";
}

void Store(int* out, int value) {
    if (out != nullptr) {
        *out = value;
    }
}

void StoreSucceeded(bool* out, bool value) {
    if (out != nullptr) {
        *out = value;
    }
}

const char* EmptyResult() {
    returnedText.clear();
    return returnedText.c_str();
}

// Ends the call with one log message: copies it for the host and returns the empty text.
const char* StopWithLog(const std::string& log, const SCallArgs& args) {
    Store(args.logWritten, OutputLog(log, args.logBuffer, args.logBufferSize, args.logLength));
    return EmptyResult();
}

// The standard-output line of a library that fails to compile.
void PrintLibraryCompileError(const std::string& compileName) {
    std::printf("[ShaderCompileError] shader: %s.\n", compileName.c_str());
}

// Registers the core libraries, compiled once per process and shared, under the names that they declare.
// One that did not compile as a library fails exactly as CompileLib does, with its messages in the log.
bool RegisterCoreLibraries(LibraryDescriptors& libraries, SCallStep& step, std::string& log) {
    for (const nuvllib::SCompiledCoreLib& core : nuvllib::GetCompiledNUVLCoreLibs(step.libraryName)) {
        step.libraryName = core.name;
        if (!core.compiled) {
            PrintLibraryCompileError(core.name);
            log = core.messages;
            return false;
        }
        if (!core.descriptor) {
            return false;
        }
        // The generators take the descriptors of the class interface, whose pointers are not const; they
        // only read the libraries, so the shared ones stay as they were compiled.
        libraries.try_emplace(core.descriptor->name,
                              std::const_pointer_cast<SAstNUVLLibDescriptor>(core.descriptor));
    }
    return true;
}

// Compiles one library and registers it under the name that it declares. A declared name that is already
// registered keeps its first descriptor, so a host library never replaces a core library.
bool CompileAndRegister(const std::string& text, const std::string& compileName,
                        LibraryDescriptors& libraries, std::string& log) {
    std::shared_ptr<SAstNUVLLibDescriptor> descriptor;
    if (!CompileLib(text, compileName, descriptor, log)) {
        return false;
    }
    libraries.try_emplace(descriptor->name, std::move(descriptor));
    return true;
}

// The messages of a library that failed to compile: one line on standard output, the messages in the log.
void ReportLibraryFailure(const std::string& compileName, const std::vector<std::string>& messages,
                          std::string& log) {
    PrintLibraryCompileError(compileName);
    for (const std::string& message : messages) {
        log += message;
    }
}

// The compiler's messages, joined with nothing between them.
void AppendMessages(std::string& log, const CShaderCompiler& compiler) {
    for (const std::string& message : compiler.GetCompileStatus()->errorMessages) {
        log += message;
    }
}

// The shader text compiled as a shader; the front end of Compile, without a copy of the text.
bool CompileShaderText(const std::string& text, const std::string& compileName,
                       std::shared_ptr<SAstNUVLDescriptor>& descriptor, std::string& log) {
    CShaderCompiler compiler;
    if (!compiler.Build(text, compileName)) {
        log += "[ShaderCompileError] ";
        AppendMessages(log, compiler);
        return false;
    }
    if (compiler.GetFileType() != ENUVLFileType::Shader) {
        return false;
    }
    descriptor = compiler.GetNUVLDescriptor();
    return true;
}

// The host's libraries by the host's names; a name given twice keeps its first text, and the later one is
// never read. A text too long to compile fails as a library that does not compile.
bool CollectCallerLibraries(const SCallArgs& args, std::map<std::string, std::string>& libraries,
                            std::string& log) {
    for (int i = 0; i < args.libCount; ++i) {
        auto [entry, inserted] = libraries.try_emplace(TextAt(args.libNames, i));
        if (!inserted) {
            continue;
        }
        const char* text = TextAt(args.libSources, i);
        const std::size_t length = std::strlen(text);
        if (!CShaderCompiler::AcceptsTextLength(length)) {
            ReportLibraryFailure(entry->first, {CShaderCompiler::TextTooLongMessage(entry->first, length)},
                                 log);
            return false;
        }
        entry->second.assign(text, length);
    }
    return true;
}

// The vertex formats of the mesh: EVertexFormat::InstanceId to EVertexFormat::BlendWeight, ascending.
std::vector<gcommon::EVertexFormat> MeshVertexFormats() {
    std::vector<gcommon::EVertexFormat> formats;
    for (int format = static_cast<int>(gcommon::EVertexFormat::InstanceId);
         format <= static_cast<int>(gcommon::EVertexFormat::BlendWeight); ++format) {
        formats.push_back(static_cast<gcommon::EVertexFormat>(format));
    }
    return formats;
}

// The core libraries, then the host's in byte-wise order of their names.
bool CompileLibraries(const std::map<std::string, std::string>& callerLibraries,
                      LibraryDescriptors& libraries, SCallStep& step, std::string& log) {
    step.action = "compiling the library";
    if (!RegisterCoreLibraries(libraries, step, log)) {
        return false;
    }
    for (const auto& [name, text] : callerLibraries) {
        step.libraryName = name;
        if (!CompileAndRegister(text, name, libraries, log)) {
            return false;
        }
    }
    step.libraryName.clear();
    return true;
}

bool CompileShader(const std::string& text, const std::string& shaderName,
                   std::shared_ptr<SAstNUVLDescriptor>& descriptor, SCallStep& step, std::string& log) {
    step.action = "compiling the shader";
    return CompileShaderText(text, shaderName, descriptor, log);
}

// The ShaderLab text of the shader into returnedText; the generator is released before the descriptors.
bool GenerateShaderLab(const std::shared_ptr<SAstNUVLDescriptor>& shaderDescriptor,
                       const LibraryDescriptors& libraries, const std::string& shaderName, SCallStep& step,
                       std::string& log) {
    step.action = "generating the shader";
    // Declared first so that it is released last: the generator only points to it.
    graphgl::CGraph device;
    auto generator = std::make_shared<CShaderLabGenerator>(&device);
    const std::map<std::string, bool> keywords;
    if (!generator->Build(shaderDescriptor, MeshVertexFormats(), libraries, keywords)) {
        log = "[ShaderGenerateError] shader: " + shaderName + " =>";
        for (const std::string& message : generator->GetCompileStatus()->errorMessages) {
            log += message;
            log += '\n';
        }
        return false;
    }
    returnedText = generator->TakeShaderLabCode();
    return true;
}

// The road of one call. Each step that fails leaves its log message in `log`, and the call stops with it.
const char* RunCompilation(const SCallArgs& args, SCallStep& step) {
    const std::string shaderName = TextOrEmpty(args.shaderName);
    // A text too long to compile is refused before it is copied.
    const char* const source = TextOrEmpty(args.source);
    const std::size_t sourceLength = std::strlen(source);
    if (sourceLength == 0) {
        return EmptyResult();
    }
    if (!CShaderCompiler::AcceptsTextLength(sourceLength)) {
        return StopWithLog(
            "[ShaderCompileError] " + CShaderCompiler::TextTooLongMessage(shaderName, sourceLength), args);
    }
    // The one copy of the text that the call makes before the token storage takes its own.
    const std::string shaderText(source, sourceLength);

    std::string log;
    std::map<std::string, std::string> callerLibraries;
    if (!CollectCallerLibraries(args, callerLibraries, log)) {
        return StopWithLog(log, args);
    }
    LibraryDescriptors libraryDescriptors;
    std::shared_ptr<SAstNUVLDescriptor> shaderDescriptor;
    if (!CompileLibraries(callerLibraries, libraryDescriptors, step, log) ||
        !CompileShader(shaderText, shaderName, shaderDescriptor, step, log) ||
        !GenerateShaderLab(shaderDescriptor, libraryDescriptors, shaderName, step, log)) {
        return StopWithLog(log, args);
    }
    Store(args.logWritten, OutputLog("Success!!", args.logBuffer, args.logBufferSize, args.logLength));
    StoreSucceeded(args.succeeded, true);
    return returnedText.c_str();
}

// Names the exception that is being handled.
std::string DescribeCurrentException() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::out_of_range& e) {
        return std::string("Value out of range (") + e.what() + ")";
    } catch (const std::invalid_argument& e) {
        return std::string("Invalid argument (") + e.what() + ")";
    } catch (const std::exception& e) {
        return std::string("Unexpected exception (") + e.what() + ")";
    } catch (...) {
        return "Unknown exception";
    }
}

// Reports a failure that was thrown below the entry as an ordinary failure with a log message:
// «[ShaderInternalError] shader: S => Out of memory while compiling the library NUVLCore/Common.\n».
void ReportUnexpectedFailure(const SCallArgs& args, const SCallStep& step) {
    try {
        std::string log = "[ShaderInternalError] shader: ";
        log += TextOrEmpty(args.shaderName);
        log += " => ";
        log += DescribeCurrentException();
        log += " while ";
        log += step.action;
        if (!step.libraryName.empty()) {
            log += ' ';
            log += step.libraryName;
        }
        log += ".\n";
        Store(args.logWritten, OutputLog(log, args.logBuffer, args.logBufferSize, args.logLength));
    } catch (...) {
        // Not even the message could be made: report that no message was copied.
        Store(args.logWritten, 0);
    }
}

}  // namespace

bool Compile(const std::vector<std::uint8_t>& shaderBytes, const std::string& compileName,
             std::shared_ptr<SAstNUVLDescriptor>& descriptor, std::string& log) {
    return CompileShaderText(std::string(shaderBytes.begin(), shaderBytes.end()), compileName, descriptor,
                             log);
}

bool CompileLib(const std::string& libraryText, const std::string& compileName,
                std::shared_ptr<SAstNUVLLibDescriptor>& descriptor, std::string& log) {
    CShaderCompiler compiler;
    if (!compiler.Build(libraryText, compileName)) {
        ReportLibraryFailure(compileName, compiler.GetCompileStatus()->errorMessages, log);
        return false;
    }
    if (compiler.GetFileType() != ENUVLFileType::Library) {
        return false;
    }
    descriptor = compiler.GetNUVLLibDescriptor();
    return true;
}

std::int32_t OutputLog(const std::string& message, char* buffer, std::int32_t bufferSize,
                       std::int32_t* lengthOut) {
    if (buffer == nullptr || bufferSize == 0) {
        return 0;
    }
    // Computed wide so that a message longer than any int32 size can never wrap into a fitting length.
    const std::int64_t length = static_cast<std::int64_t>(message.size()) + 1;
    if (length > bufferSize) {
        return 0;
    }
    if (lengthOut != nullptr) {
        *lengthOut = static_cast<std::int32_t>(length);
    }
    std::memcpy(buffer, message.data(), message.size());
    std::memset(buffer + message.size(), 0, static_cast<std::size_t>(bufferSize) - message.size());
    return 1;
}

extern "C" const char* CompileNUVL2Lab(const char* source, const char* shaderName, const char** libSources,
                                       const char** libNames, int libCount, char* logBuffer,
                                       int logBufferSize, int* logLength, int* logWritten,
                                       bool* succeeded) noexcept {
    StoreSucceeded(succeeded, false);
    const SCallArgs args{source,    shaderName,    libSources, libNames,   libCount,
                         logBuffer, logBufferSize, logLength,  logWritten, succeeded};
    SCallStep step;
    try {
        return RunCompilation(args, step);
    } catch (...) {
        StoreSucceeded(succeeded, false);
        ReportUnexpectedFailure(args, step);
    }
    return EmptyResult();
}

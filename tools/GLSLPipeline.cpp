/*
 * Turns a shader text and its libraries into generated stages in a fixed sequence: core libraries,
 * host libraries, shader, generation. The libraries gather in one map keyed by declared name in
 * which the first entry stays, so the order of the compile steps decides which library a name
 * means. A step that fails fills SPipelineFailure and returns false, and RunGLSLPipeline goes no
 * further. Success leaves that record untouched, so it has meaning only after a false result.
 */
#include "tools/GLSLPipeline.h"

#include <algorithm>

#include "compiler/CCommonCompileParam.h"
#include "compiler/CShaderCompiler.h"
#include "corelib/nuvl_corelib.h"
#include "generator/CustomShaderRecords.h"
#include "glsl/CGLSLGenerator.h"
#include "graphics/CGraph.h"

namespace nuvltools {

using shaderengine::CShaderCompiler;
using shaderengine::ENUVLFileType;

namespace {

// Records why the text compiled under `name` ended the pipeline at `step`.
bool Fail(SPipelineFailure& failure, EPipelineStep step, const std::string& name, bool wrongKind,
          const std::vector<std::string>& messages) {
    failure.step = step;
    failure.name = name;
    failure.wrongKind = wrongKind;
    failure.messages = messages;
    // The constant result lets a step record its failure and return in one statement.
    return false;
}

// Compiles one library text and registers it under the name that it declares,
// unless that name is registered already.
bool CompileLibrary(const std::string& text, const std::string& compileName, EPipelineStep step,
                    LibraryDescriptors& libraries, SPipelineFailure& failure) {
    CShaderCompiler compiler;
    if (!compiler.Build(text, compileName)) {
        return Fail(failure, step, compileName, false, compiler.GetCompileStatus()->errorMessages);
    }
    // A shader text can compile here without an error, so its kind is checked before the library
    // descriptor is used.
    if (compiler.GetFileType() != ENUVLFileType::Library) {
        return Fail(failure, step, compileName, true, {});
    }
    const auto& descriptor = compiler.GetNUVLLibDescriptor();
    // try_emplace leaves an existing entry alone, and the function still succeeds: a host library
    // that declares "NUVLCore/Common" compiles but changes nothing.
    libraries.try_emplace(descriptor->name, descriptor);
    return true;
}

}  // namespace

std::string SPipelineFailure::JoinedMessages() const {
    std::string joined;
    for (const std::string& message : messages) {
        joined += message;
    }
    return joined;
}

bool CompileCoreLibraries(LibraryDescriptors& libraries, SPipelineFailure& failure) {
    for (const auto& [name, text] : nuvllib::GetNUVLCoreLibList()) {
        if (!CompileLibrary(text, name, EPipelineStep::CoreLibrary, libraries, failure)) {
            return false;
        }
    }
    return true;
}

bool CompileHostLibraries(const std::vector<SSourceText>& hostLibraries, LibraryDescriptors& libraries,
                          SPipelineFailure& failure) {
    // Byte-wise order of the compile names; the stable sort keeps the first text of a name in front.
    std::vector<const SSourceText*> ordered;
    // Pointers spare copying the texts for the sort. They stay valid because the const list is not
    // changed during the call.
    ordered.reserve(hostLibraries.size());
    for (const SSourceText& library : hostLibraries) {
        ordered.push_back(&library);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SSourceText* a, const SSourceText* b) { return a->name < b->name; });
    const SSourceText* previous = nullptr;
    // Sorting makes equal names neighbours, so a look at the previous one finds every repeat. The
    // names b, a, a become a, a, b, and the second a is passed over before compiling, so errors in
    // its text are not reported.
    for (const SSourceText* library : ordered) {
        if (previous != nullptr && previous->name == library->name) {
            continue;
        }
        previous = library;
        if (!CompileLibrary(library->text, library->name, EPipelineStep::HostLibrary, libraries, failure)) {
            return false;
        }
    }
    return true;
}

bool CompileShader(const SSourceText& shader, std::shared_ptr<shaderengine::SAstNUVLDescriptor>& descriptor,
                   SPipelineFailure& failure) {
    CShaderCompiler compiler;
    if (!compiler.Build(shader.text, shader.name)) {
        return Fail(failure, EPipelineStep::Shader, shader.name, false,
                    compiler.GetCompileStatus()->errorMessages);
    }
    // Without this check a library text given as the shader would go on to the generator.
    if (compiler.GetFileType() != ENUVLFileType::Shader) {
        return Fail(failure, EPipelineStep::Shader, shader.name, true, {});
    }
    descriptor = compiler.GetNUVLDescriptor();
    return true;
}

std::vector<gcommon::EVertexFormat> AllVertexFormats() {
    std::vector<gcommon::EVertexFormat> formats;
    const shaderengine::CCommonCompileParam tables;
    for (const auto& [semantic, row] : tables.GetVertexFormatMap()) {
        formats.push_back(std::get<0>(row));
    }
    return formats;
}

bool GenerateGLSL(const std::shared_ptr<shaderengine::SAstNUVLDescriptor>& shader,
                  const LibraryDescriptors& libraries, const SGLSLTarget& target,
                  std::shared_ptr<shaderengine::SCustomShaderDescriptor>& result, SPipelineFailure& failure) {
    // The generator only points to the device, so the device outlives it.
    graphgl::CGraph device(target.webGL10, target.textureLod);
    shaderengine::CGLSLGenerator generator(&device);
    const bool built = generator.Build(shader, target.formats, libraries, target.keywords);
    // Taken before the check, so that the caller also receives the partial record of a failed
    // generation.
    result = generator.GetShaderDescriptor();
    if (!built) {
        // No compile name is known at this level, so it stays empty until RunGLSLPipeline fills in
        // the shader's.
        return Fail(failure, EPipelineStep::Generation, std::string(), false,
                    generator.GetCompileStatus()->errorMessages);
    }
    return true;
}

bool RunGLSLPipeline(const SSourceText& shader, const std::vector<SSourceText>& hostLibraries,
                     const SGLSLTarget& target,
                     std::shared_ptr<shaderengine::SCustomShaderDescriptor>& result,
                     SPipelineFailure& failure, const LibraryDescriptors* coreLibraries) {
    LibraryDescriptors libraries;
    if (coreLibraries != nullptr) {
        // A copy, because the host libraries are added to it below. The caller's map must keep
        // only its own entries, or one call's libraries would leak into the next.
        libraries = *coreLibraries;
    } else if (!CompileCoreLibraries(libraries, failure)) {
        return false;
    }
    std::shared_ptr<shaderengine::SAstNUVLDescriptor> descriptor;
    // The short circuit keeps the order of reports: when a host library and the shader are both
    // broken, the library is the one named.
    if (!CompileHostLibraries(hostLibraries, libraries, failure) ||
        !CompileShader(shader, descriptor, failure)) {
        return false;
    }
    if (!GenerateGLSL(descriptor, libraries, target, result, failure)) {
        failure.name = shader.name;
        return false;
    }
    return true;
}

std::string StageFileName(std::size_t passIndex, gcommon::EDrawPath drawPath, gcommon::EShaderStage stage) {
    const shaderengine::CCommonCompileParam tables;
    // The test is for Vertex alone; every other stage value gets ".frag".
    return "pass" + std::to_string(passIndex) + "_" + tables.GetDrawPathTextFromType(drawPath) +
           (stage == gcommon::EShaderStage::Vertex ? ".vert" : ".frag");
}

}  // namespace nuvltools

/*
 * Turns the test support types into the input of the shared GLSL pipeline and its outcome back
 * into one result value. A run yields either a descriptor or a failure text, and stage file names
 * come from the same tools code, so both use one naming scheme.
 */
#include "GLSLStages.h"

#include "tools/GLSLPipeline.h"

namespace testsupport {

SGLSLShader GenerateGLSL(const std::string& source, const std::string& compileName,
                         const std::vector<SLibrary>& hostLibraries, bool webGL10, int textureLod) {
    std::vector<nuvltools::SSourceText> libraries;
    for (const SLibrary& library : hostLibraries) {
        libraries.push_back({library.name, library.text});
    }
    nuvltools::SGLSLTarget target;
    target.webGL10 = webGL10;
    target.textureLod = textureLod;
    SGLSLShader result;
    nuvltools::SPipelineFailure stopped;
    if (!nuvltools::RunGLSLPipeline({compileName, source}, libraries, target, result.descriptor, stopped)) {
        result.descriptor = nullptr;
        result.failure = stopped.JoinedMessages();
        // Messages from the Generation and Shader steps stand alone; a stop at any other step is
        // prefixed with the name the pipeline recorded.
        if (stopped.step != nuvltools::EPipelineStep::Generation &&
            stopped.step != nuvltools::EPipelineStep::Shader) {
            result.failure = stopped.name + " does not compile:\n" + result.failure;
        }
    }
    return result;
}

std::string StageFileName(std::size_t pass, const shaderengine::SCustomShaderRenderPass& record,
                          gcommon::EShaderStage stage) {
    return nuvltools::StageFileName(pass, record.drawPath, stage);
}

}  // namespace testsupport

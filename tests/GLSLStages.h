// Printing a shader as GLSL through the class interface, as an engine host
// does: the core libraries, the given host libraries and the shader are
// compiled by the front end, and the GLSL generator prints every pass for one
// target with every vertex format and no variant keyword.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "NUVLCompiler.h"
#include "support/EntryCall.h"

namespace testsupport {

struct SGLSLShader {
    // Null when something failed; then `failure` holds the messages.
    std::shared_ptr<shaderengine::SCustomShaderDescriptor> descriptor;
    std::string failure;
};

// `textureLod` is the device's answer on the texture-LOD extension.
SGLSLShader GenerateGLSL(const std::string& source, const std::string& compileName,
                         const std::vector<SLibrary>& libraries, bool webGL10, int textureLod);

// The file name of a stage of the pass with index `pass`: pass<N>_<draw path>.vert or .frag.
std::string StageFileName(std::size_t pass, const shaderengine::SCustomShaderRenderPass& record,
                          gcommon::EShaderStage stage);

}  // namespace testsupport

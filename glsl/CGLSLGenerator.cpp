#include "glsl/CGLSLGenerator.h"

#include "graphics/CGraph.h"

namespace shaderengine {

using gcommon::EShaderStage;

CGLSLGenerator::CGLSLGenerator(IGraph* graph)
    : graph(graph),
      mapper(dynamic_cast<graphgl::CGraph*>(graph)),
      indentLevel(0),
      indentText(),
      paddingCounter(0) {}

CGLSLGenerator::~CGLSLGenerator() = default;

bool CGLSLGenerator::UseWebGL10() const {
    const auto* device = dynamic_cast<const graphgl::CGraph*>(graph);
    return device != nullptr && device->IsUseWebGL10();
}

// TODO(stage assembly): GenerateShader, indentation, fixed pieces, sections.
bool CGLSLGenerator::GenerateShader(const std::shared_ptr<SAstNUVLDescriptor>&,
                                    const std::vector<gcommon::EVertexFormat>&,
                                    const std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>&,
                                    const std::map<std::string, bool>&) {
    return false;
}

}  // namespace shaderengine

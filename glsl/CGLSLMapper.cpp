#include "glsl/CGLSLMapper.h"

#include "graphics/CGraph.h"

namespace shaderengine {

CGLSLMapper::CGLSLMapper(graphgl::CGraph* device) {
    InitBuiltInVariables(device);
    InitBuiltInFunctions(device);
}

CGLSLMapper::~CGLSLMapper() = default;

// TODO(mapper): the rows.
void CGLSLMapper::InitBuiltInVariables(graphgl::CGraph*) {
    builtInVariables.clear();
}
void CGLSLMapper::InitBuiltInFunctions(graphgl::CGraph*) {}

}  // namespace shaderengine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/Export.h"
#include "common/Vocabulary.h"
#include "compiler/ShaderAST.h"

// The parse results of one text: what the parser fills and the compile driver
// hands on to the back ends.

namespace shaderengine {

// The kind of a parsed file, decided by the keyword after the version directive.
enum class ENUVLFileType : int32_t {
    Shader = 0,   // "nuvl"
    Library = 1,  // "nuvllib"
};

// The parse result of a shader file. Every text in it is a copy: it stays
// valid after the tokens and the parser are gone.
struct NUVL_API SAstNUVLDescriptor {
    int32_t version = -1;  // the number of the version directive
    std::string name;      // the declared shader name
    // One entry per pass block, in source order; a draw path may repeat.
    std::vector<std::tuple<gcommon::EDrawPath, std::shared_ptr<SASTShaderPassDescriptor>>> passes;
};

// The parse result of a library file.
struct NUVL_API SAstNUVLLibDescriptor {
    int32_t version = -1;                        // the number of the version directive
    std::string name;                            // the declared library name, under which shaders include it
    std::shared_ptr<SASTShaderProgram> program;  // set when the library body starts
};

}  // namespace shaderengine

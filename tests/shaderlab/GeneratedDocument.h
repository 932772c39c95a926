#pragma once

// Shared by the tests of the ShaderLab document and stage interface: one run
// of a ShaderLab generator over a parsed shader, with what it left behind.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/CShaderCompiler.h"
#include "shaderlab/CShaderLabGenerator.h"

namespace shaderengine::shaderlab_test {

using Libraries = std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>;
using Messages = std::vector<std::string>;

// The result of a generation: its verdict, the document text and the
// generator's messages.
struct Generated {
    bool ok = false;
    std::string code;
    Messages messages;

    // The text from the line that starts with `from` (at the program block's
    // level) up to, not including, the line that starts with `to`.
    std::string Section(const std::string& from, const std::string& to) const {
        const size_t start = code.find("\t\t\t" + from);
        const size_t end = code.find("\t\t\t" + to, start);
        return start == std::string::npos || end == std::string::npos ? "<missing>"
                                                                      : code.substr(start, end - start);
    }
};

// Runs `generator` over `descriptor` with the given libraries and no host
// state.
inline Generated RunGenerator(CShaderLabGenerator& generator,
                              const std::shared_ptr<SAstNUVLDescriptor>& descriptor,
                              const Libraries& libraries = {}) {
    Generated result;
    result.ok = generator.Build(descriptor, {}, libraries, {});
    result.code = generator.GetShaderLabCode();
    result.messages = generator.GetCompileStatus()->errorMessages;
    return result;
}

}  // namespace shaderengine::shaderlab_test

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/Export.h"
#include "common/Vocabulary.h"

namespace shaderengine {

// One typed value of a declaration: what the generators learn from a uniform,
// attribute, input, output, render parameter or variant. Always held by
// shared pointer.
struct NUVL_API SCustomShaderValue {
    gcommon::EShaderDataType type = gcommon::kNoDataType;
    uint64_t byteSize = 0;
    std::string name;
    ESemantic semantic = kNoSemantic;
    // Initial value: little-endian 4-byte ints or IEEE single floats, one per
    // component in component order.
    std::vector<uint8_t> data;
    bool boolValue = false;
    // Where the uniform packer placed the value: swizzle within its vec4 slot
    // and the slot's index.
    std::string swizzle;
    int32_t slotIndex = -1;
    // Set for a built-in uniform that a generated stage refers to.
    bool isBuiltIn = false;
};

// The value bytes are little-endian 4-byte words: the word that starts at
// `bytes`, and a word appended to `data`.
inline uint32_t ReadValueWord(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

inline void AppendValueWord(std::vector<uint8_t>& data, uint32_t word) {
    data.push_back(static_cast<uint8_t>(word));
    data.push_back(static_cast<uint8_t>(word >> 8));
    data.push_back(static_cast<uint8_t>(word >> 16));
    data.push_back(static_cast<uint8_t>(word >> 24));
}

// Fixed-function state of one pass. The initialisers are the values a pass
// keeps when its render-parameter block does not set them.
struct NUVL_API SCustomShaderRenderParam {
    bool zWrite = true;
    int32_t cullMode = 1;           // 0 none, 1 back faces, 2 front faces
    int32_t depthFunc = 1;          // gcommon::EDepthFunc values 1 to 7
    int32_t renderQueueOffset = 0;  // added to the queue of the draw path
    int32_t colorSpace = 0;         // 0 linear, 1 gamma
};

// The variant keywords of one pass, keyword name to on or off.
struct NUVL_API SCustomShaderVariant {
    std::map<std::string, bool> keywords;
};

// The input and output variables of the stage being printed, by name.
struct NUVL_API SShaderIO {
    std::map<std::string, std::shared_ptr<SCustomShaderValue>> inputs;
    std::map<std::string, std::shared_ptr<SCustomShaderValue>> outputs;
};

// One generated stage of a pass. The stage itself is the key under which the
// record is stored in SCustomShaderRenderPass::stages; `stage` stays -1.
struct NUVL_API SCustomShaderStage {
    gcommon::EShaderStage stage = gcommon::kNoStage;
    std::vector<std::shared_ptr<SCustomShaderValue>> attributes;
    std::vector<std::shared_ptr<SCustomShaderValue>> inputs;
    std::vector<std::shared_ptr<SCustomShaderValue>> outputs;
    std::vector<std::shared_ptr<SCustomShaderValue>> uniforms;
    std::vector<std::shared_ptr<SCustomShaderValue>> samplers;
    std::string code;
};

// One generated pass, built as an aggregate and moved into the descriptor.
struct NUVL_API SCustomShaderRenderPass {
    gcommon::EDrawPath drawPath;
    SCustomShaderRenderParam renderParam;
    std::map<gcommon::EShaderStage, std::shared_ptr<SCustomShaderStage>> stages;
};

// The generated shader: its declared name and its passes in source order.
struct NUVL_API SCustomShaderDescriptor {
    std::string name;
    std::vector<std::tuple<SCustomShaderRenderPass, SCustomShaderVariant>> passes;
};

}  // namespace shaderengine

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "common/Export.h"
#include "common/Vocabulary.h"

namespace shaderengine {

// The fixed vocabulary shared by the whole compiler: draw paths, stages, value
// types with their byte sizes, semantics, vertex-input rows, built-in uniforms
// and built-in constants. Nothing changes the tables: they are built once per
// process, by the first instance, and every instance reads that one set, so an
// instance costs nothing to make. No lookup reports a message: the caller
// decides what a miss means. String-keyed maps are ordered byte-wise
// ("Texture2D" before "bool").
class NUVL_API CCommonCompileParam {
public:
    // (type, byte size) of a value-type keyword.
    using ValueTypeRow = std::tuple<gcommon::EShaderDataType, uint64_t>;
    // (vertex format, required type, format text, engine attribute name).
    using VertexFormatRow =
        std::tuple<gcommon::EVertexFormat, gcommon::EShaderDataType, std::string, std::string>;
    // (engine name, type, ShaderLab name; empty when there is none).
    using BuiltInUniformRow = std::tuple<std::string, gcommon::EShaderDataType, std::string>;

    CCommonCompileParam();
    virtual ~CCommonCompileParam();

    bool GetDrawPathTypeFromText(gcommon::EDrawPath& out, const std::string& keyword) const;
    // The keyword of a draw path; the empty text for a value that has none.
    std::string GetDrawPathTextFromType(gcommon::EDrawPath path) const;

    const std::map<std::string, gcommon::EShaderStage>& GetShaderTypeMap() const;
    gcommon::EShaderStage GetShaderTypeFromText(const std::string& name) const;
    std::string GetShaderTypeTextFromType(gcommon::EShaderStage stage) const;

    const std::map<std::string, ValueTypeRow>& GetValueTypeMap() const;
    gcommon::EShaderDataType GetValueTypeFromText(const std::string& keyword) const;
    std::string GetValueTypeTextFromType(gcommon::EShaderDataType type) const;
    uint64_t GetByteSizeFromValueType(gcommon::EShaderDataType type) const;

    const std::map<std::string, ESemantic>& GetSemanticTypeMap() const;
    ESemantic GetSemanticTypeFromText(const std::string& name) const;
    std::string GetSemanticTypeTextFromType(ESemantic semantic) const;

    bool GetVertexFormatFromSemantic(ESemantic semantic, VertexFormatRow& row) const;
    std::string GetVertexFormatTextFromSemantic(ESemantic semantic) const;
    const std::map<ESemantic, VertexFormatRow>& GetVertexFormatMap() const;

    const std::vector<BuiltInUniformRow>& GetBuiltInUniformValues() const;
    bool IsBuiltInUniform(const std::string& name, gcommon::EShaderDataType& type) const;

    bool GetBuiltInConstValue_INT(const std::string& name, int32_t& value) const;
    bool GetBuiltInConstValue_FLOAT(const std::string& name, float& value) const;

private:
    struct STables;

    // The process's one set, built on first use under the guard of a
    // function-local static (a build that throws is tried again by the next).
    static const STables& SharedTables();

    const STables* tables;
};

}  // namespace shaderengine

#include "GLSLStages.h"

#include <map>

namespace entrytest {

namespace {

using shaderengine::SAstNUVLLibDescriptor;
using LibraryDescriptors = std::map<std::string, std::shared_ptr<SAstNUVLLibDescriptor>>;

constexpr const char* kDrawPathNames[] = {
    "Background_Opaque",      "Background_AlphaBlending", "Geometry_Opaque",
    "Geometry_AlphaBlending", "GeometryEdge_Opaque",      "GeometryEdge_AlphaBlending",
    "Geometry_ShadowMap",     "PostGeometry_Opaque",      "PostGeometry_AlphaBlending",
    "Foreground_Opaque",      "Foreground_AlphaBlending",
};

std::string Messages(const shaderengine::SCompileStatus& status) {
    std::string text;
    for (const auto& message : status.errorMessages) {
        text += message;
    }
    return text;
}

bool CompileLibrary(const std::string& text, const std::string& name, LibraryDescriptors& libraries) {
    shaderengine::CShaderCompiler compiler;
    if (!compiler.Build(text, name) || compiler.GetFileType() != shaderengine::ENUVLFileType::Library) {
        return false;
    }
    libraries.try_emplace(compiler.GetNUVLLibDescriptor()->name, compiler.GetNUVLLibDescriptor());
    return true;
}

}  // namespace

SGLSLShader GenerateGLSL(const std::string& source, const std::string& compileName,
                         const std::vector<SLibrary>& hostLibraries, bool webGL10, int textureLod) {
    SGLSLShader result;
    LibraryDescriptors libraries;
    for (const auto& [name, text] : nuvllib::GetNUVLCoreLibList()) {
        if (!CompileLibrary(text, name, libraries)) {
            result.failure = "core library " + name + " does not compile";
            return result;
        }
    }
    for (const SLibrary& library : hostLibraries) {
        if (!CompileLibrary(library.text, library.name, libraries)) {
            result.failure = "host library " + library.name + " does not compile";
            return result;
        }
    }
    shaderengine::CShaderCompiler compiler;
    if (!compiler.Build(source, compileName)) {
        result.failure = Messages(*compiler.GetCompileStatus());
        return result;
    }
    std::vector<gcommon::EVertexFormat> formats;
    const shaderengine::CCommonCompileParam tables;
    for (const auto& [semantic, row] : tables.GetVertexFormatMap()) {
        formats.push_back(std::get<0>(row));
    }
    graphgl::CGraph device(webGL10, textureLod);
    shaderengine::CGLSLGenerator generator(&device);
    if (!generator.Build(compiler.GetNUVLDescriptor(), formats, libraries, {})) {
        result.failure = Messages(*generator.GetCompileStatus());
        return result;
    }
    result.descriptor = generator.GetShaderDescriptor();
    return result;
}

std::string StageFileName(std::size_t pass, const shaderengine::SCustomShaderRenderPass& record,
                          gcommon::EShaderStage stage) {
    return "pass" + std::to_string(pass) + "_" + kDrawPathNames[static_cast<std::size_t>(record.drawPath)] +
           (stage == gcommon::EShaderStage::Vertex ? ".vert" : ".frag");
}

}  // namespace entrytest

#include "corelib/nuvl_corelib.h"

#include "compiler/CShaderCompiler.h"
#include "corelib/lib_nuvl_common.h"
#include "corelib/lib_nuvl_lighting.h"
#include "corelib/lib_nuvl_texture.h"

namespace nuvllib {

namespace {

std::vector<SCompiledCoreLib> CompileCoreLibs(std::string& compiling) {
    std::vector<SCompiledCoreLib> libs;
    for (const auto& [name, text] : GetNUVLCoreLibList()) {
        compiling = name;
        SCompiledCoreLib& lib = libs.emplace_back();
        lib.name = name;
        shaderengine::CShaderCompiler compiler;
        lib.compiled = compiler.Build(text, name);
        if (!lib.compiled) {
            for (const std::string& message : compiler.GetCompileStatus()->errorMessages) {
                lib.messages += message;
            }
        } else if (compiler.GetFileType() == shaderengine::ENUVLFileType::Library) {
            lib.descriptor = compiler.GetNUVLLibDescriptor();
        }
    }
    return libs;
}

}  // namespace

std::map<std::string, std::string> GetNUVLCoreLibList() {
    std::map<std::string, std::string> libs;
    libs.emplace(shaderengine::kCommonCoreLibraryName, nuvllib_common::GetSource());
    libs.emplace("NUVLCore/Texture", nuvllib_texture::GetSource());
    libs.emplace("NUVLCore/Lighting", nuvllib_lighting::GetSource());
    return libs;
}

const std::vector<SCompiledCoreLib>& GetCompiledNUVLCoreLibs(std::string& compiling) {
    // Initialised once, under the guard of a function-local static; after that
    // the guard is a plain read. An initialisation that throws leaves the
    // static uninitialised, so the next call runs it again.
    static const std::vector<SCompiledCoreLib> libs = CompileCoreLibs(compiling);
    return libs;
}

}  // namespace nuvllib

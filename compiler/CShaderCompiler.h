#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "common/Export.h"
#include "compiler/CCommonCompileParam.h"
#include "compiler/NUVLDescriptors.h"
#include "compiler/SCompileStatus.h"

namespace shaderengine {

// The front end's driver for one text: tokenizes and parses it into a shader
// or a library descriptor and collects the messages of that compilation.
// One driver serves one compilation; nothing is reset between builds.
class NUVL_API CShaderCompiler {
public:
    // The longest text a compilation accepts, 2^31 - 1 bytes: token indexes
    // and counts are 32-bit signed numbers.
    static constexpr size_t kMaxTextLength = 2147483647;

    static bool AcceptsTextLength(size_t length) { return length <= kMaxTextLength; }

    CShaderCompiler();
    virtual ~CShaderCompiler();

    CShaderCompiler(const CShaderCompiler&) = delete;
    CShaderCompiler& operator=(const CShaderCompiler&) = delete;

    // Compiles the text; the name starts the tokenizer's and the parser's
    // messages. False after a failure, with the messages in the status. A
    // text longer than kMaxTextLength is refused with TextTooLongMessage
    // before anything else is done.
    bool Build(const std::string& text, const std::string& name);

    // The one message that refuses a text of `length` bytes compiled under
    // `name`: «name : Shader text too long.\n» followed by «The text has
    // <length> bytes; at most 2147483647 bytes can be compiled.\n».
    static std::string TextTooLongMessage(const std::string& name, size_t length);

    // Never null: the driver makes its status and both descriptors itself.
    const std::shared_ptr<SCompileStatus>& GetCompileStatus() const { return compileStatus; }
    ENUVLFileType GetFileType() const { return fileType; }
    const std::shared_ptr<SAstNUVLDescriptor>& GetNUVLDescriptor() const { return descriptor; }
    const std::shared_ptr<SAstNUVLLibDescriptor>& GetNUVLLibDescriptor() const { return libDescriptor; }

private:
    // Released in reverse order: library descriptor, shader descriptor, tables, status.
    std::shared_ptr<SCompileStatus> compileStatus;
    std::shared_ptr<CCommonCompileParam> compileParam;
    ENUVLFileType fileType = ENUVLFileType::Shader;
    std::shared_ptr<SAstNUVLDescriptor> descriptor;
    std::shared_ptr<SAstNUVLLibDescriptor> libDescriptor;
};

}  // namespace shaderengine

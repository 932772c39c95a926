/*
 * Runs one compilation from text to descriptor: the length check, then the tokenizer, then the
 * parser, each only if the step before succeeded. The steps write their messages into one shared
 * status and read one shared vocabulary, both made by the constructor.
 */
#include "compiler/CShaderCompiler.h"

#include "compiler/CShaderParser.h"
#include "compiler/CShaderTokenizer.h"

namespace shaderengine {

CShaderCompiler::CShaderCompiler()
    : compileStatus(std::make_shared<SCompileStatus>()),
      compileParam(std::make_shared<CCommonCompileParam>()),
      descriptor(std::make_shared<SAstNUVLDescriptor>()),
      libDescriptor(std::make_shared<SAstNUVLLibDescriptor>()) {}

CShaderCompiler::~CShaderCompiler() {
    libDescriptor.reset();
    descriptor.reset();
    compileParam.reset();
    compileStatus.reset();
}

bool CShaderCompiler::Build(const std::string& text, const std::string& name) {
    if (!AcceptsTextLength(text.size())) {
        compileStatus->errorMessages.push_back(TextTooLongMessage(name, text.size()));
        return false;
    }
    // The tokenizer owns the token storage; both, and the parser, live only
    // for this compilation.
    CShaderTokenizer tokenizer(text, compileStatus, compileParam, name);
    if (!tokenizer.Build()) {
        return false;
    }
    // The parser works on the tokenizer's storage and fills the descriptors this driver already
    // holds, so after a failed parse they may contain a part of the tree.
    CShaderParser parser(tokenizer.GetTokenStorage(), compileStatus, compileParam, name);
    return parser.Build(fileType, descriptor, libDescriptor);
}

std::string CShaderCompiler::TextTooLongMessage(const std::string& name, size_t length) {
    return name + " : Shader text too long.\nThe text has " + std::to_string(length) + " bytes; at most " +
           std::to_string(kMaxTextLength) + " bytes can be compiled.\n";
}

}  // namespace shaderengine

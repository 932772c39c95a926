#pragma once

// One GLSL compilation as a host of the class interface runs it: the core
// libraries, the host's libraries and the shader through the front end, then
// CGLSLGenerator::Build on a null device for the chosen target. The sample
// hosts, the tests, the fuzz target and the benchmarks share it; it is not part
// of the library and reaches it only through the exported class interface.
//
// Libraries are registered by the rule of CompileNUVL2Lab: the core libraries
// first, then the host's in byte-wise order of their compile names (a compile
// name given twice keeps its first text), each under the name that it
// declares; a declared name that is already registered keeps its first
// descriptor, so a host library never replaces a core one.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Vocabulary.h"

namespace shaderengine {
struct SAstNUVLDescriptor;
struct SAstNUVLLibDescriptor;
struct SCustomShaderDescriptor;
}  // namespace shaderengine

namespace nuvltools {

using LibraryDescriptors = std::map<std::string, std::shared_ptr<shaderengine::SAstNUVLLibDescriptor>>;

// A NUVL text with the name under which it is compiled: its compile name,
// which starts every message about it.
struct SSourceText {
    std::string name;
    std::string text;
};

// The step at which a pipeline stopped.
enum class EPipelineStep { CoreLibrary, HostLibrary, Shader, Generation };

struct SPipelineFailure {
    EPipelineStep step = EPipelineStep::Generation;
    // The compile name of the failing text: the shader's for a generation, which GenerateGLSL alone
    // leaves empty.
    std::string name;
    bool wrongKind = false;             // the text compiled, but as the other kind of file; no messages then
    std::vector<std::string> messages;  // the front end's or the generator's, in order

    // The messages, joined with nothing between them.
    std::string JoinedMessages() const;
};

// Compiles the core libraries and registers them. False when one does not
// compile as a library.
bool CompileCoreLibraries(LibraryDescriptors& libraries, SPipelineFailure& failure);

// Compiles the host libraries and registers them after what `libraries`
// holds. False, at the first that does not compile as a library.
bool CompileHostLibraries(const std::vector<SSourceText>& hostLibraries, LibraryDescriptors& libraries,
                          SPipelineFailure& failure);

// Compiles the shader text; the descriptor is written only on success.
bool CompileShader(const SSourceText& shader, std::shared_ptr<shaderengine::SAstNUVLDescriptor>& descriptor,
                   SPipelineFailure& failure);

// Every vertex format of the vocabulary tables, in the order of the table: a
// mesh that provides them all.
std::vector<gcommon::EVertexFormat> AllVertexFormats();

// The device's answers and the arguments of CGLSLGenerator::Build besides the
// shader and its libraries.
struct SGLSLTarget {
    bool webGL10 = false;
    int32_t textureLod = 1;  // the device's answer on the texture-LOD extension
    std::vector<gcommon::EVertexFormat> formats = AllVertexFormats();
    std::map<std::string, bool> keywords;  // the variant keywords switched on
};

// One generation on a fresh device and generator for the target. `result`
// receives the generator's record, complete on success and partial after a
// failure.
bool GenerateGLSL(const std::shared_ptr<shaderengine::SAstNUVLDescriptor>& shader,
                  const LibraryDescriptors& libraries, const SGLSLTarget& target,
                  std::shared_ptr<shaderengine::SCustomShaderDescriptor>& result, SPipelineFailure& failure);

// The whole pipeline. `coreLibraries`, when given, are core libraries that
// the caller compiled once (CompileCoreLibraries) and shares between calls;
// otherwise they are compiled here.
bool RunGLSLPipeline(const SSourceText& shader, const std::vector<SSourceText>& hostLibraries,
                     const SGLSLTarget& target,
                     std::shared_ptr<shaderengine::SCustomShaderDescriptor>& result,
                     SPipelineFailure& failure, const LibraryDescriptors* coreLibraries = nullptr);

// The file of one generated stage: "pass<N>_<draw path>.vert" or ".frag",
// where N counts the passes from 0 and the draw path is spelled as its keyword.
std::string StageFileName(std::size_t passIndex, gcommon::EDrawPath drawPath, gcommon::EShaderStage stage);

}  // namespace nuvltools

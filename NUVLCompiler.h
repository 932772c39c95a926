#pragma once

// libNUVLCompiler: the whole exported interface in one include.
//
// The plain C entry `CompileNUVL2Lab` (library.h) compiles a NUVL shader with
// the built-in core libraries and any host libraries into Unity ShaderLab
// text. The class interface below lets a host run the stages itself: the
// front end (tokenizer, parser, compile driver), the generator base, and the
// two back ends with the null graphics device: the ShaderLab generator, and
// the GLSL generator for GLSL 4.30 core and WebGL 1.0, which is reached only
// this way.
//
// Null pointers: a status (SCompileStatus), vocabulary tables
// (CCommonCompileParam) or token storage held by a class of this interface is
// never null. The compile driver and the generators make their own and hand
// them out non-null; a constructor given a null one (the tokenizer's, the
// parser's) makes a fresh one in its place, and an operation given null
// tables reads the generator's own. A generator keeps the host's device
// pointer as given and does not own it.

// Formatting, scratch memory, engine-wide enumerations and the shading vocabulary
#include "common/CCustomShader.h"
#include "common/EngineTypes.h"
#include "common/LFormat.h"
#include "common/StackAlloc.h"
#include "common/Vocabulary.h"

// Front end: driver, tokenizer, parser, syntax tree, parse results, vocabulary tables
#include "compiler/CCommonCompileParam.h"
#include "compiler/CShaderCompiler.h"
#include "compiler/CShaderParser.h"
#include "compiler/CShaderTokenizer.h"
#include "compiler/CTokenStorage.h"
#include "compiler/NUVLDescriptors.h"
#include "compiler/SCompileStatus.h"
#include "compiler/ShaderAST.h"

// Core library texts
#include "corelib/lib_nuvl_common.h"
#include "corelib/lib_nuvl_lighting.h"
#include "corelib/lib_nuvl_texture.h"
#include "corelib/nuvl_corelib.h"

// Generator base and shader-description records
#include "generator/CShaderGenerator.h"
#include "generator/CustomShaderRecords.h"

// Graphics-device interface and the null device
#include "graphics/CGraph.h"
#include "graphics/CResourceManager.h"
#include "graphics/IGraph.h"

// ShaderLab back end
#include "shaderlab/CShaderLabGenerator.h"
#include "shaderlab/CShaderLabMapper.h"
#include "shaderlab/ShaderLabScopeTable.h"
#include "shaderlab/lab_platformlib.h"

// GLSL back end
#include "glsl/CGLSLGenerator.h"
#include "glsl/CGLSLMapper.h"
#include "glsl/lib_nuvl_platform.h"

// The exported entry
#include "library.h"

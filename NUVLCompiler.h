#pragma once

// libNUVLCompiler: the whole exported interface in one include.
//
// The plain C entry `CompileNUVL2Lab` (library.h) compiles a NUVL shader with
// the built-in core libraries and any host libraries into Unity ShaderLab
// text. The class interface below lets a host run the front end (tokenizer,
// parser, compile driver), the generator base and the ShaderLab generator with
// the null graphics device directly.

#include "common/CCustomShader.h"
#include "common/LFormat.h"
#include "common/StackAlloc.h"
#include "compiler/CCommonCompileParam.h"
#include "compiler/CShaderCompiler.h"
#include "compiler/CShaderParser.h"
#include "compiler/CShaderTokenizer.h"
#include "compiler/CTokenStorage.h"
#include "compiler/SCompileStatus.h"
#include "compiler/ShaderAST.h"
#include "corelib/lib_nuvl_common.h"
#include "corelib/lib_nuvl_lighting.h"
#include "corelib/lib_nuvl_texture.h"
#include "corelib/nuvl_corelib.h"
#include "generator/CShaderGenerator.h"
#include "generator/CustomShaderRecords.h"
#include "graphics/CGraph.h"
#include "graphics/CResourceManager.h"
#include "graphics/IGraph.h"
#include "library.h"
#include "shaderlab/CShaderLabGenerator.h"
#include "shaderlab/CShaderLabMapper.h"
#include "shaderlab/ShaderLabCodeGen.h"
#include "shaderlab/lab_platformlib.h"

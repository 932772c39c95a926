#pragma once

// libNUVLCompiler: the whole exported interface in one include.
//
// The plain C entry `CompileNUVL2Lab` (library.h) compiles a NUVL shader with
// the built-in core libraries and any host libraries into Unity ShaderLab
// text. The class interface below lets a host run the front end (tokenizer,
// parser, compile driver), the generator base and the ShaderLab generator with
// the null graphics device directly.

#include "common/LFormat.h"
#include "common/StackAlloc.h"
#include "common/CCustomShader.h"
#include "compiler/SCompileStatus.h"
#include "compiler/CCommonCompileParam.h"
#include "compiler/CTokenStorage.h"
#include "compiler/CShaderTokenizer.h"
#include "compiler/ShaderAST.h"
#include "compiler/CShaderParser.h"
#include "compiler/CShaderCompiler.h"
#include "corelib/nuvl_corelib.h"
#include "corelib/lib_nuvl_common.h"
#include "corelib/lib_nuvl_lighting.h"
#include "corelib/lib_nuvl_texture.h"
#include "generator/CustomShaderRecords.h"
#include "generator/CShaderGenerator.h"
#include "graphics/IGraph.h"
#include "graphics/CResourceManager.h"
#include "graphics/CGraph.h"
#include "shaderlab/ShaderLabCodeGen.h"
#include "shaderlab/CShaderLabMapper.h"
#include "shaderlab/lab_platformlib.h"
#include "shaderlab/CShaderLabGenerator.h"
#include "library.h"

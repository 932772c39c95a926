/*
 * Defines the virtual destructor out of line, so one object file holds the vtable.
 */
#include "common/CCustomShader.h"

namespace gcommon {

CCustomShader::~CCustomShader() = default;

}  // namespace gcommon

#include "graphics/CResourceManager.h"

#include "graphics/IGraph.h"

// The managers of the device interface, built once into the library.
template class gcommon::CResourceManager<IConstantBuffer>;
template class gcommon::CResourceManager<IInputLayout>;
template class gcommon::CResourceManager<IVertexBuffer>;
template class gcommon::CResourceManager<IIndexBuffer>;

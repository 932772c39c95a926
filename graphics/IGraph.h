/*
 * Fixes the binary contract between code that needs a graphics device and the class that provides
 * one. IInterface supplies the first two virtual functions and IGraph appends its own, so the
 * order of declaration decides the position of each in the virtual table. Callers go through an
 * IGraph pointer, and the overrider in the concrete class answers. The signatures use forward
 * declarations, so this header can be included without the definitions of the renderer's types.
 * Inserting, removing or reordering a virtual function breaks binaries built against the earlier
 * order.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "common/Export.h"
#include "common/Vocabulary.h"
#include "graphics/CResourceManager.h"

// Types that appear only in the device interface's signatures. The compiler
// never defines or uses them; the engine's renderer does.
struct HWND__;  // window handle of the Windows platform
// Passed only by reference, so the incomplete type is enough here. Code that reads a matrix needs
// the full definition.
struct SMatrix;
// Used as the element type of a vector that is passed by reference. Naming that vector does not
// instantiate it, so the element type may stay incomplete in this header; building or reading such
// a vector needs the definition.
struct S4D;
namespace math3d {
struct SRect;
}
// The resource interfaces are exported so that the managers of them are.
class NUVL_API IConstantBuffer;
class NUVL_API IInputLayout;
class NUVL_API IVertexBuffer;
class NUVL_API IIndexBuffer;

namespace gcommon {

// The stated underlying type makes each of these enumerations complete without its enumerators, so
// it can be passed and returned by value. The full definition must repeat int32_t, or the two
// declarations conflict.
enum class EAntiAliasingType : int32_t;
enum class ETextureUseType : int32_t;
enum class ETextureSlot : int32_t;
enum class ETextureShape : int32_t;
class CShaderParam;
class CRenderParam;
class CDrawParam;
class CViewParam;
class CCustomShaderParam;

// The depth-test function; the values are those of the built-in constants
// KOR_DEPTH_FUNC_LESS to KOR_DEPTH_FUNC_ALWAYS. 0 has no name.
enum class EDepthFunc : int32_t {
    // The values combine like bits, with 1 for less, 2 for equal and 4 for greater. LEqual is 1 +
    // 2 = 3, NotEqual is 1 + 4 = 5, GEqual is 2 + 4 = 6 and Always is 1 + 2 + 4 = 7. A new order
    // of the names would break this as well as the match with the built-in constants. EDepthFunc{}
    // gives the unnamed 0, so a switch over the names does not cover it.
    Less = 1,
    Equal = 2,
    LEqual = 3,
    Greater = 4,
    NotEqual = 5,
    GEqual = 6,
    Always = 7,
};

}  // namespace gcommon

namespace shaderengine {
struct SCustomShaderRenderPass;
}

// Tells each including file that these instances are built elsewhere; the matching definitions
// stand in CResourceManager.cpp. A manager for a further resource type needs a line in both
// places, since a declaration without its definition can leave the linker with unresolved symbols.
// T may be incomplete because the manager stores only pointers to it.
extern template class gcommon::CResourceManager<IConstantBuffer>;
extern template class gcommon::CResourceManager<IInputLayout>;
extern template class gcommon::CResourceManager<IVertexBuffer>;
extern template class gcommon::CResourceManager<IIndexBuffer>;

// Reference counting of the engine's device objects.
// The destructor is protected and not virtual, so the interface has no slot
// for it and a device cannot be deleted through an interface pointer: its
// owner deletes it through its own type.
class NUVL_API IInterface {
public:
    virtual int AddRef() = 0;
    virtual int Release() = 0;

protected:
    // Declaring the copy constructor suppresses the implicit default constructor, so it has to be
    // named here. Protected access lets derived classes be built and copied while outside code
    // cannot copy or assign through an interface reference, which would touch only the base part.
    // With no move operations declared, a move falls back to a copy.
    IInterface() = default;
    IInterface(const IInterface&) = default;
    IInterface& operator=(const IInterface&) = default;
    ~IInterface() = default;
};

// The engine's graphics device. Objects it creates without a type of their own
// in this interface are handed out as IInterface pointers.
class NUVL_API IGraph : public IInterface {
public:
    virtual bool Create(HWND__* window, int width, int height, bool fullScreen,
                        gcommon::EAntiAliasingType antiAliasing) = 0;
    virtual void Free() = 0;
    virtual HWND__* GetWindowHandle() = 0;
    virtual bool ResizeWindow(int width, int height) = 0;
    // The const on a query is part of its signature: an implementation has to repeat it, and
    // callers can then ask through a const device.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual bool IsExist() const = 0;
    virtual bool IsMobile() const = 0;
    virtual gcommon::EAntiAliasingType GetAntiAliasingType() const = 0;
    virtual int GetDefaultAASampleCount() = 0;

    // Vertex, index and constant buffers come back as their own types, and each of these has a
    // manager getter further down. Input layouts have a manager too, but no creation function in
    // this interface.
    virtual IVertexBuffer* CreateVertexBuffer() = 0;
    virtual IIndexBuffer* CreateIndexBuffer() = 0;
    virtual IInterface* CreateVertexArrayObject() = 0;
    virtual IConstantBuffer* CreateConstantBuffer() = 0;
    virtual IInterface* CreateStructuredBuffer() = 0;
    virtual IInterface* CreateTextTexture(gcommon::ETextureUseType use) = 0;
    virtual IInterface* CreateTexture(gcommon::ETextureUseType use) = 0;
    virtual IInterface* CreateRenderTarget() = 0;
    virtual IInterface* CreateSSAO() = 0;
    virtual IInterface* CreateSSAOAO() = 0;
    virtual IInterface* CreateSSAOBlur() = 0;
    virtual IInterface* CreateSpriteShader() = 0;
    virtual IInterface* CreateSpriteShaderVR() = 0;
    virtual IInterface* CreatePostProcess() = 0;
    virtual IInterface* CreateMirrors(bool enable) = 0;
    virtual IInterface* CreateMirrorRenderer() = 0;
    virtual IInterface* CreateMainRenderTargets() = 0;
    virtual IInterface* CreateBlurFilter() = 0;
    virtual IInterface* CreateBloomFilter() = 0;
    virtual IInterface* CreateDoFFilter() = 0;
    virtual IInterface* CreateAntiAliasing() = 0;
    virtual IInterface* CreatePhotoFilter() = 0;
    virtual IInterface* CreateShadowMap() = 0;
    virtual IInterface* CreateComputeShader() = 0;
    virtual IInterface* CreateInstanceDataManager() = 0;
    virtual IInterface* CreateInstanceDataTexture() = 0;
    virtual IInterface* CreateFXAA() = 0;
    virtual IInterface* CreatePlainFilter() = 0;
    virtual IInterface* CreateIBLPrefilter() = 0;
    virtual IInterface* CreatePanoramaToCube() = 0;
    virtual IInterface* CreateToneMap() = 0;
    virtual IInterface* CreateGTToneMap() = 0;
    virtual IInterface* GetWhiteEmptyTexture() const = 0;
    virtual IInterface* GetITextureCache() = 0;
    virtual void ClearTextureSlot(gcommon::ETextureSlot slot, gcommon::ETextureShape shape) = 0;

    virtual bool BeginVR(math3d::SRect const& viewport) = 0;
    virtual bool Begin() = 0;
    virtual bool Clear(float red, float green, float blue, float alpha) = 0;
    virtual bool ClearDepthBuffer() = 0;
    virtual bool ClearShaderResource() = 0;
    virtual bool ResetCSShader() = 0;
    virtual bool ResetCSShaderResource(int slot) = 0;
    virtual bool ResetCSUAV() = 0;
    virtual bool ResetCSConstantBuffer(int slot) = 0;
    virtual bool Present() = 0;
    virtual bool SetViewport(int x, int y, int width, int height) = 0;
    virtual bool BeginAlphaBlend() = 0;
    virtual bool BeginBlendMulColor() = 0;
    virtual bool BeginBlendAdd() = 0;
    virtual bool BeginZFill() = 0;
    virtual bool EndBlendState() = 0;
    virtual void SetColorMask(bool enable) = 0;
    virtual void SetDepthMask(bool enable) = 0;
    virtual bool SetZEnable(bool test, bool write) = 0;
    virtual void SetDepthFunc(gcommon::EDepthFunc func) = 0;
    virtual bool BeginCullNone() = 0;
    virtual bool BeginCullCW() = 0;
    virtual bool EndCull() = 0;
    virtual void SwapCullMode(bool swap) = 0;
    virtual bool SetSamplerPS(int slot, bool linear, bool wrapU, bool wrapV) = 0;
    virtual bool SetSamplerCS(int slot, bool linear, bool wrapU, bool wrapV) = 0;

    virtual bool IsCanUseComputeShader() const = 0;
    virtual bool IsCastBoneIndexFloat() const = 0;
    virtual bool IsUseAntiAliasing() const = 0;
    virtual int GetNumofMaxBone() const = 0;
    virtual const std::vector<int>& GetTextureCompressionSupportedList() const = 0;
    virtual void SetMemoryBackupMode(bool enable) = 0;
    virtual bool IsMemoryBackupMode() const = 0;

    virtual bool Prepare3DShader(gcommon::CShaderParam const& shader) = 0;
    virtual bool Begin3DShader(gcommon::CShaderParam const& shader,
                               std::vector<gcommon::EVertexFormat> const& formats) = 0;
    // Returns nothing, while the matching begin call reports success, so a failure can be noticed
    // only at the start of the pair.
    virtual void End3DShader() = 0;
    virtual bool SetVertexShaderConstants(gcommon::CRenderParam const& render,
                                          gcommon::CDrawParam const& draw, SMatrix const& world,
                                          gcommon::CViewParam const& view) = 0;
    virtual bool Set3DShaderMatrix4x3List(std::vector<S4D> const& rows) = 0;
    virtual bool SetPixelShaderConstants(gcommon::CRenderParam const& render,
                                         gcommon::CDrawParam const& draw) = 0;
    virtual bool Prepare3DCustomShader(shaderengine::SCustomShaderRenderPass const& pass,
                                       gcommon::CCustomShaderParam const& shader) = 0;
    virtual bool Begin3DCustomShader(gcommon::CCustomShaderParam const& shader,
                                     std::vector<gcommon::EVertexFormat> const& formats) = 0;
    virtual void End3DCustomShader() = 0;
    // The constants travel as plain bytes. The vector carries their length but not their layout,
    // so the caller and the implementation must agree on the order, size and padding of the
    // values.
    virtual bool SetCustomVertexShaderConstants(gcommon::CRenderParam const& render,
                                                std::vector<unsigned char> const& constants,
                                                SMatrix const& world, gcommon::CViewParam const& view) = 0;
    virtual bool SetCustomPixelShaderConstants(gcommon::CRenderParam const& render,
                                               std::vector<unsigned char> const& constants) = 0;
    virtual bool IsExistCustomShader(gcommon::CCustomShaderParam const& shader) = 0;
    virtual bool Dispatch(unsigned int groupsX, unsigned int groupsY, unsigned int groupsZ) = 0;

    virtual int GetShaderExtension_TextureLod() const = 0;
    virtual int GetTextureExtension_FloatColorBuffer() const = 0;
    virtual int GetTextureExtension_FloatTexture() const = 0;
    virtual bool IsUseFloatFramebuffer() const = 0;
    virtual void SetMaxInstanceNumber(int count) = 0;
    // Sixteen positional values, layout0 to layout15, all of type int: two arguments in the wrong
    // order still compile, so the position is the only thing that tells them apart.
    virtual void SetInputLayout(int layout0, int layout1, int layout2, int layout3, int layout4, int layout5,
                                int layout6, int layout7, int layout8, int layout9, int layout10,
                                int layout11, int layout12, int layout13, int layout14, int layout15) = 0;
    virtual bool UpdateAttribute() = 0;

    // A reference cannot be null, so an implementation without resources still needs an object to
    // return; CGraph keeps an empty one for each kind. Through the const reference the list cannot
    // be changed, but the objects it points to can.
    virtual const gcommon::CResourceManager<IConstantBuffer>& GetConstantBufferManager() = 0;
    virtual const gcommon::CResourceManager<IInputLayout>& GetInputLayoutManager() = 0;
    virtual const gcommon::CResourceManager<IVertexBuffer>& GetVertexBufferManager() = 0;
    virtual const gcommon::CResourceManager<IIndexBuffer>& GetIndexBufferManager() = 0;

    virtual bool BeginImGui() = 0;
    virtual bool SetUseImGui(bool enable) = 0;
    virtual bool IsUseImGui() = 0;
    virtual IInterface* GetIDebugUseVram() = 0;
    virtual int GetDebugNumofTexture() = 0;
    virtual IInterface* GetDebugTexture(int index) = 0;
    // Both message parameters are 64 bits wide because on 64-bit Windows they can carry pointers,
    // for which long is too narrow. The platform's own wParam is unsigned, so a value with its top
    // bit set reads as negative here.
    virtual long long WndProc(HWND__* window, unsigned int message, long long wParam, long long lParam) = 0;
    virtual void SetVRMode(bool enable) = 0;
    virtual bool IsVRMode() const = 0;
    virtual void SetRightEyeVR(bool enable) = 0;
    // A virtual function added after this one leaves the positions above unchanged, but it moves
    // those that a derived class appends, such as the destructor of CGraph. Implementations and
    // code that deletes through their type must then be rebuilt together.
    virtual bool IsRightEyeVR() const = 0;

protected:
    // As for IInterface: no slot, no deletion through the interface.
    IGraph() = default;
    IGraph(const IGraph&) = default;
    IGraph& operator=(const IGraph&) = default;
    ~IGraph() = default;
};

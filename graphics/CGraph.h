/*
 * Turns the abstract device interface into a class that can be built as a local object and handed
 * to a shader generator by address. Each pure virtual function of IInterface and IGraph has to be
 * overridden, since one left out would make the class abstract and its construction a compile
 * error. The constructors, the virtual destructor and one query are what the class adds, and they
 * are reachable only through its own type. The object must outlive whoever holds its address,
 * because no count keeps it alive.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "common/Export.h"
#include "graphics/IGraph.h"

namespace graphgl {

// The null graphics device: it draws nothing and answers the three questions
// the GLSL back end asks of its target (WebGL 1.0 or not, texture-LOD
// extension, maximum bone count). Every other operation gives zero, false, a
// null pointer, a shared empty object or nothing, and reads no argument.
// AddRef and Release count nothing; the owner deletes the device.
class NUVL_API CGraph : public IGraph {
public:
    // The GLSL 4.30 target with the texture-LOD extension.
    CGraph();
    // The target chosen by the host; nothing changes it afterwards.
    CGraph(bool useWebGL10, int32_t textureLodExtension);

    // The override keyword ties this and the following declarations to the interface, const
    // included. If a signature changes in IGraph, the compiler stops here instead of accepting an
    // unrelated function. Their order in this class does not matter to callers: an overrider takes
    // the slot of the function it overrides.
    int AddRef() override;
    int Release() override;
    // Parameters are left unnamed because no body reads them; their names stand in IGraph.
    bool Create(HWND__*, int, int, bool, gcommon::EAntiAliasingType) override;
    void Free() override;
    HWND__* GetWindowHandle() override;
    bool ResizeWindow(int, int) override;
    int GetWidth() const override;
    int GetHeight() const override;
    bool IsExist() const override;
    bool IsMobile() const override;
    gcommon::EAntiAliasingType GetAntiAliasingType() const override;
    int GetDefaultAASampleCount() override;
    // The pointer types must match the interface exactly. IVertexBuffer, IIndexBuffer and
    // IConstantBuffer are only forward-declared in the headers, so the compiler knows of no
    // conversion from them to IInterface.
    IVertexBuffer* CreateVertexBuffer() override;
    IIndexBuffer* CreateIndexBuffer() override;
    IInterface* CreateVertexArrayObject() override;
    IConstantBuffer* CreateConstantBuffer() override;
    IInterface* CreateStructuredBuffer() override;
    IInterface* CreateTextTexture(gcommon::ETextureUseType) override;
    IInterface* CreateTexture(gcommon::ETextureUseType) override;
    IInterface* CreateRenderTarget() override;
    IInterface* CreateSSAO() override;
    IInterface* CreateSSAOAO() override;
    IInterface* CreateSSAOBlur() override;
    IInterface* CreateSpriteShader() override;
    IInterface* CreateSpriteShaderVR() override;
    IInterface* CreatePostProcess() override;
    IInterface* CreateMirrors(bool) override;
    IInterface* CreateMirrorRenderer() override;
    IInterface* CreateMainRenderTargets() override;
    IInterface* CreateBlurFilter() override;
    IInterface* CreateBloomFilter() override;
    IInterface* CreateDoFFilter() override;
    IInterface* CreateAntiAliasing() override;
    IInterface* CreatePhotoFilter() override;
    IInterface* CreateShadowMap() override;
    IInterface* CreateComputeShader() override;
    IInterface* CreateInstanceDataManager() override;
    IInterface* CreateInstanceDataTexture() override;
    IInterface* CreateFXAA() override;
    IInterface* CreatePlainFilter() override;
    IInterface* CreateIBLPrefilter() override;
    IInterface* CreatePanoramaToCube() override;
    IInterface* CreateToneMap() override;
    IInterface* CreateGTToneMap() override;
    IInterface* GetWhiteEmptyTexture() const override;
    IInterface* GetITextureCache() override;
    void ClearTextureSlot(gcommon::ETextureSlot, gcommon::ETextureShape) override;
    bool BeginVR(math3d::SRect const&) override;
    bool Begin() override;
    bool Clear(float, float, float, float) override;
    bool ClearDepthBuffer() override;
    bool ClearShaderResource() override;
    bool ResetCSShader() override;
    bool ResetCSShaderResource(int) override;
    bool ResetCSUAV() override;
    bool ResetCSConstantBuffer(int) override;
    bool Present() override;
    bool SetViewport(int, int, int, int) override;
    bool BeginAlphaBlend() override;
    bool BeginBlendMulColor() override;
    bool BeginBlendAdd() override;
    bool BeginZFill() override;
    bool EndBlendState() override;
    void SetColorMask(bool) override;
    void SetDepthMask(bool) override;
    bool SetZEnable(bool, bool) override;
    void SetDepthFunc(gcommon::EDepthFunc) override;
    bool BeginCullNone() override;
    bool BeginCullCW() override;
    bool EndCull() override;
    void SwapCullMode(bool) override;
    bool SetSamplerPS(int, bool, bool, bool) override;
    bool SetSamplerCS(int, bool, bool, bool) override;
    bool IsCanUseComputeShader() const override;
    bool IsCastBoneIndexFloat() const override;
    bool IsUseAntiAliasing() const override;
    // The one constant answer in the class that is not zero, false, null or empty. It is the same
    // for a WebGL 1.0 target and any other, since neither field enters it.
    int GetNumofMaxBone() const override;
    // The list belongs to the function, not to the device, so the reference stays valid after the
    // device is destroyed.
    const std::vector<int>& GetTextureCompressionSupportedList() const override;
    void SetMemoryBackupMode(bool) override;
    bool IsMemoryBackupMode() const override;
    bool Prepare3DShader(gcommon::CShaderParam const&) override;
    bool Begin3DShader(gcommon::CShaderParam const&, std::vector<gcommon::EVertexFormat> const&) override;
    void End3DShader() override;
    bool SetVertexShaderConstants(gcommon::CRenderParam const&, gcommon::CDrawParam const&, SMatrix const&,
                                  gcommon::CViewParam const&) override;
    bool Set3DShaderMatrix4x3List(std::vector<S4D> const&) override;
    bool SetPixelShaderConstants(gcommon::CRenderParam const&, gcommon::CDrawParam const&) override;
    bool Prepare3DCustomShader(shaderengine::SCustomShaderRenderPass const&,
                               gcommon::CCustomShaderParam const&) override;
    bool Begin3DCustomShader(gcommon::CCustomShaderParam const&,
                             std::vector<gcommon::EVertexFormat> const&) override;
    void End3DCustomShader() override;
    bool SetCustomVertexShaderConstants(gcommon::CRenderParam const&, std::vector<unsigned char> const&,
                                        SMatrix const&, gcommon::CViewParam const&) override;
    bool SetCustomPixelShaderConstants(gcommon::CRenderParam const&,
                                       std::vector<unsigned char> const&) override;
    bool IsExistCustomShader(gcommon::CCustomShaderParam const&) override;
    bool Dispatch(unsigned int, unsigned int, unsigned int) override;
    // Together with IsUseWebGL10, one of the two answers that depend on how the object was
    // constructed.
    int GetShaderExtension_TextureLod() const override;
    int GetTextureExtension_FloatColorBuffer() const override;
    int GetTextureExtension_FloatTexture() const override;
    bool IsUseFloatFramebuffer() const override;
    void SetMaxInstanceNumber(int) override;
    void SetInputLayout(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int,
                        int) override;
    bool UpdateAttribute() override;
    // The reference is const but the function is not, so a caller holding a const device cannot
    // ask for a manager. The same holds for the three getters after it.
    const gcommon::CResourceManager<IConstantBuffer>& GetConstantBufferManager() override;
    const gcommon::CResourceManager<IInputLayout>& GetInputLayoutManager() override;
    const gcommon::CResourceManager<IVertexBuffer>& GetVertexBufferManager() override;
    const gcommon::CResourceManager<IIndexBuffer>& GetIndexBufferManager() override;
    bool BeginImGui() override;
    bool SetUseImGui(bool) override;
    bool IsUseImGui() override;
    IInterface* GetIDebugUseVram() override;
    int GetDebugNumofTexture() override;
    IInterface* GetDebugTexture(int) override;
    long long WndProc(HWND__*, unsigned int, long long, long long) override;
    void SetVRMode(bool) override;
    bool IsVRMode() const override;
    void SetRightEyeVR(bool) override;
    bool IsRightEyeVR() const override;

    // It overrides nothing, because the base destructors are not virtual; adding override would
    // not compile. Being virtual from here on, it lets a class derived from this one be deleted
    // through a CGraph pointer. Its place in the table comes after the inherited slots, so those
    // keep their positions.
    virtual ~CGraph();

    // Not virtual and unknown to IGraph: code that holds only an interface pointer cannot ask
    // this, so a generator that needs the answer has to hold a CGraph.
    bool IsUseWebGL10() const;

private:
    // Neither field has a default value, so each constructor must set both or delegate to one that
    // does. They are initialised in the order in which they are declared here, which the
    // constructor's list follows.
    bool useWebGL10;
    int32_t textureLodExtension;
};

}  // namespace graphgl

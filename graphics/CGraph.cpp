/*
 * Answers the calls of the device interface with fixed values, so that shader text can be
 * generated without a window, a driver or a GPU. The only data an object keeps are its two
 * constructor arguments, and each comes back unchanged through one query. No method writes a field
 * or depends on an earlier call, so calls may come in any order and nothing has to be created or
 * freed first. A null pointer or false is the ordinary answer here: it reports no error and leaves
 * nothing behind to undo.
 */
#include "graphics/CGraph.h"

namespace graphgl {

// Delegates, so that both fields are set in one place: IsUseWebGL10 then gives false and
// GetShaderExtension_TextureLod gives 1. A field added later needs its value only in the other
// constructor.
CGraph::CGraph() : CGraph(false, 1) {}

// In each initialiser the name outside the parentheses is the field and the one inside is the
// parameter that hides it. The values are stored as they come: CGraph(true, 0) later answers true
// and 0.
CGraph::CGraph(bool useWebGL10, int32_t textureLodExtension)
    : useWebGL10(useWebGL10), textureLodExtension(textureLodExtension) {}

CGraph::~CGraph() = default;

bool CGraph::IsUseWebGL10() const {
    return useWebGL10;
}

// The interface, in slot order. The shared empty objects below are built on
// first use and outlive every device.

int CGraph::AddRef() {
    return 0;
}

// Zero does not mean here that the last reference is gone. The object stays alive and usable after
// any number of calls, and its lifetime ends only with its scope or an explicit delete.
int CGraph::Release() {
    return 0;
}

// False for any window and size, in agreement with IsExist, which gives false before and after
// this call. The window handle is not kept, so GetWindowHandle stays null.
bool CGraph::Create(HWND__*, int, int, bool, gcommon::EAntiAliasingType) {
    return false;
}

void CGraph::Free() {}

HWND__* CGraph::GetWindowHandle() {
    return nullptr;
}

// The size is dropped: after ResizeWindow(800, 600) the width and height are still 0. Code that
// divides by either of them, for an aspect ratio for instance, has to test for zero first.
bool CGraph::ResizeWindow(int, int) {
    return false;
}

int CGraph::GetWidth() const {
    return 0;
}

int CGraph::GetHeight() const {
    return 0;
}

bool CGraph::IsExist() const {
    return false;
}

bool CGraph::IsMobile() const {
    return false;
}

// Value-initialisation gives the enumeration's zero value. It needs no enumerator name, which
// matters because the interface header declares the type without its enumerators.
gcommon::EAntiAliasingType CGraph::GetAntiAliasingType() const {
    return gcommon::EAntiAliasingType{};
}

int CGraph::GetDefaultAASampleCount() {
    return 0;
}

// As with the other creation functions below, null is the only result, so a caller must test the
// pointer before using it and has nothing to release.
IVertexBuffer* CGraph::CreateVertexBuffer() {
    return nullptr;
}

IIndexBuffer* CGraph::CreateIndexBuffer() {
    return nullptr;
}

IInterface* CGraph::CreateVertexArrayObject() {
    return nullptr;
}

IConstantBuffer* CGraph::CreateConstantBuffer() {
    return nullptr;
}

IInterface* CGraph::CreateStructuredBuffer() {
    return nullptr;
}

IInterface* CGraph::CreateTextTexture(gcommon::ETextureUseType) {
    return nullptr;
}

IInterface* CGraph::CreateTexture(gcommon::ETextureUseType) {
    return nullptr;
}

IInterface* CGraph::CreateRenderTarget() {
    return nullptr;
}

IInterface* CGraph::CreateSSAO() {
    return nullptr;
}

IInterface* CGraph::CreateSSAOAO() {
    return nullptr;
}

IInterface* CGraph::CreateSSAOBlur() {
    return nullptr;
}

IInterface* CGraph::CreateSpriteShader() {
    return nullptr;
}

IInterface* CGraph::CreateSpriteShaderVR() {
    return nullptr;
}

IInterface* CGraph::CreatePostProcess() {
    return nullptr;
}

IInterface* CGraph::CreateMirrors(bool) {
    return nullptr;
}

IInterface* CGraph::CreateMirrorRenderer() {
    return nullptr;
}

IInterface* CGraph::CreateMainRenderTargets() {
    return nullptr;
}

IInterface* CGraph::CreateBlurFilter() {
    return nullptr;
}

IInterface* CGraph::CreateBloomFilter() {
    return nullptr;
}

IInterface* CGraph::CreateDoFFilter() {
    return nullptr;
}

IInterface* CGraph::CreateAntiAliasing() {
    return nullptr;
}

IInterface* CGraph::CreatePhotoFilter() {
    return nullptr;
}

IInterface* CGraph::CreateShadowMap() {
    return nullptr;
}

IInterface* CGraph::CreateComputeShader() {
    return nullptr;
}

IInterface* CGraph::CreateInstanceDataManager() {
    return nullptr;
}

IInterface* CGraph::CreateInstanceDataTexture() {
    return nullptr;
}

IInterface* CGraph::CreateFXAA() {
    return nullptr;
}

IInterface* CGraph::CreatePlainFilter() {
    return nullptr;
}

IInterface* CGraph::CreateIBLPrefilter() {
    return nullptr;
}

IInterface* CGraph::CreatePanoramaToCube() {
    return nullptr;
}

IInterface* CGraph::CreateToneMap() {
    return nullptr;
}

IInterface* CGraph::CreateGTToneMap() {
    return nullptr;
}

IInterface* CGraph::GetWhiteEmptyTexture() const {
    return nullptr;
}

IInterface* CGraph::GetITextureCache() {
    return nullptr;
}

void CGraph::ClearTextureSlot(gcommon::ETextureSlot, gcommon::ETextureShape) {}

bool CGraph::BeginVR(math3d::SRect const&) {
    return false;
}

bool CGraph::Begin() {
    return false;
}

bool CGraph::Clear(float, float, float, float) {
    return false;
}

bool CGraph::ClearDepthBuffer() {
    return false;
}

bool CGraph::ClearShaderResource() {
    return false;
}

bool CGraph::ResetCSShader() {
    return false;
}

bool CGraph::ResetCSShaderResource(int) {
    return false;
}

bool CGraph::ResetCSUAV() {
    return false;
}

bool CGraph::ResetCSConstantBuffer(int) {
    return false;
}

bool CGraph::Present() {
    return false;
}

bool CGraph::SetViewport(int, int, int, int) {
    return false;
}

bool CGraph::BeginAlphaBlend() {
    return false;
}

bool CGraph::BeginBlendMulColor() {
    return false;
}

bool CGraph::BeginBlendAdd() {
    return false;
}

bool CGraph::BeginZFill() {
    return false;
}

bool CGraph::EndBlendState() {
    return false;
}

void CGraph::SetColorMask(bool) {}

void CGraph::SetDepthMask(bool) {}

bool CGraph::SetZEnable(bool, bool) {
    return false;
}

void CGraph::SetDepthFunc(gcommon::EDepthFunc) {}

bool CGraph::BeginCullNone() {
    return false;
}

bool CGraph::BeginCullCW() {
    return false;
}

bool CGraph::EndCull() {
    return false;
}

void CGraph::SwapCullMode(bool) {}

bool CGraph::SetSamplerPS(int, bool, bool, bool) {
    return false;
}

bool CGraph::SetSamplerCS(int, bool, bool, bool) {
    return false;
}

// Agrees with CreateComputeShader, which gives null, and with Dispatch, which gives false. A
// change to one of the three calls for a look at the other two.
bool CGraph::IsCanUseComputeShader() const {
    return false;
}

bool CGraph::IsCastBoneIndexFloat() const {
    return false;
}

bool CGraph::IsUseAntiAliasing() const {
    return false;
}

int CGraph::GetNumofMaxBone() const {
    // The bone count that the engine's skinning uniforms are sized for.
    return 154;
}

const std::vector<int>& CGraph::GetTextureCompressionSupportedList() const {
    // A function-local static is initialised once even when several threads arrive together, so
    // devices on different threads can share this list. Being const, it stays empty, and a loop
    // over it runs zero times.
    static const std::vector<int> dummy;
    return dummy;
}

// The mode is not remembered: after SetMemoryBackupMode(true), IsMemoryBackupMode still gives
// false. SetVRMode and SetRightEyeVR behave the same way with their queries.
void CGraph::SetMemoryBackupMode(bool) {}

bool CGraph::IsMemoryBackupMode() const {
    return false;
}

bool CGraph::Prepare3DShader(gcommon::CShaderParam const&) {
    return false;
}

bool CGraph::Begin3DShader(gcommon::CShaderParam const&, std::vector<gcommon::EVertexFormat> const&) {
    return false;
}

// Has no state to restore, so calling it after a Begin3DShader that gave false is harmless.
void CGraph::End3DShader() {}

bool CGraph::SetVertexShaderConstants(gcommon::CRenderParam const&, gcommon::CDrawParam const&,
                                      SMatrix const&, gcommon::CViewParam const&) {
    return false;
}

bool CGraph::Set3DShaderMatrix4x3List(std::vector<S4D> const&) {
    return false;
}

bool CGraph::SetPixelShaderConstants(gcommon::CRenderParam const&, gcommon::CDrawParam const&) {
    return false;
}

bool CGraph::Prepare3DCustomShader(shaderengine::SCustomShaderRenderPass const&,
                                   gcommon::CCustomShaderParam const&) {
    return false;
}

bool CGraph::Begin3DCustomShader(gcommon::CCustomShaderParam const&,
                                 std::vector<gcommon::EVertexFormat> const&) {
    return false;
}

void CGraph::End3DCustomShader() {}

bool CGraph::SetCustomVertexShaderConstants(gcommon::CRenderParam const&, std::vector<unsigned char> const&,
                                            SMatrix const&, gcommon::CViewParam const&) {
    return false;
}

bool CGraph::SetCustomPixelShaderConstants(gcommon::CRenderParam const&, std::vector<unsigned char> const&) {
    return false;
}

bool CGraph::IsExistCustomShader(gcommon::CCustomShaderParam const&) {
    return false;
}

bool CGraph::Dispatch(unsigned int, unsigned int, unsigned int) {
    return false;
}

// Hands back the constructor argument: 1 for a default-constructed device, otherwise the number
// that was passed in.
int CGraph::GetShaderExtension_TextureLod() const {
    return textureLodExtension;
}

// A constant, unlike the texture-LOD query above: no constructor argument can turn the
// floating-point texture answers on.
int CGraph::GetTextureExtension_FloatColorBuffer() const {
    return 0;
}

int CGraph::GetTextureExtension_FloatTexture() const {
    return 0;
}

bool CGraph::IsUseFloatFramebuffer() const {
    return false;
}

void CGraph::SetMaxInstanceNumber(int) {}

void CGraph::SetInputLayout(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int, int) {}

bool CGraph::UpdateAttribute() {
    return false;
}

const gcommon::CResourceManager<IConstantBuffer>& CGraph::GetConstantBufferManager() {
    // The const object has no initialiser, which compiles because its one data member, a vector,
    // has a default constructor. A member of built-in type added to the manager would need a
    // default value of its own, or the four definitions of this kind would be rejected.
    static const gcommon::CResourceManager<IConstantBuffer> dummy;
    return dummy;
}

const gcommon::CResourceManager<IInputLayout>& CGraph::GetInputLayoutManager() {
    static const gcommon::CResourceManager<IInputLayout> dummy;
    return dummy;
}

const gcommon::CResourceManager<IVertexBuffer>& CGraph::GetVertexBufferManager() {
    static const gcommon::CResourceManager<IVertexBuffer> dummy;
    return dummy;
}

const gcommon::CResourceManager<IIndexBuffer>& CGraph::GetIndexBufferManager() {
    static const gcommon::CResourceManager<IIndexBuffer> dummy;
    return dummy;
}

bool CGraph::BeginImGui() {
    return false;
}

bool CGraph::SetUseImGui(bool) {
    return false;
}

bool CGraph::IsUseImGui() {
    return false;
}

IInterface* CGraph::GetIDebugUseVram() {
    return nullptr;
}

int CGraph::GetDebugNumofTexture() {
    return 0;
}

// GetDebugNumofTexture gives 0, so no index is in range, and each index gives null.
IInterface* CGraph::GetDebugTexture(int) {
    return nullptr;
}

long long CGraph::WndProc(HWND__*, unsigned int, long long, long long) {
    return 0;
}

void CGraph::SetVRMode(bool) {}

bool CGraph::IsVRMode() const {
    return false;
}

void CGraph::SetRightEyeVR(bool) {}

bool CGraph::IsRightEyeVR() const {
    return false;
}

}  // namespace graphgl

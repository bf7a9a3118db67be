/*
 * Wraps the driver's Direct3D 8 device and swallows settings of render states, texture stage
 * states and textures that would change nothing. Each of these three setters asks its Memory
 * whether the value is already held and otherwise calls m_driver; the getters for render and stage
 * states answer from the same memory where they can. Reset and ApplyStateBlock empty the memory
 * first, while BeginStateBlock and EndStateBlock switch it off for the time between them. The
 * remaining device methods are plain forwards, which meet the same driver state as without the
 * filter, because a dropped setting would have left it as it was.
 */
#include "client/engine/graphics/device/FilteredDevice.h"

#include <cstring>

namespace
{
// Written out here so that the library needs no table of interface identifiers.
constexpr GUID kUnknownInterface = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kDeviceInterface = {0x7385E5DF, 0x8FE8, 0x41D5, {0x86, 0xB6, 0xD7, 0xB4, 0x85, 0x47, 0xB6, 0xCF}};

/// Answered by the filter alone, with itself.
constexpr GUID kFilterInterface = {0x3f0c9b52, 0x6d1e, 0x4a7b, {0x9e, 0x2d, 0x51, 0x88, 0x0a, 0xc4, 0x7e, 0x19}};

// The fields take 4 + 2 + 2 + 8 = 16 bytes with no padding between them, so comparing raw memory
// compares exactly the identifiers.
bool SameInterface(REFIID a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}
} // namespace

// Uses the filter's own identifier as a type test: a device that refuses it comes back unchanged,
// and null comes back as null. The result carries no reference of its own, so the caller must keep
// the device alive while using it.
IDirect3DDevice8* DriverOf(IDirect3DDevice8* device)
{
    void* filter = nullptr;
    if (!device || FAILED(device->QueryInterface(kFilterInterface, &filter)))
        return device;
    // The filter holds a reference on its driver, so the one taken here can go at once.
    IDirect3DDevice8* driver = static_cast<CFilteredDevice*>(filter)->Driver();
    static_cast<CFilteredDevice*>(filter)->Release();
    return driver;
}

// The count starts at one in the member's initializer, so no AddRef is needed here; the caller
// gives that reference back with Release.
CFilteredDevice* CFilteredDevice::Create(IDirect3DDevice8* driver)
{
    return new CFilteredDevice(driver);
}

// The reference in m_driver lasts as long as the filter and goes when Release deletes it.
CFilteredDevice::CFilteredDevice(IDirect3DDevice8* driver) : m_driver(ComPtr<IDirect3DDevice8>::Share(driver)) {}

// Answered here and not by the driver, which would hand out its own pointer: settings made through
// that would change states without the memory noticing.
HRESULT CFilteredDevice::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    // This branch stores a CFilteredDevice pointer, not an IDirect3DDevice8 one, because DriverOf
    // casts the void pointer straight back to CFilteredDevice.
    if (SameInterface(iid, kFilterInterface))
        *object = this;
    else if (SameInterface(iid, kUnknownInterface) || SameInterface(iid, kDeviceInterface))
        *object = static_cast<IDirect3DDevice8*>(this);
    else
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Reached only for an accepted identifier, so each successful query adds one reference for its
    // receiver to release, and a refused one adds none.
    AddRef();
    return S_OK;
}

ULONG CFilteredDevice::AddRef()
{
    return ++m_references;
}

ULONG CFilteredDevice::Release()
{
    // The result of the decrement is kept in a local, since m_references no longer exists once the
    // object has deleted itself.
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

// Clearing the known bits is enough. The old values stay in the arrays, but Holds and the getters
// test the bit before they look at a value, so the next setting of each state reaches the driver
// even if it equals the old one.
void CFilteredDevice::Forget()
{
    m_renderStates.known.reset();
    m_stageStates.known.reset();
    m_textures.known.reset();
}

// Lays the stages out one after another, 32 types each: stage 2 with type 5 gives 2 * 32 + 5 = 69,
// and stage 7 with type 31 gives 255, the last slot. Both arguments must be in range, because a
// type of 32 would land in the next stage's slots.
size_t CFilteredDevice::StageStateIndex(DWORD stage, D3DTEXTURESTAGESTATETYPE type)
{
    return stage * kStageStateTypes + static_cast<size_t>(type);
}

// Setting state 7 to 1 twice calls the driver once: the first call finds no known value, remembers
// 1 and passes it on, and the second finds 1 and returns D3D_OK. A state numbered 256 or above
// skips the memory and goes through each time.
HRESULT CFilteredDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    const auto index = static_cast<size_t>(state);
    if (!m_recording && index < kRenderStates && m_renderStates.Holds(index, value))
        return D3D_OK;
    const HRESULT result = m_driver->SetRenderState(state, value);
    // Holds has stored the new value before the driver was asked. Without clearing the bit after a
    // failure, a retry with the same value would be dropped and the getter would report a value
    // that was never set.
    if (FAILED(result) && index < kRenderStates)
        m_renderStates.known.reset(index);
    return result;
}

HRESULT CFilteredDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value)
{
    const auto index = static_cast<size_t>(state);
    // The range test has to come before the lookup, because the bitset's index operator does no
    // checking of its own. A null pointer is left to the driver too, so that the caller gets the
    // driver's own result for it.
    if (m_recording || !value || index >= kRenderStates || !m_renderStates.known[index])
        return m_driver->GetRenderState(state, value);
    *value = m_renderStates.values[index];
    return D3D_OK;
}

HRESULT CFilteredDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    const bool remembered = stage < kStages && static_cast<size_t>(type) < kStageStateTypes;
    // The 0 is only a filler for a pair outside the table; both uses of the index below test
    // `remembered` first, so slot 0 is never touched by mistake.
    const size_t index = remembered ? StageStateIndex(stage, type) : 0;
    if (!m_recording && remembered && m_stageStates.Holds(index, value))
        return D3D_OK;
    const HRESULT result = m_driver->SetTextureStageState(stage, type, value);
    // As for render states, the value stored by Holds must not outlive a refusal by the driver.
    if (FAILED(result) && remembered)
        m_stageStates.known.reset(index);
    return result;
}

HRESULT CFilteredDevice::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value)
{
    const bool remembered = stage < kStages && static_cast<size_t>(type) < kStageStateTypes;
    // The index is worked out only once `remembered` is known to be true: stage 8 with type 0
    // would give 256, one past the end of the bitset.
    if (m_recording || !value || !remembered || !m_stageStates.known[StageStateIndex(stage, type)])
        return m_driver->GetTextureStageState(stage, type, value);
    *value = m_stageStates.values[StageStateIndex(stage, type)];
    return D3D_OK;
}

// Null, which unbinds the stage, is remembered like any other value. The known bit tells a
// remembered null from an empty slot, so the first unbinding still reaches the driver although the
// array starts out filled with nulls.
HRESULT CFilteredDevice::SetTexture(DWORD stage, IDirect3DBaseTexture8* texture)
{
    if (!m_recording && stage < kStages && m_textures.Holds(stage, texture))
        return D3D_OK;
    const HRESULT result = m_driver->SetTexture(stage, texture);
    // After a failure it is unknown what the stage holds, so the next setting must go through
    // whatever texture it names.
    if (FAILED(result) && stage < kStages)
        m_textures.known.reset(stage);
    return result;
}

HRESULT CFilteredDevice::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    // Forgetting comes before the call and does not depend on its result, so after a failed reset
    // too the next settings all go to the driver.
    Forget();
    return m_driver->Reset(parameters);
}

HRESULT CFilteredDevice::BeginStateBlock()
{
    const HRESULT result = m_driver->BeginStateBlock();
    // From here on the setters skip Holds, by the order of their tests. If state 7 is remembered
    // as 1 and is now recorded as 1, dropping the call would leave it out of the block, and
    // remembering a recorded value would claim a setting that was never applied.
    m_recording = SUCCEEDED(result);
    return result;
}

HRESULT CFilteredDevice::EndStateBlock(DWORD* token)
{
    // Nothing is forgotten here: recorded settings did not touch the device's current states, so
    // what was remembered before the recording still describes them.
    m_recording = false;
    return m_driver->EndStateBlock(token);
}

HRESULT CFilteredDevice::ApplyStateBlock(DWORD token)
{
    // The filter does not know which states the block contains, so it gives up all of its memory.
    // The cost is one extra driver call for each state when it is next set.
    Forget();
    return m_driver->ApplyStateBlock(token);
}

// Everything else goes straight through.

HRESULT CFilteredDevice::TestCooperativeLevel()
{
    // A lost device is reported to the caller with the driver's own code; the memory is not
    // dropped until Reset is called.
    return m_driver->TestCooperativeLevel();
}

UINT CFilteredDevice::GetAvailableTextureMem()
{
    return m_driver->GetAvailableTextureMem();
}

HRESULT CFilteredDevice::ResourceManagerDiscardBytes(DWORD bytes)
{
    return m_driver->ResourceManagerDiscardBytes(bytes);
}

HRESULT CFilteredDevice::GetDirect3D(IDirect3D8** direct3d)
{
    return m_driver->GetDirect3D(direct3d);
}

HRESULT CFilteredDevice::GetDeviceCaps(D3DCAPS8* caps)
{
    return m_driver->GetDeviceCaps(caps);
}

HRESULT CFilteredDevice::GetDisplayMode(D3DDISPLAYMODE* mode)
{
    return m_driver->GetDisplayMode(mode);
}

HRESULT CFilteredDevice::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* parameters)
{
    return m_driver->GetCreationParameters(parameters);
}

HRESULT CFilteredDevice::SetCursorProperties(UINT x, UINT y, IDirect3DSurface8* bitmap)
{
    return m_driver->SetCursorProperties(x, y, bitmap);
}

void CFilteredDevice::SetCursorPosition(UINT x, UINT y, DWORD flags)
{
    m_driver->SetCursorPosition(x, y, flags);
}

WINBOOL CFilteredDevice::ShowCursor(WINBOOL show)
{
    return m_driver->ShowCursor(show);
}

HRESULT CFilteredDevice::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* parameters, IDirect3DSwapChain8** swapChain)
{
    return m_driver->CreateAdditionalSwapChain(parameters, swapChain);
}

HRESULT CFilteredDevice::Present(const RECT* source, const RECT* destination, HWND window, const RGNDATA* dirty)
{
    // States outlive the end of a frame, so the memory is kept and goes on filtering in the next
    // one.
    return m_driver->Present(source, destination, window, dirty);
}

HRESULT CFilteredDevice::GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface)
{
    return m_driver->GetBackBuffer(index, type, surface);
}

HRESULT CFilteredDevice::GetRasterStatus(D3DRASTER_STATUS* status)
{
    return m_driver->GetRasterStatus(status);
}

void CFilteredDevice::SetGammaRamp(DWORD flags, const D3DGAMMARAMP* ramp)
{
    m_driver->SetGammaRamp(flags, ramp);
}

void CFilteredDevice::GetGammaRamp(D3DGAMMARAMP* ramp)
{
    m_driver->GetGammaRamp(ramp);
}

HRESULT CFilteredDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                       D3DPOOL pool, IDirect3DTexture8** texture)
{
    // The driver makes the texture, so its GetDevice names the driver's device and not this
    // filter. Code that compares the two has to go through DriverOf; the same goes for the other
    // resources created below.
    return m_driver->CreateTexture(width, height, levels, usage, format, pool, texture);
}

HRESULT CFilteredDevice::CreateVolumeTexture(UINT width, UINT height, UINT depth, UINT levels, DWORD usage,
                                             D3DFORMAT format, D3DPOOL pool, IDirect3DVolumeTexture8** texture)
{
    return m_driver->CreateVolumeTexture(width, height, depth, levels, usage, format, pool, texture);
}

HRESULT CFilteredDevice::CreateCubeTexture(UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                           IDirect3DCubeTexture8** texture)
{
    return m_driver->CreateCubeTexture(edge, levels, usage, format, pool, texture);
}

HRESULT CFilteredDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                            IDirect3DVertexBuffer8** buffer)
{
    return m_driver->CreateVertexBuffer(length, usage, fvf, pool, buffer);
}

HRESULT CFilteredDevice::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                           IDirect3DIndexBuffer8** buffer)
{
    return m_driver->CreateIndexBuffer(length, usage, format, pool, buffer);
}

HRESULT CFilteredDevice::CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                            WINBOOL lockable, IDirect3DSurface8** surface)
{
    return m_driver->CreateRenderTarget(width, height, format, multiSample, lockable, surface);
}

HRESULT CFilteredDevice::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                                   D3DMULTISAMPLE_TYPE multiSample, IDirect3DSurface8** surface)
{
    return m_driver->CreateDepthStencilSurface(width, height, format, multiSample, surface);
}

HRESULT CFilteredDevice::CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface8** surface)
{
    return m_driver->CreateImageSurface(width, height, format, surface);
}

HRESULT CFilteredDevice::CopyRects(IDirect3DSurface8* source, const RECT* sourceRects, UINT count,
                                   IDirect3DSurface8* destination, const POINT* destinationPoints)
{
    return m_driver->CopyRects(source, sourceRects, count, destination, destinationPoints);
}

HRESULT CFilteredDevice::UpdateTexture(IDirect3DBaseTexture8* source, IDirect3DBaseTexture8* destination)
{
    // Changes the contents of a texture and not which one is bound, so the remembered addresses
    // stay true.
    return m_driver->UpdateTexture(source, destination);
}

HRESULT CFilteredDevice::GetFrontBuffer(IDirect3DSurface8* surface)
{
    return m_driver->GetFrontBuffer(surface);
}

HRESULT CFilteredDevice::SetRenderTarget(IDirect3DSurface8* target, IDirect3DSurface8* depthStencil)
{
    // Direct3D 8 also sets the viewport to cover the new target. The viewport is not remembered
    // here, so there is nothing to bring up to date.
    return m_driver->SetRenderTarget(target, depthStencil);
}

HRESULT CFilteredDevice::GetRenderTarget(IDirect3DSurface8** target)
{
    return m_driver->GetRenderTarget(target);
}

HRESULT CFilteredDevice::GetDepthStencilSurface(IDirect3DSurface8** depthStencil)
{
    return m_driver->GetDepthStencilSurface(depthStencil);
}

HRESULT CFilteredDevice::BeginScene()
{
    return m_driver->BeginScene();
}

HRESULT CFilteredDevice::EndScene()
{
    return m_driver->EndScene();
}

HRESULT CFilteredDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil)
{
    return m_driver->Clear(count, rects, flags, color, z, stencil);
}

HRESULT CFilteredDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    return m_driver->SetTransform(state, matrix);
}

HRESULT CFilteredDevice::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix)
{
    return m_driver->GetTransform(state, matrix);
}

HRESULT CFilteredDevice::MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    // Works on the current matrix, so a repeated call with the same argument has a new effect and
    // could not be filtered by comparing values.
    return m_driver->MultiplyTransform(state, matrix);
}

HRESULT CFilteredDevice::SetViewport(const D3DVIEWPORT8* viewport)
{
    return m_driver->SetViewport(viewport);
}

HRESULT CFilteredDevice::GetViewport(D3DVIEWPORT8* viewport)
{
    return m_driver->GetViewport(viewport);
}

HRESULT CFilteredDevice::SetMaterial(const D3DMATERIAL8* material)
{
    return m_driver->SetMaterial(material);
}

HRESULT CFilteredDevice::GetMaterial(D3DMATERIAL8* material)
{
    return m_driver->GetMaterial(material);
}

HRESULT CFilteredDevice::SetLight(DWORD index, const D3DLIGHT8* light)
{
    return m_driver->SetLight(index, light);
}

HRESULT CFilteredDevice::GetLight(DWORD index, D3DLIGHT8* light)
{
    return m_driver->GetLight(index, light);
}

HRESULT CFilteredDevice::LightEnable(DWORD index, WINBOOL enable)
{
    return m_driver->LightEnable(index, enable);
}

HRESULT CFilteredDevice::GetLightEnable(DWORD index, WINBOOL* enable)
{
    return m_driver->GetLightEnable(index, enable);
}

HRESULT CFilteredDevice::SetClipPlane(DWORD index, const float* plane)
{
    return m_driver->SetClipPlane(index, plane);
}

HRESULT CFilteredDevice::GetClipPlane(DWORD index, float* plane)
{
    return m_driver->GetClipPlane(index, plane);
}

HRESULT CFilteredDevice::CaptureStateBlock(DWORD token)
{
    // Copies the device's current values into the block and leaves the device as it is, so unlike
    // ApplyStateBlock it needs no Forget.
    return m_driver->CaptureStateBlock(token);
}

HRESULT CFilteredDevice::DeleteStateBlock(DWORD token)
{
    return m_driver->DeleteStateBlock(token);
}

HRESULT CFilteredDevice::CreateStateBlock(D3DSTATEBLOCKTYPE type, DWORD* token)
{
    // The driver takes the values from its own state, which is complete because a setting is
    // dropped only when the driver already holds it.
    return m_driver->CreateStateBlock(type, token);
}

HRESULT CFilteredDevice::SetClipStatus(const D3DCLIPSTATUS8* status)
{
    return m_driver->SetClipStatus(status);
}

HRESULT CFilteredDevice::GetClipStatus(D3DCLIPSTATUS8* status)
{
    return m_driver->GetClipStatus(status);
}

HRESULT CFilteredDevice::GetTexture(DWORD stage, IDirect3DBaseTexture8** texture)
{
    // Goes to the driver even when the stage is remembered: the caller is owed a reference on the
    // texture, and the remembered address is there only for comparing.
    return m_driver->GetTexture(stage, texture);
}

HRESULT CFilteredDevice::ValidateDevice(DWORD* passes)
{
    // Judges the stage states and textures as the driver holds them, and none are waiting in the
    // filter.
    return m_driver->ValidateDevice(passes);
}

HRESULT CFilteredDevice::GetInfo(DWORD id, void* info, DWORD size)
{
    return m_driver->GetInfo(id, info, size);
}

HRESULT CFilteredDevice::SetPaletteEntries(UINT palette, const PALETTEENTRY* entries)
{
    return m_driver->SetPaletteEntries(palette, entries);
}

HRESULT CFilteredDevice::GetPaletteEntries(UINT palette, PALETTEENTRY* entries)
{
    return m_driver->GetPaletteEntries(palette, entries);
}

HRESULT CFilteredDevice::SetCurrentTexturePalette(UINT palette)
{
    return m_driver->SetCurrentTexturePalette(palette);
}

HRESULT CFilteredDevice::GetCurrentTexturePalette(UINT* palette)
{
    return m_driver->GetCurrentTexturePalette(palette);
}

HRESULT CFilteredDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT count)
{
    // No draw has to flush anything first, since the setters either pass a value on at once or
    // drop it as already set.
    return m_driver->DrawPrimitive(type, startVertex, count);
}

HRESULT CFilteredDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT startIndex,
                                              UINT count)
{
    return m_driver->DrawIndexedPrimitive(type, minIndex, vertexCount, startIndex, count);
}

HRESULT CFilteredDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT stride)
{
    // Direct3D leaves stream 0 unbound after this call. The filter keeps no memory of streams, so
    // a later SetStreamSource with the earlier buffer still goes through.
    return m_driver->DrawPrimitiveUP(type, count, vertices, stride);
}

HRESULT CFilteredDevice::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT count,
                                                const void* indices, D3DFORMAT indexFormat, const void* vertices,
                                                UINT stride)
{
    // Clears the index buffer binding as well as stream 0, and neither is remembered here.
    return m_driver->DrawIndexedPrimitiveUP(type, minIndex, vertexCount, count, indices, indexFormat, vertices, stride);
}

HRESULT CFilteredDevice::ProcessVertices(UINT sourceStart, UINT destinationIndex, UINT vertexCount,
                                         IDirect3DVertexBuffer8* destination, DWORD flags)
{
    return m_driver->ProcessVertices(sourceStart, destinationIndex, vertexCount, destination, flags);
}

HRESULT CFilteredDevice::CreateVertexShader(const DWORD* declaration, const DWORD* code, DWORD* shader, DWORD usage)
{
    return m_driver->CreateVertexShader(declaration, code, shader, usage);
}

HRESULT CFilteredDevice::SetVertexShader(DWORD shader)
{
    // Not filtered: the drawing templates select their vertex format before each draw, and every
    // one of those calls reaches the driver.
    return m_driver->SetVertexShader(shader);
}

HRESULT CFilteredDevice::GetVertexShader(DWORD* shader)
{
    return m_driver->GetVertexShader(shader);
}

HRESULT CFilteredDevice::DeleteVertexShader(DWORD shader)
{
    return m_driver->DeleteVertexShader(shader);
}

HRESULT CFilteredDevice::SetVertexShaderConstant(DWORD index, const void* data, DWORD count)
{
    return m_driver->SetVertexShaderConstant(index, data, count);
}

HRESULT CFilteredDevice::GetVertexShaderConstant(DWORD index, void* data, DWORD count)
{
    return m_driver->GetVertexShaderConstant(index, data, count);
}

HRESULT CFilteredDevice::GetVertexShaderDeclaration(DWORD shader, void* data, DWORD* size)
{
    return m_driver->GetVertexShaderDeclaration(shader, data, size);
}

HRESULT CFilteredDevice::GetVertexShaderFunction(DWORD shader, void* data, DWORD* size)
{
    return m_driver->GetVertexShaderFunction(shader, data, size);
}

HRESULT CFilteredDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride)
{
    return m_driver->SetStreamSource(stream, buffer, stride);
}

HRESULT CFilteredDevice::GetStreamSource(UINT stream, IDirect3DVertexBuffer8** buffer, UINT* stride)
{
    return m_driver->GetStreamSource(stream, buffer, stride);
}

HRESULT CFilteredDevice::SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertex)
{
    return m_driver->SetIndices(buffer, baseVertex);
}

HRESULT CFilteredDevice::GetIndices(IDirect3DIndexBuffer8** buffer, UINT* baseVertex)
{
    return m_driver->GetIndices(buffer, baseVertex);
}

HRESULT CFilteredDevice::CreatePixelShader(const DWORD* code, DWORD* shader)
{
    return m_driver->CreatePixelShader(code, shader);
}

HRESULT CFilteredDevice::SetPixelShader(DWORD shader)
{
    // Shader handles are not remembered either, so setting the same one again is passed on.
    return m_driver->SetPixelShader(shader);
}

HRESULT CFilteredDevice::GetPixelShader(DWORD* shader)
{
    return m_driver->GetPixelShader(shader);
}

HRESULT CFilteredDevice::DeletePixelShader(DWORD shader)
{
    return m_driver->DeletePixelShader(shader);
}

HRESULT CFilteredDevice::SetPixelShaderConstant(DWORD index, const void* data, DWORD count)
{
    return m_driver->SetPixelShaderConstant(index, data, count);
}

HRESULT CFilteredDevice::GetPixelShaderConstant(DWORD index, void* data, DWORD count)
{
    return m_driver->GetPixelShaderConstant(index, data, count);
}

HRESULT CFilteredDevice::GetPixelShaderFunction(DWORD shader, void* data, DWORD* size)
{
    return m_driver->GetPixelShaderFunction(shader, data, size);
}

HRESULT CFilteredDevice::DrawRectPatch(UINT handle, const float* segments, const D3DRECTPATCH_INFO* info)
{
    // Goes through even for a handle drawn before, as whatever is kept for a patch is kept by the
    // driver.
    return m_driver->DrawRectPatch(handle, segments, info);
}

HRESULT CFilteredDevice::DrawTriPatch(UINT handle, const float* segments, const D3DTRIPATCH_INFO* info)
{
    return m_driver->DrawTriPatch(handle, segments, info);
}

HRESULT CFilteredDevice::DeletePatch(UINT handle)
{
    return m_driver->DeletePatch(handle);
}

/*
 * Thin helpers that write tables of states to the device in order and read single values back. The
 * named combinations, such as SetBlend and DisableStage, all go through SetRenderStates or
 * SetStageStates. Nothing is remembered here, so a caller that needs the old values must save them
 * first.
 */
#include "client/engine/graphics/device/DeviceStates.h"

void SetRenderStates(IDirect3DDevice8* device, std::span<const RenderState> states)
{
    for (const RenderState& state : states)
        device->SetRenderState(state.type, state.value);
}

void SetRenderStates(IDirect3DDevice8* device, std::initializer_list<RenderState> states)
{
    // The explicit span picks the other overload; passing the list itself would call this function
    // again.
    SetRenderStates(device, std::span(states));
}

void SetStageStates(IDirect3DDevice8* device, std::span<const StageState> states)
{
    for (const StageState& state : states)
        device->SetTextureStageState(state.stage, state.type, state.value);
}

void SetStageStates(IDirect3DDevice8* device, std::initializer_list<StageState> states)
{
    SetStageStates(device, std::span(states));
}

void SetPictureAlphaStates(IDirect3DDevice8* device)
{
    SetRenderStates(
        device,
        {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
    // The colour ignores the diffuse, but the alpha is multiplied by it, so vertex alpha fades the
    // whole picture: 0.5 times 0.5 gives 0.25.
    SetStageStates(device, {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1},
                            {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
                            {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
                            {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},
                            {0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE}});
}

DWORD GetRenderState(IDirect3DDevice8* device, D3DRENDERSTATETYPE type)
{
    // Stays 0 if the device cannot answer, so a failed read looks like a state of 0.
    DWORD value = 0;
    device->GetRenderState(type, &value);
    return value;
}

DWORD GetStageState(IDirect3DDevice8* device, DWORD stage, D3DTEXTURESTAGESTATETYPE type)
{
    DWORD value = 0;
    device->GetTextureStageState(stage, type, &value);
    return value;
}

void SetBlend(IDirect3DDevice8* device, DWORD source, DWORD destination)
{
    SetRenderStates(device, {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_SRCBLEND, source}, {D3DRS_DESTBLEND, destination}});
}

void SetColorOp(IDirect3DDevice8* device, DWORD stage, DWORD operation, DWORD first, DWORD second)
{
    // Both arguments are written even for an operation that uses only one.
    SetStageStates(
        device,
        {{stage, D3DTSS_COLOROP, operation}, {stage, D3DTSS_COLORARG1, first}, {stage, D3DTSS_COLORARG2, second}});
}

void SetAlphaOp(IDirect3DDevice8* device, DWORD stage, DWORD operation, DWORD first, DWORD second)
{
    SetStageStates(
        device,
        {{stage, D3DTSS_ALPHAOP, operation}, {stage, D3DTSS_ALPHAARG1, first}, {stage, D3DTSS_ALPHAARG2, second}});
}

void DisableStage(IDirect3DDevice8* device, DWORD stage)
{
    // Disabling the colour operation also cuts off the later stages, whatever they hold.
    SetStageStates(device, {{stage, D3DTSS_COLOROP, D3DTOP_DISABLE}, {stage, D3DTSS_ALPHAOP, D3DTOP_DISABLE}});
}

void SetTransform(IDirect3DDevice8* device, D3DTRANSFORMSTATETYPE type, const CMatrix& matrix)
{
    // The cast copies the bytes as they are, so CMatrix must keep the element order of D3DMATRIX.
    // A change in size fails to compile, but a change in order would not.
    const auto native = std::bit_cast<D3DMATRIX>(matrix);
    device->SetTransform(type, &native);
}

CMatrix GetTransform(IDirect3DDevice8* device, D3DTRANSFORMSTATETYPE type)
{
    // Zeros, not identity, come back if the read fails.
    D3DMATRIX native{};
    device->GetTransform(type, &native);
    return std::bit_cast<CMatrix>(native);
}

#pragma once

// Device state as tables:
//
//     constexpr RenderState kAdditive[] = {{D3DRS_SRCBLEND, D3DBLEND_ONE}, {D3DRS_DESTBLEND, D3DBLEND_ONE}};
//     SetRenderStates(device, kAdditive);
//     SetStageStates(device, {{0, D3DTSS_COLOROP, D3DTOP_MODULATE}, {1, D3DTSS_COLOROP, D3DTOP_DISABLE}});
//
// These leave the state set. `CStateScope` takes the same tables and puts the old values back.

#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/math/Matrix.h"

#include <bit>
#include <initializer_list>
#include <span>

struct RenderState
{
    D3DRENDERSTATETYPE type;
    DWORD value;
};

struct StageState
{
    DWORD stage;
    D3DTEXTURESTAGESTATETYPE type;
    DWORD value;
};

/// For `D3DRS_COLORWRITEENABLE`: everything but alpha.
constexpr DWORD kWriteRgb = D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN | D3DCOLORWRITEENABLE_BLUE;

/// The value of a state that holds a float, such as the fog range.
constexpr DWORD FloatState(float value)
{
    return std::bit_cast<DWORD>(value);
}

void SetRenderStates(IDirect3DDevice8* device, std::span<const RenderState> states);
void SetRenderStates(IDirect3DDevice8* device, std::initializer_list<RenderState> states);
void SetStageStates(IDirect3DDevice8* device, std::span<const StageState> states);
void SetStageStates(IDirect3DDevice8* device, std::initializer_list<StageState> states);

DWORD GetRenderState(IDirect3DDevice8* device, D3DRENDERSTATETYPE type);
DWORD GetStageState(IDirect3DDevice8* device, DWORD stage, D3DTEXTURESTAGESTATETYPE type);

/// Switches alpha blending on with these factors.
void SetBlend(IDirect3DDevice8* device, DWORD source, DWORD destination);
/// Blends by the picture's alpha, with stage 0 giving the picture's colour and its alpha times the diffuse. Later
/// stages are left as they are.
void SetPictureAlphaStates(IDirect3DDevice8* device);

/// Set how a stage combines colours or alphas: a `D3DTOP_` operation of two `D3DTA_` arguments.
void SetColorOp(IDirect3DDevice8* device, DWORD stage, DWORD operation, DWORD first, DWORD second);
void SetAlphaOp(IDirect3DDevice8* device, DWORD stage, DWORD operation, DWORD first, DWORD second);

/// Ends the chain of texture stages before this one.
void DisableStage(IDirect3DDevice8* device, DWORD stage);

void SetTransform(IDirect3DDevice8* device, D3DTRANSFORMSTATETYPE type, const CMatrix& matrix);
CMatrix GetTransform(IDirect3DDevice8* device, D3DTRANSFORMSTATETYPE type);

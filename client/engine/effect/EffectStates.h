#pragma once

#include "client/engine/graphics/device/DeviceStates.h"

/// One texture stage, whose colour and alpha are the texture's times the vertex's.
inline void ModulateTextureByDiffuse(IDirect3DDevice8* device)
{
    SetColorOp(device, 0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
    DisableStage(device, 1);
}

inline void FilterLinearly(IDirect3DDevice8* device)
{
    SetStageStates(device, {{0, D3DTSS_MINFILTER, D3DTEXF_LINEAR}, {0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR}});
}

inline void SetBlendFactors(IDirect3DDevice8* device, DWORD source, DWORD destination)
{
    SetRenderStates(device, {{D3DRS_SRCBLEND, source}, {D3DRS_DESTBLEND, destination}});
}

/// The camera's directions in the world, from its view matrix.
struct CameraAxes
{
    explicit CameraAxes(const CMatrix& view)
        : right(view.Column(0).Xyz()), up(view.Column(1).Xyz()), look(view.Column(2).Xyz())
    {
    }

    /// Lays a point of the screen's plane into the world.
    CVector3 Lay(float x, float y) const { return x * right + y * up; }

    CVector3 right;
    CVector3 up;
    CVector3 look;
};

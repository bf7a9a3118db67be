#pragma once

// The vertex layouts that several parts of the engine share. Each names its format as `kFvf`.

#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/math/Vector3.h"

/// In pixels, already transformed.
struct ScreenVertex
{
    static constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};

/// In pixels, already transformed, with a specular colour besides the diffuse.
struct LitScreenVertex
{
    static constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

    float x, y, z, rhw;
    D3DCOLOR diffuse;
    D3DCOLOR specular;
    float u, v;
};
static_assert(sizeof(LitScreenVertex) == 32);

struct ColoredVertex
{
    static constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;

    CVector3 position;
    D3DCOLOR color;
};

struct TexturedVertex
{
    static constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_TEX1;

    CVector3 position;
    float u, v;
};

struct ColoredTexturedVertex
{
    static constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

    CVector3 position;
    D3DCOLOR color;
    float u, v;
};

/// Carries its own lighting; the specular alpha is the vertex fog.
struct LitVertex
{
    static constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

    CVector3 position;
    D3DCOLOR color;
    D3DCOLOR specular;
    float u, v;
};

/// Lit by the device.
struct NormalVertex
{
    static constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

    CVector3 position;
    CVector3 normal;
    float u, v;
};

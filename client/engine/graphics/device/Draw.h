#pragma once

// Drawing from memory, with whatever states and textures are set.

#include "client/engine/graphics/device/Vertices.h"

#include <array>
#include <ranges>
#include <span>

struct FloatRect
{
    float left, top, right, bottom;
};

constexpr FloatRect kWholeTexture{0, 0, 1, 1};

/// How many primitives that many vertices or indices make.
UINT CountPrimitives(D3DPRIMITIVETYPE type, size_t vertexCount);

/// Draws an array, vector or span of vertices whose type has a `kFvf`. Unbinds stream 0.
template <std::ranges::contiguous_range Vertices>
void DrawVertices(IDirect3DDevice8* device, D3DPRIMITIVETYPE type, const Vertices& vertices)
{
    using Vertex = std::ranges::range_value_t<Vertices>;
    device->SetVertexShader(Vertex::kFvf);
    if (const UINT count = CountPrimitives(type, std::size(vertices)))
        device->DrawPrimitiveUP(type, count, std::data(vertices), sizeof(Vertex));
}

/// The same for an indexed triangle list.
template <std::ranges::contiguous_range Vertices>
void DrawIndexedVertices(IDirect3DDevice8* device, const Vertices& vertices, std::span<const uint16_t> indices)
{
    using Vertex = std::ranges::range_value_t<Vertices>;
    device->SetVertexShader(Vertex::kFvf);
    if (const UINT count = CountPrimitives(D3DPT_TRIANGLELIST, indices.size()))
        device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(std::size(vertices)), count,
                                       indices.data(), D3DFMT_INDEX16, std::data(vertices), sizeof(Vertex));
}

/// Binds a vertex buffer to stream 0 and selects the format of its vertices.
template <class Vertex>
void SetVertexSource(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer)
{
    device->SetVertexShader(Vertex::kFvf);
    device->SetStreamSource(0, buffer, sizeof(Vertex));
}

/// A clockwise triangle strip over a rectangle of pixels, moved by half a pixel so that texels land on pixels.
std::array<ScreenVertex, 4> MakeScreenQuad(const FloatRect& pixels, D3DCOLOR color = 0xFFFFFFFF,
                                           const FloatRect& uv = kWholeTexture, float z = 0);

void DrawScreenQuad(IDirect3DDevice8* device, const FloatRect& pixels, D3DCOLOR color = 0xFFFFFFFF,
                    const FloatRect& uv = kWholeTexture);

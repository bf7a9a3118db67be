#pragma once

#include "client/engine/graphics/device/Vertices.h"

#include <algorithm>
#include <span>

/// What the skin and the attachments write for the character shaders: the tangent rides in a second, three-value
/// texture coordinate set.
struct ShaderSkinVertex
{
    static constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE3(1);

    CVector3 position;
    CVector3 normal;
    float u, v;
    CVector3 tangent;
};

static_assert(sizeof(ShaderSkinVertex) == 44 && sizeof(NormalVertex) == 32);

/// Whether the character shaders are on, and so which of the two layouts the skins and attachments write.
bool UsesCharacterShaders();

/// The stride of the layout in force.
UINT GetSkinVertexStride(bool shaders);

/// The vertex format of the layout in force.
DWORD GetSkinVertexFormat(bool shaders);

/// The smallest box around points; empty, with the minimum above the maximum, until one is added.
struct SkinBounds
{
    CVector3 minimum{4.2e9f, 4.2e9f, 4.2e9f};
    CVector3 maximum{-4.2e9f, -4.2e9f, -4.2e9f};

    void Add(const CVector3& point)
    {
        minimum = {std::min(minimum.x, point.x), std::min(minimum.y, point.y), std::min(minimum.z, point.z)};
        maximum = {std::max(maximum.x, point.x), std::max(maximum.y, point.y), std::max(maximum.z, point.z)};
    }
    bool IsEmpty() const { return minimum.x > maximum.x; }
};

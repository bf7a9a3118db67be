#pragma once

#include "client/engine/graphics/device/Vertices.h"
#include "client/engine/graphics/scene/SceneObject.h"

#include <array>

/// The geometry of the sky: a coloured dome, stars and three cloud layers. It follows the view camera horizontally,
/// so that it never comes nearer. Both passes draw with the fog that the caller has set up.
class CSkyDome : public CSceneObject
{
public:
    static constexpr size_t kCloudLayerCount = 3;
    static constexpr size_t kStarCount = 200;

    /// Makes the geometry, with new stars from the shared random sequence.
    void Build();

    void SetColors(D3DCOLOR rim, D3DCOLOR center, const std::array<D3DCOLOR, kCloudLayerCount>& clouds);

    /// Moves the cloud textures on by that many scene ticks.
    void ScrollClouds(float ticks);

    /// Draws the dome and the stars. Leaves lighting off.
    void RenderSky(IDirect3DDevice8* device) const;

    /// Draws the clouds, shaped by the alpha of a texture that must wrap. Leaves lighting off.
    void RenderClouds(IDirect3DDevice8* device, IDirect3DTexture8* cloudTexture) const;

private:
    /// The centre, then the rim, whose last vertex repeats its first.
    using Fan = std::array<LitVertex, 12>;

    struct CloudLayer
    {
        Fan fan{};
        float scroll = 0;
    };

    static Fan MakeFan(float centerHeight, float rimHeight);

    Fan m_dome{};
    std::array<CloudLayer, kCloudLayerCount> m_clouds{};
    std::array<LitVertex, kStarCount> m_stars{};
};

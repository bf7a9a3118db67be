#pragma once

#include "client/engine/graphics/device/Vertices.h"
#include "client/engine/graphics/texture/Texture.h"

#include <vector>

/// Snow or rain: a fixed set of point sprites that fall through a box and are reborn at its top.
class CPrecipitation
{
public:
    struct Area
    {
        CVector3 center;
        float halfWidth = 0;
        float halfDepth = 0;
        float top = 0;
    };

    /// Every update adds `direction`, and one in five also `spread`. An empty name keeps the texture.
    void SetMotion(const CVector3& direction, const CVector3& spread, std::string_view textureName);
    void Create(size_t count, const Area& area);
    void Release() { *this = {}; }

    /// One tick. Without `enable` nothing is born, and the emitter rests once the last particle has died.
    void Update(const Area& area, bool enable);
    void Render(IDirect3DDevice8* device) const;
    bool IsActive() const { return m_active; }

private:
    struct Life
    {
        bool alive = false;
        float alpha = 1;
        float fade = 0;
    };

    void Birth(ColoredVertex& point, Life& life) const;
    void Fall(ColoredVertex& point, Life& life) const;

    Area m_area;
    CVector3 m_direction;
    CVector3 m_spread;
    CTexture m_texture;
    std::vector<ColoredVertex> m_points;
    std::vector<Life> m_lives;
    bool m_active = false;
};

#pragma once

#include "client/engine/graphics/texture/Texture.h"
#include "common/base/math/Vector3.h"

#include <array>

/// The sun or the moon behind the scene, and the lens flares over it.
class CSky
{
public:
    /// Reads the textures from the zone's nature-object folder; they are made when the sky is first drawn.
    void Create();
    void ResetTextures();
    /// Of length 1. Below the horizon it is night, and the moon stands at the mirrored height.
    void SetSunDirection(const CVector3& direction) { m_sunDirection = direction; }

    void RenderSunMoon(IDirect3DDevice8* device) const;
    /// Also turns the glare, so call it once per frame.
    void RenderFlares(IDirect3DDevice8* device);

private:
    bool IsNight() const { return m_sunDirection.y < 0; }
    CVector3 GetSkyPoint() const;
    void RenderGhosts(IDirect3DDevice8* device, float cosine) const;
    /// All at once, so that neither nightfall nor a flare coming into view makes a texture later.
    void MakeTextures() const;

    CVector3 m_sunDirection = CVector3{-1, 1, 1}.GetNormalized();
    mutable CTexture m_sun, m_sunFlare, m_moon, m_moonFlare;
    mutable std::array<CTexture, 7> m_ghosts;
    float m_glareAngle = 0;
    float m_secondGlareAngle = 0;
    bool m_flicker = false;
};

#pragma once

#include "client/engine/character/format/RawTexture.h"
#include "client/engine/graphics/device/Direct3D.h"

#include <string_view>

/// The picture of one outfit piece, as read from its file, kept for copying into the texture that a whole skin shares.
class CY3DTextureData
{
public:
    /// False for a file that cannot be read or is damaged.
    bool Read(std::string_view path);

    int GetSlot() const { return m_texture.slot; }
    D3DFORMAT GetFormat() const { return static_cast<D3DFORMAT>(m_texture.format); }
    const RawTexture& Get() const { return m_texture; }

    /// Copies each level into its rectangle of `texture`, leaving out the levels that the texture reduction drops.
    /// False when the texel sizes differ.
    bool Upload(IDirect3DTexture8& texture) const;

private:
    RawTexture m_texture;
};

#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/graphics/format/TextureData.h"
#include "client/engine/graphics/resource/ResourceRef.h"

/// A texture of the resource registry: decoded on a loader thread, by the same rules as `CTexture::Load`, and handed
/// to the device on the main thread. One that could not be made counts as loaded all the same, without a texture.
class CResourceTexture : public CFileResource
{
public:
    /// The device layer calls both.
    static void InitDevice(IDirect3DDevice8* device);
    static void ReleaseDevice();

    bool Load() override;
    bool Finish() override;

    IDirect3DTexture8* GetTexture() const { return m_texture.Get(); }

private:
    std::optional<TextureLayout> m_interfaceLayout;
    std::optional<TextureData> m_decoded;
    std::optional<TextureLayout> m_completeLayout;
    ComPtr<IDirect3DTexture8> m_texture;
};

/// The folder in which the following `GetResourceTexture` calls look.
void SetResourceTextureFolder(std::string_view folder);

/// The texture of that name in the resource texture folder, with "dds" for its last three characters.
/// Empty when that makes no valid path.
ResourceRef<CResourceTexture> GetResourceTexture(std::string_view name);

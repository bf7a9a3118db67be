/*
 * Turns texel data into device textures. A file is decoded, levels beyond the device's size limit
 * are dropped, a supported format is chosen, and the levels are then written one by one through
 * short-lived locks that convert where formats differ. Failure travels as a null pointer or a
 * failed `HRESULT`.
 */
#include "client/engine/graphics/texture/TextureLoader.h"

#include "client/engine/graphics/texture/TextureLock.h"
#include "common/base/File.h"

namespace
{
TextureLayout WithoutLargestLevel(const TextureLayout& layout)
{
    return {layout.format, layout.GetWidth(1), layout.GetHeight(1), layout.levelCount - 1};
}
} // namespace

D3DFORMAT ChooseTextureFormat(IDirect3DDevice8* device, PixelFormat format)
{
    const auto wanted = static_cast<D3DFORMAT>(format);
    ComPtr<IDirect3D8> direct3d;
    D3DDEVICE_CREATION_PARAMETERS creation{};
    D3DDISPLAYMODE mode{};
    // When the device cannot be asked, the wanted format is returned untested and creating the
    // texture decides.
    if (!device || FAILED(device->GetDirect3D(direct3d.Put())) || FAILED(device->GetCreationParameters(&creation)) ||
        FAILED(device->GetDisplayMode(&mode)))
        return wanted;

    const HRESULT support = direct3d->CheckDeviceFormat(creation.AdapterOrdinal, creation.DeviceType, mode.Format, 0,
                                                        D3DRTYPE_TEXTURE, wanted);
    return SUCCEEDED(support) ? wanted : D3DFMT_A8R8G8B8;
}

ComPtr<IDirect3DTexture8> CreateTexture(IDirect3DDevice8* device, uint32_t width, uint32_t height, uint32_t levels,
                                        D3DFORMAT format, DWORD usage, D3DPOOL pool)
{
    ComPtr<IDirect3DTexture8> texture;
    if (device)
        device->CreateTexture(width, height, levels, usage, format, pool, texture.Put());
    return texture;
}

ComPtr<IDirect3DTexture8> CreateTexture(IDirect3DDevice8* device, const TextureLayout& layout,
                                        std::span<const uint8_t> texels)
{
    D3DCAPS8 caps{};
    if (!device || FAILED(device->GetDeviceCaps(&caps)) || texels.size() < layout.GetByteSize())
        return nullptr;
    // Drops one level per call until the rest fits. With a limit of 2048, a 4096 by 4096 layout of
    // 13 levels becomes 2048 by 2048 with 12, and the texels of level 0 are skipped. A single
    // level is never dropped, so an oversized one goes to the device as it is.
    if (layout.levelCount > 1 && (layout.width > caps.MaxTextureWidth || layout.height > caps.MaxTextureHeight))
        return CreateTexture(device, WithoutLargestLevel(layout), texels.subspan(layout.GetLevelSize(0)));

    auto texture = CreateTexture(device, layout.width, layout.height, layout.levelCount,
                                 ChooseTextureFormat(device, layout.format));
    // A failed creation needs no test of its own: a lock on a null texture holds `E_POINTER`,
    // which arrives here as a failure.
    return SUCCEEDED(LoadAllMipSurfaces(texture.Get(), layout, texels)) ? texture : nullptr;
}

HRESULT LoadAllMipSurfaces(IDirect3DTexture8* texture, const TextureLayout& layout, std::span<const uint8_t> texels)
{
    if (texels.size() < layout.GetByteSize())
        return E_FAIL;

    for (uint32_t level = 0; level < layout.levelCount; ++level)
    {
        // The lock is a temporary, so each level is unlocked before the next is locked. `Write`
        // gets all remaining texels and uses only those of its level.
        const HRESULT result =
            CTextureLock(texture, level).Write(layout.format, texels.subspan(layout.GetLevelOffset(level)));
        if (FAILED(result))
            return result;
    }
    return D3D_OK;
}

ComPtr<IDirect3DTexture8> CreateTextureFromFile(IDirect3DDevice8* device, const std::string& path, MipLevels levels)
{
    const std::optional<Bytes> file = ReadWholeFile(path);
    const std::optional<TextureData> texture = file ? DecodeTextureFile(*file, levels) : std::nullopt;
    return texture ? CreateTexture(device, texture->layout, texture->texels) : nullptr;
}

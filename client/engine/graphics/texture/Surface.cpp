/*
 * Copies pictures between lockable surfaces and an `Image` in memory, where saving to a file is a
 * read followed by BMP encoding.
 */
#include "client/engine/graphics/texture/Surface.h"

#include "client/engine/graphics/format/BmpFile.h"
#include "client/engine/graphics/texture/TextureLock.h"
#include "common/base/File.h"

std::optional<Image> ReadSurface(IDirect3DSurface8* surface)
{
    const CTextureLock lock(surface, D3DLOCK_READONLY);
    const std::optional<PixelFormat> format = FindPixelFormat(lock.GetFormat());
    if (!lock || !format)
        return std::nullopt;

    // The view ends where a row after the last would begin, so it covers whole pitches, padding
    // included, which is why the pitch goes to `DecodePixels` too.
    const ByteView texels(lock.Row(0), lock.Row(GetRowCount(*format, lock.GetHeight())));
    return DecodePixels(*format, lock.GetWidth(), lock.GetHeight(), texels, lock.GetPitch());
}

HRESULT WriteSurface(IDirect3DSurface8* surface, const Image& image)
{
    const CTextureLock lock(surface);
    if (!lock)
        return lock.GetResult();
    if (image.pixels.empty())
        return E_INVALIDARG;

    const Image fitted = ResizeImage(image, lock.GetWidth(), lock.GetHeight());
    // The texels are always handed over as A8R8G8B8, whatever the surface's own format.
    return lock.Write(PixelFormat::A8R8G8B8, EncodePixels(PixelFormat::A8R8G8B8, fitted));
}

bool SaveSurfaceToFile(const std::string& path, IDirect3DSurface8* surface)
{
    const std::optional<Image> image = ReadSurface(surface);
    return image && WriteWholeFile(path, WriteBmp(*image));
}

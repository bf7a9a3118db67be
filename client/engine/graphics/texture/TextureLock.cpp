/*
 * Locks a surface for the object's lifetime and fills it from tightly packed rows. `m_result`
 * carries the state: it starts as `E_POINTER`, takes the result of fetching the level and then
 * that of the lock, and decides whether writing and unlocking happen at all. Matching formats are
 * copied row by row; others pass through a decoded image.
 */
#include "client/engine/graphics/texture/TextureLock.h"

#include "common/base/ThreadScratch.h"

#include <algorithm>

namespace
{
/// The memory that `Convert` decodes into.
struct DecodedTexels
{
    Image image;
};
} // namespace

CTextureLock::CTextureLock(IDirect3DSurface8* surface, DWORD flags)
    : m_surface(ComPtr<IDirect3DSurface8>::Share(surface))
{
    if (m_surface)
        Lock(flags);
}

CTextureLock::CTextureLock(IDirect3DTexture8* texture, UINT level, DWORD flags)
{
    if (texture)
        m_result = texture->GetSurfaceLevel(level, m_surface.Put());
    if (m_surface)
        Lock(flags);
}

CTextureLock::~CTextureLock()
{
    // Only a lock that succeeded may be undone.
    if (*this)
        m_surface->UnlockRect();
}

void CTextureLock::Lock(DWORD flags)
{
    m_surface->GetDesc(&m_description);
    m_result = m_surface->LockRect(&m_locked, nullptr, flags);
}

HRESULT CTextureLock::Write(PixelFormat format, std::span<const uint8_t> texels) const
{
    if (!*this)
        return m_result;
    const std::optional<PixelFormat> ownFormat = FindPixelFormat(GetFormat());
    const size_t rowSize = GetRowSize(format, GetWidth());
    const uint32_t rowCount = GetRowCount(format, GetHeight());
    if (!ownFormat || texels.size() < rowSize * rowCount)
        return E_FAIL;
    if (format != *ownFormat)
        return Convert(format, *ownFormat, texels);

    // The source has no gaps, while `Row` steps by the pitch, which may be larger than a row. One
    // single copy would shift the rows.
    for (uint32_t y = 0; y < rowCount; ++y)
        std::copy_n(&texels[y * rowSize], rowSize, Row(y));
    return D3D_OK;
}

HRESULT CTextureLock::Convert(PixelFormat from, PixelFormat to, std::span<const uint8_t> texels) const
{
    // Every level of every texture is decoded into the same memory, and written straight into the lock, so that
    // loading textures leaves no holes of their sizes in the heap.
    Image& decoded = CThreadScratch::Get<DecodedTexels>().image;
    DecodePixels(from, GetWidth(), GetHeight(), texels, decoded);
    // Blocks span several rows of texels, so they cannot be encoded row by row. The second `Write`
    // gets the surface's own format and therefore copies without coming back here.
    if (IsBlockCompressed(to))
        return Write(to, EncodePixels(to, decoded));
    const size_t rowSize = GetRowSize(to, GetWidth());
    for (uint32_t y = 0; y < GetHeight(); ++y)
        EncodePixelRow(to, decoded, y, {Row(y), rowSize});
    return D3D_OK;
}

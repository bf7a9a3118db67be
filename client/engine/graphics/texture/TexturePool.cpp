/*
 * Keeps idle textures in one process-wide list, so that a request can reuse one of exactly its
 * shape instead of creating another. `Get` moves a texture out of the list and `PutBack` moves it
 * in, so a pooled texture has no user. Both depend on the device that `Init` stores: without it
 * nothing is created or kept.
 */
#include "client/engine/graphics/texture/TexturePool.h"

#include "client/engine/graphics/texture/TextureLoader.h"

#include <vector>

namespace
{
struct Shape
{
    uint32_t width;
    uint32_t height;
    uint32_t levelCount;
    D3DFORMAT format;

    bool operator==(const Shape&) const = default;
};

struct IdleTexture
{
    Shape shape;
    ComPtr<IDirect3DTexture8> texture;
};

struct PoolState
{
    ComPtr<IDirect3DDevice8> device;
    std::string folder;
    int mipSkipCount = 0;
    int maxCount = -1;
    std::vector<IdleTexture> idle; ///< Newest last.
};

PoolState& Pool()
{
    // Never destroyed, because requests in static objects still put their textures back at exit.
    static PoolState& state = *new PoolState;
    return state;
}
} // namespace

void CTexturePool::Init(IDirect3DDevice8* device, std::string_view folder, int mipSkipCount, int maxCount)
{
    // Replacing the whole state also releases the textures left from an earlier `Init`.
    Pool() = {ComPtr<IDirect3DDevice8>::Share(device), std::string(folder), mipSkipCount, maxCount, {}};
    if (!Pool().folder.ends_with('\\') && !Pool().folder.ends_with('/'))
        Pool().folder += '/';
}

void CTexturePool::ReleaseAll()
{
    Pool().idle.clear();
    Pool().device.Reset();
}

ComPtr<IDirect3DTexture8> CTexturePool::Get(uint32_t width, uint32_t height, uint32_t levelCount, D3DFORMAT format)
{
    std::vector<IdleTexture>& idle = Pool().idle;
    const auto newest =
        std::ranges::find(idle.rbegin(), idle.rend(), Shape{width, height, levelCount, format}, &IdleTexture::shape);
    if (newest == idle.rend())
        return CreateTexture(GetDevice(), width, height, levelCount, format);

    ComPtr<IDirect3DTexture8> texture = std::move(newest->texture);
    // `erase` needs a forward iterator, and the base of a reverse iterator lies one past its
    // element. For a match at index 1, `newest.base()` is index 2 and `std::next(newest).base()`
    // is index 1.
    idle.erase(std::next(newest).base());
    return texture;
}

void CTexturePool::PutBack(ComPtr<IDirect3DTexture8> texture)
{
    PoolState& pool = Pool();
    // A texture that is turned away is released with the parameter. With a `maxCount` of 2, the
    // third idle one goes this way.
    if (!texture || !pool.device || (pool.maxCount > 0 && std::ssize(pool.idle) >= pool.maxCount))
        return;

    D3DSURFACE_DESC level{};
    texture->GetLevelDesc(0, &level);
    // The shape is read from the texture itself, so callers need not remember what they asked for.
    // Its level count is at least 1, so a request for 0 levels never matches an idle texture.
    const Shape shape{level.Width, level.Height, std::max<uint32_t>(texture->GetLevelCount(), 1), level.Format};
    pool.idle.push_back({shape, std::move(texture)});
}

IDirect3DDevice8* CTexturePool::GetDevice()
{
    return Pool().device.Get();
}

const std::string& CTexturePool::GetFolder()
{
    return Pool().folder;
}

int CTexturePool::GetMipSkipCount()
{
    return Pool().mipSkipCount;
}

size_t CTexturePool::GetCount()
{
    return Pool().idle.size();
}

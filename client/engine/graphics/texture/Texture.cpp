/*
 * Loads textures by name in two steps, and fills textures that were made empty. `Read` takes a
 * texture from the shared cache or else keeps the bytes of the file; `MakeRead` turns kept bytes
 * into a device texture and enters it in the cache. `Unload` gives the use of a cached texture
 * back, by name and pointer. All of this relies on the device and folder in one shared state, so
 * `Init` has to run before a texture is made.
 */
#include "client/engine/graphics/texture/Texture.h"

#include "client/engine/graphics/format/DdsFile.h"
#include "client/engine/graphics/texture/TextureCache.h"
#include "client/engine/graphics/texture/TextureFile.h"
#include "client/engine/graphics/texture/TextureLoader.h"
#include "client/engine/graphics/texture/TextureLock.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "common/platform/SystemBox.h"

#include <cstring>
#include <utility>

namespace
{
/// A little over a 1024 x 1024 texture of 32 bits with all its levels.
constexpr size_t kMaxWorldTextureFileSize = 5'593'024;

struct SharedState
{
    ComPtr<IDirect3DDevice8> device;
    ComPtr<IDirect3DTexture8> white;
    std::string folder;
};

SharedState& Shared()
{
    // Never destroyed, because a static device layer shuts the textures down at exit.
    static SharedState& state = *new SharedState;
    return state;
}

// Shows a box for the three listed results only; success and other failures pass silently.
void ReportCreationFailure(HRESULT result)
{
    static constexpr std::pair<HRESULT, std::string_view> kTexts[] = {
        {D3DERR_INVALIDCALL, "Err1"}, {D3DERR_OUTOFVIDEOMEMORY, "Err2"}, {E_OUTOFMEMORY, "Err3"}};
    for (const auto& [failure, text] : kTexts)
    {
        if (result == failure)
            ShowSystemBox(text, "error");
    }
}
} // namespace

void SetTextureFolder(std::string_view folder)
{
    Shared().folder = folder;
}

const std::string& GetTextureFolder()
{
    return Shared().folder;
}

void CTexture::Init(IDirect3DDevice8* device)
{
    constexpr uint8_t kWhiteTexel[] = {0xFF, 0xFF, 0xFF, 0xFF};
    // Replaces the whole state, so a folder set before this call is lost.
    Shared() = {
        ComPtr<IDirect3DDevice8>::Share(device), CreateTexture(device, {PixelFormat::A8R8G8B8, 1, 1}, kWhiteTexel), {}};
}

void CTexture::Shutdown()
{
    // The cache lets go of its textures before the device reference goes. Objects that unload
    // later find no entry, and their release does nothing.
    CTextureCache::GetInstance().Clear();
    Shared() = {};
}

IDirect3DTexture8* CTexture::GetWhiteTexture()
{
    return Shared().white.Get();
}

CTexture& CTexture::operator=(CTexture&& other) noexcept
{
    if (this != &other)
    {
        // Gives back this object's own use while `m_name` still names it. The other object's use
        // then moves over with its name and texture, so the cache's count stays the same.
        Unload();
        m_texture = std::move(other.m_texture);
        // Moving from an optional leaves it engaged, so the exchange is what stops the other
        // object from still having a file to make.
        m_read = std::exchange(other.m_read, std::nullopt);
        m_name = std::move(other.m_name);
        m_width = other.m_width;
        m_height = other.m_height;
    }
    return *this;
}

CTexture::~CTexture()
{
    Unload();
}

void CTexture::Load(std::string_view name)
{
    Read(name);
    MakeRead();
}

void CTexture::Read(std::string_view name)
{
    if (name.empty())
        return;
    const std::string& folder = GetTextureFolder();
    std::optional<std::string> path = MakeTexturePath(folder, name);
    // Unlike an empty name, a name that makes no valid path drops the current texture.
    if (!path)
        return Unload();

    // Found before the old texture is let go, so that loading the same name again does not read the file again.
    CTextureCache& cache = CTextureCache::GetInstance();
    // A hit already counts the new use. Reloading the only user's own texture takes the count from
    // 1 to 2, and `Unload` brings it back to 1, so the entry survives.
    ComPtr<IDirect3DTexture8> shared = cache.Find(*path);
    // The waiting bytes are kept only if no other object has shared the same file meanwhile;
    // otherwise the shared texture replaces them.
    if (!shared && m_read && m_name == *path)
        return;
    // Must come before `m_name` changes, because the release looks the old entry up by that name.
    Unload();
    m_name = std::move(*path);
    m_texture = std::move(shared);
    if (m_texture)
    {
        D3DSURFACE_DESC description{};
        m_texture->GetLevelDesc(0, &description);
        m_width = description.Width;
        m_height = description.Height;
        return;
    }

    std::optional<Bytes> file =
        ReadWholeFile(m_name, IsInterfacePath(folder) ? kMaxFileSize : kMaxWorldTextureFileSize);
    if (!file)
    {
        // A file that exists but could not be read gets no message; the object just stays without
        // a texture.
        if (!FileExists(m_name))
            ShowSystemBox(Format("File not found %s", m_name), kPlainBoxCaption);
        return;
    }
    // The folder is kept with the bytes, since `SetTextureFolder` may be called again before
    // `MakeRead`.
    m_read = FileToMake{std::move(*file), folder};
}

void CTexture::MakeRead()
{
    if (!m_read)
        return;
    const FileToMake read = std::move(*m_read);
    // Cleared before the attempt, so a file that fails to become a texture is not tried again at
    // each drawing.
    m_read.reset();
    MakeDDSTexture(read.bytes, IsInterfacePath(read.folder));
    // If two objects read the same file before either made it, the second one's entry is refused.
    // Its texture then stays its own, and the pointer check in `Release` keeps it from lowering
    // the first one's count.
    if (m_texture)
        CTextureCache::GetInstance().Add(m_name, read.folder, m_texture);
}

void CTexture::MakeDDSTexture(const Bytes& file, bool isInterface)
{
    IDirect3DDevice8* device = Shared().device.Get();
    if (!isInterface)
    {
        // A file that holds the texture as it is drawn is used as it is, with no copy of its texels.
        if (const std::optional<TextureLayout> complete = ReadCompleteDdsLayout(file))
            m_texture = CreateTexture(device, *complete, GetDdsTexels(file));
        else if (const std::optional<TextureData> decoded = DecodeDdsTexture(file))
            m_texture = CreateTexture(device, decoded->layout, decoded->texels);
        return;
    }

    const std::optional<TextureLayout> layout = ReadDdsLayout(file, DdsFormats::Basic);
    if (!layout)
        return;
    m_width = layout->width;
    m_height = layout->height;
    m_texture = CreateTexture(device, *layout, GetDdsTexels(file));
    if (IsDdsCut(file, *layout))
    {
        ShowSystemBox(kLevelsFailedText, kPlainBoxCaption);
        ShowSystemBox(m_name, kPlainBoxCaption);
    }
}

void CTexture::Unload()
{
    // A texture from `CreateEmpty` also comes through here, perhaps with an older name, but its
    // pointer matches no entry.
    if (m_texture)
        CTextureCache::GetInstance().Release(m_name, m_texture.Get());
    m_texture.Reset();
    m_read.reset();
}

// The result is never entered in the cache. The size is stored even when there is no device or the
// creation fails.
void CTexture::CreateEmpty(uint32_t width, uint32_t height, uint32_t levels, D3DFORMAT format, D3DPOOL pool)
{
    Unload();
    m_width = width;
    m_height = height;
    if (IDirect3DDevice8* device = Shared().device.Get())
        ReportCreationFailure(device->CreateTexture(width, height, levels, 0, format, pool, m_texture.Put()));
}

void CTexture::FillTexture16(uint32_t columns, uint32_t rows, std::span<const uint8_t> markBlock)
{
    // The check is needed because `subspan(1)` on an empty span is undefined.
    if (!markBlock.empty())
        Fill(columns, rows, sizeof(uint16_t), std::as_bytes(markBlock.subspan(1)));
}

void CTexture::FillTexture32(uint32_t columns, uint32_t rows, std::span<const uint32_t> texels)
{
    Fill(columns, rows, sizeof(uint32_t), std::as_bytes(texels));
}

void CTexture::Fill(uint32_t columns, uint32_t rows, size_t texelSize, std::span<const std::byte> texels)
{
    const CTextureLock lock(m_texture.Get());
    if (lock.GetResult() == D3DERR_INVALIDCALL)
        ShowSystemBox("te", "tt");
    const std::optional<PixelFormat> format = FindPixelFormat(lock.GetFormat());
    // Zero columns would divide by zero below.
    if (!lock || !format || columns == 0)
        return;

    // Counts only full rows: 200 bytes of 16-bit texels in 16 columns are 200 / 2 / 16 = 6 rows,
    // and the last 8 bytes are left out.
    const auto givenRows = static_cast<uint32_t>(texels.size() / texelSize / columns);
    const size_t rowSize = columns * texelSize;
    const size_t copySize = std::min(rowSize, GetRowSize(*format, lock.GetWidth()));
    // The source advances by its full row even when less is copied. The bytes are not converted,
    // so they must already be in the texture's format.
    for (uint32_t y = 0; y < std::min({rows, givenRows, GetRowCount(*format, lock.GetHeight())}); ++y)
        std::memcpy(lock.Row(y), &texels[y * rowSize], copySize);
}

// A pointer that is not null stays valid until `Unlock`, which must follow.
void* CTexture::Lock()
{
    D3DLOCKED_RECT locked{};
    return m_texture && SUCCEEDED(m_texture->LockRect(0, &locked, nullptr, 0)) ? locked.pBits : nullptr;
}

void CTexture::Unlock()
{
    if (m_texture)
        m_texture->UnlockRect(0);
}

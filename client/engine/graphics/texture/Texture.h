#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/Bytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// The folder from which the following `CTexture::Load` calls read.
void SetTextureFolder(std::string_view folder);
const std::string& GetTextureFolder();

/// A texture that is either loaded by name, and then shared with all other users of that file, or made empty and
/// filled from memory. Main thread only.
class CTexture
{
public:
    /// Gives all textures their device and empties the texture folder. The device layer calls both.
    static void Init(IDirect3DDevice8* device);
    static void Shutdown();

    /// One white texel, to stand in for a missing image.
    static IDirect3DTexture8* GetWhiteTexture();

    CTexture() = default;
    CTexture(CTexture&&) = default;
    CTexture& operator=(CTexture&& other) noexcept;
    ~CTexture();

    /// Loads the file of that name from the texture folder, with "dds" for its last three characters. A missing file
    /// is reported in a message box; any failure leaves no texture. An empty name does nothing.
    ///
    /// Files in a folder whose path contains "Interface" are taken exactly as stored. All others are stretched to
    /// powers of two and get every mip level.
    void Load(std::string_view name);
    /// Reads the file as `Load` does, with the same message when it is missing, but makes the device texture only at
    /// `MakeRead`; until then there is none. A name whose texture is shared already takes that one at once, and a name
    /// whose file this object holds unmade is not read again.
    void Read(std::string_view name);
    /// Makes the texture from the file that `Read` kept, once; does nothing when no file waits.
    void MakeRead();
    /// The texture as `GetTexture` gives it, made first from a file that `Read` kept: the call for a drawing.
    IDirect3DTexture8* GetMadeTexture()
    {
        MakeRead();
        return GetTexture();
    }
    void Unload();

    /// Makes a texture of this object's own; 0 levels means all.
    void CreateEmpty(uint32_t width, uint32_t height, uint32_t levels, D3DFORMAT format,
                     D3DPOOL pool = D3DPOOL_MANAGED);

    /// Copy rows of texels to the top left corner of level 0; what does not fit is left out.
    /// A mark block is one byte that is skipped, then 16-bit texels.
    void FillTexture16(uint32_t columns, uint32_t rows, std::span<const uint8_t> markBlock);
    void FillTexture32(uint32_t columns, uint32_t rows, std::span<const uint32_t> texels);

    /// The texels of level 0, or null. `CTextureLock` also gives their pitch.
    void* Lock();
    void Unlock();

    /// Null when there is none; drawing with that is drawing without a texture.
    IDirect3DTexture8* GetTexture() const { return m_texture.Get(); }

    /// The full path of the file last asked for.
    const std::string& GetName() const { return m_name; }

    /// Not set by the load that first reads a file outside the interface folders.
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }

private:
    /// A file read and not yet made into a texture, with the folder that it was read from.
    struct FileToMake
    {
        Bytes bytes;
        std::string folder;
    };

    void MakeDDSTexture(const Bytes& file, bool isInterface);
    void Fill(uint32_t columns, uint32_t rows, size_t texelSize, std::span<const std::byte> texels);

    ComPtr<IDirect3DTexture8> m_texture;
    std::optional<FileToMake> m_read;
    std::string m_name;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
};

/*
 * Saves a Direct3D surface as a JPEG file in two steps: the pixels are copied into a plain RGB
 * image, and that image is then compressed. The surface is unlocked before the file is opened, so
 * no library error can leave it locked. A failed step ends the chain with false, and an unreadable
 * surface creates no file. Errors inside the library return through a jump and not through return
 * values.
 */
#include "client/core/GameData.h"
#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/File.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace
{
constexpr int kQuality = 75;

/// Three bytes a pixel, top row first.
struct RgbImage
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;
};

// Fills the low bits with the value's own top bits, so the full range is reached: a 5-bit 31
// becomes 255 and 16 becomes 132, while 0 stays 0. Any width other than 5 is taken as 6 bits.
uint8_t Expand(uint32_t value, int bits)
{
    return static_cast<uint8_t>(bits == 5 ? value << 3 | value >> 2 : value << 2 | value >> 4);
}

/// Row by row, each at its own pitch; the locked surface is only read.
bool CopySurface(IDirect3DSurface8* surface, RgbImage& image)
{
    D3DSURFACE_DESC description{};
    if (FAILED(surface->GetDesc(&description)) || description.Width == 0 || description.Height == 0)
        return false;
    const D3DFORMAT format = description.Format;
    const bool wide = format == D3DFMT_X8R8G8B8 || format == D3DFMT_A8R8G8B8;
    const bool narrow = format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_A1R5G5B5;
    // Other formats are refused before the lock, so this way out has nothing to unlock.
    if (!wide && !narrow)
        return false;

    D3DLOCKED_RECT locked{};
    if (FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return false;
    image.width = description.Width;
    image.height = description.Height;
    // Widened to size_t first, so the product is not worked out in 32 bits.
    image.pixels.resize(size_t{image.width} * image.height * 3);
    uint8_t* out = image.pixels.data();
    for (uint32_t row = 0; row < image.height; ++row)
    {
        const auto* line = static_cast<const uint8_t*>(locked.pBits) + static_cast<ptrdiff_t>(row) * locked.Pitch;
        for (uint32_t column = 0; column < image.width; ++column, out += 3)
        {
            if (wide)
            {
                // These formats lie in memory as blue, green, red and a fourth byte, so the order
                // is turned round and the fourth byte dropped.
                const uint8_t* pixel = line + size_t{column} * 4;
                out[0] = pixel[2];
                out[1] = pixel[1];
                out[2] = pixel[0];
                continue;
            }
            // The low byte comes first. In R5G6B5 the bytes 00 F8 make 0xF800, whose red part is
            // 31 and comes out as 255.
            const uint32_t value = line[size_t{column} * 2] | uint32_t{line[size_t{column} * 2 + 1]} << 8;
            if (format == D3DFMT_R5G6B5)
            {
                out[0] = Expand(value >> 11 & 0x1F, 5);
                out[1] = Expand(value >> 5 & 0x3F, 6);
            }
            else
            {
                out[0] = Expand(value >> 10 & 0x1F, 5);
                out[1] = Expand(value >> 5 & 0x1F, 5);
            }
            out[2] = Expand(value & 0x1F, 5);
        }
    }
    surface->UnlockRect();
    return true;
}

/// The library's errors jump back to the compression step, which has nothing to destroy on the way.
struct ErrorExit
{
    // Has to stay the first member: OnJpegError gets a pointer to it and casts that back to the
    // whole structure.
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
};

// The library expects this handler not to return, so it jumps to the point stored by Compress.
[[noreturn]] void OnJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1);
}

// The caller owns info and destroys it after either outcome, so nothing is released here.
bool Compress(jpeg_compress_struct& info, ErrorExit& errors, std::FILE* file, const RgbImage& image)
{
    // Gives 0 when the point is set, and 1 when OnJpegError jumps back to it.
    if (setjmp(errors.jump))
        return false;
    jpeg_stdio_dest(&info, file);
    info.image_width = image.width;
    info.image_height = image.height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the colour space set above, and has to run before the quality and sampling lines,
    // whose values it would otherwise overwrite.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    // 4:2:2: the colour is halved across and kept down.
    info.comp_info[0].h_samp_factor = 2;
    info.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        // The library's interface wants a pointer to writable data, but it only reads the row.
        auto* row = const_cast<uint8_t*>(image.pixels.data() + size_t{info.next_scanline} * image.width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

bool WriteJpeg(const std::string& path, const RgbImage& image)
{
    const FileStream file = OpenFileStream(path, "wb");
    if (!file)
        return false;
    jpeg_compress_struct info{};
    ErrorExit errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    jpeg_create_compress(&info);
    const bool written = Compress(info, errors, file.get(), image);
    jpeg_destroy_compress(&info);
    // Flushing brings out write errors that were still waiting in the buffer, such as a full disk.
    return written && std::fflush(file.get()) == 0;
}
} // namespace

bool CGameData::SaveSurfaceAsJpeg(const std::string& path, IDirect3DSurface8* surface)
{
    RgbImage image;
    return surface && CopySurface(surface, image) && WriteJpeg(path, image);
}

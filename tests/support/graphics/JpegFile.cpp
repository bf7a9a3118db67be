/*
 * Decodes a JPEG file into an image by way of the JPEG library's own reader. The library reports
 * fatal errors through a callback that must not return, so that callback jumps back into the
 * decoding step, which then reports failure. The caller owns the file and the decompressor and
 * releases both on either outcome.
 */
#include "tests/support/graphics/JpegFile.h"

#include "common/base/File.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace test
{
namespace
{
struct ErrorExit
{
    // Must stay the first member: the error handler casts the library's pointer to it back to the
    // whole struct.
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
};

[[noreturn]] void OnJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1);
}

bool Decompress(jpeg_decompress_struct& info, ErrorExit& errors, std::FILE* file, Image& image)
{
    // Returns 0 when called directly and 1 when the error handler jumps here, so a fatal error in
    // any library call below ends as false.
    if (setjmp(errors.jump))
        return false;
    jpeg_stdio_src(&info, file);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = Image(info.output_width, info.output_height);
    std::vector<uint8_t> row(size_t{info.output_width} * 3);
    while (info.output_scanline < info.output_height)
    {
        // Read before the call below, which advances the counter.
        const uint32_t y = info.output_scanline;
        uint8_t* rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (uint32_t x = 0; x < image.width; ++x)
        {
            const uint8_t* rgb = &row[size_t{x} * 3];
            // Bytes 0x12, 0x34, 0x56 become 0xFF123456.
            image.At(x, y) = 0xFF000000u | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}
} // namespace

std::optional<Image> ReadJpegFile(const std::string& path)
{
    std::FILE* file = std::fopen(NativePath(path).c_str(), "rb");
    if (!file)
        return std::nullopt;
    jpeg_decompress_struct info{};
    ErrorExit errors;
    info.err = jpeg_std_error(&errors.manager);
    // Set after jpeg_std_error, which fills in every handler; its default one would end the
    // process.
    errors.manager.error_exit = OnJpegError;
    jpeg_create_decompress(&info);
    Image image;
    const bool read = Decompress(info, errors, file, image);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return read ? std::optional(std::move(image)) : std::nullopt;
}
} // namespace test

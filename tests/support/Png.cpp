/*
 * Writes a PNG file from pixels in memory, with zlib for the compression and the checksums. The
 * pixels become filtered rows, the rows one compressed block, and that block goes between the
 * header and end chunks.
 */
#include "tests/support/Png.h"

#include "common/base/File.h"
#include "tests/support/Environment.h"

#include <stdexcept>
#include <zlib.h>

namespace test
{
namespace
{
void AppendBigEndian(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendChunk(Bytes& out, std::string_view type, ByteView data)
{
    // The length counts the data alone, but the checksum covers type and data, so `start` is noted
    // only after the length is written.
    AppendBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    AppendBigEndian(out, crc32(0, &out[start], static_cast<uInt>(out.size() - start)));
}

Bytes CompressRows(size_t width, std::span<const uint32_t> pixels)
{
    constexpr uint8_t kNoFilter = 0;
    Bytes rows;
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        // Every PNG row begins with its filter byte. A picture of 2 by 2 pixels thus gives 2 * (1
        // + 6) = 14 bytes before compression.
        if (i % width == 0)
            rows.push_back(kNoFilter);
        for (int shift = 16; shift >= 0; shift -= 8)
            rows.push_back(static_cast<uint8_t>(pixels[i] >> shift));
    }
    // This is the worst case for the buffer; compress2 then puts the real length in `size`, and
    // the rest is cut off.
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    Bytes compressed(size);
    compress2(compressed.data(), &size, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_SPEED);
    compressed.resize(size);
    return compressed;
}
} // namespace

void SavePng(std::string_view name, int width, int height, std::span<const uint32_t> pixels)
{
    // The signs are checked before the cast, and a width above 0 also keeps the row test in
    // CompressRows from dividing by zero.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
        throw std::invalid_argument("SavePng: the pixels do not fill the picture");

    constexpr uint8_t kBitsPerChannel = 8;
    constexpr uint8_t kTrueColor = 2;
    Bytes header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header.insert(header.end(), {kBitsPerChannel, kTrueColor, 0, 0, 0});

    Bytes file = ToBytes("\x89PNG\r\n\x1A\n");
    AppendChunk(file, "IHDR", header);
    AppendChunk(file, "IDAT", CompressRows(width, pixels));
    AppendChunk(file, "IEND", {});

    const std::string path = CapturePath(std::string(name) + ".png");
    if (!WriteWholeFile(path, file))
        throw std::runtime_error("cannot write " + path);
}
} // namespace test

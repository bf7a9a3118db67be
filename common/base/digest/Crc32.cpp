#include "common/base/digest/Crc32.h"

#include "common/base/File.h"

#include <zlib.h>

uint32_t Crc32Buffer(ByteView data, uint32_t before)
{
    return data.empty() ? before : static_cast<uint32_t>(crc32_z(before, data.data(), data.size()));
}

std::optional<uint32_t> Crc32File(std::string_view path)
{
    const FileStream file = OpenFileStream(path, "rb");
    if (!file)
        return std::nullopt;

    constexpr size_t kBlockSize = 64 * 1024;
    Bytes block(kBlockSize);
    uLong crc = 0;
    while (const size_t size = std::fread(block.data(), 1, block.size(), file.get()))
        crc = crc32_z(crc, block.data(), size);
    return std::ferror(file.get()) ? std::nullopt : std::optional(static_cast<uint32_t>(crc));
}

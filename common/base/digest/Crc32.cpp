#include "common/base/digest/Crc32.h"

#include "common/base/File.h"

#include <zlib.h>

uint32_t Crc32Buffer(ByteView data, uint32_t before)
{
    return data.empty() ? before : static_cast<uint32_t>(crc32_z(before, data.data(), data.size()));
}

namespace
{
std::optional<uint32_t> Crc32Stream(std::FILE* file)
{
    // Under the size from which a block gets pages of its own from the system, which would be fresh for every file;
    // a smaller block comes from the heap's free room, as the last file's did.
    constexpr size_t kBlockSize = 32 * 1024;
    Bytes block(kBlockSize);
    uLong crc = 0;
    while (const size_t size = std::fread(block.data(), 1, block.size(), file))
        crc = crc32_z(crc, block.data(), size);
    return std::ferror(file) ? std::nullopt : std::optional(static_cast<uint32_t>(crc));
}
} // namespace

std::optional<uint32_t> Crc32File(std::string_view path)
{
    const FileStream file = OpenFileStream(path, "rb");
    return file ? Crc32Stream(file.get()) : std::nullopt;
}

// One opening of the file for both, since opening it costs as much as reading a large part of it.
std::optional<uint32_t> Crc32FileOfSize(std::string_view path, uint64_t size)
{
    const FileStream file = OpenFileStream(path, "rb");
    return file && StreamSize(file.get()) == size ? Crc32Stream(file.get()) : std::nullopt;
}

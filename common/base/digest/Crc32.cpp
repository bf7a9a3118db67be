#include "common/base/digest/Crc32.h"

#include "common/base/File.h"

#include <zlib.h>

#include <limits>
#include <memory>

uint32_t Crc32Buffer(ByteView data, uint32_t before)
{
    return data.empty() ? before : static_cast<uint32_t>(crc32_z(before, data.data(), data.size()));
}

namespace
{
/// Under the size from which a block gets pages of its own from the system, which would be fresh for every file; a
/// smaller block comes from the heap's free room, as the last file's did. It is not cleared: each piece is read over.
constexpr size_t kBlockSize = 32 * 1024;

/// The CRC-32 of the rest of the stream, and how many bytes it held; reading stops once they are more than `limit`.
struct StreamDigest
{
    uint32_t crc = 0;
    uint64_t size = 0;
};

std::optional<StreamDigest> Crc32Stream(std::FILE* file, uint64_t limit)
{
    const auto block = std::make_unique_for_overwrite<uint8_t[]>(kBlockSize);
    StreamDigest digest;
    uLong crc = 0;
    while (digest.size <= limit)
    {
        const size_t size = std::fread(block.get(), 1, kBlockSize, file);
        if (size == 0)
            break;
        crc = crc32_z(crc, block.get(), size);
        digest.size += size;
    }
    if (std::ferror(file))
        return std::nullopt;
    digest.crc = static_cast<uint32_t>(crc);
    return digest;
}
} // namespace

std::optional<uint32_t> Crc32File(std::string_view path)
{
    const FileStream file = OpenFileStream(path, "rb");
    const std::optional<StreamDigest> digest =
        file ? Crc32Stream(file.get(), std::numeric_limits<uint64_t>::max()) : std::nullopt;
    return digest ? std::optional(digest->crc) : std::nullopt;
}

// The size is counted as the file is read rather than asked of the system first: a file check asks this of every file
// of the install, and each question of the system costs about as much as reading a small file.
std::optional<uint32_t> Crc32FileOfSize(std::string_view path, uint64_t size)
{
    const FileStream file = OpenFileStream(path, "rb");
    const std::optional<StreamDigest> digest = file ? Crc32Stream(file.get(), size) : std::nullopt;
    return digest && digest->size == size ? std::optional(digest->crc) : std::nullopt;
}

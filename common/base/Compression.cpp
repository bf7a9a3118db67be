/*
 * Wraps the LZO1X calls, making sure before each that the library has been initialised.
 */
#include "common/base/Compression.h"

#include <lzo/lzo1x.h>

#include <stdexcept>

namespace
{
void InitLzo()
{
    // Runs once, even with several threads arriving together; a failure is remembered, so later
    // calls throw too.
    static const bool matchesHeaders = lzo_init() == LZO_E_OK;
    if (!matchesHeaders)
        throw std::logic_error("The LZO library was built for another platform");
}
} // namespace

std::optional<size_t> DecompressPacket(ByteView packed, MutableByteView output)
{
    InitLzo();
    // Goes in as the room in the output and comes back as the bytes produced.
    lzo_uint size = output.size();
    if (packed.empty() ||
        lzo1x_decompress_safe(packed.data(), packed.size(), output.data(), &size, nullptr) != LZO_E_OK)
        return std::nullopt;
    return size;
}

Bytes CompressPacket(ByteView data)
{
    InitLzo();
    // The compressor is given no output limit, so the buffer must cover the worst growth: 1600
    // bytes reserve 1767.
    const size_t worstCase = data.size() + data.size() / 16 + 64 + 3;
    Bytes packed(worstCase);
    Bytes dictionary(LZO1X_1_MEM_COMPRESS);
    lzo_uint size = 0;
    lzo1x_1_compress(data.data(), data.size(), packed.data(), &size, dictionary.data());
    packed.resize(size);
    return packed;
}

/*
 * Names the owning and borrowing forms of a byte buffer and converts between them and text.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little, "files and packets are copied as little-endian words");

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;
using MutableByteView = std::span<uint8_t>;

/* Copies nothing: the view is valid only as long as the text's own storage. */
inline ByteView AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/* Copies, so the result may outlive the bytes it was made from. */
inline Bytes ToBytes(ByteView bytes)
{
    return {bytes.begin(), bytes.end()};
}

inline Bytes ToBytes(std::string_view text)
{
    return ToBytes(AsBytes(text));
}

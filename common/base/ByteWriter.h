#pragma once

#include "common/base/Bytes.h"

#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>

/// Appends little-endian values to a buffer of its own. Calls chain: `out.U32(id).FixedText(name, kNameSize)`.
class CByteWriter
{
public:
    CByteWriter& U8(uint8_t value) { return Value(value); }
    CByteWriter& U16(uint16_t value) { return Value(value); }
    CByteWriter& U32(uint32_t value) { return Value(value); }
    CByteWriter& U64(uint64_t value) { return Value(value); }
    CByteWriter& I8(int8_t value) { return Value(value); }
    CByteWriter& I16(int16_t value) { return Value(value); }
    CByteWriter& I32(int32_t value) { return Value(value); }
    CByteWriter& I64(int64_t value) { return Value(value); }
    CByteWriter& F32(float value) { return Value(value); }
    CByteWriter& F64(double value) { return Value(value); }
    CByteWriter& Bool8(bool value) { return U8(value ? 1 : 0); }
    CByteWriter& Bool32(bool value) { return U32(value ? 1 : 0); }

    /// A number, an enum, or a padding-free aggregate of them such as a vector or a matrix.
    template <class T>
    CByteWriter& Value(const T& value)
    {
        return Values(std::span<const T>(&value, 1));
    }

    /// Every element of an array, vector or span, without a count.
    template <class Range>
    CByteWriter& Values(const Range& values)
    {
        using T = std::remove_cvref_t<decltype(*std::data(values))>;
        static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>);
        return Bytes({reinterpret_cast<const uint8_t*>(std::data(values)), std::size(values) * sizeof(T)});
    }

    CByteWriter& Bytes(ByteView bytes);
    CByteWriter& Zeros(size_t count);
    /// The characters alone: no length, no NUL.
    CByteWriter& Text(std::string_view text) { return Bytes(AsBytes(text)); }
    CByteWriter& TerminatedText(std::string_view text) { return Text(text).U8(0); }
    /// A NUL-padded field of `size` bytes. A text that would leave no room for a NUL is cut between characters.
    CByteWriter& FixedText(std::string_view text, size_t size);
    /// Like FixedText, for a field that the text may fill to its last byte.
    CByteWriter& PaddedText(std::string_view text, size_t size);
    /// Zeros up to the offset `size`; nothing if that much is written already.
    CByteWriter& PadTo(size_t size);

    /// Overwrites a value written earlier, such as a length that was not yet known. Throws if it is not all there.
    template <class T>
    void Patch(size_t position, const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>);
        std::memcpy(Written(position, sizeof(T)), &value, sizeof(T));
    }

    void Reserve(size_t size) { m_data.reserve(size); }
    size_t Size() const { return m_data.size(); }
    const ::Bytes& Data() const { return m_data; }
    /// Hands the buffer over and leaves the writer empty.
    ::Bytes Take() { return std::exchange(m_data, {}); }

private:
    uint8_t* Written(size_t position, size_t size);

    ::Bytes m_data;
};

#pragma once

#include "common/base/Bytes.h"

#include <array>
#include <cstring>
#include <string>
#include <type_traits>

/// Reads little-endian values from bytes that it borrows.
///
/// A read that does not fit fails the reader for good: that read and all later ones give zero or nothing, and
/// Remaining() is 0. So a parser reads straight through and asks Ok() once, at its end.
class CByteReader
{
public:
    CByteReader() = default;
    explicit CByteReader(ByteView data) : m_data(data) {}

    bool Ok() const { return !m_failed; }
    /// For a value that fits the buffer but not the format.
    void Fail();
    /// Fails the reader unless `condition` holds. Returns Ok().
    bool Require(bool condition);

    size_t Size() const { return m_data.size(); }
    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_data.size() - m_position; }
    bool AtEnd() const { return Remaining() == 0; }

    uint8_t U8() { return Value<uint8_t>(); }
    uint16_t U16() { return Value<uint16_t>(); }
    uint32_t U32() { return Value<uint32_t>(); }
    uint64_t U64() { return Value<uint64_t>(); }
    int8_t I8() { return Value<int8_t>(); }
    int16_t I16() { return Value<int16_t>(); }
    int32_t I32() { return Value<int32_t>(); }
    int64_t I64() { return Value<int64_t>(); }
    float F32() { return Value<float>(); }
    double F64() { return Value<double>(); }
    bool Bool8() { return U8() != 0; }
    bool Bool32() { return U32() != 0; }

    /// A number, an enum, or a padding-free aggregate of them such as a vector or a matrix.
    template <class T>
    T Value()
    {
        T value{};
        Fill(std::span<T>(&value, 1));
        return value;
    }

    template <class T, size_t N>
    std::array<T, N> Array()
    {
        return Value<std::array<T, N>>();
    }

    /// `count` values, or none if they do not fit. Safe with a count straight from the input.
    template <class T>
    std::vector<T> Vector(int64_t count)
    {
        std::vector<T> values(Count(count, sizeof(T)));
        Fill(std::span<T>(values));
        return values;
    }

    /// Leaves `values` untouched if they do not fit.
    template <class T, size_t N>
    void Fill(std::span<T, N> values)
    {
        static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !std::is_same_v<T, bool>);
        if (values.size_bytes() > Remaining())
            return Fail();
        if (!values.empty())
            std::memcpy(values.data(), m_data.data() + m_position, values.size_bytes());
        m_position += values.size_bytes();
    }

    /// Vets a count from the input before it sizes an allocation or a loop: gives `count` if that many elements of at
    /// least `elementSize` bytes can still follow, and otherwise fails and gives 0.
    size_t Count(int64_t count, size_t elementSize);

    /// A field of `size` bytes whose text ends at its first NUL, or with the field.
    std::string FixedText(size_t size);
    /// A text and the NUL that ends it; fails if there is none.
    std::string TerminatedText();

    /// The next `size` bytes, borrowed.
    ByteView Bytes(size_t size);
    /// All that remains, borrowed.
    ByteView Rest() { return Bytes(Remaining()); }
    /// A reader over the next `size` bytes. If they do not fit both readers fail; afterwards they are independent.
    CByteReader Sub(size_t size);

    void Skip(size_t size) { Bytes(size); }
    /// Moves to an offset from the start.
    void Seek(size_t position);

private:
    ByteView m_data;
    size_t m_position = 0;
    bool m_failed = false;
};

/*
 * Appends bytes, and builds padded fields and runs of zeros on PadTo, which relies on resize to
 * fill new bytes with zero.
 */
#include "common/base/ByteWriter.h"

#include "common/base/Text.h"

#include <stdexcept>

CByteWriter& CByteWriter::Bytes(ByteView bytes)
{
    m_data.insert(m_data.end(), bytes.begin(), bytes.end());
    return *this;
}

CByteWriter& CByteWriter::Zeros(size_t count)
{
    return PadTo(Size() + count);
}

CByteWriter& CByteWriter::FixedText(std::string_view text, size_t size)
{
    // Keeps the last byte for the NUL: a field of 8 takes at most 7 bytes of text. Size 0 is
    // handled first because size - 1 would wrap.
    return size == 0 ? *this : PaddedText(text, size - 1).U8(0);
}

CByteWriter& CByteWriter::PaddedText(std::string_view text, size_t size)
{
    const size_t end = Size() + size;
    return Text(CutText(text, size)).PadTo(end);
}

CByteWriter& CByteWriter::PadTo(size_t size)
{
    if (size > Size())
        m_data.resize(size);
    return *this;
}

uint8_t* CByteWriter::Written(size_t position, size_t size)
{
    // Subtracting avoids a sum that could wrap; the first test keeps the difference from wrapping.
    if (position > Size() || size > Size() - position)
        throw std::out_of_range("CByteWriter::Patch outside the written bytes");
    return m_data.data() + position;
}

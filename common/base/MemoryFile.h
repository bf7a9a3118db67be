#pragma once

#include "common/base/ByteReader.h"

#include <utility>

/// A file held whole in memory, with a read cursor. Parsers take its Reader().
class CMemoryFile
{
public:
    CMemoryFile() = default;
    explicit CMemoryFile(Bytes contents) : m_data(std::move(contents)) {}

    /// Reads all but the first `skip` bytes. Fails, and leaves this empty, unless at least one byte follows them.
    bool ReadFile(std::string_view path, size_t skip = 0);
    void Release();

    /// Copies `count` elements and returns the new cursor; -1, with nothing copied, if they are not all there.
    int Read(void* destination, int elementSize, int count);
    /// The byte at the cursor; null at the end.
    const uint8_t* Current() const { return m_cursor < m_data.size() ? &m_data[m_cursor] : nullptr; }
    void Rewind() { m_cursor = 0; }

    size_t Size() const { return m_data.size(); }
    ByteView Data() const { return m_data; }
    /// A reader over the bytes from the cursor on. It does not move the cursor.
    CByteReader Reader() const { return CByteReader(Data().subspan(m_cursor)); }

private:
    Bytes m_data;
    size_t m_cursor = 0;
};

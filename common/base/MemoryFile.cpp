/*
 * Loads a file into a byte vector and copies elements out at a cursor, which moves only when the
 * whole read succeeds.
 */
#include "common/base/MemoryFile.h"

#include "common/base/File.h"

bool CMemoryFile::ReadFile(std::string_view path, size_t skip)
{
    Release();
    std::optional<Bytes> contents = ReadWholeFile(path);
    if (!contents || contents->size() <= skip)
        return false;
    m_data = std::move(*contents);
    m_data.erase(m_data.begin(), m_data.begin() + skip);
    return true;
}

void CMemoryFile::Release()
{
    *this = CMemoryFile();
}

int CMemoryFile::Read(void* destination, int elementSize, int count)
{
    if (!destination || elementSize < 0 || count < 0)
        return -1;

    CByteReader in = Reader();
    // Widening first keeps the product of two large ints from overflowing.
    in.Fill(std::span(static_cast<uint8_t*>(destination), in.Count(int64_t{elementSize} * count, 1)));
    if (!in.Ok())
        return -1;
    // The local reader began at the cursor, so its position is the number of bytes just copied.
    m_cursor += in.Position();
    return static_cast<int>(m_cursor);
}

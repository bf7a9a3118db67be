#include "client/engine/graphics/resource/FileResource.h"

int CFileResource::DecUseCount()
{
    if (m_useCount > 0)
        --m_useCount;
    return m_useCount;
}

bool CFileResource::ReadFile()
{
    m_buffer = std::make_unique<CMemoryFile>();
    if (!m_buffer->ReadFile(m_name, 0))
        FreeBuffer();
    return m_buffer != nullptr;
}

bool CFileResource::Parse()
{
    if (!m_buffer)
        return false;

    m_buffer->Rewind();
    return Load();
}

void CFileResource::Complete()
{
    Finish();
    m_loaded = true;
    FreeBuffer();
}

/*
 * Takes one item through reading, parsing and completing; a null buffer stands for a failed read,
 * which Parse refuses.
 */
#include "client/engine/graphics/resource/LoadItem.h"

bool CLoadItem::ReadFile()
{
    m_buffer = std::make_unique<CMemoryFile>();
    if (!m_buffer->ReadFile(m_path))
        FreeBuffer();
    return m_buffer != nullptr;
}

bool CLoadItem::Parse()
{
    if (!m_buffer)
        return false;

    m_buffer->Rewind();
    return OnParse(*m_buffer);
}

void CLoadItem::Complete()
{
    OnComplete();
    FreeBuffer();
}

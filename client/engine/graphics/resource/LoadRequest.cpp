/*
 * Reads a request's file, rewinds it for each parse, and keeps the result of Finish as the ready
 * flag.
 */
#include "client/engine/graphics/resource/LoadRequest.h"

bool CLoadRequest::ReadFile()
{
    m_buffer = std::make_unique<CFileBuffer>();
    if (!m_buffer->ReadFile(m_fileName, 0))
        FreeBuffer();
    return m_buffer != nullptr;
}

bool CLoadRequest::Parse()
{
    if (!m_buffer)
        return false;

    m_buffer->Rewind();
    return Load(*m_buffer);
}

void CLoadRequest::Complete()
{
    m_ready = Finish();
    FreeBuffer();
}

/*
 * Counts a resource's users and marks it loaded after Finish has run.
 */
#include "client/engine/graphics/resource/FileResource.h"

int CFileResource::DecUseCount()
{
    if (m_useCount > 0)
        --m_useCount;
    return m_useCount;
}

void CFileResource::OnComplete()
{
    Finish();
    m_loaded = true;
}

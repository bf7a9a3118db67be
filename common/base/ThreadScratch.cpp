#include "common/base/ThreadScratch.h"

#include <utility>

CThreadScratch::CThreadScratch() : m_outer(std::exchange(Installed(), &m_objects)) {}

CThreadScratch::~CThreadScratch()
{
    Installed() = m_outer;
}

CThreadScratch::CObjects*& CThreadScratch::Installed()
{
    // A plain pointer, so that nothing runs on it as the thread ends.
    thread_local CObjects* installed = nullptr;
    return installed;
}

CThreadScratch::CObjects& CThreadScratch::Current()
{
    CObjects*& installed = Installed();
    if (!installed)
        installed = new CObjects; // Kept until the process ends: see the class.
    return *installed;
}

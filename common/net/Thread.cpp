#include "common/net/Thread.h"

#include <process.h>

bool CThread::Start()
{
    m_handle.reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadEntry, this, 0, nullptr)));
    return m_handle != nullptr;
}

bool CThread::Join(std::chrono::milliseconds limit)
{
    if (!m_handle)
        return true;

    Stop();
    if (WaitForSingleObject(m_handle.get(), static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0)
        return false;
    m_handle.reset();
    return true;
}

unsigned __stdcall CThread::ThreadEntry(void* thread)
{
    return static_cast<CThread*>(thread)->Run();
}

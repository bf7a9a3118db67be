#include "common/net/NetworkThread.h"

namespace
{
/// Bounds how late a session's timer can be.
constexpr DWORD kPassTimeoutMs = 1000;
} // namespace

unsigned CNetworkThread::Run()
{
    while (!m_stopping)
        m_sessions.HandleEvents(kPassTimeoutMs);
    return 1;
}

void CNetworkThread::Stop()
{
    m_stopping = true;
    m_sessions.Wake();
}

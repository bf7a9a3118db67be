#include "common/net/EventMsgQueue.h"

void CEventMsgQueue::Push(MsgBlockPtr block, QueueEnd end)
{
    const std::lock_guard lock(m_mutex);
    m_queue.Push(std::move(block), end);
    if (!m_signalled && !m_queue.IsEmpty())
    {
        m_signalled = true;
        SetEvent(m_event.get());
    }
}

bool CEventMsgQueue::Take(CMsgBlockQueue& destination, size_t count)
{
    const std::lock_guard lock(m_mutex);
    const size_t before = m_queue.Count();
    m_queue.MoveTo(destination, count);
    if (m_signalled && m_queue.IsEmpty())
    {
        m_signalled = false;
        ResetEvent(m_event.get());
    }
    return m_queue.Count() < before;
}

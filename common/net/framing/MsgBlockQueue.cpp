#include "common/net/framing/MsgBlockQueue.h"

#include "common/net/framing/MsgBlockPool.h"

#include <utility>

CMsgBlockQueue::~CMsgBlockQueue()
{
    if (!IsEmpty())
        CMsgBlockPool::GetInstance().FreeQueue(*this);
}

void CMsgBlockQueue::Push(MsgBlockPtr owned, QueueEnd end)
{
    CNetworkMsgBlock* block = owned.release();
    if (!block)
        return;

    if (IsEmpty())
        m_head = m_tail = block;
    else if (end == QueueEnd::Front)
        block->m_next = std::exchange(m_head, block);
    else
        std::exchange(m_tail, block)->m_next = block;
    ++m_count;
}

MsgBlockPtr CMsgBlockQueue::Pop()
{
    if (IsEmpty())
        return nullptr;

    MsgBlockPtr block(m_head);
    m_head = std::exchange(block->m_next, nullptr);
    if (--m_count == 0)
        m_tail = nullptr;
    return block;
}

void CMsgBlockQueue::MoveTo(CMsgBlockQueue& destination, size_t count)
{
    if (IsEmpty())
        return;

    if (count < m_count)
    {
        while (count-- > 0)
            destination.Push(Pop());
        return;
    }

    // Splicing keeps the locked queues' hold on their lock short, however long the backlog is.
    (destination.IsEmpty() ? destination.m_head : destination.m_tail->m_next) = std::exchange(m_head, nullptr);
    destination.m_tail = std::exchange(m_tail, nullptr);
    destination.m_count += std::exchange(m_count, 0);
}

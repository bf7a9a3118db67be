#include "common/net/framing/MsgBlockPool.h"

#include <new>

CMsgBlockPool& CMsgBlockPool::GetInstance()
{
    // Never destroyed: static objects, and a network thread that outlasts its shutdown, return blocks during exit.
    static CMsgBlockPool& pool = *new CMsgBlockPool;
    return pool;
}

MsgBlockPtr CMsgBlockPool::Alloc(size_t capacity, const PeerAddress& peer)
{
    std::unique_ptr<CNetworkMsgBlock> block;
    {
        const std::lock_guard lock(m_mutex);
        block.reset(m_free.Pop().release());
    }
    if (!block)
        block.reset(new (std::nothrow) CNetworkMsgBlock(capacity));
    if (!block || !block->Reserve(capacity))
        return nullptr;

    block->peer = peer;
    block->type = MsgType::None;
    block->identifier = 0;
    return MsgBlockPtr(block.release());
}

void CMsgBlockPool::Free(CNetworkMsgBlock* block)
{
    const std::lock_guard lock(m_mutex);
    if (m_free.Count() < kMaxFreeBlocks)
        m_free.Push(MsgBlockPtr(block), QueueEnd::Front);
    else
        delete block;
}

void CMsgBlockPool::FreeQueue(CMsgBlockQueue& queue)
{
    {
        const std::lock_guard lock(m_mutex);
        queue.MoveTo(m_free, kMaxFreeBlocks - m_free.Count());
    }
    while (!queue.IsEmpty())
        delete queue.Pop().release();
}

size_t CMsgBlockPool::FreeCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_free.Count();
}

void ReturnToPool::operator()(CNetworkMsgBlock* block) const
{
    CMsgBlockPool::GetInstance().Free(block);
}

MsgBlockPtr NewMessage(MsgType type, uint32_t identifier, size_t capacity, const PeerAddress& peer)
{
    MsgBlockPtr block = CMsgBlockPool::GetInstance().Alloc(capacity, peer);
    if (block)
    {
        block->type = type;
        block->identifier = identifier;
    }
    return block;
}

#pragma once

#include "common/net/framing/MsgBlockQueue.h"

#include <cstddef>
#include <mutex>

/// Recycles the message blocks of the whole process. Any thread may call it.
class CMsgBlockPool
{
public:
    static constexpr size_t kMaxFreeBlocks = 50;

    static CMsgBlockPool& GetInstance();

    /// An empty block of exactly this capacity, or null when there is no memory. Its free space holds old packets.
    MsgBlockPtr Alloc(size_t capacity, const PeerAddress& peer = {});

    /// Keeps the block for reuse, or destroys it when enough are kept. `MsgBlockPtr` calls this.
    void Free(CNetworkMsgBlock* block);

    /// Frees every block of the queue under one lock.
    void FreeQueue(CMsgBlockQueue& queue);

    size_t FreeCount() const;

private:
    CMsgBlockPool() = default;

    mutable std::mutex m_mutex;
    CMsgBlockQueue m_free;
};

/// A block from the pool with its type and identifier set, or null.
MsgBlockPtr NewMessage(MsgType type, uint32_t identifier, size_t capacity = 0, const PeerAddress& peer = {});

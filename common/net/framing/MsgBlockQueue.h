#pragma once

#include "common/net/framing/NetworkMsgBlock.h"

#include <cstddef>
#include <limits>

enum class QueueEnd
{
    Back,
    Front,
};

constexpr size_t kAllBlocks = std::numeric_limits<size_t>::max();

/// A first-in first-out queue that owns its blocks and never allocates. For one thread at a time.
class CMsgBlockQueue
{
public:
    CMsgBlockQueue() = default;
    CMsgBlockQueue(const CMsgBlockQueue&) = delete;
    CMsgBlockQueue& operator=(const CMsgBlockQueue&) = delete;
    ~CMsgBlockQueue();

    /// A null block is ignored.
    void Push(MsgBlockPtr block, QueueEnd end = QueueEnd::Back);

    /// Null when the queue is empty.
    MsgBlockPtr Pop();

    /// Moves up to `count` blocks from the front, in order, to the back of `destination`.
    void MoveTo(CMsgBlockQueue& destination, size_t count = kAllBlocks);

    CNetworkMsgBlock* Front() { return m_head; }
    size_t Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

private:
    CNetworkMsgBlock* m_head = nullptr;
    CNetworkMsgBlock* m_tail = nullptr;
    size_t m_count = 0;
};

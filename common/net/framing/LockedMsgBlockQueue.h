#pragma once

#include "common/net/framing/MsgBlockQueue.h"

#include <mutex>

/// A block queue that two threads share.
class CLockedMsgBlockQueue
{
public:
    void Push(MsgBlockPtr block, QueueEnd end = QueueEnd::Back)
    {
        const std::lock_guard lock(m_mutex);
        m_queue.Push(std::move(block), end);
    }

    /// Moves every block of `source`, in order, to the back.
    void PushAll(CMsgBlockQueue& source)
    {
        const std::lock_guard lock(m_mutex);
        source.MoveTo(m_queue);
    }

    /// Moves up to `count` blocks from the front, in order, to the back of `destination`.
    void Take(CMsgBlockQueue& destination, size_t count = kAllBlocks)
    {
        const std::lock_guard lock(m_mutex);
        m_queue.MoveTo(destination, count);
    }

private:
    std::mutex m_mutex;
    CMsgBlockQueue m_queue;
};

#pragma once

#include "common/net/framing/MsgBlockQueue.h"
#include "common/platform/Handles.h"

#include <mutex>

/// A block queue that two threads share, with an event that wakes the taker. The event fires once when the queue
/// stops being empty, so a taker that leaves blocks behind must come back for them by itself.
class CEventMsgQueue
{
public:
    void Push(MsgBlockPtr block, QueueEnd end = QueueEnd::Back);

    /// Moves up to `count` blocks from the front, in order, to the back of `destination`. True when any moved.
    bool Take(CMsgBlockQueue& destination, size_t count = kAllBlocks);

    /// Ends the taker's wait without giving it a block.
    void Wake() { SetEvent(m_event.get()); }

    HANDLE Event() const { return m_event.get(); }

private:
    UniqueHandle m_event{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    bool m_signalled = false;
    std::mutex m_mutex;
    CMsgBlockQueue m_queue;
};

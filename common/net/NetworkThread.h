#pragma once

#include "common/net/SessionMgr.h"
#include "common/net/Thread.h"

#include <atomic>

/// The network thread together with everything that it touches, so that all of it lives exactly as long.
class CNetworkThread final : public CThread
{
public:
    explicit CNetworkThread(KeyGroup keys) : m_sessions(m_receiveQueue, keys) {}

    /// Queues an open, close or send command and wakes the thread.
    void Post(MsgBlockPtr command) { m_sessions.Push(std::move(command)); }

    /// Moves the notices and packets that have arrived to the back of `destination`.
    void TakeReceived(CMsgBlockQueue& destination) { m_receiveQueue.Take(destination); }

private:
    unsigned Run() override;
    void Stop() override;

    CLockedMsgBlockQueue m_receiveQueue;
    CSessionMgr m_sessions;
    std::atomic<bool> m_stopping = false;
};

#pragma once

#include "common/net/framing/LockedMsgBlockQueue.h"
#include "common/net/SessionEventHandler.h"

/// Tells the main thread's handler of a session that it has opened or closed, through the receive queue.
class CThreadEventHandler : public CSessionEventHandler
{
public:
    CThreadEventHandler(CLockedMsgBlockQueue& receiveQueue, uint32_t handlerId, uint32_t timerSeconds)
        : CSessionEventHandler(timerSeconds), m_receiveQueue(receiveQueue), m_handlerId(handlerId)
    {
    }

    bool OnOpen(ClientNet::CSession& session, int error) override;
    bool OnClose(ClientNet::CSession& session) override;

protected:
    CLockedMsgBlockQueue& m_receiveQueue;
    const uint32_t m_handlerId;
};

#include "common/net/EventHandler.h"

#include "common/net/ClientEventHandlerMgr.h"

bool CEventHandler::Send(MsgBlockPtr packet)
{
    // The network thread would drop it without a word, so that the request would wait for a reply for ever.
    if (!m_manager || !packet || m_state != State::Open || m_closing)
        return false;

    packet->type = MsgType::Send;
    packet->identifier = m_sessionId;
    m_manager->Post(std::move(packet));
    return true;
}

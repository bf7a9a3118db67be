#include "common/net/EventHandler.h"

#include "common/net/ClientEventHandlerMgr.h"

bool CEventHandler::Send(MsgBlockPtr packet)
{
    if (!m_manager || !packet)
        return false;

    packet->type = MsgType::Send;
    packet->identifier = m_sessionId;
    m_manager->Post(std::move(packet));
    return true;
}

#include "common/net/ThreadEventHandler.h"

#include "common/net/framing/MsgBlockPool.h"
#include "common/net/Session.h"

#include <cstdio>

bool CThreadEventHandler::OnOpen(ClientNet::CSession& session, int error)
{
    MsgBlockPtr notice = NewMessage(MsgType::OpenResult, m_handlerId, 2 * sizeof(uint32_t));
    if (!notice)
    {
        std::fputs("CThreadEventHandler::OnOpen - NetMsgBlock Create Failed\n", stderr);
        return false;
    }
    notice->AppendU32(error);
    notice->AppendU32(session.Identifier());
    m_receiveQueue.Push(std::move(notice));
    return true;
}

bool CThreadEventHandler::OnClose(ClientNet::CSession&)
{
    MsgBlockPtr notice = NewMessage(MsgType::Closed, m_handlerId);
    if (!notice)
    {
        std::fputs("CThreadEventHandler::OnClose - NetMsgBlock Create Failed\n", stderr);
        return false;
    }
    m_receiveQueue.Push(std::move(notice));
    return true;
}

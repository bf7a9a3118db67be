#pragma once

#include "common/net/ThreadEventHandler.h"

/// The network thread's side of a server link: cuts the stream into packets for the main thread, and pings the server
/// when the session opens and every minute after that.
class CClientEventHandler final : public CThreadEventHandler
{
public:
    CClientEventHandler(CLockedMsgBlockQueue& receiveQueue, uint32_t handlerId, KeyGroup keys);

    bool OnReceived(CNetworkMsgBlock& received) override;
    bool OnEvent(ClientNet::CSession&) override { return true; }
    bool OnTimer(ClientNet::CSession& session) override;

private:
    void SendPing(ClientNet::CSession& session);

    KeyGroup m_keys;
};

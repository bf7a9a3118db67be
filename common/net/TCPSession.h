#pragma once

#include "common/net/Session.h"

namespace ClientNet
{
/// A connection to a server. `Open` only starts connecting; the result comes with the connect event. Once the peer has
/// closed its side, `Recv` and `Send` give false as soon as nothing is left to send.
class CTCPSession final : public CSession
{
public:
    using CSession::CSession;
    ~CTCPSession() override { Close(); }

    bool Open(const PeerAddress& peer) override;
    bool OpenAccepted(const PeerAddress& peer, SOCKET socket) override;
    bool Recv(size_t maxCalls) override;
    bool Send(size_t maxCalls) override;

private:
    bool SelectEvents(long events);
    bool IsFinished() const { return m_peerClosed && m_sendQueue.IsEmpty(); }

    bool m_peerClosed = false;
};
} // namespace ClientNet

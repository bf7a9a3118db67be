#pragma once

#include "common/net/Session.h"

namespace ClientNet
{
/// A datagram socket that `Open` binds to the given address. Each queued block goes to its own peer address, and each
/// datagram must consist of whole packets.
class CUDPSession final : public CSession
{
public:
    using CSession::CSession;
    ~CUDPSession() override { Close(); }

    bool Open(const PeerAddress& peer) override;
    bool OpenAccepted(const PeerAddress& peer, SOCKET socket) override;
    bool Recv(size_t maxCalls) override;
    bool Send(size_t maxCalls) override;
};
} // namespace ClientNet

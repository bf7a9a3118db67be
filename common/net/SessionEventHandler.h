#pragma once

#include <cstdint>
#include <optional>

class CNetworkMsgBlock;

namespace ClientNet
{
class CSession;
}

/// What a session tells its owner, always on the network thread. A result of false asks for the session to be ended.
class CSessionEventHandler
{
public:
    explicit CSessionEventHandler(uint32_t timerSeconds) : m_timerInterval(timerSeconds * 1000) {}
    virtual ~CSessionEventHandler() = default;

    /// Consumes what it can use of the block's unread bytes; the rest is offered again with the next bytes.
    virtual bool OnReceived(CNetworkMsgBlock& received) = 0;

    /// The connection was made (0) or failed with a Winsock error.
    virtual bool OnOpen(ClientNet::CSession& session, int error) = 0;
    virtual bool OnClose(ClientNet::CSession& session) = 0;

    /// Called on every pass of the network thread.
    virtual bool OnEvent(ClientNet::CSession& session) = 0;
    virtual bool OnTimer(ClientNet::CSession& session) = 0;

    /// Calls `OnTimer` the first time, and then whenever more than the interval has passed.
    bool RunTimer(ClientNet::CSession& session, uint32_t now)
    {
        if (m_lastTimer && now - *m_lastTimer <= m_timerInterval)
            return true;
        m_lastTimer = now;
        return OnTimer(session);
    }

private:
    uint32_t m_timerInterval;
    std::optional<uint32_t> m_lastTimer;
};

#pragma once

#include "common/net/framing/NetworkMsgBlock.h"

#include <cstdint>

class CClientEventHandlerMgr;

/// A server link as the main thread sees it. Its manager calls it from the pump: `OnOpen` once, then `OnDispatch` for
/// each packet, then `OnClose` once, which follows at once when the connect failed.
class CEventHandler
{
public:
    CEventHandler() = default;
    CEventHandler(const CEventHandler&) = delete;
    CEventHandler& operator=(const CEventHandler&) = delete;
    virtual ~CEventHandler() = default;

    /// Handles one whole packet, header included, in plain form. False asks for the link to be closed.
    virtual bool OnDispatch(ByteView packet, const PeerAddress& peer) = 0;

    /// The connect finished (0) or failed with a Winsock error. False asks for an open link to be closed.
    virtual bool OnOpen(int error) = 0;

    /// The link is gone; the manager destroys the handler some time after this.
    virtual void OnClose() = 0;

    /// Queues a wrapped packet. False when the block is null, or when the link is not open: never given to a manager,
    /// still connecting, asked to close or gone.
    bool Send(MsgBlockPtr packet);

    /// Tells a close that this program asked for from a lost link.
    bool IsClosing() const { return m_closing; }

    const PeerAddress& Peer() const { return m_peer; }

private:
    friend class CClientEventHandlerMgr;

    enum class State
    {
        Connecting,
        Open,
        Gone,
    };

    CClientEventHandlerMgr* m_manager = nullptr;
    uint32_t m_handlerId = 0;
    uint32_t m_sessionId = 0;
    PeerAddress m_peer;
    State m_state = State::Connecting;
    bool m_closing = false;
};

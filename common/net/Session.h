#pragma once

#include "common/net/framing/MsgBlockQueue.h"
#include "common/net/SessionEventHandler.h"
#include "common/platform/Handles.h"

#include <memory>

namespace ClientNet
{
/// One non-blocking socket with its event, its queue of packets to send and its receive buffer. Only the network
/// thread touches it. An operation that gives false has failed for good, and the session should be ended.
class CSession
{
public:
    /// Socket calls per event, so that a busy session cannot starve the others.
    static constexpr size_t kLoopLimit = 20;

    CSession(uint32_t identifier, std::unique_ptr<CSessionEventHandler> handler);

    /// The derived classes close the socket, since closing sends what is still queued.
    virtual ~CSession() = default;

    virtual bool Open(const PeerAddress& peer) = 0;

    /// Adopts a socket that a listener accepted.
    virtual bool OpenAccepted(const PeerAddress& peer, SOCKET socket) = 0;

    /// Hands what has arrived to the handler, in at most `maxCalls` socket calls.
    virtual bool Recv(size_t maxCalls) = 0;

    /// Sends from the queue until the socket would block, in at most `maxCalls` socket calls.
    virtual bool Send(size_t maxCalls) = 0;

    /// Sends what is queued, giving up on a peer that does not take it in time, and shuts the socket down.
    bool Shutdown(int how);
    bool Close();

    bool IsValid() const;

    void Enqueue(MsgBlockPtr packet) { m_sendQueue.Push(std::move(packet)); }

    /// The socket has connected, or has room again.
    void SetWritable() { m_sendState = SendState::Writable; }

    /// Packets are queued and the socket has room. No event comes for that: Winsock signals a write only after a send
    /// that would have blocked.
    bool CanSend() const { return m_sendState == SendState::Writable && !m_sendQueue.IsEmpty(); }

    uint32_t Identifier() const { return m_identifier; }
    SOCKET Socket() const { return m_socket; }
    WSAEVENT Event() const { return m_event.get(); }
    const PeerAddress& Peer() const { return m_peer; }
    CSessionEventHandler& Handler() { return *m_handler; }

protected:
    /// Logs `format` with the last Winsock error and gives false.
    static bool Fail(const char* format);

    /// After a failed send call: true, and no more sending until the next write event, when it only would have blocked.
    bool NoteWouldBlock();

    SOCKET m_socket = INVALID_SOCKET;
    PeerAddress m_peer;
    CMsgBlockQueue m_sendQueue;
    CNetworkMsgBlock m_received;

private:
    enum class SendState
    {
        NotConnected,
        Writable,
        Full,
    };

    void Flush();

    uint32_t m_identifier;
    UniqueResource<WSAEVENT, WSACloseEvent> m_event;
    std::unique_ptr<CSessionEventHandler> m_handler;
    SendState m_sendState = SendState::NotConnected;
};
} // namespace ClientNet

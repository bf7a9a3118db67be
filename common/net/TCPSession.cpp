#include "common/net/TCPSession.h"

#include "common/net/SocketAddress.h"
#include "common/net/Sockets.h"

namespace ClientNet
{
namespace
{
constexpr const char* kInvalidSession = "ClientNet::CTCPSession::Open - Invalid Session, Can't open now.\n";
constexpr const char* kCreateError = "ClientNet::CTCPSession::Open - Socket create error : %d\n";
} // namespace

bool CTCPSession::Open(const PeerAddress& peer)
{
    if (!IsValid())
        return Fail(kInvalidSession);
    Close();

    m_socket = WSASocketA(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED);
    if (m_socket == INVALID_SOCKET)
        return Fail(kCreateError);
    if (!SelectEvents(FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE))
        return false;
    if (!EnableSocketOption(m_socket, IPPROTO_TCP, TCP_NODELAY))
        return Fail(kCreateError);

    const sockaddr_in address = ToSocketAddress(peer);
    if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == SOCKET_ERROR &&
        WSAGetLastError() != WSAEWOULDBLOCK)
        return Fail("ClientNet::CTCPSession::Open - Connect error : %d\n");

    m_peer = m_received.peer = peer;
    return true;
}

bool CTCPSession::OpenAccepted(const PeerAddress& peer, SOCKET socket)
{
    if (!IsValid())
        return Fail(kInvalidSession);
    if (socket == INVALID_SOCKET)
        return Fail("ClientNet::CTCPSession::Open - Invalid Socket, Can't open now.\n");
    Close();

    m_socket = socket;
    if (!SelectEvents(FD_READ | FD_WRITE | FD_CLOSE))
        return false;

    m_peer = m_received.peer = peer;
    SetWritable();
    return Handler().OnOpen(*this, 0);
}

bool CTCPSession::SelectEvents(long events)
{
    m_peerClosed = false;
    return WSAEventSelect(m_socket, Event(), events) != SOCKET_ERROR ||
           Fail("ClientNet::CTCPSession::Open - EventSelect error : %d\n");
}

bool CTCPSession::Recv(size_t maxCalls)
{
    for (size_t call = 0; call < maxCalls && !m_peerClosed; ++call)
    {
        WSABUF space = ToSocketBuffer(m_received.FreeSpace());
        DWORD count = 0;
        DWORD flags = 0;
        if (WSARecv(m_socket, &space, 1, &count, &flags, nullptr, nullptr) == SOCKET_ERROR)
            return WSAGetLastError() == WSAEWOULDBLOCK || Fail("ClientNet::CTCPSession::Recv - WSARecv error : %d\n");

        m_peerClosed = count == 0;
        m_received.AdvanceWrite(count);

        // Nothing marks the start of the next packet reliably, so a stream that has gone wrong cannot be resumed.
        if (!Handler().OnReceived(m_received))
            return Fail("ClientNet::CTCPSession::Recv - TCP Packet is Invalid\n");
        m_received.Compact();
    }
    return !IsFinished();
}

bool CTCPSession::Send(size_t maxCalls)
{
    for (size_t call = 0; call < maxCalls && CanSend(); ++call)
    {
        CNetworkMsgBlock& packet = *m_sendQueue.Front();
        WSABUF bytes = ToSocketBuffer(packet.Unread());
        DWORD count = 0;
        if (WSASend(m_socket, &bytes, 1, &count, 0, nullptr, nullptr) == SOCKET_ERROR)
            return NoteWouldBlock() || Fail("ClientNet::CTCPSession::Send - WSASend error : %d\n");

        packet.AdvanceRead(count);
        if (packet.Unread().empty())
            m_sendQueue.Pop();
    }
    return !IsFinished();
}
} // namespace ClientNet

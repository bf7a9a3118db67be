#include "common/net/UDPSession.h"

#include "common/net/SocketAddress.h"
#include "common/net/Sockets.h"

#include <cstdio>

namespace ClientNet
{
bool CUDPSession::Open(const PeerAddress& peer)
{
    if (!IsValid())
        return false;
    Close();

    m_socket = WSASocketA(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_OVERLAPPED);
    if (m_socket == INVALID_SOCKET)
        return Fail("ClientNet::CUDPSession::Open - Socket create error : %d\n");
    if (!EnableSocketOption(m_socket, SOL_SOCKET, SO_REUSEADDR))
        return Fail("ClientNet::CUDPSession::Open - setsockopt error : %d\n");

    const sockaddr_in address = ToSocketAddress(peer);
    if (bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == SOCKET_ERROR)
        return Fail("ClientNet::CUDPSession::Open - bind error : %d\n");
    if (WSAEventSelect(m_socket, Event(), FD_READ | FD_WRITE) == SOCKET_ERROR)
        return Fail("ClientNet::CUDPSession::Open - EventSelect error : %d\n");

    m_peer = peer;
    SetWritable();
    return true;
}

bool CUDPSession::OpenAccepted(const PeerAddress&, SOCKET)
{
    return false;
}

bool CUDPSession::Recv(size_t maxCalls)
{
    for (size_t call = 0; call < maxCalls; ++call)
    {
        m_received.Reserve(m_received.Capacity());
        WSABUF space = ToSocketBuffer(m_received.FreeSpace());
        DWORD count = 0;
        DWORD flags = 0;
        sockaddr_in source{};
        int sourceSize = sizeof source;
        if (WSARecvFrom(m_socket, &space, 1, &count, &flags, reinterpret_cast<sockaddr*>(&source), &sourceSize, nullptr,
                        nullptr) == SOCKET_ERROR)
            return WSAGetLastError() == WSAEWOULDBLOCK ||
                   Fail("ClientNet::CUDPSession::Recv - WSARecvFrom error : %d\n");

        m_received.AdvanceWrite(count);
        m_received.peer = FromSocketAddress(source);

        // Datagrams stand alone, so a bad one does not spoil the next.
        if (!Handler().OnReceived(m_received) || !m_received.Unread().empty())
            std::fputs("ClientNet::CUDPSession::Recv - UDP packet is invalid\n", stderr);
    }
    return true;
}

bool CUDPSession::Send(size_t maxCalls)
{
    for (size_t call = 0; call < maxCalls && CanSend(); ++call)
    {
        const CNetworkMsgBlock& packet = *m_sendQueue.Front();
        const sockaddr_in target = ToSocketAddress(packet.peer);
        WSABUF bytes = ToSocketBuffer(packet.Unread());
        DWORD count = 0;
        if (WSASendTo(m_socket, &bytes, 1, &count, 0, reinterpret_cast<const sockaddr*>(&target), sizeof target,
                      nullptr, nullptr) == SOCKET_ERROR)
            return NoteWouldBlock() || Fail("ClientNet::CUDPSession::Send - WSASendTo error : %d\n");
        m_sendQueue.Pop();
    }
    return true;
}
} // namespace ClientNet

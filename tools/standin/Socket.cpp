/*
 * Opens loopback TCP listeners and takes clients from them, with readiness reported through an
 * event that the caller passes in. Listen ties the socket to that event, and Accept consumes the
 * listener's recorded signals before it touches the queue. Ownership moves out with the returned
 * object.
 */
#include "tools/standin/Socket.h"

#include "common/net/SocketAddress.h"
#include "common/net/Sockets.h"

#include <stdexcept>

namespace standin
{
CSocket CSocket::Listen(const PeerAddress& address, WSAEVENT event)
{
    constexpr uint8_t kLoopbackNetwork = 127;
    if (address.address[0] != kLoopbackNetwork)
        throw std::invalid_argument(DottedText(address) + " is not a loopback address");

    // Owned from here on, so the throw below closes a socket that failed halfway.
    CSocket listener(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    const sockaddr_in local = ToSocketAddress(address);
    if (!listener.IsOpen() || bind(listener.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        listen(listener.Get(), SOMAXCONN) != 0 || WSAEventSelect(listener.Get(), event, FD_ACCEPT) != 0)
    {
        // Read before the message is built, since later calls may overwrite it.
        const int error = WSAGetLastError();
        throw std::runtime_error("cannot listen on " + DottedText(address) + ":" + std::to_string(address.port) +
                                 ", error " + std::to_string(error));
    }
    return listener;
}

CSocket CSocket::Accept(WSAEVENT event)
{
    // Under Wine, an accept that runs ahead of its signal can silence the listener for good.
    if ((TakeEvents() & FD_ACCEPT) == 0)
        return {};

    CSocket client(accept(m_socket, nullptr, nullptr));
    if (client.IsOpen())
    {
        // Replaces the FD_ACCEPT selection that an accepted socket inherits from its listener.
        WSAEventSelect(client.Get(), event, FD_READ | FD_WRITE | FD_CLOSE);
        EnableSocketOption(client.Get(), IPPROTO_TCP, TCP_NODELAY);
    }
    return client;
}

long CSocket::TakeEvents()
{
    // Clears this socket's record; the null leaves the event itself set, which other sockets
    // share.
    WSANETWORKEVENTS events{};
    WSAEnumNetworkEvents(m_socket, nullptr, &events);
    return events.lNetworkEvents;
}

void CSocket::Close()
{
    if (IsOpen())
        closesocket(std::exchange(m_socket, INVALID_SOCKET));
}
} // namespace standin

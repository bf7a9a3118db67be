#pragma once

#include "common/net/framing/PeerAddress.h"
#include "common/platform/Win32.h"

#include <utility>

namespace standin
{
/// An owned non-blocking socket that signals the server's one event.
class CSocket
{
public:
    CSocket() = default;
    CSocket(CSocket&& other) noexcept : m_socket(std::exchange(other.m_socket, INVALID_SOCKET)) {}
    ~CSocket() { Close(); }

    /// Throws when the address is not a loopback address or cannot be had.
    static CSocket Listen(const PeerAddress& address, WSAEVENT event);

    /// Not open when no client has been signalled. The event fires again if more are waiting.
    CSocket Accept(WSAEVENT event);

    /// The FD_ bits that have been signalled since the last call.
    long TakeEvents();

    void Close();
    bool IsOpen() const { return m_socket != INVALID_SOCKET; }
    SOCKET Get() const { return m_socket; }

private:
    explicit CSocket(SOCKET socket) : m_socket(socket) {}

    SOCKET m_socket = INVALID_SOCKET;
};
} // namespace standin

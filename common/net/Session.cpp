#include "common/net/Session.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace ClientNet
{
namespace
{
constexpr size_t kReceiveBufferSize = 0xFFFF;

/// Both links together must stay well inside the time for which shutdown waits for the network thread.
constexpr std::chrono::milliseconds kFlushLimit{500};

bool WaitUntilWritable(SOCKET socket, std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
        return false;

    static_assert(kFlushLimit < std::chrono::seconds(1));
    timeval timeout{.tv_sec = 0, .tv_usec = static_cast<long>(left.count())};
    fd_set sockets{.fd_count = 1, .fd_array = {socket}};
    return select(0, nullptr, &sockets, nullptr, &timeout) == 1;
}
} // namespace

CSession::CSession(uint32_t identifier, std::unique_ptr<CSessionEventHandler> handler)
    : m_received(kReceiveBufferSize), m_identifier(identifier), m_event(WSACreateEvent()), m_handler(std::move(handler))
{
}

bool CSession::IsValid() const
{
    if (!m_handler)
        std::fputs("ClientNet::CSession::IsValid - Handler is Invalid (NULL)\n", stderr);
    else if (!m_event)
        std::fputs("ClientNet::CSession::IsValid - Event is Invalid (WSA_INVALID_EVENT)\n", stderr);
    else if (!m_received.HasArray())
        std::fputs("ClientNet::CSession::IsValid - Receive MsgBlock is Invalid\n", stderr);
    else
        return true;
    return false;
}

bool CSession::Shutdown(int how)
{
    if (m_socket == INVALID_SOCKET)
        return true;
    Flush();
    return shutdown(m_socket, how) != SOCKET_ERROR;
}

bool CSession::Close()
{
    if (m_socket == INVALID_SOCKET)
        return true;

    Shutdown(SD_SEND);
    m_sendState = SendState::NotConnected;
    if (closesocket(std::exchange(m_socket, INVALID_SOCKET)) == SOCKET_ERROR)
        return Fail("ClientNet::CSession::Close - closesocket error : %d\n");
    return true;
}

void CSession::Flush()
{
    if (m_sendState == SendState::NotConnected)
        return;

    const auto deadline = std::chrono::steady_clock::now() + kFlushLimit;
    while (!m_sendQueue.IsEmpty())
    {
        if (m_sendState == SendState::Full && !WaitUntilWritable(m_socket, deadline))
            return;
        SetWritable();
        if (!Send(kAllBlocks))
            return;
    }
}

bool CSession::Fail(const char* format)
{
    const int error = WSAGetLastError();
    std::fprintf(stderr, format, error);

    // The manager reports the error of a failed open, and printing may have replaced it.
    WSASetLastError(error);
    return false;
}

bool CSession::NoteWouldBlock()
{
    if (WSAGetLastError() != WSAEWOULDBLOCK)
        return false;
    m_sendState = SendState::Full;
    return true;
}
} // namespace ClientNet

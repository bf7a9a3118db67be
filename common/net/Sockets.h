#pragma once

#include "common/base/Bytes.h"
#include "common/platform/Win32.h"

#include <cstdint>

/// Keeps Winsock 2.2 started. Declare it before every member that holds a socket.
class CWinsockScope
{
public:
    CWinsockScope()
    {
        WSADATA data;
        m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }

    ~CWinsockScope()
    {
        if (m_started)
            WSACleanup();
    }

    CWinsockScope(const CWinsockScope&) = delete;
    CWinsockScope& operator=(const CWinsockScope&) = delete;

private:
    bool m_started = false;
};

inline bool EnableSocketOption(SOCKET socket, int level, int option)
{
    const BOOL on = TRUE;
    return setsockopt(socket, level, option, reinterpret_cast<const char*>(&on), sizeof on) != SOCKET_ERROR;
}

/// Winsock has one buffer type for sending and receiving, hence the lost constness.
inline WSABUF ToSocketBuffer(ByteView bytes)
{
    return {.len = static_cast<ULONG>(bytes.size()),
            .buf = reinterpret_cast<char*>(const_cast<uint8_t*>(bytes.data()))};
}

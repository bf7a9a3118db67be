#pragma once

#include "common/net/ClientEventHandlerMgr.h"
#include "login/format/ServerList.h"

/// What happens on the link, reported from LoginSocket::Pump.
class CLoginListener
{
public:
    virtual ~CLoginListener() = default;

    virtual void OnConnected() = 0;
    virtual void OnConnectFailed() = 0;
    virtual void OnServerList(ServerList list) = 0;
    virtual void OnBadServerList() = 0;
    /// The server closed or broke the open connection; a close that this side asked for is not reported.
    virtual void OnLinkLost() = 0;
};

/// The launcher's one short exchange with the login server: its patch version for the server's, and the server groups.
class LoginSocket
{
public:
    static constexpr uint16_t kPort = 10101;

    explicit LoginSocket(CLoginListener& listener) : m_listener(&listener) {}
    ~LoginSocket();

    /// `address` is dotted IPv4.
    bool ConnectToLoginServer(const std::string& address, uint16_t port = kPort);
    bool SendVersion(uint32_t version);
    void Pump(size_t budget) { m_manager->Update(budget); }
    void Close();

private:
    class CLoginEventSink;

    CLoginListener* m_listener;      ///< Null while the manager winds down, which still delivers events.
    CEventHandler* m_sink = nullptr; ///< The open connection's.
    std::optional<CClientEventHandlerMgr> m_manager{KeyGroup::Launcher};
};

/// The host's first IPv4 address as dotted text; empty when it has none. Winsock must have been started.
std::string ResolveHostAddress(const std::string& host);

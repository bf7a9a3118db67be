#include "login/link/LoginSocket.h"

#include "common/net/framing/MsgBlockPool.h"
#include "common/net/framing/PacketHeader.h"
#include "common/net/SocketAddress.h"

#include <cstdio>

class LoginSocket::CLoginEventSink final : public CEventHandler
{
public:
    explicit CLoginEventSink(LoginSocket& socket) : m_socket(socket) {}

private:
    bool OnOpen(int error) override
    {
        if (!m_socket.m_listener)
            return false;
        if (error == 0)
        {
            m_socket.m_sink = this;
            m_socket.m_listener->OnConnected();
        }
        else
        {
            m_socket.m_listener->OnConnectFailed();
        }
        return true;
    }

    bool OnDispatch(ByteView packet, const PeerAddress&) override
    {
        const std::optional<PacketHeader> header = ReadPacketHeader(packet);
        if (!m_socket.m_listener || IsClosing() || !header || header->command != kServerListCommand)
            return true;

        if (std::optional<ServerList> list = ParseServerList(packet))
            m_socket.m_listener->OnServerList(std::move(*list));
        else
            m_socket.m_listener->OnBadServerList();
        return true;
    }

    void OnClose() override
    {
        if (m_socket.m_sink != this)
            return;
        m_socket.m_sink = nullptr;
        if (m_socket.m_listener && !IsClosing())
            m_socket.m_listener->OnLinkLost();
    }

    LoginSocket& m_socket;
};

LoginSocket::~LoginSocket()
{
    m_listener = nullptr;
    m_manager.reset();
}

bool LoginSocket::ConnectToLoginServer(const std::string& address, uint16_t port)
{
    if (m_manager->Connect(SetPeerAddress(address.c_str(), port), std::make_unique<CLoginEventSink>(*this)))
        return true;
    std::fputs("LoginSocket::ConnectToLoginServer - Connect to LoginServer failed\n", stderr);
    return false;
}

bool LoginSocket::SendVersion(uint32_t version)
{
    constexpr size_t kLength = kPacketHeaderSize + sizeof version;
    constexpr uint16_t kFirstValue = 1;

    MsgBlockPtr block = m_sink ? CMsgBlockPool::GetInstance().Alloc(kLength, m_sink->Peer()) : nullptr;
    if (!block)
        return false;
    std::memcpy(block->FreeSpace().data() + kPacketHeaderSize, &version, sizeof version);
    return block->WrapCrypt(kLength, kServerListCommand, 0, kFirstValue, KeyGroup::Launcher) &&
           m_sink->Send(std::move(block));
}

void LoginSocket::Close()
{
    if (m_sink)
        m_manager->Close(*m_sink);
}

std::string ResolveHostAddress(const std::string& host)
{
    const hostent* entry = gethostbyname(host.c_str());
    if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list[0])
        return {};
    PeerAddress peer;
    std::memcpy(peer.address.data(), entry->h_addr_list[0], peer.address.size());
    return DottedText(peer);
}

#pragma once

#include "client/net/ClientStatus.h"
#include "client/net/CommandGate.h"
#include "client/net/ServerLink.h"

#include <array>
#include <memory>

class CClientEventHandlerMgr;

enum class LinkSlot
{
    Auth = 0,
    Game = 1,
    Both = 2, ///< Never filled; `CloseLink` takes it for both links.
    Null = 3, ///< Holds the null handler.
};

/// The game's one connection object. It owns the network thread, and knows the current links, the step that the client
/// is in and the requests that wait for a reply. Main thread only.
class CClientSocket
{
public:
    /// So that a burst of packets spreads over several frames instead of stalling one.
    static constexpr size_t kMessagesPerFrame = 50;

    /// Replaces any earlier instance.
    static CClientSocket& CreateInstance();

    /// Closes the links and ends the network thread. The links still find the instance from their `OnClose`.
    static void DestroyInstance();

    /// Null before `CreateInstance` and after `DestroyInstance`.
    static CClientSocket* GetInstance();

    /// Starts connecting to a dotted IPv4 address. False for a null link and during shutdown.
    bool Connect(const char* address, uint16_t port, std::unique_ptr<CServerLink> link);
    bool Connect(const PeerAddress& peer, std::unique_ptr<CServerLink> link);

    /// The link's `OnClose` follows in a later `Update`. Does nothing for an empty slot.
    void CloseLink(LinkSlot slot);

    /// The per-frame pump.
    void Update(size_t budget = kMessagesPerFrame);

    /// Links take their slot in `OnOpen` and leave it in `OnClose`.
    void SetHandler(CServerLink& link, LinkSlot slot);

    /// Empties the slot only if a newer link has not taken it meanwhile.
    void ClearHandler(const CServerLink& link, LinkSlot slot);

    /// Null for an empty slot.
    CServerLink* GetHandler(LinkSlot slot) const { return m_slots[static_cast<size_t>(slot)]; }

    ClientStatus GetStatus() const { return m_status; }
    void SetStatus(ClientStatus status) { m_status = status; }

    /// Where the last hand-over sent the client; zero again once a login request has been sent.
    const PeerAddress& GetGameServer() const { return m_gameServer; }
    void SetGameServer(const PeerAddress& peer) { m_gameServer = peer; }

    // The instance's gate, whose marks outlast a change of link. Without an instance nothing is ever pending.
    static bool IsCommandPending(Command command);
    static bool IsCommandBlocked(Command command);
    static void MarkCommandPending(Command command);
    static void ReleaseCommand(Command command);

private:
    CClientSocket();
    ~CClientSocket();

    PeerAddress m_gameServer;
    std::array<CServerLink*, 4> m_slots{};
    ClientStatus m_status = ClientStatus::Idle;
    CCommandGate m_gate;
    std::unique_ptr<CClientEventHandlerMgr> m_manager;
};

/// Where to send a request: the link in that slot, or the null handler when there is none.
CServerLink& AuthLink();
CServerLink& GameLink();

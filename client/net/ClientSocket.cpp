/*
 * Keeps the single connection object and leads requests to the link that fills the auth or game
 * slot. Connecting, closing and pumping pass through to the event handler manager, while the slots
 * hold plain pointers that own nothing. The static gate calls and the two link lookups go through
 * g_instance and cope with its absence.
 */
#include "client/net/ClientSocket.h"

#include "client/net/NullEventHandler.h"
#include "common/net/ClientEventHandlerMgr.h"
#include "common/net/SocketAddress.h"

namespace
{
// Not a smart pointer, which would read as null while the links say their goodbyes during destruction.
CClientSocket* g_instance = nullptr;

// Yields a usable reference in every case, so senders need no null check: no instance and an empty
// slot both lead to the null handler.
CServerLink& LinkOrNullHandler(LinkSlot slot)
{
    CServerLink* link = g_instance ? g_instance->GetHandler(slot) : nullptr;
    return link ? *link : CNullEventHandler::GetInstance();
}
} // namespace

CClientSocket& CClientSocket::CreateInstance()
{
    // The old instance must go first: overwriting g_instance would leak it, and its links would
    // look for their slots in the new one.
    DestroyInstance();
    g_instance = new CClientSocket;
    return *g_instance;
}

void CClientSocket::DestroyInstance()
{
    // Nulled after the delete, because ~CServerLink calls GetInstance to clear its slots. Deleting
    // null does nothing, so a repeated call has no effect.
    delete g_instance;
    g_instance = nullptr;
}

CClientSocket* CClientSocket::GetInstance()
{
    return g_instance;
}

CClientSocket::CClientSocket() : m_manager(std::make_unique<CClientEventHandlerMgr>())
{
    SetHandler(CNullEventHandler::GetInstance(), LinkSlot::Null);
}

// reset() nulls m_manager before it deletes the manager, and the slots and the gate are still
// alive at that point.
CClientSocket::~CClientSocket()
{
    // The last packets are still dispatched; their handlers then find no manager and cannot start a new link.
    m_manager.reset();
}

bool CClientSocket::Connect(const char* address, uint16_t port, std::unique_ptr<CServerLink> link)
{
    return Connect(SetPeerAddress(address, port), std::move(link));
}

bool CClientSocket::Connect(const PeerAddress& peer, std::unique_ptr<CServerLink> link)
{
    // The link is owned by the parameter, so when there is no manager it is destroyed on return.
    return link && m_manager && m_manager->Connect(peer, std::move(link));
}

void CClientSocket::CloseLink(LinkSlot slot)
{
    if (slot == LinkSlot::Both)
    {
        CloseLink(LinkSlot::Auth);
        CloseLink(LinkSlot::Game);
    }
    else if (CServerLink* link = GetHandler(slot); link && m_manager)
    {
        // The slot keeps its pointer here; ClearHandler empties it later.
        m_manager->Close(*link);
    }
}

void CClientSocket::Update(size_t budget)
{
    if (m_manager)
        m_manager->Update(budget);
}

void CClientSocket::SetHandler(CServerLink& link, LinkSlot slot)
{
    m_slots[static_cast<size_t>(slot)] = &link;
}

void CClientSocket::ClearHandler(const CServerLink& link, LinkSlot slot)
{
    // If link B has taken the slot before link A is destroyed, A no longer matches the pointer and
    // B stays.
    if (GetHandler(slot) == &link)
        m_slots[static_cast<size_t>(slot)] = nullptr;
}

bool CClientSocket::IsCommandPending(Command command)
{
    return g_instance && g_instance->m_gate.IsPending(command);
}

bool CClientSocket::IsCommandBlocked(Command command)
{
    return g_instance && g_instance->m_gate.IsBlocked(command);
}

void CClientSocket::MarkCommandPending(Command command)
{
    if (g_instance)
        g_instance->m_gate.MarkPending(command);
}

void CClientSocket::ReleaseCommand(Command command)
{
    if (g_instance)
        g_instance->m_gate.Release(command);
}

CServerLink& AuthLink()
{
    return LinkOrNullHandler(LinkSlot::Auth);
}

CServerLink& GameLink()
{
    return LinkOrNullHandler(LinkSlot::Game);
}

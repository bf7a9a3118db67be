#include "common/net/SessionMgr.h"

#include "common/base/Clock.h"
#include "common/net/ClientEventHandler.h"
#include "common/net/framing/MsgBlockPool.h"
#include "common/net/FreeIdentifier.h"
#include "common/net/TCPSession.h"
#include "common/net/UDPSession.h"

#include <algorithm>
#include <cstdio>

using ClientNet::CSession;

namespace
{
struct SocketEvent
{
    int bit;
    const char* name;
    bool (*handle)(CSession&);
};

bool HandleRead(CSession& session)
{
    return session.Recv(CSession::kLoopLimit);
}

bool HandleWrite(CSession& session)
{
    session.SetWritable();
    return session.Send(CSession::kLoopLimit);
}

bool HandleClose(CSession& session)
{
    // This event comes once, and what the peer sent before closing is finite, so all of it is read now.
    return session.Recv(kAllBlocks) && session.Send(CSession::kLoopLimit);
}

constexpr SocketEvent kSocketEvents[] = {
    {FD_READ_BIT, "FD_READ", HandleRead},
    {FD_WRITE_BIT, "FD_WRITE", HandleWrite},
    {FD_CLOSE_BIT, "FD_CLOSE", HandleClose},
};

bool Handle(const SocketEvent& event, const WSANETWORKEVENTS& fired, CSession& session)
{
    if ((fired.lNetworkEvents & 1 << event.bit) == 0)
        return true;
    if (const int error = fired.iErrorCode[event.bit])
    {
        std::fprintf(stderr, "CSessionMgr::HandleIO - %s error %d\n", event.name, error);
        return false;
    }
    return event.handle(session);
}
} // namespace

CSessionMgr::CSessionMgr(CLockedMsgBlockQueue& receiveQueue, KeyGroup keys) : m_receiveQueue(receiveQueue), m_keys(keys)
{
    RebuildHandleArray();
}

void CSessionMgr::HandleEvents(DWORD timeoutMs)
{
    if (std::ranges::any_of(m_sessions, [](const auto& entry) { return entry.second->CanSend(); }))
        timeoutMs = 0;
    if (WaitForMultipleObjects(static_cast<DWORD>(m_waitHandles.size()), m_waitHandles.data(), FALSE, timeoutMs) ==
        WAIT_FAILED)
        return;

    ProcessCommands();
    for (auto entry = m_sessions.begin(); entry != m_sessions.end();)
    {
        switch (Serve(*entry->second))
        {
        case Outcome::Alive:
            ++entry;
            break;
        case Outcome::Ended:
            entry = EndSession(entry);
            break;
        case Outcome::NeverConnected:
            entry = m_sessions.erase(entry);
            break;
        }
    }
    RebuildHandleArray();
}

void CSessionMgr::ProcessCommands()
{
    CMsgBlockQueue commands;
    Take(commands);
    while (MsgBlockPtr command = commands.Pop())
    {
        if (command->type == MsgType::OpenTcp || command->type == MsgType::OpenUdp)
        {
            if (!OpenSession(command->peer, command->type, command->identifier))
                PostFailedOpen(command->identifier, WSAGetLastError());
            continue;
        }

        const auto entry = m_sessions.find(command->identifier);
        if (entry == m_sessions.end())
            continue;

        if (command->type == MsgType::Close)
        {
            EndSession(entry);
        }
        else if (command->type == MsgType::Send)
        {
            // A failed send leaves the packet queued, so that `Serve` meets the failure too and ends the session.
            entry->second->Enqueue(std::move(command));
            entry->second->Send(1);
        }
    }
}

bool CSessionMgr::OpenSession(const PeerAddress& peer, MsgType type, uint32_t handlerId)
{
    WSASetLastError(0);
    if (m_sessions.size() >= kMaxSessions)
        return false;

    const uint32_t identifier = NextFreeIdentifier(m_lastSessionId, m_sessions);
    auto handler = std::make_unique<CClientEventHandler>(m_receiveQueue, handlerId, m_keys);
    std::unique_ptr<CSession> session;
    if (type == MsgType::OpenTcp)
        session = std::make_unique<ClientNet::CTCPSession>(identifier, std::move(handler));
    else
        session = std::make_unique<ClientNet::CUDPSession>(identifier, std::move(handler));

    if (!session->Open(peer))
    {
        // Closing the socket would replace the error that the caller reports.
        const int error = WSAGetLastError();
        session.reset();
        WSASetLastError(error);
        return false;
    }
    m_sessions.emplace(identifier, std::move(session));
    return true;
}

void CSessionMgr::PostFailedOpen(uint32_t handlerId, int error)
{
    if (MsgBlockPtr notice = NewMessage(MsgType::OpenResult, handlerId, sizeof(uint32_t)))
    {
        notice->AppendU32(error != 0 ? error : kUnknownOpenError);
        m_receiveQueue.Push(std::move(notice));
    }
}

CSessionMgr::SessionMap::iterator CSessionMgr::EndSession(SessionMap::iterator entry)
{
    CSession& session = *entry->second;
    session.Handler().OnEvent(session);
    session.Handler().OnClose(session);
    session.Close();
    return m_sessions.erase(entry);
}

void CSessionMgr::RebuildHandleArray()
{
    m_waitHandles.assign(1, Event());
    for (const auto& [identifier, session] : m_sessions)
        m_waitHandles.push_back(session->Event());
}

CSessionMgr::Outcome CSessionMgr::Serve(CSession& session)
{
    const DWORD wait = WaitForSingleObject(session.Event(), 0);
    if (wait == WAIT_FAILED)
        std::fprintf(stderr, "CSessionMgr::HandleEvents - WaitForSingleObject failed : %d\n", WSAGetLastError());

    if (const Outcome outcome = wait == WAIT_OBJECT_0 ? HandleIO(session) : Outcome::Alive; outcome != Outcome::Alive)
        return outcome;

    CSessionEventHandler& handler = session.Handler();
    const bool alive =
        handler.OnEvent(session) && handler.RunTimer(session, TickCount()) && session.Send(CSession::kLoopLimit);
    return alive ? Outcome::Alive : Outcome::Ended;
}

CSessionMgr::Outcome CSessionMgr::HandleIO(CSession& session)
{
    WSANETWORKEVENTS fired{};
    if (WSAEnumNetworkEvents(session.Socket(), session.Event(), &fired) == SOCKET_ERROR)
    {
        std::fprintf(stderr, "CSessionMgr::HandleIO - WSAEnumNetworkEvents failed: %d\n", WSAGetLastError());
        return Outcome::Ended;
    }

    if (fired.lNetworkEvents & FD_CONNECT)
    {
        const int error = fired.iErrorCode[FD_CONNECT_BIT];
        std::fprintf(stderr, "CSessionMgr::HandleIO - Connect : %d\n", error);
        session.Handler().OnOpen(session, error);
        if (error != 0)
            return Outcome::NeverConnected;
        session.SetWritable();
    }

    for (const SocketEvent& event : kSocketEvents)
    {
        if (!Handle(event, fired, session))
            return Outcome::Ended;
    }
    return Outcome::Alive;
}

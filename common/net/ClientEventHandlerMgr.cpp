#include "common/net/ClientEventHandlerMgr.h"

#include "common/net/framing/MsgBlockPool.h"
#include "common/net/FreeIdentifier.h"
#include "common/net/NetworkThread.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace std::chrono_literals;

namespace
{
// Waits for another thread run on real time, not on the game's replaceable clock.
constexpr auto kCloseLimit = 5000ms;
/// A connect that the peer has not answered by then is dropped at shutdown, so that a server that never takes the
/// connection cannot hold the program for the system's whole connect time-out.
constexpr auto kConnectLimit = 1000ms;
constexpr auto kClosePollInterval = 100ms;
constexpr auto kJoinLimit = 2000ms;
} // namespace

CClientEventHandlerMgr::CClientEventHandlerMgr(KeyGroup keys) : m_thread(std::make_unique<CNetworkThread>(keys))
{
    m_thread->Start();
}

CClientEventHandlerMgr::~CClientEventHandlerMgr()
{
    CloseAllLinks();
    const bool stopped = m_thread->Join(kJoinLimit);
    m_handlers.clear();

    // The program is ending, and a leak does less harm than freeing what a running thread uses.
    if (!stopped)
        static_cast<void>(m_thread.release());
}

bool CClientEventHandlerMgr::Connect(const PeerAddress& peer, std::unique_ptr<CEventHandler> handler)
{
    if (!handler)
    {
        std::fputs("CClientEventHandlerMgr::Connect - EventHandler is NULL\n", stderr);
        return false;
    }

    const uint32_t identifier = NextFreeIdentifier(m_lastHandlerId, m_handlers);
    MsgBlockPtr command = NewMessage(MsgType::OpenTcp, identifier, 0, peer);
    if (!command)
    {
        std::fputs("CClientEventHandlerMgr::Connect - NetMsgBlock Create Failed\n", stderr);
        return false;
    }

    handler->m_manager = this;
    handler->m_handlerId = identifier;
    handler->m_peer = peer;
    m_handlers.emplace(identifier, std::move(handler));
    Post(std::move(command));
    return true;
}

bool CClientEventHandlerMgr::Close(CEventHandler& handler)
{
    MsgBlockPtr command = NewMessage(MsgType::Close, handler.m_sessionId);
    if (!command)
    {
        std::fputs("CClientEventHandlerMgr::Close - NetMsgBlock Create Failed\n", stderr);
        return false;
    }

    handler.m_closing = true;
    if (handler.m_state == CEventHandler::State::Open)
        Post(std::move(command));
    return true;
}

void CClientEventHandlerMgr::Update(size_t budget)
{
    m_thread->TakeReceived(m_pending);

    ++m_updateDepth;
    for (; budget > 0 && !m_pending.IsEmpty(); --budget)
    {
        const MsgBlockPtr message = m_pending.Pop();
        Deliver(*message);
    }
    if (--m_updateDepth == 0)
        m_retired.clear();
}

void CClientEventHandlerMgr::Post(MsgBlockPtr command)
{
    m_thread->Post(std::move(command));
}

void CClientEventHandlerMgr::Deliver(CNetworkMsgBlock& message)
{
    const auto entry = m_handlers.find(message.identifier);
    if (entry == m_handlers.end())
        return;

    CEventHandler& handler = *entry->second;
    if (message.type == MsgType::OpenResult)
        DeliverOpenResult(handler, message);
    else if (message.type == MsgType::Closed)
        DeliverClosed(handler);
    else if (message.type == MsgType::Packet && !handler.OnDispatch(message.Unread(), message.peer))
        Close(handler);
}

void CClientEventHandlerMgr::DeliverOpenResult(CEventHandler& handler, CNetworkMsgBlock& notice)
{
    const int error = static_cast<int>(notice.TakeU32());
    handler.m_sessionId = notice.TakeU32();
    handler.m_state = error == 0 ? CEventHandler::State::Open : CEventHandler::State::Gone;

    const bool closeWasAskedFor = handler.m_closing;
    const bool keepOpen = handler.OnOpen(error);
    // No closed notice follows a failed connect, so the link goes now; a program that retries would gather them.
    if (error != 0)
        DeliverClosed(handler);
    else if (!keepOpen || closeWasAskedFor)
        Close(handler);
}

void CClientEventHandlerMgr::DeliverClosed(CEventHandler& handler)
{
    handler.m_state = CEventHandler::State::Gone;
    m_retired.push_back(std::move(m_handlers.extract(handler.m_handlerId).mapped()));
    handler.OnClose();
}

void CClientEventHandlerMgr::CloseAllLinks()
{
    for (const auto& [identifier, handler] : m_handlers)
        Close(*handler);

    const auto start = std::chrono::steady_clock::now();
    const auto waiting = [&] {
        const auto waited = std::chrono::steady_clock::now() - start;
        return waited < kCloseLimit && (HasLinks(CEventHandler::State::Open) ||
                                        (waited < kConnectLimit && HasLinks(CEventHandler::State::Connecting)));
    };
    Update(kAllBlocks);
    while (waiting())
    {
        std::this_thread::sleep_for(kClosePollInterval);
        Update(kAllBlocks);
    }
}

bool CClientEventHandlerMgr::HasLinks(CEventHandler::State state) const
{
    // A connect given up on leaves its socket to the network thread, which drops it when it stops.
    return std::ranges::any_of(m_handlers, [state](const auto& entry) { return entry.second->m_state == state; });
}

#pragma once

#include "common/net/EventHandler.h"
#include "common/net/framing/MsgBlockQueue.h"

#include <map>
#include <memory>
#include <vector>

class CNetworkThread;

/// Joins the main thread to the network thread, which runs for as long as this object lives. It owns the server links
/// and hands them what has arrived. Every operation belongs to the main thread. A link may call any of them from its
/// own callbacks, `Update` included, but must not destroy the manager from there.
class CClientEventHandlerMgr
{
public:
    /// `keys` is for the pings; the links wrap their own packets.
    explicit CClientEventHandlerMgr(KeyGroup keys = KeyGroup::Client);

    /// Closes every link and goes on pumping until they are gone, for five seconds at most.
    ~CClientEventHandlerMgr();

    /// Starts connecting; the result reaches the handler's `OnOpen` through a later `Update`.
    bool Connect(const PeerAddress& peer, std::unique_ptr<CEventHandler> handler);

    /// Sends what the link has queued and closes it; its `OnClose` follows in a later `Update`.
    /// A link that is still connecting is closed as soon as it has opened.
    bool Close(CEventHandler& handler);

    /// Hands at most `budget` notices and packets to their links, in the order of arrival.
    void Update(size_t budget);

    /// How many messages the last `Update` had to leave for the next.
    size_t PendingCount() const { return m_pending.Count(); }

private:
    friend class CEventHandler;

    void Post(MsgBlockPtr command);
    void Deliver(CNetworkMsgBlock& message);
    void DeliverOpenResult(CEventHandler& handler, CNetworkMsgBlock& notice);
    void DeliverClosed(CEventHandler& handler);
    void CloseAllLinks();
    bool HasLinks(CEventHandler::State state) const;

    std::unique_ptr<CNetworkThread> m_thread;
    CMsgBlockQueue m_pending;
    std::map<uint32_t, std::unique_ptr<CEventHandler>> m_handlers;
    uint32_t m_lastHandlerId = 0;

    /// Closed links live on here until the outermost `Update` ends, since one may be running further up the stack.
    std::vector<std::unique_ptr<CEventHandler>> m_retired;
    int m_updateDepth = 0;
};

#pragma once

#include "common/net/EventMsgQueue.h"
#include "common/net/framing/LockedMsgBlockQueue.h"
#include "common/net/Session.h"
#include "common/net/Sockets.h"

#include <map>
#include <memory>
#include <vector>

/// Owns every session and serves them in passes. Other threads only use the command queue that it is; everything else
/// belongs to the thread that calls `HandleEvents`.
///
/// A session that could not connect ends with its open result; every other one ends with exactly one closed notice.
class CSessionMgr : public CEventMsgQueue
{
public:
    /// One wait takes 64 handles, and the command event is one of them.
    static constexpr size_t kMaxSessions = MAXIMUM_WAIT_OBJECTS - 1;

    /// The error of an open that failed for a reason other than Winsock's.
    static constexpr int kUnknownOpenError = 0x7FFFFFFF;

    CSessionMgr(CLockedMsgBlockQueue& receiveQueue, KeyGroup keys);

    /// Waits for a command or a socket event, then runs the commands and serves every session once.
    void HandleEvents(DWORD timeoutMs);

private:
    using SessionMap = std::map<uint32_t, std::unique_ptr<ClientNet::CSession>>;

    enum class Outcome
    {
        Alive,
        Ended,
        NeverConnected,
    };

    void ProcessCommands();
    bool OpenSession(const PeerAddress& peer, MsgType type, uint32_t handlerId);
    void PostFailedOpen(uint32_t handlerId, int error);
    SessionMap::iterator EndSession(SessionMap::iterator entry);
    void RebuildHandleArray();

    static Outcome Serve(ClientNet::CSession& session);
    static Outcome HandleIO(ClientNet::CSession& session);

    CWinsockScope m_winsock;
    CLockedMsgBlockQueue& m_receiveQueue;
    KeyGroup m_keys;
    uint32_t m_lastSessionId = 0;
    SessionMap m_sessions;
    std::vector<HANDLE> m_waitHandles;
};

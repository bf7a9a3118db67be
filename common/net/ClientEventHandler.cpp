#include "common/net/ClientEventHandler.h"

#include "common/base/Clock.h"
#include "common/net/framing/MsgBlockPool.h"
#include "common/net/framing/PacketFramer.h"
#include "common/net/framing/PacketHeader.h"
#include "common/net/Session.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr uint32_t kPingSeconds = 60;
constexpr size_t kPingSize = 16;

const char* Describe(FramingError error)
{
    switch (error)
    {
    case FramingError::BadHeader:
        return "Packet header is invalid. Not equal startbit";
    case FramingError::BadKey:
        return "Packet key is invalid";
    case FramingError::BadCompression:
        return "Decompress Packet Failed";
    case FramingError::NoBlockToDecompress:
        return "Create NetworkMsgBlock Failed for Decompress";
    case FramingError::NoBlockToEnqueue:
        return "Create NetworkMsgBlock Failed for Enqueue";
    }
    return "";
}
} // namespace

CClientEventHandler::CClientEventHandler(CLockedMsgBlockQueue& receiveQueue, uint32_t handlerId, KeyGroup keys)
    : CThreadEventHandler(receiveQueue, handlerId, kPingSeconds), m_keys(keys)
{
}

bool CClientEventHandler::OnReceived(CNetworkMsgBlock& received)
{
    CMsgBlockQueue packets;
    const std::optional<FramingError> error = CutPackets(received, m_handlerId, packets);
    m_receiveQueue.PushAll(packets);

    if (error)
        std::fprintf(stderr, "CClientEventHandler::OnReceived - %s\n", Describe(*error));
    return !error;
}

bool CClientEventHandler::OnTimer(ClientNet::CSession& session)
{
    SendPing(session);
    return true;
}

void CClientEventHandler::SendPing(ClientNet::CSession& session)
{
    MsgBlockPtr ping = NewMessage(MsgType::Send, session.Identifier(), kPingSize, session.Peer());
    if (!ping)
        return;

    const uint32_t now = TickCount();
    std::memcpy(&ping->FreeSpace()[kPacketHeaderSize], &now, sizeof now);
    if (ping->WrapCryptLong(kPingSize, kPingCommand, 0, m_keys))
    {
        session.Enqueue(std::move(ping));
        session.Send(1);
    }
}

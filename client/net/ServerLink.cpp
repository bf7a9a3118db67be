/*
 * Wraps requests into packet blocks and queues them under the control of the shared command gate,
 * and takes a dying link out of its slots.
 */
#include "client/net/ServerLink.h"

#include "client/net/ClientSocket.h"
#include "common/net/framing/MsgBlockPool.h"
#include "common/net/framing/PacketHeader.h"

#include <algorithm>

namespace
{
MsgBlockPtr Wrap(const OutgoingRequest& request, const PeerAddress& peer)
{
    const size_t length = kPacketHeaderSize + request.body.size();
    MsgBlockPtr block = CMsgBlockPool::GetInstance().Alloc(length, peer);
    if (!block)
        return nullptr;

    // The body is copied behind the first kPacketHeaderSize bytes, which are left for the header;
    // length counts both.
    std::copy(request.body.begin(), request.body.end(), block->FreeSpace().begin() + kPacketHeaderSize);
    if (!block->WrapCrypt(length, static_cast<uint8_t>(request.command), request.secondValue, request.firstValue))
        return nullptr;
    return block;
}

} // namespace

CServerLink::~CServerLink()
{
    if (CClientSocket* socket = CClientSocket::GetInstance())
    {
        socket->ClearHandler(*this, LinkSlot::Auth);
        socket->ClearHandler(*this, LinkSlot::Game);
    }
}

bool CServerLink::SendRequest(const OutgoingRequest& request)
{
    // The gate is asked first, so a blocked request takes no block from the pool.
    if (CClientSocket::IsCommandBlocked(request.command) || !Send(Wrap(request, Peer())))
        return false;

    CClientSocket::MarkCommandPending(request.command);
    return true;
}

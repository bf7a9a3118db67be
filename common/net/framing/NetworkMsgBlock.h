#pragma once

#include "common/base/PacketScrambler.h"
#include "common/net/framing/ByteBuffer.h"
#include "common/net/framing/PeerAddress.h"

#include <cstdint>
#include <memory>

/// What a block means to the thread that takes it from a queue.
enum class MsgType : uint32_t
{
    None = 0,

    // From the network thread to the main thread; the identifier names a handler.
    OpenResult = 1, ///< Holds the error code and, when a session was made, its identifier.
    Closed = 2,
    Packet = 3, ///< Holds one whole packet in plain form.

    // From the main thread to the network thread; the identifier names a handler.
    OpenTcp = 4,
    OpenUdp = 5,

    // From the main thread to the network thread; the identifier names a session.
    Close = 6,
    Send = 7, ///< Holds one wrapped packet.
};

/// The group of the key table from which a program draws the keys of the packets that it sends.
enum class KeyGroup : uint8_t
{
    Launcher = kLauncherKeyGroup,
    Client = kClientKeyGroup,
};

/// One packet, or one command or notice between the two threads. Blocks come from `CMsgBlockPool`.
class CNetworkMsgBlock : public CByteBuffer
{
public:
    using CByteBuffer::CByteBuffer;

    /// Makes a packet for the wire of the first `length` bytes of the free space, whose body the caller has written
    /// behind the room for the header: writes the header, scrambles both with a fresh key and marks them as written.
    /// Refuses a length that is below a header, above `kMaxPacketSize` or beyond the free space.
    bool WrapCrypt(size_t length, uint8_t command, uint16_t secondValue, uint16_t firstValue,
                   KeyGroup keys = KeyGroup::Client);
    bool WrapCryptLong(size_t length, uint8_t command, uint32_t value, KeyGroup keys = KeyGroup::Client);

    PeerAddress peer;
    MsgType type = MsgType::None;
    uint32_t identifier = 0;

private:
    friend class CMsgBlockQueue;

    CNetworkMsgBlock* m_next = nullptr;
};

struct ReturnToPool
{
    void operator()(CNetworkMsgBlock* block) const;
};

/// Owns a block, which goes back to the pool with it.
using MsgBlockPtr = std::unique_ptr<CNetworkMsgBlock, ReturnToPool>;

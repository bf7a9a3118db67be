/*
 * Splits a container into its sub-packets and passes them on one at a time as ordinary packets. A
 * first pass checks the lengths, so a bad tail is found before the first call to the handler.
 */
#include "client/net/protocol/ContainerPacket.h"

#include "client/net/protocol/Command.h"
#include "client/net/protocol/ReplyReader.h"
#include "common/net/framing/PacketHeader.h"

#include <algorithm>
#include <array>

namespace
{

struct SubPacket
{
    uint8_t command = 0;
    // A view, which owns no bytes of its own.
    ByteView body;
};

SubPacket ReadSubPacket(CReplyReader& in)
{
    const size_t length = in.U16();
    // The length counts its own head: 7 means a command and 4 bytes of body. Below 3 the
    // subtraction would wrap.
    if (!in.Require(length >= kSubPacketHeaderSize))
        return {};
    return {.command = in.U8(), .body = in.Bytes(length - kSubPacketHeaderSize)};
}

// Takes the reader by value, so the caller's reader stays at the first sub-packet for the second
// pass.
bool IsWellFormed(CReplyReader in)
{
    while (!in.AtEnd())
        ReadSubPacket(in);
    return in.Ok();
}

} // namespace

bool UnpackContainer(PacketBytes packet, const std::function<void(PacketBytes)>& handle)
{
    CReplyReader in(packet);
    if (!IsWellFormed(in))
        return false;

    // Reused for the next sub-packet, so a handler must copy what it wants to keep.
    std::array<uint8_t, kMaxPacketSize> buffer;
    while (!in.AtEnd())
    {
        const SubPacket sub = ReadSubPacket(in);
        if (sub.command == static_cast<uint8_t>(Command::Container))
            continue;

        const auto rebuilt = std::span(buffer).first(kPacketHeaderSize + sub.body.size());
        InitPacketHeader(rebuilt, static_cast<uint16_t>(rebuilt.size()), sub.command);
        std::copy(sub.body.begin(), sub.body.end(), rebuilt.begin() + kPacketHeaderSize);
        handle(rebuilt);
    }
    return true;
}

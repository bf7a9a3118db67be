#include "common/net/framing/NetworkMsgBlock.h"

#include "common/net/framing/PacketHeader.h"

#include <cstdio>

bool CNetworkMsgBlock::WrapCrypt(size_t length, uint8_t command, uint16_t secondValue, uint16_t firstValue,
                                 KeyGroup keys)
{
    const MutableByteView space = FreeSpace();
    const uint32_t key = CPacketScrambler::Instance().NextKey(static_cast<uint8_t>(keys));
    const bool fits = length >= kPacketHeaderSize && length <= kMaxPacketSize && length <= space.size();
    if (!fits || !ScrambleBody(space.first(length).subspan(kPacketHeaderSize), key))
    {
        std::fprintf(stderr,
                     "CNetworkMsgBlock::WrapCrypt - Packet wrapping error. CMD:0x%02x, usUsed:%d, capacity:%d\n",
                     command, static_cast<int>(length), static_cast<int>(Capacity()));
        return false;
    }

    WriteWireHeader(space, {.command = command,
                            .lengthWord = static_cast<uint16_t>(length | kPacketScrambled),
                            .bodyKey = key,
                            .firstValue = firstValue,
                            .secondValue = secondValue});
    AdvanceWrite(length);
    return true;
}

bool CNetworkMsgBlock::WrapCryptLong(size_t length, uint8_t command, uint32_t value, KeyGroup keys)
{
    return WrapCrypt(length, command, static_cast<uint16_t>(value >> 16), static_cast<uint16_t>(value), keys);
}

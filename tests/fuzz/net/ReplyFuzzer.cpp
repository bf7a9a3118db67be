#include "client/net/protocol/ContainerPacket.h"
#include "common/net/framing/PacketHeader.h"
#include "ReplyReaders.h"

#include <algorithm>

namespace
{

// Every reader of the protocol, from the list that the build makes of its headers.
void RunEveryParser(PacketBytes packet)
{
#define RUN_READER(reader) reader(packet);
    FOR_EACH_REPLY_READER(RUN_READER)
#undef RUN_READER
    UnpackContainer(packet, [](PacketBytes inner) { ReadCharBroadcast(inner); });
}

} // namespace

// The input is tried as it is and then as the body of a sound header, so that every input gets into every parser.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RunEveryParser({data, size});

    const size_t bodySize = std::min(size, kMaxPacketBodySize);
    Bytes packet(kPacketHeaderSize + bodySize);
    InitPacketHeader(packet, static_cast<uint16_t>(packet.size()), 0);
    std::copy_n(data, bodySize, packet.begin() + kPacketHeaderSize);
    RunEveryParser(packet);
    return 0;
}

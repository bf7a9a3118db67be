#include "login/format/ServerList.h"

#include "common/base/ByteReader.h"
#include "common/net/framing/PacketHeader.h"

namespace
{
constexpr size_t kPatchAddressSize = 100;
constexpr size_t kGroupNameSize = 23;
constexpr size_t kTableSize = 10;
} // namespace

std::optional<ServerList> ParseServerList(ByteView packet)
{
    const std::optional<PacketHeader> header = ReadPacketHeader(packet);
    CByteReader in(packet);
    in.Skip(kPacketHeaderSize);

    ServerList list{.patchVersion = in.U32(), .patchAddress = in.FixedText(kPatchAddressSize)};
    const uint16_t count = in.U16();
    for (size_t entry = 0; entry < kTableSize; ++entry)
        list.groups.push_back({in.I8(), in.FixedText(kGroupNameSize), {in.Array<uint8_t, 4>()}});

    if (!in.Require(header && header->firstValue == 0 && list.patchVersion != 0 && count <= kTableSize))
        return std::nullopt;
    list.groups.resize(count);
    return list;
}

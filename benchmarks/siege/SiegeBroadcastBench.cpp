// The siege broadcast during a siege: one packet for each object in view, each updating every group of its object.
// Beside reading its packet and finding its object, the cost of an object must not grow with the number of objects
// around it.

#include "benchmarks/support/Target.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/net/protocol/SiegePackets.h"
#include "common/base/ByteWriter.h"

#include <vector>

namespace
{
constexpr uint32_t kOwnId = 0x42;
constexpr uint32_t kFirstObject = 0x10000000;
constexpr uint8_t kSiegeBroadcast = 189;
constexpr uint8_t kUpdate = 2;
constexpr uint32_t kEveryGroup = 0x3F;
constexpr uint16_t kRamKind = 5596;

Bytes UpdatePacket(uint32_t id)
{
    CByteWriter out;
    out.U8(0xFF).U8(kSiegeBroadcast).U16(0).Zeros(8);
    out.U32(id).U8(kUpdate).U32(kEveryGroup);
    out.U32(1).U32(kOwnId).U32(0).U32(1);             // home, owner, guild, nation
    out.U16(kRamKind).U8(0).U8(0).U8(0).U8(0);        // shape
    out.U32(9000).U32(12000);                         // health
    out.U32(0).U16(100).U16(50).U16(200).U8(0).U8(0); // placement
    out.U8(0);                                        // material
    out.Zeros(40);                                    // seats
    Bytes packet = out.Take();
    packet[2] = static_cast<uint8_t>(packet.size());
    packet[3] = static_cast<uint8_t>(packet.size() >> 8 | 0xC0);
    return packet;
}

void BroadcastToObjects(benchmark::State& state)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    CNetworkData network{1, ServerType::Normal, "bench"};
    SetNetworkData(&network);
    network.ownCharacterId = kOwnId;
    CCreatureManager creatures;
    SetCreatureMgr(&creatures);
    creatures.SetControlledCreature(creatures.AddCreatureData(kOwnId, {}).creature);
    std::vector<Bytes> packets;
    for (uint32_t i = 0; i < count; ++i)
    {
        TAVCreature* object = creatures.AddCreatureData(kFirstObject + i, {}).creature;
        object->siege.kindCode = kRamKind;
        auto record = std::make_unique<CharData>();
        record->id = kFirstObject + i;
        creatures.GetCharDataMgr().Add(std::move(record));
        packets.push_back(UpdatePacket(kFirstObject + i));
    }
    CGameEventHandler link;
    for (auto _ : state)
    {
        for (const Bytes& packet : packets)
            benchmark::DoNotOptimize(ParseCharNewSiegeBroadCast(link, packet));
    }
    creatures.RemoveAll();
    SetCreatureMgr(nullptr);
    SetNetworkData(nullptr);
}

/// The least that any handler of the broadcast does: read each packet and find the object it names.
void ReadAndFindObjects(benchmark::State& state)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    CCreatureManager creatures;
    SetCreatureMgr(&creatures);
    std::vector<Bytes> packets;
    for (uint32_t i = 0; i < count; ++i)
    {
        creatures.AddCreatureData(kFirstObject + i, {});
        packets.push_back(UpdatePacket(kFirstObject + i));
    }
    for (auto _ : state)
    {
        for (const Bytes& packet : packets)
        {
            const auto reply = ReadCharNewSiegeBroadCast(packet);
            benchmark::DoNotOptimize(reply.Succeeded() ? creatures.GetCreature(reply->objectId) : nullptr);
        }
    }
    creatures.RemoveAll();
    SetCreatureMgr(nullptr);
}

BENCHMARK(BroadcastToObjects)->Arg(200);
BENCHMARK(ReadAndFindObjects)->Arg(200);

const bench::Target kApplied("A siege broadcast of 200 objects against reading its packets and finding their objects",
                             bench::Ratio("BroadcastToObjects/200", "ReadAndFindObjects/200"), 2.3);
} // namespace

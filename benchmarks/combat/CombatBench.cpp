// The broadcast of an attack on ten creatures, handled among 200 creatures in view: applying it to the attacker, the
// targets and their records is weighed against reading the packets and finding the creatures.

#include "benchmarks/support/Target.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/creature/DamageNumber.h"
#include "client/game/handlers/FightHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/net/protocol/CombatPackets.h"
#include "common/base/ByteWriter.h"

#include <vector>

namespace
{
constexpr int kPackets = 100;
constexpr uint32_t kOwnId = 0x42;
constexpr uint32_t kAttacker = 0x80010001;
constexpr uint8_t kTargets = 10;
constexpr uint8_t kCommand = 48;

uint32_t TargetId(uint32_t count, uint32_t index)
{
    return 0x80010001u + ((1 + index * 7 % (count - 1)) << 16);
}

/// Command 48: a plain attack by the first monster on ten of the others, each losing a point.
std::vector<uint8_t> AttackInfoPacket(uint32_t count, uint16_t hitPoints)
{
    CByteWriter out;
    out.U8(0xFF).U8(kCommand).U16(0).Zeros(8);
    out.U32(kAttacker).Zeros(16).U8(kTargets);
    for (uint32_t i = 0; i < kTargets; ++i)
    {
        out.U32(TargetId(count, i)).U16(500).U16(hitPoints).U16(0).U16(0).U16(0).U16(1).U8(0);
    }
    std::vector<uint8_t> packet = out.Take();
    packet[2] = static_cast<uint8_t>(packet.size());
    packet[3] = static_cast<uint8_t>(packet.size() >> 8 | 0xC0);
    return packet;
}

/// The own character and that many monsters in view, and the packets that the benchmarks handle among them.
std::vector<std::vector<uint8_t>> PopulateAndBroadcast(CCreatureManager& creatures, uint32_t count)
{
    creatures.AddCreatureData(kOwnId, {});
    for (uint32_t i = 0; i < count; ++i)
        creatures.AddCreatureData(0x80010001u + (i << 16), CVector3(static_cast<float>(i), 0, 0));
    std::vector<std::vector<uint8_t>> packets;
    for (int i = 0; i < kPackets; ++i)
        packets.push_back(AttackInfoPacket(count, static_cast<uint16_t>(400 - i)));
    return packets;
}

void HandleAttackResults(benchmark::State& state)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    CGameData game;
    CNetworkData network{1, ServerType::Normal, "bench"};
    CSocialRequestState social;
    CCreatureManager creatures;
    SetGameData(&game);
    SetNetworkData(&network);
    SetSocialRequestState(&social);
    SetCreatureMgr(&creatures);
    network.ownCharacterId = kOwnId;
    CCharacterControl control;
    SetCharacterControl(&control);
    const std::vector<std::vector<uint8_t>> packets = PopulateAndBroadcast(creatures, count);
    CGameEventHandler link;
    for (auto _ : state)
    {
        for (const std::vector<uint8_t>& packet : packets)
            benchmark::DoNotOptimize(ParseCharAttackInfo(link, packet));
        // The numbers float away in the world; here they are dropped so that the lists stay short.
        for (uint32_t i = 0; i < kTargets; ++i)
            if (TAVCreature* creature = creatures.GetCreature(TargetId(count, i)))
                if (CDamageNumber* numbers = creature->GetDamageNumbers())
                    numbers->Clear();
    }
    SetCharacterControl(nullptr);
    SetCreatureMgr(nullptr);
    SetSocialRequestState(nullptr);
    SetNetworkData(nullptr);
    SetGameData(nullptr);
}

/// The least that any handler does: read each packet and find the attacker and the targets that it names.
void ReadAndFindCreatures(benchmark::State& state)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    CCreatureManager creatures;
    SetCreatureMgr(&creatures);
    const std::vector<std::vector<uint8_t>> packets = PopulateAndBroadcast(creatures, count);
    for (auto _ : state)
    {
        for (const std::vector<uint8_t>& packet : packets)
        {
            const auto reply = ReadCharAttackInfo(packet);
            if (!reply.Succeeded())
                continue;
            benchmark::DoNotOptimize(creatures.GetCreature(reply->attackerId));
            for (const TargetResult& target : reply->targets)
                benchmark::DoNotOptimize(creatures.GetCreature(target.targetId));
        }
    }
    SetCreatureMgr(nullptr);
}

BENCHMARK(HandleAttackResults)->Arg(200);
BENCHMARK(ReadAndFindCreatures)->Arg(200);

// Handling takes about 1.6 times its floor: twice the handling misses the limit.
const bench::Target kAttackResults("Handling attack results among 200 creatures against reading them and finding the "
                                   "creatures that they name",
                                   bench::Ratio("HandleAttackResults/200", "ReadAndFindCreatures/200"), 2.6);
} // namespace

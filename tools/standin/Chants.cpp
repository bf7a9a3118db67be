#include "tools/standin/Chants.h"

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace standin
{
namespace
{
/// How long a chant lasts unless it is switched off first; the client counts its icon down from it.
constexpr std::chrono::seconds kChantTime{3600};
constexpr uint8_t kNormal = 0;

/// The reply to the switch itself: no one is struck, and the bars are as the switch left them.
void SendSwitchReply(CConnection& client, const WorldState& world, uint32_t attacker, const Bytes& record)
{
    CByteWriter out;
    out.U32(attacker).Bytes(record);
    out.U16(world.ownHitPoints).U16(world.ownMana).U16(0).U8(kNormal).U8(0);
    client.Send({.command = Command::CharAttack, .body = out.Take()});
}
} // namespace

void SendEnchantNotice(CConnection& client, uint32_t character, uint16_t level, uint8_t effect, bool started)
{
    CByteWriter out;
    const auto seconds = started ? static_cast<uint32_t>(kChantTime.count()) : 0u;
    out.U32(character).U16(level).U8(effect).U32(seconds).U8(started ? 1 : 0);
    client.Send({.command = Command::CharEnchantInfo, .body = out.Take()});
}

void EndChants(CConnection& client)
{
    WorldState& world = client.Server().State<WorldState>();
    for (const auto& [skill, chant] : std::exchange(world.ownChants, {}))
        SendEnchantNotice(client, world.characterId, 0, chant.effect, false);
}

bool SwitchChant(CConnection& client, uint32_t attacker, const Bytes& record, std::span<const uint32_t> targets)
{
    CByteReader in(record);
    const uint16_t skillId = in.U16();
    const uint8_t steps = in.U8();
    // The client names the chant's level in the value byte of a switch-on, and sends 0 there to switch it off.
    const uint8_t level = in.U8();
    const SkillProtoType* skill = client.Server().SkillTable().Find(skillId);
    if (!skill || skill->Type() != SkillType::Toggle || targets.size() != 1 || targets.front() != attacker)
        return false;

    WorldState& world = client.Server().State<WorldState>();
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(world.ownChants, [&](const auto& chant) { return chant.second.end <= now; });
    const auto running = world.ownChants.find(skillId);
    if (level == 0)
    {
        // A chant that the mana ended already is off; the client still switches it off when the player next uses it.
        std::optional<uint8_t> ended;
        if (running != world.ownChants.end())
        {
            ended = running->second.effect;
            world.ownChants.erase(running);
        }
        SendSwitchReply(client, world, attacker, record);
        if (ended)
            SendEnchantNotice(client, attacker, 0, *ended, false);
        return true;
    }

    // The switch-on names the grade as a skill's use does.
    const uint8_t grade = steps >> 4 & 0x07;
    const uint8_t effect = skill->Grade(grade).lockCode;
    const uint32_t cost = skill->ManaCost(grade, level);
    if (running != world.ownChants.end() || effect == 0)
    {
        // Nothing starts; the reply still tells the client the bars, so that its switch is not left waiting.
        SendSwitchReply(client, world, attacker, record);
        return true;
    }
    if (cost > world.ownMana)
    {
        SendSwitchReply(client, world, attacker, record);
        // The client holds the chant as on from its switch-on: the effect's end tells it otherwise, so that the
        // player's next switch is a switch-on again. An effect that another chant keeps on is left as it is.
        if (std::ranges::none_of(world.ownChants, [&](const auto& chant) { return chant.second.effect == effect; }))
            SendEnchantNotice(client, attacker, 0, effect, false);
        return true;
    }
    world.ownMana = static_cast<uint16_t>(world.ownMana - cost);
    world.ownChants[skillId] = {.effect = effect, .upkeep = static_cast<uint16_t>(cost), .end = now + kChantTime};
    SendSwitchReply(client, world, attacker, record);
    SendEnchantNotice(client, attacker, level, effect, true);
    return true;
}
} // namespace standin

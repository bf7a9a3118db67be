// Fights with the wolves and duels: the results of the character's attacks, wolves that bite back, their deaths and
// the character's death and respawn.

#include "client/net/protocol/CombatPackets.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/Chants.h"
#include "tools/standin/Experience.h"
#include "tools/standin/QuestProgress.h"
#include "tools/standin/Server.h"
#include "tools/standin/WolfBite.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <vector>

namespace standin
{
namespace
{
constexpr size_t kAttackRecordSize = 16;
constexpr size_t kMaxTargets = 10;
constexpr uint16_t kSwingDamage = 45;
constexpr uint32_t kKillExperience = 60;
/// A monster's id holds its prototype in its low half.
constexpr uint32_t kPrototypeMask = 0xFFFF;
/// Gestures (laugh, wave, cheer...) go out as attacks on oneself with these attack ids; they are no fight.
constexpr uint16_t kFirstGesture = 0x4001;
constexpr uint16_t kLastGesture = 0x4FFF;

/// The duel command's sub-command for a duel that its loser ended.
constexpr uint8_t kDuelEnded = 3;
/// An attack id with this bit is a skill's.
constexpr uint16_t kSkillAttack = 0x8000;

struct Attack
{
    CVector3 position{};
    uint32_t attacker = 0;
    uint16_t attackId = 0;
    Bytes record;
    std::vector<uint32_t> targets;
};

Attack ReadAttack(const Request& request)
{
    CByteReader in = request.Reader();
    Attack attack;
    attack.position = {in.F32(), in.F32(), in.F32()};
    in.F32();
    attack.attacker = in.U32();
    attack.record = ToBytes(in.Bytes(kAttackRecordSize));
    attack.attackId = CByteReader(attack.record).U16();
    const uint8_t count = in.U8();
    for (size_t i = 0; i < kMaxTargets; ++i)
    {
        const uint32_t id = in.U32();
        if (i < count)
            attack.targets.push_back(id);
    }
    return attack;
}

/// The mana that the attack's skill costs at the grade and level that its record names: nothing for a plain blow
/// or a skill that the table does not know.
uint16_t ManaCostOf(const CSkillTable& skills, const Bytes& record)
{
    CByteReader in(record);
    const uint16_t attackId = in.U16();
    const uint8_t steps = in.U8();
    const SkillProtoType* skill = (attackId & kSkillAttack) != 0 ? skills.Find(attackId) : nullptr;
    const uint32_t cost = skill ? skill->ManaCost(steps >> 4 & 0x07, steps >> 1 & 0x07) : 0;
    return static_cast<uint16_t>(std::min<uint32_t>(cost, UINT16_MAX));
}

WorldCreature* FindWolf(WorldState& world, uint32_t id)
{
    const auto found = std::ranges::find_if(world.wolves, [&](const WorldCreature& wolf) { return wolf.id == id; });
    return found == world.wolves.end() ? nullptr : &*found;
}

void AnswerCharAttack(CConnection& client, const Request& request)
{
    WorldState& world = client.Server().State<WorldState>();
    const Attack attack = ReadAttack(request);
    ++world.attackRequests;
    if (world.ownHitPoints == 0)
        return;
    if (attack.attackId >= kFirstGesture && attack.attackId <= kLastGesture)
    {
        // Answered as a blow that reached no one, so that the gesture plays out, and no wolf bites back.
        CByteWriter out;
        out.U32(attack.attacker).Bytes(attack.record);
        out.U16(world.ownHitPoints).U16(world.ownMana).U16(0).U8(AttackJudgement::Hit).U8(0);
        client.Send({.command = Command::CharAttack, .body = out.Take()});
        return;
    }
    if (SwitchChant(client, attack.attacker, attack.record, attack.targets))
        return;
    // The skill's mana goes before the blow, so that the reply tells what is left.
    world.ownMana -= std::min(world.ownMana, ManaCostOf(client.Server().SkillTable(), attack.record));
    ++world.swings;
    const bool critical = world.swings % 4 == 0;
    const uint16_t damage = critical ? kSwingDamage * 2 : kSwingDamage;

    CByteWriter out;
    out.U32(attack.attacker).Bytes(attack.record);
    out.U16(world.ownHitPoints).U16(world.ownMana).U16(0).U8(AttackJudgement::Hit);
    std::vector<WorldCreature*> hit;
    for (const uint32_t id : attack.targets)
        if (WorldCreature* wolf = FindWolf(world, id); wolf && wolf->hitPoints > 0)
            hit.push_back(wolf);
    world.struckThisTurn = world.struckThisTurn || !hit.empty();
    // The duel opponent takes the blows too, and at her last hit points she gives up.
    const bool dueled = world.duel && std::ranges::find(attack.targets, world.other.id) != attack.targets.end();
    out.U8(static_cast<uint8_t>(hit.size() + (dueled ? 1 : 0)));
    bool duelOver = false;
    if (dueled)
    {
        WorldCreature& other = world.other;
        duelOver = other.hitPoints <= damage + 1;
        other.hitPoints = duelOver ? 1 : static_cast<uint16_t>(other.hitPoints - damage);
        out.U32(other.id).U16(WorldState::kOtherMaxHitPoints).U16(other.hitPoints).U16(0).U16(0).U16(0);
        out.U16(damage).U8(critical ? AttackJudgement::Critical : AttackJudgement::Hit);
    }
    std::vector<uint16_t> felled;
    for (WorldCreature* wolf : hit)
    {
        wolf->hitPoints = wolf->hitPoints > damage ? static_cast<uint16_t>(wolf->hitPoints - damage) : 0;
        wolf->roused = wolf->hitPoints > 0;
        if (wolf->hitPoints == 0)
        {
            wolf->respawnPulses = world.wolfRespawnPulses;
            felled.push_back(static_cast<uint16_t>(wolf->id & kPrototypeMask));
        }
        out.U32(wolf->id).U16(WorldCreature::kMaxHitPoints).U16(wolf->hitPoints).U16(0).U16(0).U16(0);
        out.U16(damage).U8(critical ? AttackJudgement::Critical : AttackJudgement::Hit);
    }
    client.Send({.command = Command::CharAttack, .body = out.Take()});
    if (duelOver)
    {
        world.duel = false;
        world.other.hitPoints = WorldState::kOtherMaxHitPoints;
        CByteWriter ended;
        ended.U32(world.other.id).U32(attack.attacker).U8(kDuelEnded);
        client.Send({.command = Command::CharDuelCmd, .body = ended.Take()});
    }
    if (!felled.empty())
        AwardExperience(client, kKillExperience * static_cast<uint32_t>(felled.size()));
    for (const uint16_t prototype : felled)
        CountQuestKill(client, attack.attacker, prototype);
    // A wolf that lives bites back, the one struck first when it still stands.
    const WorldCreature* biter = nullptr;
    for (const WorldCreature* wolf : hit)
        if (!biter && wolf->hitPoints > 0)
            biter = wolf;
    for (const WorldCreature& wolf : world.wolves)
        if (!biter && wolf.hitPoints > 0)
            biter = &wolf;
    if (biter && world.ownHitPoints > 0)
        Bite(client, world, *biter);
}

void AnswerCharRespawn(CConnection& client, const Request& request)
{
    WorldState& world = client.Server().State<WorldState>();
    CByteReader in = request.Reader();
    const uint32_t id = in.U32();
    world.RestoreOwnVitals();
    CByteWriter out;
    out.F32(world.own.x).F32(world.own.y).F32(world.own.z).U64(world.ownExperience);
    out.U32(client.Server().State<CCarried>().Gold()).U32(id);
    out.U16(world.ownHitPoints).U16(world.ownMana);
    client.Send({.command = Command::CharRespawn, .body = out.Take()});
}
} // namespace

void AddCombat(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharAttack, AnswerCharAttack);
    responders.Add(Service::Game, Command::CharRespawn, AnswerCharRespawn);
}
} // namespace standin

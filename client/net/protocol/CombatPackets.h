#pragma once

// Attacks, their results and the flight of casts. Positions are in metres unless said otherwise.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <array>
#include <vector>

constexpr size_t kMaxAttackTargets = 10;
constexpr uint16_t kSkillAttackFlag = 0x8000;

/// What an attack is made with; 16 bytes.
struct AttackRecord
{
    uint16_t attackId = 0; ///< A skill when it has `kSkillAttackFlag`.
    bool firstFlag = false;
    uint8_t level = 0; ///< Three bits.
    uint8_t grade = 0; ///< Three bits, although a skill has only five grades.
    bool secondFlag = false;
    uint8_t chargeLevel = 0;
    CVector3 targetPoint{};

    bool IsSkill() const { return (attackId & kSkillAttackFlag) != 0; }
};

struct AttackTargets
{
    uint8_t count = 0;
    std::array<CreatureId, kMaxAttackTargets> ids{};
};

/// The judgement of an attack on one creature, the same in every attack result: it chooses the number shown over the
/// creature, its look and the creature's reaction. A judgement that is not named shows its value in a look of its own.
namespace AttackJudgement
{
constexpr uint8_t Hit = 0;
constexpr uint8_t Block = 3;
constexpr uint8_t Critical = 4;
constexpr uint8_t Heal = 5;
constexpr uint8_t ManaHeal = 6;
constexpr uint8_t Silent7 = 7; ///< Shows nothing, as 9, 21 and 22 do.
constexpr uint8_t Plain = 8;   ///< The value, when it is above 0.
constexpr uint8_t Silent9 = 9;
constexpr uint8_t Resisted = 10;
constexpr uint8_t Reflected = 11;
constexpr uint8_t ManaShell = 12;
constexpr uint8_t KillOfItsOwn = 13;
constexpr uint8_t Survives = 14; ///< Keeps the creature alive at 0 hit points.
constexpr uint8_t Interrupt = 16;
constexpr uint8_t SkillEffect = 17;
constexpr uint8_t Firecracker = 18;
constexpr uint8_t KillOfAnother = 20;
constexpr uint8_t Silent21 = 21;
constexpr uint8_t Silent22 = 22;
} // namespace AttackJudgement

/// What an attack did to one creature.
struct TargetResult
{
    CreatureId targetId = 0;
    uint16_t maxHitPoints = 0;
    uint16_t hitPoints = 0;
    uint16_t maxMana = 0;
    uint16_t mana = 0;
    uint16_t manaGained = 0;
    uint16_t amount = 0;   ///< The floating number.
    uint8_t judgement = 0; ///< `AttackJudgement`.
};

/// Goes out stamped with the current time.
struct CharAttackRequest
{
    CVector3 position{};
    float direction = 0;
    CreatureId attackerId = 0;
    AttackRecord attack{};
    AttackTargets targets{};
};
bool SendCharAttack(CRequestSink& link, const CharAttackRequest& request);

/// The outcome of an attack by the player or the player's summon.
struct CharAttackReply
{
    CreatureId attackerId = 0;
    AttackRecord attack{};
    uint16_t hitPoints = 0;
    uint16_t mana = 0;
    uint16_t manaGained = 0;
    uint8_t judgement = 0;
    std::vector<TargetResult> targets{};
};
Reply<CharAttackReply> ReadCharAttack(PacketBytes packet);

/// The outcome of somebody else's attack.
struct CharAttackInfoReply
{
    CreatureId attackerId = 0;
    AttackRecord attack{};
    std::vector<TargetResult> targets{};
};
Reply<CharAttackInfoReply> ReadCharAttackInfo(PacketBytes packet);

/// One attack on one creature, with that defender's values after it.
struct CharAttackedReply
{
    CVector3 attackerPosition{};
    float attackerDirection = 0;
    CreatureId attackerId = 0;
    CreatureId defenderId = 0;
    AttackRecord attack{};
    uint16_t hitPoints = 0;
    uint16_t mana = 0;
    uint16_t manaGained = 0;
    uint8_t judgement = 0;
};
Reply<CharAttackedReply> ReadCharAttacked(PacketBytes packet);

/// A skill or an arrow in flight; 20 bytes.
struct CastObject
{
    CVector3 targetPoint{}; ///< World units.
    uint16_t attackId = 0;  ///< A skill, or 3 or 4 for a plain shot.
    uint8_t weaponType = 0; ///< The item type of the caster's weapon, or `kRecall`.
    uint8_t grade = 0;

    static constexpr uint8_t kRecall = 200;
};

/// Refused when the caster or the target is 0.
bool SendCharCastObject(CRequestSink& link, CreatureId casterId, CreatureId targetId, const CastObject& cast);

struct CharCastObjectReply
{
    CastObject cast{};
    CreatureId casterId = 0;
    CreatureId targetId = 0;
};
Reply<CharCastObjectReply> ReadCharCastObject(PacketBytes packet);

struct CharEquipDurabilityReply
{
    uint8_t equipmentSlot = 0; ///< May name a slot that does not exist.
    uint8_t durability = 0;
    uint8_t maxDurability = 0; ///< 0 leaves it as it is.
};
Reply<CharEquipDurabilityReply> ReadCharEquipDurability(PacketBytes packet);

#pragma once

// Learned skills, status effects and the summoned creature.

#include "client/net/protocol/CharacterRecords.h"
#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

/// Also the layout of CharSkillCreate.
struct CharSkillLockReply
{
    CreatureId characterId = 0;
    uint16_t skillId = 0;
    uint8_t entryIndex = 0; ///< Below `kLearnedSkillCount` on success.
};
Reply<CharSkillLockReply> ReadCharSkillLock(PacketBytes packet);

struct CharSkillUnLockReply
{
    CreatureId characterId = 0;
    uint16_t skillId = 0;
    uint8_t entryIndex = 0; ///< Below `kLearnedSkillCount` on success.
    uint8_t level = 0;
    ItemPosWord consumedItem = 0;
};
Reply<CharSkillUnLockReply> ReadCharSkillUnLock(PacketBytes packet);

bool SendCharSkillErase(CRequestSink& link, CreatureId characterId, uint16_t skillId, uint8_t entryIndex,
                        ItemPosWord eraseItem);

struct CharSkillEraseReply
{
    CreatureId characterId = 0;
    uint16_t skillId = 0;
    uint8_t entryIndex = 0; ///< Below `kLearnedSkillCount` on success.
    ItemPosWord consumedItem = 0;
};
Reply<CharSkillEraseReply> ReadCharSkillErase(PacketBytes packet);

struct CharSkillListReply
{
    LearnedSkillBlock skills{};
};
Reply<CharSkillListReply> ReadCharSkillList(PacketBytes packet);

/// A status effect starts or ends.
struct CharEnchantInfoReply
{
    CreatureId creatureId = 0;
    uint16_t level = 0;
    uint8_t kind = 0; ///< May name an effect that does not exist.
    uint32_t seconds = 0;
    bool started = false;
};
Reply<CharEnchantInfoReply> ReadCharEnchantInfo(PacketBytes packet);

struct CharSummonReply
{
    CreatureId summonerId = 0;
    CreatureId summonId = 0;
    CVector3 position{}; ///< Metres.
};
Reply<CharSummonReply> ReadCharSummon(PacketBytes packet);

enum class SummonCommand : uint8_t
{
    Attack = 0,
    Stop = 1,
    Dismiss = 2,
    GuardOn = 3,
    GuardOff = 4,
};

/// Commands the player's summon. `targetId` goes with `Attack`.
bool SendCharSkillEffectInfo(CRequestSink& link, CreatureId characterId, SummonCommand command, CreatureId targetId);

struct CharSkillEffectInfoReply
{
    CreatureId characterId = 0;
    CreatureId creatureId = 0;
    SummonCommand command{};
};
Reply<CharSkillEffectInfoReply> ReadCharSkillEffectInfo(PacketBytes packet);

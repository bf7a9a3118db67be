#pragma once

#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/status/StatusEffects.h"
#include "client/net/protocol/CharacterRecords.h"

#include <map>

class CEffectScript;

struct StorageAccount
{
    uint32_t gold = 0;
    uint32_t flags = 0; ///< As they came with the storage's contents.
    int tabCount = 0;
    bool hasPassword = false;
    bool hasSecondFlag = false;
};

struct ExchangeGold
{
    uint32_t own = 0;
    uint32_t partner = 0;
};

enum class GraftVerdict : int8_t
{
    None = -1,
    Failure,
    Success,
};

/// What the item service windows share with the handlers of their replies.
struct ItemServiceState
{
    SlotPtr graftPreview{};
    SlotPtr compensationPreview{};
    GraftVerdict graftVerdict = GraftVerdict::None;
    CEffectScript* graftStartEffect = nullptr;
    CEffectScript* graftResultEffect = nullptr;
    bool upgradePending = false;
};

/// The plain values of the player's character, which handlers and windows read and write directly.
struct PlayerState
{
    CharacterRecord character{};
    LearnedSkillBlock learnedSkills{};
    int32_t abilityPointsSpent = 0;

    StatusEffectValues effectLevels{}; ///< 0 for an effect that is not active.
    StatusEffectValues effectSeconds{};
    std::map<uint16_t, int32_t> cooldowns{}; ///< Milliseconds left, by the skill of a group of items.

    uint8_t weaponSet = 0; ///< 0 or 1.
    bool riding = false;
    bool castleFlag = true; ///< Some skills can be used only while it is set.
    uint16_t skillReleaseFlag = 0;

    StorageAccount storageAccount{};
    ExchangeGold exchangeGold{};
    ItemServiceState itemServices{};
};

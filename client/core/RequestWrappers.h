#pragma once

// The requests that windows, handlers and the world's controller send through the game state rather than through the
// request builders: each picks its link, fills in the own identifiers, and keeps a request from going out twice
// while its reply is awaited, or more often than its limit allows.

#include "client/net/protocol/WireTypes.h"

#include <array>
#include <cstdint>

class CSlotItem;

/// Milliseconds; 0 when not running. `AdvanceRequestLimits` counts them down.
struct RequestLimits
{
    int32_t fame = 0;
    int32_t partyFind = 0;
};

/// What the skill requests remember between calls.
struct SkillRequestState
{
    uint16_t itemSkill = 0;   ///< The item-bound skill that is switched on, or 0.
    int32_t skillByMouse = 0; ///< Set when a skill is aimed with the mouse; the character control clears it.
    /// 1 for each quick slot whose skill reaches the target.
    std::array<int32_t, 20> quickSlotInRange{};
};
SkillRequestState& GetSkillRequestState();
/// A running limit v becomes v - 2t, and stops at 0.
void AdvanceRequestLimits(float ticks);

/// Sets the connection status that the authentication server's answer is awaited in.
bool RequestSelectAccountNation(uint8_t kind, uint8_t nation);
bool RequestPickUp(uint32_t keyLow, uint32_t keyHigh, ItemPosWord position);
bool RequestPullDown(uint8_t count, ItemPosWord position);
/// 1 when sent. Refused without an item, while an item move waits, and by the storage rule.
int32_t RequestSplitItem(const CSlotItem* item, ItemPosWord destination, uint8_t count);
/// 1 when sent. Refused without an item, while an item move waits, and by the storage rule.
int32_t RequestTakeItem(const CSlotItem* item, ItemPosWord destination, uint8_t count);
int32_t RequestSwapItem(const CSlotItem* itemA, ItemPosWord destination, const CSlotItem* itemB);
int32_t RequestQuickSlotMove(const CSlotItem* item, uint8_t containerKind, uint8_t slotIndex, uint8_t value);
/// What a quick-slot move says of the object it moves: its place, its prototype and, for an item-bound skill, its
/// grade and count.
struct QuickSlotObject
{
    ItemPosWord position = 0;
    uint16_t prototypeId = 0;
    uint8_t grade = 0;
    uint8_t count = 0;
};
/// The same for an object that the client could not make, such as a quick slot that names an unknown skill.
int32_t RequestQuickSlotMove(const QuickSlotObject& object, uint8_t containerKind, uint8_t slotIndex, uint8_t value);
/// 1 when sent; refused while an item move waits. The request's own identifier is filled in.
int32_t RequestTradeItem(struct CharTradeItemRequest request);
/// The exchange's sub-commands are those of the exchange packets.
bool RequestExchangeCmd(CreatureId partner, uint8_t subCommand);
bool RequestStatusFlag();
bool RequestStatusFlagAlt();
/// 1 in every case; sends at most once in 3 seconds.
int32_t RequestFameInfo();
/// The limit's value before the call; sends at most once in 10 seconds.
int32_t RequestPartyFind();
/// 0 in every case.
int32_t RequestPartyCmd(CreatureId target, uint32_t subCommand);
int32_t RequestStallEnter(CreatureId owner);
int32_t CancelStallEnter();
/// The summon's order `a` with target `b`, while the own summon is present; ends the target mode in any case.
int32_t SendSkillEffectInfo(uint32_t a, uint32_t b);
/// The summon's target mode, in which the next world click picks what it attacks.
void SetSummonTargetMode(bool on);
/// Switches an item-bound skill on, or with null the remembered one off.
void SendItemSkillToggle(const CSlotItem* item);
void UpdateItemSkillToggle(const CSlotItem* item);
/// The server ended the status effect that the remembered item-bound skill lays on the character, as it does once the
/// skill's mana runs short: the skill is off, and is forgotten, so that its next use switches it on rather than off.
void ForgetItemSkillToggleOfEffect(uint8_t effect);

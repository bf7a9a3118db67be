#pragma once

// Options kept by the server, play-time notices, event rewards and renaming.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <array>
#include <string>
#include <string_view>

constexpr size_t kJoystickBindingCount = 33;

/// Reports the active weapon set, 0 or 1.
bool SendCharStatusFlag(CRequestSink& link, uint8_t weaponSet);

/// Reports whether the character rides.
bool SendCharStatusFlagAlt(CRequestSink& link, bool riding);

bool SendCharControlOption(CRequestSink& link, CreatureId characterId, uint16_t options);

struct CharControlOptionReply
{
    CreatureId characterId = 0;
    uint16_t options = 0;
};
Reply<CharControlOptionReply> ReadCharControlOption(PacketBytes packet);

bool SendCharPeaceMode(CRequestSink& link, CreatureId characterId, bool peaceMode);

struct CharPeaceModeReply
{
    CreatureId characterId = 0;
    uint8_t minutesLeft = 0; ///< Until the mode takes effect; 0 when it has.
    bool peaceMode = false;
};
Reply<CharPeaceModeReply> ReadCharPeaceMode(PacketBytes packet);

bool SendCharChangeName(CRequestSink& link, uint32_t accountId, CreatureId characterId, std::string_view name,
                        ItemPosWord renameItem);

struct CharChangeNameReply
{
    std::string name{};
    uint8_t renameState = 0;
    ItemPosWord renameItem = 0;
};
Reply<CharChangeNameReply> ReadCharChangeName(PacketBytes packet);

struct JoystickRecord
{
    std::array<uint32_t, kJoystickBindingCount> bindings{}; ///< An input mask for each action.
    bool enabled = false;
};

bool SendCharKeyInfo(CRequestSink& link, CreatureId characterId, const JoystickRecord& joystick);

struct CharKeyInfoReply
{
    CreatureId characterId = 0;
    JoystickRecord joystick{};
};
Reply<CharKeyInfoReply> ReadCharKeyInfo(PacketBytes packet);

/// Also the layout of CharCastleFlag.
struct CharStateFlagReply
{
    uint8_t value = 0;
};
Reply<CharStateFlagReply> ReadCharStateFlag(PacketBytes packet);

/// Also the layout of CharBillingTimeCheck.
struct CharBillingTimeoutInfoReply
{
    CreatureId characterId = 0;
    uint8_t minutesLeft = 0;
    uint8_t billingKind = 0; ///< A `BillingKind` letter.
};
Reply<CharBillingTimeoutInfoReply> ReadCharBillingTimeoutInfo(PacketBytes packet);

/// Only the error code matters.
Reply<EmptyReply> ReadCharResultNotice(PacketBytes packet);

struct CharEventRewardReply
{
    CreatureId characterId = 0;
    uint32_t group = 0; ///< 1 is an event reward; others give premium time.
    uint32_t kind = 0;
    uint32_t amount = 0;
};
Reply<CharEventRewardReply> ReadCharEventReward(PacketBytes packet);

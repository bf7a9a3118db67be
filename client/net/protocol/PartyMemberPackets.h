#pragma once

// What the server reports about the members of the player's party.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/WireTypes.h"

#include <optional>
#include <string>
#include <vector>

enum class PartyMemberInfoKind : uint16_t
{
    Everything = 52,
    EverythingAgain = 54,
    Zone = 61,
    Level = 62,
    Class = 63,
    Value = 64,
};

/// Refused unless the packet is exactly 53 bytes long.
struct CharPartyMemberInfoReply
{
    PartyMemberInfoKind kind{};
    CreatureId memberId = 0;
    uint32_t value = 0; ///< As in `PartyMemberRecord`.
    ZoneWord place{};
    uint16_t classId = 0;
    uint8_t level = 0;
    std::string name{};
};
Reply<CharPartyMemberInfoReply> ReadCharPartyMemberInfo(PacketBytes packet);

/// Holds only the fields that changed.
struct PartyMemberUpdate
{
    CreatureId memberId = 0;
    std::optional<float> x{};
    std::optional<float> y{};
    std::optional<float> z{};
    std::optional<uint16_t> maxHitPoints{};
    std::optional<uint16_t> maxMana{};
    std::optional<uint16_t> hitPoints{};
    std::optional<uint16_t> mana{};
    std::optional<uint8_t> level{};
    std::optional<uint8_t> classId{};
    StatusEffectWords statusEffects{};
};

struct CharPartyMemberUpdateReply
{
    std::vector<PartyMemberUpdate> updates{}; ///< At most `kMaxPartyMembers`.
};
Reply<CharPartyMemberUpdateReply> ReadCharPartyMemberUpdate(PacketBytes packet);

/// Despite its name, a notice of what befell a party member.
struct CharGuildInfoMessageReply
{
    uint8_t kind = 0;
    uint16_t hitPoints = 0;
    uint16_t mana = 0;
    CreatureId memberId = 0;
    uint32_t partyId = 0;
    CreatureId otherId = 0; ///< The other creature in the event.
    std::string memberName{};
    std::string secondName{};
    std::string thirdName{};
};
Reply<CharGuildInfoMessageReply> ReadCharGuildInfoMessage(PacketBytes packet);

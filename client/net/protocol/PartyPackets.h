#pragma once

// Forming, finding and leading a party.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <string>
#include <vector>

constexpr size_t kMaxPartyMembers = 10;
constexpr size_t kMaxPartyFindRecords = 30;

enum class PartyCommand : uint8_t
{
    Invite = 0,
    Accept = 1,
    Refuse = 2,
    Expel = 3,
    Leave = 4,
    TransferLead = 5,
    Dissolved = 6,
    MemberArrived = 7,
    MemberDeparted = 8,
    FirstSearchSwitch = 11,
    SecondSearchSwitch = 12,
    SetMark = 13, ///< Of every member when the target is 0, as is `ClearMark`.
    ClearMark = 14,
};

/// `targetId` is 0 to leave, and the new state for the search switches.
bool SendCharPartyCmd(CRequestSink& link, CreatureId targetId, CreatureId characterId, uint32_t partyId,
                      PartyCommand command);

struct CharPartyCmdReply
{
    std::string subjectName{};
    CreatureId subjectId = 0;
    /// The subject's `ZoneWord`, or the state of a search switch.
    uint32_t value = 0;
    PartyCommand command{};
};
Reply<CharPartyCmdReply> ReadCharPartyCmd(PacketBytes packet);

struct PartyMemberRecord
{
    std::string name{};
    CreatureId id = 0;
    ZoneWord place{};
    uint16_t classId = 0;
    uint8_t level = 0;
    uint32_t value = 0; ///< The member's guild, whose mark the community window shows.
    bool marked = false;
    CVector3 position{};
};

struct CharPartyInfoReply
{
    uint32_t partyId = 0;
    CreatureId leaderId = 0;
    std::vector<PartyMemberRecord> members{}; ///< At most `kMaxPartyMembers`.
};
Reply<CharPartyInfoReply> ReadCharPartyInfo(PacketBytes packet);

/// A character in view joined or left a party.
struct CharPartyMemberStateReply
{
    uint32_t partyId = 0;
    CreatureId characterId = 0;
    PartyCommand change{};
};
Reply<CharPartyMemberStateReply> ReadCharPartyMemberState(PacketBytes packet);

bool SendCharPartyFind(CRequestSink& link, CreatureId characterId);

struct PartySeekerRecord
{
    std::string name{};
    uint8_t level = 0;
    uint8_t classId = 0;
};

struct OpenPartyRecord
{
    std::string name{};
    uint8_t level = 0;
    uint8_t memberCount = 0;
};

/// Each list has at most `kMaxPartyFindRecords`.
struct CharPartyFindReply
{
    std::vector<PartySeekerRecord> seekers{};
    std::vector<OpenPartyRecord> parties{};
};
Reply<CharPartyFindReply> ReadCharPartyFind(PacketBytes packet);

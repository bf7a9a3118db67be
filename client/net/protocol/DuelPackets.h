#pragma once

// Duels between two characters and between two parties.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <string>
#include <vector>

/// Requests and replies share the numbers, but not every meaning.
enum class DuelCommand : uint8_t
{
    Propose = 0,
    Accept = 1,
    Refuse = 2,
    Ended = 3,
    EndedOtherWay = 4,
    PartyPropose = 5, ///< As a request, accepts a `Challenge` by a party.
    PartyAccept = 6,
    Challenge = 7, ///< As a request, asks a character for a duel.
    Cleared = 8,
};

bool SendCharDuelCmd(CRequestSink& link, CreatureId characterId, CreatureId otherId, DuelCommand command);

struct CharDuelCmdReply
{
    CreatureId subjectId = 0; ///< Who asked, refused or lost.
    CreatureId otherId = 0;
    DuelCommand command{};
};
Reply<CharDuelCmdReply> ReadCharDuelCmd(PacketBytes packet);

struct PartyDuelMember
{
    CreatureId id = 0;
    uint8_t level = 0;
};

struct CharPartyDuelInfoReply
{
    CreatureId askerId = 0;
    std::string askerName{};
    DuelCommand command{};
    std::vector<PartyDuelMember> members{};
};
Reply<CharPartyDuelInfoReply> ReadCharPartyDuelInfo(PacketBytes packet);

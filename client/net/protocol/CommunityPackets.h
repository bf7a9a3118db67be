#pragma once

// Fame, the ranking, and offers that need the player's consent.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <array>
#include <string>
#include <vector>

bool SendCharFameInfo(CRequestSink& link, CreatureId characterId);

struct CharFameInfoReply
{
    uint8_t nation = 0;
    uint32_t fame = 0;
    uint32_t mileage = 0;
    std::array<uint8_t, 2> ranks{}; ///< 0 when unranked.
    uint8_t eventKind = 0;          ///< 0 for the summary alone.
    std::string firstName{};
    std::string secondName{};
};
Reply<CharFameInfoReply> ReadCharFameInfo(PacketBytes packet);

/// A class filter of 0 takes every class. Pages count from 0.
bool SendCharRankingInfo(CRequestSink& link, CreatureId characterId, uint8_t classFilter, uint8_t page);

struct RankingRecord
{
    std::string name{};
    uint32_t score = 0;
    uint8_t level = 0;
    uint8_t classId = 0;
};

struct CharRankingInfoReply
{
    uint8_t classFilter = 0;
    uint8_t page = 0;
    std::vector<RankingRecord> entries{};
};
Reply<CharRankingInfoReply> ReadCharRankingInfo(PacketBytes packet);

enum class AuthorizeKind : uint8_t
{
    Resurrection = 1,
    WhileAlive = 2,
};

/// Accepts an offer.
bool SendCharAuthorizePanel(CRequestSink& link, CreatureId characterId, CreatureId offererId, AuthorizeKind kind);

struct CharAuthorizePanelReply
{
    CreatureId offererId = 0;
    std::string offererName{};
    AuthorizeKind kind{};
};
Reply<CharAuthorizePanelReply> ReadCharAuthorizePanel(PacketBytes packet);

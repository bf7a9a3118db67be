#pragma once

// The records that the guild packets share.

#include "client/net/protocol/PaddedText.h"
#include "client/net/protocol/WireTypes.h"

#include <array>
#include <string>

class CReplyReader;

constexpr size_t kGuildMarkWidth = 18;
constexpr size_t kGuildMarkHeight = 12;
constexpr size_t kGuildMarkPixelCount = kGuildMarkWidth * kGuildMarkHeight;
constexpr size_t kGuildRightCount = 50;

/// One byte for each guild action, which says from what rank on it is allowed.
using GuildRights = std::array<uint8_t, kGuildRightCount>;

/// The short guild record; 41 bytes.
struct GuildHead
{
    uint32_t id = 0;
    uint8_t pagePosition = 0;
    uint8_t nation = 0;
    uint16_t ranking = 0; ///< The first column of the guild list.
    uint32_t fame = 0;
    uint8_t level = 0; ///< 0 to 4 from a sound server.
    uint8_t memberCount = 0;
    PaddedText<kGuildNameSize> name{};
    PaddedText<kCharacterNameSize> masterName{};

    /// The CRC-32 of the wire form, by which the server tells whether the client's copy is current.
    uint32_t Checksum() const;
};

GuildHead ReadGuildHead(CReplyReader& in);

/// The first byte of a mark that a guild has.
constexpr uint8_t kGuildMarkFlag = 0xFF;

/// 433 bytes.
struct GuildMarkImage
{
    bool present = false;
    std::array<uint16_t, kGuildMarkPixelCount> pixels{}; ///< R5G6B5, top row first.
};

GuildMarkImage ReadGuildMarkImage(CReplyReader& in);

struct GuildRelations
{
    uint8_t ours = 0; ///< Of the player's guild toward the other.
    uint8_t theirs = 0;
};

GuildRelations ReadGuildRelations(CReplyReader& in);

/// 476 bytes.
struct FullGuildRecord
{
    GuildHead head{};
    GuildMarkImage mark{};
    GuildRelations relations{};
};

FullGuildRecord ReadFullGuildRecord(CReplyReader& in);

/// 38 bytes.
struct GuildMemberRecord
{
    CreatureId id = 0;
    std::string name{};
    uint8_t state = 0;                 ///< 2 while the membership is pending.
    std::array<uint32_t, 2> figures{}; ///< Shown for the selected member.
    uint8_t zone = 0;
    uint8_t rank = 0; ///< From 1, the master, to 5, an applicant.
    uint8_t level = 0;
    uint8_t classId = 0;
    uint8_t warFlag = 0;
};

GuildMemberRecord ReadGuildMemberRecord(CReplyReader& in);

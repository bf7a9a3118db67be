#pragma once

// The state of the wars, taking part in them, their notices and their statues.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <array>
#include <string>
#include <vector>

constexpr size_t kWarKindCount = 5;

/// The schedule of one kind of war, or of a quest rotation.
struct WarRecord
{
    bool present = false; ///< Otherwise the record carries nothing.
    uint8_t state = 0;
    uint32_t id = 0;
    uint32_t seconds = 0;
};

struct CastleWarRecord
{
    uint32_t castleId = 0;
    uint8_t warValue = 0;
};

struct CharWarStateReply
{
    uint8_t mode = 0;
    std::array<WarRecord, kWarKindCount> wars{};
    std::vector<CastleWarRecord> castles{};
};
Reply<CharWarStateReply> ReadCharWarState(PacketBytes packet);

/// Updates one of the two quest rotations.
struct CharMapMarkerReply
{
    uint8_t mode = 0;
    bool isRotationA = false;
    WarRecord record{};
};
Reply<CharMapMarkerReply> ReadCharMapMarker(PacketBytes packet);

/// Which of a creature's two war flags.
enum class WarFlagKind : uint8_t
{
    Second = 1,
    First = 2,
};

/// Joins or leaves a war.
bool SendCharCastleNotice(CRequestSink& link, CreatureId characterId, uint8_t value, WarFlagKind kind);

struct CharCastleNoticeReply
{
    CreatureId characterId = 0;
    WarFlagKind kind{};
    uint8_t value = 0;
};
Reply<CharCastleNoticeReply> ReadCharCastleNotice(PacketBytes packet);

struct CharOwnCreatureFlagReply
{
    uint8_t grade = 0;
};
Reply<CharOwnCreatureFlagReply> ReadCharOwnCreatureFlag(PacketBytes packet);

/// A notice about a camp or a world weapon; `kind` says what the other fields mean.
struct CharWorldWeaponInfoReply
{
    std::string firstName{};
    std::string secondName{};
    std::string guildName{};
    uint32_t campId = 0;
    uint8_t zone = 0;
    uint8_t kind = 0;
    uint8_t firstNumber = 0;
    uint8_t nation = 0;
    uint8_t variant = 0;
    bool namesGuild = false;
    uint32_t firstValue = 0;  ///< For a shot, its x in metres.
    uint32_t secondValue = 0; ///< For a shot, its z in metres.
    uint8_t secondNumber = 0;
};
Reply<CharWorldWeaponInfoReply> ReadCharWorldWeaponInfo(PacketBytes packet);

/// A war object on the large map.
struct WarMarkRecord
{
    uint32_t key = 0;
    uint32_t objectKind = 0; ///< Chooses the chat line.
    uint8_t nation = 0;      ///< 0 concerns every nation.
    bool secondState = false;
    bool alert = false;
    CVector3 position{}; ///< Metres.
    static constexpr size_t kSize = 23;
    std::array<uint8_t, kSize> entry{};
};

struct CharWarMessageReply
{
    std::vector<WarMarkRecord> marks{};
};
Reply<CharWarMessageReply> ReadCharWarMessage(PacketBytes packet);

struct CharStatueInfoReply
{
    uint32_t mileage = 0;
    uint16_t firstFigure = 0;
    uint16_t secondFigure = 0;
    uint16_t hitPoints = 0;
    uint16_t monsterKind = 0;
    uint8_t side = 0;
    uint8_t statueIndex = 0;
};
Reply<CharStatueInfoReply> ReadCharStatueInfo(PacketBytes packet);

/// One statue takes the place of another.
struct CharCameraScriptReply
{
    CreatureId removedId = 0;
    CreatureId addedId = 0;
    CVector3 position{}; ///< Metres.
};
Reply<CharCameraScriptReply> ReadCharCameraScript(PacketBytes packet);

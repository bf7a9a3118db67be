#pragma once

// Camps: their creation, commands, rights, material and minerals.

#include "client/net/protocol/HoldingRecords.h"
#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <vector>

struct CharCreateCampReply
{
    CreatureId builderId = 0; ///< 0 when the camp was there already.
    CreatureId creatureId = 0;
    uint32_t campId = 0; ///< The home identifier of the camp's creature.
    uint32_t guildId = 0;
    uint32_t hitPoints = 0;
    uint16_t baseKind = 0; ///< The monster prototype of stage 0, step 0.
    uint8_t stage = 0;
    uint8_t state = 0;
    uint8_t upgradeStep = 0;
    uint8_t iconType = 0;
    HoldingRights rights{};
    CVector3 position{}; ///< Metres.
    uint8_t materialCount = 0;
};
Reply<CharCreateCampReply> ReadCharCreateCamp(PacketBytes packet);

enum class CampCommand : uint8_t
{
    Built = 2,
    Confirm = 3,
    Cancelled = 4,
    Upgrade = 5,
    Upgraded = 6,
    Repair = 7,
    Repaired = 8,
    Destroy = 9,
    Destroyed = 10,
    Convert = 11,
    Removed = 13,
    Notice = 14,
    ListMinerals = 16,
    SetMining = 17,
    TakeMinerals = 18,
    SetShopTax = 19,
    LoadWeapon = 21,
    WeaponReady = 22,
    FireWeapon = 23,
    WeaponRemoved = 24,
};

struct CharCampCmdRequest
{
    CreatureId characterId = 0;
    uint32_t campId = 0;
    uint32_t firstValue = 0;
    uint32_t secondValue = 0;
    CampCommand command{};
};
bool SendCharCampCmd(CRequestSink& link, const CharCampCmdRequest& request);

struct CharCampCmdReply
{
    CreatureId creatureId = 0;
    uint32_t campId = 0;
    uint8_t stage = 0;
    uint32_t firstValue = 0;
    uint32_t secondValue = 0;
    CampCommand command{};
};
Reply<CharCampCmdReply> ReadCharCampCmd(PacketBytes packet);

bool SendCharCampRight(CRequestSink& link, CreatureId characterId, uint32_t campId, const HoldingRights& rights);

struct CharCampRightReply
{
    uint32_t campId = 0;
    HoldingRights rights{};
};
Reply<CharCampRightReply> ReadCharCampRight(PacketBytes packet);

struct CharTakeMaterialRequest
{
    CreatureId characterId = 0;
    uint32_t campId = 0;
    StockDirection direction{};
    uint8_t count = 0;
    ItemPosWord item = 0; ///< The source, or the cursor when taking out.
};
bool SendCharTakeMaterial(CRequestSink& link, const CharTakeMaterialRequest& request);

struct CharTakeMaterialReply
{
    CreatureId actorId = 0;
    uint32_t campId = 0;
    StockDirection direction{};
    uint8_t count = 0;
    ItemPosWord item = 0; ///< The source, or the cursor when taking out.
};
Reply<CharTakeMaterialReply> ReadCharTakeMaterial(PacketBytes packet);

/// Despite its name, the minerals of a mining camp.
struct CharCastleTaxInfoReply
{
    uint32_t status = 0;
    std::vector<MineralRecord> minerals{};
};
Reply<CharCastleTaxInfoReply> ReadCharCastleTaxInfo(PacketBytes packet);

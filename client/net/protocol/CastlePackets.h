/*
 * Declares what the castle packets carry and the functions that send or read them.
 * `CharCastleInfoReply` is the full record of a castle; the state, rights and upgrade replies
 * repeat parts of it under the same castle identifier. The replies are filled with designated
 * initializers, so their fields must stay in the order in which they are read.
 */
#pragma once

// Castles: their records, commands, rights, taxes and jewels.

#include "client/net/protocol/HoldingRecords.h"
#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <array>
#include <vector>

// Sets how many tax records and collected amounts are read, so it is part of the packet format and
// not a free limit.
constexpr size_t kCastleTaxCount = 5;
// Also the length of the jewel counts on the wire; a change would shift the rights and taxes
// behind them.
constexpr size_t kCastleJewelSlotCount = 9;

struct CastleTaxRecord
{
    uint8_t kind = 0;
    uint8_t ratePercent = 0;
    uint32_t collected = 0;
    // True only when the byte on the wire is 1.
    bool changeable = false;
};

struct CharCastleInfoReply
{
    uint32_t castleId = 0;
    uint8_t nation = 0;      ///< The owner; 0 for none.
    uint8_t secondByte = 0;  ///< Kept in the castle record.
    uint8_t castleIndex = 0; ///< Selects the name.
    uint8_t level = 0;
    uint8_t state = 0;
    uint16_t gradeValue = 0;
    uint32_t valueWord = 0; ///< Kept in the castle record.
    CVector3 position{};    ///< Metres.
    uint16_t jewelPrototypeId = 0;
    std::array<uint8_t, kCastleJewelSlotCount> jewelCounts{};
    HoldingRights rights{};
    std::array<CastleTaxRecord, kCastleTaxCount> taxes{};
};
Reply<CharCastleInfoReply> ReadCharCastleInfo(PacketBytes packet);

// The numbers travel as one byte in both directions, so they must not be renumbered, and the gaps
// between them must stay.
enum class CastleCommand : uint8_t
{
    SetTaxRate = 1,
    Upgrade = 3,
    EmblemTaken = 6,
    NewOwner = 8,
    TakeTaxGold = 9,
    OwnerLost = 10,
    ListMinerals = 11,
    TakeMinerals = 12,
    GateOpened = 13,
    GateClosed = 14,
    Confirm = 16,
    UpgradeObject = 18,
    RepairObject = 20,
    ObjectRepaired = 21,
    RestoreObject = 22,
    ObjectRestored = 23,
    CastleAlert = 24,
    ObjectSwitch = 25,
    BuildWeapon = 26,
    WeaponNotice = 27,
    BoardWeapon = 28,
    LeaveWeapon = 29,
    UpgradeWeapon = 30,
    RepairWeapon = 32,
    WeaponRepaired = 33,
    DestroyWeapon = 34,
    EmblemAlert = 39,
};

struct CharCastleCmdRequest
{
    CreatureId characterId = 0;
    uint32_t castleId = 0;
    CreatureId objectId = 0; ///< The emblem, a gate or another object of the castle.
    uint32_t firstValue = 0;
    uint32_t secondValue = 0;
    CastleCommand command{};
};
// Returns false without sending when `characterId` is 0.
bool SendCharCastleCmd(CRequestSink& link, const CharCastleCmdRequest& request);

// Mirrors the request, but has no character and carries a stage. What the two values mean is left
// to the command.
struct CharCastleCmdReply
{
    uint32_t castleId = 0;
    CreatureId objectId = 0;
    uint32_t firstValue = 0;
    uint32_t secondValue = 0;
    uint8_t stage = 0;
    CastleCommand command{};
};
Reply<CharCastleCmdReply> ReadCharCastleCmd(PacketBytes packet);

bool SendCharCastleRight(CRequestSink& link, CreatureId characterId, uint32_t castleId, const HoldingRights& rights);

struct CharCastleRightReply
{
    uint32_t castleId = 0;
    HoldingRights rights{};
};
Reply<CharCastleRightReply> ReadCharCastleRight(PacketBytes packet);

struct CharCastleUpgradeInfoReply
{
    uint32_t castleId = 0;
    // The index is that of `CharCastleInfoReply::taxes`, as both arrays have `kCastleTaxCount`
    // entries.
    std::array<uint32_t, kCastleTaxCount> collected{}; ///< Replaces that of each `CastleTaxRecord`.
};
Reply<CharCastleUpgradeInfoReply> ReadCharCastleUpgradeInfo(PacketBytes packet);

// The two parts of the castle record that this packet renews; the other fields are not in it.
struct CharCastleStateReply
{
    uint32_t castleId = 0;
    uint8_t state = 0;
    uint16_t gradeValue = 0;
};
Reply<CharCastleStateReply> ReadCharCastleState(PacketBytes packet);

// Holds the same fields as the reply, in the same order, with the character as the actor.
struct CharTakeCastleJewelRequest
{
    CreatureId characterId = 0;
    uint32_t castleId = 0;
    StockDirection direction{};
    uint16_t prototypeId = 0;
    uint8_t slot = 0;
    uint8_t count = 0;
    ItemPosWord item = 0; ///< The source, or the cursor when taking out.
};
bool SendCharTakeCastleJewel(CRequestSink& link, const CharTakeCastleJewelRequest& request);

struct CharTakeCastleJewelReply
{
    CreatureId actorId = 0;
    uint32_t castleId = 0;
    StockDirection direction{};
    uint16_t prototypeId = 0;
    // `jewelCounts` has the indexes 0 to 8, so compare the slot with `kCastleJewelSlotCount`
    // before using it as one.
    uint8_t slot = 0; ///< May name a slot that does not exist.
    uint8_t count = 0;
    ItemPosWord item = 0; ///< The source, or the cursor when taking out.
};
Reply<CharTakeCastleJewelReply> ReadCharTakeCastleJewel(PacketBytes packet);

struct CharCastleMineralReply
{
    uint32_t castleId = 0;
    // As long as the count byte in the packet says, so at most 255 entries.
    std::vector<MineralRecord> minerals{};
};
Reply<CharCastleMineralReply> ReadCharCastleMineral(PacketBytes packet);

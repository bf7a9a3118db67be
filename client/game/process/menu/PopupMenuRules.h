#pragma once

// The fixed rules of the character popup menu: the entries of the castle and camp kinds, the guild-right test, the
// object values of the castle objects and the gate that lets a player use an object's menu.

#include "client/gamedata/relation/SiegeObjectTypes.h"

#include <cstdint>
#include <span>

/// One entry of a fixed menu: its command and the number of its text.
struct PopupEntryTemplate
{
    int32_t command = 0;
    int32_t text = 0;
};

/// The kinds of menu that `CGameProcess::BuildPopupMenu` knows.
namespace PopupKind
{
constexpr int32_t kPlayer = 100;
constexpr int32_t kCampGate = 109;      ///< Refused by the object gate.
constexpr int32_t kCampStructure = 110; ///< Refused by the object gate.
constexpr int32_t kGuardTower = 111;
constexpr int32_t kCastleEmblem = 112;
constexpr int32_t kCampShop = 114;
constexpr int32_t kMiningCamp = 115;
constexpr int32_t kCastleGate = 116;
constexpr int32_t kCastleArmsFactory = 117;
constexpr int32_t kShortCastleWeapon = 118;
constexpr int32_t kLongCastleWeapon = 119;
constexpr int32_t kShortSiegeWeapon = 120;
constexpr int32_t kLongSiegeWeapon = 121;
constexpr int32_t kDropShip = 122;
constexpr int32_t kWorldWeapon = 133;
} // namespace PopupKind

/// The entries of a castle or camp menu kind, top to bottom; empty for a kind without fixed entries. Kind 112 depends
/// on the server's war features.
std::span<const PopupEntryTemplate> GetObjectMenuEntries(int32_t kind, bool warFeatures);

/// Whether a guild member of `rank` may use a right whose byte is `right`: the master always, rank 2 with a byte of 2
/// or 3, rank 3 with 3.
bool HasGuildRight(uint8_t rank, uint8_t right);

/// What the own character and a castle or camp object are, for `CanUseObjectMenu`.
struct ObjectMenuParties
{
    uint16_t kind = 0;
    uint32_t ownId = 0;
    uint32_t ownerId = 0;
    uint32_t ownGuild = 0;
    uint32_t objectGuild = 0;
    int32_t ownNation = 0;
    int32_t objectNation = 0;
    uint8_t ownRank = 0; ///< In the own guild; 5 is the lowest.
};

/// The gate of the castle and camp object menus.
bool CanUseObjectMenu(const ObjectMenuParties& parties);

/// The value of a castle object kind for a kind change: 30, 40 or 50; 0 for other kinds.
uint32_t GetObjectValue(uint16_t kind);
/// What changing an object from kind `from` to kind `to` at upgrade step `step` costs; nothing when it loses value.
uint32_t GetKindChangeCost(uint16_t from, uint16_t to, uint8_t step);
/// How many repair steps of a tenth of the maximum the lost hit points need, rounded up; a maximum below 10 counts a
/// step as one point.
uint32_t CountRepairSteps(uint32_t hitPoints, uint32_t maxHitPoints);

/// The commands of the popup menu's entries.
namespace PopupCommand
{
// On another player.
constexpr int32_t kExchange = 0;
constexpr int32_t kDuel = 1;
constexpr int32_t kInviteParty = 2;
constexpr int32_t kEnterStall = 3;
constexpr int32_t kTransferLead = 4;
constexpr int32_t kExpel = 5;
constexpr int32_t kPartyDuel = 6;
constexpr int32_t kAddFriend = 7;
constexpr int32_t kReject = 8;
constexpr int32_t kFollow = 9;
constexpr int32_t kMercenaryApply = 10;
constexpr int32_t kMercenaryHire = 11;
constexpr int32_t kGuildInvite = 221;
constexpr int32_t kGuildMember = 399;
// On an NPC.
constexpr int32_t kWarp = 101;
constexpr int32_t kItemAttribute = 102;
constexpr int32_t kClassChange = 104;
constexpr int32_t kZoneMove = 105;
constexpr int32_t kNPCText = 106;
constexpr int32_t kStorage = 107;
constexpr int32_t kOfferQuest = 108;
constexpr int32_t kQuestTalk = 109;
constexpr int32_t kPeaceMode = 111;
constexpr int32_t kAttributeWindow = 113;
constexpr int32_t kClassQuestion = 114;
constexpr int32_t kRename = 115;
constexpr int32_t kCreateGuild = 222;
constexpr int32_t kAttributeWindowBase = 223;
constexpr int32_t kBattleRooms = 224;
constexpr int32_t kBattleResult = 225;
constexpr int32_t kBattleExchange = 226;
constexpr int32_t kBattleZone = 227;
constexpr int32_t kEnhance = 379;
constexpr int32_t kItemSlot = 380;
constexpr int32_t kShop = 401;
constexpr int32_t kTalk = 10000;
// On castle and camp objects and siege weapons.
constexpr int32_t kCastleManage = 330;
constexpr int32_t kCastleRights = 331;
constexpr int32_t kCastleJewels = 332;
constexpr int32_t kGateOpen = 335;
constexpr int32_t kGateClose = 336;
constexpr int32_t kGateThird = 337;
constexpr int32_t kUpgradeObject = 338;
constexpr int32_t kRepairObject = 339;
constexpr int32_t kRestoreObject = 340;
constexpr int32_t kSwitchOff = 341;
constexpr int32_t kSwitchOn = 342;
constexpr int32_t kSpare = 344;
constexpr int32_t kUpgrade = 345;
constexpr int32_t kRepair = 346;
constexpr int32_t kCampRights = 347;
constexpr int32_t kCampQuestion = 348;
constexpr int32_t kCampInfo = 349;
constexpr int32_t kChangeToEmblem = 350;
constexpr int32_t kChangeToShop = 351;
constexpr int32_t kChangeToMine = 352;
constexpr int32_t kBoardShortSiege = 353;
constexpr int32_t kRepairShortSiege = 354;
constexpr int32_t kDismantleShortSiege = 355;
constexpr int32_t kBoardLongSiege = 356;
constexpr int32_t kRepairLongSiege = 357;
constexpr int32_t kDismantleLongSiege = 358;
constexpr int32_t kBoardShortCastle = 359;
constexpr int32_t kRepairShortCastle = 360;
constexpr int32_t kUpgradeShortCastle = 361;
constexpr int32_t kDestroyShortCastle = 362;
constexpr int32_t kBoardLongCastle = 363;
constexpr int32_t kRepairLongCastle = 364;
constexpr int32_t kUpgradeLongCastle = 365;
constexpr int32_t kDestroyLongCastle = 366;
constexpr int32_t kBoardDropShip = 367;
constexpr int32_t kRepairDropShip = 368;
constexpr int32_t kDismantleDropShip = 369;
constexpr int32_t kBuildFactory = 371;
constexpr int32_t kBuildShortCastle = 372;
constexpr int32_t kBuildLongCastle = 373;
constexpr int32_t kRepairFactory = 374;
constexpr int32_t kCampList = 381;
constexpr int32_t kWorldWeapon = 382;
constexpr int32_t kWorldWeaponRepair = 383;
constexpr int32_t kWorldWeaponRights = 384;
constexpr int32_t kWorldCampQuestion = 385;
constexpr int32_t kWorldWeaponInfo = 386;
constexpr int32_t kSiegeMaterial = 388;
constexpr int32_t kCampShopBuy = 389;
constexpr int32_t kWorldWeaponUpgrade = 390;
constexpr int32_t kRefused = 391; ///< Only shows the refusal; greyed entries of castle objects take it.
constexpr int32_t kCastleWarState = 392;
constexpr int32_t kCampShopManage = 393;
constexpr int32_t kShopInfo = 394;
constexpr int32_t kMineInfo = 395;
constexpr int32_t kRefusedToo = 396;
constexpr int32_t kCampWarState = 397;
constexpr int32_t kCastleInformation = 398;
} // namespace PopupCommand

/// The kind of the duel question when the popup menu asked it.
constexpr int32_t kPopupDuelKind = 100;
/// From this level on a base class may change class.
constexpr int kClassChangeLevel = 10;
/// The class that the class question is put to.
constexpr uint16_t kQuestionClass = 21;
/// Classes 1 to 4, 17 and 18.
bool IsBaseClass(uint16_t classId);

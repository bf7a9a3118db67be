/*
 * Binds the game link's command numbers to the functions that handle their packets. The bindings
 * stand in constant tables, one for each group, and each RegisterXProcess function passes its own
 * table to RegisterRows, which hands the rows to the link one by one. RegisterAllProcesses runs
 * the thirteen groups in a fixed order and merges their results into one bool. Nothing is kept
 * here between calls: the registrations live in the CGameEventHandler that the caller passes in. A
 * refused row changes the returned value but does not stop the rows or groups after it.
 */
#include "client/game/handlers/CommandTable.h"

#include "client/game/handlers/CastleHandlers.h"
#include "client/game/handlers/ChatHandlers.h"
#include "client/game/handlers/FightHandlers.h"
#include "client/game/handlers/GuildHandlers.h"
#include "client/game/handlers/ItemHandlers.h"
#include "client/game/handlers/RankingHandlers.h"
#include "client/game/handlers/TradeHandlers.h"
#include "client/game/handlers/WorldHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/net/protocol/Command.h"

#include <span>

namespace
{

// One binding. The tables below are constexpr arrays of this type, so it has to stay a literal
// type: a member that needs run-time construction would stop them compiling.
struct Row
{
    // Narrowed to uint8_t when the row is registered, so its value has to fit in 0 to 255; a
    // larger one would lose its upper bits and land on another command's number.
    Command command;
    // A free function that takes the link and the packet and returns bool, as the handlers
    // declared in FightHandlers.h do.
    GameHandler handler;
};

// The span takes its length from the array passed in, so a row added to a table is registered
// without a count to update. An empty span would register nothing and return true.
bool RegisterRows(CGameEventHandler& link, std::span<const Row> rows)
{
    // Starts true and can only fall to false: with three rows of which the second is refused, it
    // goes true, false, false, and the third row is still registered.
    bool registered = true;
    // RegisterHandler stands on the left of && so that it is called for each row. With the
    // operands swapped, the first refusal would short-circuit the rest and leave their commands
    // without a handler.
    for (const Row& row : rows)
        registered = link.RegisterHandler(static_cast<uint8_t>(row.command), row.handler) && registered;
    return registered;
}

// The handlers of this group are declared in FightHandlers.h, beside the fight and skill ones; the
// grouping here follows the registration function, not the header.
constexpr Row kStatusRows[] = {
    {Command::CharLevelUp, ParseCharLevelUp},
    {Command::CharIncreasePoint, ParseCharIncreasePoint},
    {Command::CharHPRegen, ParseCharHPRegen},
    {Command::CharClassUpgrade, ParseCharClassUpgrade},
    {Command::CharQuickSlotMove, ParseCharQuickSlotMove},
    {Command::CharStateFlag, ParseCharStateFlag},
};

// The party, friend, panel and fame rows and CharGuildInfoMessage name the shared IgnorePacket,
// while the other guild rows have handlers of their own. A row with IgnorePacket still takes up
// its command, so giving that command another handler means changing this row, not adding a second
// one.
constexpr Row kCommunityRows[] = {
    {Command::CharPartyInfo, IgnorePacket},         // TODO(R): ParseCharPartyInfo
    {Command::CharPartyCmd, IgnorePacket},          // TODO(R): ParseCharPartyCmd
    {Command::CharPartyMemberState, IgnorePacket},  // TODO(R): ParseCharPartyMemberState
    {Command::CharPartyMemberInfo, IgnorePacket},   // TODO(R): ParseCharPartyMemberInfo
    {Command::CharPartyMemberUpdate, IgnorePacket}, // TODO(R): ParseCharPartyMemberUpdate
    {Command::CharPartyFind, IgnorePacket},         // TODO(R): ParseCharPartyFind
    {Command::CharFriendAck, IgnorePacket},         // TODO(R): ParseCharFriendAck
    {Command::CharFriendAdd, IgnorePacket},         // TODO(R): ParseCharFriendAdd
    {Command::CharFriendDB, IgnorePacket},          // TODO(R): ParseCharFriendDB
    {Command::CharAuthorizePanel, IgnorePacket},    // TODO(R): ParseCharAuthorizePanel
    {Command::CharFameInfo, IgnorePacket},          // TODO(R): ParseCharFameInfo
    {Command::CharGuildInfoMessage, IgnorePacket},  // TODO(R): ParseCharGuildInfoMessage
    {Command::CharCreateGuild, ParseCharCreateGuild},
    {Command::CharGuildCmd, ParseCharGuildCmd},
    {Command::CharGuildMark, ParseCharGuildMark},
    {Command::CharGuildRight, ParseCharGuildRight},
    {Command::CharGuildListById, ParseCharGuildListById},
    {Command::CharMyGuildInfo, ParseCharMyGuildInfo},
    {Command::CharGuildMemberList, ParseCharGuildMemberList},
    {Command::CharGuildInfoUpdate, ParseCharGuildInfoUpdate},
    {Command::CharGuildSafe, ParseCharGuildSafe},
    {Command::CharGuildLevel, ParseCharGuildLevel},
    {Command::CharGuildList, ParseCharGuildList},
    {Command::CharGuildHostility, ParseCharGuildHostility},
    {Command::CharGuildMemberInfo, ParseCharGuildMemberInfo},
};

// The eleven commands here share one handler. They are registered like any others, so a refusal
// among them also makes RegisterCharInfoProcess return false.
constexpr Row kCharInfoRows[] = {
    {Command::CharBillingTimeoutInfo, IgnorePacket}, // TODO(R): ParseCharBillingTimeoutInfo
    {Command::CharBillingTimeCheck, IgnorePacket},   // TODO(R): ParseCharBillingTimeCheck
    {Command::CharStatusRetrain, IgnorePacket},      // TODO(R): ParseCharStatusRetrain
    {Command::CharStatusRetrainItem, IgnorePacket},  // TODO(R): ParseCharStatusRetrainItem
    {Command::CharControlOption, IgnorePacket},      // TODO(R): ParseCharControlOption
    {Command::CharResultNotice, IgnorePacket},       // TODO(R): ParseCharResultNotice
    {Command::CharWarp, IgnorePacket},               // TODO(R): ParseCharWarp
    {Command::CharAdminCmd, IgnorePacket},           // TODO(R): ParseCharAdminCmd
    {Command::CharChangeName, IgnorePacket},         // TODO(R): ParseCharChangeName
    {Command::CharEventReward, IgnorePacket},        // TODO(R): ParseCharEventReward
    {Command::CharSkillList, IgnorePacket},          // TODO(R): ParseCharSkillList
};

// Covers more than blows: respawn, duels, the peace mode, ranking, experience, statues and the
// camera script belong here too. ParseCharRankingInfo is the one handler in this table that
// FightHandlers.h does not declare.
constexpr Row kFightRows[] = {
    {Command::CharAttack, ParseCharAttack},
    {Command::CharAttacked, ParseCharAttacked},
    {Command::CharAttackInfo, ParseCharAttackInfo},
    {Command::CharEquipDurability, ParseCharEquipDurability},
    {Command::CharRespawn, ParseCharRespawn},
    {Command::CharRespawnQueue, ParseCharRespawnQueue},
    {Command::CharRespawnWaitCancel, ParseCharRespawnWaitCancel},
    {Command::CharDuelCmd, ParseCharDuelCmd},
    {Command::CharPartyDuelInfo, ParseCharPartyDuelInfo},
    {Command::CharPeaceMode, ParseCharPeaceMode},
    {Command::CharRankingInfo, ParseCharRankingInfo},
    {Command::CharAwardExp, ParseCharAwardExp},
    {Command::CharStatueInfo, ParseCharStatueInfo},
    {Command::CharCameraScript, ParseCharCameraScript},
    {Command::CharRespawnInfo, ParseCharRespawnInfo},
    {Command::CharRespawnAreaInfo, ParseCharRespawnAreaInfo},
};

// Holds the ground items, trade, deposit and stall commands together with the item services. The
// upgrade, gem, rune, compound, graft and close handlers are defined in EnhanceHandlers.cpp, and
// ParseCharCastObject is declared with the skills in FightHandlers.h though its command is
// registered here.
constexpr Row kItemRows[] = {
    {Command::CharPickUp, ParseCharPickUp},
    {Command::CharFieldItemRemove, ParseCharFieldItemRemove},
    {Command::CharItemGrant, ParseCharItemGrant},
    {Command::CharDisappearItem, ParseCharDisappearItem},
    {Command::CharPullDown, ParseCharPullDown},
    {Command::CharFieldItemAdd, ParseCharFieldItemAdd},
    {Command::CharTakeItem, ParseCharTakeItem},
    {Command::CharSwapItem, ParseCharSwapItem},
    {Command::CharSplitItem, ParseCharSplitItem},
    {Command::CharTradeItem, ParseCharTradeItem},
    {Command::CharRepairItem, ParseCharRepairItem},
    {Command::CharRepairAllItem, ParseCharRepairAllItem},
    {Command::Ignored15, IgnorePacket}, // means nothing to the client
    {Command::CharCastObject, ParseCharCastObject},
    {Command::CharUseItem, ParseCharUseItem},
    {Command::CharInstallGem, ParseCharInstallGem},
    {Command::CharUpgradeItem, ParseCharUpgradeItem},
    {Command::CharDepositCmd, ParseCharDepositCmd},
    {Command::CharDepositInfo, ParseCharDepositInfo},
    {Command::CharExchangeCmd, ParseCharExchangeCmd},
    {Command::CharExchangeItem, ParseCharExchangeItem},
    {Command::CharStallOpen, ParseCharStallOpen},
    {Command::CharStallRegisterItem, ParseCharStallRegisterItem},
    {Command::CharStallEnter, ParseCharStallEnter},
    {Command::CharStallItemInfo, ParseCharStallItemInfo},
    {Command::Ignored70, IgnorePacket}, // means nothing to the client
    {Command::CharTransferGold, ParseCharTransferGold},
    {Command::CharItemCompound, ParseCharItemCompound},
    {Command::CharNPCInfo, ParseCharNPCInfo},
    {Command::CharItemOptionGraft, ParseCharItemOptionGraft},
    {Command::CharRuneSocket, ParseCharRuneSocket},
    {Command::CharEnhanceClose, ParseCharEnhanceClose},
    {Command::CharUseCashItem, ParseCharUseCashItem},
};

// The world entry and the two kinds of move between zones are registered here; movement inside a
// zone has its own table, kMoveRows.
constexpr Row kZoneRows[] = {
    {Command::CharLogin, ParseCharLogin},           // the world entry
    {Command::Ignored36, IgnorePacket},             // means nothing to the client
    {Command::Ignored126, IgnorePacket},            // means nothing to the client
    {Command::CharMoveZone, ParseCharMoveZone},     // a move to another zone
    {Command::CharServerZone, ParseCharServerZone}, // a move to another game server
    {Command::CharKeyInfo, ParseCharKeyInfo},       // the joystick bindings
};

// Two separate commands, one for characters and one for monsters, so each needs its own row and
// handler.
constexpr Row kMoveRows[] = {
    {Command::CharMove, ParseCharMove},
    {Command::CharMonsterMove, ParseCharMonsterMove},
};

// A group whose rows all point to the shared handler, so its five commands differ in number alone.
constexpr Row kQuestRows[] = {
    {Command::CharStartQuest, IgnorePacket},     // TODO(R): ParseCharStartQuest
    {Command::CharCancelQuest, IgnorePacket},    // TODO(R): ParseCharCancelQuest
    {Command::CharOperateTrigger, IgnorePacket}, // TODO(R): ParseCharOperateTrigger
    {Command::CharQuestInfo, IgnorePacket},      // TODO(R): ParseCharQuestInfo
    {Command::CharEndQuest, IgnorePacket},       // TODO(R): ParseCharEndQuest
};

// Locking, erasing and creating skills are separate commands with separate handlers. The cast of
// an object is not among them: CharCastObject is a row of kItemRows.
constexpr Row kSkillRows[] = {
    {Command::CharSkillLock, ParseCharSkillLock},
    {Command::CharSkillUnLock, ParseCharSkillUnLock},
    {Command::CharSkillErase, ParseCharSkillErase},
    {Command::CharSkillCreate, ParseCharSkillCreate},
    {Command::CharSkillEffectInfo, ParseCharSkillEffectInfo},
    {Command::CharSummon, ParseCharSummon},
    {Command::CharEnchantInfo, ParseCharEnchantInfo},
};

// The battleground's own move between zones is a different command from CharMoveZone in kZoneRows,
// so the two can be handled apart.
constexpr Row kBattleGroundRows[] = {
    {Command::CharBGRoomList, ParseCharBGRoomList},
    {Command::CharBGResult, ParseCharBGResult},
    {Command::CharBGMoveZone, ParseCharBGMoveZone},
    {Command::CharBGExchange, ParseCharBGExchange},
};

// Castle, camp, siege arms and war state share this group. The two Ignored rows stand among the
// others because a row's place decides nothing but the order of registration.
constexpr Row kCastleRows[] = {
    {Command::CharCastleInfo, ParseCharCastleInfo},
    {Command::CharCreateCamp, ParseCharCreateCamp},
    {Command::CharSiegeArmsCreate, ParseCharSiegeArmsCreate},
    {Command::CharCastleCmd, ParseCharCastleCmd},
    {Command::CharCampCmd, ParseCharCampCmd},
    {Command::CharSiegeArmsCmd, ParseCharSiegeArmsCmd},
    {Command::Ignored175, IgnorePacket}, // means nothing to the client
    {Command::Ignored183, IgnorePacket}, // means nothing to the client
    {Command::CharNewSiegeBroadCast, ParseCharNewSiegeBroadCast},
    {Command::CharCastleRight, ParseCharCastleRight},
    {Command::CharCampRight, ParseCharCampRight},
    {Command::CharWarState, ParseCharWarState},
    {Command::CharMapMarker, ParseCharMapMarker},
    {Command::CharCastleFlag, ParseCharCastleFlag},
    {Command::CharWorldWeaponInfo, ParseCharWorldWeaponInfo},
    {Command::CharCastleTaxInfo, ParseCharCastleTaxInfo},
    {Command::CharTakeMaterial, ParseCharTakeMaterial},
    {Command::CharCastleState, ParseCharCastleState},
    {Command::CharCastleUpgradeInfo, ParseCharCastleUpgradeInfo},
    {Command::CharTakeCastleJewel, ParseCharTakeCastleJewel},
    {Command::CharCastleMineral, ParseCharCastleMineral},
    {Command::CharCastleNotice, ParseCharCastleNotice},
    {Command::CharOwnCreatureFlag, ParseCharOwnCreatureFlag},
    {Command::CharWarMessage, ParseCharWarMessage},
};

// A single row still goes through a table, so that this group is registered and reports its result
// in the same way as the larger ones.
constexpr Row kBroadcastRows[] = {
    {Command::CharBroadcast, ParseCharBroadcast},
};

// Chat, whisper and the chat ban are three commands; adding a fourth takes one row here and no
// change to RegisterChatProcess.
constexpr Row kChatRows[] = {
    {Command::CharChat, ParseCharChat},
    {Command::CharWhisper, ParseCharWhisper},
    {Command::CharChatBan, ParseCharChatBan},
};

} // namespace

// The tables have internal linkage, so other source files reach a group's rows through a function
// such as this one. The array converts to the span that RegisterRows takes.
bool RegisterStatusProcess(CGameEventHandler& link)
{
    return RegisterRows(link, kStatusRows);
}

bool RegisterCommunityProcess(CGameEventHandler& link)
{
    return RegisterRows(link, kCommunityRows);
}

bool RegisterCharInfoProcess(CGameEventHandler& link)
{
    return RegisterRows(link, kCharInfoRows);
}

bool RegisterFightProcess(CGameEventHandler& link)
{
    return RegisterRows(link, kFightRows);
}

bool RegisterItemProcess(CGameEventHandler& link)
{
    return RegisterRows(link, kItemRows);
}

bool RegisterZoneProcess(CGameEventHandler& link)
{
    return RegisterRows(link, kZoneRows);
}

bool RegisterMoveProcess(CGameEventHandler& link)
{
    return RegisterRows(link, kMoveRows);
}

bool RegisterQuestProcess(CGameEventHandler& link)
{
    return RegisterRows(link, kQuestRows);
}

bool RegisterSkillProcess(CGameEventHandler& link)
{
    return RegisterRows(link, kSkillRows);
}

bool RegisterBattleGroundProcess(CGameEventHandler& link)
{
    return RegisterRows(link, kBattleGroundRows);
}

bool RegisterCastleProcess(CGameEventHandler& link)
{
    return RegisterRows(link, kCastleRows);
}

bool RegisterBroadcastProcess(CGameEventHandler& link)
{
    return RegisterRows(link, kBroadcastRows);
}

bool RegisterChatProcess(CGameEventHandler& link)
{
    return RegisterRows(link, kChatRows);
}

// Gives true when all thirteen groups registered every row. It does not say which group failed; to
// find that out, call the group functions one at a time.
bool RegisterAllProcesses(CGameEventHandler& link)
{
    // Plays the same part as in RegisterRows, but one level up: each group has already merged its
    // rows into one bool, and this merges the groups.
    bool registered = true;
    // The call stands before && in each of these lines for the same reason as in RegisterRows: if
    // the status group failed, the chat group at the end would still be registered.
    registered = RegisterStatusProcess(link) && registered;
    registered = RegisterCommunityProcess(link) && registered;
    registered = RegisterCharInfoProcess(link) && registered;
    registered = RegisterFightProcess(link) && registered;
    registered = RegisterItemProcess(link) && registered;
    registered = RegisterZoneProcess(link) && registered;
    registered = RegisterMoveProcess(link) && registered;
    registered = RegisterQuestProcess(link) && registered;
    registered = RegisterSkillProcess(link) && registered;
    registered = RegisterBattleGroundProcess(link) && registered;
    registered = RegisterCastleProcess(link) && registered;
    registered = RegisterBroadcastProcess(link) && registered;
    // A group that has a function but no line in this list would not be registered by this call,
    // so a new group needs both.
    registered = RegisterChatProcess(link) && registered;
    return registered;
}

#include "client/game/handlers/CommandTable.h"

#include "client/game/handlers/CharInfoHandlers.h"
#include "client/game/handlers/ChatHandlers.h"
#include "client/game/handlers/FriendHandlers.h"
#include "client/game/handlers/PartyHandlers.h"
#include "client/game/handlers/QuestHandlers.h"
#include "client/game/handlers/RankingHandlers.h"
#include "client/game/handlers/WorldHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/net/protocol/Command.h"

#include <span>

namespace
{

struct Row
{
    Command command;
    GameHandler handler;
};

bool RegisterRows(CGameEventHandler& link, std::span<const Row> rows)
{
    bool registered = true;
    for (const Row& row : rows)
        registered = link.RegisterHandler(static_cast<uint8_t>(row.command), row.handler) && registered;
    return registered;
}

constexpr Row kStatusRows[] = {
    {Command::CharLevelUp, IgnorePacket},       // TODO(P): ParseCharLevelUp
    {Command::CharIncreasePoint, IgnorePacket}, // TODO(P): ParseCharIncreasePoint
    {Command::CharHPRegen, IgnorePacket},       // TODO(P): ParseCharHPRegen
    {Command::CharClassUpgrade, IgnorePacket},  // TODO(P): ParseCharClassUpgrade
    {Command::CharQuickSlotMove, IgnorePacket}, // TODO(P): ParseCharQuickSlotMove
    {Command::CharStateFlag, IgnorePacket},     // TODO(P): ParseCharStateFlag
};

constexpr Row kCommunityRows[] = {
    {Command::CharPartyInfo, ParseCharPartyInfo},
    {Command::CharPartyCmd, ParseCharPartyCmd},
    {Command::CharPartyMemberState, ParseCharPartyMemberState},
    {Command::CharPartyMemberInfo, ParseCharPartyMemberInfo},
    {Command::CharPartyMemberUpdate, ParseCharPartyMemberUpdate},
    {Command::CharPartyFind, ParseCharPartyFind},
    {Command::CharFriendAck, ParseCharFriendAck},
    {Command::CharFriendAdd, ParseCharFriendAdd},
    {Command::CharFriendDB, ParseCharFriendDB},
    {Command::CharAuthorizePanel, ParseCharAuthorizePanel},
    {Command::CharFameInfo, ParseCharFameInfo},
    {Command::CharGuildInfoMessage, ParseCharGuildInfoMessage},
    {Command::CharCreateGuild, IgnorePacket},     // TODO(S): ParseCharCreateGuild
    {Command::CharGuildCmd, IgnorePacket},        // TODO(S): ParseCharGuildCmd
    {Command::CharGuildMark, IgnorePacket},       // TODO(S): ParseCharGuildMark
    {Command::CharGuildRight, IgnorePacket},      // TODO(S): ParseCharGuildRight
    {Command::CharGuildListById, IgnorePacket},   // TODO(S): ParseCharGuildListById
    {Command::CharMyGuildInfo, IgnorePacket},     // TODO(S): ParseCharMyGuildInfo
    {Command::CharGuildMemberList, IgnorePacket}, // TODO(S): ParseCharGuildMemberList
    {Command::CharGuildInfoUpdate, IgnorePacket}, // TODO(S): ParseCharGuildInfoUpdate
    {Command::CharGuildSafe, IgnorePacket},       // TODO(S): ParseCharGuildSafe
    {Command::CharGuildLevel, IgnorePacket},      // TODO(S): ParseCharGuildLevel
    {Command::CharGuildList, IgnorePacket},       // TODO(S): ParseCharGuildList
    {Command::CharGuildHostility, IgnorePacket},  // TODO(S): ParseCharGuildHostility
    {Command::CharGuildMemberInfo, IgnorePacket}, // TODO(S): ParseCharGuildMemberInfo
};

constexpr Row kCharInfoRows[] = {
    {Command::CharBillingTimeoutInfo, ParseCharBillingTimeoutInfo},
    {Command::CharBillingTimeCheck, ParseCharBillingTimeCheck},
    {Command::CharStatusRetrain, ParseCharStatusRetrain},
    {Command::CharStatusRetrainItem, ParseCharStatusRetrainItem},
    {Command::CharControlOption, ParseCharControlOption},
    {Command::CharResultNotice, ParseCharResultNotice},
    {Command::CharWarp, ParseCharWarp},
    {Command::CharAdminCmd, ParseCharAdminCmd},
    {Command::CharChangeName, ParseCharChangeName},
    {Command::CharEventReward, ParseCharEventReward},
    {Command::CharSkillList, ParseCharSkillList},
};

constexpr Row kFightRows[] = {
    {Command::CharAttack, IgnorePacket},            // TODO(P): ParseCharAttack
    {Command::CharAttacked, IgnorePacket},          // TODO(P): ParseCharAttacked
    {Command::CharAttackInfo, IgnorePacket},        // TODO(P): ParseCharAttackInfo
    {Command::CharEquipDurability, IgnorePacket},   // TODO(P): ParseCharEquipDurability
    {Command::CharRespawn, IgnorePacket},           // TODO(P): ParseCharRespawn
    {Command::CharRespawnQueue, IgnorePacket},      // TODO(P): ParseCharRespawnQueue
    {Command::CharRespawnWaitCancel, IgnorePacket}, // TODO(P): ParseCharRespawnWaitCancel
    {Command::CharDuelCmd, IgnorePacket},           // TODO(P): ParseCharDuelCmd
    {Command::CharPartyDuelInfo, IgnorePacket},     // TODO(P): ParseCharPartyDuelInfo
    {Command::CharPeaceMode, IgnorePacket},         // TODO(P): ParseCharPeaceMode
    {Command::CharRankingInfo, ParseCharRankingInfo},
    {Command::CharAwardExp, IgnorePacket},        // TODO(P): ParseCharAwardExp
    {Command::CharStatueInfo, IgnorePacket},      // TODO(P): ParseCharStatueInfo
    {Command::CharCameraScript, IgnorePacket},    // TODO(P): ParseCharCameraScript
    {Command::CharRespawnInfo, IgnorePacket},     // TODO(P): ParseCharRespawnInfo
    {Command::CharRespawnAreaInfo, IgnorePacket}, // TODO(P): ParseCharRespawnAreaInfo
};

constexpr Row kItemRows[] = {
    {Command::CharPickUp, IgnorePacket},          // TODO(O): ParseCharPickUp
    {Command::CharFieldItemRemove, IgnorePacket}, // TODO(O): ParseCharFieldItemRemove
    {Command::CharItemGrant, IgnorePacket},       // TODO(O): ParseCharItemGrant
    {Command::CharDisappearItem, IgnorePacket},   // TODO(O): ParseCharDisappearItem
    {Command::CharPullDown, IgnorePacket},        // TODO(O): ParseCharPullDown
    {Command::CharFieldItemAdd, IgnorePacket},    // TODO(O): ParseCharFieldItemAdd
    {Command::CharTakeItem, IgnorePacket},        // TODO(O): ParseCharTakeItem
    {Command::CharSwapItem, IgnorePacket},        // TODO(O): ParseCharSwapItem
    {Command::CharSplitItem, IgnorePacket},       // TODO(O): ParseCharSplitItem
    {Command::CharTradeItem, IgnorePacket},       // TODO(O): ParseCharTradeItem
    {Command::CharRepairItem, IgnorePacket},      // TODO(O): ParseCharRepairItem
    {Command::CharRepairAllItem, IgnorePacket},   // TODO(O): ParseCharRepairAllItem
    {Command::Ignored15, IgnorePacket},           // means nothing to the client
    {Command::CharCastObject, IgnorePacket},      // TODO(P): ParseCharCastObject
    {Command::CharUseItem, IgnorePacket},         // TODO(O): ParseCharUseItem
    {Command::CharInstallGem, IgnorePacket},      // TODO(O): ParseCharInstallGem
    {Command::CharUpgradeItem, IgnorePacket},     // TODO(O): ParseCharUpgradeItem
    {Command::CharDepositCmd, IgnorePacket},      // TODO(Q): ParseCharDepositCmd
    {Command::CharDepositInfo, ParseCharDepositInfo},
    {Command::CharExchangeCmd, IgnorePacket},       // TODO(Q): ParseCharExchangeCmd
    {Command::CharExchangeItem, IgnorePacket},      // TODO(Q): ParseCharExchangeItem
    {Command::CharStallOpen, IgnorePacket},         // TODO(Q): ParseCharStallOpen
    {Command::CharStallRegisterItem, IgnorePacket}, // TODO(Q): ParseCharStallRegisterItem
    {Command::CharStallEnter, IgnorePacket},        // TODO(Q): ParseCharStallEnter
    {Command::CharStallItemInfo, IgnorePacket},     // TODO(Q): ParseCharStallItemInfo
    {Command::Ignored70, IgnorePacket},             // means nothing to the client
    {Command::CharTransferGold, IgnorePacket},      // TODO(Q): ParseCharTransferGold
    {Command::CharItemCompound, IgnorePacket},      // TODO(O): ParseCharItemCompound
    {Command::CharNPCInfo, IgnorePacket},           // TODO(O): ParseCharNPCInfo
    {Command::CharItemOptionGraft, IgnorePacket},   // TODO(O): ParseCharItemOptionGraft
    {Command::CharRuneSocket, IgnorePacket},        // TODO(O): ParseCharRuneSocket
    {Command::CharEnhanceClose, IgnorePacket},      // TODO(O): ParseCharEnhanceClose
    {Command::CharUseCashItem, IgnorePacket},       // TODO(O): ParseCharUseCashItem
};

constexpr Row kZoneRows[] = {
    {Command::CharLogin, ParseCharLogin},           // the world entry
    {Command::Ignored36, IgnorePacket},             // means nothing to the client
    {Command::Ignored126, IgnorePacket},            // means nothing to the client
    {Command::CharMoveZone, ParseCharMoveZone},     // a move to another zone
    {Command::CharServerZone, ParseCharServerZone}, // a move to another game server
    {Command::CharKeyInfo, ParseCharKeyInfo},       // the joystick bindings
};

constexpr Row kMoveRows[] = {
    {Command::CharMove, ParseCharMove},
    {Command::CharMonsterMove, ParseCharMonsterMove},
};

constexpr Row kQuestRows[] = {
    {Command::CharStartQuest, ParseCharStartQuest},
    {Command::CharCancelQuest, ParseCharCancelQuest},
    {Command::CharOperateTrigger, ParseCharOperateTrigger},
    {Command::CharQuestInfo, ParseCharQuestInfo},
    {Command::CharEndQuest, ParseCharEndQuest},
};

constexpr Row kSkillRows[] = {
    {Command::CharSkillLock, IgnorePacket},       // TODO(P): ParseCharSkillLock
    {Command::CharSkillUnLock, IgnorePacket},     // TODO(P): ParseCharSkillUnLock
    {Command::CharSkillErase, IgnorePacket},      // TODO(P): ParseCharSkillErase
    {Command::CharSkillCreate, IgnorePacket},     // TODO(P): ParseCharSkillCreate
    {Command::CharSkillEffectInfo, IgnorePacket}, // TODO(P): ParseCharSkillEffectInfo
    {Command::CharSummon, IgnorePacket},          // TODO(P): ParseCharSummon
    {Command::CharEnchantInfo, IgnorePacket},     // TODO(P): ParseCharEnchantInfo
};

constexpr Row kBattleGroundRows[] = {
    {Command::CharBGRoomList, IgnorePacket}, // TODO(T): ParseCharBGRoomList
    {Command::CharBGResult, IgnorePacket},   // TODO(T): ParseCharBGResult
    {Command::CharBGMoveZone, IgnorePacket}, // TODO(T): ParseCharBGMoveZone
    {Command::CharBGExchange, IgnorePacket}, // TODO(T): ParseCharBGExchange
};

constexpr Row kCastleRows[] = {
    {Command::CharCastleInfo, IgnorePacket},        // TODO(T): ParseCharCastleInfo
    {Command::CharCreateCamp, IgnorePacket},        // TODO(T): ParseCharCreateCamp
    {Command::CharSiegeArmsCreate, IgnorePacket},   // TODO(T): ParseCharSiegeArmsCreate
    {Command::CharCastleCmd, IgnorePacket},         // TODO(T): ParseCharCastleCmd
    {Command::CharCampCmd, IgnorePacket},           // TODO(T): ParseCharCampCmd
    {Command::CharSiegeArmsCmd, IgnorePacket},      // TODO(T): ParseCharSiegeArmsCmd
    {Command::Ignored175, IgnorePacket},            // means nothing to the client
    {Command::Ignored183, IgnorePacket},            // means nothing to the client
    {Command::CharNewSiegeBroadCast, IgnorePacket}, // TODO(T): ParseCharNewSiegeBroadCast
    {Command::CharCastleRight, IgnorePacket},       // TODO(T): ParseCharCastleRight
    {Command::CharCampRight, IgnorePacket},         // TODO(T): ParseCharCampRight
    {Command::CharWarState, IgnorePacket},          // TODO(T): ParseCharWarState
    {Command::CharMapMarker, IgnorePacket},         // TODO(T): ParseCharMapMarker
    {Command::CharCastleFlag, IgnorePacket},        // TODO(T): ParseCharCastleFlag
    {Command::CharWorldWeaponInfo, IgnorePacket},   // TODO(T): ParseCharWorldWeaponInfo
    {Command::CharCastleTaxInfo, IgnorePacket},     // TODO(T): ParseCharCastleTaxInfo
    {Command::CharTakeMaterial, IgnorePacket},      // TODO(T): ParseCharTakeMaterial
    {Command::CharCastleState, IgnorePacket},       // TODO(T): ParseCharCastleState
    {Command::CharCastleUpgradeInfo, IgnorePacket}, // TODO(T): ParseCharCastleUpgradeInfo
    {Command::CharTakeCastleJewel, IgnorePacket},   // TODO(T): ParseCharTakeCastleJewel
    {Command::CharCastleMineral, IgnorePacket},     // TODO(T): ParseCharCastleMineral
    {Command::CharCastleNotice, IgnorePacket},      // TODO(T): ParseCharCastleNotice
    {Command::CharOwnCreatureFlag, IgnorePacket},   // TODO(T): ParseCharOwnCreatureFlag
    {Command::CharWarMessage, IgnorePacket},        // TODO(T): ParseCharWarMessage
};

constexpr Row kBroadcastRows[] = {
    {Command::CharBroadcast, ParseCharBroadcast},
};

constexpr Row kChatRows[] = {
    {Command::CharChat, ParseCharChat},
    {Command::CharWhisper, ParseCharWhisper},
    {Command::CharChatBan, ParseCharChatBan},
};

} // namespace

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

bool RegisterAllProcesses(CGameEventHandler& link)
{
    bool registered = true;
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
    registered = RegisterChatProcess(link) && registered;
    return registered;
}

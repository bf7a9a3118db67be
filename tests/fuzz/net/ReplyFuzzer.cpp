#include "client/net/protocol/AdminPackets.h"
#include "client/net/protocol/AuthPackets.h"
#include "client/net/protocol/BattleGroundPackets.h"
#include "client/net/protocol/BroadcastPackets.h"
#include "client/net/protocol/CampPackets.h"
#include "client/net/protocol/CastlePackets.h"
#include "client/net/protocol/ChatPackets.h"
#include "client/net/protocol/CombatPackets.h"
#include "client/net/protocol/CommunityPackets.h"
#include "client/net/protocol/ContainerPacket.h"
#include "client/net/protocol/DuelPackets.h"
#include "client/net/protocol/EnhancePackets.h"
#include "client/net/protocol/EntryPackets.h"
#include "client/net/protocol/ExchangePackets.h"
#include "client/net/protocol/FieldItemPackets.h"
#include "client/net/protocol/FriendPackets.h"
#include "client/net/protocol/GuildListPackets.h"
#include "client/net/protocol/GuildPackets.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/net/protocol/MovePackets.h"
#include "client/net/protocol/PartyMemberPackets.h"
#include "client/net/protocol/PartyPackets.h"
#include "client/net/protocol/QuestPackets.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/net/protocol/ShopPackets.h"
#include "client/net/protocol/SiegePackets.h"
#include "client/net/protocol/SkillPackets.h"
#include "client/net/protocol/StallPackets.h"
#include "client/net/protocol/StatusPackets.h"
#include "client/net/protocol/StoragePackets.h"
#include "client/net/protocol/SystemPackets.h"
#include "client/net/protocol/UnifiedAccountPackets.h"
#include "client/net/protocol/WarPackets.h"
#include "client/net/protocol/ZonePackets.h"
#include "common/net/framing/PacketHeader.h"

#include <algorithm>

namespace
{

template <typename... Parsers>
void RunEach(PacketBytes packet, Parsers... parsers)
{
    (parsers(packet), ...);
}

void RunEveryParser(PacketBytes packet)
{
    RunEach(packet, ReadCharAdminCmd);
    RunEach(packet, ReadAuthAccount, ReadAuthCharSlotUpdate, ReadCharCreate, ReadCharDelete, ReadCharSelect,
            ReadSelectAccountNation, ReadUserLogin);
    RunEach(packet, ReadCharBGExchange, ReadCharBGMoveZone, ReadCharBGResult, ReadCharBGRoomList);
    RunEach(packet, ReadCharBroadcast);
    RunEach(packet, ReadCharCampCmd, ReadCharCampRight, ReadCharCastleTaxInfo, ReadCharCreateCamp,
            ReadCharTakeMaterial);
    RunEach(packet, ReadCharCastleCmd, ReadCharCastleInfo, ReadCharCastleMineral, ReadCharCastleRight,
            ReadCharCastleState, ReadCharCastleUpgradeInfo, ReadCharTakeCastleJewel);
    RunEach(packet, ReadCharChat, ReadCharChatBan, ReadCharWhisper);
    RunEach(packet, ReadCharAttack, ReadCharAttackInfo, ReadCharAttacked, ReadCharCastObject, ReadCharEquipDurability);
    RunEach(packet, ReadCharAuthorizePanel, ReadCharFameInfo, ReadCharRankingInfo);
    RunEach(packet, ReadCharDuelCmd, ReadCharPartyDuelInfo);
    RunEach(packet, ReadCharEnhanceClose, ReadCharInstallGem, ReadCharItemCompound, ReadCharItemOptionGraft,
            ReadCharRuneSocket, ReadCharUpgradeItem);
    RunEach(packet, ReadCharLogin);
    RunEach(packet, ReadCharExchangeCmd, ReadCharExchangeItem, ReadCharTransferGold);
    RunEach(packet, ReadCharFieldItemAdd, ReadCharFieldItemRemove, ReadCharPickUp, ReadCharPullDown);
    RunEach(packet, ReadCharFriendAck, ReadCharFriendAdd, ReadCharFriendDB);
    RunEach(packet, ReadCharGuildHostility, ReadCharGuildList, ReadCharGuildListById, ReadCharGuildMemberInfo,
            ReadCharGuildMemberList);
    RunEach(packet, ReadCharCreateGuild, ReadCharGuildCmd, ReadCharGuildInfoUpdate, ReadCharGuildLevel,
            ReadCharGuildMark, ReadCharGuildRight, ReadCharGuildSafe, ReadCharMyGuildInfo);
    RunEach(packet, ReadCharDisappearItem, ReadCharItemGrant, ReadCharQuickSlotMove, ReadCharSplitItem,
            ReadCharSwapItem, ReadCharTakeItem, ReadCharUseItem);
    RunEach(packet, ReadCharMonsterMove, ReadCharMove);
    RunEach(packet, ReadCharGuildInfoMessage, ReadCharPartyMemberInfo, ReadCharPartyMemberUpdate);
    RunEach(packet, ReadCharPartyCmd, ReadCharPartyFind, ReadCharPartyInfo, ReadCharPartyMemberState);
    RunEach(packet, ReadCharCancelQuest, ReadCharEndQuest, ReadCharOperateTrigger, ReadCharQuestInfo,
            ReadCharStartQuest);
    RunEach(packet, ReadCharRespawn, ReadCharRespawnAreaInfo, ReadCharRespawnInfo, ReadCharRespawnQueue,
            ReadCharRespawnWaitCancel);
    RunEach(packet, ReadCharNPCInfo, ReadCharRepairAllItem, ReadCharRepairItem, ReadCharTradeItem);
    RunEach(packet, ReadCharNewSiegeBroadCast, ReadCharSiegeArmsCmd, ReadCharSiegeArmsCreate);
    RunEach(packet, ReadCharEnchantInfo, ReadCharSkillEffectInfo, ReadCharSkillErase, ReadCharSkillList,
            ReadCharSkillLock, ReadCharSkillUnLock, ReadCharSummon);
    RunEach(packet, ReadCharStallEnter, ReadCharStallItemInfo, ReadCharStallOpen, ReadCharStallRegisterItem);
    RunEach(packet, ReadCharAwardExp, ReadCharClassUpgrade, ReadCharHPRegen, ReadCharIncreasePoint, ReadCharLevelUp,
            ReadCharStatusRetrain, ReadCharStatusRetrainItem);
    RunEach(packet, ReadCharDepositCmd, ReadCharDepositInfo);
    RunEach(packet, ReadCharBillingTimeoutInfo, ReadCharChangeName, ReadCharControlOption, ReadCharEventReward,
            ReadCharKeyInfo, ReadCharPeaceMode, ReadCharResultNotice, ReadCharStateFlag);
    RunEach(packet, ReadAuthUnifiedCharInfo, ReadAuthUnifiedCharSelect);
    RunEach(packet, ReadCharCameraScript, ReadCharCastleNotice, ReadCharMapMarker, ReadCharOwnCreatureFlag,
            ReadCharStatueInfo, ReadCharWarMessage, ReadCharWarState, ReadCharWorldWeaponInfo);
    RunEach(packet, ReadCharMoveZone, ReadCharServerZone, ReadCharWarp);
    UnpackContainer(packet, [](PacketBytes inner) { ReadCharBroadcast(inner); });
}

} // namespace

// The input is tried as it is and then as the body of a sound header, so that every input gets into every parser.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RunEveryParser({data, size});

    const size_t bodySize = std::min(size, kMaxPacketBodySize);
    Bytes packet(kPacketHeaderSize + bodySize);
    InitPacketHeader(packet, static_cast<uint16_t>(packet.size()), 0);
    std::copy_n(data, bodySize, packet.begin() + kPacketHeaderSize);
    RunEveryParser(packet);
    return 0;
}

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacter.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/sound/BgmMgr.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/inventory/InvenItemCtrl.h"
#include "client/ui/inventory/InventoryTexts.h"
#include "client/ui/inventory/ItemUse.h"
#include "client/ui/quest/QuestOfferDlg.h"
#include "client/ui/quest/QuestText.h"
#include "client/ui/siege/ArmsKitDlg.h"
#include "client/ui/siege/MineralKitDlg.h"
#include "client/ui/siege/SiegeTexts.h"
#include "common/base/Clock.h"

#include <cstdlib>

namespace
{
enum Text
{
    SkillItem = 3870,
    WorldWeaponKit = 3874,
    NoQuest = 3577,
    SiegeKitZone = 4068,
    CampKitTime = 4062,
    CampKitZone = 3579,
    CampKitNotInWar = 4057,
    CampKitQuestion = 2666,
    MineralKitPlace = 3563,
};

constexpr uint32_t kSkillBookInterval = 2000;
constexpr GUIPoint kBookOffset = {26, 26};
constexpr GUIPoint kCrackerOffset = {13, 26};
constexpr int kSiegeKitWar = 2;
constexpr uint8_t kSiegeKitState = 2;
constexpr int32_t kSiegeZones[] = {16, 17, 18};
constexpr uint8_t kCampWarState = 3;
constexpr int32_t kCampZone = 8;
constexpr float kGroundTolerance = 10.0f;

CGameData& Game()
{
    return GetGameData();
}

void Notice(const std::string& text)
{
    CMessageBox::Create().Show(text, MessageBoxStyle::kNotice);
}

void ChatRefusal(const std::string& text)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(text, OwnCharacterId(), ChatType::kNotice);
}

void SetStatus(ClientStatus status)
{
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(status);
}

/// How far above the ground a mineral kit still finds the vein.
constexpr float kKitHeight = 10.0f;

bool Riding()
{
    return Game().status.riding;
}

bool SendUse(const CSlotItem& item)
{
    return SendCharUseItem(GameLink(), OwnCharacterId(), OwnCharacterId(), item.GetPos().word);
}
} // namespace

bool CInvenItemCtrl::UseItem(CSlotItem& item)
{
    TAVCreature* own = FindOwnCreature();
    if (!own)
        return false;
    const ItemInfo& info = item.GetInfo();
    const CWarState& war = CWarState::GetInstance();
    if (info.minUseLevel > Game().status.character.profile.level)
    {
        ChatRefusal(FormatTableText(kUseLevelTooLowText, info.minUseLevel));
        return false;
    }
    if (info.warRestriction == 1 && !war.IsSiegeTime())
    {
        ChatRefusal(TableText(kOnlyInSiegeText));
        return false;
    }
    if (info.warRestriction != 0 && war.IsSiegeTime() && own->marks.firstWar == 0)
    {
        ChatRefusal(TableText(kNotInSiegeText));
        return false;
    }
    using enum ItemType;
    switch (item.GetType())
    {
    case Potion:
        return UsePotion(item);
    case ExpBook:
    case CashBook:
    case EventLottery:
        return UseBookItem(item);
    case Portal:
    case FixedPortal:
        return UsePortalItem(item);
    case FireCracker:
        return UseFireCracker(item);
    case SkillBook:
        return UseSkillBook(item);
    case SkillItem:
        Notice(TableText(Text::SkillItem));
        return false;
    case CashItem:
        return UseCashItem(item);
    case CampKit:
        return UseCampKit(item);
    case ShortRangeArmsKit:
    case LongRangeArmsKit:
    case AirshipKit:
        return UseSiegeArmsKit(item);
    case WorldWeaponKKit:
    case WorldWeaponMKit:
        return UseWorldWeaponKit(item);
    case MineralKit:
        return UseMineralKit(item);
    case QuestItem:
        return UseQuestItem(item);
    default:
        return false;
    }
}

bool CInvenItemCtrl::UsePotion(CSlotItem& item)
{
    if (!item.GetInfo().IsUsable())
        return false;
    if (!Game().status.IsItemCooldownFree(item))
        return true;
    return UsePotionItem(item);
}

void CInvenItemCtrl::PlayBookEffect(const CSlotItem& item, GUIPoint offset) const
{
    auto effect = std::make_unique<CEffectScript>();
    effect->SetSound2D(true);
    if (!effect->Load("inter_book.esf", true))
        return;
    effect->SetScreenPoint({static_cast<float>(item.x + offset.x), static_cast<float>(item.y + offset.y)});
    GetEffectMgr().AddScriptEffect(std::move(effect));
}

bool CInvenItemCtrl::UseBook(CSlotItem& item, GUIPoint offset)
{
    if (Riding() || !item.GetInfo().IsUsable())
        return false;
    PlayBookEffect(item, offset);
    // The status waits for the reply only when there is a reply to wait for.
    if (SendUse(item))
        SetStatus(ClientStatus::UseItem);
    return true;
}

bool CInvenItemCtrl::UseBookItem(CSlotItem& item)
{
    return UseBook(item, kBookOffset);
}

bool CInvenItemCtrl::UseFireCracker(CSlotItem& item)
{
    return UseBook(item, kCrackerOffset);
}

bool CInvenItemCtrl::UsePortalItem(CSlotItem& item)
{
    if (!item.GetInfo().IsUsable() || Riding())
        return false;
    const uint32_t mask = item.GetInfo().classMask;
    if (mask != 0 && !IsClassInMask(mask, static_cast<uint8_t>(Game().status.character.profile.classId)))
        return false;
    ::UsePortalItem(item);
    return true;
}

bool CInvenItemCtrl::UseSkillBook(CSlotItem& item)
{
    if (Riding())
        return false;
    CGameData& game = Game();
    const uint32_t now = TickCount();
    uint32_t& stamp = game.services.skillBookTime;
    if (stamp != 0)
    {
        if (std::abs(static_cast<int64_t>(now) - static_cast<int64_t>(stamp)) < kSkillBookInterval)
            return false;
        stamp = 0;
    }
    const SkillBookVerdict verdict = game.status.CanUseSkillBook(item);
    static constexpr int kTexts[] = {163, 0, 164, 165, 163, 166, 167, 163, 168, 169, 4329, 4330};
    const auto index = static_cast<size_t>(verdict);
    if (index == 1)
    {
        PlayBookEffect(item, kBookOffset);
        stamp = now;
        if (SendUse(item))
            SetStatus(ClientStatus::UseItem);
    }
    else if (index < std::size(kTexts))
        Notice(TableText(kTexts[index]));
    return true;
}

bool CInvenItemCtrl::UseCashItem(CSlotItem& item)
{
    CGameData& game = Game();
    if (game.requests.cashItem != 0 || !item.GetInfo().IsUsable())
        return false;
    PlayBookEffect(item, kBookOffset);
    // The mark and the status wait for the reply, which comes only for a request that went out.
    if (SendCharUseCashItem(GameLink(), OwnCharacterId(), OwnCharacterId(), item.GetPos().word))
    {
        game.requests.cashItem = 1;
        SetStatus(ClientStatus::UseCashItem);
    }
    return true;
}

bool CInvenItemCtrl::UseSiegeArmsKit(CSlotItem& item)
{
    CGameData& game = Game();
    if (Riding() || game.pending.siegeKitItem.Get())
        return false;
    const auto& wars = CWarState::GetInstance().GetWars();
    if (wars[kSiegeKitWar].state != kSiegeKitState)
    {
        Notice(TableText(siegeui::kBuildTimeOverText));
        return false;
    }
    if (std::ranges::find(kSiegeZones, GetNetworkData().zone.zone) == std::end(kSiegeZones))
    {
        Notice(TableText(SiegeKitZone));
        return false;
    }
    game.pending.siegeKitItem = &item;
    if (CGameScene* scene = GetGameScene())
        if (CGUIWindow* window = scene->GetWindow<CArmsKitDlg>())
            window->Show(true);
    return true;
}

namespace
{
/// The three checks of a place for a kit: none of the zone's restricted areas, an object below the character, and
/// the character no higher than 10 units above the ground. The text of the first that fails, or 0.
int PlaceRefusal(TAVCreature& own, bool withObjectCheck)
{
    if (!CBgmMgr::GetInstance().IsAreaFlagClear())
        return inventoryui::kNotUsableHereText;
    if (withObjectCheck && !CCharacterMgr::GetInstance().ProbeObjectBelow(0))
        return inventoryui::kNoGroundBelowText;
    const CVector3 position = own.GetPosition();
    if (CTerrain::GetInstance().GetHeight(position.x, position.z) + kGroundTolerance < position.y)
        return inventoryui::kNotOnGroundText;
    return 0;
}
} // namespace

bool CInvenItemCtrl::UseCampKit(CSlotItem& item)
{
    CGameData& game = Game();
    // The kit waits in the first use-item subject: the game process's use-item answer places it.
    if (Riding() || game.pending.useItem[0].Get())
        return false;
    if (CWarState::GetInstance().GetWars()[0].state != kCampWarState)
    {
        Notice(TableText(CampKitTime));
        return false;
    }
    if (GetNetworkData().zone.zone != kCampZone)
    {
        Notice(TableText(CampKitZone));
        return false;
    }
    TAVCreature* own = FindOwnCreature();
    if (!own)
        return false;
    if (own->marks.secondWar == 0)
    {
        Notice(TableText(CampKitNotInWar));
        return false;
    }
    if (!GetCreatureMgr().GetCharDataMgr().GetCharData(OwnCharacterId()))
        return true;
    if (const int refusal = PlaceRefusal(*own, true))
    {
        Notice(TableText(refusal));
        return false;
    }
    CGameProcess* process = game.GetGameProcess();
    if (!process)
        return false;
    game.pending.useItem[0] = &item;
    process->questions.useItem = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(TableText(CampKitQuestion), MessageBoxStyle::kYesNo);
    box.answer = &process->questions.useItem;
    return true;
}

bool CInvenItemCtrl::UseMineralKit(CSlotItem& item)
{
    if (Riding())
        return false;
    TAVCreature* own = FindOwnCreature();
    if (!own)
        return false;
    if (!GetCreatureMgr().GetCharDataMgr().GetCharData(OwnCharacterId()))
        return true;
    if (PlaceRefusal(*own, false) != 0)
    {
        Notice(TableText(MineralKitPlace));
        return true;
    }
    CGameScene* scene = GetGameScene();
    CMineralKitDlg* window = scene ? scene->GetMineralKitDlg() : nullptr;
    if (window && !window->IsVisible())
    {
        window->SetKitItem(&item);
        window->Show(true);
    }
    return true;
}

bool CInvenItemCtrl::UseWorldWeaponKit(CSlotItem& /*item*/)
{
    if (!Riding())
        Notice(TableText(WorldWeaponKit));
    return false;
}

bool CInvenItemCtrl::UseQuestItem(CSlotItem& item)
{
    if (Riding())
        return false;
    const uint16_t questId = item.GetInfo().questId;
    if (questId == 0)
    {
        Notice(TableText(NoQuest));
        return true;
    }
    const CQuestData* quest = CQuestMgr::GetInstance().FindQuest(questId);
    if (!quest)
        return false;
    const QuestAvailability verdict = quest->CheckAvailability(Game().status.GetQuestCandidate());
    switch (verdict)
    {
    case QuestAvailability::Available:
        if (CGameScene* scene = GetGameScene())
            if (CGUIWindow* window = scene->GetWindow<CQuestOfferDlg>())
                window->Show(true);
        if (CQuestOfferDlg* offer = GetQuestOfferDlg())
        {
            offer->SetQuest(0, quest->id, quest->title, quest->levelText, quest->description, quest->awardText);
            offer->SetItemPosition(item.GetPos().word);
        }
        break;
    default:
        Notice(questui::RefusalOf(*quest, verdict));
        break;
    }
    return true;
}

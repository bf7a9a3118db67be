// The NPC services that popup commands open: shops, storage, quests, the attribute and class windows and the item
// services.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/StoragePackets.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/character/CharAttrDlg.h"
#include "client/ui/character/ClassChangeDlg.h"
#include "client/ui/quest/QuestOfferDlg.h"
#include "client/ui/quest/QuestText.h"
#include "client/ui/trade/ShopDlg.h"
#include "client/ui/trade/StorageDlg.h"
#include "client/ui/trade/StoragePasswordChangeDlg.h"
#include "client/ui/trade/StoragePasswordDlg.h"

#include <algorithm>

namespace
{
// Numbers of lines in the text table. As a scoped enum they don't turn into int by themselves, so
// callers that hand one to CheckServiceNPC cast it first.
enum class Text
{
    NotForBaseClass = 2915,
    NoServiceNPC = 3166,
    NoService = 3165,
    AttributeLevel = 2779,
    EnhanceLevel = 2780,
    NoClassChange = 3800,
};

// The page an NPC dialog entry must carry for OpenClassChange to use its text as the window's
// description.
constexpr uint16_t kClassChangeDialog = 2;

void Notice(const std::string& text)
{
    CMessageBox::Create().Show(text, MessageBoxStyle::kNotice);
}

void Notice(Text text)
{
    Notice(TableText(text));
}

/// The in-game scene as the scene manager knows it.
CGameScene* FindGameScene()
{
    // The result is null both when no scene is found under the id and when the one found is not a
    // CGameScene, so each caller tests it before use.
    return dynamic_cast<CGameScene*>(GetSceneMgr().FindScene(CGameScene::kSceneId));
}

// Shows one window of the game scene, chosen by its type. A missing scene or window makes the call
// do nothing, without a notice.
template <class Window>
void ShowWindow()
{
    if (CGameScene* scene = FindGameScene())
        if (CGUIWindow* window = scene->GetWindow<Window>())
            window->Show(true);
}

// If an NPC lists the same command twice, the first entry decides, its minimum level included. The
// pointer refers into npc.popups, so it must not outlive a change to that list.
const NPCPopup* FirstDefinition(const CNPCInfo& npc, int32_t command)
{
    const auto found = std::find_if(npc.popups.begin(), npc.popups.end(),
                                    [command](const NPCPopup& popup) { return popup.command == command; });
    return found == npc.popups.end() ? nullptr : &*found;
}
} // namespace

void CGameProcess::OpenShop(uint32_t npc, uint8_t shop, uint16_t kind)
{
    CGameScene* scene = FindGameScene();
    if (CShopDlg* window = scene ? scene->GetShopDlg() : nullptr)
    {
        window->Show(true);
        window->Open(npc, shop, kind);
    }
}

void CGameProcess::OpenItemSlotWindow()
{
    ShowWindow<CItemSlotDlg>();
}

void CGameProcess::OpenStorage()
{
    CGameScene* scene = FindGameScene();
    CStorageDlg* storage = scene ? scene->GetStorageDlg() : nullptr;
    // IsOpen is asked before the Open call below, so it tells of an earlier opening: the packet
    // goes out only when the window was already up.
    if (storage && storage->IsOpen())
        SendCharDepositCmdKind4(GameLink());
    // Both password windows are emptied before the storage opens, so nothing typed on an earlier
    // visit remains. This happens even when the storage window itself is missing.
    if (CStoragePasswordDlg* password = scene ? scene->GetStoragePasswordDlg() : nullptr)
        password->ClearFields();
    if (CStoragePasswordChangeDlg* change = scene ? scene->GetStoragePasswordChangeDlg() : nullptr)
        change->ClearFields();
    if (storage)
        storage->Open();
}

void CGameProcess::OpenAttributeWindow(uint8_t mode)
{
    // Classes 1 to 4, 17 and 18 get the notice and no window; class 5, for instance, goes on.
    if (IsBaseClass(GetGameData().status.character.profile.classId))
        return Notice(Text::NotForBaseClass);
    CGameScene* scene = FindGameScene();
    if (CCharAttrDlg* window = scene ? scene->GetCharAttrDlg() : nullptr)
    {
        // Only the exact WithItem value selects that mode; every other byte falls back to Free, so
        // the window never receives an unknown mode.
        window->SetMode(mode == CCharAttrDlg::WithItem ? CCharAttrDlg::WithItem : CCharAttrDlg::Free);
        window->Show(true);
    }
}

void CGameProcess::OfferQuest(uint32_t npcId, uint32_t questId)
{
    const CNPCInfo* npc = CNPCMgr::GetInstance().FindNPC(npcId);
    // The quest must be on this NPC's own list, not merely exist. An unknown NPC or an unlisted
    // quest ends the call silently.
    if (!npc || std::find(npc->quests.begin(), npc->quests.end(), questId) == npc->quests.end())
        return;
    const CQuestData* quest = CQuestMgr::GetInstance().FindQuest(static_cast<uint16_t>(questId));
    if (!quest)
        return;
    const QuestAvailability verdict = quest->CheckAvailability(GetGameData().status.GetQuestCandidate());
    switch (verdict)
    {
    case QuestAvailability::Available:
        ShowWindow<CQuestOfferDlg>();
        // ShowWindow may have found nothing to show, so the dialog is looked up and tested
        // separately before the quest's texts are filled in.
        if (CQuestOfferDlg* offer = GetQuestOfferDlg())
            offer->SetQuest(npcId, quest->id, quest->title, quest->levelText, quest->description, quest->awardText);
        return;
    // An NPC says nothing of a level or fame above the quest's range, nor of a level far below it.
    case QuestAvailability::LevelTooHigh:
    case QuestAvailability::LevelFarTooLow:
    case QuestAvailability::FameTooHigh:
        return;
    // Every verdict not named above is answered with a refusal text, so a new QuestAvailability
    // value is spoken unless it gets a silent case of its own.
    default:
        return Notice(questui::RefusalOf(*quest, verdict));
    }
}

// Gate shared by the item attribute and enhance services. It tests the NPC, then the command, then
// the level, and shows one notice for the first test that fails. Success has a side effect: the
// NPC's id is stored in the game data's services. A refusal leaves the ids stored earlier
// untouched.
bool CGameProcess::CheckServiceNPC(uint32_t npcId, int32_t command, int levelText)
{
    const CNPCInfo* npc = CNPCMgr::GetInstance().FindNPC(npcId);
    if (!npc)
    {
        Notice(Text::NoServiceNPC);
        return false;
    }
    const NPCPopup* definition = FirstDefinition(*npc, command);
    if (!definition)
    {
        Notice(Text::NoService);
        return false;
    }
    CGameData& game = GetGameData();
    // The minimum itself is enough: with a minLevel of 30, level 29 is refused and level 30
    // passes.
    if (game.status.character.profile.level < definition->minLevel)
    {
        Notice(TableText(levelText));
        return false;
    }
    // Enhancing keeps its NPC in a field of its own, so opening another service afterwards does
    // not replace it.
    if (command == PopupCommand::kEnhance)
        game.services.enhanceNpcId = npcId;
    else
        game.services.npcId = npcId;
    return true;
}

void CGameProcess::OpenItemAttributeService(uint32_t npc)
{
    if (CheckServiceNPC(npc, PopupCommand::kItemAttribute, static_cast<int>(Text::AttributeLevel)))
        ShowWindow<CItemAttributeDlg>();
}

void CGameProcess::OpenEnhanceService(uint32_t npc)
{
    if (!CheckServiceNPC(npc, PopupCommand::kEnhance, static_cast<int>(Text::EnhanceLevel)))
        return;
    ShowWindow<CEnhanceDlg>();
    // Reached only after the check has passed, so neither window appears on a refusal.
    ShowWindow<CInvenSkillDlg>();
}

void CGameProcess::OpenClassChange(uint32_t npcId)
{
    const CNPCInfo* npc = CNPCMgr::GetInstance().FindNPC(npcId);
    if (!npc)
        return;
    // Without a dialog entry for the class change page the NPC does not offer the change, and the
    // call ends before the player's level or class is looked at.
    const auto dialog = std::find_if(npc->dialogs.begin(), npc->dialogs.end(),
                                     [](const NPCDialog& entry) { return entry.page == kClassChangeDialog; });
    if (dialog == npc->dialogs.end())
        return;
    const CharacterProfile& profile = GetGameData().status.character.profile;
    // Both conditions share one notice. Class 1 at level 9 is refused, class 1 at level 10 passes,
    // and class 5 is refused at any level.
    if (profile.level < kClassChangeLevel || !IsBaseClass(profile.classId))
        return Notice(Text::NoClassChange);
    // The description is set before the window is shown, so it doesn't appear with the text of an
    // NPC visited earlier.
    if (CClassChangeDlg* window = GetClassChangeDlg())
        window->SetDescription(dialog->text);
    ShowWindow<CClassChangeDlg>();
}

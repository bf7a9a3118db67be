// The windows that the menus of the village's NPCs open, at both screen sizes.

#include "client/core/GameData.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gui/core/GUITabButton.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/character/CharAttrDlg.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/character/ClassChangeDlg.h"
#include "client/ui/character/QuestListPanel.h"
#include "client/ui/character/RenameDlg.h"
#include "client/ui/hud/DlgControl.h"
#include "client/ui/inventory/EnhanceDlg.h"
#include "client/ui/inventory/ItemAttributeDlg.h"
#include "client/ui/inventory/ItemSlotDlg.h"
#include "client/ui/quest/QuestDetailDlg.h"
#include "client/ui/quest/QuestOfferDlg.h"
#include "client/ui/trade/ShopDlg.h"
#include "client/ui/trade/StorageDlg.h"
#include "client/ui/trade/StoragePasswordChangeDlg.h"
#include "client/ui/trade/StoragePasswordDlg.h"
#include "tests/support/scenario/PopupMenu.h"
#include "tests/system/tour/TourSupport.h"
#include "tools/standin/AuthState.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr CreatureId kMerchant = 0x40000001;
constexpr CreatureId kSmith = 0x40000002;
constexpr CreatureId kElder = 0x40000003;
constexpr int32_t kLetterQuest = 1;

/// In the village of zone 8, south of the market, so that the camera behind the character sees the traders.
class NpcTour : public tour::CTourTest
{
protected:
    void SetUp() override
    {
        game.Server().State<standin::AuthState>().zone = 8;
        game.Server().State<standin::WorldState>().own = {1418.0f, 10.0f, 1440.0f};
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        // The camera settles behind the character first.
        game.Step(10);
    }

    /// The entry of the target's menu, then the window that it opens.
    void ChooseFor(CreatureId target, int32_t command, const CGUIObject* window, std::string_view name,
                   std::optional<int32_t> param = {})
    {
        ASSERT_NO_FATAL_FAILURE(test::ChooseFromMenu(game, target, command, param));
        ASSERT_NO_FATAL_FAILURE(tour.Look(window, name));
    }

    void Merchant();
    void Smith();
    void Elder();

    void CloseAllAndBoxes()
    {
        CMessageBoxMgr::GetInstance().RemoveAll(false);
        tour.CloseAll();
    }
};

TEST_P(NpcTour, TheMenusOfTheVillagersOpenTheirWindows)
{
    EXPECT_NO_FATAL_FAILURE(Merchant());
    CloseAllAndBoxes();
    EXPECT_NO_FATAL_FAILURE(Smith());
    CloseAllAndBoxes();
    EXPECT_NO_FATAL_FAILURE(Elder());
}

void NpcTour::Merchant()
{
    using namespace PopupCommand;
    EXPECT_NO_FATAL_FAILURE(ChooseFor(kMerchant, kShop, scene->GetWindow<CShopDlg>(), "shop"));
    CloseAllAndBoxes();

    // The first visit sets the password, which then opens the storage. The box that asks for it stands over the
    // window; the picture is of the window.
    CStoragePasswordChangeDlg* change = scene->GetStoragePasswordChangeDlg();
    ASSERT_NO_FATAL_FAILURE(test::ChooseFromMenu(game, kMerchant, kStorage));
    ASSERT_TRUE(game.StepUntil([&] { return change->IsVisible(); })) << "the storage asked for no password";
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    ASSERT_NO_FATAL_FAILURE(tour.Look(change, "storage-password-change"));
    game.Type(change->Get<CGUIEdit>(CStoragePasswordChangeDlg::Control::First), "ab12");
    game.Type(change->Get<CGUIEdit>(CStoragePasswordChangeDlg::Control::Second), "ab12");
    game.Click(change->Get<CGUIObject>(CStoragePasswordChangeDlg::Control::Ok));
    CStorageDlg* storage = scene->GetStorageDlg();
    EXPECT_NO_FATAL_FAILURE(tour.Look(storage, "storage"));
    CloseAllAndBoxes();
    // Hiding the storage asks the server to close it, and the answer hides the password windows: the next visit
    // comes after it, as a hand does.
    ASSERT_TRUE(game.StepUntil([&] { return !storage->IsOpen(); })) << "the storage was never closed";

    // The next visit asks for it.
    EXPECT_NO_FATAL_FAILURE(
        ChooseFor(kMerchant, kStorage, scene->GetWindow<CStoragePasswordDlg>(), "storage-password"));
}

void NpcTour::Smith()
{
    using namespace PopupCommand;
    EXPECT_NO_FATAL_FAILURE(ChooseFor(kSmith, kItemAttribute, scene->GetWindow<CItemAttributeDlg>(), "item-attribute"));
    CloseAllAndBoxes();
    EXPECT_NO_FATAL_FAILURE(ChooseFor(kSmith, kEnhance, scene->GetWindow<CEnhanceDlg>(), "enhance"));
    CloseAllAndBoxes();
    scene->GetWindow<CEnhanceDlg>()->Show(false);
    EXPECT_NO_FATAL_FAILURE(ChooseFor(kSmith, kItemSlot, scene->GetWindow<CItemSlotDlg>(), "item-slots"));
    scene->GetWindow<CItemSlotDlg>()->Show(false);
}

void NpcTour::Elder()
{
    using namespace PopupCommand;
    // The offered quest, once taken, has its detail behind the quest list of the character window.
    CQuestOfferDlg* offer = scene->GetQuestOfferDlg();
    EXPECT_NO_FATAL_FAILURE(ChooseFor(kElder, kOfferQuest, offer, "quest-offer", kLetterQuest));
    game.Click(offer->Get<CGUIObject>(CQuestOfferDlg::Control::Accept));
    CCharInfoDlg* info = scene->GetCharInfoDlg();
    EXPECT_TRUE(game.StepUntil([&] { return info->GetQuestPanel().GetEntryCount() == 1; }))
        << "the quest was not taken";
    // The character window's button, then its quest tab.
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    game.Click(scene->GetDlgControl()->Get<CGUIObject>(CDlgControl::Control::CharInfo));
    ASSERT_TRUE(game.StepUntil([&] { return info->IsVisible(); }));
    game.Click(*info->Get<CGUITabControl>(CCharInfoDlg::Control::Tabs).GetTab(1));
    EXPECT_TRUE(game.StepUntil([&] { return info->GetQuestPanel().IsVisible(); }));
    EXPECT_NO_FATAL_FAILURE(
        tour.ClickFor(info->Get<CGUIObject>(200 + CQuestListPanel::FirstRow + CQuestListPanel::Control::DetailButton),
                      scene->GetWindow<CQuestDetailDlg>(), "quest-detail"));
    CloseAllAndBoxes();

    EXPECT_NO_FATAL_FAILURE(ChooseFor(kElder, kRename, scene->GetWindow<CRenameDlg>(), "rename"));
    CloseAllAndBoxes();

    // The base class may advance; once it has, the elder retrains its attributes.
    CClassChangeDlg* change = scene->GetClassChangeDlg();
    ASSERT_NO_FATAL_FAILURE(ChooseFor(kElder, kClassChange, change, "class-change"));
    // The window opens only for a character who may advance, so its words offer him the choice: a description that
    // sent him away to come back later stood over the buttons that let him choose.
    const std::vector<std::string>& words = change->GetLines();
    ASSERT_FALSE(words.empty()) << "the window tells nothing of the change";
    EXPECT_TRUE(std::ranges::none_of(words, [](const std::string& line) { return line.starts_with("Come back"); }))
        << "the window sends the character away: " << words.front();
    game.Click(change->Get<CGUIObject>(0));
    ASSERT_TRUE(game.StepUntil([&] { return game.ClickBoxButton(MessageBoxControl::kFirstFree); }));
    ASSERT_TRUE(game.StepUntil([] { return !IsBaseClass(test::CScenario::Game().status.character.profile.classId); }))
        << "the class was not granted";
    EXPECT_GT(test::CScenario::Game().status.GetCurrentStats().values[0], 0) << "the attributes went with the class";
    CloseAllAndBoxes();
    EXPECT_NO_FATAL_FAILURE(ChooseFor(kElder, kAttributeWindow, scene->GetWindow<CCharAttrDlg>(), "attributes"));
}

TOUR_SCREENS(NpcTour);
} // namespace

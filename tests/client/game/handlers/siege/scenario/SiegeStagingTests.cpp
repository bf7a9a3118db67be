#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SkillTargets.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/enchant/EnchantDlg.h"
#include "client/ui/quickslot/QuickSlotDlg.h"
#include "tests/support/scenario/PopupMenu.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/CharSelectState.h"

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

namespace
{

constexpr uint32_t kEmblem = 0x10000001;
constexpr uint32_t kGate = 0x10000002;
constexpr uint32_t kRam = 0x10000004;

bool Shown(uint32_t id)
{
    TAVCreature* creature = GetCreatureMgr().GetCreature(id);
    return creature && creature->GetModel() && CSceneLayer::GetCharacterEntry(creature->GetModel()).visible != 0;
}

TEST(SiegeStaging, TheStandInStagesACastleAGateThatOpensAndARamBesideThePlayer)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && CMessageBoxMgr::GetInstance().GetCount() == 0; }));

    game.Say("siege castle");
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kEmblem) != nullptr; }));
    ASSERT_NE(CCastleMgr::GetInstance().GetCastle(7), nullptr);
    EXPECT_EQ(CCastleMgr::GetInstance().GetCastle(7)->GetEmblem(), kEmblem);

    game.Say("siege gate");
    ASSERT_TRUE(game.StepUntil([] { return Shown(kGate); }));
    EXPECT_EQ(GetCreatureMgr().GetCreature(kGate)->siege.subStage, 2);
    game.Say("siege open");
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kGate)->siege.subStage == 1; }));
    EXPECT_TRUE(Shown(kGate));

    game.Say("siege ram");
    ASSERT_TRUE(game.StepUntil([] { return Shown(kRam); }));
    EXPECT_EQ(GetCreatureMgr().GetCreature(kRam)->GetModelName(), "Siege_WallBreaker.GCMDS");
    game.Step(10);
    game.Capture("siege_staging");
}

/// A vehicle that the stand-in stages beside the player, the entry of its menu that boards it, and what the player is
/// lent aboard.
struct Vehicle
{
    const char* word;
    CreatureId id;
    int32_t boardCommand;
    uint32_t mode;
    uint16_t lentSkill; ///< 0: none is selected aboard.
};

constexpr Vehicle kVehicles[] = {
    {"siege ram", 0x10000004, PopupCommand::kBoardShortSiege, CCharacterControl::kShortSiegeWeaponMode, 39425},
    {"siege catapult", 0x10000005, PopupCommand::kBoardLongSiege, CCharacterControl::kLongSiegeWeaponMode, 39426},
    {"siege dropship", 0x10000006, PopupCommand::kBoardDropShip, CCharacterControl::kDropShipMode, 0},
    {"siege wall ballista", 0x10000007, PopupCommand::kBoardShortCastle, CCharacterControl::kShortCastleWeaponMode,
     39427},
    {"siege wall catapult", 0x10000008, PopupCommand::kBoardLongCastle, CCharacterControl::kLongCastleWeaponMode,
     39428},
};

/// The siege objects are commanded by a guild: the master of "Lanterns" enters in place of the character without one.
void EnterAsGuildMaster(test::CScenario& game)
{
    auto& slots = game.Server().State<standin::CharSelectState>().slots;
    std::swap(slots[0], slots[3]);
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    ASSERT_NE(test::CScenario::Game().status.character.profile.guildId, 0u);
}

/// A click on the vehicle's label (or its model) with Shift held opens its menu.
void OpenMenuOf(test::CScenario& game, const Vehicle& vehicle, test::PointOn where = test::PointOn::Label)
{
    ASSERT_NO_FATAL_FAILURE(test::ShiftClickForMenu(game, vehicle.id, where));
}

/// Opens the vehicle's menu, chooses to board and says yes to the question, until the player is aboard.
void BoardThroughMenu(test::CScenario& game, const Vehicle& vehicle, bool capture)
{
    ASSERT_NO_FATAL_FAILURE(OpenMenuOf(game, vehicle));
    if (capture)
        game.Capture("siege_menu");
    ASSERT_NO_FATAL_FAILURE(test::ChooseFromOpenMenu(game, vehicle.boardCommand));
    const CGUIButton* ok = nullptr;
    ASSERT_TRUE(game.StepUntil([&] {
        const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
        ok = box ? box->GetButton(MessageBoxControl::kOk) : nullptr;
        return ok && ok->IsVisible();
    })) << "no question with an OK";
    if (capture)
        game.Capture("siege_question");
    // The box reads the pointer once a frame, as the system gives it.
    const CGUIObject* form = ok->GetParentForm();
    const GUIPoint corner = ok->GetPositionInForm();
    game.ClickThroughSystem((form ? form->GetX() : 0) + corner.x + ok->GetWidth() / 2,
                            (form ? form->GetY() : 0) + corner.y + ok->GetHeight() / 2);
    CNetworkData& network = test::CScenario::Network();
    ASSERT_TRUE(game.StepUntil([&] { return network.ownCharacterId == vehicle.id; })) << "never aboard";
}

class SiegeBoarding : public testing::TestWithParam<Vehicle>
{
};

// Each in a world of its own, since a ride leaves the camera where the vehicle looked.
TEST_P(SiegeBoarding, AGuildMasterBoardsHerVehicleThroughItsMenuAndLeavesItAgain)
{
    const Vehicle& vehicle = GetParam();
    const bool pictures = vehicle.id == kVehicles[0].id;
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterAsGuildMaster(game));
    CNetworkData& network = test::CScenario::Network();
    const CreatureId own = network.ownCharacterId;
    game.Say(vehicle.word);
    ASSERT_TRUE(game.StepUntil([&] { return Shown(vehicle.id); }));
    // The camera settles behind the character first.
    game.Step(60);

    ASSERT_NO_FATAL_FAILURE(BoardThroughMenu(game, vehicle, pictures));
    EXPECT_EQ(GetCharacterControl().GetControlMode(), vehicle.mode);
    EXPECT_EQ(GetCreatureMgr().GetControlledCreature(), GetCreatureMgr().GetCreature(vehicle.id));
    const CSlotItem* selected = test::CScenario::Game().status.GetSelectedItem();
    EXPECT_EQ(selected ? selected->GetSkillID(false) : 0, vehicle.lentSkill);
    game.Step(5);
    if (pictures)
        game.Capture("siege_aboard");

    // No request of the client asks to leave: the server lets the rider off.
    game.Say("siege leave");
    ASSERT_TRUE(game.StepUntil([&] { return network.ownCharacterId == own; })) << "never off";
    EXPECT_EQ(GetCharacterControl().GetControlMode(), CCharacterControl::kPlayerMode);
    EXPECT_EQ(GetCreatureMgr().GetControlledCreature(), GetCreatureMgr().GetCreature(own));
    EXPECT_EQ(test::CScenario::Game().battle.vehicleSkill, nullptr);
    // Boarding switched to keyboard control; Esc gives the pointer back, as the chat line says.
    CGameData& data = test::CScenario::Game();
    EXPECT_FALSE(data.input.mouseInterface);
    game.HoldKey(VK_ESCAPE);
    game.Step(2);
    game.ReleaseKey(VK_ESCAPE);
    EXPECT_TRUE(game.StepUntil([&] { return data.input.mouseInterface != 0; }));
    game.Step(30);
    if (pictures)
        game.Capture("siege_left");
}

INSTANTIATE_TEST_SUITE_P(EachKind, SiegeBoarding, testing::ValuesIn(kVehicles),
                         [](const testing::TestParamInfo<Vehicle>& info) {
                             std::string name = info.param.word + std::string_view("siege ").size();
                             std::erase(name, ' ');
                             return name;
                         });

// Enters as the guild master and stages the ram, which stands settled in sight afterwards.
void StageTheRam(test::CScenario& game)
{
    ASSERT_NO_FATAL_FAILURE(EnterAsGuildMaster(game));
    game.Say(kVehicles[0].word);
    ASSERT_TRUE(game.StepUntil([&] { return Shown(kVehicles[0].id); }));
    game.Step(60);
}

// The ram is of the own guild, so the selected skill cannot aim at it: the click still finds its model.
TEST(SiegeStaging, AShiftClickOnTheModelOfAVehicleOpensItsMenuAsItsLabelDoes)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(StageTheRam(game));
    const Vehicle& ram = kVehicles[0];
    ASSERT_NO_FATAL_FAILURE(OpenMenuOf(game, ram, test::PointOn::Model));
    EXPECT_FALSE(GetGameProcess()->targets.nameplateHovered);
}

// The menu is drawn over the windows; a window beneath the entry must not keep the click from it. The status-effect
// window at the top of the screen is such a window: it is shown from the entry on, and its pointer area reaches beyond
// its icons, where a menu high on the screen lies.
TEST(SiegeStaging, AMenuEntryOverAWindowIsChosenByAClick)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(StageTheRam(game));
    const Vehicle& ram = kVehicles[0];
    ASSERT_NO_FATAL_FAILURE(OpenMenuOf(game, ram));
    CGameProcess* process = GetGameProcess();
    game.Step(5);
    CGUIWindow* effects = GetGameScene()->GetWindow<CEnchantDlg>();
    ASSERT_TRUE(effects && effects->IsVisible());
    effects->SetPosition(process->popup.x, process->popup.y);
    game.Step(2);
    ASSERT_TRUE(process->popup.open);
    ASSERT_NO_FATAL_FAILURE(test::ChooseFromOpenMenu(game, ram.boardCommand));
    EXPECT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no question";
}

// The menu is drawn over the windows, so the click on its entry is the menu's alone: the quick-slot bar beneath, with
// its page box under the entry, does not turn to its second page.
TEST(SiegeStaging, AClickOnAMenuEntryDoesNotReachTheWindowBeneath)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(StageTheRam(game));
    const Vehicle& ram = kVehicles[0];
    ASSERT_NO_FATAL_FAILURE(OpenMenuOf(game, ram));
    CGameData& data = GetGameData();
    CQuickSlotDlg* bar = GetQuickSlotDlg();
    ASSERT_TRUE(bar && bar->IsVisible());
    bar->ShowPage1();
    game.Step(5);

    const std::optional<POINT> entry = test::PointOnMenuEntry(ram.boardCommand);
    ASSERT_TRUE(entry.has_value());
    const CGUIObject* pageBox = bar->Find(CQuickSlotDlg::Control::Page2);
    ASSERT_NE(pageBox, nullptr);
    const GUIPoint box = pageBox->GetPositionInForm();
    bar->SetPosition(entry->x - box.x - pageBox->GetWidth() / 2, entry->y - box.y - pageBox->GetHeight() / 2);
    CGUIManager::GetInstance()->BringToFront(bar);
    game.Step(2);
    ASSERT_TRUE(GetGameProcess()->popup.open);
    ASSERT_EQ(bar->GetX() + box.x + pageBox->GetWidth() / 2, entry->x) << "the bar did not move";

    ASSERT_NO_FATAL_FAILURE(test::ChooseFromOpenMenu(game, ram.boardCommand));
    EXPECT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no question";
    EXPECT_EQ(data.input.quickSlotPage, 0) << "the page box took the click too";
}

TEST(SiegeStaging, TheMenuOfAVehicleStaysShutForACharacterWithoutAGuild)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    const Vehicle& ram = kVehicles[0];
    game.Say(ram.word);
    ASSERT_TRUE(game.StepUntil([&] { return Shown(ram.id); }));
    game.Step(60);
    const std::optional<POINT> at = test::PointOnCreature(ram.id, test::PointOn::Label);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(GetRelationToOwnCharacter(ram.id), 1) << "neutral: his, but of no guild";
    game.HoldKey(VK_SHIFT);
    game.ClickThroughSystem(at->x, at->y);
    game.ReleaseKey(VK_SHIFT);
    game.Step(2);
    EXPECT_FALSE(GetGameProcess()->popup.open);
}

} // namespace

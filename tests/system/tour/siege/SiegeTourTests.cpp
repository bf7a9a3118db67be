// The windows of the guild's camps and siege weapons, opened by a click on the object and its menu, at both screen
// sizes.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/OwnGuild.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/game/process/PickRules.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/hud/TargetDlg.h"
#include "client/ui/siege/CampCmdDlg.h"
#include "client/ui/siege/CampListDlg.h"
#include "client/ui/siege/CampMaterialDlg.h"
#include "client/ui/siege/CampMaterialExDlg.h"
#include "client/ui/siege/CampRepairDlg.h"
#include "client/ui/siege/CampRightDlg.h"
#include "client/ui/siege/CampShopDlg.h"
#include "client/ui/siege/SiegeArmsDlg.h"
#include "client/ui/siege/SiegeMaterialDlg.h"
#include "client/ui/siege/WorldWeaponDlg.h"
#include "tests/support/scenario/PopupMenu.h"
#include "tests/system/tour/TourSupport.h"

#include <optional>
#include <string>

namespace
{
constexpr CreatureId kEmblem = 0x10000001;
constexpr CreatureId kCamp = 0x10000003;
constexpr CreatureId kRam = 0x10000004;
constexpr CreatureId kBuiltRam = 0x10000009;
constexpr int kWeaponReady = 2604;
constexpr CreatureId kShopCamp = 0x10000011;
constexpr CreatureId kMiningCamp = 0x10000012;
constexpr CreatureId kWorldWeapon = 0x10000013;
constexpr CreatureId kWaitingCamp = 0x10000014;
constexpr CreatureId kWornCamp = 0x10000015;
constexpr CreatureId kLoadedWorldWeapon = 0x10000016;

/// The master of "Lanterns", who commands the guild's camps, enters in place of the first character.
class SiegeTour : public tour::CTourTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(EnterWorldAsGuildMaster());
        ASSERT_NE(test::CScenario::Game().status.character.profile.guildId, 0u);
        // The guild window learns the character's rank in the guild, which the camps' menus ask for.
        ASSERT_TRUE(game.PressSystemKeyUntil('G', [this] { return scene->GetWindow<CGuildDlg>()->IsVisible(); }));
        ASSERT_TRUE(game.StepUntil([] { return GetOwnGuildRank() == GuildRank::kMaster; }));
        tour.CloseAll();
    }

    /// Stages the object, waits until it is in the world and the camera has come to rest.
    void Stage(std::string_view word, CreatureId object)
    {
        game.Say(word);
        ASSERT_TRUE(game.StepUntil([&] { return GetCreatureMgr().GetCreature(object) != nullptr; })) << word;
        game.Step(30);
    }

    /// A board takes the pointer only from near enough: from farther, the character walks toward the object first, by
    /// a click on the ground between them, as a player would.
    void WalkWithinReachOfItsBoard(CreatureId object)
    {
        TAVCreature* own = GetCreatureMgr().GetControlledCreature();
        TAVCreature* target = GetCreatureMgr().GetCreature(object);
        ASSERT_TRUE(own && target);
        // Where the walk ends, well inside the reach, and how near is near enough.
        constexpr float kStandOff = kNameplateRange - 500.0f;
        constexpr float kNear = kNameplateRange - 100.0f;
        const auto distance = [&] { return Vec3Distance(own->GetPosition(), target->GetPosition()); };
        constexpr int kAttempts = 3;
        constexpr int kWalkFrames = 300;
        constexpr int kStillFrames = 10;
        std::string seen;
        for (int attempt = 0; attempt < kAttempts && distance() >= kNear; ++attempt)
        {
            CVector3 toward = target->GetPosition() - own->GetPosition();
            toward.y = 0;
            toward.Normalize();
            // Bare ground on the way, where no figure, the object's own among them, takes the click.
            std::optional<POINT> ground;
            for (const float share : {1.0f, 0.7f, 0.5f, 1.4f})
            {
                CVector3 to = own->GetPosition() + toward * ((distance() - kStandOff) * share);
                to.y = CTerrain::GetInstance().GetHeight(to);
                CVector3 screen;
                if (!BaseGraphicsLayer::ProjectToScreen(to, screen) || screen.z < 0 || screen.z > 1)
                    continue;
                const int x = static_cast<int>(screen.x);
                const int y = static_cast<int>(screen.y);
                if (CSceneLayer::PickCharacter(x, y) == nullptr &&
                    GetGameData().PickSkillTarget({screen.x, screen.y}, CGameData::kAnyCreatureTarget, 0) == -1)
                {
                    ground = POINT{x, y};
                    break;
                }
            }
            ASSERT_TRUE(ground) << object << ": no bare ground in sight before it";
            const POINT at = *ground;
            const CVector3 from = own->GetPosition();
            game.ClickThroughSystem(at.x, at.y);
            // The walk sets off and ends where the character stands still.
            CVector3 last = from;
            bool moved = false;
            int still = 0;
            for (int frame = 0; frame < kWalkFrames && !(moved && still >= kStillFrames); ++frame)
            {
                game.Step();
                const CVector3 now = own->GetPosition();
                moved = moved || Vec3Distance(now, from) > 50.0f;
                still = Vec3Distance(now, last) < 1.0f ? still + 1 : 0;
                last = now;
            }
            seen += " the click at " + std::to_string(at.x) + "," + std::to_string(at.y) + ", over " +
                    std::to_string(GetGameProcess()->targets.hover) + ", walked " +
                    std::to_string(static_cast<int>(Vec3Distance(last, from))) +
                    (still >= kStillFrames ? "" : " and on");
        }
        ASSERT_LT(distance(), kNear) << object
                                     << ": the character never came near enough to point at its board:" << seen;
    }

    /// A Shift-click on the object, tried again when a busy machine delivered it late, until the window opens in
    /// place of a menu.
    void ShiftClickFor(CreatureId object, test::PointOn where, const CGUIObject* window, std::string_view name)
    {
        GetGameProcess()->CancelPopup();
        tour.CloseAll();
        if (where == test::PointOn::Label)
        {
            ASSERT_NO_FATAL_FAILURE(WalkWithinReachOfItsBoard(object));
        }
        constexpr int kAttempts = 3;
        constexpr int kFramesForTheWindow = 10;
        std::string seen;
        for (int attempt = 0; attempt < kAttempts && !window->IsVisible(); ++attempt)
        {
            std::optional<POINT> at;
            ASSERT_TRUE(game.StepUntil([&] {
                const std::optional<POINT> now = test::PointOnCreature(object, where);
                const bool still = now && at && now->x == at->x && now->y == at->y;
                at = now;
                return still;
            })) << name
                << ": " << object << " out of sight, or the camera never rested";
            // Shift stays down until the window has had its frames, so that a button that the system hands on late
            // still comes with it.
            game.HoldKey(VK_SHIFT);
            game.ClickThroughSystem(at->x, at->y);
            for (int frame = 0; frame < kFramesForTheWindow && !window->IsVisible(); ++frame)
                game.Step();
            game.ReleaseKey(VK_SHIFT);
            const WorldTargets& targets = GetGameProcess()->targets;
            const CInputState& input = CInputState::GetInstance();
            const POINT cursor = input.GetCursorPosition();
            seen += " " + std::to_string(at->x) + "," + std::to_string(at->y) + " over " +
                    std::to_string(targets.hover) + (targets.nameplateHovered ? " by its label" : "") + " (cursor at " +
                    std::to_string(cursor.x) + "," + std::to_string(cursor.y) +
                    (input.IsActive() ? "" : ", input inactive") + ")";
        }
        ASSERT_TRUE(game.StepUntil([&] { return window->IsVisible(); })) << name << " did not open:" << seen;
        EXPECT_FALSE(GetGameProcess()->popup.open) << name << ": a menu opened";
        ASSERT_NO_FATAL_FAILURE(tour.Look(window, name));
    }

    /// A Shift-click on the object's label, the entry of its menu, then the window that it opens.
    void ChooseFor(CreatureId object, int32_t command, const CGUIObject* window, std::string_view name)
    {
        GetGameProcess()->CancelPopup();
        tour.CloseAll();
        ASSERT_NO_FATAL_FAILURE(WalkWithinReachOfItsBoard(object));
        ASSERT_NO_FATAL_FAILURE(test::ShiftClickForMenu(game, object, test::PointOn::Label));
        ASSERT_NO_FATAL_FAILURE(test::ChooseFromOpenMenu(game, command));
        ASSERT_NO_FATAL_FAILURE(tour.Look(window, name));
    }
};

TEST_P(SiegeTour, TheMenusOfACampAndAMiningCampOpenTheirWindows)
{
    // The castle of the camps' rights.
    game.Say("siege castle");
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kEmblem) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(Stage("siege camp", kCamp));
    EXPECT_NO_FATAL_FAILURE(
        ChooseFor(kCamp, PopupCommand::kCampRights, scene->GetWindow<CCampRightDlg>(), "camp-rights"));
    ASSERT_NO_FATAL_FAILURE(Stage("siege mine", kMiningCamp));
    EXPECT_NO_FATAL_FAILURE(
        ChooseFor(kMiningCamp, PopupCommand::kChangeToEmblem, scene->GetWindow<CCampMaterialExDlg>(), "camp-change"));
    EXPECT_NO_FATAL_FAILURE(
        ChooseFor(kMiningCamp, PopupCommand::kCampList, scene->GetWindow<CCampListDlg>(), "camp-list"));
}

TEST_P(SiegeTour, TheWorldWeaponAsksForMaterialAndAWaitingCampAndRamForTheirMaster)
{
    ASSERT_NO_FATAL_FAILURE(Stage("siege engine", kWorldWeapon));
    EXPECT_NO_FATAL_FAILURE(
        ChooseFor(kWorldWeapon, PopupCommand::kSiegeMaterial, scene->GetWindow<CSiegeMaterialDlg>(), "siege-material"));
    // The master's click on a camp that waits for him opens its command window instead of a menu.
    ASSERT_NO_FATAL_FAILURE(Stage("siege waiting", kWaitingCamp));
    EXPECT_NO_FATAL_FAILURE(
        ShiftClickFor(kWaitingCamp, test::PointOn::Label, scene->GetWindow<CCampCmdDlg>(), "camp-command"));
    // So does the owner's click on his ram that has just been built, which asks for his word.
    ASSERT_NO_FATAL_FAILURE(Stage("siege built ram", kBuiltRam));
    // What follows answers the window.
    ASSERT_NO_FATAL_FAILURE(
        ShiftClickFor(kBuiltRam, test::PointOn::Model, scene->GetWindow<CSiegeArmsDlg>(), "siege-arms"));
    EXPECT_EQ(GetGameProcess()->popup.siegeClick, static_cast<int32_t>(kBuiltRam));

    // His word goes to the server, whose answer for his ram the chat announces.
    CSiegeArmsDlg* arms = scene->GetSiegeArmsDlg();
    game.Click(arms->Get<CGUIObject>(CSiegeArmsDlg::Control::Ok));
    EXPECT_TRUE(game.StepUntil([] {
        const CGUIListBox& lines = GetChatDlg()->GetMessageList();
        const std::string* last = lines.GetRowText(lines.GetRowCount() - 1);
        return last && last->find(TableText(kWeaponReady)) != std::string::npos;
    })) << "the confirmation was not announced";
    EXPECT_FALSE(arms->IsVisible());
}

TEST_P(SiegeTour, ADamagedCampsMenuOpensItsUpgradeAndItsRepair)
{
    ASSERT_NO_FATAL_FAILURE(Stage("siege worn camp", kWornCamp));
    EXPECT_NO_FATAL_FAILURE(
        ChooseFor(kWornCamp, PopupCommand::kUpgrade, scene->GetWindow<CCampMaterialDlg>(), "camp-upgrade"));
    EXPECT_NO_FATAL_FAILURE(
        ChooseFor(kWornCamp, PopupCommand::kRepair, scene->GetWindow<CCampRepairDlg>(), "camp-repair"));
}

TEST_P(SiegeTour, ALoadedWorldWeaponFiresFromItsWindow)
{
    ASSERT_NO_FATAL_FAILURE(Stage("siege loaded engine", kLoadedWorldWeapon));
    EXPECT_NO_FATAL_FAILURE(
        ChooseFor(kLoadedWorldWeapon, PopupCommand::kWorldWeapon, scene->GetWindow<CWorldWeaponDlg>(), "world-weapon"));
}

TEST_P(SiegeTour, TheShopCampsMenuEntersItsShop)
{
    ASSERT_NO_FATAL_FAILURE(Stage("siege shop", kShopCamp));
    EXPECT_NO_FATAL_FAILURE(
        ChooseFor(kShopCamp, PopupCommand::kCampShopBuy, scene->GetWindow<CCampShopDlg>(), "camp-shop"));
}

TEST_P(SiegeTour, BoardingARamShowsItsHitPoints)
{
    ASSERT_NO_FATAL_FAILURE(Stage("siege ram", kRam));
    ASSERT_NO_FATAL_FAILURE(test::ShiftClickForMenu(game, kRam, test::PointOn::Model));
    ASSERT_NO_FATAL_FAILURE(test::ChooseFromOpenMenu(game, PopupCommand::kBoardShortSiege));
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no question";
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    const CGUIButton* ok = box ? box->GetButton(MessageBoxControl::kOk) : nullptr;
    ASSERT_TRUE(ok && ok->IsVisible());
    // The box reads the pointer once a frame, as the system gives it.
    const CGUIObject* form = ok->GetParentForm();
    const GUIPoint corner = ok->GetPositionInForm();
    game.ClickThroughSystem((form ? form->GetX() : 0) + corner.x + ok->GetWidth() / 2,
                            (form ? form->GetY() : 0) + corner.y + ok->GetHeight() / 2);
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Network().ownCharacterId == kRam; })) << "never aboard";
    EXPECT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CTargetDlg>(), "target"));
    game.Say("siege leave");
}

TOUR_SCREENS(SiegeTour);
} // namespace

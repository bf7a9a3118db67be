// The windows of a castle and of the character's own items: those that the castle steward's menu opens, the castle
// notice that the server's war flag brings, the items that wait for room, and the mining kit with the vein that it
// finds, at both screen sizes.

#include "client/core/NetworkData.h"
#include "client/engine/sound/BgmMgr.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/OwnGuild.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/net/protocol/Command.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/castle/CastleInfoDlg.h"
#include "client/ui/castle/CastleJewelDlg.h"
#include "client/ui/castle/CastleRightDlg.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/hud/CastleNoticeDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/inventory/TempInvenDlg.h"
#include "client/ui/siege/ArmsKitDlg.h"
#include "client/ui/siege/MineralKitDlg.h"
#include "client/ui/siege/MineralVeinDlg.h"
#include "common/base/ByteWriter.h"
#include "common/base/Format.h"
#include "tests/support/scenario/PopupMenu.h"
#include "tests/system/tour/TourSupport.h"
#include "tools/standin/AuthState.h"
#include "tools/standin/WorldState.h"

namespace
{
constexpr CreatureId kSteward = 0x40000015;
constexpr uint16_t kPotion = 3001;
constexpr uint16_t kMiningKit = 7106;
constexpr uint16_t kRamKit = 7102;
constexpr uint8_t kSiegeZone = 16;
/// The first cell of the inventory's first tab, and the first place of the temporary inventory.
constexpr uint16_t kFirstCell = static_cast<uint16_t>(ContainerKind::Inventory);
constexpr uint16_t kFirstWaitingPlace = static_cast<uint16_t>(ContainerKind::Pending);
/// Where the item page's first cell lies in the inventory window, and the cell's size.
constexpr POINT kFirstCellCorner = {38, 290};
constexpr int kCellSize = 26;
/// Where the temporary inventory window centres its first waiting item.
constexpr POINT kWaitingItemCentre = {51, 100};
/// Frames enough for a click and its answer; a wait that fails ends long before the scenario's own limit.
constexpr int kShortWait = 300;
/// How long a mining kit searches.
constexpr uint32_t kSearchMilliseconds = 60000;

class CastleTour : public tour::CTourTest
{
protected:
    standin::CConnection& Link()
    {
        standin::CConnection* link = game.Server().Client(standin::Service::Game);
        EXPECT_NE(link, nullptr);
        return *link;
    }

    /// Runs frames until the condition holds, at most so many; answers whether it held.
    bool StepAtMost(int frames, const std::function<bool()>& condition)
    {
        for (int frame = 0; frame < frames && !condition(); ++frame)
            game.Step();
        return condition();
    }

    /// Opens the inventory on its item page and right-clicks the item in its first cell.
    void UseFirstInventoryItem()
    {
        CInvenSkillDlg* inventory = scene->GetInvenSkillDlg();
        ASSERT_TRUE(game.PressSystemKeyUntil('I', [&] { return inventory->IsVisible(); }));
        game.Step(2);
        game.RightClickThroughSystem(inventory->GetX() + kFirstCellCorner.x + kCellSize / 2,
                                     inventory->GetY() + kFirstCellCorner.y + kCellSize / 2);
    }

    /// The window that the item's use opens, or the text of the box that refused it.
    void LookWithoutRefusal(const CGUIObject* window, std::string_view name)
    {
        const CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
        ASSERT_TRUE(StepAtMost(kShortWait, [&] { return window->IsVisible() || boxes.IsAnyOpen(); }))
            << name << ": the item was not used";
        const CMessageBox* box = boxes.GetFront();
        ASSERT_FALSE(box) << name << " refused: " << (box && !box->GetLines().empty() ? box->GetLines().front() : "");
        // The pointer leaves the item, whose tooltip would cover the window.
        game.PointThroughSystem(2, GetParam().height / 2);
        ASSERT_NO_FATAL_FAILURE(tour.Look(window, name));
    }
};

TEST_P(CastleTour, TheStewardsMenuOpensTheCastlesRightsItsJewelsAndItsInformation)
{
    // The steward stands a few steps ahead of where the character enters the siege zone.
    game.Server().State<standin::AuthState>().zone = kSiegeZone;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // The camera settles behind the character first.
    game.Step(10);
    using namespace PopupCommand;
    ASSERT_NO_FATAL_FAILURE(test::ChooseFromMenu(game, kSteward, kCastleRights));
    EXPECT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CCastleRightDlg>(), "castle-rights"));
    tour.CloseAll();
    ASSERT_NO_FATAL_FAILURE(test::ChooseFromMenu(game, kSteward, kCastleJewels));
    EXPECT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CCastleJewelDlg>(), "castle-jewels"));
    tour.CloseAll();
    ASSERT_NO_FATAL_FAILURE(test::ChooseFromMenu(game, kSteward, kCastleInformation));
    EXPECT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CCastleInfoDlg>(), "castle-information"));
}

TEST_P(CastleTour, AGuildAtWarInTheCastleZoneHearsTheCastleNotice)
{
    game.Server().State<standin::AuthState>().zone = 8;
    ASSERT_NO_FATAL_FAILURE(EnterWorldAsGuildMaster());
    // The guild window brings the guild's record, whose name the notice shows.
    ASSERT_TRUE(game.PressSystemKeyUntil('G', [this] { return scene->GetWindow<CGuildDlg>()->IsVisible(); }));
    ASSERT_TRUE(game.StepUntil([] { return GetOwnGuildRank() == GuildRank::kMaster; }));
    tour.CloseAll();

    // The first kind of war begins, with ten minutes to go.
    CByteWriter war;
    war.U8(1).U8(0).Zeros(2).U8(1).U8(3).U32(0).U32(600).Zeros(40);
    Link().Send({Command::CharWarState, war.Take()});
    // The server marks the character as one who fights for his castle.
    CByteWriter flag;
    flag.U32(test::CScenario::Network().ownCharacterId).U8(1).U8(1);
    Link().Send({Command::CharCastleNotice, flag.Take()});
    EXPECT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CCastleNoticeDlg>(), "castle-notice"));
}

TEST_P(CastleTour, AnItemWithoutRoomWaitsUntilAClickTakesItIntoThePack)
{
    game.Server().State<standin::WorldState>().waitingItems = {
        {.prototype = kPotion, .count = 5, .position = kFirstWaitingPlace}};
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // The waiting item shows its window by itself; a click on it takes it into the inventory, and the window goes.
    CTempInvenDlg* waiting = scene->GetTempInvenDlg();
    ASSERT_NO_FATAL_FAILURE(tour.Look(waiting, "waiting-items"));
    game.ClickThroughSystem(waiting->GetX() + kWaitingItemCentre.x, waiting->GetY() + kWaitingItemCentre.y);
    ASSERT_TRUE(StepAtMost(kShortWait, [&] { return !waiting->IsVisible(); })) << "the waiting item was not taken";
    EXPECT_TRUE(game.WaitForRequest(Command::CharTakeItem));
}

TEST_P(CastleTour, AMiningKitSearchesForAMinuteAndShowsTheVeinBelow)
{
    game.Server().State<standin::AuthState>().zone = kSiegeZone;
    // The ground of the village's square lies 2 metres below the height at which the stand-in's characters enter.
    game.Server().State<standin::WorldState>().own.y = 8.0f;
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kMiningKit, .count = 1, .position = kFirstCell}};
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // A kit is refused over a marked area of the zone's sound map, or high above the ground; the siege zone has no
    // sound map.
    TAVCreature* own = GetCreatureMgr().GetControlledCreature();
    ASSERT_NE(own, nullptr);
    SCOPED_TRACE(Format("area clear %d, height %.1f over the ground", CBgmMgr::GetInstance().IsAreaFlagClear() ? 1 : 0,
                        own->GetPosition().y - CTerrain::GetInstance().GetHeight(own->GetPosition())));
    ASSERT_NO_FATAL_FAILURE(UseFirstInventoryItem());
    ASSERT_NO_FATAL_FAILURE(LookWithoutRefusal(scene->GetMineralKitDlg(), "mining-kit"));
    // The kit searches for a minute, then uses itself and shows what lies below.
    game.Clock().Advance(kSearchMilliseconds);
    const CMineralVeinDlg* vein = scene->GetMineralVeinDlg();
    ASSERT_TRUE(StepAtMost(kShortWait, [&] { return vein->IsVisible(); })) << "the search never ended";
    EXPECT_TRUE(game.WaitForRequest(Command::CharUseItem)) << "the kit was not used up";
    EXPECT_NO_FATAL_FAILURE(tour.Look(vein, "mineral-vein"));
}

TEST_P(CastleTour, AtTheSiegesBuildingTimeASiegeKitAsksForItsMaterial)
{
    game.Server().State<standin::AuthState>().zone = kSiegeZone;
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kRamKit, .count = 1, .position = kFirstCell}};
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // The siege war's building time begins.
    CByteWriter war;
    war.U8(1).U8(0).Zeros(2).Zeros(20).U8(1).U8(2).U32(0).U32(600).Zeros(20);
    Link().Send({Command::CharWarState, war.Take()});
    ASSERT_TRUE(StepAtMost(kShortWait, [] { return CWarState::GetInstance().GetWars()[2].state == 2; }));

    ASSERT_NO_FATAL_FAILURE(UseFirstInventoryItem());
    ASSERT_NO_FATAL_FAILURE(LookWithoutRefusal(scene->GetArmsKitDlg(), "siege-kit"));
}

TOUR_SCREENS(CastleTour);
} // namespace

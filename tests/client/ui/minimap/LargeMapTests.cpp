/*
 * Checks the large map window: its zone pictures, the markers drawn over them and the respawn
 * choices that it offers. The drawing tests take one image without a marker and one with it, and
 * count the pixels that differ where the zone's placement puts the marker. The respawn tests look
 * at buttons and flags, and the last one clicks them and reads the requests at a local server. The
 * fixture supplies the player, the zone and the global managers that the window uses; castle
 * objects, guilds and the feature mask are also global and are set by the tests themselves.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/format/TextureData.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/quest/QuestLog.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/text/NativeEdit.h"
#include "client/net/ClientSocket.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/largemap/ZoneTransform.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/link/QuietGameLink.h"
#include "tools/standin/Server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ranges>

namespace
{
// Builds a war mark's raw bytes: key at 0, object at 4, kind, second state and alert at 8 to 10, x
// at 11 and z at 19. Bytes 15 to 18 stay zero. The floats start at odd offsets, so they are copied
// with memcpy and not written through a float pointer.
std::array<uint8_t, WarMark::kEntrySize> Entry(uint32_t key, uint32_t object, uint8_t kind, uint8_t second,
                                               uint8_t alert, float z = 0)
{
    std::array<uint8_t, WarMark::kEntrySize> bytes{};
    std::memcpy(bytes.data(), &key, 4);
    std::memcpy(bytes.data() + 4, &object, 4);
    bytes[8] = kind;
    bytes[9] = second;
    bytes[10] = alert;
    // x is the same for all entries. Only z can be chosen, so a mark's place on the picture is set
    // through z alone.
    const float x = 1200.5f;
    std::memcpy(bytes.data() + 11, &x, 4);
    std::memcpy(bytes.data() + 19, &z, 4);
    return bytes;
}

TEST(WarMarks, AnAlertingMarkBlinksUntilItsEighthStepThenShowsItsCalmSprite)
{
    WarMark mark{.kind = 0, .alert = 1};
    EXPECT_EQ(mark.Sprite(), 1);
    uint32_t now = 1000;
    mark.stepTime = now;
    // Exactly 300 ms changes nothing and does not restart the interval either: the first step of
    // the loop comes at 1301, only 1 ms after this call but 301 ms after stepTime.
    mark.Step(now + 300);
    EXPECT_EQ(mark.alpha, 255) << "not more than 300 ms";
    std::vector<int> alphas;
    for (int step = 0; step < 8; ++step)
    {
        // Each step is 301 ms after the last, so each one toggles the alpha between 128 and 255.
        // The eighth lands on 255 and clears the alert, which leaves the mark fully visible with
        // sprite 0 instead of 1.
        now += 301;
        mark.Step(now);
        alphas.push_back(mark.alpha);
    }
    EXPECT_EQ(alphas, (std::vector<int>{128, 255, 128, 255, 128, 255, 128, 255}));
    EXPECT_EQ(mark.alert, 0);
    EXPECT_EQ(mark.Sprite(), 0);
    now += 301;
    mark.Step(now);
    EXPECT_EQ(mark.alpha, 255) << "a calm kind 0 mark keeps its alpha";

    // stepTime keeps its default here, and 400 lies more than 300 ms after it. This mark has no
    // alert, so its blinking comes from kind and second state and has no last step.
    WarMark held{.kind = 1, .secondState = 1};
    EXPECT_EQ(held.Sprite(), 8);
    held.Step(400);
    EXPECT_EQ(held.alpha, 128) << "kind 1 in its second state keeps blinking";
    EXPECT_EQ((WarMark{.kind = 2, .alert = 1}).Sprite(), 3);
    // -1 means that there is no sprite for this kind.
    EXPECT_EQ((WarMark{.kind = 3}).Sprite(), -1);
}

// Puts character 7 into zone 8 and points the global managers at the fixture's own objects. Each
// test may change the zone before it loads the pictures.
class LargeMapWindow : public test::HudTest
{
protected:
    LargeMapWindow()
    {
        // The data paths are global, so the old ones are kept for the destructor to put back.
        savedPaths = GetDataPaths();
        SetDataPaths(test::SampleInstall());
        network.zone.zone = 8;
        network.ownCharacterId = 7;
        // Creature positions are in hundredths of a map unit: this one stands at (2000, 1500) on
        // the map.
        creatures.AddCreatureData(7, {200000, 0, 150000});
        creatures.SetControlledCreature(creatures.GetCreature(7));
        SetCreatureMgr(&creatures);
        // The native edit is set up before the window is built and is taken down only after the
        // window is gone.
        CNativeEdit::GetInstance().Create(Window(), Device());
        map = std::make_unique<CLargeMapDlg>();
    }
    ~LargeMapWindow() override
    {
        // The window is destroyed by hand and first, while the edit and the creature manager still
        // exist. Left to the member destructors, it would go only after both had been withdrawn.
        map.reset();
        CNativeEdit::GetInstance().Destroy();
        SetCreatureMgr(nullptr);
        GetDataPaths() = savedPaths;
    }

    DataPaths savedPaths;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "test"};
    CCreatureManager creatures;
    std::unique_ptr<CLargeMapDlg> map;
};

TEST_F(LargeMapWindow, ShowsTheZonePicturesWithThePlayerAndItsParty)
{
    map->ReloadZoneMap();
    // The zone's land is drawn from two sets of four pictures, and each quarter of both sets must
    // have loaded.
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        EXPECT_NE(map->GetQuarter(0, quarter).GetTexture(), nullptr) << quarter;
        EXPECT_NE(map->GetQuarter(1, quarter).GetTexture(), nullptr) << quarter;
    }
    const IDirect3DTexture8* kept = map->GetQuarter(1, 3).GetTexture();
    // A reload for an unchanged zone must create no texture, and the pointer compared below shows
    // that the old one is still in use.
    EXPECT_EQ(test::DeviceUseOf([&] { map->ReloadZoneMap(); }).textures, 0) << "the same zone keeps its pictures";
    EXPECT_EQ(map->GetQuarter(1, 3).GetTexture(), kept);
    // The zone is in the top byte of the word: the first member is in zone 8 like the map, the
    // second in zone 9.
    game.status.AddPartyMember(9, ZoneWord{8u << 24}, "Friend");
    game.status.FindPartyMember(9)->position = {1500, 0, 2500};
    game.status.AddPartyMember(10, ZoneWord{9u << 24}, "Elsewhere");
    map->Show(true);
    EXPECT_TRUE(map->IsVisible());
    CaptureGUI("large_map_zone8");

    network.zone.zone = 14;
    map->ReloadZoneMap();
    EXPECT_NE(map->GetQuarter(0, 0).GetName().find("Zone8"), std::string::npos) << "zone 14 keeps the pictures";
    // A visible window stays as it is when the zone changes; the check for zone 14 takes effect
    // when the window is shown again.
    map->Show(false);
    map->Show(true);
    EXPECT_FALSE(map->IsVisible()) << "zones 11 and 14 hide the map at once";
}

// The village's zone shows the sample's land over the whole window, whatever part of it the zone holds, with the lake
// and the houses where the map's own figures place them.
TEST_F(LargeMapWindow, TheVillageZoneFillsTheWindowWithItsLand)
{
    network.zone.zone = 1;
    map->ReloadZoneMap();
    map->Show(true);
    const Image screen = DrawGUI();
    const int left = map->GetX();
    const int top = map->GetY() + map->Find(CLargeMapDlg::Control::LargePanel)->GetY();
    // Reads a screen pixel at a place on the picture as red, green and blue. The picture begins at
    // the window's left edge and at the large panel's top.
    const auto channels = [&](int u, int v) {
        const uint32_t pixel = screen.At(static_cast<uint32_t>(left + u), static_cast<uint32_t>(top + v));
        return std::array<int, 3>{static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
                                  static_cast<int>(pixel & 0xFF)};
    };

    int dark = 0;
    // A pixel counts as dark when even its brightest channel is below 64. Less than one percent of
    // the picture may be, so an unfilled quarter would fail at once.
    for (int v = 0; v < ZoneMap::kPictureSide; ++v)
        for (int u = 0; u < ZoneMap::kPictureSide; ++u)
            if (std::ranges::max(channels(u, v)) < 0x40)
                ++dark;
    EXPECT_LT(dark, ZoneMap::kPictureSide * ZoneMap::kPictureSide / 100) << "the picture leaves the window empty";

    // In map units: the lake's middle, and the inn north-west of the village green.
    const auto lake = ZoneMap::Place(1, ZoneMap::Mark::Base, 1501, 1479);
    // Place gives no value for a zone without a placement, so both results are tested before they
    // are used.
    const auto inn = ZoneMap::Place(1, ZoneMap::Mark::Base, 1403, 1437);
    ASSERT_TRUE(lake && inn);
    const auto [lakeRed, lakeGreen, lakeBlue] = channels(lake->u, lake->v);
    EXPECT_GT(lakeBlue, lakeRed + 40) << "water at the lake";
    EXPECT_GT(lakeBlue, lakeGreen);
    // A house is a few pixels wide: its roof lies within two of the inn's place.
    int roofs = 0;
    for (int dv = -2; dv <= 2; ++dv)
        for (int du = -2; du <= 2; ++du)
        {
            const auto [red, green, blue] = channels(inn->u + du, inn->v + dv);
            // Red must lead both other channels by more than 40, which neither grey stone nor
            // green land does.
            roofs += red > green + 40 && red > blue + 40 ? 1 : 0;
        }
    EXPECT_GT(roofs, 0) << "a roof at the inn";
    CaptureGUI("large_map_zone1");
}

// Drawn at half strength over the bright land, the player's arrow still stands out: its dark rim darkens the land
// around a fill that lightens it.
TEST_F(LargeMapWindow, ThePlayersArrowStandsOutOnTheLand)
{
    network.zone.zone = 1;
    TAVCreature& own = *creatures.GetCreature(7);
    // On the fields west of the village, in map units.
    constexpr float kU = 1300;
    constexpr float kV = 1400;
    // The map's units times 100 give the creature's position, while Place takes the map units
    // themselves.
    own.SetPosition({kU * 100, 0, kV * 100});
    const auto at = ZoneMap::Place(1, ZoneMap::Mark::Player, kU, kV);
    ASSERT_TRUE(at.has_value());
    map->ReloadZoneMap();
    map->Show(true);
    // The first image is drawn without a controlled creature and the second with it. Nothing else
    // changes in between, so any difference is the arrow.
    creatures.SetControlledCreature(nullptr);
    const Image land = DrawGUI();
    creatures.SetControlledCreature(&own);
    const Image marked = DrawGUI();
    CaptureGUI("large_map_arrow");

    // Weighs red, green and blue 3 : 6 : 1, so the result stays within 0 to 255. Pure green, for
    // example, gives 153.
    const auto brightness = [](uint32_t pixel) {
        return (3 * static_cast<int>(pixel >> 16 & 0xFF) + 6 * static_cast<int>(pixel >> 8 & 0xFF) +
                static_cast<int>(pixel & 0xFF)) /
               10;
    };
    // The search covers 91 by 91 pixels around the player's place. A change counts from 40 steps
    // of brightness: from 150 to 110 is darker, to 111 is not.
    constexpr int kReach = 45;
    constexpr int kStep = 40;
    const int x = map->GetX() + at->u;
    const int y = map->GetY() + map->Find(CLargeMapDlg::Control::LargePanel)->GetY() + at->v;
    int darker = 0;
    int lighter = 0;
    for (int dy = -kReach; dy <= kReach; ++dy)
        for (int dx = -kReach; dx <= kReach; ++dx)
        {
            const auto px = static_cast<uint32_t>(x + dx);
            const auto py = static_cast<uint32_t>(y + dy);
            const int change = brightness(marked.At(px, py)) - brightness(land.At(px, py));
            darker += change <= -kStep ? 1 : 0;
            lighter += change >= kStep ? 1 : 0;
        }
    EXPECT_GT(darker, 60) << "the arrow has no dark rim to show on the land";
    EXPECT_GT(lighter, 60) << "the arrow's fill does not show on the land";
}

// The key decides, not the object: the third call has key 5 again and replaces the whole first
// mark, object and kind included, so two marks remain and not three.
TEST_F(LargeMapWindow, AWarMarkIsReplacedInPlaceByItsKey)
{
    map->UpdateWarMark(5, Entry(5, 4000, 0, 0, 1));
    map->UpdateWarMark(6, Entry(6, 4001, 1, 1, 0));
    map->UpdateWarMark(5, Entry(5, 4002, 2, 0, 0));
    ASSERT_EQ(map->GetWarMarks().size(), 2u);
    const WarMark& replaced = map->GetWarMarks().at(5);
    EXPECT_EQ(replaced.objectId, 4002u);
    EXPECT_EQ(replaced.kind, 2);
    EXPECT_FLOAT_EQ(replaced.x, 1200.5f);
    EXPECT_EQ(replaced.alpha, 255);
}

TEST_F(LargeMapWindow, OffersTheRespawnPointsAndKeepsThemOnlyWhileAsked)
{
    using Control = CLargeMapDlg::Control;
    // Each point is an id with a position in map units. The buttons are built from this list on
    // request; changing the list alone does not change them.
    game.battle.respawnPoints = {{11, {1500, 0, 2500}}, {12, {2000, 0, 2000}}};
    map->BuildRespawnButtons();
    ASSERT_EQ(map->GetRespawnButtonCount(), 2u);
    // Zone 8 places (1500, 2500) at (175, 189); the button's corner lies at (u - 7, v + 27) in the window.
    const CGUIObject& first = *map->Find(static_cast<int>(Control::RespawnPoint0));
    EXPECT_EQ(first.GetX() + map->Find(Control::LargePanel)->GetX(), 168);
    EXPECT_EQ(first.GetY() + map->Find(Control::LargePanel)->GetY(), 216);
    map->Show(true);
    CaptureGUI("large_map_respawn_points");

    // Hiding with the keep-points flag set deletes the buttons but keeps the points for the next build.
    map->SetRespawnPointMode(1);
    map->SetKeepPoints(1);
    game.SetControllable(0);
    map->Show(false);
    EXPECT_EQ(game.input.controllable, 1);
    EXPECT_EQ(map->GetRespawnButtonCount(), 0u);
    EXPECT_EQ(map->Find(static_cast<int>(Control::RespawnPoint0)), nullptr);
    EXPECT_EQ(game.battle.respawnPoints.size(), 2u);
    EXPECT_EQ(map->GetKeepPoints(), 0);
    EXPECT_EQ(map->GetRespawnPointMode(), 0);

    // The points kept above are enough to build the buttons again. The keep flag is now 0, so this
    // hiding clears the points together with the buttons.
    map->BuildRespawnButtons();
    map->SetRespawnPointMode(1);
    map->Show(true);
    map->Show(false);
    EXPECT_TRUE(game.battle.respawnPoints.empty()) << "without the flag the points go";
    EXPECT_EQ(map->GetRespawnButtonCount(), 0u);

    // More points may arrive than there are button ids. The number of buttons stops at
    // kMaxRespawnButtons.
    game.battle.respawnPoints.assign(101, RespawnPoint{1, {1500, 0, 2500}});
    map->BuildRespawnButtons();
    EXPECT_EQ(map->GetRespawnButtonCount(), CLargeMapDlg::kMaxRespawnButtons);
    map->ClearMarkers();
    EXPECT_EQ(map->GetRespawnButtonCount(), 0u);

    // Zone 7 has no placement: its points get buttons, but none shows.
    network.zone.zone = 7;
    game.battle.respawnPoints = {{11, {1500, 0, 2500}}};
    map->BuildRespawnButtons();
    ASSERT_EQ(map->GetRespawnButtonCount(), 1u);
    EXPECT_FALSE(map->Find(static_cast<int>(Control::RespawnPoint0))->IsVisible());
}

TEST_F(LargeMapWindow, TheRespawnChoiceFollowsTheZoneAndTheNation)
{
    using Control = CLargeMapDlg::Control;
    // Lists which of the controls from first onwards are visible, as offsets from it. It relies on
    // the choices having consecutive ids.
    const auto shown = [&](Control first, int count) {
        std::vector<int> visible;
        for (int i = 0; i < count; ++i)
            if (map->Find(static_cast<int>(first) + i)->IsVisible())
                visible.push_back(i);
        return visible;
    };
    network.zone.zone = 3;
    // The choice between several places is offered with this mark set on the player; the cases
    // below vary only the zone and the nation.
    creatures.GetCreature(7)->marks.respawnChoice = 1;
    game.account.nationChoice = 0;
    map->EnterPointSelect(0);
    EXPECT_EQ(map->IsPointSelectActive(), 1);
    EXPECT_TRUE(map->Find(Control::GeneralRespawn)->IsVisible());
    EXPECT_EQ(shown(Control::Choice0, 6), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(shown(Control::ChoicePicture0, 6), (std::vector<int>{0, 1, 2}));
    map->Show(true);
    CaptureGUI("large_map_respawn_choice");
    // Resetting clears the flag and hides the general button and the choices, so whatever is
    // visible in the next case was shown by its own call.
    map->ResetPointSelect(0);
    EXPECT_EQ(map->IsPointSelectActive(), 0);
    EXPECT_TRUE(shown(Control::Choice0, 6).empty());
    EXPECT_FALSE(map->Find(Control::GeneralRespawn)->IsVisible());

    // The six choices are split by nation: 0 to 2 for nation 0 and 3 to 5 for nation 1.
    game.account.nationChoice = 1;
    map->EnterPointSelect(0);
    EXPECT_EQ(shown(Control::Choice0, 6), (std::vector<int>{3, 4, 5}));
    map->HidePointSelect();

    game.account.nationChoice = 2;
    map->EnterPointSelect(0);
    EXPECT_TRUE(shown(Control::Choice0, 6).empty()) << "only the general button for another nation";
    EXPECT_TRUE(map->Find(Control::GeneralRespawn)->IsVisible());
    map->HidePointSelect();

    // Nation 0 had three choices in zone 3, so their absence here comes from the zone.
    network.zone.zone = 13;
    game.account.nationChoice = 0;
    map->EnterPointSelect(0);
    EXPECT_TRUE(shown(Control::Choice0, 6).empty());
    EXPECT_TRUE(map->Find(Control::GeneralRespawn)->IsVisible());
    map->ResetPointSelect(0);

    // The reset above has hidden the general button, so the last check shows that entering without
    // a player does not bring it back.
    creatures.SetControlledCreature(nullptr);
    map->EnterPointSelect(0);
    EXPECT_EQ(map->IsPointSelectActive(), 1) << "without a player only the flag is set";
    EXPECT_FALSE(map->Find(Control::GeneralRespawn)->IsVisible());
}

TEST_F(LargeMapWindow, DrawsTheStatuesOfZone13AndTheCastleObjects)
{
    map->SetStatue(0, 1039, 2);
    map->SetStatue(1, 1044, 2);
    // Only slots 0 to 2 exist. The call must not write past them, and slot 2 keeps kind 0.
    map->SetStatue(3, 1040, 2);
    EXPECT_EQ(map->GetStatue(0).kind, 1039);
    EXPECT_EQ(map->GetStatue(1).state, 2);
    EXPECT_EQ(map->GetStatue(2).kind, 0) << "slot 3 is ignored";

    map->ReloadZoneMap();
    map->Show(true);
    // Taken before any castle object is added, as the background against which the icons are
    // compared.
    const Image plain = DrawGUI();
    CCampObject camp;
    camp.id = 1;
    camp.iconType = 1;
    camp.position = {1500, 0, 2500};
    // The manager takes the object over; a later change, such as the guild below, has to go
    // through GetCamp.
    CCampMgr::GetInstance().Add(std::move(camp));
    CCampObject edge;
    edge.id = 2;
    edge.iconType = 2;
    edge.position = {2000, 0, 1200};
    CCampMgr::GetInstance().Add(std::move(edge));
    const Image marked = CaptureGUI("large_map_castles");
    // The first object's icon has its corner at (175 - 47, 189 - 47) on the picture.
    const auto changed = [&](int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += plain.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) !=
                         marked.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        return count;
    };
    // The icon is 94 pixels wide and high and centred on (175, 189), so its corner is at (128,
    // 142) on the picture. The panel with the picture starts 34 pixels below the window's top.
    const int left = map->GetX() + 128;
    const int top = map->GetY() + 34 + 142;
    EXPECT_GT(changed(left, top, left + 94, top + 94), 100);
    EXPECT_EQ(changed(left - 20, top - 20, left, top), 0) << "nothing left of and above the icon";

    // The guild's name with its mark is written over the object, centred on (175, 189) in the lines 150 to 180.
    FullGuildRecord guild{};
    guild.head.id = 5;
    guild.head.name.Assign("Oaks");
    guild.mark.present = true;
    // 0xF800 is pure red in 16-bit 5-6-5 colour and arrives on the screen as 0xFFFF0000, which the
    // count below looks for.
    guild.mark.pixels.fill(0xF800);
    GetGuildTable().AddOrUpdateGuild(guild);
    CCampMgr::GetInstance().GetCamp(1)->guildId = 5;
    const Image named = CaptureGUI("large_map_castle_names");
    int renamed = 0;
    for (int y = top + 8; y < top + 38; ++y)
        for (int x = left + 20; x < left + 74; ++x)
            renamed += marked.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) !=
                       named.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    EXPECT_GT(renamed, 30);
    int red = 0;
    for (int y = top + 8; y < top + 38; ++y)
        for (int x = left + 20; x < left + 94; ++x)
            red += named.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) == 0xFFFF0000u;
    EXPECT_GT(red, 150) << "the red guild mark, over the icon";
    // The guild table is global, like the camp manager cleared at the end; both would keep these
    // entries for later tests.
    GetGuildTable().Clear();

    network.zone.zone = 13;
    CaptureGUI("large_map_statues");
    CCampMgr::GetInstance().Clear();
}

TEST_F(LargeMapWindow, ShowsTheChosenQuestsTargetsUntilTheStatusForgetsTheQuest)
{
    // The quest only points at this phase, so the phase has to live as long as the quest is drawn.
    const QuestPhase phase{.zone = 8, .targets = {{.icon = 0, .x = 1500, .z = 2500}}};
    QuestEntry& quest = game.status.AddQuest(42);
    quest.phase = &phase;
    map->ReloadZoneMap();
    map->Show(true);
    const Image plain = DrawGUI();
    // Counts differing pixels over the whole image, since it does not matter here where the target
    // is drawn.
    const auto changed = [&](const Image& image) {
        return std::ranges::count_if(std::views::iota(size_t{0}, image.pixels.size()),
                                     [&](size_t at) { return image.pixels[at] != plain.pixels[at]; });
    };
    // The map is given the address of an entry that the status owns. After Reset that entry is
    // gone, so neither the map nor the test may read through it.
    map->SetQuest(&quest);
    EXPECT_GT(changed(CaptureGUI("large_map_quest_target")), 20) << "the target's icon";

    // A new link empties the status before the quest list comes again; the map then shows no target.
    game.status.Reset();
    EXPECT_EQ(changed(DrawGUI()), 0);
}

TEST_F(LargeMapWindow, DrawingTheCastleObjectsLeavesTheLastFoundCampAlone)
{
    // The camp NPC serves by the camp that the game last looked up; the map's walk over all camps is no look-up.
    for (const uint32_t id : {1u, 2u})
    {
        CCampObject camp;
        camp.id = id;
        camp.iconType = 1;
        camp.position = {1500, 0, 2500};
        CCampMgr::GetInstance().Add(std::move(camp));
    }
    // This look-up makes camp 1 the last found. If drawing used GetCamp for its walk, camp 2 could
    // take its place, and the check after DrawGUI would see id 2.
    ASSERT_NE(CCampMgr::GetInstance().GetCamp(1), nullptr);
    map->Show(true);
    DrawGUI();
    ASSERT_NE(CCampMgr::GetInstance().GetLastFound(), nullptr);
    EXPECT_EQ(CCampMgr::GetInstance().GetLastFound()->id, 1u);
    CCampMgr::GetInstance().Clear();
}

TEST_F(LargeMapWindow, DrawsTheWarMarksOfTheBattleGrounds)
{
    // A game process is needed because the mark's texture is added to its worldTextures; the
    // nation is marked as chosen before the process is created.
    game.account.nationChosen = true;
    ASSERT_EQ(game.CreateGameProcess(0), 1);
    auto stone = std::make_unique<CTexture>();
    // The texture folder has to be set before Load, which is given only a file name.
    SetTextureFolder(GetDataPaths().InterfaceTexturePath);
    stone->Load("stone.dds");
    game.GetGameProcess()->worldTextures.push_back(std::move(stone));
    network.zone.zone = 16;
    // War marks are drawn only with this feature bit. It is set before the first image, so the two
    // images differ by the marks alone.
    GetServerProfile().featureMask |= 0x400;
    map->Show(true);
    const Image plain = DrawGUI();

    // (1200, 1200) lies at (125, 288) on the picture of zones 16-18.
    map->UpdateWarMark(5, Entry(5, 4000, 0, 0, 1, 1200.5f));
    map->UpdateWarMark(6, Entry(6, 4031, 1, 1, 0, 1200.5f));
    const Image marked = CaptureGUI("large_map_war_marks");
    int changed = 0;
    // The 40 by 40 square runs from (105, 268) to (145, 308), with the marks' place (125, 288) in
    // its middle.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const auto px = static_cast<uint32_t>(map->GetX() + 105 + x);
            const auto py = static_cast<uint32_t>(map->GetY() + 34 + 268 + y);
            changed += plain.At(px, py) != marked.At(px, py);
        }
    EXPECT_GT(changed, 20);

    // The marks are still in the map and only the bit is gone. One pixel inside their square, 5
    // right of and below the middle, must show the plain land again.
    GetServerProfile().featureMask &= ~0x400u;
    const Image off = DrawGUI();
    EXPECT_EQ(off.At(static_cast<uint32_t>(map->GetX() + 130), static_cast<uint32_t>(map->GetY() + 34 + 293)),
              plain.At(static_cast<uint32_t>(map->GetX() + 130), static_cast<uint32_t>(map->GetY() + 34 + 293)))
        << "without the feature bit no mark";
    GetServerProfile().featureMask |= 0x400u;
}

TEST_F(LargeMapWindow, ARespawnChoiceAndARespawnPointAskTheServer)
{
    // The server must be listening before the link is opened, and it outlives the socket, which is
    // destroyed at the end of the test.
    standin::CServer server{test::LoopbackAddress(), {}};
    CClientSocket& socket = CClientSocket::CreateInstance();
    ASSERT_TRUE(test::OpenQuietGameLink(socket));

    // The second choice of the first nation sends respawn kind 5 and closes the map.
    network.zone.zone = 3;
    creatures.GetCreature(7)->marks.respawnChoice = 1;
    // Set so that the clearing after the choice can be seen; it would otherwise be 0 from the
    // start.
    GetSocialRequestState().respawnQueue = 1;
    map->Show(true);
    map->EnterPointSelect(0);
    // The second choice's corner is at (310, 127) on the picture, 34 pixels lower in the window.
    // The extra 6 pixels bring the click inside the button.
    gui.Click(map->GetX() + 310 + 6, map->GetY() + 34 + 127 + 6);
    {
        // Waits for the request to arrive, so the state checked below is that after the click has
        // been handled. The fields are the character id and then the respawn kind.
        const standin::Request request = server.WaitForRequest(Command::CharRespawn);
        CByteReader in = request.Reader();
        EXPECT_EQ(in.U32(), 7u);
        EXPECT_EQ(in.U8(), 5);
    }
    EXPECT_FALSE(map->IsVisible());
    EXPECT_EQ(map->IsPointSelectActive(), 0);
    EXPECT_EQ(GetSocialRequestState().respawnQueue, 0);
    EXPECT_EQ(network.actionState, CNetworkData::kActionRespawn);

    // A respawn point's button asks for that point.
    network.zone.zone = 8;
    game.battle.respawnPoints = {{11, {1500, 0, 2500}}, {12, {2000, 0, 2000}}};
    map->BuildRespawnButtons();
    map->Show(true);
    // (168, 216) is the first button's corner as worked out for zone 8: 175 - 7 and 189 + 27. The
    // request names that point's id, 11, after the character's.
    gui.Click(map->GetX() + 168 + 6, map->GetY() + 216 + 6);
    const standin::Request area = server.WaitForRequest(Command::CharRespawnAreaInfo);
    CByteReader in = area.Reader();
    EXPECT_EQ(in.U32(), 7u);
    EXPECT_EQ(in.U32(), 11u);
    CClientSocket::DestroyInstance();
}
} // namespace

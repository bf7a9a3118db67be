/*
 * Checks the mini map in two layers. Plain function tests cover tile arithmetic, size cycling,
 * marker choice and marker clipping without any window. The window tests run on a shared fixture
 * that places the player's own creature in a sample zone and opens the map at the top right of an
 * 800 by 600 screen. They move the player or feed mouse input, draw, and then read back the loaded
 * tile, the marks, the zoom or the pixels. Drawing has to come after a move, since the loaded tile
 * and the marks are read as the last draw left them.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/minimap/MiniMapDlg.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/Environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace
{
using namespace MiniMap;

TEST(MiniMapGeometry, PositionsTruncateTowardZeroAndTilesSlideWithoutAReload)
{
    // A tile is 31507 units wide, so -1000 / 31507 truncates to tile 0, not to -1 as flooring
    // would give. Tile 0 therefore reaches to both sides of the origin, and offsets in it can be
    // negative: -1000 * 256 / 31507 is -8.1, which becomes -8.
    EXPECT_EQ(TileOf(-1000, 1000), (Tile{0, 0}));
    EXPECT_EQ(TileOf(-31600, 31600), (Tile{-1, 1}));
    EXPECT_EQ(OffsetInTile(-1000, 0, {0, 0}, 256).x, -8);
    EXPECT_EQ(OffsetInTile(1000, 0, {0, 0}, 256).x, 8);

    // The player stands at the map centre; slot 0 lies one tile to the left and one up.
    const ModeValues& mode = Mode(2);
    // With no offset, the bottom left corner of the centre slot 4 lies on the map centre, (66, 78)
    // in mode 2. An x offset of 8 moves the tile 8 pixels to the left, because the player stays
    // put and the picture slides beneath him.
    EXPECT_EQ(TileRect(4, {8, 0}, 256, mode), (SheetRect{66 - 8, 78 - 256, 66 - 8 + 256, 78}));
    EXPECT_EQ(TileRect(0, {8, 0}, 256, mode), (SheetRect{66 - 8 - 256, 78 - 512, 66 - 8, 78 - 256}));
    // Slot 8 is one tile right and one down from slot 4. The z offset of 10 pushes it further
    // down, since larger z is up on the map.
    EXPECT_EQ(TileRect(8, {0, 10}, 128, Mode(0)), (SheetRect{42 + 128, 52 + 10, 42 + 256, 52 + 10 + 128}));

    // Tile "1_2" is not the loaded "11_2".
    EXPECT_NE(TileName({1, 2}), TileName({11, 2}));
    EXPECT_FALSE((Tile{1, 2}) == (Tile{11, 2}));
}

TEST(MiniMapGeometry, SizeModesCycleAndUnknownModesAreTheSmallest)
{
    // A request of -1 means the next mode, wrapping from 2 to 0. A request from 0 to 2 is taken as
    // it is, and other values, such as 7 or -5, give mode 0.
    EXPECT_EQ(NextSizeMode(0, -1), 1);
    EXPECT_EQ(NextSizeMode(1, -1), 2);
    EXPECT_EQ(NextSizeMode(2, -1), 0);
    EXPECT_EQ(NextSizeMode(0, 2), 2);
    EXPECT_EQ(NextSizeMode(2, 7), 0);
    EXPECT_EQ(NextSizeMode(2, -5), 0);
}

TEST(MiniMapMarkers, EachCreatureGetsTheMarkerOfItsKindAndRelation)
{
    // Facts that a row leaves out keep their default values, so each row names just what decides
    // its marker. The sighting is passed separately because it belongs to the observer, not to the
    // creature.
    struct Case
    {
        const char* what;
        CreatureFacts facts;
        int sighting;
        Choice expected;
    };
    // Several rows pin down precedence. A party member with the hostile relation 0 still gets the
    // party marker, and a quest mark of 2 replaces NPC icon 9, leaving sprite -1. Prototype kind
    // 13 depends on the sighting: level 1 shows monster 3250 but not 3251, while an ordinary
    // monster shows at level 0.
    const Case cases[] = {
        {"party member", {.kind = Kind::Player, .relation = 0, .inParty = true}, 0, {kPartyMember}},
        {"friendly player", {.kind = Kind::Player, .relation = 1}, 0, {kFriend}},
        {"hidden enemy", {.kind = Kind::Player, .relation = 0, .hidden = true}, 0, {}},
        {"targeted enemy", {.kind = Kind::Player, .relation = 0, .targeted = true}, 0, {kTargeted}},
        {"enemy", {.kind = Kind::Player, .relation = 0}, 0, {kEnemy}},
        {"hostile NPC", {.kind = Kind::Npc, .relation = 0}, 0, {}},
        {"unknown NPC", {.kind = Kind::Npc, .relation = 1}, 0, {kNeutral}},
        {"NPC with a quest", {.kind = Kind::Npc, .hasNpcDefinition = true, .npcIcon = 9, .questMark = 2}, 0, {-1, 2}},
        {"NPC icon", {.kind = Kind::Npc, .hasNpcDefinition = true, .npcIcon = 9}, 0, {9}},
        {"NPC icon outside the sheet", {.kind = Kind::Npc, .hasNpcDefinition = true, .npcIcon = 31}, 0, {}},
        {"negative NPC icon", {.kind = Kind::Npc, .hasNpcDefinition = true, .npcIcon = -1}, 0, {}},
        {"peaceful monster", {.kind = Kind::Monster, .relation = 1}, 0, {kNeutral}},
        {"landmark", {.kind = Kind::Monster, .relation = 0, .prototypeKind = 12}, 0, {kEnemy}},
        {"monster", {.kind = Kind::Monster, .relation = 0}, 0, {kMonster}},
        {"unsighted gathering", {.kind = Kind::Monster, .relation = 0, .prototypeKind = 13, .monsterId = 3251}, 1, {}},
        {"sighted gathering",
         {.kind = Kind::Monster, .relation = 0, .prototypeKind = 13, .monsterId = 3250},
         1,
         {kMonster}},
        {"party summon", {.kind = Kind::Summoned, .partySummon = true}, 0, {kPartyMember}},
        {"other summon", {.kind = Kind::Summoned}, 0, {kFriend}},
        {"allied structure", {.kind = Kind::Structure, .relation = 2}, 0, {kFriend}},
        {"structure", {.kind = Kind::Structure, .relation = 0}, 0, {kMonster}},
        {"siege object", {.kind = Kind::Siege, .relation = 1}, 3, {}},
    };
    for (const Case& c : cases)
    {
        const Choice choice = ChooseMarker(c.facts, c.sighting);
        EXPECT_EQ(choice.sprite, c.expected.sprite) << c.what;
        EXPECT_EQ(choice.questMark, c.expected.questMark) << c.what;
    }
    // The limit for a level is inclusive: level 2 reaches up to 3300 and stops before 3301.
    EXPECT_TRUE(IsSighted(2, 3300));
    EXPECT_FALSE(IsSighted(2, 3301));
    EXPECT_TRUE(IsSighted(3, 1));
}

TEST(MiniMapMarkers, AMarkerLeftOfTheMapIsDroppedAndOneOnTheRightIsCut)
{
    // The right and bottom edges are exclusive. A 7 pixel wide marker at x 235 keeps 239 - 235 = 4
    // columns, one at y 240 keeps 243 - 240 = 3 rows, and one at x 239 has nothing left. At the
    // left and top there is no cutting: a single pixel outside, at x 100 or y 104, drops the whole
    // marker.
    const SheetRect clip{101, 105, 239, 243};
    const SheetRect source = kMarkerSources[kMonster];
    EXPECT_FALSE(ClipMark(kMonster, source, 100, 150, clip));
    EXPECT_FALSE(ClipMark(kMonster, source, 150, 104, clip));
    const auto cut = ClipMark(kMonster, source, 235, 240, clip);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width, 4);
    EXPECT_EQ(cut->height, 3);
    EXPECT_FALSE(ClipMark(kMonster, source, 239, 150, clip));
    const auto whole = ClipMark(kMonster, source, 101, 105, clip);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width, 7);
}

constexpr uint32_t kOwnId = 77;

// The list must not be empty, because the end iterator would then be dereferenced. The result
// refers into the caller's list and is valid as long as that list is unchanged.
const Mark& RightMost(const std::vector<Mark>& marks)
{
    return *std::ranges::max_element(marks, {}, &Mark::x);
}
const Mark& LeftMost(const std::vector<Mark>& marks)
{
    return *std::ranges::min_element(marks, {}, &Mark::x);
}

/// A player in the sample zone with the mini map at the top right of the screen.
class MiniMapWindow : public test::HudTest
{
protected:
    // The order matters: the zone's texture folder is set after the general paths so that it is
    // the one in force, and the own creature is added before it is looked up as the controlled
    // one. The creature manager is registered before the dialog is created and shown. Mode 2 is
    // 140 pixels wide, so x = 800 - 140 puts the map flush with the right edge.
    MiniMapWindow()
    {
        const std::string install = test::SampleInstall();
        savedPaths = GetDataPaths();
        SetDataPaths(install);
        GetDataPaths().WideTexturePath = install + "\\Texture\\WideTexture\\Zone8";
        network.ownCharacterId = kOwnId;
        Add(kOwnId, {100000, 0, 100000});
        creatures.SetControlledCreature(creatures.GetCreature(kOwnId));
        SetCreatureMgr(&creatures);
        map = std::make_unique<CMiniMapDlg>(800 - 140, 0, 2);
        map->Show(true);
    }
    ~MiniMapWindow() override
    {
        // The dialog goes first, while the creature manager is still registered. The data paths
        // are global, so they are restored for the tests that follow.
        map.reset();
        SetCreatureMgr(nullptr);
        GetDataPaths() = savedPaths;
    }

    // Registers both the creature and a character record under the same id, so that lookups in
    // either manager find it.
    void Add(uint32_t id, const CVector3& position)
    {
        creatures.AddCreatureData(id, position);
        auto record = std::make_unique<CharData>();
        record->id = id;
        creatures.GetCharDataMgr().Add(std::move(record));
    }
    void MoveOwn(float x, float z) { creatures.GetCreature(kOwnId)->SetPosition({x, 0, z}); }

    /// Frames with the left button held at window-relative (x, y).
    void HoldLeft(int x, int y, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            SampleInput(map->GetX() + x, map->GetY() + y, {VK_LBUTTON});
            UpdateWindows();
        }
        // Ends with the button up, so that the next hold starts with a fresh press.
        SampleInput(0, 0);
    }

    DataPaths savedPaths;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "test"};
    CCreatureManager creatures;
    std::unique_ptr<CMiniMapDlg> map;
};

TEST_F(MiniMapWindow, TheSizeButtonCyclesTheModesAndMovesTheControls)
{
    map->SetSizeMode(0);
    EXPECT_EQ(map->GetWidth(), 90);
    EXPECT_EQ(map->GetHeight(), 114);
    EXPECT_EQ(map->Find(CMiniMapDlg::Control::Close)->GetX(), 77);
    // Starting from mode 0, three clicks pass through 1 and 2 and return to 0. The button is
    // looked up again for each click because it moves with the frame's width.
    for (const auto& [mode, width, zoomInX] : {std::tuple{1, 114, 97}, {2, 140, 123}, {0, 90, 73}})
    {
        gui.Click(map->GetX() + map->Find(CMiniMapDlg::Control::Size)->GetX() + 4, map->GetY() + 6);
        EXPECT_EQ(map->GetSizeMode(), mode);
        EXPECT_EQ(map->GetWidth(), width);
        EXPECT_EQ(map->Find(CMiniMapDlg::Control::ZoomIn)->GetX(), zoomInX);
    }
    EXPECT_EQ(map->GetZoom(), 256);

    // Each size keeps its one frame: cycling again makes no more sprites.
    const size_t sprites = GetSpriteRegistry().GetCount();
    for (int click = 0; click < 30; ++click)
        map->SetSizeMode(-1);
    EXPECT_EQ(GetSpriteRegistry().GetCount(), sprites);
}

// The chat's layout button shows the same text, so it must not name either window.
TEST_F(MiniMapWindow, TheSizeButtonsTooltipSpeaksOfTheWindowItSitsOn)
{
    const CGUIObject* size = map->Find(CMiniMapDlg::Control::Size);
    gui.MoveTo(map->GetX() + size->GetX() + 4, map->GetY() + 6);
    ASSERT_TRUE(CurrentTooltip());
    EXPECT_EQ(CurrentTooltip()->GetLines(), std::vector<std::string>{"Change the size of this window"});
}

// A map that the player moved to an edge keeps to that edge in every size, and none grows past the screen's edge.
TEST_F(MiniMapWindow, AMapAtTheRightOrBottomEdgeKeepsToItInEverySize)
{
    struct Drag
    {
        const char* where;
        int dx, dy;
        bool right, bottom;
    };
    // The first two drags aim past the screen's edge and rely on the map being held at it; the
    // last one ends clear of the right and bottom edges, where the top left corner has to stay put
    // instead.
    for (const Drag& drag : {Drag{"right edge", 40, 100, true, false}, Drag{"bottom right corner", 40, 600, true, true},
                             Drag{"middle", -300, 200, false, false}})
    {
        // The preceding drag leaves the map in mode 2, whose width of 140 makes this position
        // flush with the right edge again. The grab point is read after the change to mode 1, as
        // resizing can move the map.
        map->SetPosition(800 - 140, 0);
        map->SetSizeMode(1);
        // By the frame's top, away from the buttons, and let go where the snapped map has none.
        const int grabX = map->GetX() + 30;
        const int grabY = map->GetY() + 6;
        gui.Press(grabX, grabY);
        gui.MoveTo(grabX + drag.dx, grabY + drag.dy);
        gui.Release(grabX + drag.dx, grabY + drag.dy);
        const int left = map->GetX();
        const int top = map->GetY();
        // The clicks start from mode 1, so the cycle runs 2, 0, 1, 2 and covers both growing and
        // shrinking.
        for (const int mode : {2, 0, 1, 2})
        {
            gui.Click(map->GetX() + map->Find(CMiniMapDlg::Control::Size)->GetX() + 4, map->GetY() + 6);
            ASSERT_EQ(map->GetSizeMode(), mode) << drag.where;
            const GUIRect box = map->GetRect();
            EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= 800 && box.bottom <= 600)
                << drag.where << ", mode " << mode << ": " << box.left << ", " << box.top << " to " << box.right << ", "
                << box.bottom;
            if (drag.right)
                EXPECT_EQ(box.right, 800) << drag.where << ", mode " << mode;
            else
                EXPECT_EQ(box.left, left) << drag.where << ", mode " << mode;
            if (drag.bottom)
                EXPECT_EQ(box.bottom, 600) << drag.where << ", mode " << mode;
            else
                EXPECT_EQ(box.top, top) << drag.where << ", mode " << mode;
        }
    }
}

TEST_F(MiniMapWindow, HoldingAZoomButtonStepsEveryFrameUpToItsLimit)
{
    // Each held frame changes the zoom by 20: three frames take 256 to 316. The next 20 frames
    // would reach 716 but stop at 512, and 30 frames back down stop at 128. The last step is
    // shortened, from 132 to 128, as the range is not a multiple of 20.
    HoldLeft(123, 132, 3);
    EXPECT_EQ(map->GetZoom(), 316);
    HoldLeft(136, 145, 20);
    EXPECT_EQ(map->GetZoom(), 512);
    HoldLeft(130, 159, 30);
    EXPECT_EQ(map->GetZoom(), 128);
    HoldLeft(130, 160, 2);
    EXPECT_EQ(map->GetZoom(), 128) << "one pixel below the zoom-out button";

    // A hidden map must ignore a hold on the place where its zoom-in button was.
    map->Show(false);
    HoldLeft(123, 132, 3);
    EXPECT_EQ(map->GetZoom(), 128);
}

TEST_F(MiniMapWindow, TilesAreLoadedOnlyWhenThePlayerEntersAnotherTile)
{
    DrawGUI();
    ASSERT_EQ(map->GetLoadedTile(), (Tile{3, 3}));
    const std::string centre = map->GetTileTexture(4).GetName();
    EXPECT_NE(centre.find("3_3.dds"), std::string::npos) << centre;

    // 120000 / 31507 is 3.8, still tile 3. The border to tile 4 lies at 4 * 31507 = 126028, which
    // the next move to 126100 just passes.
    MoveOwn(120000, 100000);
    DrawGUI();
    EXPECT_EQ(map->GetLoadedTile(), (Tile{3, 3}));

    MoveOwn(126100, 100000);
    DrawGUI();
    EXPECT_EQ(map->GetLoadedTile(), (Tile{4, 3}));
    EXPECT_NE(map->GetTileTexture(4).GetName().find("4_3.dds"), std::string::npos);

    // Outside the sample zone every tile falls back to the plain picture, and stays loaded.
    MoveOwn(-200000, -200000);
    DrawGUI();
    EXPECT_EQ(map->GetLoadedTile(), (Tile{-6, -6}));
    EXPECT_NE(map->GetTileTexture(4).GetName().find("hig1.dds"), std::string::npos);

    map->UnloadTiles();
    EXPECT_FALSE(map->GetLoadedTile());
    EXPECT_EQ(map->GetTileTexture(4).GetTexture(), nullptr);
}

TEST_F(MiniMapWindow, MarksFollowTheCreaturesAroundThePlayerInEverySize)
{
    // Across the border of the tiles 3 and 4.
    MoveOwn(31507 * 4 - 1500, 100000);
    Add(0x80000000u | 1001, {31507 * 4 + 2000, 0, 100000 + 3000});
    Add(5, {31507 * 4 - 4000, 0, 100000 - 2000});
    for (const int mode : {0, 1, 2})
    {
        map->SetSizeMode(mode);
        CaptureGUI("minimap_mode" + std::to_string(mode));
        const auto& marks = map->GetLastMarks();
        // Three creatures exist, but the player's own gets no mark in this list.
        ASSERT_EQ(marks.size(), 2u) << mode;
        // 256 pixels per tile: 3500 units to the right is 28 pixels, 2500 to the left 20; larger z is up.
        const int centreX = map->GetX() + map->GetWidth() / 2;
        const int centreY = map->GetY() + map->GetHeight() / 2;
        // Marks are stored by their top left corner, 4 pixels left of and above the creature's
        // point. The whole sum is truncated once at the end; truncating the scaled distance first
        // could differ by a pixel for the creature on the left.
        EXPECT_EQ(RightMost(marks).x, static_cast<int>(centreX + 3500 * 256.0 / 31507 - 4)) << mode;
        EXPECT_EQ(RightMost(marks).y, static_cast<int>(centreY - 3000 * 256.0 / 31507 - 4)) << mode;
        EXPECT_EQ(LeftMost(marks).x, static_cast<int>(centreX - 2500 * 256.0 / 31507 - 4)) << mode;
    }
    map->ZoomOut();
    DrawGUI();
    // One zoom step out makes a tile 236 pixels wide, so the same 3500 units shrink from 28 to 26
    // pixels. The map is still in mode 2 from the loop.
    EXPECT_EQ(RightMost(map->GetLastMarks()).x,
              static_cast<int>(map->GetX() + map->GetWidth() / 2 + 3500 * 236.0 / 31507 - 4));
}
} // namespace

namespace
{
// The world's names and signs pass under the mini map: nothing of them may show through its frame. Inside the ring
// lies the map, whose round edge is the map's own.
TEST_F(MiniMapWindow, ItsFrameHidesWhatLiesBeneathItInEverySize)
{
    for (const int mode : {0, 1, 2})
    {
        map->SetSizeMode(mode);
        const MiniMap::ModeValues& values = MiniMap::Mode(mode);
        const float ring = 0.325f * static_cast<float>(values.maskSize) + 1;
        // The same window is drawn over black and over white. A pixel that differs between the two
        // lets the background through, even when it is only partly transparent.
        const Image overBlack = DrawGUI(0xFF000000);
        const Image overWhite = DrawGUI(0xFFFFFFFF);
        int showing = 0;
        for (int y = 0; y < map->GetHeight(); ++y)
            for (int x = 0; x < map->GetWidth(); ++x)
            {
                // The half pixel measures from the pixel's centre. Squared distances are compared,
                // which spares a square root and gives the same order.
                const float dx = static_cast<float>(x - values.centreX) + 0.5f;
                const float dy = static_cast<float>(y - values.centreY) + 0.5f;
                if (dx * dx + dy * dy < ring * ring)
                    continue;
                const auto at = [&](const Image& image) {
                    return image.At(static_cast<uint32_t>(map->GetX() + x), static_cast<uint32_t>(map->GetY() + y));
                };
                showing += at(overBlack) != at(overWhite);
            }
        EXPECT_EQ(showing, 0) << "size " << mode;
    }
}

TEST_F(MiniMapWindow, PositionsOfAnySizeAreDrawnWithoutOverflow)
{
    // A server's position of metres times 100 may leave the range of a float; the map holds it at a far edge.
    Add(5, {0, 0, 0});
    // Covers a value near the top of the float range, an infinity, and a finite value far beyond
    // what an int can hold.
    for (const float distant : {3.0e38f, -std::numeric_limits<float>::infinity(), 1.0e12f})
    {
        MoveOwn(distant, -distant);
        DrawGUI();
        EXPECT_TRUE(map->GetLoadedTile()) << distant;
        EXPECT_TRUE(map->GetLastMarks().empty()) << "the creature at the origin lies far off the map";
    }
    // Checks the state left by the last position, 1.0e12. The label shows metres, so the held
    // position is about 16.8 million units on each axis, with the signs kept.
    EXPECT_EQ(map->Get<CGUILabel>(CMiniMapDlg::Control::Coordinates).GetText(), "167772, -167772");
}
} // namespace

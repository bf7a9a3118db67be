// A townsman whom a house hides from the eye shows no name and no label to point at; in front of the house he shows
// both.

#include "client/core/GameData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCamera.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/widgets/GUILabel.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
constexpr CreatureId kElder = 0x40000003;

/// The middle of the drawn house nearest to the player, and the reach of its box on the ground.
struct HouseInView
{
    CVector3 middle;
    float reach = 0;
};

/// Of the houses whose middle is on the screen.
std::optional<HouseInView> NearestHouseInView(const CVector3& player)
{
    std::optional<HouseInView> nearest;
    float best = 0;
    test::ForEachWalledHouse([&](const CHouseObject& house, const CVector3& middle) {
        const float distance = Vec3Distance(middle, player);
        CVector3 screen;
        if (!BaseGraphicsLayer::ProjectToScreen(middle, screen) || screen.z < 0 || screen.z > 1 || screen.x < 0 ||
            screen.y < 0 || screen.x > static_cast<float>(BaseGraphicsLayer::GetScreenWidth()) ||
            screen.y > static_cast<float>(BaseGraphicsLayer::GetScreenHeight()))
            return;
        if (!nearest || distance < best)
        {
            const MeshBox& box = house.GetBox();
            best = distance;
            nearest = HouseInView{middle, std::max(box.maximum.x - box.minimum.x, box.maximum.z - box.minimum.z)};
        }
    });
    return nearest;
}

/// Whether the pointer, put through the system on the middle of the townsman's name as it is drawn, or where it would
/// hang when it is not drawn, points him out. The name is not always at its label point: the frame's layout lifts it
/// clear of the labels of nearer creatures, such as the character's own seen from close behind him, and moves it off a
/// window along the screen's top.
bool PointsAtTheLabel(test::CScenario& game, TAVCreature& townsman)
{
    const CGUILabel* name = townsman.GetLabel(1);
    if (OverlayAnchorOf(townsman) && name && name->IsVisible() && !name->GetText().empty())
        game.PointThroughSystem(name->GetX() + name->GetWidth() / 2, name->GetY() + name->GetHeight() / 2);
    else if (const CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(townsman.GetId());
             const std::optional<NameplateRect> plate = record ? PlacedNameplateOf(townsman, *record) : std::nullopt)
        game.PointThroughSystem((plate->left + plate->right) / 2, (plate->top + plate->bottom) / 2);
    else
    {
        const CVector3 position = townsman.GetPosition();
        CVector3 label;
        if (!BaseGraphicsLayer::ProjectToScreen({position.x, position.y + 150, position.z}, label))
            return false;
        game.PointThroughSystem(static_cast<int>(label.x), static_cast<int>(label.y) + 15);
    }
    game.Step(3);
    return GetGameProcess()->targets.nameplateHovered &&
           GetGameProcess()->targets.hover == static_cast<int32_t>(townsman.GetId());
}

TEST(HiddenLabel, ATownsmanBehindAHouseShowsNoNameToPointAtAndInFrontOfItHeDoes)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kElder) != nullptr; }));
    TAVCreature& elder = *GetCreatureMgr().GetCreature(kElder);
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    game.Step(30);
    const std::optional<HouseInView> house = NearestHouseInView(own.GetPosition());
    ASSERT_TRUE(house);

    // The eye looks at the house from the player's side; the elder is put on the line from the eye through it.
    const CVector3 eye = CViewCamera::GetInstance().GetPosition();
    CVector3 along = house->middle - eye;
    along.y = 0;
    along.Normalize();
    const auto standAt = [&](float beyond) { test::SetDownOnTheGround(game, elder, house->middle + along * beyond); };
    const struct
    {
        const char* name;
        float beyond;
        bool shown;
    } places[] = {{"behind the house", house->reach * 0.5f + 250, false},
                  {"in front of the house", -(house->reach * 0.5f + 250), true}};
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.name);
        standAt(place.beyond);
        EXPECT_EQ(OverlayAnchorOf(elder).has_value(), place.shown);
        EXPECT_EQ(PointsAtTheLabel(game, elder), place.shown);
    }
}
} // namespace

namespace
{
/// The sample's inn, in its own space: its front is -z, its front wall's outer face stands at -350 and its door takes
/// the middle 160 units of that wall.
constexpr float kInnFront = -350;

// The walls of a house with rooms stand between its rooms and the square: a townsman in the inn's room shows no name
// to an eye outside, beside the door, nor one on the square to an eye in the room; an eye in the same room sees his,
// off to the side of the character's own.
TEST(HiddenLabel, TheInnsWallsHideTheNamesOfThoseOnTheOtherSideOfThemAndTheRoomHidesNoneInIt)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kElder) != nullptr; }));
    TAVCreature& elder = *GetCreatureMgr().GetCreature(kElder);
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    const CHouseObject* inn = test::FindTheInn();
    ASSERT_NE(inn, nullptr);
    const auto world = [&](const CVector3& local) { return Vec3TransformPoint(local, inn->GetWorldMatrix()); };
    GetCharacterControl().SwitchInterfaceMode();
    ASSERT_TRUE(GetCharacterControl().keyboardInterface);
    // The view's swing behind him ends first; until then it looks from where the swing has brought it.
    ASSERT_TRUE(
        game.StepUntilInLongFrames([] { return GetCharacterControl().GetCamera().mode < CControlCamera::kPath; }));

    const struct
    {
        const char* name;
        CVector3 player;
        CVector3 facing; ///< In the inn's space; the view looks that way from behind him.
        CVector3 townsman;
        bool shown;
    } places[] = {
        {"in the room, seen from the square", {-250, 0, kInnFront - 300}, {0, 0, 1}, {-250, 0, -150}, false},
        {"on the square, seen from the room", {-250, 0, -100}, {0, 0, -1}, {-250, 0, kInnFront - 300}, false},
        {"in the room, seen from the room", {100, 0, -300}, {-1, 0, 0}, {-300, 0, -150}, true},
    };
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.name);
        test::SetDownOnTheGround(game, own, world(place.player));
        CVector3 facing = Vec3TransformNormal(place.facing, inn->GetWorldMatrix());
        GetCharacterControl().TurnPlayerToward(facing);
        test::SetDownOnTheGround(game, elder, world(place.townsman));
        game.Step(10);
        const bool eyeInside = inn->Holds(CViewCamera::GetInstance().GetPosition());
        ASSERT_EQ(eyeInside, place.player.z > kInnFront) << "the eye is not where the case needs it";
        EXPECT_EQ(OverlayAnchorOf(elder).has_value(), place.shown);
        // Tab frees the pinned pointer, and the view stays.
        game.Key(VK_TAB);
        EXPECT_EQ(PointsAtTheLabel(game, elder), place.shown);
        if (HasFailure())
            game.Capture("inn-label");
        game.Key(VK_TAB);
    }
}
} // namespace

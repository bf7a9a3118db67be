// The character's first steps in the world, at the frame rate of a slow machine, as a player makes them.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureAction.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
constexpr uint32_t kWolfCub = 0x80030003;
/// Five frames a second, as the world draws on a loaded machine.
constexpr uint32_t kSlowFrame = 200;

float Apart(const CVector3& a, const CVector3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// Where the creature's middle shows, when in view on open ground between the windows.
std::optional<POINT> OnScreen(uint32_t id)
{
    TAVCreature* creature = GetCreatureMgr().GetCreature(id);
    CVector3 screen;
    if (!creature || !creature->GetModel() ||
        !BaseGraphicsLayer::ProjectToScreen(creature->GetCenterPosition(), screen) || screen.z < 0 || screen.z > 1)
        return std::nullopt;
    if (screen.x < 20 || screen.x > 530 || screen.y < 60 || screen.y > 420)
        return std::nullopt;
    return POINT{static_cast<LONG>(screen.x), static_cast<LONG>(screen.y)};
}

/// A point of the sky above the village, left of the mini map, under which no ground lies.
std::optional<POINT> SkyPoint()
{
    for (int y = 50; y <= 120; y += 10)
        for (int x = 640; x >= 560; x -= 20)
            if (CSceneLayer::PickPosition(x, y).y == CSceneLayer::kNoPosition.y && !CSceneLayer::PickCharacter(x, y))
                return POINT{x, y};
    return std::nullopt;
}

/// Into the world, with the entry's notice gone, and the own character; failures are the test's.
void ReachTheWorld(test::CScenario& game, TAVCreature*& own)
{
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    own = GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId);
    ASSERT_NE(own, nullptr);
}

/// How far apart two facings are, in degrees, the short way round.
float DegreesApart(float a, float b)
{
    const float apart = std::remainder(a - b, 2 * kPi);
    return std::abs(apart) * 180 / kPi;
}

/// Presses the left button over that point and holds it for four seconds, past the three of the hold that starts the
/// run that goes on by itself, then lets go. The press waits out the system's double click, which would not count as
/// one.
void HoldToRun(test::CScenario& game, POINT at)
{
    Sleep(GetDoubleClickTime() + 100);
    game.PointThroughSystem(at.x, at.y);
    test::SendButton(MOUSEEVENTF_LEFTDOWN);
    game.Step(20);
    test::SendButton(MOUSEEVENTF_LEFTUP);
    game.Step(2);
}

// A zone holds its characters still for its first frames while it settles. Counted in frames alone, that took twelve
// seconds at five frames a second: the first click after entering left the character running on the spot.
TEST(WalkScenario, TheFirstClickAfterEnteringTheWorldSetsTheCharacterGoingAtOnceOnASlowMachine)
{
    for (const bool onTheCub : {false, true})
    {
        SCOPED_TRACE(onTheCub ? "a click on the Wolf Cub" : "a click on the ground");
        test::CScenario game({.frameMilliseconds = kSlowFrame});
        TAVCreature* own = nullptr;
        ASSERT_NO_FATAL_FAILURE(ReachTheWorld(game, own));
        // Open ground right of the character, clear of the names and boards of the village.
        std::optional<POINT> at = POINT{620, 330};
        if (onTheCub)
        {
            ASSERT_TRUE(game.StepUntil([&] { return (at = OnScreen(kWolfCub)).has_value(); })) << "no cub in sight";
        }
        const CVector3 start = own->GetPosition();
        const CVector3 cub = GetCreatureMgr().GetCreature(kWolfCub)->GetPosition();
        game.ClickThroughSystem(at->x, at->y);
        ASSERT_TRUE(GetCharacterControl().orders.moving ||
                    GetCharacterControl().GetPlayerControl().attackTarget == static_cast<int32_t>(kWolfCub))
            << "the click gave no order";
        // Two seconds.
        game.Step(10);
        const CVector3 now = own->GetPosition();
        EXPECT_GT(Apart(now, start), 50.0f) << "the character stayed at " << now.x << "," << now.z;
        if (onTheCub)
        {
            EXPECT_LT(Apart(now, GetCreatureMgr().GetCreature(kWolfCub)->GetPosition()), Apart(start, cub))
                << "the character did not run towards the cub";
        }
    }
}

// Over the sky the pick finds no ground and gives its mark for none, a point a billion units away: a click there sent
// the character running out of the village until the next click, and a held one on after it.
TEST(WalkScenario, AClickOnTheSkyOrdersNoRunTowardTheFarOffMark)
{
    test::CScenario game({.frameMilliseconds = kSlowFrame});
    TAVCreature* own = nullptr;
    ASSERT_NO_FATAL_FAILURE(ReachTheWorld(game, own));
    const std::optional<POINT> sky = SkyPoint();
    ASSERT_TRUE(sky.has_value()) << "no sky in sight";
    const CCharacterControl::Orders& orders = GetCharacterControl().orders;

    const CVector3 start = own->GetPosition();
    game.QuickClickThroughSystem(sky->x, sky->y);
    game.Step(10);
    EXPECT_LT(Apart(own->GetPosition(), start), 50.0f) << "a click on the sky ran the character off";
    EXPECT_FALSE(orders.moving);

    // Held past the hold that starts the run, the run goes on where the character faces once it is let go.
    HoldToRun(game, *sky);
    EXPECT_TRUE(orders.moving) << "the held click started no run";
    EXPECT_LT(Apart(orders.destination, own->GetPosition()), 200.0f)
        << "the run heads for " << orders.destination.x << "," << orders.destination.z;
}

// Near the point it runs to the run keeps its direction. With the run that goes on by itself led by the pointer down
// onto the character's feet, he turned about that point, to face it from one side and then the other, frame by frame.
TEST(WalkScenario, NearThePointItRunsToTheRunKeepsItsDirection)
{
    test::CScenario game({.frameMilliseconds = kSlowFrame});
    TAVCreature* own = nullptr;
    ASSERT_NO_FATAL_FAILURE(ReachTheWorld(game, own));

    // Open ground right of the character, as in the first click above.
    HoldToRun(game, POINT{620, 330});
    ASSERT_TRUE(test::CScenario::Game().GetWorldInputFlag()) << "the held button started no run";
    ASSERT_EQ(own->channels.lower, CreatureAction::Run);
    const float runFacing = own->GetDirection();

    float widest = 0;
    for (int frame = 0; frame < 15; ++frame)
    {
        CVector3 feet;
        ASSERT_TRUE(BaseGraphicsLayer::ProjectToScreen(own->GetPosition(), feet) && feet.z > 0 && feet.z < 1);
        game.PointThroughSystem(static_cast<int>(feet.x), static_cast<int>(feet.y));
        widest = std::max(widest, DegreesApart(own->GetDirection(), runFacing));
    }
    EXPECT_LT(widest, 1.0f) << "the character turned about the point he ran to";
}
} // namespace

namespace
{
// Left in the keyboard interface, the world was entered again in it, unannounced, with the pointer free: a click on
// the ground struck at the air before the character instead of walking him there.
TEST(WalkScenario, AfterLeavingInTheKeyboardInterfaceTheNextEntryWalksByClicks)
{
    test::CScenario game;
    TAVCreature* own = nullptr;
    ASSERT_NO_FATAL_FAILURE(ReachTheWorld(game, own));
    game.TapKey(VK_ESCAPE);
    ASSERT_TRUE(game.StepUntil([] { return !test::CScenario::Game().input.mouseInterface; }))
        << "Esc did not switch to the keyboard interface";
    ASSERT_NO_FATAL_FAILURE(game.LeaveForTheCharacterSelect());
    ASSERT_NO_FATAL_FAILURE(game.EnterWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    own = GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(test::CScenario::Game().input.mouseInterface);
    EXPECT_FALSE(GetCharacterControl().keyboardInterface);

    const CVector3 start = own->GetPosition();
    game.ClickThroughSystem(620, 330);
    EXPECT_TRUE(GetCharacterControl().orders.moving) << "the click on the ground gave no order";
    game.Step(30);
    EXPECT_GT(Apart(own->GetPosition(), start), 50.0f) << "the character stayed where he entered";
}
} // namespace

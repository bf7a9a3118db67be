// The character's first steps in the world, at the frame rate of a slow machine, as a player makes them.

#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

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

// A zone holds its characters still for its first frames while it settles. Counted in frames alone, that took twelve
// seconds at five frames a second: the first click after entering left the character running on the spot.
TEST(WalkScenario, TheFirstClickAfterEnteringTheWorldSetsTheCharacterGoingAtOnceOnASlowMachine)
{
    for (const bool onTheCub : {false, true})
    {
        SCOPED_TRACE(onTheCub ? "a click on the Wolf Cub" : "a click on the ground");
        test::CScenario game({.frameMilliseconds = kSlowFrame});
        ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
        ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
        TAVCreature* own = GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId);
        ASSERT_NE(own, nullptr);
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
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    TAVCreature* own = GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId);
    ASSERT_NE(own, nullptr);
    const std::optional<POINT> sky = SkyPoint();
    ASSERT_TRUE(sky.has_value()) << "no sky in sight";
    const CCharacterControl::Orders& orders = GetCharacterControl().orders;

    const CVector3 start = own->GetPosition();
    game.QuickClickThroughSystem(sky->x, sky->y);
    game.Step(10);
    EXPECT_LT(Apart(own->GetPosition(), start), 50.0f) << "a click on the sky ran the character off";
    EXPECT_FALSE(orders.moving);

    // Held past the hold that starts the run, the run goes on where the character faces once it is let go. The press
    // waits out the system's double click, which would not count as one.
    Sleep(GetDoubleClickTime() + 100);
    game.PointThroughSystem(sky->x, sky->y);
    INPUT press{.type = INPUT_MOUSE};
    press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &press, sizeof(press));
    // Four seconds, past the three of the hold.
    game.Step(20);
    press.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &press, sizeof(press));
    game.Step(2);
    EXPECT_TRUE(orders.moving) << "the held click started no run";
    EXPECT_LT(Apart(orders.destination, own->GetPosition()), 200.0f)
        << "the run heads for " << orders.destination.x << "," << orders.destination.z;
}
} // namespace

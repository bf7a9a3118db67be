// Esc switches between the mouse and the keyboard interface, and the switch is announced at the top of the screen.

#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/game/control/CharacterControl.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/client/game/control/scenario/Views.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace
{
/// How long the announcement has played when it is looked at.
constexpr int kFramesShown = 8;

struct Extent
{
    int width = 0;
    int height = 0;
};

/// What the announcement adds to the frame: the frame as drawn, and drawn again with the announcement taken away.
Extent Announcement(test::CScenario& game, const std::string& name)
{
    const Image with = game.Capture(name);
    GetEffectMgr().DeleteScriptEffects();
    const Image without = game.Capture(name + "-without");
    int left = static_cast<int>(with.width), right = -1, top = static_cast<int>(with.height), bottom = -1;
    for (uint32_t y = 0; y < with.height; ++y)
        for (uint32_t x = 0; x < with.width; ++x)
            if (test::PixelsDiffer(with.At(x, y), without.At(x, y)))
            {
                left = std::min(left, static_cast<int>(x));
                right = std::max(right, static_cast<int>(x));
                top = std::min(top, static_cast<int>(y));
                bottom = std::max(bottom, static_cast<int>(y));
            }
    return right < 0 ? Extent{} : Extent{right - left + 1, bottom - top + 1};
}

/// Turns the view and the character of the keyboard interface by moving the pinned pointer sideways.
void TurnByMouse(test::CScenario& game, int pixels)
{
    constexpr int kStep = 12;
    for (int moved = 0; moved < pixels; moved += kStep)
    {
        POINT at{};
        GetCursorPos(&at);
        SetCursorPos(at.x + kStep, at.y);
        game.Step();
    }
}

// The announcement belongs to the screen, not to the world: turned a quarter round, the view changes what lies behind
// it but not its shape. Laid out as though it stood in the world facing the view, it narrowed and leant with the
// view's heading, a white ellipse askew at the top of the screen.
TEST(InterfaceSwitch, TheAnnouncementKeepsItsShapeWhicheverWayTheViewFaces)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    const CControlCamera& camera = GetCharacterControl().GetCamera();

    game.TapKey(VK_ESCAPE);
    ASSERT_TRUE(GetCharacterControl().keyboardInterface);
    game.Step(kFramesShown);
    const Extent ahead = Announcement(game, "interface-switch-ahead");
    ASSERT_GT(ahead.width, 10) << "nothing announced the keyboard interface";

    const float heading = camera.followYaw;
    // A quarter turn at 300 pixels to the radian.
    TurnByMouse(game, 471);
    ASSERT_NEAR(std::abs(std::remainder(camera.followYaw - heading, 2 * std::numbers::pi_v<float>)),
                std::numbers::pi_v<float> / 2, 0.1f);
    game.TapKey(VK_ESCAPE);
    ASSERT_FALSE(GetCharacterControl().keyboardInterface);
    GetEffectMgr().DeleteScriptEffects();
    game.Step(30);
    game.TapKey(VK_ESCAPE);
    ASSERT_TRUE(GetCharacterControl().keyboardInterface);
    game.Step(kFramesShown);
    const Extent turned = Announcement(game, "interface-switch-turned");

    EXPECT_NEAR(turned.width, ahead.width, ahead.width / 5 + 2)
        << "it is " << ahead.width << " by " << ahead.height << " pixels, and " << turned.width << " by "
        << turned.height << " with the view turned";
    EXPECT_NEAR(turned.height, ahead.height, ahead.height / 5 + 2);
}
} // namespace

namespace
{
void RollWheelNotch(test::CScenario& game, int notch)
{
    INPUT input{.type = INPUT_MOUSE};
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = static_cast<DWORD>(notch * WHEEL_DELTA);
    SendInput(1, &input, sizeof(input));
    game.Step(3);
}

// Back in the mouse interface after the glide from the keyboard view, the wheel alone, with the mouse at rest, brings
// the view in and takes it out again on the open square: the eye stands at the wheel's distance from the point it
// looks at, not where the keyboard view left it.
TEST(InterfaceSwitch, BackInTheMouseInterfaceTheWheelAloneMovesTheView)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    game.TapKey(VK_ESCAPE);
    ASSERT_TRUE(GetCharacterControl().keyboardInterface);
    game.Step(30);
    game.TapKey(VK_ESCAPE);
    ASSERT_FALSE(GetCharacterControl().keyboardInterface);
    ASSERT_TRUE(game.StepUntil([&] { return camera.mode == CControlCamera::kOrbit; }))
        << "the view never came to rest behind him";

    // All the way in, then out to three times as far.
    for (const auto& [notches, wanted] : {std::pair{-50, 100.0f}, std::pair{10, 300.0f}})
    {
        for (int notch = 0; notch < std::abs(notches); ++notch)
            RollWheelNotch(game, notches > 0 ? 1 : -1);
        ASSERT_FLOAT_EQ(camera.distance, wanted) << "the wheel did not reach the view's distance";
        const float eyeDistance = Vec3Distance(CViewCamera::GetInstance().GetPosition(), camera.lookAtPoint);
        EXPECT_NEAR(eyeDistance, wanted, 1) << "the wheel set the distance to " << wanted;
    }
}
} // namespace

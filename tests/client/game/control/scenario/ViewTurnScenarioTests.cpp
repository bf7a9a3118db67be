// Turning the view as the help tells the player: with the mouse interface by moving the mouse while the middle button
// or Space is held, with the keyboard interface by moving the mouse alone until Tab frees the pointer.

#include "client/core/GameData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/loading/LoadingScreen.h"
#include "client/ui/chat/ChatDlg.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

namespace
{
constexpr int kFrames = 10;
constexpr int kStep = 12;
/// The turn of kFrames frames of kStep pixels each, at 300 pixels to the radian.
constexpr float kTurn = kFrames * kStep / 300.0f;

/// Moves the system's pointer by (dx, dy) as a mouse does.
void NudgeMouse(int dx, int dy)
{
    INPUT input{.type = INPUT_MOUSE};
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof(input));
}

/// The same in steps between the frames.
void MoveMouse(test::CScenario& game, int dx, int dy)
{
    for (int step = 0; step < kFrames; ++step)
    {
        NudgeMouse(dx / kFrames, dy / kFrames);
        game.Step();
    }
}

/// Moves the system's pointer kStep pixels right of where it is, frame after frame, and gives the change of the angle,
/// the shorter way round.
float TurnOfDrag(test::CScenario& game, const std::function<float()>& value)
{
    const float before = value();
    for (int frame = 0; frame < kFrames; ++frame)
    {
        POINT at{};
        GetCursorPos(&at);
        SetCursorPos(at.x + kStep, at.y);
        game.Step();
    }
    return std::remainder(value() - before, 2 * std::numbers::pi_v<float>);
}

TEST(ViewTurn, TheMouseTurnsTheViewWhileTheHelpSaysItDoes)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    CGameData& data = test::CScenario::Game();
    ASSERT_TRUE(data.input.mouseInterface);
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    const auto yaw = [&] { return camera.yaw; };
    // Over open ground, between the windows at the top and the chat below.
    game.PointThroughSystem(300, 200);
    game.Step(5);

    test::SendButton(MOUSEEVENTF_MIDDLEDOWN);
    game.Step(2);
    EXPECT_NEAR(std::abs(TurnOfDrag(game, yaw)), kTurn, 0.05f) << "the middle button held";
    test::SendButton(MOUSEEVENTF_MIDDLEUP);
    game.Step(2);

    game.HoldKey(VK_SPACE);
    game.Step(2);
    EXPECT_NEAR(std::abs(TurnOfDrag(game, yaw)), kTurn, 0.05f) << "Space held";
    game.ReleaseKey(VK_SPACE);
    game.Step(2);

    game.PointThroughSystem(300, 200);
    test::SendButton(MOUSEEVENTF_RIGHTDOWN);
    game.Step(2);
    EXPECT_EQ(TurnOfDrag(game, yaw), 0.0f) << "the right button aims a skill; it does not turn the view";
    test::SendButton(MOUSEEVENTF_RIGHTUP);
    game.Step(2);
    EXPECT_EQ(TurnOfDrag(game, yaw), 0.0f) << "a pointer that only moves points";

    // W changes to the keyboard interface, where the mouse turns the view and the character with it.
    game.PointThroughSystem(300, 200);
    game.TapKey('W');
    ASSERT_FALSE(data.input.mouseInterface);
    const auto followYaw = [&] { return camera.followYaw; };
    EXPECT_NEAR(std::abs(TurnOfDrag(game, followYaw)), kTurn, 0.05f) << "the keyboard interface";
    // With the middle button held the view turns alone, and swings back behind the character once it is let go.
    const CY3DGeneralChrModel& model = *GetCreatureMgr().GetControlledCreature()->GetModel();
    const float facing = model.GetDirection();
    const float behind = camera.followYaw;
    test::SendButton(MOUSEEVENTF_MIDDLEDOWN);
    game.Step(2);
    EXPECT_NEAR(std::abs(TurnOfDrag(game, followYaw)), kTurn, 0.05f) << "the middle button held";
    EXPECT_FLOAT_EQ(model.GetDirection(), facing) << "the character turned with the view";
    test::SendButton(MOUSEEVENTF_MIDDLEUP);
    game.Step(2);
    EXPECT_NEAR(std::remainder(camera.followYaw - behind, 2 * std::numbers::pi_v<float>), 0.0f, 0.01f)
        << "the view stays turned after the middle button";
    game.TapKey(VK_TAB);
    EXPECT_EQ(data.input.releasedCursor, 1);
    EXPECT_EQ(TurnOfDrag(game, followYaw), 0.0f) << "Tab frees the pointer";
    game.TapKey(VK_TAB);
    EXPECT_NEAR(std::abs(TurnOfDrag(game, followYaw)), kTurn, 0.05f) << "and pins it again";
    game.TapKey(VK_ESCAPE);
    EXPECT_TRUE(data.input.mouseInterface) << "Esc gives control back to the mouse";
}

// With the keyboard interface, Esc gives the pointer back to the view once it has closed the windows, in whatever
// order they were opened and Esc closes them. The inventory, closed first, left the pointer free for the large map
// that Esc closed after it, and then nothing was open and the mouse no longer turned the view.
TEST(ViewTurn, EscClosingTheWindowsPinsThePointerOfTheKeyboardInterfaceAgain)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    CGameData& data = test::CScenario::Game();
    game.PointThroughSystem(300, 200);
    game.TapKey(VK_ESCAPE);
    ASSERT_FALSE(data.input.mouseInterface);
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    const auto followYaw = [&] { return camera.followYaw; };
    ASSERT_NEAR(std::abs(TurnOfDrag(game, followYaw)), kTurn, 0.05f) << "the pointer is pinned at first";

    struct Case
    {
        const char* keys;
        const char* what;
    };
    constexpr Case kCases[] = {
        {"IM", "the inventory, then the large map"},
        {"MI", "the large map, then the inventory"},
        {"IU", "the inventory, then the character window"},
        {"I", "the inventory alone"},
    };
    CGameScene* scene = GetGameScene();
    ASSERT_NE(scene, nullptr);
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        for (const char* key = c.keys; *key; ++key)
            game.TapKey(static_cast<BYTE>(*key));
        ASSERT_TRUE(scene->AnyCursorWindowShown());
        ASSERT_EQ(TurnOfDrag(game, followYaw), 0.0f) << "the inventory frees the pointer";
        game.TapKey(VK_ESCAPE);
        ASSERT_FALSE(scene->AnyCursorWindowShown()) << "Esc closed them all";
        ASSERT_FALSE(data.input.mouseInterface) << "Esc with windows open only closes them";
        EXPECT_NEAR(std::abs(TurnOfDrag(game, followYaw)), kTurn, 0.05f) << "the mouse turns the view again";
    }
}

/// A press on a window is the window's, the middle button's too: dragging the chat by its top bar with the middle
/// button moves the chat with the pointer, as the left button does, and leaves the view as it was.
TEST(ViewTurn, AMiddleButtonDragOnAWindowMovesTheWindowAndNotTheView)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    ASSERT_TRUE(test::CScenario::Game().input.mouseInterface);
    const CGUIWindow* chat = GetGameScene()->GetWindow<CChatDlg>();
    ASSERT_TRUE(chat && chat->IsVisible());
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    const POINT grip{chat->GetX() + chat->GetWidth() / 2, chat->GetY() + 4};
    ASSERT_TRUE(game.PointThroughSystemUntilSeen(grip));
    const POINT chatAt{chat->GetX(), chat->GetY()};
    const float yaw = camera.yaw;
    const float pitch = camera.pitch;
    POINT pointerBefore{};
    GetCursorPos(&pointerBefore);

    test::SendButton(MOUSEEVENTF_MIDDLEDOWN);
    game.Step(2);
    // Left and a little down, away from where a turn of the view pins the pointer, above the chat.
    MoveMouse(game, -8 * kStep, kStep);
    game.Step(2);
    POINT pointerAfter{};
    GetCursorPos(&pointerAfter);
    test::SendButton(MOUSEEVENTF_MIDDLEUP);
    game.Step(2);

    const POINT moved{pointerAfter.x - pointerBefore.x, pointerAfter.y - pointerBefore.y};
    EXPECT_LT(moved.x, 0) << "the pointer went where the mouse took it";
    EXPECT_GT(moved.y, 0) << "the pointer went where the mouse took it";
    EXPECT_EQ(chat->GetX() - chatAt.x, moved.x);
    EXPECT_EQ(chat->GetY() - chatAt.y, moved.y);
    EXPECT_FLOAT_EQ(camera.yaw, yaw);
    EXPECT_FLOAT_EQ(camera.pitch, pitch);
}

/// In keyboard control the frame pins the pointer after it has read the mouse; what the mouse moved in between still
/// turns the view, in the next frame.
TEST(ViewTurn, KeyboardControlTurnsByTheMovementThatCameWhileTheFrameRan)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    CGameData& data = test::CScenario::Game();
    game.PointThroughSystem(300, 200);
    game.TapKey('W');
    ASSERT_FALSE(data.input.mouseInterface);
    game.Step(5);
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    const float before = camera.followYaw;

    game.AfterEachSample([] {
        POINT at{};
        GetCursorPos(&at);
        SetCursorPos(at.x + kStep, at.y);
    });
    game.Step(kFrames);
    game.AfterEachSample({});
    game.Step(2);
    const float turn = std::remainder(camera.followYaw - before, 2 * std::numbers::pi_v<float>);
    EXPECT_NEAR(std::abs(turn), kTurn, 0.05f);
}

/// A turn with the middle button held and the mouse moved sideways only keeps the view's height, wherever the pointer
/// was when the button went down, at every resolution.
TEST(ViewTurn, ALevelTurnKeepsThePitch)
{
    for (const test::ScreenSize screen : {test::ScreenSize{800, 600}, {1024, 768}})
    {
        test::CScenario game({.screen = screen});
        ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
        ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
        const CControlCamera& camera = GetCharacterControl().GetCamera();
        // Over open ground, far from where the turn pins the pointer.
        game.PointThroughSystem(screen.width / 2 + 150, screen.height / 2 + 100);
        game.Step(5);
        const float pitch = camera.pitch;
        const float yaw = camera.yaw;

        test::SendButton(MOUSEEVENTF_MIDDLEDOWN);
        game.Step(2);
        // As a mouse moves the pointer: by steps, between the frames and in them.
        for (int step = 0; step < 3 * kFrames; ++step)
        {
            INPUT input{.type = INPUT_MOUSE};
            input.mi.dx = kStep;
            input.mi.dwFlags = MOUSEEVENTF_MOVE;
            SendInput(1, &input, sizeof(input));
            if (step % 3 == 0)
                game.Step();
        }
        game.Step(2);
        test::SendButton(MOUSEEVENTF_MIDDLEUP);
        game.Step(2);
        EXPECT_GT(std::abs(std::remainder(camera.yaw - yaw, 2 * std::numbers::pi_v<float>)), 0.5f) << screen.width;
        EXPECT_FLOAT_EQ(camera.pitch, pitch) << screen.width << " x " << screen.height;
    }
}

/// A hand that moves the mouse and presses the middle button, or Space, at the end of the move has both come before the
/// frame reads them. The move was the pointer's, over the picture, and not a drag: the view stays as it was until the
/// mouse moves with the button held.
TEST(ViewTurn, TheMoveBeforeThePressTurnsNothing)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    ASSERT_TRUE(test::CScenario::Game().input.mouseInterface);
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    struct Hold
    {
        const char* name;
        std::function<void()> press;
        std::function<void()> release;
    };
    const Hold holds[] = {
        {"the middle button", [] { test::SendButton(MOUSEEVENTF_MIDDLEDOWN); },
         [] { test::SendButton(MOUSEEVENTF_MIDDLEUP); }},
        {"Space", [&game] { game.HoldKey(VK_SPACE); }, [&game] { game.ReleaseKey(VK_SPACE); }},
    };
    for (const Hold& hold : holds)
    {
        // Over open ground, between the windows at the top and the chat below.
        game.PointThroughSystem(300, 200);
        game.Step(5);
        const float yaw = camera.yaw;
        const float pitch = camera.pitch;

        // Down and left across the picture, and the press at once.
        POINT at{};
        GetCursorPos(&at);
        SetCursorPos(at.x - 200, at.y + 150);
        hold.press();
        game.Step(3);
        EXPECT_FLOAT_EQ(camera.yaw, yaw) << hold.name;
        EXPECT_FLOAT_EQ(camera.pitch, pitch) << hold.name;
        EXPECT_NEAR(std::abs(TurnOfDrag(game, [&] { return camera.yaw; })), kTurn, 0.05f)
            << hold.name << ": the drag after the press turns the view";
        hold.release();
        game.Step(2);
    }
}

/// A quick hand moves the mouse at once after the middle button goes down, and on a slow frame the moves come before
/// the frame that reads the press: they are the drag's, and turn the view as far as the same moves made later would.
TEST(ViewTurn, TheMovesRightAfterThePressTurnTheView)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    ASSERT_TRUE(test::CScenario::Game().input.mouseInterface);
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    constexpr int kMoves = 5;
    constexpr int kMove = 20;
    /// How many of the moves come before the frame that reads the press; the others come one to a frame after it.
    for (const int early : {kMoves, 2})
    {
        game.PointThroughSystem(300, 200);
        game.Step(5);
        const float yaw = camera.yaw;

        test::SendButton(MOUSEEVENTF_MIDDLEDOWN);
        for (int move = 0; move < kMoves; ++move)
        {
            if (move >= early)
                game.Step();
            POINT at{};
            GetCursorPos(&at);
            SetCursorPos(at.x + kMove, at.y);
        }
        game.Step(2);
        test::SendButton(MOUSEEVENTF_MIDDLEUP);
        game.Step(2);
        const float turn = std::remainder(camera.yaw - yaw, 2 * std::numbers::pi_v<float>);
        EXPECT_NEAR(std::abs(turn), kMoves * kMove / 300.0f, 0.02f) << early << " moves before the first frame";
    }
}

/// W, or Esc with nothing open, pressed at the end of a mouse move changes to the keyboard interface, whose mouse turns
/// the view and the character. The move came before, over the picture with the pointer free: it turns neither.
TEST(ViewTurn, TheMoveBeforeTheSwitchToKeysTurnsNothing)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    CGameData& data = test::CScenario::Game();
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    const CY3DGeneralChrModel& model = *GetCreatureMgr().GetControlledCreature()->GetModel();
    for (const auto& [key, name] : {std::pair<BYTE, const char*>{'W', "W"}, {VK_ESCAPE, "Esc"}})
    {
        ASSERT_TRUE(data.input.mouseInterface) << name;
        game.PointThroughSystem(300, 200);
        game.Step(5);
        const float yaw = camera.yaw;
        const float secondPitch = camera.secondPitch;
        const float facing = model.GetDirection();

        // Down and left across the picture, and the key at once.
        POINT at{};
        GetCursorPos(&at);
        SetCursorPos(at.x - 200, at.y + 150);
        game.TapKey(key);
        ASSERT_FALSE(data.input.mouseInterface) << name;
        EXPECT_NEAR(std::remainder(camera.yaw - yaw, 2 * std::numbers::pi_v<float>), 0.0f, 1e-5f) << name;
        EXPECT_FLOAT_EQ(camera.secondPitch, secondPitch) << name;
        EXPECT_NEAR(std::remainder(model.GetDirection() - facing, 2 * std::numbers::pi_v<float>), 0.0f, 1e-5f)
            << name << ": the character turned";
        EXPECT_NEAR(std::abs(TurnOfDrag(game, [&] { return camera.followYaw; })), kTurn, 0.05f)
            << name << ": the mouse moved after the switch turns the view";

        game.TapKey(VK_ESCAPE);
        ASSERT_TRUE(game.StepUntil([&] { return camera.mode < CControlCamera::kPath; })) << name;
    }
}

/// Keyboard control pins the pointer at the middle of the screen. Taking it there is no movement of the player's: the
/// view keeps its height and its turn wherever the pointer was when Esc or W switched, and settles above and behind the
/// character, looking down at the point above its feet and ahead.
TEST(ViewTurn, KeyboardControlSettlesBehindAndAboveTheCharacter)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    CGameData& data = test::CScenario::Game();
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    struct Switch
    {
        const char* name;
        BYTE key;
        POINT pointer;
    };
    for (const Switch& road :
         {Switch{"Esc, pointer high", VK_ESCAPE, {400, 110}}, Switch{"W, pointer low and left", 'W', {120, 420}}})
    {
        ASSERT_TRUE(data.input.mouseInterface) << road.name;
        game.PointThroughSystem(road.pointer.x, road.pointer.y);
        game.Step(5);
        const float secondPitch = camera.secondPitch;
        const float yaw = camera.yaw;
        game.TapKey(road.key);
        ASSERT_FALSE(data.input.mouseInterface) << road.name;
        game.Step(10);
        EXPECT_FLOAT_EQ(camera.secondPitch, secondPitch) << road.name;
        EXPECT_NEAR(std::remainder(camera.yaw - yaw, 2 * std::numbers::pi_v<float>), 0.0f, 1e-5f) << road.name;

        ASSERT_TRUE(game.StepUntil([&] { return camera.mode < CControlCamera::kPath; })) << road.name;
        game.Step(2);
        const CY3DGeneralChrModel& model = *GetCreatureMgr().GetControlledCreature()->GetModel();
        const CVector3 feet = model.GetPosition();
        const CVector3 eye = CViewCamera::GetInstance().GetPosition() - feet;
        const float facing = -model.GetDirection() - std::numbers::pi_v<float> / 2;
        const CVector3 ahead{std::cos(facing), 0, std::sin(facing)};
        const float across = std::hypot(eye.x, eye.z);
        EXPECT_NEAR(across, 600 * std::cos(0.3f), 2.0f) << road.name;
        EXPECT_NEAR(eye.y, 150 + 600 * std::sin(0.3f), 2.0f) << road.name;
        EXPECT_NEAR((eye.x * ahead.x + eye.z * ahead.z) / across, -1.0f, 1e-3f)
            << road.name << ": behind the character";
        EXPECT_LT(Vec3Distance(camera.lookAtPoint, feet + CVector3{0, 150, 0}), 0.5f) << road.name;

        game.TapKey(VK_ESCAPE);
        ASSERT_TRUE(game.StepUntil([&] { return camera.mode < CControlCamera::kPath; })) << road.name;
    }
}

/// No frame runs while the world loads, and the frames after it show the loading picture over black: what the pointer
/// moved meanwhile was aimed at no view. The keyboard interface, which a W typed as the world shows chooses, turns the
/// view by the pointer's movement, and must not be turned by that.
TEST(ViewTurn, APointerMovedWhileTheWorldLoadsTurnsNoView)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    CGameData& data = test::CScenario::Game();
    // From the start button up and left towards the middle, with W tapped to walk off as soon as the world shows.
    const auto hand = [&game] {
        NudgeMouse(-2 * kStep, -2 * kStep);
        game.TypeThroughSystem("w");
    };
    ASSERT_NO_FATAL_FAILURE(game.StartWorldEntry(hand));
    const CLoadingScreen* loading = CLoadingScreen::GetInstance();
    ASSERT_NE(loading, nullptr);
    // The hand types a W before every frame until the picture has gone. The frame that takes the first of them is
    // mostly the world's first, now and then a later one; it must come while the picture still shows.
    bool keyboardUnderThePicture = !data.input.mouseInterface;
    for (int frame = 0; frame < 60 && loading->GetLevel() >= 0; ++frame)
    {
        hand();
        game.Step();
        keyboardUnderThePicture = keyboardUnderThePicture || (!data.input.mouseInterface && loading->GetLevel() >= 0);
    }
    ASSERT_LT(loading->GetLevel(), 0) << "the loading picture stayed";
    ASSERT_TRUE(keyboardUnderThePicture)
        << "a W typed as the world showed chose no keyboard interface under its picture";
    ASSERT_FALSE(data.input.mouseInterface);

    const CControlCamera& camera = GetCharacterControl().GetCamera();
    ASSERT_TRUE(game.StepUntil([&] { return camera.mode < CControlCamera::kPath; }));
    game.Step(2);
    const CY3DGeneralChrModel& model = *GetCreatureMgr().GetControlledCreature()->GetModel();
    EXPECT_NEAR(std::remainder(model.GetDirection(), 2 * std::numbers::pi_v<float>), 0.0f, 1e-3f)
        << "the character faces as it entered";
    const CVector3 eye = CViewCamera::GetInstance().GetPosition() - model.GetPosition();
    EXPECT_NEAR(eye.y, 150 + 600 * std::sin(0.3f), 2.0f) << "the view looks down at the character as it settles";
}

/// In keyboard control W walks the way the view looks, after the mouse has turned it too.
TEST(ViewTurn, KeyboardControlWalksWhereTheViewLooks)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    game.PointThroughSystem(300, 200);
    game.TapKey('W');
    ASSERT_FALSE(test::CScenario::Game().input.mouseInterface);
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    ASSERT_TRUE(game.StepUntil([&] { return camera.mode < CControlCamera::kPath; }));
    const CY3DGeneralChrModel& model = *GetCreatureMgr().GetControlledCreature()->GetModel();
    // Heading on the ground, as an angle.
    const auto heading = [](const CVector3& from, const CVector3& to) {
        return std::atan2(to.z - from.z, to.x - from.x);
    };
    const auto viewHeading = [&] { return heading(CViewCamera::GetInstance().GetPosition(), camera.lookAtPoint); };

    for (const int turn : {0, 1, -1})
    {
        MoveMouse(game, turn * 2 * kFrames * kStep, 0);
        game.Step(2);
        const float looking = viewHeading();
        const CVector3 start = model.GetPosition();
        game.HoldKey('W');
        game.Step(20);
        game.ReleaseKey('W');
        game.Step(2);
        const CVector3 end = model.GetPosition();
        ASSERT_GT(Vec3Distance(start, end), 50.0f) << turn;
        EXPECT_NEAR(std::remainder(heading(start, end) - looking, 2 * std::numbers::pi_v<float>), 0.0f, 0.03f) << turn;
        EXPECT_NEAR(std::remainder(viewHeading() - looking, 2 * std::numbers::pi_v<float>), 0.0f, 0.03f)
            << turn << ": the view swung";
    }
}
} // namespace

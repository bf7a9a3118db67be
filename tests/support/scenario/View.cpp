#include "tests/support/scenario/View.h"

#include "client/gui/msgbox/MessageBoxMgr.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace test
{
void ReachWorldAt(CScenario& game, const CVector3& place)
{
    game.Server().State<standin::WorldState>().own = place;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
}

bool TurnTheViewUntil(CScenario& game, int step, const std::function<bool()>& there)
{
    game.PointThroughSystem(400, 200);
    game.Step(5);
    game.HoldKey(VK_SPACE);
    for (int frame = 0; frame < 900 && !there(); ++frame)
    {
        POINT at{};
        GetCursorPos(&at);
        if (at.x + step < 50 || at.x + step > 750)
        {
            // Space up before the pointer goes back to the middle, which would turn the view back.
            game.ReleaseKey(VK_SPACE);
            game.Step(2);
            SetCursorPos(400, at.y);
            game.Step(2);
            game.HoldKey(VK_SPACE);
            game.Step();
            continue;
        }
        SetCursorPos(at.x + step, at.y);
        game.Step();
    }
    game.ReleaseKey(VK_SPACE);
    game.Step(2);
    return there();
}

void BringTheViewNearer(CScenario& game, int notches)
{
    for (int notch = 0; notch < notches; ++notch)
    {
        INPUT input{.type = INPUT_MOUSE};
        input.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA);
        input.mi.dwFlags = MOUSEEVENTF_WHEEL;
        SendInput(1, &input, sizeof(input));
        game.Step(3);
    }
}
} // namespace test

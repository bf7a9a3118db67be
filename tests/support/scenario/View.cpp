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
    // What the turn brings may hold for a frame only: a walking figure at the edge of where it is wanted, which the
    // server's next step takes away. It counts once it still holds a few frames after Space went up; otherwise the turn
    // goes on, for as long as any wait does.
    constexpr int kFramesToLetGo = 2;
    enum class Hand
    {
        Turning,
        LettingGo,
        BackToTheMiddle,
    };
    Hand hand = Hand::LettingGo;
    int framesUp = kFramesToLetGo;
    POINT at{};
    const bool brought = game.StepUntil([&] {
        GetCursorPos(&at);
        if (hand == Hand::Turning)
        {
            const bool atASide = at.x + step < 50 || at.x + step > 750;
            if (!there() && !atASide)
            {
                SetCursorPos(at.x + step, at.y);
                return false;
            }
            // Space up before the pointer goes back to the middle, which would turn the view back.
            game.ReleaseKey(VK_SPACE);
            hand = atASide && !there() ? Hand::BackToTheMiddle : Hand::LettingGo;
            framesUp = 0;
            return false;
        }
        if (++framesUp <= kFramesToLetGo)
            return false;
        if (hand == Hand::BackToTheMiddle)
        {
            SetCursorPos(400, at.y);
            hand = Hand::LettingGo;
            framesUp = 0;
            return false;
        }
        if (there())
            return true;
        game.HoldKey(VK_SPACE);
        hand = Hand::Turning;
        return false;
    });
    if (hand == Hand::Turning)
        game.ReleaseKey(VK_SPACE);
    return brought;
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

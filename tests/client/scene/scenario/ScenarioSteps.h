#pragma once

#include "client/net/protocol/AuthPackets.h"
#include "client/scene/SceneMgr.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/AuthState.h"

namespace test
{
/// The account's own server group skips the choice of a server: the user login follows the account login.
inline void SkipServerChoice(CScenario& game)
{
    const auto lock = game.Server().Lock();
    game.Server().State<standin::AuthState>().homeServer = AuthAccountReply::kDirectLoginGroup;
}

inline int CurrentScene()
{
    return HasSceneMgr() ? GetSceneMgr().GetCurrentIndex() : -1;
}

/// The character select reads the pointer and the buttons where the system has them, so the click is a real one.
inline void ClickWorld(CScenario& game, int x, int y)
{
    POINT at{x, y};
    ClientToScreen(game.App().GetWindow(), &at);
    SetCursorPos(at.x, at.y);
    game.Step();
    for (const DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
    {
        INPUT input{.type = INPUT_MOUSE};
        input.mi.dwFlags = flag;
        SendInput(1, &input, sizeof(input));
        game.Step();
    }
}
} // namespace test

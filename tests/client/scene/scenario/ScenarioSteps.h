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
} // namespace test

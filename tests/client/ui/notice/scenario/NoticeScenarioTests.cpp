#include "client/core/GameData.h"
#include "client/ui/notice/NoticeMgr.h"
#include "client/ui/notice/NoticeView.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
TEST(NoticeScenario, TheScreenNoticesEndWithTheClient)
{
    {
        test::CScenario game;
        ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
        // The entry into the world starts the minute checks of the play time, whose notices come this way.
        EXPECT_GT(test::CScenario::Game().countdowns.playTime, 0);
        game.Say("notice The gates open at dusk.");
        ASSERT_TRUE(game.StepUntil([] { return !GetNoticeView().IsEmpty(); })) << "no notice was drawn";
    }
    // A later client would otherwise draw, or give back, string textures of a font library that has gone.
    EXPECT_TRUE(GetNoticeView().IsEmpty());
    EXPECT_EQ(CNoticeMgr::GetInstance().GetPageCount(), 0u);
}
} // namespace

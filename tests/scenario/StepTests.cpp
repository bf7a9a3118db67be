#include "tests/support/scenario/Scenario.h"
#include "tests/support/windows/ObservedBoxes.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using test::CScenario;

/// A step whose start-up fails ends there with that failure, and none of the steps that it builds on runs on the
/// windows that never came: neither a later step of its own nor one of the steps after it.
TEST(ScenarioSteps, AFailedStartEndsEveryStepThatFollowsIt)
{
    const std::pair<const char*, std::function<void(CScenario&)>> steps[] = {
        {"login", [](CScenario& game) { game.ReachLogin(); }},
        {"server choice", [](CScenario& game) { game.ReachServerChoice(); }},
        {"character select", [](CScenario& game) { game.ReachCharacterSelect(); }},
        {"world", [](CScenario& game) { game.ReachWorld(); }},
    };
    for (const auto& [name, step] : steps)
    {
        const test::CObservedBoxes boxes;
        // Without the launcher's window the client refuses to start.
        CScenario game({.launcherWindow = false});
        testing::TestPartResultArray failures;
        {
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            step(game);
        }
        // The start's own failure comes first, and each step that it ended says so after it.
        ASSERT_GE(failures.size(), 1) << name;
        EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("StartFailure::None"), std::string::npos)
            << name << ": " << failures.GetTestPartResult(0).message();
        for (int failure = 0; failure < failures.size(); ++failure)
            EXPECT_TRUE(failures.GetTestPartResult(failure).fatally_failed())
                << name << ": " << failures.GetTestPartResult(failure).message();
        EXPECT_EQ(game.FrameCount(), 0) << name;
        EXPECT_EQ(boxes.Boxes().size(), 1u) << name;
    }
}
} // namespace

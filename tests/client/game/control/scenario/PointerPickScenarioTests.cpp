#include "client/core/GameData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "common/base/Format.h"
#include "tests/support/scenario/PopupMenu.h"
#include "tests/support/scenario/Scenario.h"
#include "tests/support/scenario/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace
{
constexpr CreatureId kElder = 0x40000003;
constexpr test::ScreenSize kScreens[] = {{800, 600}, {1024, 768}, {1280, 1024}};

POINT Rounded(const CVector3& screen)
{
    return {static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y))};
}

/// Runs frames until the world point's place on the screen has stood still for a frame, and gives that place;
/// nothing when it stays out of sight or moving.
std::optional<POINT> RestingPlace(test::CScenario& game, const std::function<std::optional<CVector3>()>& point)
{
    std::optional<POINT> rested;
    constexpr int kFrames = 200;
    for (int frame = 0; frame < kFrames; ++frame, game.Step())
    {
        const std::optional<CVector3> world = point();
        CVector3 screen;
        if (!world || !BaseGraphicsLayer::ProjectToScreen(*world, screen))
        {
            rested.reset();
            continue;
        }
        const POINT now = Rounded(screen);
        if (rested && rested->x == now.x && rested->y == now.y)
            return now;
        rested = now;
    }
    return std::nullopt;
}

POINT Along(POINT from, POINT to, float share)
{
    return {from.x + static_cast<LONG>(std::lround(static_cast<float>(to.x - from.x) * share)),
            from.y + static_cast<LONG>(std::lround(static_cast<float>(to.y - from.y) * share))};
}

// A townsman grows with the screen's rows; the pointer finds him by the same part of his figure at every resolution.
// With the view brought near, the part by which it finds him at 800 x 600 ends above his feet; a little above that
// end, the pointer shows him and a click opens his menu on the larger screens too.
TEST(PointerPick, TheLowestPartOfATownsmanThatThePointerFindsIsTheSameAtEveryResolution)
{
    float reach = 0; // The share of the way from his waist down to his feet, at 800 x 600.
    for (const test::ScreenSize screen : kScreens)
    {
        SCOPED_TRACE(Format("%d x %d", screen.width, screen.height));
        test::CScenario game({.screen = screen});
        // A few steps from the elder, who stands ahead.
        ASSERT_NO_FATAL_FAILURE(test::ReachWorldAt(game, {1418.0f, 10.0f, 1433.5f}));
        test::BringTheViewNearer(game, 25);
        TAVCreature* elder = GetCreatureMgr().GetCreature(kElder);
        ASSERT_NE(elder, nullptr);
        const std::optional<POINT> feet = RestingPlace(game, [&] { return elder->GetPosition(); });
        const std::optional<POINT> waist = RestingPlace(game, [&] {
            return elder->GetPosition() + CVector3{0, 100, 0};
        });
        ASSERT_TRUE(feet && waist) << "the elder is out of sight, or the camera never rested";

        if (screen.height == 600)
        {
            const int rows = feet->y - waist->y;
            for (int row = 0; row <= rows; ++row)
            {
                const POINT at = Along(*waist, *feet, static_cast<float>(row) / static_cast<float>(rows));
                if (CSceneLayer::PickCharacter(at.x, at.y) != elder->GetModel())
                    break;
                reach = static_cast<float>(row) / static_cast<float>(rows);
            }
            ASSERT_GT(reach, 0.3f) << "the pointer finds him by his body";
            ASSERT_LT(reach, 1.0f) << "the view is too far for the part to end above his feet";
        }
        const POINT at = Along(*waist, *feet, reach * 0.9f);
        CGameProcess* process = GetGameProcess();
        ASSERT_NE(process, nullptr);
        game.PointThroughSystem(at.x, at.y);
        game.Step(2);
        EXPECT_EQ(GetCharacterControl().orders.pointedCreature, static_cast<int32_t>(kElder))
            << "the pointer at " << at.x << "," << at.y << " finds him";
        game.ClickThroughSystem(at.x, at.y);
        for (int frame = 0; frame < 5 && !process->popup.open; ++frame)
            game.Step();
        EXPECT_TRUE(process->popup.open && process->popup.target == static_cast<int32_t>(kElder))
            << "a click there opens his menu";
        game.Capture(Format("pick-townsman-%d", screen.width));
    }
}
} // namespace

namespace
{
/// How the player turns to a townsman: a click on his figure, or the use key with the pointer on him.
enum class Approach
{
    Figure,
    UseKey,
};
constexpr const char* kApproachNames[] = {"figure", "use key"};

// A townsman's menu opens from within his reach. From farther a click on his figure runs there and opens it on
// arrival, while the use key opens nothing and leaves the character where he stands: walk nearer. (His name, just
// over his head, lies on his figure for the pointer, and takes the click as his figure does; a board off his figure
// is the world label tests'.)
TEST(PointerPick, FromAfarATownsmansFigureIsRunToAndOpensHisMenuThereAndTheUseKeyNothing)
{
    for (const Approach approach : {Approach::Figure, Approach::UseKey})
    {
        SCOPED_TRACE(kApproachNames[static_cast<int>(approach)]);
        test::CScenario game({.drawEvery = 5});
        // South of the elder, who stands ahead of the camera, beyond his reach but near enough that his name can be
        // pointed at.
        ASSERT_NO_FATAL_FAILURE(test::ReachWorldAt(game, {1418.0f, 10.0f, 1444.0f}));
        TAVCreature* elder = GetCreatureMgr().GetCreature(kElder);
        ASSERT_NE(elder, nullptr);
        TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
        const auto apart = [&] {
            return std::hypot(elder->GetPosition().x - own.GetPosition().x,
                              elder->GetPosition().z - own.GetPosition().z);
        };
        ASSERT_GT(apart(), 1200.0f);
        // Once the camera rests, his figure at the waist.
        const std::optional<POINT> waist = RestingPlace(game, [&] {
            return elder->GetPosition() + CVector3{0, 80, 0};
        });
        ASSERT_TRUE(waist) << "the elder is out of sight";
        const std::optional<POINT> target = waist;

        CGameProcess* process = GetGameProcess();
        if (approach == Approach::UseKey)
        {
            // The key takes up what lies near first: the pile that the stand-in lays beside the character.
            CGameData& data = test::CScenario::Game();
            ASSERT_TRUE(game.StepUntil([&] { return !data.GetFieldItems().empty(); })) << "no pile was laid";
            game.TapKey('E');
            ASSERT_TRUE(game.StepUntil([&] { return data.GetFieldItems().empty(); }));
            game.PointThroughSystem(target->x, target->y);
            game.Step(2);
            game.TapKey('E');
        }
        else
            game.ClickThroughSystem(target->x, target->y);
        const float before = apart();
        if (approach == Approach::Figure)
        {
            int frames = 0;
            for (; frames < 600 && !process->popup.open; ++frames)
                game.Step();
            EXPECT_TRUE(process->popup.open && process->popup.target == static_cast<int32_t>(kElder))
                << "no menu after " << frames << " frames, " << apart() << " apart";
            EXPECT_LE(apart(), 1000.5f) << "opened from within his reach";
        }
        else
        {
            game.Step(120);
            EXPECT_FALSE(process->popup.open) << "a menu opened from " << before << " apart";
            EXPECT_NEAR(apart(), before, 20.0f) << "the character went toward him";
        }
    }
}
} // namespace

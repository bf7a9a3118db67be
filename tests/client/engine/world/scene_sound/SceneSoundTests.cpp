/*
 * Plays scene sounds through the sound manager and judges them by the left and right levels of a
 * capture. Both tests open a window and a capture, initialise the manager with that window and
 * only then build a world in an inner scope, so that the world is destroyed while the manager
 * still exists.
 */
#include "client/engine/sound/SoundMgr.h"
#include "tests/support/sound/SoundCapture.h"
#include "tests/support/sound/SoundWindow.h"
#include "tests/support/world/TestWorld.h"

namespace
{
TEST(SceneSound, TheHeartbeatPlaysAtLowHealthUntilThereIsNone)
{
    const UniqueWindow window = test::CreateSoundWindow();
    test::CSoundCapture capture;
    ASSERT_TRUE(CSoundMgr::GetInstance().Init({.window = window.get()}));
    {
        test::CTestWorld world({.plants = 0, .terrainGridSize = 3});
        // Silence beforehand shows that the sound heard next comes from the lowered ratio.
        EXPECT_TRUE(capture.WaitForSilence());

        CSceneLayer::PlayerHealthRatio = 0.25f;
        world.Step();
        const auto isHeard = [](const test::Heard& heard) { return heard.left > 0.05 || heard.right > 0.05; };
        EXPECT_TRUE(capture.WaitFor(isHeard));
        // It loops: after the first beat and its pause comes another.
        EXPECT_TRUE(capture.WaitFor([&](const test::Heard& heard) { return !isHeard(heard); }));
        EXPECT_TRUE(capture.WaitFor(isHeard));

        CSceneLayer::PlayerHealthRatio = 0;
        world.Step();
        EXPECT_TRUE(capture.WaitForSilence());
    }
    CSoundMgr::DestroyInstance();
}
} // namespace

TEST(SceneSound, TheVillageIsHeardInZone8AndNothingInTheCharacterSelectZone)
{
    const UniqueWindow window = test::CreateSoundWindow();
    test::CSoundCapture capture;
    ASSERT_TRUE(CSoundMgr::GetInstance().Init({.window = window.get()}));
    {
        test::CTestWorld world({.plants = 0, .terrainGridSize = 3});
        world.EnterZone("Zone8");
        world.MoveTo(test::kSampleVillage + CVector3{0, 300, 0});
        for (int frame = 0; frame < 10; ++frame)
            world.Step();
        EXPECT_TRUE(capture.WaitFor([](const test::Heard& heard) { return heard.left > 0.02 || heard.right > 0.02; }));

        // The village has been heard by now, so silence means that its sound was stopped, not that
        // it never began.
        world.EnterZone("Zone15");
        world.Step();
        EXPECT_TRUE(capture.WaitForSilence());
    }
    CSoundMgr::DestroyInstance();
}

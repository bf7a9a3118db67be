/*
 * Plays motions on figures of the sample install and compares where their bones end up. The
 * fixture owns the models; Runner adds one that already runs, Steps advances them together, and
 * Where reads a bone's world position. Most checks set two or three models side by side that
 * differ in a single setting, so the distance between the same bone on each shows what that
 * setting does.
 */
#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/resource/BackgroundLoader.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"
#include "tools/sample/recipes/character/Figures.h"

#include <gmock/gmock.h>

namespace
{
class SampleMotions : public test::GraphicsTest
{
protected:
    SampleMotions()
    {
        m_loader.Start();
        EXPECT_TRUE(CY3DCharacterModel::_Init(test::SampleInstall("Character\\Data\\"), Device()));
    }

    ~SampleMotions() override
    {
        // The member vector would be destroyed after this body, so the models are dropped here,
        // ahead of ReleaseAll.
        m_models.clear();
        CY3DCharacterModel::ReleaseAll();
    }

    /// A man of the sample, running on both halves of his body.
    CY3DGeneralChrModel& Runner(int transition = 1)
    {
        // The vector holds pointers, so a reference returned earlier stays valid when another
        // model is added.
        auto& model = *m_models.emplace_back(std::make_unique<CY3DGeneralChrModel>());
        EXPECT_TRUE(model.Initialize("PC_MAN.GCMDS"));
        EXPECT_TRUE(model.SetMotionSheet("NO_WEAPON"));
        EXPECT_NE(model.SetMotion("RUN", 0, transition), 0);
        return model;
    }

    void Steps(int count)
    {
        for (int step = 0; step < count; ++step)
            for (const auto& model : m_models)
                model->Step();
        // World positions are brought up to date once, after the last step, so Where sees the
        // final pose and none of those between.
        CY3DTransformNode::UpdateAll();
    }

    static CVector3 Where(const CY3DGeneralChrModel& model, const char* part)
    {
        return model.GetBoneTransform(part)->worldPosition;
    }

    CBackgroundLoader m_loader;
    std::vector<std::unique_ptr<CY3DGeneralChrModel>> m_models;
};
} // namespace

TEST_F(SampleMotions, TheUpperBodyStrikesWhileTheLegsRun)
{
    CY3DGeneralChrModel& running = Runner();
    CY3DGeneralChrModel& striking = Runner();
    Steps(3);
    constexpr uint32_t kUpperBody = 1;
    EXPECT_NE(striking.SetMotion("ATTACK", kUpperBody, 1), 0);
    Steps(10);

    EXPECT_GT((Where(striking, "R_HAND") - Where(running, "R_HAND")).Length(), 30);
    // Both runners started together and took the same steps, so their legs agree unless the strike
    // on half 1 leaks into half 0.
    EXPECT_LT((Where(striking, "R_FOOT") - Where(running, "R_FOOT")).Length(), 1e-3f);
    EXPECT_FALSE(striking.IsMotionEnded(1));
}

TEST_F(SampleMotions, ARunFadesInOverFourFrames)
{
    CY3DGeneralChrModel& faded = Runner(1);
    CY3DGeneralChrModel& cut = Runner(0);
    Steps(3);
    // After three steps the pose is that of frame 2, halfway through a fade of four; after five it
    // is that of frame 4, where the fade is complete.
    EXPECT_GT((Where(faded, "L_FOOT") - Where(cut, "L_FOOT")).Length(), 1);
    Steps(2);
    EXPECT_LT((Where(faded, "L_FOOT") - Where(cut, "L_FOOT")).Length(), 1e-3f);
}

TEST_F(SampleMotions, AnOverlayFadesInOverSixFramesOfTwenty)
{
    auto& waiting = *m_models.emplace_back(std::make_unique<CY3DGeneralChrModel>());
    auto& overlaid = *m_models.emplace_back(std::make_unique<CY3DGeneralChrModel>());
    for (CY3DGeneralChrModel* model : {&waiting, &overlaid})
        ASSERT_TRUE(model->Initialize("PC_MAN.GCMDS"));
    // Started without a transition, so this model shows the pure run that the overlay is measured
    // against.
    CY3DGeneralChrModel& running = Runner(0);
    overlaid.SetOverlayMotion("RUN", 0, 1.0f, 0);

    // The mixer samples the frame that the step before reached, so three steps blend frame 3 at half weight.
    Steps(4);
    const float wait = Where(waiting, "PELVIS").y, run = Where(running, "PELVIS").y;
    // The two heights must differ clearly, or the mean checked next could not be told from either
    // of them.
    ASSERT_GT(std::abs(run - wait), 0.5f * sample::kFigureScale);
    EXPECT_NEAR(Where(overlaid, "PELVIS").y, (wait + run) / 2, 0.01f);
    // Seven steps in all sample frame 6, where the weight reaches 6 / 6 and the overlay hides the
    // waiting pose.
    Steps(3);
    EXPECT_NEAR(Where(overlaid, "PELVIS").y, Where(running, "PELVIS").y, 0.01f);
}

TEST_F(SampleMotions, AFigureOfDirectionZeroFacesMinusZ)
{
    // A creature of direction 0 walks toward -z, so a figure facing that way has its right side at -x.
    CY3DGeneralChrModel& runner = Runner();
    runner.SetDirection(0);
    // Past the blend from the bind pose.
    Steps(30);
    EXPECT_LT(Where(runner, "R_HAND").x, Where(runner, "L_HAND").x);
    // A run leans the chest forward.
    EXPECT_LT(Where(runner, "CHEST").z, Where(runner, "PELVIS").z);
}

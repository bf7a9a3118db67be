/*
 * Places a figure and four horses through the character manager, plays a motion on them and draws
 * the settled picture. The standing and the running picture are saved, then searched for pixels
 * around each character's place on the screen and compared with each other.
 */
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "tests/client/engine/character/SampleCharacters.h"
#include "tools/sample/recipes/character/Figures.h"

#include <gmock/gmock.h>

namespace
{
/// The administrator's figure and a horse, side by side on the sample install's data.
class SampleMounts : public test::SampleCharacters
{
protected:
    SampleMounts() : SampleCharacters({.width = 480, .height = 240}) {}

    CY3DGeneralChrModel* Add(const char* name, float x, float direction)
    {
        CY3DGeneralChrModel* model = Manager().AddCharacter(name, "FACE01", "HAIR01", -1, nullptr, false, 0, 0, 0, 0);
        EXPECT_NE(model, nullptr) << name;
        if (model)
        {
            model->SetPosition(CVector3{x, -90, 560} * sample::kFigureScale);
            model->SetDirection(direction);
        }
        return model;
    }

    // Starts the motion on each model before the first step, so they advance in time with one
    // another; the picture is taken after the steps are done.
    Image PlayAndDraw(const std::vector<CY3DGeneralChrModel*>& models, const char* motion, int steps)
    {
        for (CY3DGeneralChrModel* model : models)
            model->SetMotion(motion);
        for (int step = 0; step < steps; ++step)
            Step();
        return RenderSettled();
    }
};
} // namespace

TEST_F(SampleMounts, TheAdministratorAndTheHorsesStandAndRun)
{
    std::vector<CY3DGeneralChrModel*> models = {Add("PC_GM.GCMDS", -150, 3.1415927f)};
    // The horses share one place at x 120, away from the administrator at x -150.
    for (const char* horse : {"mnt_horse_M.GCMDS", "mnt_horse_W.GCMDS", "mnt_horse_C.GCMDS", "mnt_horse_O.GCMDS"})
        models.push_back(Add(horse, 120, 1.5707964f));

    const Image standing = PlayAndDraw(models, "WAIT", 10);
    test::SavePng("mounts_standing", standing);
    const Image running = PlayAndDraw(models, "RUN", 5);
    test::SavePng("mounts_running", running);

    for (const CharacterEntry& entry : CCharacterMgr::GetEntries())
    {
        // The crop starts 40 columns left of the character, so a smaller screenX would turn
        // negative and wrap in the unsigned cast. ASSERT ends the test before that.
        ASSERT_GT(entry.screenX, 40);
        EXPECT_GT(test::CountOtherPixels(test::Crop(running, static_cast<uint32_t>(entry.screenX - 40), 0, 80, 240), 0),
                  300u);
    }
    // Two motions that left the figures in the same pose would pass the checks above but fail
    // here.
    EXPECT_GT(test::CountChangedPixels(standing, running), 500u);
}

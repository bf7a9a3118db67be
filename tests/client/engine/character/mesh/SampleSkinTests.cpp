/*
 * Runs the sample characters side by side through four levels of detail and judges the pictures.
 * The models load over the first frames; then each level restarts the run, draws a frame, steps on
 * and draws again. Every figure must be visible and must have moved, and the totals of drawn
 * pixels are compared between two levels.
 */
#include "client/engine/character/mesh/SkinMesh.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "tests/client/engine/character/SampleCharacters.h"

#include <gmock/gmock.h>

namespace
{
class SampleSkins : public test::SampleCharacters
{
protected:
    SampleSkins() : SampleCharacters({.width = 640, .height = 240}) {}
};
} // namespace

TEST_F(SampleSkins, RunAtEveryLevelOfDetail)
{
    std::vector<CY3DGeneralChrModel*> models;
    float x = -375;
    for (const char* name : test::kSampleModels)
    {
        CY3DGeneralChrModel* model = Manager().AddCharacter(name, "FACE01", "HAIR01", -1, nullptr, false, 0, 0, 0, 0);
        ASSERT_NE(model, nullptr) << name;
        model->SetPosition({x, -90, 520});
        model->SetDirection(1.5707964f);
        model->SetMotion("RUN");
        models.push_back(model);
        x += 150;
    }

    // The parts and textures load in the background, a few of them finished in each frame.
    for (int frame = 0; frame < 10; ++frame)
    {
        Step();
        RenderModels();
    }

    std::vector<size_t> drawn;
    for (int level = 0; level < 4; ++level)
    {
        // Packs do not loop, so the run starts again for each level.
        for (CY3DGeneralChrModel* model : models)
        {
            model->GetSkin()->SetLevel(level);
            model->SetMotion("RUN");
        }
        Step();
        // Four steps lie between the two pictures; a figure whose skin no longer followed its
        // bones would look the same in both.
        const Image before = RenderModels();
        for (int step = 0; step < 4; ++step)
            Step();
        const Image after = RenderModels();
        test::SavePng("sample-skins-level-" + std::to_string(level), after);

        const std::vector<CharacterEntry>& entries = CCharacterMgr::GetEntries();
        for (size_t i = 0; i < entries.size(); ++i)
        {
            // The crop is 80 wide about the figure's place on the screen: a screenX of 200 gives
            // 160 to 239. Entries are matched to kSampleModels by index, so they must be in the
            // order of creation.
            const auto left = static_cast<uint32_t>(entries[i].screenX - 40);
            const Image figureBefore = test::Crop(before, left, 0, 80, 240);
            const Image figureAfter = test::Crop(after, left, 0, 80, 240);
            EXPECT_GT(test::CountOtherPixels(figureAfter, 0), 200u) << test::kSampleModels[i] << " at level " << level;
            EXPECT_GT(test::CountChangedPixels(figureBefore, figureAfter), 50u)
                << test::kSampleModels[i] << " at level " << level;
        }
        drawn.push_back(test::CountOtherPixels(after, 0));
    }
    // Faces, hair and hands are left out beyond level 1.
    EXPECT_LT(drawn[2], drawn[1]);
}

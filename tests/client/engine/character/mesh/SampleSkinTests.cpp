#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/mesh/SkinMesh.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/resource/BackgroundLoader.h"
#include "common/platform/RenderOption.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"

#include <gmock/gmock.h>

namespace
{
/// Skeleton files and skeleton-key texts, shared-texture and part-texture skins, biped and quadruped.
constexpr const char* kModels[] = {"PC_MAN.GCMDS",     "PC_WOMAN.GCMDS",      "PC_Ormun_A.GCMDS",
                                   "PC_Ormun_B.GCMDS", "NPC_ChrSelect.GCMDS", "MON_Wolf.GCMDS"};

class SampleSkins : public test::GraphicsTest
{
protected:
    SampleSkins() : GraphicsTest({.width = 640, .height = 240})
    {
        m_savedPaths = GetDataPaths();
        m_savedOptions = GetRenderOption();
        SetDataPaths(test::SampleInstall());
        m_loader.Start();
        EXPECT_TRUE(Manager().Init());
    }

    ~SampleSkins() override
    {
        m_loader.Stop();
        CCharacterMgr::DestroyInstance();
        CY3DCharacterModel::ReleaseAll();
        GetDataPaths() = m_savedPaths;
        GetRenderOption() = m_savedOptions;
    }

    static CCharacterMgr& Manager() { return CCharacterMgr::GetInstance(); }

    void Step()
    {
        m_loader.WaitIdle();
        m_loader.FinishLoaded();
        Manager().ClearModelEvents();
        Manager().UpdateEvents();
    }

    CBackgroundLoader m_loader;
    DataPaths m_savedPaths;
    RenderOption m_savedOptions;
};
} // namespace

TEST_F(SampleSkins, RunAtEveryLevelOfDetail)
{
    std::vector<CY3DGeneralChrModel*> models;
    float x = -375;
    for (const char* name : kModels)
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
        RenderFrame([&] { Manager().RenderModels(Device()); });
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
        const Image before = RenderFrame([&] { Manager().RenderModels(Device()); });
        for (int step = 0; step < 4; ++step)
            Step();
        const Image after = RenderFrame([&] { Manager().RenderModels(Device()); });
        test::SavePng("sample-skins-level-" + std::to_string(level), after);

        const std::vector<CharacterEntry>& entries = CCharacterMgr::GetEntries();
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const auto left = static_cast<uint32_t>(entries[i].screenX - 40);
            const Image figureBefore = test::Crop(before, left, 0, 80, 240);
            const Image figureAfter = test::Crop(after, left, 0, 80, 240);
            EXPECT_GT(test::CountOtherPixels(figureAfter, 0), 200u) << kModels[i] << " at level " << level;
            EXPECT_GT(test::CountChangedPixels(figureBefore, figureAfter), 50u) << kModels[i] << " at level " << level;
        }
        drawn.push_back(test::CountOtherPixels(after, 0));
    }
    // Faces, hair and hands are left out beyond level 1.
    EXPECT_LT(drawn[2], drawn[1]);
}

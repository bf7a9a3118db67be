#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/resource/BackgroundLoader.h"
#include "common/platform/RenderOption.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"

#include <gmock/gmock.h>

namespace
{
/// The administrator's figure and a horse, side by side on the sample install's data.
class SampleMounts : public test::GraphicsTest
{
protected:
    SampleMounts() : GraphicsTest({.width = 480, .height = 240})
    {
        m_savedPaths = GetDataPaths();
        m_savedOptions = GetRenderOption();
        SetDataPaths(test::SampleInstall());
        m_loader.Start();
        EXPECT_TRUE(Manager().Init());
    }

    ~SampleMounts() override
    {
        m_loader.Stop();
        CCharacterMgr::DestroyInstance();
        CY3DCharacterModel::ReleaseAll();
        GetDataPaths() = m_savedPaths;
        GetRenderOption() = m_savedOptions;
    }

    static CCharacterMgr& Manager() { return CCharacterMgr::GetInstance(); }

    CY3DGeneralChrModel* Add(const char* name, float x, float direction)
    {
        CY3DGeneralChrModel* model = Manager().AddCharacter(name, "FACE01", "HAIR01", -1, nullptr, false, 0, 0, 0, 0);
        EXPECT_NE(model, nullptr) << name;
        if (model)
        {
            model->SetPosition({x, -90, 560});
            model->SetDirection(direction);
        }
        return model;
    }

    Image PlayAndDraw(const std::vector<CY3DGeneralChrModel*>& models, const char* motion, int steps)
    {
        for (CY3DGeneralChrModel* model : models)
            model->SetMotion(motion);
        for (int step = 0; step < steps; ++step)
        {
            m_loader.WaitIdle();
            m_loader.FinishLoaded();
            Manager().ClearModelEvents();
            Manager().UpdateEvents();
        }
        for (int i = 0; i < 5; ++i)
        {
            m_loader.WaitIdle();
            m_loader.FinishLoaded();
            RenderFrame([&] { Manager().RenderModels(Device()); });
        }
        return RenderFrame([&] { Manager().RenderModels(Device()); });
    }

private:
    CBackgroundLoader m_loader;
    DataPaths m_savedPaths;
    RenderOption m_savedOptions;
};
} // namespace

TEST_F(SampleMounts, TheAdministratorAndTheHorsesStandAndRun)
{
    std::vector<CY3DGeneralChrModel*> models = {Add("PC_GM.GCMDS", -150, 3.1415927f)};
    for (const char* horse : {"mnt_horse_M.GCMDS", "mnt_horse_W.GCMDS", "mnt_horse_C.GCMDS", "mnt_horse_O.GCMDS"})
        models.push_back(Add(horse, 120, 1.5707964f));

    const Image standing = PlayAndDraw(models, "WAIT", 10);
    test::SavePng("mounts_standing", standing);
    const Image running = PlayAndDraw(models, "RUN", 5);
    test::SavePng("mounts_running", running);

    for (const CharacterEntry& entry : CCharacterMgr::GetEntries())
    {
        ASSERT_GT(entry.screenX, 40);
        EXPECT_GT(test::CountOtherPixels(test::Crop(running, static_cast<uint32_t>(entry.screenX - 40), 0, 80, 240), 0),
                  300u);
    }
    EXPECT_GT(test::CountChangedPixels(standing, running), 500u);
}

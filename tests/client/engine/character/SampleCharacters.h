#pragma once

#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/resource/BackgroundLoader.h"
#include "common/platform/RenderOption.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"

namespace test
{
/// Skeleton files and skeleton-key texts, shared-texture and part-texture skins, biped and quadruped.
inline constexpr const char* kSampleModels[] = {"PC_MAN.GCMDS",     "PC_WOMAN.GCMDS",      "PC_Ormun_A.GCMDS",
                                                "PC_Ormun_B.GCMDS", "NPC_ChrSelect.GCMDS", "MON_Wolf.GCMDS"};

/// The character manager on the sample install's data, with the loader that reads the files its models ask for.
/// Puts the data paths and the render options back as it found them.
class SampleCharacters : public GraphicsTest
{
protected:
    explicit SampleCharacters(const DeviceOptions& options = {}) : GraphicsTest(options)
    {
        m_savedPaths = GetDataPaths();
        m_savedOptions = GetRenderOption();
        SetDataPaths(SampleInstall());
        m_loader.Start();
        EXPECT_TRUE(Manager().Init());
    }

    ~SampleCharacters() override
    {
        m_loader.Stop();
        CCharacterMgr::DestroyInstance();
        CY3DCharacterModel::ReleaseAll();
        GetDataPaths() = m_savedPaths;
        GetRenderOption() = m_savedOptions;
    }

    static CCharacterMgr& Manager() { return CCharacterMgr::GetInstance(); }

    /// Every file asked for so far, read and finished.
    void FinishLoading()
    {
        m_loader.WaitIdle();
        m_loader.FinishLoaded();
    }

    /// One frame of the manager's models and events, once the files asked for have loaded.
    void Step()
    {
        FinishLoading();
        Manager().ClearModelEvents();
        Manager().UpdateEvents();
    }

    /// A frame of the manager's models.
    Image RenderModels()
    {
        return RenderFrame([&] { Manager().RenderModels(Device()); });
    }

    /// A frame of the manager's models once the pictures that the first frames ask for have loaded.
    Image RenderSettled()
    {
        for (int i = 0; i < 5; ++i)
        {
            FinishLoading();
            RenderModels();
        }
        return RenderModels();
    }

private:
    CBackgroundLoader m_loader;
    DataPaths m_savedPaths;
    RenderOption m_savedOptions;
};
} // namespace test

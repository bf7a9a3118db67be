#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/sound/SoundMgr.h"
#include "tests/support/character/StickFigure.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/sound/SoundCapture.h"
#include "tests/support/sound/SoundWindow.h"
#include "tools/sample/writers/SoundWriter.h"
#include "tools/sample/writers/Synthesiser.h"

#include <gmock/gmock.h>

namespace
{
/// The stick figure with a footstep that sounds a long tone, and a sound device to hear it.
class EventSounds : public test::GraphicsTest
{
protected:
    EventSounds()
    {
        m_figures.WriteFootstep(sample::WriteWave(sample::Tone(440, 1.5f)));
        DataPaths& paths = GetDataPaths();
        m_savedPaths = paths;
        paths.CharacterDataPath = m_figures.DataFolder();
        paths.SoundPath = m_figures.SoundFolder();
        EXPECT_TRUE(CSoundMgr::GetInstance().Init({.window = m_window.get()}));
        EXPECT_TRUE(CCharacterMgr::GetInstance().Init());
    }

    ~EventSounds() override
    {
        CCharacterMgr::DestroyInstance();
        CY3DCharacterModel::ReleaseAll();
        CSoundMgr::DestroyInstance();
        GetDataPaths() = m_savedPaths;
    }

    /// A figure that far east of the listener takes its footstep, the fourth step of its "HIT".
    void StepAt(float distance)
    {
        CCharacterMgr& manager = CCharacterMgr::GetInstance();
        CY3DGeneralChrModel* model =
            manager.AddCharacter("Stick.GCMDS", "FACE_A", "HAIR_A", -1, nullptr, false, 0, 0, 0, 0);
        model->SetPosition({distance, 0, 1.5f});
        model->SetMotion("HIT");
        for (int step = 0; step < 4; ++step)
        {
            manager.ClearModelEvents();
            manager.UpdateEvents();
        }
        manager.RemoveCharacter(model);
    }

    test::CStickFigureFolder m_figures;
    UniqueWindow m_window = test::CreateSoundWindow();
    test::CSoundCapture m_capture;

private:
    DataPaths m_savedPaths;
};

double Level(const test::Heard& heard)
{
    return std::max(heard.left, heard.right);
}

/// Listens until a tone of 440 Hz has come and gone, and gives its loudest level.
double PeakOfTone(test::CSoundCapture& capture)
{
    double peak = 0;
    EXPECT_TRUE(capture.WaitFor([&](const test::Heard& heard) {
        const bool isTone = heard.pitch > 420 && heard.pitch < 460 && Level(heard) > 0.005;
        if (isTone)
            peak = std::max(peak, Level(heard));
        return peak > 0 && !isTone;
    }));
    return peak;
}
} // namespace

TEST_F(EventSounds, AFootstepSoundsFullWithin400AndFallsSilentBeyond2000)
{
    // Within the minimum distance the sound has its full level; with the default minimum of 1 it would be a few
    // thousandths of that. Levels farther in are not compared: under load the capture tears holes into the sound.
    StepAt(300);
    EXPECT_GT(PeakOfTone(m_capture), 0.05);
    // A hole torn into the near tone can end the wait above while its rest still plays: let it fade first.
    EXPECT_TRUE(m_capture.WaitForSilence());

    // Beyond the maximum distance nothing is heard in the time that the tone would play.
    StepAt(2500);
    bool heardFar = false;
    int quietChunks = 0;
    EXPECT_TRUE(m_capture.WaitFor([&](const test::Heard& heard) {
        heardFar = Level(heard) > 0.005;
        return heardFar || ++quietChunks == 20;
    }));
    EXPECT_FALSE(heardFar);
}

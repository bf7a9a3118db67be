/*
 * Gives each test an opened sound manager, a window, a recorder of the output and a folder for
 * files. SetUp opens the device, and the destructor removes the managers so that the next test
 * starts with new ones.
 */
#pragma once

#include "client/engine/sound/AmbienceMgr.h"
#include "client/engine/sound/BgmMgr.h"
#include "client/engine/sound/EventMusic.h"
#include "client/engine/sound/SoundMgr.h"
#include "tests/support/Environment.h"
#include "tests/support/sound/SoundCapture.h"
#include "tests/support/sound/SoundWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/support/windows/ObservedBoxes.h"
#include "tools/sample/writers/SoundWriter.h"

#include <gmock/gmock.h>

/// An open sound device and a folder for the test's sounds.
class SoundFixture : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Manager().Init({.window = m_window.get()})); }

    ~SoundFixture() override
    {
        // The three managers that play through CSoundMgr go before it. The window and the folder
        // are members and so outlive them all.
        CAmbienceMgr::DestroyInstance();
        CBgmMgr::DestroyInstance();
        CEventMusic::DestroyInstance();
        CSoundMgr::DestroyInstance();
    }

    static CSoundMgr& Manager() { return CSoundMgr::GetInstance(); }

    /// Gives the file's path.
    std::string Write(std::string_view name, const sample::Clip& clip)
    {
        // The name alone decides the format: what does not end in .ogg, such as a.mnd, becomes a
        // wave file.
        return m_folder.Write(name, name.ends_with(".ogg") ? sample::WriteOgg(clip) : sample::WriteWave(clip));
    }

    test::CTempFolder m_folder;
    UniqueWindow m_window = test::CreateSoundWindow();
    test::CSoundCapture m_capture;
};

/*
 * Plays generated clips through the sound manager and listens to what reaches the device. Plain,
 * placed and streamed sounds are requested by path, and the tests check pitch, sides, level,
 * caching and the boxes shown on failure. The last test takes the audio devices away to see that
 * requests then give null and that the manager still shuts down.
 */
#include "tests/client/engine/sound/SoundFixture.h"

#include <mmdeviceapi.h>

using namespace sample;
using namespace testing;
using test::Heard;

namespace
{
using Sounds = SoundFixture;

/// While one lives, the system's list of audio devices cannot be had.
class CNoAudioDevices : public IClassFactory
{
public:
    // Registers this object as the in-process factory of the device enumerator, so that creating
    // one ends in CreateInstance below and fails. COM must be initialised first.
    CNoAudioDevices()
    {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        CoRegisterClassObject(__uuidof(MMDeviceEnumerator), this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie);
    }

    ~CNoAudioDevices()
    {
        // The reverse order of the constructor: the registration must go while COM is still up.
        CoRevokeClassObject(m_cookie);
        CoUninitialize();
    }

    HRESULT WINAPI QueryInterface(REFIID id, void** object) override
    {
        *object = id == IID_IUnknown || id == IID_IClassFactory ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }

    // The object lives as long as its scope, so the counts mean nothing.
    ULONG WINAPI AddRef() override { return 1; }
    ULONG WINAPI Release() override { return 1; }
    HRESULT WINAPI CreateInstance(IUnknown*, REFIID, void**) override { return E_FAIL; }
    HRESULT WINAPI LockServer(BOOL) override { return S_OK; }

private:
    DWORD m_cookie = 0;
};

bool IsOnTheLeft(const Heard& heard)
{
    // The lower bound keeps near silence, where the ratio says little, from passing as a side.
    return heard.left > 0.1 && heard.left > 3 * heard.right;
}

bool IsOnTheRight(const Heard& heard)
{
    return IsOnTheLeft({heard.pitch, heard.right, heard.left});
}
} // namespace

TEST_F(Sounds, ReachTheDeviceWithTheirPitchSidesAndLevel)
{
    const std::string path = Write("a.mnd", Stereo(Tone(440, 1), Scale(Tone(440, 1), 0.5f)));
    CSound* sound = Manager().GetSound(path, 1);
    ASSERT_TRUE(sound);
    sound->SetLooping(true);
    sound->Play();
    EXPECT_TRUE(m_capture.WaitFor({440, 0.5, 0.25}));

    // The manager's volume and the sound's level multiply: 0.5 * 0.5 * 0.4 = 0.1 on the left, and
    // half of that on the right.
    Manager().SetVolume(0.5f);
    sound->SetLevel(0.4f);
    sound->Play();
    EXPECT_TRUE(m_capture.WaitFor({440, 0.1, 0.05}));

    sound->Stop();
    EXPECT_FALSE(sound->IsSoundPlaying());
    EXPECT_TRUE(m_capture.WaitForSilence());
    // Asking again gives the same object from the cache, but with its level back at 1 instead of
    // 0.4.
    EXPECT_EQ(Manager().GetSound(path, 1), sound);
    EXPECT_EQ(sound->GetLevel(), 1);
}

TEST_F(Sounds, OverlapThemselvesAndEndUnlessLooping)
{
    // Whichever way two plays are out of step, the steady part of this sound adds up.
    const Clip steady{1, std::vector<float>(Clip::kSampleRate, 0.2f)};
    CSound* sound = Manager().GetSound(Write("a.wav", Join({steady, steady})), 2);
    sound->Play();
    sound->Play();
    // One play holds 0.2 and two together 0.4, so 0.38 is out of reach for one. A steady signal
    // has sqrt(2) times the RMS of a sine with the same peak, hence the factor.
    EXPECT_TRUE(m_capture.WaitFor([](const Heard& heard) { return heard.left > 0.38 * std::sqrt(2); }));
    EXPECT_TRUE(test::WaitUntil([&] { return !sound->IsSoundPlaying(); }));
}

TEST_F(Sounds, NamesWithOneKeyShareASound)
{
    CSound* first = Manager().GetSound(Write("aba.wav", Tone(440, 0.1f)), 1);
    ASSERT_TRUE(first);
    // From aba to b`b the letters change by +1, -2 and +1. Their sum stays 292, and their sum
    // weighted by place stays 584. The second file does not exist, so the sound can only come from
    // the cache.
    EXPECT_EQ(Manager().GetSound(m_folder.Path("b`b.wav"), 1), first);
}

TEST_F(Sounds, FollowTheirPlaceAndTheListener)
{
    CSound3D* sound = Manager().GetSound3D(Write("a.wav", Tone(440, 1)), 2);
    ASSERT_TRUE(sound);
    sound->SetLooping(true);
    sound->Play();
    sound->SetMinDistance(1000);
    sound->SetMaxDistance(2000);
    // Set after Play, so this also shows that a playing sound follows its place.
    sound->SetPosition({-500, 0, 0});
    EXPECT_TRUE(m_capture.WaitFor(IsOnTheLeft));

    // The listener turns round, which swaps left and right without a move.
    Manager().GetListener().SetOrientation(-kAxisZ, kAxisY);
    EXPECT_TRUE(m_capture.WaitFor(IsOnTheRight));

    // The listener passes the sound, which is now 400 to the other side of it. As it still looks
    // backwards, the sound is heard on the left again.
    Manager().GetListener().SetPosition({-900, 0, 0});
    EXPECT_TRUE(m_capture.WaitFor(IsOnTheLeft));

    // Ahead of the next play this still moves the first one. The second is muted, because Wine plays a buffer that was
    // never placed in the centre at its full level, wherever the listener is.
    sound->SetPosition({-1300, 0, 0});
    sound->SetLevel(0);
    sound->Play();
    EXPECT_TRUE(m_capture.WaitFor(IsOnTheRight));

    // 2700 away from the sound, beyond its maximum distance of 2000.
    Manager().GetListener().SetPosition({-4000, 0, 0});
    EXPECT_TRUE(m_capture.WaitForSilence());
}

TEST_F(Sounds, ThatCannotBeLoadedAreReportedAndNull)
{
    const test::CObservedBoxes boxes;
    const Clip stereo = Stereo(Tone(440, 0.1f), Tone(440, 0.1f));
    const std::string missing = m_folder.Path("missing.wav");
    const std::string damaged = m_folder.Write("damaged.ogg", "OggS and nothing more");
    Bytes noChannels = WriteWave(stereo);
    // The low byte of the channel count in the wave header, which turns 2 channels into 0.
    noChannels[22] = 0;

    EXPECT_FALSE(Manager().GetSound(missing, 1));
    EXPECT_FALSE(Manager().GetSound(m_folder.Write("none.wav", noChannels), 1));
    EXPECT_FALSE(Manager().GetSound3D(Write("stereo.wav", stereo), 1));
    EXPECT_FALSE(Manager().GetStreamingSound(missing));
    EXPECT_FALSE(Manager().GetStreamingSound(damaged));
    EXPECT_FALSE(Manager().GetStreamingSound3D(Write("stereo.ogg", stereo)));
    // Six requests fail but only four show a box: the wave without channels and the missing stream
    // give null silently.
    EXPECT_THAT(
        boxes.Boxes(),
        ElementsAre(FieldsAre("해당 파일을 열수가 없습니다. : " + missing + " \n CSound::Create", "사운드에러", _, _),
                    FieldsAre("3DSound Only Acquire One Channel", "Sound::Create", _, _),
                    FieldsAre("해당파일을 열수가 없습니다. : " + damaged + " \n COggLoader::Open", "사운드에러", _, _),
                    FieldsAre("3DSound Only Acquire One Channel", "CStreamingSound::Create", _, _)));
}

TEST_F(Sounds, WithoutADeviceRequestsGiveNullAndShutdownReturns)
{
    const test::CObservedBoxes boxes;
    // SetUp has opened the device already, so it must be closed before the devices are hidden.
    Manager().Shutdown();
    const CNoAudioDevices noDevices;
    // Without a window Init stops at its own check; with one it gets as far as DirectSound. Each
    // failure shows its own box.
    EXPECT_FALSE(Manager().Init({}));
    EXPECT_FALSE(Manager().Init({.window = m_window.get()}));

    // Both files are valid, so the null results below come from the absent device alone.
    const std::string wave = Write("a.wav", Tone(440, 0.1f));
    const std::string ogg = Write("a.ogg", Tone(440, 0.1f));
    EXPECT_FALSE(Manager().GetSound(wave, 1));
    EXPECT_FALSE(Manager().GetSound3D(wave, 1));
    EXPECT_FALSE(Manager().GetStreamingSound(ogg));
    EXPECT_FALSE(Manager().GetStreamingSound3D(ogg));
    Manager().GetListener().SetPosition({1, 2, 3});
    // Destroys the manager while the devices are still hidden. The fixture's destructor calls this
    // once more.
    CSoundMgr::DestroyInstance();
    EXPECT_THAT(boxes.Texts(), ElementsAre("Not Init hWnd!!", "Failed to initialize DirectSound. \n CSoundMgr::Init"));
}

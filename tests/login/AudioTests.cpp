/*
 * Tests the launcher's sound: Ogg files presented as wave streams, the DirectMusic loader that
 * caches segments, and the manager that hands out buffers for music and effects. The manager is a
 * single instance shared by all tests, so each test initialises it where needed and the fixture
 * shuts it down afterwards. Some results are observed from outside, by capturing the sound that
 * plays or by listing the process's named threads.
 */
#include "common/base/ManualClock.h"
#include "common/platform/Handles.h"
#include "common/platform/WideText.h"
#include "login/audio/AudioMgr.h"
#include "login/audio/OggWaveStream.h"
#include "login/audio/SoundError.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"
#include "tests/support/sound/SoundCapture.h"
#include "tests/support/sound/SoundWindow.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/SoundWriter.h"

#include <gmock/gmock.h>
#include <set>
#include <tlhelp32.h>

using namespace sample;
using test::Hex;
using test::ToHex;

namespace
{
class LauncherAudio : public testing::Test
{
protected:
    LauncherAudio() { CoInitialize(nullptr); }

    ~LauncherAudio() override
    {
        // Cached segments are let go first, then the manager's devices, and COM ends only after
        // both.
        m_loader->ReleaseCachedObjects();
        m_audio.Shutdown();
        CoUninitialize();
    }

    static Bytes Read(IStream& stream, ULONG count)
    {
        Bytes bytes(count);
        // count goes in as the number wanted and comes out as the number read, so a read at the
        // end of the stream yields fewer bytes.
        EXPECT_EQ(stream.Read(bytes.data(), count, &count), S_OK);
        bytes.resize(count);
        return bytes;
    }

    // Returns the new position from the start, so a move of 0 from the end gives the stream's
    // size.
    static uint64_t Seek(IStream& stream, int64_t move, DWORD origin)
    {
        ULARGE_INTEGER position{};
        EXPECT_EQ(stream.Seek({.QuadPart = move}, origin, &position), S_OK);
        return position.QuadPart;
    }

    /// The names of this process's threads that have one: the sound system names those it starts for a device.
    static std::multiset<std::string> NamedThreads()
    {
        using Describe = HRESULT(WINAPI*)(HANDLE, PWSTR*);
        // Looked up at run time, because not every system has the function. Without it no thread
        // counts as named.
        const auto describe = reinterpret_cast<Describe>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetThreadDescription")));
        // This snapshot lists the threads of the whole system whatever process is given, hence the
        // check of the owner below.
        const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
        THREADENTRY32 entry{.dwSize = sizeof entry};
        std::multiset<std::string> names;
        for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry))
        {
            const UniqueHandle thread(entry.th32OwnerProcessID == GetCurrentProcessId()
                                          ? OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID)
                                          : nullptr);
            PWSTR name = nullptr;
            if (thread && describe && SUCCEEDED(describe(thread.get(), &name)) && name)
            {
                // A thread without a name yields an empty string, not an error.
                if (*name)
                    names.insert(ToNarrow(name));
                LocalFree(name);
            }
        }
        return names;
    }

    // Turns a SoundError into its text for comparison. Any other exception passes through and
    // fails the test.
    template <typename Work>
    static std::string ErrorOf(Work work)
    try
    {
        work();
        return "(none)";
    }
    catch (const SoundError& error)
    {
        return error.what();
    }

    // Declared before m_ogg, whose file is written into this folder.
    test::CTempFolder m_folder;
    /// One second of 22050 Hz stereo.
    const std::string m_ogg = m_folder.Write("tune.OGG", WriteOgg(Stereo(Tone(440, 1), Tone(660, 1))));
    const ComPtr<CDMOggLoader> m_loader = MakeCom<CDMOggLoader>();
    const UniqueWindow m_window = test::CreateSoundWindow();
    CAudioMgr& m_audio = CAudioMgr::GetInstance();
};
} // namespace

TEST_F(LauncherAudio, AnOggFileReadsAsAWaveFileFromAnyByte)
{
    const auto stream = MakeCom<COggWaveStream>(m_ogg, *m_loader);
    // More than the stream holds, so this reads all of it.
    const Bytes whole = Read(*stream, 100000);
    // A header of 44 bytes, then 22050 frames of two 16-bit samples: 22050 * 4 = 88200.
    ASSERT_EQ(whole.size(), 44u + 88200);
    // Numbers are little-endian: AC580100 is 88236, the 88200 bytes of sound and the 36 of header
    // that follow this field.
    EXPECT_EQ(ToHex(ByteView(whole).first(44)),
              ToHex(Hex("'RIFF' AC580100 'WAVEfmt ' 10000000 0100 0200 22560000 88580100 0400 1000 'data' 88580100")));
    EXPECT_EQ(Seek(*stream, 0, STREAM_SEEK_END), whole.size());

    // 40 begins in the header and runs into the sound, 0 goes backwards, 5001 falls inside a
    // frame, and 88243 leaves a single byte of the 88244.
    for (const int start : {40, 0, 5001, 88243})
    {
        EXPECT_EQ(Seek(*stream, start, STREAM_SEEK_SET), uint64_t(start));
        Bytes read = Read(*stream, 7);
        ComPtr<IStream> clone;
        ASSERT_EQ(stream->Clone(clone.Put()), S_OK);
        // The clone must go on where the original stands, so 7 and 93 bytes join to the 100
        // compared below.
        std::ranges::copy(Read(*clone, 93), std::back_inserter(read));
        EXPECT_EQ(ToHex(read), ToHex(ByteView(whole).subspan(start, std::min<size_t>(100, whole.size() - start))))
            << start;
    }
}

TEST_F(LauncherAudio, TheLoaderMakesASegmentOnceAndKeepsItUntilReleased)
{
    // The pointer stays empty when loading fails.
    const auto load = [&](const std::string& name) {
        ComPtr<IDirectMusicSegment8> segment;
        m_loader->LoadObjectFromFile(GUID_NULL, GUID_NULL, ToWide(name).data(), segment.PutVoid());
        return segment;
    };
    m_loader->SetSearchDirectory(GUID_NULL, ToWide(m_folder.Path()).data(), FALSE);

    const auto segment = load("tune.OGG");
    ASSERT_TRUE(segment);
    MUSIC_TIME length = 0;
    segment->GetLength(&length);
    // One second at 120 beats a minute is two quarter notes of 768 ticks each.
    EXPECT_EQ(length, 1536);
    EXPECT_TRUE(load("tune.OGG") == segment);
    m_loader->ReleaseObjectByUnknown(segment.Get());
    // The first segment is still held here, so a new one cannot happen to get the same address.
    EXPECT_FALSE(load("tune.OGG") == segment);
    EXPECT_FALSE(load("missing.ogg"));
}

TEST_F(LauncherAudio, MusicGoesThroughDirectMusic)
{
    m_audio.Init(m_window.get(), DSSCL_PRIORITY);
    // The music flag, not the file's type, is what selects DirectMusic here.
    CAudioBuffer& music = m_audio.GetBuffer(m_ogg, {.music = true});
    EXPECT_EQ(music.GetType(), CAudioBuffer::Type::Music);
    EXPECT_EQ(music.Play(true), 0);
    EXPECT_NO_THROW(music.StopAll());
}

TEST_F(LauncherAudio, ShutdownClosesTheSoundDevicesThatMusicAndSoundsOpened)
{
    // The first start also makes what the sound system keeps for the rest of the process.
    m_audio.Init(m_window.get(), DSSCL_PRIORITY);
    m_audio.Shutdown();
    // The baseline: the names that remain while no device is open.
    const std::multiset<std::string> idle = NamedThreads();

    // The second round shows that the manager can start again after a shutdown.
    for (int round = 0; round < 2; ++round)
    {
        m_audio.Init(m_window.get(), DSSCL_PRIORITY);
        m_audio.GetBuffer(m_ogg, {.music = true}).Play(true);
        m_audio.GetBuffer(m_folder.Write("a.wav", WriteWave(Tone(440, 1))), {}).Play(true);
        // The device's threads start anew, which they do not when the start before left the device open.
        EXPECT_NE(NamedThreads(), idle) << round;
        m_audio.Shutdown();
        // Threads may take a moment to end after Shutdown, so the list is polled.
        EXPECT_TRUE(test::WaitUntil([&] { return NamedThreads() == idle; }))
            << round << ": " << testing::PrintToString(NamedThreads()) << " instead of "
            << testing::PrintToString(idle);
    }
}

TEST_F(LauncherAudio, SoundsPlayOnFreeCopiesAndStop)
{
    m_audio.Init(m_window.get(), DSSCL_PRIORITY);
    test::CSoundCapture capture;
    // The name ends in .mnd, but the content is an ordinary wave file.
    CAudioBuffer& sound = m_audio.GetBuffer(m_folder.Write("a.mnd", WriteWave(Tone(440, 1))),
                                            {.copies = 2, .flags = DSBCAPS_GLOBALFOCUS});
    // Play returns the index of the copy it started. With two copies that gives 0, then 1, then -1
    // once both are busy.
    EXPECT_EQ(sound.Play(true), 0);
    EXPECT_TRUE(capture.WaitFor({440, 0.5, 0.5}));
    EXPECT_EQ(sound.Play(true), 1);
    EXPECT_EQ(sound.Play(true), -1);
    sound.StopAll();
    EXPECT_TRUE(capture.WaitForSilence());
    EXPECT_TRUE(sound.IsStopped());
}

TEST_F(LauncherAudio, TheEleventhIdleSoundIsDropped)
{
    m_audio.Init(m_window.get(), DSSCL_PRIORITY);
    // Stands in for the real time, so that the sounds can grow old without waiting.
    CManualClock clock;
    std::vector<std::string> names;
    for (int index = 0; index < 11; ++index)
    {
        names.push_back(m_folder.Write(std::to_string(index) + ".wav", WriteWave(Tone(440, 0.1f))));
        m_audio.GetBuffer(names.back(), {});
        // With its file gone, a sound can be had only while the manager still keeps it.
        RemoveFile(names.back());
    }
    clock.Advance(5001);
    // Asking for one more buffer gives the manager the occasion to drop what has been idle.
    m_audio.GetBuffer(m_ogg, {});

    // Only one that was dropped has to be read again.
    EXPECT_EQ(std::ranges::count_if(
                  names, [&](const auto& name) { return ErrorOf([&] { m_audio.GetBuffer(name, {}); }) != "(none)"; }),
              1);
}

TEST_F(LauncherAudio, BadFilesSayWhatIsWrong)
{
    const std::string rubbish = m_folder.Write("x.ogg", "rubbish");
    // The type is judged by the name before the file is opened, so a missing file without an
    // extension gets this message.
    EXPECT_EQ(ErrorOf([] { CreateAudioFile("tune"); }), "Unknown file type : tune");
    EXPECT_EQ(ErrorOf([] { CreateAudioFile("no.ogg"); }), "Cannot open OGG File : no.ogg");
    EXPECT_EQ(ErrorOf([&] { CreateAudioFile(rubbish); }), "OGG Error : OV_ENOTVORVIS : " + rubbish);
    // Failing HRESULT values have their top bit set and so begin with 8 in hexadecimal; the
    // remaining digits are left open.
    EXPECT_THAT(ErrorOf([] { CreateAudioFile("no.wav"); }),
                testing::StartsWith("Cannot open wave file : no.wav, ErrorCode : 0x8"));
}

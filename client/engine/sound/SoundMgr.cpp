/*
 * Opens the DirectSound device, serves cached sounds by file name, and runs the thread that keeps
 * the streams filled and the listener current. A request goes through a cache, whose load callback
 * creates the sound with this manager; the sound then calls back for its buffer and its
 * attenuation. The list of playing streams is shared with the thread under m_streamLock. A null
 * m_device marks the silent state.
 */
#include "client/engine/sound/SoundMgr.h"

#include "client/engine/sound/format/Volume.h"
#include "common/platform/SystemBox.h"

#include <algorithm>

namespace
{
constexpr DWORD kPassIntervalMs = 50;
// Twelve passes of 50 ms make 600 ms between refills, less than the 1.5 seconds that one refill
// may write.
constexpr uint32_t kPassesPerRefill = 12;
constexpr char kDeviceErrorCaption[] = "DirectSound Device Error";

template <typename Sound, typename... Args>
std::unique_ptr<Sound> Load(CSoundMgr& manager, const Args&... args)
{
    auto sound = std::make_unique<Sound>(manager);
    // A sound whose Create fails is destroyed here, and the cache stores no null, so the next
    // request tries the file again.
    return sound->Create(args...) ? std::move(sound) : nullptr;
}

template <typename Sound>
Sound* AtFullLevel(Sound* sound)
{
    if (!sound)
        return nullptr;
    // SetLevel waits for the next play, while SetVolume also changes a stream that is already
    // playing.
    if constexpr (std::is_base_of_v<CSound, Sound>)
        sound->SetLevel(1);
    else
        sound->SetVolume(1);
    return sound;
}
} // namespace

CSoundMgr::~CSoundMgr()
{
    Shutdown();
}

bool CSoundMgr::Init(const CSoundInitDesc& settings)
{
    Shutdown();
    m_volume = 1;
    m_settings = settings;
    if (!settings.window)
    {
        ShowSystemBox("Not Init hWnd!!", "CSoundMgr::Init");
        return false;
    }

    m_stopEvent.reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    if (!m_stopEvent || !OpenDevice())
    {
        m_device.Reset();
        return false;
    }

    m_listener.Create(*m_device, settings.useEax);
    // Started last, since it uses the event and the listener at once.
    m_thread = std::thread(&CSoundMgr::StreamThreadProc, this);
    return true;
}

bool CSoundMgr::OpenDevice()
{
    if (!CheckSoundCall(DirectSoundCreate8(nullptr, m_device.Put(), nullptr),
                        "Failed to initialize DirectSound. \n CSoundMgr::Init", kDeviceErrorCaption) ||
        !CheckSoundCall(m_device->SetCooperativeLevel(m_settings.window, DSSCL_EXCLUSIVE),
                        "Failed to set the DirectSound cooperative levels. \n CSoundMgr::Init", kDeviceErrorCaption) ||
        !CheckSoundCall(CreatePrimaryBuffer(), "Failed to create DirectSound buffer. \n CSoundMgr::Init",
                        kDeviceErrorCaption))
        return false;

    DSCAPS caps{};
    caps.dwSize = sizeof caps;
    CheckSoundCall(m_device->GetCaps(&caps), "Failed to initialize sound driver. \n CSoundMgr::Init",
                   kDeviceErrorCaption);
    return true;
}

HRESULT CSoundMgr::CreatePrimaryBuffer()
{
    const auto primary = CreatePrimarySoundBuffer(*m_device, 0);
    const WAVEFORMATEX format = ToWaveFormat(m_settings.primaryFormat);
    return primary ? primary->SetFormat(&format) : E_FAIL;
}

void CSoundMgr::Shutdown()
{
    // The thread walks the streams and commits the listener, so it must end before either is
    // released.
    if (m_thread.joinable())
    {
        SetEvent(m_stopEvent.get());
        m_thread.join();
    }
    m_sounds.Clear();
    m_sounds3D.Clear();
    m_streams.Clear();
    m_streams3D.Clear();
    m_listener.Release();
    m_device.Reset();
}

CSound* CSoundMgr::GetSound(const std::string& fileName, size_t bufferCount)
{
    const auto load = [&] { return Load<CSound>(*this, fileName, bufferCount); };
    return m_device ? AtFullLevel(m_sounds.Request(fileName, m_settings.soundCap, load)) : nullptr;
}

CSound3D* CSoundMgr::GetSound3D(const std::string& fileName, size_t bufferCount)
{
    const auto load = [&] { return Load<CSound3D>(*this, fileName, bufferCount); };
    return m_device ? AtFullLevel(m_sounds3D.Request(fileName, m_settings.sound3DCap, load)) : nullptr;
}

CStreamingSound* CSoundMgr::GetStreamingSound(const std::string& fileName)
{
    // Streams gain no life from a request, so an idle one goes at the first purge that finds the
    // cache above its cap. With a cap of 10 an eleventh stream is still loaded, and the next
    // request deletes idle ones down to 10.
    const auto load = [&] { return Load<CStreamingSound>(*this, fileName); };
    return m_device ? AtFullLevel(m_streams.Request(fileName, m_settings.streamCap, load)) : nullptr;
}

CStreamingSound3D* CSoundMgr::GetStreamingSound3D(const std::string& fileName)
{
    const auto load = [&] { return Load<CStreamingSound3D>(*this, fileName); };
    return m_device ? AtFullLevel(m_streams3D.Request(fileName, m_settings.streamCap, load)) : nullptr;
}

bool CSoundMgr::IsStreamPlaying(std::string_view fileName) const
{
    const CStreamingSound* stream = FindStreamingSound(fileName);
    return stream && stream->IsSoundPlaying();
}

ComPtr<IDirectSoundBuffer> CSoundMgr::CreateBuffer(DWORD flags, bool is3D, const PcmFormat& format, uint64_t size)
{
    // Without the mute flag a 3D sound would merely stop fading at its maximum distance.
    flags |= DSBCAPS_CTRLVOLUME | (is3D ? DSBCAPS_CTRL3D | DSBCAPS_MUTE3DATMAXDISTANCE : 0);
    return CreateSecondarySoundBuffer(*m_device, flags, format, size, is3D ? m_settings.algorithm3D : GUID_NULL);
}

LONG CSoundMgr::AttenuationOf(float level) const
{
    // Each factor is clamped before the product, so a master volume out of range cannot offset a
    // low level; 0.5 and 0.5 give 0.25.
    return LinearToDecibels(ClampLevel(level) * ClampLevel(m_volume));
}

void CSoundMgr::AddPlayingStream(CStreamingSound& stream)
{
    // A stopped stream stays listed until the next refill pass, so one that is played again may be
    // here already.
    if (std::ranges::find(m_playingStreams, &stream) == m_playingStreams.end())
        m_playingStreams.push_back(&stream);
}

void CSoundMgr::RemovePlayingStream(CStreamingSound& stream)
{
    std::erase(m_playingStreams, &stream);
}

void CSoundMgr::StreamThreadProc()
{
    // The wait is both timer and stop signal: any result but a timeout ends the loop. Refills fall
    // on passes 1, 13, 25 and so on.
    for (uint32_t pass = 0; WaitForSingleObject(m_stopEvent.get(), kPassIntervalMs) == WAIT_TIMEOUT; ++pass)
    {
        if (pass % kPassesPerRefill == 1)
            UpdateStreams();
        m_listener.Commit();
    }
}

void CSoundMgr::UpdateStreams()
{
    const std::lock_guard lock(m_streamLock);
    for (CStreamingSound* stream : m_playingStreams)
        stream->Update();

    // Those that do not play have just been rewound, and need no more care.
    std::erase_if(m_playingStreams, [](const CStreamingSound* stream) { return !stream->IsSoundPlaying(); });
}

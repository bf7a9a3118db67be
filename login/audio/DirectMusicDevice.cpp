/*
 * Starts a DirectMusic performance with one loader for wave files and one for Ogg files, and winds
 * it down in a fixed order. The constructor throws at the first step that fails. By then m_closer
 * exists, so its destructor runs even though the device's own would not. It is declared last and
 * therefore destroyed first, while the loaders, the listener and the performance can still be
 * used.
 */
#include "login/audio/DirectMusicDevice.h"

#include "login/audio/AudioFile.h"
#include "login/audio/SoundError.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr DWORD kPositionalPathChannels = 64;
constexpr DWORD kChannelsPerGroup = 16;

/// Every port that some channel of the performance plays through, each once.
std::vector<ComPtr<IDirectMusicPort>> PortsOf(IDirectMusicPerformance8& performance, DWORD channels)
{
    std::vector<ComPtr<IDirectMusicPort>> ports;
    // One look for each group of 16 channels is enough, as a group shares its port: 128 channels
    // take 8 lookups, at 0, 16 and so on up to 112.
    for (DWORD channel = 0; channel < channels; channel += kChannelsPerGroup)
    {
        ComPtr<IDirectMusicPort> port;
        // Groups without a port are passed over.
        if (SUCCEEDED(performance.PChannelInfo(channel, port.Put(), nullptr, nullptr)) && port &&
            std::ranges::none_of(ports, [&](const auto& known) { return known.Get() == port.Get(); }))
            ports.push_back(std::move(port));
    }
    return ports;
}
} // namespace

// m_channels is at least 64, since a positional path asks for that many: 32 would become 64, while
// 128 stays. InitAudio still gets the number as passed.
CDirectMusicDevice::CDirectMusicDevice(HWND window, DWORD channels)
    : m_channels(std::max(channels, kPositionalPathChannels)), m_oggLoader(MakeCom<CDMOggLoader>())
{
    CheckSound(
        CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8, m_loader.PutVoid()),
        "DirectMusic WavLoader Creation Error!! ErrorCode : 0x%x");
    CheckSound(m_oggLoader->Init(), "DirectMusic OggLoader Creation Error!! ErrorCode : 0x%x");
    CheckSound(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC, IID_IDirectMusicPerformance8,
                                m_performance.PutVoid()),
               "DirectMusic Performance Creation Error!! ErrorCode : 0x%x");
    CheckSound(m_performance->InitAudio(nullptr, nullptr, window, DMUS_APATH_SHARED_STEREOPLUSREVERB, channels,
                                        DMUS_AUDIOF_ALL, nullptr),
               "InitAudio Failed!! ErrorCode : 0x%x");
    CreateListenerPath();
}

CDirectMusicDevice::Closer::~Closer()
{
    // The Ogg loader is made in the initialiser list and so needs no null check. The performance
    // does, as the constructor may have thrown before creating it.
    device.m_oggLoader->ReleaseCachedObjects();
    device.m_loader.Reset();
    device.m_listener.Reset();
    if (device.m_performance)
    {
        IDirectMusicPerformance8& performance = *device.m_performance;
        performance.Stop(nullptr, nullptr, 0, 0);
        // The sound device stays open, and its stream plays on until the process ends, while anything still holds it:
        // the default audio path's buffers and the active ports do, and not every DirectMusic lets go of them when it
        // closes down. So they are let go of here.
        performance.SetDefaultAudioPath(nullptr);
        for (const auto& port : PortsOf(performance, device.m_channels))
            port->Activate(FALSE);
        performance.CloseDown();
    }
}

// The listener belongs to the primary buffer, which is reached here through an audio path. The
// path is let go of on return and only the listener is kept.
void CDirectMusicDevice::CreateListenerPath()
{
    const auto path =
        CreatePositionalPath("DirectMusic CreateStandardAudioPath(3D AudioPath) Failed!! ErrorCode : 0x%x");
    CheckSound(path->GetObjectInPath(0, DMUS_PATH_PRIMARY_BUFFER, 0, GUID_NULL, 0, IID_IDirectSound3DListener,
                                     m_listener.PutVoid()),
               "DirectMusic GetObjectInPath(Primary Buffer) Failed!! ErrorCode : 0x%x");
}

ComPtr<IDirectMusicAudioPath> CDirectMusicDevice::CreatePositionalPath(std::string_view failure) const
{
    ComPtr<IDirectMusicAudioPath> path;
    // TRUE activates the path at once, so callers get one that is ready to play.
    CheckSound(m_performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_3D, kPositionalPathChannels, TRUE, path.Put()),
               failure);
    return path;
}

IDirectMusicLoader8& CDirectMusicDevice::LoaderFor(std::string_view fileName) const
{
    return IsWaveFileName(fileName) ? *m_loader : *m_oggLoader;
}

#include "login/audio/DirectMusicDevice.h"

#include "login/audio/AudioFile.h"
#include "login/audio/SoundError.h"

namespace
{
constexpr DWORD kPositionalPathChannels = 64;
}

CDirectMusicDevice::CDirectMusicDevice(HWND window, DWORD channels) : m_oggLoader(MakeCom<CDMOggLoader>())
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
    device.m_oggLoader->ReleaseCachedObjects();
    device.m_loader.Reset();
    device.m_listener.Reset();
    if (device.m_performance)
    {
        device.m_performance->Stop(nullptr, nullptr, 0, 0);
        device.m_performance->CloseDown();
    }
}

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
    CheckSound(m_performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_3D, kPositionalPathChannels, TRUE, path.Put()),
               failure);
    return path;
}

IDirectMusicLoader8& CDirectMusicDevice::LoaderFor(std::string_view fileName) const
{
    return IsWaveFileName(fileName) ? *m_loader : *m_oggLoader;
}

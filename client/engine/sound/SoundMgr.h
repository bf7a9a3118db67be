#pragma once

#include "client/engine/sound/Listener.h"
#include "client/engine/sound/Sound3D.h"
#include "client/engine/sound/SoundCache.h"
#include "client/engine/sound/StreamingSound3D.h"
#include "common/base/SingleInstance.h"
#include "common/platform/Handles.h"

#include <mutex>
#include <thread>
#include <vector>

/// The defaults are the game's settings.
struct CSoundInitDesc
{
    HWND window = nullptr;
    bool useEax = false;
    GUID algorithm3D = DS3DALG_NO_VIRTUALIZATION;
    PcmFormat primaryFormat = {.channels = 2, .sampleRate = 22050, .bitsPerSample = 16};
    size_t soundCap = 5;
    size_t sound3DCap = 20;
    size_t streamCap = 10; ///< For plain and for positional streams, each.
};

/// Owns the sound device, every sound, and the thread that refills the streams and moves the listener.
///
/// A pointer that it hands out is good until the next request of the same kind; to use a sound later, ask again by
/// name. Without a device every request gives null. For the main thread, unless stated otherwise.
class CSoundMgr : public CSingleInstance<CSoundMgr>
{
public:
    ~CSoundMgr();

    /// Tells the player of a failure, after which the game can go on in silence.
    bool Init(const CSoundInitDesc& settings);
    void Shutdown();

    // Each gives the cached sound of the file or loads it, with its level set to 1. Null when it cannot be loaded.
    // `bufferCount` is how often a newly loaded sound can overlap itself.
    CSound* GetSound(const std::string& fileName, size_t bufferCount);
    CSound3D* GetSound3D(const std::string& fileName, size_t bufferCount);
    CStreamingSound* GetStreamingSound(const std::string& fileName);
    CStreamingSound3D* GetStreamingSound3D(const std::string& fileName);

    // For look-ups in every frame: these load nothing, purge nothing and leave the level alone.
    CStreamingSound* FindStreamingSound(std::string_view fileName) const { return m_streams.Find(fileName); }
    CStreamingSound3D* FindStreamingSound3D(std::string_view fileName) const { return m_streams3D.Find(fileName); }
    bool IsStreamPlaying(std::string_view fileName) const;
    /// The sounds and the streams held, flat and 3D.
    size_t GetCachedCount() const
    {
        return m_sounds.Count() + m_sounds3D.Count() + m_streams.Count() + m_streams3D.Count();
    }

    /// Deletes every flat sound that is not playing, so that what the manager holds no longer depends on which sounds
    /// were asked for last; each loads again when it is asked for. Returns how many play on.
    size_t ForgetIdleSounds() { return m_sounds.ForgetIdle(); }

    void StopAllStreams() { m_streams.StopAll(); }
    void StopAll3DStreams() { m_streams3D.StopAll(); }

    /// The master volume, 0 to 1. It reaches each sound the next time that sound's volume is applied.
    void SetVolume(float volume) { m_volume = volume; }
    float GetVolume() const { return m_volume; }

    /// Without a device it takes its settings and does nothing.
    CListener& GetListener() { return m_listener; }

    /// The refill pass that the manager's thread runs about every 600 ms over the playing streams. It takes the
    /// streams' lock, so any thread may run it.
    void UpdateStreams();

private:
    friend class CSound;
    friend class CStreamingSound;

    static constexpr int kSoundLifePerRequest = 50;

    bool OpenDevice();
    HRESULT CreatePrimaryBuffer();

    /// A buffer with volume control and `flags`. Null on failure.
    ComPtr<IDirectSoundBuffer> CreateBuffer(DWORD flags, bool is3D, const PcmFormat& format, uint64_t size);
    LONG AttenuationOf(float level) const;

    // The caller holds m_streamLock.
    void AddPlayingStream(CStreamingSound& stream);
    void RemovePlayingStream(CStreamingSound& stream);

    void StreamThreadProc();

    CSoundInitDesc m_settings;
    float m_volume = 1;
    ComPtr<IDirectSound8> m_device;
    CListener m_listener;

    /// Guards the list and the refill state of every stream.
    std::mutex m_streamLock;
    std::vector<CStreamingSound*> m_playingStreams;

    CSoundCache<CSound> m_sounds{kSoundLifePerRequest};
    CSoundCache<CSound3D> m_sounds3D{kSoundLifePerRequest};
    CSoundCache<CStreamingSound> m_streams{0};
    CSoundCache<CStreamingSound3D> m_streams3D{0};

    UniqueHandle m_stopEvent;
    std::thread m_thread;
};

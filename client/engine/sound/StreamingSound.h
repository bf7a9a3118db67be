#pragma once

#include "client/engine/sound/DirectSound.h"
#include "client/engine/sound/format/StreamFeeder.h"

#include <atomic>
#include <optional>
#include <string>

class CSoundMgr;

/// An Ogg Vorbis file that is decoded while it plays, through a buffer of three seconds that the manager's thread
/// refills.
class CStreamingSound
{
public:
    explicit CStreamingSound(CSoundMgr& manager) : m_manager(manager) {}
    virtual ~CStreamingSound();

    /// Call it once; nothing else may be used until it has succeeded. A damaged file is shown to the player, a missing
    /// one is not.
    bool Create(const std::string& fileName) { return CreateBuffer(fileName, false); }

    /// Does nothing while the stream plays.
    void Play();

    /// The stream is rewound at the next refill. Played again before that, it goes on where it stopped.
    void Stop();

    bool IsSoundPlaying() const { return m_playing; }

    void SetLooping(bool loop) { m_loop = loop; }
    bool IsLooping() const { return m_loop; }

    /// Applies the level, 0 to 1, at once.
    void SetVolume(float level);
    float GetLevel() const { return m_level; }

    /// The refill step, which the manager's thread runs under its lock. It rewinds a stream that does not play.
    void Update();

protected:
    bool CreateBuffer(const std::string& fileName, bool is3D);
    IDirectSoundBuffer& GetBuffer() const { return *m_buffer; }

private:
    enum class FillResult
    {
        Filled,
        LockFailed,
        UnlockFailed,
    };

    static void ReportFillFailure(FillResult result);

    bool TrackPlayCursor();
    void Rewind();
    FillResult FillBuffer(uint32_t limit, bool loop);

    CSoundMgr& m_manager;
    ComPtr<IDirectSoundBuffer> m_buffer;
    std::optional<CStreamFeeder> m_feeder;
    float m_level = 1;
    std::atomic<bool> m_playing = false;
    std::atomic<bool> m_loop = false;
};

#pragma once

#include "client/engine/sound/DirectSound.h"
#include "common/platform/WaveFile.h"

#include <string>
#include <vector>

class CSoundMgr;

/// A short sound, loaded whole from a WAV file into a few buffers that share their memory, so that it can overlap
/// itself. Failures are shown to the player.
class CSound
{
public:
    explicit CSound(CSoundMgr& manager) : m_manager(manager) {}
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;
    virtual ~CSound() = default;

    /// Call it once; nothing else may be used until it has succeeded.
    bool Create(const std::string& fileName, size_t bufferCount) { return CreateBuffers(fileName, bufferCount, false); }

    /// Plays on a free buffer. When all are busy, one of them merely gets the level again.
    void Play();
    void Stop();

    /// On any buffer.
    bool IsSoundPlaying() const;

    // Both apply from the next play.
    void SetLooping(bool loop) { m_loop = loop; }
    void SetLevel(float level);
    float GetLevel() const { return m_level; }

protected:
    using Buffer = ComPtr<IDirectSoundBuffer>;

    bool CreateBuffers(const std::string& fileName, size_t bufferCount, bool is3D);
    const std::vector<Buffer>& GetBuffers() const { return m_buffers; }

    /// The buffer of the latest play.
    size_t GetCurrentIndex() const { return m_currentIndex; }

private:
    IDirectSoundBuffer& GetFreeBuffer();
    void FillBuffer(IDirectSoundBuffer& buffer);

    CSoundMgr& m_manager;
    CWaveFile m_file; ///< Kept for refilling a buffer that the system has taken away.
    std::vector<Buffer> m_buffers;
    size_t m_currentIndex = 0;
    float m_level = 1;
    bool m_loop = false;
};

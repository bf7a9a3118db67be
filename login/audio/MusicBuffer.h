/*
 * Fits a single DirectMusic segment to the indexed CAudioBuffer interface, so the index parameters
 * are ignored and the "all" methods forward to the single ones. Whether it plays is asked of the
 * performance each time, not remembered.
 */
#pragma once

#include "login/audio/AudioBuffer.h"
#include "login/audio/DirectMusicDevice.h"

/// A DirectMusic segment. It has one copy, whatever index is given.
class CMusicBuffer final : public CAudioBuffer
{
public:
    CMusicBuffer(const CDirectMusicDevice& device, std::string fileName, bool positional);
    ~CMusicBuffer() override;

    int Play(bool loop) override;
    void PlayAt(size_t, bool loop) override { Play(loop); }
    void StopAt(size_t) override;
    void StopAll() override { StopAt(0); }
    void Reset(size_t) override;
    void ResetAll() override { Reset(0); }

    // Compared with S_OK because "not playing" is S_FALSE, which SUCCEEDED would also accept.
    bool IsPlaying(size_t) const override { return m_performance.IsPlaying(m_segment.Get(), nullptr) == S_OK; }
    bool IsAllPlaying() const override { return IsPlaying(0); }
    bool IsStopped() const override { return !IsPlaying(0); }

    void SetPosition(size_t, const CVector3& position) override;
    void SetMinMaxDistance(size_t, float minimum, float maximum) override;

    std::string_view GetFileName() const override { return m_fileName; }
    Type GetType() const override { return Type::Music; }

private:
    /// Where the segment is downloaded to: its own audio path, or else the performance.
    IUnknown* Destination() const;

    const std::string m_fileName;
    // Both references are borrowed from the device, which must outlive this buffer.
    IDirectMusicPerformance8& m_performance;
    IDirectMusicLoader8& m_loader;
    ComPtr<IDirectMusicSegment8> m_segment;
    ComPtr<IDirectMusicAudioPath> m_path;
    // Null unless the buffer was made positional; the distance and position setters then do
    // nothing.
    ComPtr<IDirectSound3DBuffer> m_positional;
};

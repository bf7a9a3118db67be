#pragma once

#include "login/audio/AudioBuffer.h"
#include "login/audio/AudioFile.h"
#include "login/audio/DirectSoundDevice.h"

/// A whole file in a DirectSound buffer. When the device refuses the buffer it has no copies: it plays nothing, and
/// never counts as stopped.
class CSoundBuffer final : public CAudioBuffer
{
public:
    CSoundBuffer(const CDirectSoundDevice& device, const std::string& fileName, const AudioRequest& request);

    int Play(bool loop) override;
    void PlayAt(size_t index, bool loop) override;
    void StopAt(size_t index) override;
    void StopAll() override;
    void Reset(size_t index) override;
    void ResetAll() override;

    bool IsPlaying(size_t index) const override;
    bool IsAllPlaying() const override { return FindIdleIndex() < 0; }
    bool IsStopped() const override;

    void SetPosition(size_t index, const CVector3& position) override;
    void SetMinMaxDistance(size_t index, float minimum, float maximum) override;

    uint32_t GetBufferSize() const override { return m_source->GetSize(); }
    std::string_view GetFileName() const override { return m_source->GetFileName(); }
    Type GetType() const override { return Type::Sound; }

private:
    /// The copies share the main buffer's samples.
    struct Copy
    {
        ComPtr<IDirectSoundBuffer> buffer;
        ComPtr<IDirectSound3DBuffer> positional;
    };

    bool CreateMainBuffer(IDirectSound8& device, const AudioRequest& request);
    void FillBuffer(IDirectSoundBuffer& buffer);
    int FindIdleIndex() const;
    IDirectSound3DBuffer* Get3DBuffer(size_t index) const;

    std::unique_ptr<CAudioFile> m_source;
    ComPtr<IDirectSoundBuffer> m_main; ///< Queried as IDirectSoundBuffer8, which extends it.
    std::vector<Copy> m_copies;
};

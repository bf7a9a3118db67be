#pragma once

#include "client/engine/sound/Sound.h"
#include "common/base/math/Vector3.h"

/// A short mono sound with a place in the world.
///
/// The setters act at once on the buffer of the latest play, even when they are called ahead of the next one. So a
/// sound that overlaps itself is played first and placed afterwards.
class CSound3D : public CSound
{
public:
    using CSound::CSound;

    bool Create(const std::string& fileName, size_t bufferCount);

    void SetPosition(const CVector3& position);

    /// Within it the sound is at its full level.
    void SetMinDistance(float distance);

    /// Beyond it the sound is mute.
    void SetMaxDistance(float distance);

private:
    IDirectSound3DBuffer* Current3DBuffer() const { return m_buffers3D[GetCurrentIndex()].Get(); }

    std::vector<ComPtr<IDirectSound3DBuffer>> m_buffers3D; ///< One per buffer; null where the query failed.
};

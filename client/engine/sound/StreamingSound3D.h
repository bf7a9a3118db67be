#pragma once

#include "client/engine/sound/StreamingSound.h"
#include "common/base/math/Vector3.h"

/// A mono stream with a place in the world. The setters act at once.
class CStreamingSound3D : public CStreamingSound
{
public:
    enum class Mode : DWORD
    {
        Normal = DS3DMODE_NORMAL,
        HeadRelative = DS3DMODE_HEADRELATIVE,
        Disabled = DS3DMODE_DISABLE, ///< Sounds at the listener, wherever it is placed.
    };

    using CStreamingSound::CStreamingSound;

    bool Create(const std::string& fileName);

    void SetPosition(const CVector3& position);
    void SetMode(Mode mode);

private:
    ComPtr<IDirectSound3DBuffer> m_buffer3D;
};

#pragma once

#include "client/engine/sound/EaxListener.h"
#include "common/base/math/Vector3.h"

#include <mutex>

/// The ears in the world. The setters only take note; the sound thread passes the values on with Commit.
class CListener
{
public:
    /// Failures are shown to the player, and leave the listener without the part that failed.
    void Create(IDirectSound8& device, bool useEax);
    void Release();

    void SetPosition(const CVector3& position);

    /// Both are unit vectors.
    void SetOrientation(const CVector3& front, const CVector3& top);

    void Commit();

private:
    void CreateReverb(IDirectSound8& device);

    ComPtr<IDirectSound3DListener> m_listener;
    ComPtr<IDirectSoundBuffer8> m_reverbHost;
    CEaxListener m_reverb;

    /// A lock of its own, so that a frame never waits for the streams to be decoded.
    std::mutex m_parametersLock;
    DS3DLISTENER m_parameters{};
};

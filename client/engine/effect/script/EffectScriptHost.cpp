#include "client/engine/effect/script/EffectScriptHost.h"

#include "client/engine/sound/SoundMgr.h"

namespace
{
constexpr size_t kSound3DBuffers = 10;
constexpr size_t kSoundBuffers = 5;

CEffectScriptHost* g_host = nullptr;
} // namespace

// TODO(I): answer FindBone, GetModelScale and GetHeadHeight here from CY3DGeneralChrModel, for models that the
// character manager still holds.
// TODO(M): the game installs a host with the camera and the creatures.

void CEffectScriptHost::PlaySound3D(const std::string& path, const CVector3& position, float minDistance,
                                    float maxDistance, bool loop)
{
    CSound3D* sound = CSoundMgr::GetInstance().GetSound3D(path, kSound3DBuffers);
    if (!sound)
        return;
    sound->SetLooping(loop);
    sound->SetLevel(1);
    // The setters act on the buffer of the latest play.
    sound->Play();
    sound->SetPosition(position);
    sound->SetMinDistance(minDistance);
    sound->SetMaxDistance(maxDistance);
}

void CEffectScriptHost::PlaySound(const std::string& path, bool loop)
{
    CSound* sound = CSoundMgr::GetInstance().GetSound(path, kSoundBuffers);
    if (!sound)
        return;
    sound->SetLooping(loop);
    sound->SetLevel(1);
    sound->Play();
}

void CEffectScriptHost::StopSound3D(const std::string& path)
{
    if (CSound3D* sound = CSoundMgr::GetInstance().GetSound3D(path, kSound3DBuffers))
        sound->Stop();
}

CEffectScriptHost& GetEffectScriptHost()
{
    static CEffectScriptHost base;
    return g_host ? *g_host : base;
}

void SetEffectScriptHost(CEffectScriptHost* host)
{
    g_host = host;
}

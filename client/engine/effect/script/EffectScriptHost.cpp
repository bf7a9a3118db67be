#include "client/engine/effect/script/EffectScriptHost.h"

#include "client/engine/character/core/ChrModelDesc.h"
#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/sound/SoundMgr.h"

#include <algorithm>

namespace
{
constexpr size_t kSound3DBuffers = 10;
constexpr size_t kSoundBuffers = 5;

CEffectScriptHost* g_host = nullptr;

/// The model while the character manager still holds it.
const CY3DGeneralChrModel* HeldModel(const CY3DGeneralChrModel* model)
{
    const std::vector<CharacterEntry>& entries = CCharacterMgr::GetEntries();
    const bool held =
        model && std::ranges::any_of(entries, [model](const CharacterEntry& entry) { return entry.model == model; });
    return held ? model : nullptr;
}
} // namespace

std::optional<EffectScriptBone> CEffectScriptHost::FindBone(const CY3DGeneralChrModel* model,
                                                            const std::string& boneName)
{
    const CY3DGeneralChrModel* held = HeldModel(model);
    const CY3DChrModelDesc* description = held ? held->GetDescription() : nullptr;
    if (!description || description->GetBoneIndex(boneName.c_str()) < 0)
        return std::nullopt;
    const CY3DTransformNode* bone = held->GetBoneTransform(boneName.c_str());
    return EffectScriptBone{bone->worldPosition, bone->worldRotation};
}

float CEffectScriptHost::GetModelScale(const CY3DGeneralChrModel* model)
{
    const CY3DGeneralChrModel* held = HeldModel(model);
    return held ? held->GetScale() : 1.0f;
}

std::optional<float> CEffectScriptHost::GetHeadHeight(const CY3DGeneralChrModel* model)
{
    const CY3DGeneralChrModel* held = HeldModel(model);
    if (!held)
        return std::nullopt;
    // Every model of the character manager is a root model of its skeleton.
    return held->GetDescription() ? held->GetDescription()->GetHeadBindDistance() : 0.0f;
}

void CEffectScriptHost::SetCharacterLight(const CY3DGeneralChrModel* model, const CVector3& position, uint32_t color,
                                          float range, int32_t duration)
{
    if (const CY3DGeneralChrModel* held = HeldModel(model))
        CCharacterMgr::GetInstance().SetLight(const_cast<CY3DGeneralChrModel*>(held), position.x, position.y,
                                              position.z, color, range, duration);
}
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

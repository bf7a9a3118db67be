/*
 * Answers a script's questions about character models and passes its sounds on to the sound
 * manager. Model queries first go through `FindLiveModel`, which looks for the borrowed pointer in
 * the list of existing characters, so a stale pointer is compared but not read.
 * `GetEffectScriptHost` returns the installed host or, without one, a base object that lives as
 * long as the program.
 */
#include "client/engine/effect/script/EffectScriptHost.h"

#include "client/engine/character/core/ChrModelDesc.h"
#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/sound/SoundMgr.h"

namespace
{
// `PlaySound3D` and `StopSound3D` both pass this count, so they ask the manager for a sound with
// the same arguments.
constexpr size_t kSound3DBuffers = 10;
constexpr size_t kSoundBuffers = 5;

CEffectScriptHost* g_host = nullptr;

/// A model that is still among the live character models, and has been set up; null for any other.
const CY3DGeneralChrModel* FindLiveModel(const CY3DGeneralChrModel* model)
{
    // A null `model` ends the loop before the first step. Characters of another class cast to
    // null, which cannot equal the non-null pointer searched for.
    for (const CY3DCharacter* character = CY3DCharacter::GetFirst(); model && character;
         character = character->GetNext())
    {
        const auto* live = dynamic_cast<const CY3DGeneralChrModel*>(character);
        // The pointer can occur only once, so a match that is not set up ends the search with
        // null, the same answer as for a model that is gone.
        if (live == model)
            return live->IsValid() ? live : nullptr;
    }
    return nullptr;
}
} // namespace

std::optional<EffectScriptBone> CEffectScriptHost::FindBone(const CY3DGeneralChrModel* model,
                                                            const std::string& boneName)
{
    // Each step passes an absent result on to the next, so a model that is gone, a missing
    // description, an unknown bone name and a bone without a transform all end in the one check
    // below.
    const CY3DGeneralChrModel* live = FindLiveModel(model);
    const CY3DChrModelDesc* description = live ? live->GetDescription() : nullptr;
    const int index = description ? description->GetBoneIndex(boneName.c_str()) : -1;
    const CY3DTransformNode* bone = index >= 0 ? live->GetBoneTransformAt(index) : nullptr;
    if (!bone)
        return std::nullopt;
    return EffectScriptBone{.position = bone->worldMatrix.GetTranslation(),
                            .rotation = QuaternionFromMatrix(bone->worldMatrix)};
}

float CEffectScriptHost::GetModelScale(const CY3DGeneralChrModel* model)
{
    const CY3DGeneralChrModel* live = FindLiveModel(model);
    // 1 leaves a caller's product unchanged when there is no model to scale by.
    return live ? GetCharacterModelScale(*live) : 1;
}

std::optional<float> CEffectScriptHost::GetHeadHeight(const CY3DGeneralChrModel* model)
{
    const CY3DGeneralChrModel* live = FindLiveModel(model);
    if (!live)
        return std::nullopt;
    const CY3DChrModelDesc* description = live->GetDescription();
    return description ? description->GetHeadBindDistance() : 1.0f;
}

// The model is not looked up here, only handed on as a pointer. The top byte of the colour is cut
// off: 0xFF8040C0 becomes 0x8040C0.
void CEffectScriptHost::SetCharacterLight(const CY3DGeneralChrModel* model, const CVector3& position, uint32_t color,
                                          float range, int32_t duration)
{
    // The manager lights only a model that has an entry, which a model that is gone has not.
    CCharacterMgr::GetInstance().SetLight(const_cast<CY3DGeneralChrModel*>(model), position.x, position.y, position.z,
                                          color & 0xFFFFFF, range, duration);
}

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
    // Built on the first call and used whenever no host is installed, which is why callers need no
    // null check.
    static CEffectScriptHost base;
    return g_host ? *g_host : base;
}

void SetEffectScriptHost(CEffectScriptHost* host)
{
    // The pointer is not owned. Whoever installs a host must set null or another one before
    // destroying it, since the next `GetEffectScriptHost` dereferences it.
    g_host = host;
}

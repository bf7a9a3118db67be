#pragma once

#include "common/base/math/Quaternion.h"

#include <optional>
#include <string>

class CY3DGeneralChrModel;
class TAVCreature;

/// A bone of a character model, as an effect script reads it.
struct EffectScriptBone
{
    CVector3 position; ///< In the model's space, before its scale.
    CQuaternion rotation;
};

/// What an effect script reaches beyond the effects: the camera, the creatures with their bone and weapon effects,
/// the characters' bones and lights, and the sounds.
///
/// The script holds models and creatures only as borrowed pointers and never reads them itself: it asks here, and
/// here a model or creature that no longer exists is answered for as absent. This base stands for a world without
/// camera or creatures, in which no creature is live; it reads the character models that still exist and plays
/// sounds through the sound manager. The game installs the real one with `SetEffectScriptHost`.
class CEffectScriptHost
{
public:
    virtual ~CEffectScriptHost() = default;

    // The game's camera. Times in milliseconds.
    /// A timed tint of the screen in an ARGB colour.
    virtual void StartScreenTint(float /*rise*/, float /*hold*/, float /*fall*/, uint32_t /*color*/) {}
    /// The timed blend of the weather that a script's start parts begin.
    virtual void StartWeatherBlend(float /*rise*/, float /*hold*/, float /*fall*/) {}
    /// The camera shakes by random offsets scaled by `amplitude` until `duration` has passed; replaces a running one.
    virtual void StartCameraQuake(float /*duration*/, const CVector3& /*amplitude*/) {}

    // Creatures.
    /// The live creature of `id`, or null.
    virtual TAVCreature* FindCreature(int32_t /*id*/) { return nullptr; }
    /// Whether a live creature has this model.
    virtual bool IsModelOfLiveCreature(const CY3DGeneralChrModel* /*model*/) { return false; }
    virtual void SetPush(TAVCreature& /*creature*/, int32_t /*frame*/, float /*speed*/, float /*acceleration*/,
                         float /*distance*/, float /*speedLimit*/, float /*travelled*/)
    {
    }
    virtual void AddBoneEffect(TAVCreature& /*creature*/, const std::string& /*effectName*/,
                               const std::string& /*boneName*/, bool /*on*/)
    {
    }
    virtual void RemoveBoneEffect(TAVCreature& /*creature*/, const std::string& /*boneName*/) {}
    virtual void AddWeaponEffect(TAVCreature& /*creature*/, const std::string& /*effectName*/, int32_t /*count*/,
                                 bool /*visible*/)
    {
    }
    virtual void RemoveWeaponEffect(TAVCreature& /*creature*/, const std::string& /*effectName*/, int32_t /*count*/) {}

    // Character models; each answers for a model that no longer exists as for one without the bone. The base reads
    // the live character models.
    virtual std::optional<EffectScriptBone> FindBone(const CY3DGeneralChrModel* model, const std::string& boneName);
    /// 1 for a model that no longer exists.
    virtual float GetModelScale(const CY3DGeneralChrModel* model);
    /// The length of the head bone's offset in the skeleton: 1 for a model without a description, 0 without a head,
    /// nothing for a model that no longer exists.
    virtual std::optional<float> GetHeadHeight(const CY3DGeneralChrModel* model);
    /// A light of `color` (0xRRGGBB) that follows the model for `duration` frames of the character light.
    virtual void SetCharacterLight(const CY3DGeneralChrModel* model, const CVector3& position, uint32_t color,
                                   float range, int32_t duration);

    // Sounds, by full path. `loop` for those that play until they are stopped.
    virtual void PlaySound3D(const std::string& path, const CVector3& position, float minDistance, float maxDistance,
                             bool loop);
    virtual void PlaySound(const std::string& path, bool loop);
    virtual void StopSound3D(const std::string& path);
};

/// The one in use; never null.
CEffectScriptHost& GetEffectScriptHost();
/// Borrowed; null restores the base.
void SetEffectScriptHost(CEffectScriptHost* host);

#pragma once

#include "client/engine/effect/script/EffectScriptHost.h"

/// What the effect scripts reach in the game: the game camera's tint, weather blend and quake, and the creatures of
/// the registry with their pushes and bone and weapon effects. The application installs it with
/// `SetEffectScriptHost` while the registry and the camera exist.
class CGameEffectScriptHost : public CEffectScriptHost
{
public:
    void StartScreenTint(float rise, float hold, float fall, uint32_t color) override;
    void StartWeatherBlend(float rise, float hold, float fall) override;
    void StartCameraQuake(float duration, const CVector3& amplitude) override;

    TAVCreature* FindCreature(int32_t id) override;
    bool IsModelOfLiveCreature(const CY3DGeneralChrModel* model) override;
    void SetPush(TAVCreature& creature, int32_t frame, float speed, float acceleration, float distance,
                 float speedLimit, float travelled) override;
    void AddBoneEffect(TAVCreature& creature, const std::string& effectName, const std::string& boneName,
                       bool on) override;
    void RemoveBoneEffect(TAVCreature& creature, const std::string& boneName) override;
    void AddWeaponEffect(TAVCreature& creature, const std::string& effectName, int32_t count, bool visible) override;
    void RemoveWeaponEffect(TAVCreature& creature, const std::string& effectName, int32_t count) override;
};

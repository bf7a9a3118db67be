/*
 * Passes what the effect scripts ask for on to the game's camera and creatures. The tint, weather
 * blend and quake go to the global functions of the same names, with their times turned into
 * camera ticks first. The creature calls search the registry or act on the creature given, whose
 * bone and weapon effects are reached through its effect object. No state is kept between calls.
 */
#include "client/game/control/GameEffectScriptHost.h"

#include "client/game/control/ControlCamera.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"

namespace
{
/// The scripts count in milliseconds, the camera in its own ticks.
float ToCameraTicks(float milliseconds)
{
    // At a rate of 60 ticks per second, for example, 500 ms becomes 500 * 60 / 1000 = 30 ticks.
    // Fractions are kept, not rounded.
    return milliseconds * GetCameraTicksPerSecond() / 1000.0f;
}
} // namespace

// The leading `::` in the body matters: without it the name would find this method again and
// recurse without end. The same holds for the weather blend and the quake.
void CGameEffectScriptHost::StartScreenTint(float rise, float hold, float fall, uint32_t color)
{
    ::StartScreenTint(ToCameraTicks(rise), ToCameraTicks(hold), ToCameraTicks(fall), color);
}

void CGameEffectScriptHost::StartWeatherBlend(float rise, float hold, float fall)
{
    ::StartWeatherBlend(ToCameraTicks(rise), ToCameraTicks(hold), ToCameraTicks(fall));
}

// Only the duration is a time, so the amplitude goes through unconverted.
void CGameEffectScriptHost::StartCameraQuake(float duration, const CVector3& amplitude)
{
    ::StartCameraQuake(ToCameraTicks(duration), amplitude);
}

TAVCreature* CGameEffectScriptHost::FindCreature(int32_t id)
{
    // The cast keeps the bits of a negative identifier: -1 is looked up as 0xFFFFFFFF.
    return GetCreatureMgr().GetCreature(static_cast<uint32_t>(id));
}

bool CGameEffectScriptHost::IsModelOfLiveCreature(const CY3DGeneralChrModel* model)
{
    // The pointer serves only as a search key here and is not dereferenced; null answers false
    // without a search.
    return model && GetCreatureMgr().GetCreatureByModel(model) != nullptr;
}

void CGameEffectScriptHost::SetPush(TAVCreature& creature, int32_t frame, float speed, float acceleration,
                                    float distance, float speedLimit, float travelled)
{
    // A script's push moves the creature as its own slide does.
    creature.StartSlide(frame, speed, acceleration, distance, speedLimit, travelled);
}

void CGameEffectScriptHost::AddBoneEffect(TAVCreature& creature, const std::string& effectName,
                                          const std::string& boneName, bool on)
{
    // A creature without an effect object drops the request silently, as in the three methods
    // below.
    if (CCreatureEffect* effects = creature.GetEffect())
        effects->AddBoneEffect(effectName, boneName, on, 0);
}

void CGameEffectScriptHost::RemoveBoneEffect(TAVCreature& creature, const std::string& boneName)
{
    if (CCreatureEffect* effects = creature.GetEffect())
        effects->RemoveBoneEffect(boneName);
}

void CGameEffectScriptHost::AddWeaponEffect(TAVCreature& creature, const std::string& effectName, int32_t count,
                                            bool visible)
{
    if (CCreatureEffect* effects = creature.GetEffect())
        effects->AddWeaponEffect(effectName, count, visible ? 1 : 0);
}

void CGameEffectScriptHost::RemoveWeaponEffect(TAVCreature& creature, const std::string& effectName, int32_t count)
{
    if (CCreatureEffect* effects = creature.GetEffect())
        effects->RemoveWeaponEffect(effectName, count);
}

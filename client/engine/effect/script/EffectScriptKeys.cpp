/*
 * Fires the timed events of a script's parts: lights, screen tints, quakes, sounds, pushes and
 * creature effects. Each `Fire` method compares key frames with the current frame of the part's
 * object and sends what is due to the host. The same index selects the part, its object and its
 * state, so those lists have to run parallel. Flags in the keys or cursors in `m_partStates` keep
 * a key from firing on every call.
 */
#include "client/engine/effect/element/EffectObject.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/effect/script/EffectScriptHost.h"
#include "client/engine/graphics/DataPaths.h"
#include "common/base/Random.h"

namespace
{
// Puts a light 10 units above the point it belongs to.
constexpr CVector3 kLightLift{0, 10, 0};

bool IsDue(int32_t frame, float current)
{
    // -1 marks a key that does not fire. The others are due from their frame onwards, so a key at
    // 12 still fires when the object jumps from 11.5 to 14.
    return frame != -1 && static_cast<float>(frame) <= current;
}

bool Contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

std::string SoundPath(const std::string& fileName)
{
    return GetDataPaths().SoundEffectMsndPath + fileName;
}
} // namespace

bool CEffectScript::IsEventCreatureLive() const
{
    // The host looks the creature up by its id and the result must be the very pointer held here.
    // An id that now belongs to another creature therefore fails, and the stored pointer is not
    // read to find out.
    return m_eventCreature && m_eventCreatureId != -1 &&
           GetEffectScriptHost().FindCreature(m_eventCreatureId) == m_eventCreature;
}

// Null for an unknown place number, and for the end while there is no end point. The result points
// into `m_file`, so it should be used at once and not kept.
const CVector3* CEffectScript::SoundPlace(int32_t place) const
{
    switch (static_cast<EsfSoundPlace>(place))
    {
    case EsfSoundPlace::Start:
        return &m_file.startPoint;
    case EsfSoundPlace::Projectile:
        return &m_file.currentPoint;
    case EsfSoundPlace::End:
        return m_file.endPoints.empty() ? nullptr : &m_file.endPoints[0];
    }
    return nullptr;
}

void CEffectScript::FireCameraKeys(size_t index)
{
    EsfPart& part = m_file.parts[index];
    const float frame = m_partObjects[index]->GetCurrentFrame();
    CEffectScriptHost& host = GetEffectScriptHost();

    for (EsfLightKey& key : part.lightKeys)
    {
        if (key.fired || !IsDue(key.frame, frame))
            continue;
        // Kind 0 lights the owner, but only if no live creature has that model; kind 1 lights the
        // target at the first end point.
        if (key.kind == 0 && m_ownerModel && !host.IsModelOfLiveCreature(m_ownerModel))
            host.SetCharacterLight(m_ownerModel, m_file.startPoint + kLightLift, key.color, key.range, key.duration);
        else if (key.kind == 1 && m_targetModel && !m_file.endPoints.empty())
            host.SetCharacterLight(m_targetModel, m_file.endPoints[0] + kLightLift, key.color, key.range, key.duration);
        // Marked even when no light was set, so a key whose model was absent at its frame is not
        // tried again later.
        key.fired = true;
    }
    for (EsfCameraKey& key : part.cameraKeys)
    {
        if (key.fired || !IsDue(key.frame, frame))
            continue;
        // In a camera key `kind` carries the tint's colour.
        host.StartScreenTint(key.rise, key.hold, key.fall, static_cast<uint32_t>(key.kind));
        key.fired = true;
    }
    for (EsfQuakeKey& key : part.quakeKeys)
    {
        // Here an x amplitude of -1 marks the unused key. `IsDue` is not asked, so a frame of -1
        // counts as already reached.
        if (key.fired || key.amplitude.x == -1 || key.frame > frame)
            continue;
        key.fired = true;
        host.StartCameraQuake(key.duration, key.amplitude);
    }
}

void CEffectScript::FireSoundKeys(size_t index)
{
    std::vector<EsfSoundKey>& keys = m_file.parts[index].soundKeys;
    const CEffectObject& object = *m_partObjects[index];
    const float frame = object.GetCurrentFrame();
    if (m_attached && frame < object.GetPreviousFrame())
    {
        // The object wrapped around its loop: its sounds come again.
        for (EsfSoundKey& key : keys)
            key.played = false;
    }

    // Finds the earliest unplayed key in list order that is due. One call starts at most one
    // sound, and due keys of another frame wait for the next call.
    const auto first =
        std::ranges::find_if(keys, [&](const EsfSoundKey& key) { return !key.played && IsDue(key.frame, frame); });
    if (first == keys.end())
        return;
    // Neighbouring keys with the same frame are alternatives. With keys at 10, 10, 10 and 25 and
    // the object at 12, the first three form the group and one of them is picked at random.
    const auto end = std::find_if(first, keys.end(), [&](const EsfSoundKey& key) { return key.frame != first->frame; });
    // The whole group is marked, or the alternatives not chosen would play on the following calls.
    for (auto key = first; key != end; ++key)
        key->played = true;
    const EsfSoundKey& chosen = *(first + RandomBelow(static_cast<int>(end - first)));

    CEffectScriptHost& host = GetEffectScriptHost();
    // The file name itself says whether the sound loops.
    const bool loop = chosen.fileName.starts_with("L_");
    if (m_sound2D)
        return host.PlaySound(SoundPath(chosen.fileName), loop);
    const CVector3* place = SoundPlace(chosen.place);
    if (!place)
        return;
    // The player's own scripts are heard from farther away: distances of 10 and 100 become 15 and
    // 150 here, but 5 and 100 for others.
    if (m_playerOwned)
        host.PlaySound3D(SoundPath(chosen.fileName), *place, chosen.minDistance * 1.5f, chosen.maxDistance * 1.5f,
                         loop);
    else
        host.PlaySound3D(SoundPath(chosen.fileName), *place, chosen.minDistance * 0.5f, chosen.maxDistance, loop);
}

void CEffectScript::FireCreatureKeys(size_t index)
{
    EsfPart& part = m_file.parts[index];
    PartState& state = m_partStates[index];
    const float frame = m_partObjects[index]->GetCurrentFrame();
    CEffectScriptHost& host = GetEffectScriptHost();

    // The cursor stops at the first key that is not due, so keys take effect in list order and one
    // with frame -1 holds back those behind it. A due key is passed even when its creature is gone
    // or its distance is 0.
    for (; state.nextPush < part.pushKeys.size() && IsDue(part.pushKeys[state.nextPush].frame, frame); ++state.nextPush)
    {
        const EsfPushKey& key = part.pushKeys[state.nextPush];
        if (key.distance != 0 && IsEventCreatureLive())
            host.SetPush(*m_eventCreature, key.frame, key.speed, key.acceleration, key.distance, key.speedLimit,
                         key.travelled);
    }
    // Pushes act for a hidden script too. Creature effects do not, and as their cursor stands
    // still, those that came due meanwhile are added once the script is visible.
    if (!m_visible)
        return;
    for (; state.nextCreatureEffect < part.creatureEffectKeys.size() &&
           IsDue(part.creatureEffectKeys[state.nextCreatureEffect].frame, frame);
         ++state.nextCreatureEffect)
    {
        const EsfCreatureEffectKey& key = part.creatureEffectKeys[state.nextCreatureEffect];
        if (IsEventCreatureLive())
            host.AddBoneEffect(*m_eventCreature, key.effectName, key.boneName, key.flag > 0);
    }
}

void CEffectScript::GiveWeaponEffects()
{
    if (m_file.weaponEffects.empty() || !IsEventCreatureLive())
        return;
    for (const EsfWeaponEffect& weapon : m_file.weaponEffects)
        GetEffectScriptHost().AddWeaponEffect(*m_eventCreature, weapon.effectName, weapon.count, m_visible);
    // Reached only when effects were handed out, so the flag stays as it was if the creature was
    // gone.
    m_weaponEffectsGiven = true;
}

void CEffectScript::EndChargeSounds()
{
    CEffectScriptHost& host = GetEffectScriptHost();
    for (const EsfPart& part : m_file.parts)
    {
        for (const EsfSoundKey& key : part.soundKeys)
        {
            const CVector3* place = SoundPlace(key.place);
            if (!place)
                continue;
            // The looping charge sound gives way to a single "ch.wav" at the same place. The two
            // names in the other branch are only stopped. Keys are matched by name, whether or not
            // they have played.
            if (Contains(key.fileName, "L_chage.wav"))
            {
                host.StopSound3D(SoundPath(key.fileName));
                host.PlaySound3D(SoundPath("ch.wav"), *place, key.minDistance, key.maxDistance, false);
            }
            else if (Contains(key.fileName, "archargeo2.wav") || Contains(key.fileName, "TPR12.wav"))
                host.StopSound3D(SoundPath(key.fileName));
        }
    }
}

// The effects spread along a creature's weapon.

#include "client/engine/character/attachment/WeaponAttachment.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureEffect.h"

namespace
{
/// The blade from base to tip in world space, or nothing without a weapon.
bool WeaponSegment(TAVCreature& creature, CVector3& start, CVector3& end)
{
    // The model is looked up on each call and may be null, so a creature without a model is
    // handled like one without a weapon.
    CY3DGeneralChrModel* model = creature.GetModel();
    const CY3DWeaponAttachment* weapon = model ? model->GetSlotAttachment("WEAPON") : nullptr;
    if (!weapon || !GetWeaponTrailPoints(*weapon, start, end))
        return false;
    // The points are relative to the model and unscaled, as its vertices are.
    const CVector3& origin = model->GetPosition();
    const float scale = GetCharacterModelScale(*model);
    start = origin + start * scale;
    end = origin + end * scale;
    return true;
}
} // namespace

// Adds to the effects already on the weapon, so repeated calls pile up until they are trimmed or
// removed. A count of 0 or less creates no script.
void CCreatureEffect::AddWeaponEffect(const std::string& name, int32_t count, int32_t level)
{
    if (!CanAttach() || !m_creature->GetModel()->GetSlotAttachment("WEAPON"))
        return;
    CVector3 start;
    CVector3 end;
    if (!WeaponSegment(*m_creature, start, end))
        return;
    const CVector3 backward = BackwardFacing();
    for (int32_t i = 0; i < count; ++i)
    {
        auto script = std::make_unique<CEffectScript>();
        script->Load(name, level != 0);
        const CVector3 point = start + (end - start) * (static_cast<float>(i + 1) / static_cast<float>(count));
        script->SetStartPosition(point.x, point.y, point.z);
        script->SetEndPosition(point.x, point.y, point.z);
        script->SetDirection(backward.x, backward.y, backward.z);
        // Ownership moves into the effect manager here. The entry below keeps only a borrowed
        // pointer, which has to pass IsLive before it is used again.
        CEffectScript* added = GetEffectMgr().AddWorldEffect(std::move(script));
        if (!added)
            continue;
        // The index and count are stored so that each update can work out the script's point on
        // the moved blade.
        m_weaponEffects.push_back(std::make_unique<CreatureWeaponEffect>(
            CreatureWeaponEffect{.script = added, .name = name, .count = count, .index = i}));
    }
    m_weaponEffectAdded = true;
}

void CCreatureEffect::UpdateWeaponEffects()
{
    if (!m_weaponEffectAdded)
        return;
    CVector3 start;
    CVector3 end;
    if (!m_creature || !WeaponSegment(*m_creature, start, end))
    {
        // With no blade left to follow, the scripts are stopped and the flag falls. A weapon that
        // comes back later does not bring them back; they must be added again.
        for (const auto& entry : m_weaponEffects)
            StopScript(entry->script);
        m_weaponEffects.clear();
        m_weaponEffectAdded = false;
        return;
    }
    if (m_weaponEffects.empty())
    {
        m_weaponEffectAdded = false;
        return;
    }
    const CVector3 backward = BackwardFacing();
    // Entries whose script has ended are dropped before the pointer is touched; the others are
    // moved to the blade's current place.
    std::erase_if(m_weaponEffects, [&](const std::unique_ptr<CreatureWeaponEffect>& entry) {
        if (!IsLive(entry->script))
            return true;
        // With a count of 3, indexes 0, 1 and 2 sit at 1/4, 1/2 and 3/4 of the blade. The index
        // never changes, so the others do not close up when one ends.
        const float share = static_cast<float>(entry->index + 1) / static_cast<float>(entry->count + 1);
        const CVector3 point = start + (end - start) * share;
        entry->script->SetStartPosition(point.x, point.y, point.z);
        entry->script->SetEndPosition(point.x, point.y, point.z);
        entry->script->SetDirection(backward.x, backward.y, backward.z);
        return false;
    });
}

// The count is how many effects to stop, whatever their name, not how many to keep.
void CCreatureEffect::TrimWeaponEffects(int32_t count)
{
    StopWeaponEffects(count, nullptr);
}

void CCreatureEffect::RemoveWeaponEffect(const std::string& name, int32_t count)
{
    StopWeaponEffects(count, &name);
}

// Stops up to count effects from the front of the list, so the earliest added go first. A null
// name matches every entry.
void CCreatureEffect::StopWeaponEffects(int32_t count, const std::string* name)
{
    // Ended scripts are cleared out first, so that they do not use up the count.
    std::erase_if(m_weaponEffects, [](const auto& entry) { return !IsLive(entry->script); });
    int32_t removed = 0;
    std::erase_if(m_weaponEffects, [&](const auto& entry) {
        if (removed >= count || (name && entry->name != *name))
            return false;
        ++removed;
        StopScript(entry->script);
        return true;
    });
    if (m_weaponEffects.empty())
        m_weaponEffectAdded = false;
}

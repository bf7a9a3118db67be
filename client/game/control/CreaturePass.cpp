/*
 * Runs the per-frame pass over the registered creatures: it places them, picks their level of
 * detail, loads missing models, decides who is visible, updates them and advances their slides.
 * UpdateAllCreatures drives it and hands each creature but the controlled one to
 * UpdateOtherCreature, which sends monsters and NPCs on to UpdateNonPlayerCreature. The pass keeps
 * identifiers and pointers in m_pass between frames and checks them against the registry's change
 * count, since an update may delete a creature midway. Visibility is written before the update, so
 * that a dying monster's fade has the last word on its alpha.
 */
#include "client/core/SkillTargets.h"
#include "client/engine/character/core/NameTable.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCallbacks.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/BroadcastProcess.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "common/base/Clock.h"

#include <vector>

namespace
{

/// Beyond each distance from the camera the next coarser level of detail is used.
constexpr float kDetailDistances[] = {1800.0f, 3000.0f, 4500.0f};
constexpr float kFarJump = 10000.0f;
// Limits the list entries looked at in one pass, not the models loaded, so one frame never loads
// more than 30.
constexpr size_t kModelLoadsExamined = 30;
constexpr float kNpcSink = 50.0f;
constexpr int32_t kNpcContactState = 4;
constexpr uint8_t kNpcShadowMode = 3;
// Taken off once per pass, not per second.
constexpr float kDeathFadeStep = 0.01f;
constexpr float kConcealedAlpha = 0.5f;
constexpr uint32_t kSlideStep = 40;

constexpr uint8_t kEffectSeesAllies = 57;
constexpr uint8_t kEffectSeesAlliesToo = 62;

bool Has(const TAVCreature& creature, uint8_t effect)
{
    return creature.GetEffect() != nullptr && creature.GetEffect()->IsEnchantSet(effect);
}

int DetailLevelAt(float distance)
{
    int level = 0;
    // Counts the limits that are exceeded, so the result runs from 0 to 3. A distance of 3500
    // exceeds 1800 and 3000 and gives level 2; exactly 1800 still gives level 0.
    for (const float limit : kDetailDistances)
        if (distance > limit)
            ++level;
    return level;
}

/// Shown or hidden, with the alpha of a see-through creature (-1 for none) and whether its effects show.
struct Visibility
{
    bool shown = true;
    float alpha = -1.0f;
    // Empty means that the effects keep the visibility they have, which is different from hiding
    // them.
    std::optional<bool> effects;
};

constexpr Visibility kHidden{.shown = false, .alpha = -1.0f, .effects = false};

/// Whether a concealed player shows to the controlled creature, and how.
Visibility ConcealedPlayer(const TAVCreature& creature, const TAVCreature& controlled)
{
    // Relation 0 hides the player outright, before any effect on the controlled creature is
    // considered.
    if (GetRelationToOwnCharacter(creature.GetId()) == 0)
        return kHidden;
    const Visibility seeThrough{.shown = true, .alpha = kConcealedAlpha, .effects = true};
    // Without either effect the concealed player is drawn at half alpha. With one of them the
    // nations decide below.
    if (!Has(controlled, kEffectSeesAllies) && !Has(controlled, kEffectSeesAlliesToo))
        return seeThrough;
    const CharData* own = GetCreatureMgr().GetCharDataMgr().GetCharData(controlled.GetId());
    const CharData* other = GetCreatureMgr().GetCharDataMgr().GetCharData(creature.GetId());
    // A missing record on either side counts as a different nation and hides the player.
    return own != nullptr && other != nullptr && own->identity.nation == other->identity.nation ? seeThrough : kHidden;
}

std::optional<Visibility> VisibilityOf(const TAVCreature& creature, const TAVCreature& controlled)
{
    // Comes before the concealment test, so a creature on board is hidden whatever its kind or
    // effects.
    if (creature.marks.onBoard)
        return kHidden;
    if (!Has(creature, StatusEffect::Concealed))
        return Visibility{};
    switch (creature.GetKind())
    {
    case CreatureKind::Npc:
        return Visibility{.effects = true};
    case CreatureKind::Monster:
        return kHidden;
    case CreatureKind::Player:
        return ConcealedPlayer(creature, controlled);
    default:
        // No decision for other kinds: the caller then skips Apply, and entry and effects stay as
        // they are.
        return std::nullopt;
    }
}

void Apply(TAVCreature& creature, const Visibility& visibility)
{
    const uint8_t visible = visibility.shown ? 1 : 0;
    const CharacterEntry* shown = CCharacterMgr::GetInstance().PeekEntry(creature.GetModel());
    // Only a change is written back; the entry is otherwise left as it is.
    if (shown != nullptr && (shown->visible != visible || shown->alpha != visibility.alpha))
    {
        // Works on a copy of the whole entry, so that the fields not set here go back unchanged.
        CharacterEntry entry = *shown;
        entry.visible = visible;
        entry.alpha = visibility.alpha;
        CSceneLayer::SetCharacterEntry(entry);
    }
    if (visibility.effects && creature.GetEffect() != nullptr)
        creature.GetEffect()->SetVisible(*visibility.effects);
}

void GiveModel(CCreatureManager& creatures, TAVCreature& creature)
{
    // A failed load leaves the creature without a model, so a later pass can try it again.
    CY3DGeneralChrModel* model = creatures.LoadCreatureModel(creature);
    if (model == nullptr)
        return;
    // The new model has to be given what the creature already wears and the status effects it
    // already has; both come before it is placed.
    creature.ChangeEquipment(creature.GetEquipment(), creature.GetGradeWord(), true);
    ShowStatusEffectsOnNewModel(creature);
    CVector3 place = creature.GetPosition();
    if (creature.GetKind() == CreatureKind::Npc)
    {
        // Lowers only the local copy: an NPC at height 120 gets its model at 70, while the
        // creature's own position stays 120.
        place.y -= kNpcSink;
        CharacterEntry entry = CSceneLayer::GetCharacterEntry(model);
        // The entry is written back only if it really belongs to this model; otherwise another
        // entry would be changed.
        if (entry.model == model)
        {
            entry.contactState = kNpcContactState;
            CSceneLayer::SetCharacterEntry(entry);
        }
        creature.SetShadowMode(kNpcShadowMode);
    }
    model->SetPosition(place);
    model->SetScale(creature.GetModelScale());
    model->SetDirection(creature.GetDirection());
}

} // namespace

void CCharacterControl::UpdateAllCreatures(float frame)
{
    CCreatureManager& creatures = GetCreatureMgr();
    std::vector<uint32_t>& ids = m_pass.ids;
    std::vector<TAVCreature*>& inView = m_pass.creatures;
    // The identifiers and the creatures are looked up again only when the registry changed since the last pass; while
    // it stays the same they are valid, and every step below takes them from here.
    const auto lookUp = [&] {
        // Fills both lists in the same order, because current() uses one index for the identifier
        // and the pointer. The change count is stored with them, so that any later registration or
        // removal is noticed.
        creatures.GetCreatureIdList(ids);
        inView.clear();
        for (const uint32_t id : ids)
            inView.push_back(creatures.GetCreature(id));
        m_pass.changes = CCreatureManager::GetChangeCount();
        m_pass.registry = &creatures;
    };
    if (m_pass.registry != &creatures || m_pass.changes != CCreatureManager::GetChangeCount())
        lookUp();
    const auto current = [&](size_t index) -> TAVCreature* {
        // Once the registry has changed during the pass the stored pointers can no longer be
        // relied on, so the creature is found again by its identifier. The result is null if it is
        // gone, and each caller has to test for that.
        if (m_pass.changes != CCreatureManager::GetChangeCount())
            return creatures.GetCreature(ids[index]);
        TAVCreature* creature = inView[index];
        return creature != nullptr && !creature->marks.freed ? creature : nullptr;
    };

    TAVCreature* controlled = creatures.GetControlledCreature();
    // Visibility and positions are judged relative to the controlled creature, so without it, its
    // model or its record the whole pass is skipped, slides included.
    if (ids.empty() || controlled == nullptr || controlled->GetModel() == nullptr ||
        creatures.GetCharDataMgr().GetCharData(controlled->GetId()) == nullptr)
        return;

    CViewCamera& camera = CViewCamera::GetInstance();
    const CVector3 eye = camera.GetInverseViewMatrix().Row(3);
    controlled->SetPosition(controlled->GetPosition());
    referencePoint = controlled->GetPosition() - camera.GetDirection();
    // Compared with the eye of the previous pass, so it must run before lastCameraPosition is
    // overwritten. A jump of 10000 or more, such as a teleport, resets the terrain cells.
    if (Vec3Distance(eye, lastCameraPosition) >= kFarJump)
        CSceneLayer::ResetTerrainCells();
    lastCameraPosition = eye;

    // Every step below treats each creature on its own, so the steps that follow one another for all creatures may
    // run one creature at a time.

    // Positions, directions and levels of detail. The scene layer keeps no per-character alive or NPC flag.
    const CCameraScript* script = CSceneLayer::GetCameraScript();
    // While a camera script plays, detail follows the script's eye, so that what the script shows
    // close up is not drawn coarse.
    const CVector3 reference = script != nullptr && script->IsPlaying() ? script->GetPose().eye : eye;
    for (size_t index = 0; index < ids.size(); ++index)
    {
        TAVCreature* creature = current(index);
        if (creature == nullptr || creature->GetModel() == nullptr || creature == controlled)
            continue;
        const CreatureKind kind = creature->GetKind();
        if (kind == CreatureKind::Player)
            creature->SetShadowMode(0);
        else if (kind == CreatureKind::Npc)
            creature->SetShadowMode(kNpcShadowMode);
        else if (kind == CreatureKind::Monster)
            creature->SetShadowMode(creature->GetShadowMode());
        const CVector3 position = creature->GetPosition();
        creature->SetPosition(position);
        creature->SetDirection(creature->GetDirection());
        int level = DetailLevelAt(Vec3Distance(reference, position));
        // The low 16 bits of the identifier select the monster's table row: 0x00030010 looks up
        // 0x0010. A row without detail levels forces level 0 at any distance.
        if (const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(creature->GetId() & 0xFFFF);
            monster != nullptr && monster->hasDetailLevels == 0)
            level = 0;
        SetModelDetailLevel(creature->GetModel(), level);
    }

    for (size_t index = 0; index < ids.size() && index < kModelLoadsExamined; ++index)
    {
        TAVCreature* creature = current(index);
        // Waits for appearanceComplete, so that no model is built from a half-known appearance.
        if (creature != nullptr && creature != controlled && creature->GetModel() == nullptr &&
            creature->marks.appearanceComplete)
            GiveModel(creatures, *creature);
    }

    for (size_t index = 0; index < ids.size(); ++index)
    {
        // An update may have ended a creature.
        TAVCreature* creature = current(index);
        if (creature == nullptr)
            continue;
        if (creature->GetModel() != nullptr)
        {
            // Must precede the update below: Apply resets the alpha of a visible creature to -1,
            // and the death fade then writes its own value over it. In the other order the fade
            // would be lost.
            if (const std::optional<Visibility> visibility = VisibilityOf(*creature, *controlled))
                Apply(*creature, *visibility);
            if (creature != controlled)
                UpdateOtherCreature(*creature, frame);
            // A monster whose fade ended is gone now.
            creature = current(index);
            if (creature == nullptr)
                continue;
        }
        // Runs after the normal visibility of this same pass, so that the hiding wins while the
        // free camera is on.
        if (creature == controlled && freeCamera.on)
            Apply(*controlled, kHidden);
        if (CCreatureEffect* effect = creature->GetEffect())
        {
            effect->UpdateHitEffects();
            effect->UpdateBodyEffects();
            effect->UpdateWeaponEffects();
        }
    }

    // Slides advance in fixed steps whatever the frame rate: 130 ticks since the last step give
    // 130 / 40 = 3 steps, and fewer than 40 give none.
    const uint32_t steps = (TickCount() - lastSlideStepTime) / kSlideStep;
    for (uint32_t step = 0; step < steps; ++step)
    {
        lastSlideStepTime = TickCount();
        // The updates above or the previous slide step may have changed the registry, so the lists
        // are refreshed before each step.
        if (m_pass.changes != CCreatureManager::GetChangeCount())
            lookUp();
        for (size_t index = 0; index < ids.size(); ++index)
            if (TAVCreature* creature = current(index))
                creature->UpdateSlide();
    }
}

void CCharacterControl::UpdateOtherCreature(TAVCreature& creature, float frame)
{
    switch (creature.GetKind())
    {
    case CreatureKind::Player:
        creature.Update();
        break;
    case CreatureKind::Npc:
    case CreatureKind::Monster:
    case CreatureKind::ThirdKind:
    case CreatureKind::StructureMonster:
        UpdateNonPlayerCreature(creature, frame);
        break;
    case CreatureKind::SiegeObject:
        // The link state is reset before the update, and only if the callback is set.
        if (const auto reset = GetControlCallbacks().ResetCreatureLinkState)
            reset(&creature);
        creature.Update();
        break;
    }
}

void CCharacterControl::UpdateNonPlayerCreature(TAVCreature& creature, float)
{
    CY3DGeneralChrModel* model = creature.GetModel();
    if (model == nullptr)
        return;
    int argument = 0;
    // The event's argument is an index into the name table, and the name found there selects the
    // effect to play.
    if (model->CheckEvent("EFFECT", &argument) && creature.GetEffect() != nullptr)
        creature.GetEffect()->PlayEventEffect(Y3DNames().events.GetName(argument), false);
    // Below zero means the creature is not being removed and gets its normal update. From zero up
    // it is fading, and the same number serves as its alpha. A countdown of 0.5 lasts about 50
    // passes.
    float& countdown = creature.motion.removalCountdown;
    if (countdown < 0.0f)
    {
        creature.MonsterUpdate();
        return;
    }
    countdown -= kDeathFadeStep;
    if (countdown <= 0.0f)
    {
        // Neither the creature nor the countdown reference into it may be touched after this call,
        // hence the immediate return.
        GetCreatureMgr().DeleteCreature(creature.GetId(), false);
        return;
    }
    CharacterEntry entry = CSceneLayer::GetCharacterEntry(model);
    if (entry.model == model)
    {
        entry.alpha = countdown;
        CSceneLayer::SetCharacterEntry(entry);
    }
}

/*
 * Turns a creature's status bits, animation events and hits into effect scripts, and keeps the
 * attached ones at the creature or its bones. The effect manager owns the scripts while the
 * entries here hold bare pointers, so IsLive is asked before a stored script is touched. A status
 * change runs through SetEnchantEffect, which finds the script file for the id and adds or removes
 * a body effect by that file name. A new entry is placed at once by the update method that later
 * moves it each frame, and is dropped again if that fails. While there is no model just the status
 * bits are kept, and ShowEnchantVisuals catches up later.
 */
#include "client/game/creature/CreatureEffect.h"

#include "client/core/GameData.h"
#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/element/EffectObjectPool.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureCallbacks.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "common/base/math/Scalar.h"
#include "common/base/Random.h"

#include <algorithm>
#include <cmath>

namespace
{
// Selects which of the two display levels given to SetEnchantEffect applies to a visual.
enum class LevelKind : uint8_t
{
    Buff,
    Debuff,
};

// Ties a status effect to its script file. The file name is also the key by which the running
// script is found again for removal.
struct EnchantVisual
{
    uint8_t id;
    const char* file;
    LevelKind level;
    const char* footRing = nullptr; ///< Removed with it.
};

// The ids have gaps: 5, for example, has no row, so setting it starts no script but still keeps
// its bit. Each file name occurs once, which keeps the lookup from name to id unambiguous.
constexpr EnchantVisual kEnchantVisuals[] = {
    {1, "Chant_BattleSong.esf", LevelKind::Buff},
    {2, "Chant_MaintenanceChant.esf", LevelKind::Buff},
    {3, "Chant_AccelerationChant.esf", LevelKind::Buff},
    {4, "Chant_LifeAura.esf", LevelKind::Buff},
    {6, "Enchant_Regen.esf", LevelKind::Buff},
    {9, "Chant_Blaze.esf", LevelKind::Buff, "blaze_ring_foot.esf"},
    {10, "Chant_Charging.esf", LevelKind::Buff, "charging_ring_foot.esf"},
    {12, "Chant_ManaShell2.esf", LevelKind::Buff},
    {13, "Chant_Encourage.esf", LevelKind::Buff},
    {14, "Chant_EnchantWeapon.esf", LevelKind::Buff},
    {15, "Chant_BrightArmor.esf", LevelKind::Buff},
    {16, "Chant_HardenSkin.esf", LevelKind::Buff},
    {17, "Chant_Flexibility.esf", LevelKind::Buff},
    {18, "Chant_Guard.esf", LevelKind::Buff},
    {19, "Chant_Hold.esf", LevelKind::Debuff},
    {20, "Chant_Stun.esf", LevelKind::Debuff},
    {21, "Chant_Frozen.esf", LevelKind::Debuff},
    {22, "Chant_Poisoned.esf", LevelKind::Debuff},
    {23, "Chant_LowerStrength.esf", LevelKind::Debuff},
    {27, "Chant_Counter.esf", LevelKind::Buff},
    {28, "Chant_Envenum.esf", LevelKind::Buff},
    {29, "Chant_BombSet4.esf", LevelKind::Debuff},
    {30, "Chant_Fired.esf", LevelKind::Buff},
    {31, "Chant_CurseOfBlind.esf", LevelKind::Buff},
    {56, "Chant_StealHand.esf", LevelKind::Buff},
    {64, "Heart.esf", LevelKind::Buff},
};

// Null is a normal answer, meaning that the status effect has no script of its own.
const EnchantVisual* FindVisual(uint8_t id)
{
    for (const EnchantVisual& visual : kEnchantVisuals)
    {
        if (visual.id == id)
            return &visual;
    }
    return nullptr;
}

/// Game-process slots that the own character's status effects raise.
constexpr int32_t kChargeSlot = 0;
constexpr int32_t kHiddenGradeSlot = 4;
// Distance between neighbouring objects of a trail, passed to PlayEffectAt as its spacing.
constexpr float kTrailSpacing = 30.0f;

// The slots describe the player's own character, so a change on another creature must not reach
// them.
void SetOwnSlot(bool own, int32_t slot, int32_t value)
{
    if (!own)
        return;
    // The process is asked for only once the game data exists; before that the value is dropped.
    if (CGameProcess* process = FindGameData() ? GetGameProcess() : nullptr)
        process->SetSlotValue(slot, value);
}

/// The class that indexes the status-effect display switches; what the relation rules do not know yet counts as own.
size_t RelationClassOf(const TAVCreature& creature)
{
    // Comparing the pointer first means the own creature is recognised even while the callback
    // slot is empty.
    if (GetCreatureMgr().GetControlledCreature() == &creature)
        return static_cast<size_t>(RelationClass::Own);
    const auto& relation = GetCreatureCallbacks().getRelationToOwnCharacter;
    // An empty slot is passed on as -1 here, because 0 would already mean hostile.
    return static_cast<size_t>(RelationClassFromRelation(relation ? relation(creature.GetId()) : -1));
}

/// The buff and debuff levels of the status-effect display switches for a relation class.
std::pair<int32_t, int32_t> DisplayLevels(size_t relationClass)
{
    const CGameData* game = FindGameData();
    const StatusEffectSwitches switches = game ? game->GetStatusEffectSwitches() : StatusEffectSwitches{};
    // The switches are plain on or off, so a level made here is either 1 or 0.
    return {switches.first[relationClass] ? 1 : 0, switches.second[relationClass] ? 1 : 0};
}

bool EndsWith(const std::string& text, std::string_view tail)
{
    // The length test must come first: with a text shorter than the tail the unsigned subtraction
    // would wrap around.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

CCreatureEffect::CCreatureEffect(TAVCreature* creature) : m_creature(creature) {}

// The pointer may refer to a script that has already been destroyed, so it is only handed to the
// manager and not dereferenced here.
bool CCreatureEffect::IsLive(const CEffectScript* script)
{
    return script && !GetEffectMgr().IsWorldEffectGone(script);
}

// Destroying the entries would not end their scripts, since those belong to the manager; they have
// to be stopped explicitly.
CCreatureEffect::~CCreatureEffect()
{
    ClearAll();
}

// Accepts null and scripts that are already gone, so callers pass an entry's pointer unchecked,
// even that of a trail, which has no script.
void CCreatureEffect::StopScript(CEffectScript* script)
{
    // The manager owns the script: it is left to end by itself, unseen, once it no longer loops.
    if (!IsLive(script))
        return;
    script->StopLooping();
    script->SetVisible(false);
}

// Gates new attachments only. Entries that exist when the Hidden bit is set are not removed by it.
bool CCreatureEffect::CanAttach() const
{
    return m_creature && m_creature->GetModel() && !m_enchants.IsSet(StatusEffect::Hidden);
}

// Gives a unit vector in the ground plane, from a direction in radians. Direction 0 makes the
// angle -pi/2, whose vector (0, 0, -1) is negated to (0, 0, 1). The creature is dereferenced
// unchecked, so callers test it first.
CVector3 CCreatureEffect::BackwardFacing() const
{
    const float angle = -m_creature->GetDirection() - kHalfPi;
    return -CVector3{std::cos(angle), 0, std::sin(angle)};
}

// A result of 0 is no size: it tells the caller to leave the script's own scale alone. That is the
// answer for a creature that is no monster, has no table row or has no model.
float CCreatureEffect::MonsterEffectScale() const
{
    if (!m_creature || m_creature->GetKind() != CreatureKind::Monster)
        return 0;
    // The low 16 bits of the creature id are the key into the monster table: id 0x00020005 looks
    // up row 5.
    const MonsterProtoType* prototype = CMonsterMgr::GetInstance().GetMonsterInfo(m_creature->GetId() & 0xFFFF);
    if (!prototype || !m_creature->GetModel())
        return 0;
    return m_creature->GetModel()->GetEffectScale() * prototype->effectScale;
}

// Does not compare with the present bit, so switching on a bit that is already set runs the visual
// part again. ShowEnchantVisuals depends on this, and AddBodyEffect keeps a script that is still
// running from being doubled.
void CCreatureEffect::SetEnchantEffect(uint8_t id, bool on, bool own, int32_t buffLevel, int32_t debuffLevel)
{
    if (!m_creature)
        return;
    CY3DGeneralChrModel* model = m_creature->GetModel();
    if (!model)
    {
        // Broadcast data may come before the model; the visuals start when it arrives (ShowEnchantVisuals).
        on ? m_enchants.Set(id) : m_enchants.Reset(id);
        return;
    }
    const EnchantVisual* visual = FindVisual(id);
    if (on)
    {
        // The row decides which level counts: with buffLevel 1 and debuffLevel 0, id 20 is a
        // debuff and is loaded with level 0.
        if (visual)
            AddBodyEffect(visual->file, 0, own, visual->level == LevelKind::Buff ? buffLevel : debuffLevel);
        if (id == StatusEffect::Blaze || id == StatusEffect::Charging)
            SetOwnSlot(own, kChargeSlot, 1);
        else if (id == StatusEffect::Concealed)
            SetOwnSlot(own, kHiddenGradeSlot, 1);
        else if (id == StatusEffect::Stone)
        {
            // A figure turned to stone holds its pose until the stone ends.
            model->SetOverrideTexture(1);
            model->m_paused = true;
        }
        // The bit is set even if no script was found or attached: the bits are the state, and the
        // visuals merely follow it.
        m_enchants.Set(id);
        return;
    }
    if (visual)
    {
        RemoveBodyEffect(visual->file);
        // The ring runs under its own script name, so removing the main file would leave it
        // behind.
        if (visual->footRing)
            RemoveBodyEffect(visual->footRing);
    }
    // Mirrors the branch for switching on. A slot or model state raised there needs its
    // counterpart here, or it would outlast the status effect.
    if (id == StatusEffect::Blaze || id == StatusEffect::Charging)
        SetOwnSlot(own, kChargeSlot, 0);
    else if (id == StatusEffect::Concealed)
        SetOwnSlot(own, kHiddenGradeSlot, 0);
    else if (id == StatusEffect::Stone)
    {
        model->SetOverrideTexture(0);
        model->m_paused = false;
    }
    m_enchants.Reset(id);
}

// Touches just the differences. With 3 and 19 held and 3 and 20 wanted, 19 ends, then 20 starts,
// and the script of 3 runs on undisturbed.
void CCreatureEffect::UpdateEnchantEffects(const CEnchantFlags& wanted, bool own, int32_t buffLevel,
                                           int32_t debuffLevel)
{
    // The 8-bit counter can reach the limit only while kStatusEffectCount is at most 255; a larger
    // count would make the loop endless.
    for (uint8_t id = 0; id < kStatusEffectCount; ++id)
    {
        if (wanted.IsSet(id) != m_enchants.IsSet(id))
            SetEnchantEffect(id, wanted.IsSet(id), own, buffLevel, debuffLevel);
    }
}

void CCreatureEffect::ShowEnchantVisuals()
{
    if (!m_creature || !m_creature->GetModel())
        return;
    const bool own = GetCreatureMgr().GetControlledCreature() == m_creature;
    const auto [buffLevel, debuffLevel] = DisplayLevels(RelationClassOf(*m_creature));
    // A copy, because SetEnchantEffect writes m_enchants while this loop is still reading the
    // wanted bits.
    const CEnchantFlags wanted = m_enchants;
    for (uint8_t id = 0; id < kStatusEffectCount; ++id)
    {
        // The bit is already set; the call is made for its other work, such as starting the script
        // or freezing a stone figure on the newly arrived model.
        if (wanted.IsSet(id))
            SetEnchantEffect(id, true, own, buffLevel, debuffLevel);
    }
}

// The comparison is exact, including case, and a path in front of the file name prevents a match.
uint8_t CCreatureEffect::GetEnchantIdByEffectName(const std::string& name)
{
    for (const EnchantVisual& visual : kEnchantVisuals)
    {
        if (name == visual.file)
            return visual.id;
    }
    // This name has no row in the table and is matched on its own. As 0 stands for no match,
    // callers cannot be told of a status effect with id 0.
    return name == "PC_Level_100.esf" ? StatusEffect::Level100 : 0;
}

// Keeps one live effect per script name. A second request while the first still runs is ignored,
// so it changes neither the stored value nor the level.
void CCreatureEffect::AddBodyEffect(const std::string& name, int32_t value, bool playerOwned, int32_t level)
{
    if (!CanAttach() || name.empty() || HasBodyEffect(name))
        return;
    auto entry = std::make_unique<CreatureBodyEffect>();
    entry->value = value;

    auto script = std::make_unique<CEffectScript>();
    // Only zero or non-zero matters: levels 1 and 2 load the script in the same way.
    script->Load(name, level != 0);
    script->SetPlayerOwned(playerOwned);
    script->SetEventCallback(m_creature, static_cast<int32_t>(m_creature->GetId()));
    script->SetAttached(true);
    if (const float scale = MonsterEffectScale(); scale != 0)
        script->SetScale(scale);
    const CVector3 backward = BackwardFacing();
    script->SetDirection(backward.x, backward.y, backward.z);
    script->SetOwner(m_creature->GetModel(), m_creature->GetModel());
    // Ownership passes to the manager here. The entry keeps the returned pointer, and without one
    // no entry is made.
    entry->script = GetEffectMgr().AddWorldEffect(std::move(script));
    if (!entry->script)
        return;

    // Refers to the heap object and not to the unique_ptr, so it stays valid when the pointer is
    // moved into the list.
    CreatureBodyEffect& added = *entry;
    m_bodyEffects.push_back(std::move(entry));
    // Placing the script now spares it from waiting for the next frame's update. On failure the
    // update has already stopped the script, and the new entry is still the last one, so pop_back
    // removes the right one.
    if (!UpdateBodyEffect(added, false))
        m_bodyEffects.pop_back();
    // Merely lets UpdateBodyEffects return early. It may be true while the list is empty, but must
    // not be false while entries need updating.
    m_bodyEffectAdded = true;
}

// Does not look for duplicates, unlike AddBodyEffect: the same file can be attached to a bone
// several times, each with its own entry.
void CCreatureEffect::AddBoneEffect(const std::string& file, const std::string& bone, bool followRotation,
                                    int32_t value)
{
    if (!CanAttach() || file.empty() || bone.empty())
        return;
    auto entry = std::make_unique<CreatureBodyEffect>();
    entry->value = value;
    entry->followRotation = followRotation;
    entry->boneName = bone;
    // The ending decides the kind of entry. A trail has no script, so its pointer stays null and
    // the trail flag is what keeps it in the list.
    if (!EndsWith(file, ".eff"))
    {
        auto script = std::make_unique<CEffectScript>();
        script->Load(file, true);
        // Starts from the identity rotation; UpdateBodyEffect then supplies the bone's rotation
        // each time.
        if (followRotation)
            script->SetRotation(0, 0, 0, 1);
        entry->script = GetEffectMgr().AddWorldEffect(std::move(script));
        if (!entry->script)
            return;
    }
    else
    {
        entry->trail = true;
        entry->trailFile = file;
    }
    CreatureBodyEffect& added = *entry;
    m_bodyEffects.push_back(std::move(entry));
    // A bone name that the model does not know fails here, and the entry goes again at once.
    if (!UpdateBodyEffect(added, false))
        m_bodyEffects.pop_back();
    m_bodyEffectAdded = true;
}

// Reports a lost model or bone by returning false and leaves the erasing to the caller, which may
// be in the middle of walking the list.
bool CCreatureEffect::UpdateBodyEffect(CreatureBodyEffect& entry, bool drawTrail)
{
    CY3DGeneralChrModel* model = m_creature ? m_creature->GetModel() : nullptr;
    if (!model)
    {
        StopScript(entry.script);
        return false;
    }
    const CVector3 backward = BackwardFacing();
    const float monsterScale = MonsterEffectScale();
    // A name shorter than two characters counts as no bone, so such an entry follows the model's
    // origin.
    if (entry.boneIndex == -1 && entry.boneName.size() < 2)
    {
        if (entry.script)
        {
            const CVector3& origin = model->GetPosition();
            entry.script->SetStartPosition(origin.x, origin.y, origin.z);
            entry.script->SetDirection(backward.x, backward.y, backward.z);
            if (monsterScale != 0)
                entry.script->SetScale(monsterScale);
        }
        return true;
    }

    // An index takes precedence over the name; -1 means that the name is looked up on each update.
    const CY3DTransformNode* bone = entry.boneIndex == -1 ? model->GetBoneTransform(entry.boneName.c_str())
                                                          : model->GetBoneTransformAt(entry.boneIndex);
    if (!bone)
    {
        StopScript(entry.script);
        return false;
    }
    // The bone's translation is relative to the creature and unscaled. With the creature at x 100,
    // the bone at x 2 and a model scale of 1.5, the point lies at x 103.
    const CVector3 point = m_creature->GetPosition() + bone->worldMatrix.GetTranslation() * model->GetScale();
    if (entry.trail)
    {
        if (drawTrail)
            PlayEffectAt(entry.lastTrailPoint, point, kTrailSpacing, entry.trailFile);
        // Moved on even when nothing is drawn, so the next stretch begins where this one ended.
        entry.lastTrailPoint = point;
        return true;
    }
    if (entry.script)
    {
        if (entry.followRotation)
        {
            const CQuaternion rotation = QuaternionFromMatrix(bone->worldMatrix);
            entry.script->SetBoneRotation(rotation.x, rotation.y, rotation.z, rotation.w);
        }
        entry.script->SetStartPosition(point.x, point.y, point.z);
        entry.script->SetDirection(backward.x, backward.y, backward.z);
        if (monsterScale != 0)
            entry.script->SetScale(monsterScale);
    }
    return true;
}

// Counts live scripts only, so a name is free again as soon as its script has ended, even if the
// entry has not been swept yet.
bool CCreatureEffect::HasBodyEffect(const std::string& name) const
{
    return std::any_of(m_bodyEffects.begin(), m_bodyEffects.end(),
                       [&](const auto& entry) { return IsLive(entry->script) && entry->script->GetName() == name; });
}

void CCreatureEffect::RemoveBodyEffect(const std::string& name)
{
    std::erase_if(m_bodyEffects, [&](const std::unique_ptr<CreatureBodyEffect>& entry) {
        // An entry stays only if its script is live and bears another name. Testing for life first
        // keeps GetName from being called on a script that is gone.
        if (IsLive(entry->script) && entry->script->GetName() != name)
            return false;
        StopScript(entry->script);
        return true;
    });
    if (m_bodyEffects.empty())
        m_bodyEffectAdded = false;
}

// Goes by the bone alone, whatever the file, and takes trails along too. An empty name would match
// the entries made by AddBodyEffect, which have no bone name.
void CCreatureEffect::RemoveBoneEffect(const std::string& bone)
{
    std::erase_if(m_bodyEffects, [&](const std::unique_ptr<CreatureBodyEffect>& entry) {
        if (entry->boneName != bone)
            return false;
        StopScript(entry->script);
        return true;
    });
    if (m_bodyEffects.empty())
        m_bodyEffectAdded = false;
}

void CCreatureEffect::UpdateBodyEffects()
{
    if (!m_bodyEffectAdded)
        return;
    std::erase_if(m_bodyEffects, [&](const std::unique_ptr<CreatureBodyEffect>& entry) {
        // A trail passes without a script. An entry whose model or bone has been lost is erased in
        // this same pass.
        if (entry->trail || IsLive(entry->script))
            return !UpdateBodyEffect(*entry, true);
        StopScript(entry->script);
        return true;
    });
}

void CCreatureEffect::AddHitEffect(const std::string& bone, const CQuaternion& rotation, int32_t kind)
{
    // A hidden creature must not give itself away by an arrow in its body.
    if (!CanAttach())
        return;
    auto entry = std::make_unique<CreatureHitEffect>();
    entry->boneName = bone;
    // Room is made before the new entry goes in, so the list stays at three at most; new entries
    // are added at the end, which makes the front one the oldest.
    if (m_hitEffects.size() >= kHitEffectCap)
    {
        StopScript(m_hitEffects.front()->script);
        m_hitEffects.erase(m_hitEffects.begin());
    }
    auto script = std::make_unique<CEffectScript>();
    script->SetRotation(rotation.x, rotation.y, rotation.z, rotation.w);
    // Kind 0 picks one of two arrow files at random; kinds 1 to 5 each have a dagger file, so 3
    // loads dagger_body3.esf.
    if (kind == 0)
        script->Load(Random() % 2 == 0 ? "arrow_body2.esf" : "arrow_body.esf", true);
    else if (kind >= 1 && kind <= 5)
        script->Load("dagger_body" + std::to_string(kind) + ".esf", true);
    entry->script = GetEffectMgr().AddWorldEffect(std::move(script));
    CreatureHitEffect& added = *entry;
    m_hitEffects.push_back(std::move(entry));
    if (!UpdateHitEffect(added))
        m_hitEffects.pop_back();
    m_hitEffectAdded = true;
}

// Returns false only when there is no model.
bool CCreatureEffect::UpdateHitEffect(CreatureHitEffect& entry)
{
    CY3DGeneralChrModel* model = m_creature ? m_creature->GetModel() : nullptr;
    if (!model)
    {
        StopScript(entry.script);
        return false;
    }
    const CY3DTransformNode* bone = model->GetBoneTransform(entry.boneName.c_str());
    // Unlike a body effect, a hit effect survives a missing bone: it is just not moved. A script
    // that is gone is left for UpdateHitEffects to sweep out.
    if (!bone || !IsLive(entry.script))
        return true;
    const CQuaternion rotation = QuaternionFromMatrix(bone->worldMatrix);
    entry.script->SetBoneRotation(rotation.x, rotation.y, rotation.z, rotation.w);
    const CVector3 point = m_creature->GetPosition() + bone->worldMatrix.GetTranslation() * model->GetScale();
    entry.script->SetStartPosition(point.x, point.y, point.z);
    const CVector3 backward = BackwardFacing();
    entry.script->SetDirection(backward.x, backward.y, backward.z);
    return true;
}

void CCreatureEffect::UpdateHitEffects()
{
    if (!m_hitEffectAdded)
        return;
    std::erase_if(m_hitEffects, [&](const std::unique_ptr<CreatureHitEffect>& entry) {
        if (!IsLive(entry->script))
            return true;
        return !UpdateHitEffect(*entry);
    });
}

// An attack event plays a script from the creature to its target. Other events either play the
// footstep script on the spot or act on status and body effects.
void CCreatureEffect::PlayEventEffect(const std::string& name, bool attackEvent)
{
    if (!m_creature || name.size() < 2)
        return;
    CY3DGeneralChrModel* model = m_creature->GetModel();
    const CVector3 backward = BackwardFacing();
    if (!attackEvent)
    {
        // Searched for within the name, so a path in front of it still matches. The script is
        // given a fixed position and no entry, so it does not follow the creature.
        if (name.find("MONWORLD_footsound.esf") != std::string::npos)
        {
            auto script = std::make_unique<CEffectScript>();
            script->Load(name, true);
            const CVector3& at = m_creature->GetPosition();
            script->SetStartPosition(at.x, at.y, at.z);
            script->SetOwner(model, model);
            script->SetDirection(backward.x, backward.y, backward.z);
            script->SetEventCallback(m_creature, static_cast<int32_t>(m_creature->GetId()));
            script->SetEndPosition(at.x, at.y, at.z);
            script->SetPlayerOwned(true);
            GetEffectMgr().AddWorldEffect(std::move(script));
            return;
        }
        if (!GetCreatureMgr().GetControlledCreature())
            return;
        const size_t relationClass = RelationClassOf(*m_creature);
        const auto [buffLevel, debuffLevel] = DisplayLevels(relationClass);
        // An id of 0 means that the name belongs to no status effect, and it is then added as an
        // ordinary body effect.
        if (const uint8_t id = GetEnchantIdByEffectName(name))
            SetEnchantEffect(id, false, true, buffLevel, debuffLevel);
        else
            AddBodyEffect(name, 0, true, buffLevel);
        return;
    }

    CharData* record = GetCharDataMgr().GetCharData(m_creature->GetId());
    if (!model || !record)
        return;
    auto script = std::make_unique<CEffectScript>();
    script->Load(name, true);
    const CVector3 at = m_creature->GetPosition();
    script->SetStartPosition(at.x, at.y, at.z);
    script->SetEventCallback(m_creature, static_cast<int32_t>(m_creature->GetId()));
    TAVCreature* target = nullptr;
    if (record->targetId != -1)
    {
        // Reading the target also resets it to -1, so one stored target serves a single attack
        // event.
        const int32_t targetId = std::exchange(record->targetId, -1);
        // The target may have left the world by now; the script then ends at the attacker's own
        // position.
        target = GetCreatureMgr().GetCreature(static_cast<uint32_t>(targetId));
    }
    if (target)
    {
        const CVector3 end = target->GetPosition();
        script->SetEndPositions(&end, 1);
        script->SetOwner(model, target->GetModel());
    }
    else
    {
        script->SetEndPosition(at.x, at.y, at.z);
        script->SetOwner(model, model);
    }
    script->SetDirection(backward.x, backward.y, backward.z);
    script->SetPlayerOwned(true);
    // No entry is kept for this script, so SetVisible and ClearAll do not reach it.
    GetEffectMgr().AddWorldEffect(std::move(script));
}

void CCreatureEffect::PlayEffectAt(const CVector3& from, const CVector3& to, float spacing, const std::string& file)
{
    const CVector3 d = to - from;
    const float length = d.Length();
    // Equal points give no direction, and the division by the length below would be by zero.
    if (length == 0)
        return;
    const auto place = [&](const CVector3& point, int k) {
        CEffectObjectPool::Handle object =
            CEffectObjectPool::GetInstance().Take(GetDataPaths().EffectPath, file, true, false);
        object->SetPosition(point);
        object->SetLoop(false);
        object->SetRotation({0, 0, 0});
        // Objects farther back along the path start later in their animation, at frames 0, 2, 4
        // and so on, so they look older.
        object->SetCurrentFrame(static_cast<float>(2 * k));
        CSceneLayer::AddEffectObject(std::move(object));
    };
    if (length < 1)
    {
        place(to, 0);
        return;
    }
    const CVector3 step = d * (spacing / length);
    CVector3 walked = step;
    int k = 0;
    // Walks back from the end point. With length 100 and spacing 30 the objects lie 30, 60 and 90
    // before it, and 120 ends the loop. The test on spacing stops a zero step from looping for
    // ever.
    do
    {
        place(to - walked, k++);
        walked = walked + step;
    } while (walked.Length() < length && spacing > 0);
}

// Reaches the scripts attached at this moment; one added later does not inherit the setting.
void CCreatureEffect::SetVisible(bool visible)
{
    const auto show = [visible](CEffectScript* script) {
        if (IsLive(script))
            script->SetVisible(visible);
    };
    for (const auto& entry : m_bodyEffects)
        show(entry->script);
    for (const auto& entry : m_hitEffects)
        show(entry->script);
    for (const auto& entry : m_weaponEffects)
        show(entry->script);
}

void CCreatureEffect::ClearBodyEffects()
{
    for (const auto& entry : m_bodyEffects)
        StopScript(entry->script);
    m_bodyEffects.clear();
    m_bodyEffectAdded = false;
}

// Leaves the status bits as they are, so ShowEnchantVisuals can start the visuals again from them.
void CCreatureEffect::ClearAll()
{
    ClearBodyEffects();
    for (const auto& entry : m_hitEffects)
        StopScript(entry->script);
    m_hitEffects.clear();
    m_hitEffectAdded = false;
    for (const auto& entry : m_weaponEffects)
        StopScript(entry->script);
    m_weaponEffects.clear();
    m_weaponEffectAdded = false;
}

#pragma once

#include "client/gamedata/status/StatusEffects.h"
#include "common/base/ClassPool.h"
#include "common/base/math/Quaternion.h"
#include "common/base/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CEffectScript;
class CY3DGeneralChrModel;
class TAVCreature;

/// A script that follows the creature or one of its bones, or a trail of element effects left along a bone's path.
struct CreatureBodyEffect
{
    GAME_CLASS_POOL(CreatureBodyEffect)

    CEffectScript* script = nullptr; ///< The effect manager's; asked for before each use.
    bool followRotation = false;
    int32_t boneIndex = -1; ///< -1: by `boneName`.
    std::string boneName;   ///< Empty: the model's origin.
    std::string trailFile;
    bool trail = false;
    int32_t value = 0;
    CVector3 lastTrailPoint{};
};

/// An arrow or dagger stuck in the body.
struct CreatureHitEffect
{
    GAME_CLASS_POOL(CreatureHitEffect)

    CEffectScript* script = nullptr;
    std::string boneName;
};

/// One of `count` effects spread along the weapon.
struct CreatureWeaponEffect
{
    CEffectScript* script = nullptr;
    std::string name;
    int32_t count = 0;
    int32_t index = 0;
};

/// A creature's status effects and the visual effects attached to it. The scripts belong to the effect manager's
/// world list; an entry only points at its script, asks the manager whether it is still there before it touches it,
/// and lets it end by itself when the entry goes. Main thread only.
class CCreatureEffect
{
public:
    GAME_CLASS_POOL(CCreatureEffect)

    /// Hit effects beyond this replace the oldest.
    static constexpr size_t kHitEffectCap = 3;

    explicit CCreatureEffect(TAVCreature* creature);
    ~CCreatureEffect();
    CCreatureEffect(const CCreatureEffect&) = delete;
    CCreatureEffect& operator=(const CCreatureEffect&) = delete;

    bool IsEnchantSet(uint8_t id) const { return m_enchants.IsSet(id); }
    const CEnchantFlags& GetEnchantFlags() const { return m_enchants; }
    /// Sets or clears the bit and starts or ends its visual; `own` marks the player's own creature. Without a model
    /// only the bit changes.
    void SetEnchantEffect(uint8_t id, bool on, bool own, int32_t buffLevel, int32_t debuffLevel);
    /// Starts the visuals of the bits that were set while the creature had no model.
    void ShowEnchantVisuals();
    /// Calls `SetEnchantEffect` for every status effect below `kStatusEffectCount` whose bit differs.
    void UpdateEnchantEffects(const CEnchantFlags& wanted, bool own, int32_t buffLevel, int32_t debuffLevel);
    /// The status effect whose visual is that file, 0 for any other name.
    static uint8_t GetEnchantIdByEffectName(const std::string& name);

    // Body effects.
    void AddBodyEffect(const std::string& name, int32_t value, bool playerOwned, int32_t level);
    /// Called by effect scripts; a name ending in ".eff" leaves a trail of element effects.
    void AddBoneEffect(const std::string& file, const std::string& bone, bool followRotation, int32_t value);
    bool HasBodyEffect(const std::string& name) const;
    /// Every body effect of that script name, and every entry whose script is gone.
    void RemoveBodyEffect(const std::string& name);
    /// Every body effect at that bone (effect scripts take back what they attached).
    void RemoveBoneEffect(const std::string& bone);

    // Hit and weapon effects.
    void AddHitEffect(const std::string& bone, const CQuaternion& rotation, int32_t kind);
    void AddWeaponEffect(const std::string& name, int32_t count, int32_t level);
    /// Removes up to `count` weapon effects of that name, after those whose script is gone.
    void RemoveWeaponEffect(const std::string& name, int32_t count);
    void TrimWeaponEffects(int32_t count);

    /// Effects named by animation events and the model description: `attackEvent` for an attack's event.
    void PlayEventEffect(const std::string& name, bool attackEvent);
    /// Element effects from `from` to `to`, `spacing` apart.
    void PlayEffectAt(const CVector3& from, const CVector3& to, float spacing, const std::string& file);
    void SetVisible(bool visible);

    // Per frame, in this order.
    void UpdateHitEffects();
    void UpdateBodyEffects();
    void UpdateWeaponEffects();

    void ClearBodyEffects();
    void ClearAll();

    const std::vector<std::unique_ptr<CreatureBodyEffect>>& GetBodyEffects() const { return m_bodyEffects; }
    const std::vector<std::unique_ptr<CreatureHitEffect>>& GetHitEffects() const { return m_hitEffects; }
    const std::vector<std::unique_ptr<CreatureWeaponEffect>>& GetWeaponEffects() const { return m_weaponEffects; }

private:
    template <class Entry>
    using EntryList = std::vector<std::unique_ptr<Entry>>;

    /// False when the entry was dropped. A trail draws from its last point only with `drawTrail`: its first placement
    /// only marks where it starts.
    bool UpdateBodyEffect(CreatureBodyEffect& entry, bool drawTrail);
    bool UpdateHitEffect(CreatureHitEffect& entry);
    bool CanAttach() const;
    CVector3 BackwardFacing() const;
    float MonsterEffectScale() const;
    /// Drops the weapon effects whose script is gone, then stops and drops up to `count` of the others, only those of
    /// that name when one is given.
    void StopWeaponEffects(int32_t count, const std::string* name);
    static void StopScript(CEffectScript* script);
    /// Whether the effect manager still holds the script.
    static bool IsLive(const CEffectScript* script);

    TAVCreature* m_creature = nullptr;
    CEnchantFlags m_enchants;
    EntryList<CreatureBodyEffect> m_bodyEffects;
    bool m_bodyEffectAdded = false;
    EntryList<CreatureHitEffect> m_hitEffects;
    bool m_hitEffectAdded = false;
    EntryList<CreatureWeaponEffect> m_weaponEffects;
    bool m_weaponEffectAdded = false;
};

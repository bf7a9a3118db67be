#pragma once

// The attacks and skills that the player has launched and whose hits are still to come. A skill or an arrow hits when
// its flying effect reaches its hit moment, a melee swing when the player's model raises a hit event; only then is
// the attack's result sent or shown.

#include "common/base/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

class CEffectScript;
class CSlotItem;
struct CItemInstance;

/// Identifiers below the skills: the melee hits of the two hands and the two kinds of shot.
constexpr uint16_t kCastMeleeFirstHand = 0;
constexpr uint16_t kCastMeleeSecondHand = 1;
constexpr uint16_t kCastArrow = 3;
constexpr uint16_t kCastBolt = 4;
constexpr uint16_t kCastFirstSkill = 0x8000;

/// The most steps that a charged skill counts.
constexpr uint8_t kMaxChargeSteps = 6;
/// The level at which a chained skill's step below the learned grade is used.
constexpr uint8_t kChainLevel = 6;

class CCastRecord
{
public:
    void Clear() { *this = CCastRecord{}; }
    /// Fills the record, creates its effect, sends the cast and lists the record. Not listed (and then still the
    /// caller's) when the own creature or a needed target is missing; true when listed.
    bool Start(int32_t target, uint16_t id, uint16_t grade, uint32_t charge, const CSlotItem* slotItem);

    bool IsSkill() const { return id >= kCastFirstSkill; }
    bool IsArrow() const { return id == kCastArrow || id == kCastBolt; }

    CEffectScript* effect = nullptr; ///< Borrowed from the effect manager; null for melee hits.
    int32_t usedItemSlot = -1;       ///< The slot position of an item cast; its hit uses the item.
    uint16_t usedItemId = 0;         ///< The prototype of that item, which must still lie there at the hit.
    int32_t target = -1;
    uint8_t chargeSteps = 0;
    uint16_t id = 0;
    uint16_t grade = 0;
    uint16_t hitsTotal = 0;
    uint16_t hitsDone = 0;
    bool melee = false;
    bool swing = false;
    bool firstHitSent = false;

private:
    bool StartSkill(uint32_t charge);
    bool StartArrow();
    bool StartMelee();
};

/// An effect that follows its caster and its target every frame.
struct TrackedCastEffect
{
    int32_t target = -1;
    CEffectScript* effect = nullptr;
};

class CCastList
{
public:
    /// Once a frame, after the world has stepped.
    void Update();

    void Add(std::unique_ptr<CCastRecord> record) { m_records.push_back(std::move(record)); }
    void AddTracked(const TrackedCastEffect& entry) { m_tracked.push_back(entry); }
    void Clear();

    const std::vector<std::unique_ptr<CCastRecord>>& GetRecords() const { return m_records; }
    const std::vector<TrackedCastEffect>& GetTracked() const { return m_tracked; }
    bool GetLastMeleeResult() const { return m_lastMeleeResult; }

private:
    void UpdateWorldEffects();
    void OnHitMoment(size_t effectIndex);
    void DropGoneEffects();
    void UpdateModelEvents();
    void UpdateShotEvent();
    void UpdateChainEvent();
    void UpdateHitEvents();
    void UpdateComboEvent();
    void UpdateTrackedEffects();
    CCastRecord* FirstMeleeRecord();
    void Remove(const CCastRecord* record);

    std::vector<std::unique_ptr<CCastRecord>> m_records;
    std::vector<TrackedCastEffect> m_tracked;
    bool m_lastMeleeResult = false;
};

CCastList& GetCastList();
void SetCastList(CCastList* list);

/// out = a + b.
void Vec3Add(CVector3& out, const CVector3& a, const CVector3& b);

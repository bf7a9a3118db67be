/*
 * Derives the player's status in stages and passes the results to the creature. Attributes, level
 * and class give the base record, the loadout turns that into the equipment record, effects lead
 * to the final record, and UpdateTotals adds what completed quests grant. UpdateStatus enters this
 * chain at the stage asked for, and later stages read the records that earlier ones left in the
 * object. The newest CCharStatus registers itself as the one that GetPlayer returns.
 */
#include "client/gamedata/status/CharStatus.h"

#include "client/gamedata/status/Experience.h"
#include "client/gamedata/StatusHost.h"
#include "client/gamedata/tables/ClassTable.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "common/base/math/Scalar.h"

namespace
{
/// The own character's running and walking speeds at a speed rate of 100, in world units a second. Walking is the
/// pace of the keyboard's backward jump (4.285714 units a move step, 35 steps a second).
constexpr float kBaseRunSpeed = 400;
constexpr float kBaseWalkSpeed = 150;

CCharStatus* g_player = nullptr;

constexpr uint16_t kNoviceOrmunPoints = 10;
} // namespace

CCharStatus::CCharStatus()
{
    g_player = this;
}

CCharStatus::~CCharStatus()
{
    // An older object destroyed after a newer one was made must not clear the newer one's pointer.
    if (g_player == this)
        g_player = nullptr;
}

CCharStatus* CCharStatus::GetPlayer()
{
    return g_player;
}

void CCharStatus::Reset()
{
    ClearContainers();
    DropSkillLists();
    ForgetParty();
    ClearCommunityLists();
    ClearQuests();

    storageAccount = {};
    exchangeGold = {};
    itemServices = {};
    effectLevels = {};
    effectSeconds = {};
    skillReleaseFlag = 0;
    // The groups stay listed; just their times go back to 0.
    for (auto& [group, time] : cooldowns)
        time = 0;
}

void CCharStatus::ClearParty()
{
    ForgetParty();
    // The character's profile holds the party's id as well as CParty, so both have to go.
    character.profile.partyId = 0;
}

void CCharStatus::UpdateStatus(StatusUpdate update, Hand hand, bool withSkills)
{
    // Falls back as far as needed: with nothing computed yet, FromEffects becomes FromEquipment
    // and that becomes All, which passes both checks.
    if (update == StatusUpdate::FromEquipment && m_baseStatus.stage != StatusStage::Base)
        return UpdateStatus(StatusUpdate::All);
    if (update == StatusUpdate::FromEffects && m_equipStatus.stage != StatusStage::Equipment)
        return UpdateStatus(StatusUpdate::FromEquipment);

    // The comparisons rest on the order of StatusUpdate. FromEffects is 2, so it skips the base
    // and the equipment; TotalsOnly is 3 and skips the effects too.
    if (update == StatusUpdate::All)
        UpdateBase();
    if (update <= StatusUpdate::FromEquipment)
        UpdateEquipment(hand, withSkills);
    if (update <= StatusUpdate::FromEffects)
        m_equipStatus.ApplyEffects(effectLevels, m_finalStatus);
    UpdateTotals();
    if (GetStatusHost().HasOwnCreature())
        UpdateOwnCreature();
}

void CCharStatus::UpdateBase()
{
    m_baseStatus.stage = StatusStage::None;
    m_baseStatus.ComputeBase(AttributeSet::From(character.stats.attributes), character.profile.level, GetClass());
    // Must come before the regeneration is read here, and before UpdateEquipment, which takes the
    // mount speed, luck and level bonuses from the same values.
    RefreshAbilityValues();
    for (const Attribute regeneration : {Attribute::HPRegen, Attribute::MPRegen})
        m_baseStatus.Add(regeneration, GetAbilityValue(Ability::Regeneration));
}

void CCharStatus::UpdateEquipment(Hand hand, bool withSkills)
{
    Loadout loadout{.skills = withSkills ? GetLearnedSkills() : std::span<const LearnedSkillRecord>(),
                    .weaponSet = weaponSet,
                    .hand = hand,
                    .riding = riding,
                    .level = character.profile.level,
                    .classId = GetClass(),
                    .mountSpeedBonus = GetAbilityValue(Ability::MountSpeed),
                    .luckBonus = GetAbilityValue(Ability::Luck),
                    .levelBonus = GetAbilityValue(Ability::ItemLevel)};
    for (size_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    {
        if (const CSlotItem* item = GetEquipItem(slot))
            loadout.items[slot] = item->GetItem().AsEquipment();
    }
    // Starts again from the character's own attributes, so that what item sets added last time
    // does not pile up.
    m_currentStats = AttributeSet::From(character.stats.attributes);
    m_baseStatus.ApplyEquipment(loadout, m_currentStats, m_equipStatus, m_loadoutBonuses);
}

void CCharStatus::UpdateTotals()
{
    // No effect changes the skill points, so starting from the equipment's keeps repeated calls from adding up.
    m_finalStatus.skillPoint = m_equipStatus.skillPoint;
    m_abilityPoints = m_loadoutBonuses.abilityPoints;
    for (const QuestEntry& quest : GetCompletedQuests())
    {
        if (!quest.definition)
            continue;
        m_finalStatus.Add(Attribute::SkillPoint, quest.definition->skillPointBonus);
        m_abilityPoints += quest.definition->abilityPoint;
    }
    m_nextLevelExperience = GetExperienceToNextLevel(character.profile.level);
    // UpdateOwnCreature sets this to 0 for an empty main hand, so it has to run after this.
    m_comboCount = m_finalStatus.comboCount;
}

void CCharStatus::UpdateOwnCreature()
{
    CStatusHost& host = GetStatusHost();
    host.SetOwnMaxVitals(m_finalStatus.maxHP, m_finalStatus.maxMP);
    const float rate = m_finalStatus.speedRate / 100;
    // A speed rate of 200 gives 800 for running and 300 for walking.
    host.SetOwnMoveSpeeds(kBaseRunSpeed * rate, kBaseWalkSpeed * rate);

    for (size_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    {
        if (CSlotItem* item = GetEquipItem(slot))
            item->usable = CanEquip(*item);
    }

    const CSlotItem* weapon = GetEquipItem(EquipSlot::MainHand(weaponSet));
    if (!weapon)
        m_comboCount = 0;
    // An item in the main hand that is not equipment leaves m_holdsBow at its last value.
    if (!weapon || IsUsableEquipment(*weapon))
        m_holdsBow = kBowTypes.Contains(GetWeaponKind());

    // Lowers and never raises: 900 hit points become 800 under a maximum of 800, but stay 900
    // under 1000.
    if (character.hitPoints > m_finalStatus.maxHP)
    {
        character.hitPoints = m_finalStatus.maxHP;
        host.SetOwnHitPoints(character.hitPoints);
    }
    if (character.mana > m_finalStatus.maxMP)
    {
        character.mana = m_finalStatus.maxMP;
        host.SetOwnMana(character.mana);
    }
}

void CCharStatus::RefreshAbilityValues()
{
    m_abilityValues = {};
    for (const LearnedSkillRecord& entry : GetLearnedSkills())
    {
        const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(entry.skillId);
        // An id below kFirstAbilityId wraps round to a large index, such as 65535 for one below,
        // which the size check then rejects.
        const auto index = static_cast<uint16_t>(entry.skillId - kFirstAbilityId);
        if (skill && skill->Type() == SkillType::Ability && index < m_abilityValues.size())
            m_abilityValues[index] = static_cast<uint16_t>(TruncateToInt(skill->Grade(entry.grade).value));
    }
}

uint16_t CCharStatus::GetAbilityValue(Ability ability) const
{
    const auto index = static_cast<size_t>(ability);
    return index < m_abilityValues.size() ? m_abilityValues[index] : 0;
}

int CCharStatus::GetStatWeight(RequirementKind attribute) const
{
    const ClassInfo& info = GetClassInfo(character.profile.classId);
    if (info.race == kRaceNone || !IsCharacterAttribute(attribute))
        return 0;
    return attribute == info.primary || attribute == info.secondary ? 2 : 1;
}

StatRecord CCharStatus::GetAttributeAllotment(uint16_t classId) const
{
    if (classId == 0 || classId >= kClassCount)
        return {};

    using enum RequirementKind;
    const uint8_t level = character.profile.level;
    const auto at = [=](RequirementKind attribute) { return GetClassAttributeAtLevel(classId, attribute, level); };
    // An Ormun class that is its own base class gets a flat 10 points. Another class gets two a
    // level and 8 more, so 108 at level 50.
    const bool noviceOrmun = GetClassRace(classId) == kRaceOrmun && GetClassBaseClass(classId) == classId;
    return {noviceOrmun ? kNoviceOrmunPoints : static_cast<uint16_t>(level * 2 + 8),
            {at(Strength), at(Dexterity), at(Constitution), at(Intelligence), at(Wisdom)}};
}

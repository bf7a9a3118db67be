#pragma once

#include "client/gamedata/inventory/ItemContainers.h"
#include "client/gamedata/quest/QuestLog.h"
#include "client/gamedata/skill/SkillVerdicts.h"
#include "client/gamedata/social/CommunityLists.h"
#include "client/gamedata/social/Party.h"
#include "client/gamedata/status/Loadout.h"
#include "client/gamedata/status/PlayerState.h"
#include "client/gamedata/status/StatusRecord.h"

/// From which stage on a status is recomputed.
enum class StatusUpdate : uint8_t
{
    All,
    FromEquipment,
    FromEffects,
    TotalsOnly, ///< Only what follows from the final record.
};

/// 2 to 4 are those of ChemicalResult.
enum class CompoundResult : uint8_t
{
    Allowed = 0,
    NoRule = 2,
    TooFew = 3,
    UnevenCount = 4,
    QuestMissing = 5,
    AbilityMissing = 6,
};

/// The client's model of the player's character. The server decides everything; the checks here only spare it requests
/// that it would refuse, and change nothing. Creatures and windows are reached through CStatusHost.
class CCharStatus : public PlayerState, public CItemContainers, public CParty, public CCommunityLists, public CQuestLog
{
public:
    CCharStatus();
    ~CCharStatus();
    CCharStatus(const CCharStatus&) = delete;
    CCharStatus& operator=(const CCharStatus&) = delete;

    /// The newest one, or null. Slots read their cool-downs from it.
    static CCharStatus* GetPlayer();

    /// For another character. The character record, the learned skills and the status records stay until replaced.
    void Reset();
    void ClearParty();

    // Derived status.

    /// A stage whose input has never been computed starts further back. Allocates nothing.
    void UpdateStatus(StatusUpdate update = StatusUpdate::All, Hand hand = Hand::Main, bool withSkills = true);
    void RefreshAbilityValues();
    const StatusRecord& GetBaseStatus() const { return m_baseStatus; }
    const StatusRecord& GetEquipStatus() const { return m_equipStatus; }
    const StatusRecord& GetFinalStatus() const { return m_finalStatus; }
    /// The attributes with what item sets add.
    const AttributeSet& GetCurrentStats() const { return m_currentStats; }
    uint16_t GetAbilityValue(Ability ability) const;
    int32_t GetAbilityPoints() const { return m_abilityPoints; }
    int32_t GetLuck() const { return m_loadoutBonuses.luck; }
    uint64_t GetNextLevelExperience() const { return m_nextLevelExperience; }
    /// How many attacks can be chained.
    uint8_t GetComboCount() const { return m_comboCount; }
    bool HoldsBow() const { return m_holdsBow; }
    /// None for an empty hand.
    ItemType GetWeaponKind() const { return GetEquipType(EquipSlot::MainHand(weaponSet)); }

    /// 2 for a main attribute of the character's class and 1 for another; 0 without a class.
    int GetStatWeight(RequirementKind attribute) const;
    /// The points and attributes that a class starts from when it is retrained at the character's level.
    StatRecord GetAttributeAllotment(uint16_t classId) const;

    // Items.

    /// Reaches the cursor too. Returns what is left over, as the functions of CItemContainers do.
    SlotPtr SetItemAtPos(ItemPos pos, SlotPtr item, bool withSound);
    SlotPtr SetEquipItem(size_t slot, SlotPtr item, bool withSound);
    /// For the equipment, `x` is the slot.
    Placement CheckPlacement(const CSlotItem& item, ContainerKind kind, int x, int y = 0, int tab = 0) const;
    bool CanEquip(const CSlotItem& item) const;
    static bool IsUsableEquipment(const CSlotItem& item) { return item.GetInfo().IsEquipment(); }
    static bool IsTwoHandedWeapon(const CSlotItem& item) { return kTwoHandedTypes.Contains(item.GetType()); }
    static bool CanInsertGem(const CSlotItem& target, const CSlotItem& gem);
    /// The item that, put in like a rune, takes the piece's runes out.
    static constexpr uint16_t kRuneRemover = 40000;
    /// The socket to name in the request, or nothing if the rune is refused.
    static std::optional<int> CanInsertRune(const CSlotItem& target, const CSlotItem& rune);
    CompoundResult CanCompound(const CSlotItem& target, const CSlotItem& held) const;

    void ChargeStorageFee(ContainerKind source, ContainerKind target);
    /// Whether the purse holds `added` once `taken` has left it.
    bool CanAddGold(uint32_t added, uint32_t taken) const;
    bool IsTrading() const;
    int32_t GetCooldown(uint16_t group) const;
    bool IsItemCooldownFree(const CSlotItem& item) const;

    // Skills.

    /// The entries that the server counts.
    std::span<const LearnedSkillRecord> GetLearnedSkills() const;
    bool HasLearned(uint32_t skillId, uint32_t minGrade) const;
    /// The entry of the skill, or of its parent if it has one.
    const LearnedSkillRecord* FindLearnedSkill(uint16_t skillId) const;
    /// Whether the attributes allow the step that has been learned.
    bool MeetsSkillRequirements(uint16_t skillId) const;
    SkillBookVerdict CanUseSkillBook(const CSlotItem& book) const;

    // These three are about the selected skill.
    SkillUseVerdict GetSkillUseBlock() const;
    /// `wanted`, or the highest step below it that the attributes allow.
    [[nodiscard]] SkillStep CheckSkillStatRequirement(SkillStep wanted) const;
    /// `wanted`, or the highest step below it that the mana pays for.
    [[nodiscard]] SkillStep LimitSkillByMana(SkillStep wanted) const;

    SkillUseState GetSkillUseState(uint16_t skillId) const;
    /// Starts a skill at once, or tells the player why not.
    void UseSkill(uint16_t skillId, uint8_t grade);
    /// The skill whose cool-down is held under this lock code, or 0.
    uint16_t FindItemSkillCode(uint8_t code) const;
    /// Lets every cool-down that a lock code holds start to run, as when the character dies.
    void ReleaseSkillItems();

    /// Makes the slots of all skill lists anew, and refills the skill window with them.
    void RebuildSkillList();
    /// Brings the toggle skills in the quick slots into line with the abilities.
    void RefreshToggleAbilities();
    void ReplaceQuickSlotSkill(uint16_t skillId, uint8_t grade);

    /// One for each learned entry, or null.
    std::array<SlotPtr, kLearnedSkillCount> skillSlots;
    std::vector<SlotPtr> classSkills;
    std::vector<SlotPtr> alternateSkills;
    std::vector<SlotPtr> socialActions;
    /// The emotes, whose panel owns them and lists them here.
    std::vector<CSlotRef> extraSkills;

    // Quests. A talk trigger whose condition is not met tells the player so, and the search goes on.

    void AddCompletedQuest(QuestEntry quest);
    /// Valid until the quest lists change.
    QuestCandidate GetQuestCandidate() const;
    /// The first available quest that starts by itself at this world position.
    const CQuestData* FindStartableQuest(const CVector3& position) const;
    static TriggerMatch FindTalkTrigger(QuestEntry& quest, CreatureId npcId);
    TriggerMatch FindLevelTalkTrigger(QuestEntry& quest, CreatureId npcId) const;
    TriggerMatch FindFameTalkTrigger(QuestEntry& quest, CreatureId npcId) const;
    TriggerMatch FindAbilityTalkTrigger(QuestEntry& quest, CreatureId npcId) const;

private:
    uint8_t GetClass() const { return static_cast<uint8_t>(character.profile.classId); }
    void UpdateBase();
    void UpdateEquipment(Hand hand, bool withSkills);
    void UpdateTotals();
    void UpdateOwnCreature();

    SkillBookVerdict JudgeClassSkillBook(const ItemInfo& book) const;
    SkillBookVerdict JudgeAbilityBook(const ItemInfo& book) const;
    bool HasRoomForSkill() const { return learnedSkills.learnedCount < kLearnedSkillCount; }
    const SkillProtoType* GetSelectedSkill() const;
    void DropSkillLists();
    void AddClassSkill(uint16_t skillId, uint8_t grade);
    void AddLearnedSkill(uint8_t index);

    StatusRecord m_baseStatus;
    StatusRecord m_equipStatus;
    StatusRecord m_finalStatus;
    AttributeSet m_currentStats;
    LoadoutBonuses m_loadoutBonuses;
    std::array<uint16_t, kAbilityValueCount> m_abilityValues{};
    int32_t m_abilityPoints = 0;
    uint64_t m_nextLevelExperience = 0;
    uint8_t m_comboCount = 0;
    bool m_holdsBow = false;
};

/*
 * Declares the link that lets the status model reach creatures, windows, sounds and server
 * requests through an interface instead of knowing them. The class adds no fields to its base:
 * answers are read from the game's shared objects when asked for, so replacing one instance by
 * another loses nothing here.
 */
#pragma once

// The game's side of what the player's status model asks: the creatures, the texts, the cursor and the sounds.

#include "client/gamedata/StatusHost.h"

/// The game state installs it while it lives. Each feature answers its own questions here.
class CGameStatusHost : public CStatusHost
{
public:
    std::string_view GetText(uint32_t number) override;
    uint32_t GetCurrentZone() override;
    uint32_t GetOwnNation() override;

    bool HasOwnCreature() override;
    bool IsOwnCreatureCasting() override;
    bool IsOwnCreatureFrozen() override;
    bool CheckOwnTimedFlag() override;
    // Empty while there is no own data record.
    std::optional<OwnVitals> GetOwnVitals() override;
    void SetOwnMaxVitals(uint16_t maxHitPoints, uint16_t maxMana) override;
    void SetOwnMoveSpeeds(float runSpeed, float walkSpeed) override;
    void SetOwnHitPoints(uint16_t hitPoints) override;
    void SetOwnMana(uint16_t mana) override;

    void SetCreatureParty(CreatureId id, uint32_t partyId) override;
    // Empty for an unknown creature, not 0.
    std::optional<uint8_t> GetUpgradeStep(CreatureId id) override;

    void SetPickedItem(SlotPtr item, bool withSound) override;
    void PlayItemSound(std::string_view path, int bufferCount) override;
    void ShowOutfitView(OutfitView view) override;
    void RequestQuickSlotRelease(const CSlotItem& item, size_t slot) override;
    void UpdateItemSkillToggle(CSlotItem* skill) override;
    void OnSelectionChanged() override;
    void ShowSkillRefusal(uint32_t textNumber) override;
    // StartSkill does not call this itself.
    bool CanStartSkill() override;
    void PlayOwnMotion(std::string_view name) override;
    void StartSkill(const SkillStart& start) override;

    // These three share the panels: the first empties them, the second fills two of them skill by
    // skill, and the last fills the extra panel and arranges the result.
    void ClearSkillPanels() override;
    void AddSkillLine(SkillLineKind kind, CSlotItem& skill, uint8_t index) override;
    void LayOutSkillPanels(uint16_t thirdPanelValue) override;

    void OnQuestPhaseChanged(const QuestEntry& quest) override;
    void ShowQuestRefusal(std::string_view text) override;
    void ShowQuestMessages(const QuestMessageBox& box) override;
    void EnterTheaterMode() override;
};

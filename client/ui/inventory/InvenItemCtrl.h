#pragma once

// What both equipment panels of the inventory window share: the current inventory tab, the questions that the panels
// ask the player, what dropping the held item onto an equipment slot or onto another inventory item comes to, and what
// a right click on an inventory item does.
//
// Every question remembers the item it is about by reference: a reply may free the item while the question is open,
// so the answer looks it up again, and does nothing when it is gone.

#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/core/GUITypes.h"

#include <cstdint>

class CGUIWindow;
struct IDirect3DDevice8;

class CInvenItemCtrl : public CGUIPanel
{
public:
    /// What CheckEquipSlot answers for cells that are free, and for any refusal.
    static constexpr uint64_t kFreeMarker = 0xFEFFFFFFFFFFFFFFull;
    static constexpr uint64_t kRefused = ~0ull;
    /// The two placement answers that name a message instead of an occupant.
    static constexpr uint32_t kFirstMessageSerial = 0xFDFFFFFF;
    static constexpr uint32_t kSecondMessageSerial = 0xFCFFFFFF;
    static constexpr uint32_t kReplaceSlot = 1000;
    static constexpr int kInventoryTabs = 4;

    explicit CInvenItemCtrl(CGUIWindow& window);
    ~CInvenItemCtrl() override;

    int GetCurrentTab() const { return m_currentTab; }
    void SetCurrentTab(int tab) { m_currentTab = tab; }

    /// The held item dropped onto an equipment slot; true when the click was handled.
    bool EquipHeldItem(size_t slot);
    /// The held item dropped onto the inventory item with that serial, at the target position; true when a request
    /// went out or a question was asked.
    bool DropOnInventoryItem(ItemUID serial, ItemPos target);
    /// Acts on the first answered question; true when it acted.
    bool ProcessAnswers();
    void AskInstallRune(CSlotItem& target, bool strict);
    void AskRemoveRune(CSlotItem& target);
    /// False, with text 4234, while the learned skill stands at grade 4 or more with a level above 0.
    static bool CheckLinkedSkill(uint16_t skillId);
    /// The skill that a listed hand piece carries, or 0.
    static uint16_t LinkedSkillOf(uint16_t prototypeId);
    /// Fills the equipment slot's area (window-relative, edges included) blue, white or red at alpha 128.
    void DrawSlotHighlight(size_t slot, const GUIRect& area) const;

    /// A right click on an inventory item; true when the use went ahead or was handed on.
    bool UseItem(CSlotItem& item);
    bool UsePotion(CSlotItem& item);
    bool UseBookItem(CSlotItem& item);
    bool UseFireCracker(CSlotItem& item);
    bool UsePortalItem(CSlotItem& item);
    bool UseSkillBook(CSlotItem& item);
    bool UseCashItem(CSlotItem& item);
    bool UseSiegeArmsKit(CSlotItem& item);
    bool UseCampKit(CSlotItem& item);
    bool UseMineralKit(CSlotItem& item);
    bool UseWorldWeaponKit(CSlotItem& item);
    bool UseQuestItem(CSlotItem& item);

    /// What the taking-off of an equipped set piece comes to.
    enum class SetCheck
    {
        NotASet,  ///< No set piece, or its set is not worn.
        Refused,  ///< Text 642 was shown.
        Question, ///< The piece may go, once the player agrees.
    };
    SetCheck CheckSetRemoval(const CSlotItem& piece) const;
    /// Shows text 122 and answers false when taking the item off would take away more skill points than are free.
    static bool CheckSkillPointRemoval(const CSlotItem& item);
    /// Takes an equipped item onto the cursor and asks the server to move it there. The slot is emptied only when the
    /// request went out.
    static bool TakeOffEquipment(size_t slot);
    /// Asks text 641 for the piece in the slot; a slot of 1000 + n replaces it by the held item at `target`.
    void AskSetRemoval(CSlotItem& piece, uint32_t slot, ItemPos target);
    /// The repair question for an item whose durability is below its maximum.
    void AskRepair(CSlotItem& item);
    /// Holds the stack, or asks how many of it to hold when Shift is down.
    void AskSplit(CSlotItem& item);

    /// The answer words, for whoever shows the questions.
    int32_t& SplitAnswer() { return m_splitAnswer; }
    uint32_t& SplitCount() { return m_splitCount; }
    int32_t& RepairAnswer() { return m_repairAnswer; }
    int32_t& SetAnswer() { return m_setAnswer; }
    int32_t& GemAnswer() { return m_gemAnswer; }
    int32_t& RuneInstallAnswer() { return m_runeInstallAnswer; }
    int32_t& RuneRemovalAnswer() { return m_runeRemovalAnswer; }

protected:
    /// The screen rectangle's top-left corner of the window.
    int WindowX() const;
    int WindowY() const;
    CGUIWindow& m_window;

private:
    void AskGem(CSlotItem& target);
    bool TryCompound(CSlotItem& held, CSlotItem& target, bool withTimeLimit);
    bool UseBook(CSlotItem& item, GUIPoint offset);
    void PlayBookEffect(const CSlotItem& item, GUIPoint offset) const;

    int m_currentTab = 0;
    int32_t m_splitAnswer = 0;
    uint32_t m_splitCount = 0;
    int32_t m_repairAnswer = 0;
    int32_t m_runeInstallAnswer = 0;
    int32_t m_runeRemovalAnswer = 0;
    int32_t m_gemAnswer = 0;
    int32_t m_setAnswer = 0;
    uint32_t m_setSlot = 0;
    ItemPos m_setTarget;
    CSlotRef m_splitItem;
    CSlotRef m_repairItem;
    CSlotRef m_runeTarget;
    CSlotRef m_gemTarget;
    CSlotRef m_setItem;
};

/// Free skill points: the final status's points less those the learned skills use, never below 0.
int FreeSkillPoints();

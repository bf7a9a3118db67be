#pragma once

// Tab 2 of the inventory window: the character's abilities, nine to a page, each with its icon and name and, where the
// row allows it, a button that lowers the ability with an erase scroll. Above the list the points spent on the page
// stand against the limit. The status model fills the rows whenever it rebuilds the skill lists; the lock, unlock and
// erase replies keep them up to date.

#include "client/gamedata/slot/SlotItem.h"
#include "client/ui/skill/SkillPanels.h"

#include <cstdint>
#include <optional>
#include <vector>

class CInvenTab2Panel final : public CPagedSkillPanel
{
public:
    explicit CInvenTab2Panel(CGUIWindow& window);
    ~CInvenTab2Panel() override;

    void AddSkillRow(CSlotItem& slot, uint16_t skillId, uint16_t grade, uint8_t learnedIndex, bool erasable);
    void AddSkillSlot(CSlotItem& slot);
    /// Removes every row and sets the page's points to 0; nothing at all without rows.
    void ClearRows();
    void ClearSlots();
    /// Lays the rows out and shows the current page.
    void ShowPage() { Layout(); }
    void NextPage() { PageDown(); }

    /// Kind 0 raises, kind 1 lowers the grade of the current row; the row's name and level follow the slot.
    void AdjustSkillLevel(const CSlotItem& slot, int kind);
    /// The first slot whose skill that is; none for a skill the panel does not list.
    std::optional<uint16_t> FindSlotIndex(uint16_t skillId) const;
    /// The first row with that skill at the grade or above; none when there is none.
    std::optional<int> FindSkillRow(uint16_t skillId, uint16_t minGrade) const;
    void SetCurrentRow(int row) { m_currentRow = row; }
    int GetCurrentRow() const { return m_currentRow; }
    void SetCurrentSlot(CSlotItem& slot);
    /// Removes the slot and the row of the ability being erased, and shows the page again.
    void RemoveErasedSkill();
    /// The erase button of a row: asks text 213 when the inventory holds an erase scroll, else shows text 1410.
    void OnEraseButton(int row, uint8_t learnedIndex);

    uint16_t GetRowGrade(int row) const;
    int32_t& EraseAnswer() { return m_eraseAnswer; }

    void Layout() override;
    void Update() override;
    void ShowPoints() override;
    void RenderSlots(IDirect3DDevice8* device) override;

private:
    struct Row;

    /// Adds or takes away the point cost of a grade, keeping the counter to 16 bits.
    static void AddPoints(uint16_t skillId, int grade, int sign);

    std::vector<std::unique_ptr<Row>> m_rows;
    std::vector<CSlotRef> m_slots;
    CGUILabel* m_points = nullptr;
    CGUISprite* m_rowBackground = nullptr;
    int m_currentRow = 0;
    uint8_t m_currentLearned = 0;
    uint8_t m_rowCounter = 0;
    CSlotRef m_eraseItem;
    int32_t m_eraseAnswer = 0;
};

CInvenTab2Panel* GetInvenTab2Panel();

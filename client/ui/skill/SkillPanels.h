#pragma once

// Two panels of the inventory window: the skill list (tab 1) and the social actions (tab 3). Each is a paged list of
// lines, nine to a page, with the skill's icon at the left of each line; a left click on an icon picks up a copy of the
// skill for the quick-slot bar. The skill list shows the class's skills first, then the learned ones, each followed
// by its alternate; learned lines show the level and a button that forgets the skill with a scroll.
//
// The window that holds a panel builds it, passes on its updates and drawing, and shows and hides it with its tabs.
// The status model fills the panels whenever the skill lists change.

#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/window/WindowLayout.h"
#include "client/ui/hud/HudSprites.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

class CGUIButton;
class CGUILabel;
class CGUIProgressBar;
class CGUISprite;
class CGUIWindow;

/// What both panels share: the background, the page buttons and the lines, of which nine show at a time.
class CPagedSkillPanel : public CGUIPanel
{
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 440;
    static constexpr int kLinesPerPage = 9;
    static constexpr int kLinePitch = 41;

    ~CPagedSkillPanel() override;

    void PageUp();
    void PageDown();
    int GetFirstLine() const { return m_firstLine; }
    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    CGUIPanel& GetLine(int index) const { return *m_lines[static_cast<size_t>(index)].panel; }
    CGUIButton& GetUpButton() const { return *m_up; }
    CGUIButton& GetDownButton() const { return *m_down; }

    /// The line's top on the panel, by its place on its page.
    static int LineTop(int index) { return 34 + kLinePitch * (index % kLinesPerPage); }

    virtual void Layout() = 0;
    virtual void Update() = 0;
    /// Writes the figures that the page shows of the character's status; the update writes them too.
    virtual void ShowPoints() {}
    virtual void RenderSlots(IDirect3DDevice8* device) = 0;

protected:
    /// The marks are drawn into the panel's background.
    CPagedSkillPanel(CGUIWindow& window, std::span<const BodyMark> marks);

    /// A control of the panel itself, which lives as long as the panel.
    template <class Control>
    Control& Keep(std::unique_ptr<Control> control)
    {
        Control& kept = *control;
        AddChild(control.get());
        m_children.push_back(std::move(control));
        return kept;
    }
    /// A control that goes with the last line: on the line, or on the panel beside it.
    template <class Control>
    Control& KeepWithLine(std::unique_ptr<Control> control, bool onLine = true)
    {
        Control& kept = *control;
        LineRecord& line = m_lines.back();
        if (onLine)
            line.panel->AddChild(control.get());
        else
        {
            AddChild(control.get());
            line.onPanel.push_back(control.get());
        }
        line.controls.push_back(std::move(control));
        return kept;
    }
    CGUIPanel& AddLine();
    void RemoveLine(int index);
    void ClearLineList();
    std::unique_ptr<CGUILabel> MakeLabel(int x, int y, std::string_view text) const;
    bool IsShownLine(int index) const { return index >= m_firstLine && index < m_firstLine + kLinesPerPage; }
    /// The screen point of the icon of the line at this place on the page.
    GUIPoint IconAt(int place, int indent = 0) const;
    /// The left button went down in this frame, not as a double click.
    static bool IsClicked();

    CGUIWindow& m_window;
    CHudSprites m_sprites;
    int m_nextLineY = 0;
    int m_firstLine = 0;

private:
    struct LineRecord
    {
        std::unique_ptr<CGUIPanel> panel;
        std::vector<std::unique_ptr<CGUIObject>> controls;
        std::vector<CGUIObject*> onPanel;
    };

    std::vector<std::unique_ptr<CGUIObject>> m_children;
    std::vector<LineRecord> m_lines;
    CGUIButton* m_up = nullptr;
    CGUIButton* m_down = nullptr;
    CGUISprite* m_background = nullptr;
};

enum class SkillLineType : uint8_t
{
    Class = 0,
    Learned = 1,
    Alternate = 2,
};

/// The skill list of tab 1.
class CSkillPanel final : public CPagedSkillPanel
{
public:
    explicit CSkillPanel(CGUIWindow& window);
    ~CSkillPanel() override;

    void ClearLines();
    void ClearEntries();
    /// A line of a class skill (index: its place in the class list) or of a learned one (index: its learned entry).
    void AddSkillLine(CSlotItem& slot, uint8_t index, SkillLineType type);
    void AddAlternateLine(CSlotItem& slot);
    /// The slots of the learned lines and their alternates, in line order; borrowed.
    void AddEntry(CSlotItem& slot, bool alternate);

    void Layout() override;
    void Update() override;
    void ShowPoints() override;
    void RenderSlots(IDirect3DDevice8* device) override;

    /// The entry whose skill that is, or null.
    CSlotItem* FindSkill(uint16_t skillId) const;
    int IndexOfSkill(uint16_t skillId) const;
    /// Refreshes the line of the learned entry `index`: its name, and unless `nameOnly` its level.
    void PlaceSkill(const CSlotItem& slot, int index, bool nameOnly);
    uint8_t CountAlternatesBefore(int rank) const;
    /// Puts a slot into the entry of the learned skill of that rank among this panel's learned skills.
    void SetSlotAt(CSlotItem& slot, int rank);
    /// Asks to forget the skill of the learned entry; the reply comes later.
    void OnEraseButton(int entryIndex, int eraseNumber);
    void RemoveErasedSkill();

    /// The answer word of the forget question.
    int32_t GetEraseAnswer() const { return m_eraseAnswer; }

private:
    struct Line;
    struct Entry
    {
        CSlotRef slot;
        bool alternate = false;
    };

    /// The class skills, then the entries.
    CSlotItem* SlotAt(int position) const;
    int ClassCount() const;
    Line* FindLine(int number) const;
    void ShowLevel(Line& line, int level);
    void ShareCooldowns(int position);
    /// The picture of a line of a skill of this type, with the learned line's frames; null for a type without one.
    CGUISprite* LineBackground(SkillType type, bool learned);

    std::vector<std::unique_ptr<Line>> m_lineInfo;
    std::vector<Entry> m_entries;
    CGUILabel* m_points = nullptr;
    CGUISprite* m_levelBar = nullptr;
    CGUISprite* m_fullLevelBar = nullptr;
    CGUISprite* m_alternateLine = nullptr;
    /// By type picture and learned or not; made on first use.
    std::array<std::array<CGUISprite*, 2>, 4> m_typeLines{};
    uint8_t m_nextEraseNumber = 0;
    int m_eraseLineNumber = 0;
    int m_eraseIndex = 0;
    uint8_t m_alternatesBefore = 0;
    CSlotRef m_eraseScroll;
    int32_t m_eraseAnswer = 0;
};

/// The fifteen social actions of tab 3: skills 0x4001 to 0x4003 at grades 0 to 4. The panel owns their slots, which
/// the status model lists so that they receive cool-downs.
class CInvenExtraPanel final : public CPagedSkillPanel
{
public:
    explicit CInvenExtraPanel(CGUIWindow& window);
    ~CInvenExtraPanel() override;

    void ClearLines();
    /// Makes the fifteen lines anew. False, and the client told to end, when the skill table lacks one.
    bool FillFromTable();
    CSlotItem* GetSlot(int line) const;

    void Layout() override;
    void Update() override;
    void RenderSlots(IDirect3DDevice8* device) override;

private:
    std::vector<SlotPtr> m_slots;
    CGUISprite* m_lineBackground = nullptr;
};

CSkillPanel* GetSkillPanel();
CInvenExtraPanel* GetInvenExtraPanel();

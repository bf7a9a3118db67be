/*
 * Keeps the completed quests as copied texts and lays them out in eight fixed rows. AddEntry and
 * the paging buttons both end in ShowPage, which asks the paging which entry belongs in each row,
 * then fills and shows that row or hides it. The controls exist from the start and are hidden, so
 * paging changes only texts and visibility.
 */
#include "client/ui/character/CharInfoPagePanel.h"

#include "client/gamedata/quest/QuestLog.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/character/CharacterArt.h"

#include <algorithm>

namespace
{
using Control = CCharInfoPagePanel::Control;

/// The labels come before the background, which the panel draws below what comes first.
void AddRow(std::vector<ControlLayout>& lines, int row)
{
    const auto on = [](ControlLayout line) { return OnDialogPage(CCharInfoPagePanel::kPage, line); };
    // Row 2, for example, has its top at 2 * 41 + 13 = 95, its labels at y 101 and 118, and the
    // ids 30, 31 and 32.
    const int top = CPagedEntryPage::RowTop(row);
    const auto id = [row](int part) { return CPagedEntryPage::RowId(row, part); };
    lines.push_back(on(Label({20, top + 6}, ControlLayout::kNoText, id(Control::TitleLabel)).Hidden()));
    lines.push_back(on(Label({20, top + 23}, ControlLayout::kNoText, id(Control::LevelLabel)).Hidden()));
    lines.push_back(on(ImageLabel(id(Control::Background), {11, top}, {233, 42}).Hidden()));
}
} // namespace

CCharInfoPagePanel::CCharInfoPagePanel(CGUIDialog& window) : CPagedEntryPage(window, kPage)
{
    SetRowBackgrounds(Control::Background, CharacterArt::kCompletedEntryRect);
}

std::span<const ControlLayout> CCharInfoPagePanel::Controls()
{
    // Built on the first call and kept for the rest of the run, so the returned span stays valid.
    static const std::vector<ControlLayout> lines = MakeLines(kPage, AddRow);
    return lines;
}

void CCharInfoPagePanel::AddEntry(const QuestEntry& quest)
{
    // A quest without a definition is still added, with empty texts: it takes up a row, counts
    // towards the pages, and HasQuest finds it.
    CCompletedQuestEntry entry{.questId = quest.id};
    if (quest.definition)
    {
        entry.title = quest.definition->title;
        entry.level = quest.definition->levelText;
    }
    m_entries.push_back(std::move(entry));
    ShowPage();
}

void CCharInfoPagePanel::Clear()
{
    m_entries.clear();
    // The rows are hidden directly and not through ShowPage, which would also rewrite the page
    // label.
    for (int row = 0; row < CEntryPaging::kPerPage; ++row)
        for (const int part : {Control::TitleLabel, Control::LevelLabel, Control::Background})
            ShowControl(RowId(row, part), false);
}

bool CCharInfoPagePanel::HasQuest(uint16_t questId) const
{
    return std::ranges::find(m_entries, questId, &CCompletedQuestEntry::questId) != m_entries.end();
}

void CCharInfoPagePanel::ShowPage()
{
    for (int row = 0; row < CEntryPaging::kPerPage; ++row)
    {
        size_t index = 0;
        const bool shown = m_paging.Holds(m_entries.size(), row, index);
        if (shown)
        {
            // The index is in range only when the row is shown; a hidden row keeps its old texts.
            Get<CGUILabel>(RowId(row, Control::TitleLabel)).SetText(m_entries[index].title);
            Get<CGUILabel>(RowId(row, Control::LevelLabel)).SetText(m_entries[index].level);
        }
        for (const int part : {Control::TitleLabel, Control::LevelLabel, Control::Background})
            ShowControl(RowId(row, part), shown);
    }
    ShowPageLabel(m_entries.size());
}

void CCharInfoPagePanel::OnControl(int id, const ControlEvent& event)
{
    if (event.kind == ControlEventKind::Click)
        OnPaging(id, m_entries.size());
}

#include "client/ui/character/CharInfoPagePanel.h"

#include "client/gamedata/quest/QuestLog.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/character/CharacterArt.h"

#include <algorithm>

namespace
{
using Control = CCharInfoPagePanel::Control;

constexpr ControlLayout P(ControlLayout line)
{
    return OnCharPage(CCharInfoPagePanel::kPage, line);
}

constexpr int RowId(int row, int part)
{
    return Control::FirstRow + 10 * row + part;
}

constexpr ControlLayout Arrow(int id, GUIPoint at, const StateRects& rects)
{
    return P(PictureButton(id, at, {13, 12}).Images(kControlSheet, rects[0], rects[1], rects[2], rects[3]));
}

const std::vector<ControlLayout>& Lines()
{
    static const std::vector<ControlLayout> lines = [] {
        std::vector<ControlLayout> all = {
            Arrow(Control::PreviousPage, {152, 354}, kCandidateLeftRects),
            Arrow(Control::NextPage, {237, 354}, kCandidateRightRects),
            P(Label({179, 355}, ControlLayout::kNoText, Control::PageLabel)),
        };
        // The labels come before the background, which the panel draws below what comes first.
        for (int row = 0; row < CEntryPaging::kPerPage; ++row)
        {
            const int top = row * CEntryPaging::kEntryStep + 13;
            all.push_back(P(Label({20, top + 6}, ControlLayout::kNoText, RowId(row, Control::TitleLabel)).Hidden()));
            all.push_back(P(Label({20, top + 23}, ControlLayout::kNoText, RowId(row, Control::LevelLabel)).Hidden()));
            all.push_back(P(ImageLabel(RowId(row, Control::Background), {11, top}, {233, 42}).Hidden()));
        }
        return all;
    }();
    return lines;
}

constexpr BodyMark kMarks[] = {
    Box({6, 3}, {243, 344}, 0xFFB99E6B),
    Box({167, 351}, {68, 18}),
};
} // namespace

CCharInfoPagePanel::CCharInfoPagePanel(CGUIDialog& window) : CCharInfoPage(window, kPage)
{
    for (int row = 0; row < CEntryPaging::kPerPage; ++row)
    {
        if (CGUISprite* sprite = CutSheetSprite(CharacterArt::kQuestSheet, CharacterArt::kCompletedEntryRect))
            Get<CGUIImageLabel>(RowId(row, Control::Background)).SetSprite(sprite);
    }
    ShowPage();
}

std::span<const ControlLayout> CCharInfoPagePanel::Controls()
{
    return Lines();
}

std::span<const BodyMark> CCharInfoPagePanel::Marks()
{
    return kMarks;
}

void CCharInfoPagePanel::AddEntry(const QuestEntry& quest)
{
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
            Get<CGUILabel>(RowId(row, Control::TitleLabel)).SetText(m_entries[index].title);
            Get<CGUILabel>(RowId(row, Control::LevelLabel)).SetText(m_entries[index].level);
        }
        for (const int part : {Control::TitleLabel, Control::LevelLabel, Control::Background})
            ShowControl(RowId(row, part), shown);
    }
    auto& label = Get<CGUILabel>(Control::PageLabel);
    label.SetText(m_paging.PageText(m_entries.size()));
    PlacePageLabel(label, label.GetText());
}

void CCharInfoPagePanel::OnControl(int id, const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    if (id == Control::PreviousPage && m_paging.Back())
        ShowPage();
    else if (id == Control::NextPage && m_paging.Forward(m_entries.size()))
        ShowPage();
}

/*
 * Lists the running quests with buttons to show one on the map, open its details or cancel it. The
 * panel keeps copies of the texts, while the quests themselves stay in the character status; an
 * entry's index serves as the position in both lists, so the two must keep the same order. Clicks
 * go from OnControl to OnMap, OnDetail or OnCancel. Cancelling takes two steps: OnCancel opens the
 * question, and Update, which must be called regularly, picks up the answer and sends the request.
 */
#include "client/ui/character/QuestListPanel.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gamedata/quest/QuestLog.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/QuestPackets.h"
#include "client/ui/character/CharacterArt.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/quest/QuestDetailDlg.h"
#include "common/base/Format.h"

#include <iterator>

namespace
{
using Control = CQuestListPanel::Control;

constexpr int kCancelQuestion = 702;
constexpr uint32_t kProgressColour = 0xFFFFF8B9;
// A quest whose id has any of the top four bits set shows no cancel button: 0x1005 is locked,
// 0x0FFF is not.
constexpr uint32_t kLockedQuestBits = 0xF000;
constexpr int32_t kNo = 0x10;

constexpr ControlLayout P(ControlLayout line)
{
    return OnDialogPage(CQuestListPanel::kPage, line);
}

constexpr int RowId(int row, int part)
{
    return CPagedEntryPage::RowId(row, part);
}

constexpr ControlLayout EntryButton(int row, int part, GUIPoint at, GUISize size, int sheet, const StateRects& rects)
{
    // Starts hidden, like every control of a row, until ShowPage finds an entry for it.
    return P(PictureButton(RowId(row, part), at, size).Images(sheet, rects[0], rects[1], rects[2], rects[3]).Hidden());
}

/// A row's controls, its buttons and labels before its background, which a panel draws below what comes first.
void AddRow(std::vector<ControlLayout>& lines, int row)
{
    using namespace CharacterArt;
    // Row 1 starts at 41 + 13 = 54, so its map and detail buttons lie at y 61 and its cancel cross
    // at y 58.
    const int top = CPagedEntryPage::RowTop(row);
    lines.push_back(EntryButton(row, Control::MapButton, {172, top + 7}, {25, 25}, kQuestSheet, kMapButtonRects));
    lines.push_back(EntryButton(row, Control::DetailButton, {200, top + 7}, {25, 25}, kQuestSheet, kDetailButtonRects));
    lines.push_back(EntryButton(row, Control::CancelButton, {230, top + 4}, {10, 9}, kMainSheet, kCancelButtonRects));
    lines.push_back(P(Label({20, top + 6}, ControlLayout::kNoText, RowId(row, Control::TitleLabel)).Hidden()));
    lines.push_back(P(Label({20, top + 23}, ControlLayout::kNoText, RowId(row, Control::ProgressLabel))
                          .Colour(kProgressColour)
                          .Hidden()));
    lines.push_back(P(ImageLabel(RowId(row, Control::Background), {11, top}, {233, 42}).Hidden()));
}

CCharStatus* FindStatus()
{
    CGameData* game = FindGameData();
    // Points into the game data and is fetched anew for each use; null while there is no game
    // data.
    return game ? &game->status : nullptr;
}

} // namespace

void CQuestListEntry::SetProgress(std::string_view level, uint32_t phase, uint32_t phaseCount)
{
    // A level text "Lv 10" in phase 2 of 5 becomes "Lv 10 (2/5)".
    FormatInto(progress, "%s (%d/%d)", level, phase, phaseCount);
}

CQuestListPanel::CQuestListPanel(CGUIDialog& window) : CPagedEntryPage(window, kPage)
{
    SetRowBackgrounds(Control::Background, CharacterArt::kRunningEntryRect);
}

std::span<const ControlLayout> CQuestListPanel::Controls()
{
    static const std::vector<ControlLayout> lines = MakeLines(kPage, AddRow);
    return lines;
}

// Takes a position in the list, not a quest id, and gives null without a status or past the end.
// The pointer refers to the status's own entry, so it is used at once and not stored.
const QuestEntry* CQuestListPanel::RunningQuest(size_t index)
{
    const CCharStatus* status = FindStatus();
    if (!status || index >= status->GetRunningQuests().size())
        return nullptr;
    return &*std::next(status->GetRunningQuests().begin(), static_cast<std::ptrdiff_t>(index));
}

void CQuestListPanel::AddEntry(const QuestEntry& quest)
{
    CQuestListEntry entry{.questId = quest.id, .locked = (quest.id & kLockedQuestBits) != 0};
    // Without a definition the title and progress stay empty, but the entry is still added, which
    // keeps the positions in step with the running quests.
    if (const CQuestData* definition = quest.definition)
    {
        entry.title = definition->title;
        entry.SetProgress(definition->levelText, quest.phaseNumber, definition->phaseCount);
    }
    m_entries.push_back(std::move(entry));
    ShowPage();
}

void CQuestListPanel::RemoveEntry(size_t index)
{
    if (index < m_entries.size())
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    // The entries behind the removed one move up a row. An index past the end removes nothing, and
    // the page is merely drawn again.
    ShowPage();
}

void CQuestListPanel::Clear()
{
    m_entries.clear();
    m_selected.reset();
    // Runs through every part number from the map button to the background, so those numbers must
    // stay consecutive.
    for (int row = 0; row < CEntryPaging::kPerPage; ++row)
        for (int part = Control::MapButton; part <= Control::Background; ++part)
            ShowControl(RowId(row, part), false);
}

void CQuestListPanel::ResetSelection()
{
    // -1 matches no entry, so the next click on a map or detail button opens its window instead of
    // closing it.
    m_detailIndex = -1;
    m_mapIndex = -1;
    m_selected.reset();
    // An answer that has not been acted on yet is dropped as well.
    m_answer = 0;
}

CQuestListEntry* CQuestListPanel::FindEntryByTitle(std::string_view title)
{
    // The first match wins when two entries share a title.
    for (CQuestListEntry& entry : m_entries)
        if (entry.title == title)
            return &entry;
    return nullptr;
}

void CQuestListPanel::UpdateProgress(const QuestEntry& quest)
{
    if (!quest.definition)
        return;
    // The entry is found by its title and not by its id; when no title matches, nothing changes.
    if (CQuestListEntry* entry = FindEntryByTitle(quest.definition->title))
    {
        entry->SetProgress(quest.definition->levelText, quest.phaseNumber, quest.definition->phaseCount);
        ShowPage();
    }
}

void CQuestListPanel::HideDetailOf(const QuestEntry* quest)
{
    CQuestDetailDlg* detail = GetQuestDetailDlg();
    // The detail window is recognised by its title, so one that shows another quest stays open.
    if (!quest || !quest->definition || !detail || detail->GetTitle() != quest->definition->title)
        return;
    detail->SetTitle("");
    detail->Show(false);
}

void CQuestListPanel::ShowPage()
{
    for (int row = 0; row < CEntryPaging::kPerPage; ++row)
    {
        size_t index = 0;
        const bool shown = m_paging.Holds(m_entries.size(), row, index);
        if (shown)
        {
            Get<CGUILabel>(RowId(row, Control::TitleLabel)).SetText(m_entries[index].title);
            Get<CGUILabel>(RowId(row, Control::ProgressLabel)).SetText(m_entries[index].progress);
        }
        for (const int part : {Control::MapButton, Control::DetailButton, Control::TitleLabel, Control::ProgressLabel,
                               Control::Background})
            ShowControl(RowId(row, part), shown);
        // The lock is read only for a shown row: for the others the index may lie past the end,
        // and the && keeps it from being used.
        ShowControl(RowId(row, Control::CancelButton), shown && !m_entries[index].locked);
    }
    ShowPageLabel(m_entries.size());
}

void CQuestListPanel::OnControl(int id, const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    // Ids below FirstRow must be turned away before the division, since -9 to -1 divided by 10
    // gives 0 and would pass for row 0.
    if (OnPaging(id, m_entries.size()) || id < FirstRow)
        return;
    // Id 32, for example, gives 22: row 2, part 2.
    const int row = (id - FirstRow) / 10;
    size_t index = 0;
    // Also rejects a row that has no entry on the current page.
    if (!m_paging.Holds(m_entries.size(), row, index))
        return;
    switch ((id - FirstRow) % 10)
    {
    case Control::MapButton:
        return OnMap(index);
    case Control::DetailButton:
        return OnDetail(index);
    case Control::CancelButton:
        return OnCancel(index);
    default:
        return;
    }
}

void CQuestListPanel::OnMap(size_t index)
{
    CLargeMapDlg* map = GetLargeMapDlg();
    if (!map)
        return;
    // A second click on the same entry's button closes the map, while a click on another entry's
    // button switches the open map to that quest.
    if (map->IsVisible() && m_mapIndex == static_cast<int>(index))
        return map->Show(false);
    const QuestEntry* quest = RunningQuest(index);
    // The quest is looked up before anything is stored, so a failed lookup leaves the selection
    // and the map as they were.
    if (!quest)
        return;
    m_selected = quest->id;
    m_mapIndex = static_cast<int>(index);
    map->SetQuest(quest);
    map->Show(true);
}

void CQuestListPanel::OnDetail(size_t index)
{
    CQuestDetailDlg* detail = GetQuestDetailDlg();
    if (!detail)
        return;
    // Works like the map button but with an index of its own, so the two windows can show
    // different quests.
    if (detail->IsVisible() && m_detailIndex == static_cast<int>(index))
        return detail->Show(false);
    const QuestEntry* quest = RunningQuest(index);
    if (!quest)
        return;
    m_selected = quest->id;
    m_detailIndex = static_cast<int>(index);
    // The window receives its quest before it is shown.
    detail->SetQuest(*quest);
    detail->Show(true);
}

void CQuestListPanel::OnCancel(size_t index)
{
    CMessageBox& box = CMessageBox::Create();
    box.Show(TableText(kCancelQuestion), MessageBoxStyle::kYesNo);
    // Zeroed before the box gets the address, so that an earlier answer is not taken for this one.
    m_answer = 0;
    box.answer = &m_answer;
    // Without a running quest at that place, nothing is selected, so that a yes cannot cancel an earlier pick.
    const QuestEntry* quest = RunningQuest(index);
    m_selected = quest ? std::optional(quest->id) : std::nullopt;
}

// Acts on the answer to the cancel question; while it is 0, nothing happens.
void CQuestListPanel::Update()
{
    if (IsAcceptedAnswer(m_answer))
    {
        CCharStatus* status = FindStatus();
        // The quest may have ended or been replaced while the question was open; then the answer does nothing.
        if (const QuestEntry* quest = status && m_selected ? status->FindQuest(*m_selected) : nullptr)
        {
            // Only the request goes out and the detail window closes; the entry stays in the list
            // until RemoveEntry or Clear is called.
            SendCharCancelQuest(GameLink(), OwnCharacterId(), quest->id);
            HideDetailOf(quest);
        }
        // Cleared even when no quest was found, so that one yes is acted on once and not again on
        // every call.
        m_answer = 0;
        m_selected.reset();
    }
    else if ((m_answer & kNo) != 0)
    {
        // A no forgets the selected quest and sends nothing.
        m_answer = 0;
        m_selected.reset();
    }
}

/*
 * Fills two lists with the results of a party search and turns the player's clicks into requests
 * or a whisper. The rows are copied from the partyFinder vectors in the shared social request
 * state, and a click looks its name up in the same vectors by row number, so rows and entries have
 * to stay in step. A changed check box goes through ToggleOption, which sends a command or, while
 * the countdown runs, puts the box back. Boxes set by code go through SetBox, whose flag keeps
 * OnControl from treating them as the player's clicks.
 */
#include "client/ui/community/PartyOptionPanel.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SocialRequestState.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/net/protocol/PartyPackets.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/community/CommunityDlg.h"
#include "common/base/Format.h"

namespace
{
using Control = CPartyOptionPanel::Control;

// Null until a panel has been constructed; a later panel replaces an earlier one.
CPartyOptionPanel* g_optionPanel = nullptr;

// Goes both to the base class and to the layout lines, so that the panel and its controls share
// one page.
constexpr int kPage = 4;
constexpr uint32_t kOptionColour = 0xFF80FF80;

enum Text
{
    UpperTitle = 1969,
    LowerTitle = 1970,
    OptionCaption = 1971,
    RefreshCaption = 1972,
    SeekerName = 1973,
    PartyName = 1974,
    PartyFirst = 1975,
    PartySecond = 1976,
    Wait = 223,
};

constexpr ControlLayout P(ControlLayout line)
{
    return OnDialogPage(kPage, line);
}

const ControlLayout kControls[] = {
    P(Label({7, 6, 190, 17}, GUIAlign::Left, UpperTitle)),
    P(Label({7, 179, 190, 190}, GUIAlign::Left, LowerTitle)),
    P(Label({190, 6, 228, 17}, GUIAlign::Right, OptionCaption).Colour(kOptionColour)),
    P(Label({190, 179, 228, 190}, GUIAlign::Right, OptionCaption).Colour(kOptionColour)),
    P(CheckBox(Control::UpperOption, {232, 3})),
    P(CheckBox(Control::LowerOption, {232, 176})),
    P(Button(Control::RefreshButton, {182, 345}, 4, RefreshCaption)),
    P(Label({24, 24, 116, 35}, GUIAlign::Centre, SeekerName)),
    P(Label({116, 24, 198, 35}, GUIAlign::Centre, communityui::kClassText)),
    P(Label({198, 24, 235, 35}, GUIAlign::Centre, communityui::kLevelText)),
    P(Label({24, 197, 116, 208}, GUIAlign::Centre, PartyName)),
    P(Label({116, 197, 198, 208}, GUIAlign::Centre, PartyFirst)),
    P(Label({198, 197, 235, 208}, GUIAlign::Centre, PartySecond)),
    P(ListView(Control::UpperList, {24, 42}, {221, 123}, 3).RowHeight(15)),
    P(ListView(Control::LowerList, {24, 213}, {221, 123}, 3).RowHeight(15)),
};

constexpr BodyMark kMarks[] = {
    Box({7, 21}, {242, 149}, kCommunityFrame),
    Box({7, 194}, {242, 149}, kCommunityFrame),
    Line({18, 37}, {219, 1}, kCommunityLine),
    Line({18, 210}, {219, 1}, kCommunityLine),
};

// Both lists pass these widths to SetCell, so a change here affects the two alike.
constexpr int kNameWidth = 93;
constexpr int kMiddleWidth = 81;
constexpr int kLastWidth = 21;

// The text takes seconds: 2500 milliseconds are passed on as 2.5. Without a chat window the notice
// is dropped.
void PrintWait(int32_t milliseconds)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(FormatTableText(Text::Wait, milliseconds * 0.001), OwnCharacterId(), ChatType::kNotice);
}
} // namespace

CPartyOptionPanel* GetPartyOptionPanel()
{
    return g_optionPanel;
}

// SetBox looks the check box up, so the controls must already exist when this body runs.
CPartyOptionPanel::CPartyOptionPanel(CGUIDialog& window) : CDialogPage(window, kPage)
{
    SetBox(Control::LowerOption, false);
    g_optionPanel = this;
}

std::span<const ControlLayout> CPartyOptionPanel::Controls()
{
    return kControls;
}

std::span<const BodyMark> CPartyOptionPanel::Marks()
{
    return kMarks;
}

int CPartyOptionPanel::FillUpperList()
{
    auto& list = Get<CGUIListView>(Control::UpperList);
    list.Clear();
    const std::vector<PartyFinderEntry>& entries = GetSocialRequestState().partyFinder.upper;
    for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(kUpperRows); ++i)
    {
        const PartyFinderEntry& entry = entries[i];
        // The first entry of level 0 ends the list. Skipping it instead would shift the later rows
        // against the vector, and Whisper would then address the wrong name.
        if (entry.level == 0)
            break;
        list.SetCell(0, entry.name, kNameWidth, kCommunityWhite);
        list.SetCell(1, GetClassNameText(entry.classId), kMiddleWidth, kCommunityWhite);
        list.SetCell(2, Format("%d", entry.level), kLastWidth, kCommunityWhite);
    }
    return 0;
}

int CPartyOptionPanel::FillLowerList()
{
    auto& list = Get<CGUIListView>(Control::LowerList);
    list.Clear();
    const std::vector<PartyFinderEntry>& entries = GetSocialRequestState().partyFinder.lower;
    for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(kLowerRows); ++i)
    {
        const PartyFinderEntry& entry = entries[i];
        if (entry.level == 0)
            break;
        list.SetCell(0, entry.name, kNameWidth, kCommunityWhite);
        // The lower list prints classId as a plain number, where the upper list turns it into a
        // class name.
        list.SetCell(1, Format("%d", entry.classId), kMiddleWidth, kCommunityWhite);
        list.SetCell(2, Format("%d", entry.level), kLastWidth, kCommunityWhite);
    }
    return 0;
}

// The flag covers a change event raised during SetChecked. Without it, showing a state that the
// server has confirmed would send a new request.
void CPartyOptionPanel::SetBox(Control box, bool checked)
{
    m_settingBoxes = true;
    Get<CGUICheckBox>(box).SetChecked(checked);
    m_settingBoxes = false;
}

void CPartyOptionPanel::EnableButtons(bool upper, bool lower)
{
    SetBox(Control::UpperOption, upper);
    SetBox(Control::LowerOption, lower);
}

// Runs after the box has changed, so IsChecked gives the state that the player wants. The
// countdown is shared: switching one option also holds back the other for kOptionInterval.
void CPartyOptionPanel::ToggleOption(Control box, uint32_t subCommand)
{
    CSocialRequestState& social = GetSocialRequestState();
    const bool checked = Get<CGUICheckBox>(box).IsChecked();
    if (social.partyOptionCountdown < 1)
    {
        RequestPartyCmd(checked ? 1 : 0, subCommand);
        social.partyOptionCountdown = kOptionInterval;
        return;
    }
    // Nothing was sent, so the box returns to its state before the click. With 1200 left on the
    // countdown, the notice says 1.2 seconds.
    SetBox(box, !checked);
    PrintWait(social.partyOptionCountdown);
}

void CPartyOptionPanel::ToggleUpperOption()
{
    ToggleOption(Control::UpperOption, static_cast<uint32_t>(PartyCommand::FirstSearchSwitch));
}

void CPartyOptionPanel::ToggleLowerOption()
{
    ToggleOption(Control::LowerOption, static_cast<uint32_t>(PartyCommand::SecondSearchSwitch));
}

void CPartyOptionPanel::Refresh()
{
    // A positive result is the time still to wait. The lists are not touched here; they change
    // when the Fill methods run.
    if (const int32_t remaining = RequestPartyFind(); remaining > 0)
        PrintWait(remaining);
}

// `list` and `upper` must name the same list, since the row comes from one and the name from the
// other.
void CPartyOptionPanel::Whisper(Control list, bool upper)
{
    const int row = Get<CGUIListView>(list).GetSelectedRow();
    const PartyFinderLists& lists = GetSocialRequestState().partyFinder;
    const std::vector<PartyFinderEntry>& entries = upper ? lists.upper : lists.lower;
    // A negative row means that no entry is selected. The upper bound matters when the vector has
    // become shorter since the list was filled.
    if (row < 0 || static_cast<size_t>(row) >= entries.size())
        return;
    CCommunityDlg::PutWhisper(entries[static_cast<size_t>(row)].name, false);
}

void CPartyOptionPanel::WhisperUpper()
{
    Whisper(Control::UpperList, true);
}

void CPartyOptionPanel::WhisperLower()
{
    Whisper(Control::LowerList, false);
}

void CPartyOptionPanel::OnControl(int id, const ControlEvent& event)
{
    if (event.kind == ControlEventKind::CheckChanged)
    {
        // Leaves before ToggleOption, which itself calls SetBox to put a refused box back.
        if (m_settingBoxes)
            return;
        if (id == Control::UpperOption)
            ToggleUpperOption();
        else if (id == Control::LowerOption)
            ToggleLowerOption();
        return;
    }
    if (event.kind != ControlEventKind::Click)
        return;
    switch (id)
    {
    case Control::RefreshButton:
        return Refresh();
    case Control::UpperList:
        return WhisperUpper();
    case Control::LowerList:
        return WhisperLower();
    default:
        return;
    }
}

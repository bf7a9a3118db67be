/*
 * Runs the character window with its three tabbed pages: status, quests and completed. The
 * constructor builds the tabs and panels, then each page's controls, then the page objects that
 * work on them. Tab clicks and keys end in ShowOnly, which leaves one page visible; other control
 * events go to the page that owns the control. The status page is refilled when the window or the
 * page is shown and on every visible frame, while the quest page updates only while it is shown.
 */
#include "client/ui/character/CharInfoDlg.h"

#include "client/gui/core/GUIPanel.h"
#include "client/gui/core/GUITabButton.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/TextTable.h"
#include "client/ui/character/CharInfoPagePanel.h"
#include "client/ui/character/QuestListPanel.h"
#include "client/ui/character/StatusInfoPanel.h"

namespace
{
using Control = CCharInfoDlg::Control;

CCharInfoDlg* g_charInfoDlg = nullptr;

constexpr GUIPoint kStart = {0, 135};
constexpr int kPageTop = 36;
constexpr GUISize kPageSize = {255, CCharInfoDlg::kHeight - kPageTop};

constexpr WindowLayout kLayout = {.size = {CCharInfoDlg::kWidth, CCharInfoDlg::kHeight}, .frameType = 5};
/// The strip right of the tabs.
constexpr BodyMark kMarks[] = {
    Line({236, 0}, {17, 21}, 0xC0000000),
    Line({236, 20}, {17, 1}, 0xFFA88A60),
};

// The status page alone starts visible, and the hidden ones wait for ShowOnly.
const ControlLayout kControls[] = {
    Tabs(Control::Tabs, {1, 15}, {252, 31}, 5).Tab(1922).Tab(1923).Tab(1924),
    Panel(Control::StatusPage, {0, kPageTop}, kPageSize),
    Panel(Control::QuestPage, {0, kPageTop}, kPageSize).Hidden(),
    Panel(Control::CompletedPage, {0, kPageTop}, kPageSize).Hidden(),
};

// Indexed by tab, so the order must follow the tabs in kControls.
constexpr int kTabTooltips[] = {1789, 1790, 1791};
} // namespace

CCharInfoDlg* GetCharInfoDlg()
{
    return g_charInfoDlg;
}

CCharInfoDlg::CCharInfoDlg()
{
    SetUpFrame(kLayout, kMarks);
    SetPosition(kStart.x, kStart.y);
    BuildControls(kControls);
    auto& tabs = Get<CGUITabControl>(Control::Tabs);
    for (int tab = 0; tab < 3; ++tab)
        if (CGUITabButton* button = tabs.GetTab(tab))
            button->SetTooltip(GetTooltips(), TableText(kTabTooltips[tab]), kTabTooltips[tab], 2);
    // BuildPage fetches its panel by number, so it must come after BuildControls(kControls) has
    // made the panels.
    BuildPage(Control::StatusPage, CStatusInfoPanel::Controls(), CStatusInfoPanel::Marks());
    BuildPage(Control::QuestPage, CQuestListPanel::Controls(), CQuestListPanel::Marks());
    BuildPage(Control::CompletedPage, CCharInfoPagePanel::Controls(), CCharInfoPagePanel::Marks());
    // FillStatusPage uses m_status without a null test, so the pages must exist before the window
    // is first shown.
    m_status = std::make_unique<CStatusInfoPanel>(*this);
    m_quests = std::make_unique<CQuestListPanel>(*this);
    m_completed = std::make_unique<CCharInfoPagePanel>(*this);
    Show(false);
    g_charInfoDlg = this;
}

CCharInfoDlg::~CCharInfoDlg()
{
    // A window that is no longer the registered one leaves the pointer alone.
    if (g_charInfoDlg == this)
        g_charInfoDlg = nullptr;
}

void CCharInfoDlg::BuildPage(Control panel, std::span<const ControlLayout> controls, std::span<const BodyMark> marks)
{
    BuildControls(controls);
    // A page is a body of its own over the window's, so that the world does not show through its values and lists.
    constexpr int kPageBodyRows = kHeight - kFrameBottomRect.Height() - kPageTop;
    // The painted body stops above the bottom frame, so it has fewer rows than the panel.
    Get<CGUIPanel>(panel).SetBackground(m_sprites.Make(PaintPageBody(kPageSize, kPageBodyRows, marks)));
}

// Gives null for an unknown number. ShowOnly does not test for that and relies on 1 to 3 being the
// page numbers.
CDialogPage* CCharInfoDlg::PageOf(int id) const
{
    switch (id)
    {
    case CStatusInfoPanel::kPage:
        return m_status.get();
    case CQuestListPanel::kPage:
        return m_quests.get();
    case CCharInfoPagePanel::kPage:
        return m_completed.get();
    default:
        return nullptr;
    }
}

void CCharInfoDlg::ShowOnly(const CDialogPage& page)
{
    // Pages are compared by address, so the argument must be one of this window's own pages; any
    // other would hide all three.
    for (int id = 1; id <= 3; ++id)
        PageOf(id)->Show(PageOf(id) == &page);
    FillStatusPage();
}

void CCharInfoDlg::FillStatusPage()
{
    // Both tests are needed: the page can be marked visible while the window itself is hidden.
    if (IsVisible() && m_status->IsVisible())
        m_status->Update();
}

void CCharInfoDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    // A key or a button opens the window after the windows' update of its frame, which then draws it.
    FillStatusPage();
}

int CCharInfoDlg::GetSelectedTab() const
{
    return Get<CGUITabControl>(Control::Tabs).GetSelected();
}

void CCharInfoDlg::ShowStatusTab()
{
    ShowOnly(*m_status);
    m_quests->ResetSelection();
    // Selecting the tab matters when a key led here, because no click has moved the strip.
    Get<CGUITabControl>(Control::Tabs).Select(StatusTab);
}

void CCharInfoDlg::ShowQuestTab()
{
    ShowOnly(*m_quests);
    m_quests->ResetSelection();
    Get<CGUITabControl>(Control::Tabs).Select(QuestTab);
}

void CCharInfoDlg::OnTabKey(Tab tab)
{
    // The key of the selected tab toggles the window. With the quest tab open, the status key
    // switches pages and a second press closes the window; if it was closed on the status tab, the
    // same key opens it again.
    if (GetSelectedTab() == tab)
        return Show(!IsVisible());
    Show(true);
    if (tab == QuestTab)
        ShowQuestTab();
    else
        ShowStatusTab();
}

void CCharInfoDlg::OnTabEvent(int tab)
{
    switch (tab)
    {
    case StatusTab:
        return ShowStatusTab();
    case QuestTab:
        return ShowQuestTab();
    case CompletedTab:
        // Unlike the other two cases, this one neither resets the quest selection nor selects a
        // tab.
        return ShowOnly(*m_completed);
    default:
        return;
    }
}

void CCharInfoDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    FillStatusPage();
    if (m_quests->IsVisible())
        m_quests->Update();
}

void CCharInfoDlg::OnControl(const ControlEvent& event)
{
    if (event.Is(Control::Tabs))
    {
        if (event.kind == ControlEventKind::Click)
            OnTabEvent(event.value);
        // Every event of the tab strip ends here, whatever its kind, and does not reach a page.
        return;
    }
    // A control that belongs to no page gives null, and its event is dropped.
    if (CDialogPage* page = PageOf(PageOfControl(event.id)))
        page->Receive(event);
}

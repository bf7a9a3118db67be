/*
 * Builds the community window and its four pages, shows the page of the selected tab and passes
 * control events on to the page that owns the control. The page objects work on controls that the
 * window creates from their static tables, so the tables are built first and the objects made
 * after them. Each update serves the page in front only. Whispers asked for by a page end in
 * PutWhisper, which fills the shared social state and the chat input line.
 */
#include "client/ui/community/CommunityDlg.h"

#include "client/core/SocialRequestState.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/core/GUITabButton.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/ime/TextInput.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/community/CommunityPartyPanel.h"
#include "client/ui/community/ContactPanel.h"
#include "client/ui/community/PartyOptionPanel.h"
#include "common/base/Text.h"

namespace
{
using Control = CCommunityDlg::Control;

CCommunityDlg* g_communityDlg = nullptr;

constexpr int kPageTop = 36;
constexpr GUISize kPageSize = {256, 395};
constexpr GUISize kOptionPageSize = {255, 395};

constexpr WindowLayout kLayout = {
    .size = {CCommunityDlg::kWidth, CCommunityDlg::kHeight}, .frameType = 5, .centred = true};
constexpr BodyMark kMarks[] = {
    Line({206, 0}, {48, 21}, 0xC0000000),
    Line({206, 20}, {48, 1}, 0xFFA88A60),
};

// The table holds three tabs; the constructor appends the fourth, because it needs another tab
// class. The party page alone starts visible, to match the tab selected first.
const ControlLayout kControls[] = {
    Tabs(Control::Tabs, {1, 15}, {252, 22}, 3).Tab(1962).Tab(1963).Tab(1964),
    Panel(Control::PartyPage, {0, kPageTop}, kPageSize),
    Panel(Control::FriendPage, {0, kPageTop}, kPageSize).Hidden(),
    Panel(Control::RejectPage, {0, kPageTop}, kPageSize).Hidden(),
    Panel(Control::OptionPage, {0, kPageTop}, kOptionPageSize).Hidden(),
};
constexpr int kOptionTabText = 1965;
constexpr int kOptionTabClass = 5;
} // namespace

CCommunityDlg* GetCommunityDlg()
{
    return g_communityDlg;
}

CCommunityDlg::CCommunityDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    auto& tabs = Get<CGUITabControl>(Control::Tabs);
    // The last tab is wider than the others.
    tabs.AddTab(TableText(kOptionTabText), kOptionTabClass);
    // The page objects do not exist yet. OnTabEvent tests m_party for this reason, so a tab event
    // raised this early does nothing.
    tabs.Select(kPartyTab);
    if (CGUITabButton* first = tabs.GetTab(0))
        first->SetTooltip(GetTooltips(), TableText(kFirstTabHintText), kFirstTabHintText, 2);
    BuildPage(Control::PartyPage, CCommunityPartyPanel::Controls(), CCommunityPartyPanel::Marks(), kPageSize);
    BuildPage(Control::FriendPage, CFriendPanel::Controls(), CFriendPanel::Marks(), kPageSize);
    BuildPage(Control::RejectPage, CRejectPanel::Controls(), CRejectPanel::Marks(), kPageSize);
    BuildPage(Control::OptionPage, CPartyOptionPanel::Controls(), CPartyOptionPanel::Marks(), kPageSize);
    m_party = std::make_unique<CCommunityPartyPanel>(*this);
    m_friends = std::make_unique<CFriendPanel>(*this);
    m_rejects = std::make_unique<CRejectPanel>(*this);
    m_options = std::make_unique<CPartyOptionPanel>(*this);
    Show(false);
    // Set last, so GetCommunityDlg() does not hand out a window whose pages are still null.
    g_communityDlg = this;
}

CCommunityDlg::~CCommunityDlg()
{
    // The pointer is cleared only if it still names this window; one set by a later instance
    // stays.
    if (g_communityDlg == this)
        g_communityDlg = nullptr;
}

// Creates a page's controls and paints its background. The body is given the rows between the top
// of the page and the window's bottom frame: 412 - 36 = 376, less the height of that frame.
void CCommunityDlg::BuildPage(Control panel, std::span<const ControlLayout> controls, std::span<const BodyMark> marks,
                              GUISize size)
{
    BuildControls(controls);
    // A page is a body of its own over the window's, so that the world does not show through its lists.
    constexpr int kPageBodyRows = kHeight - kFrameBottomRect.Height() - kPageTop;
    Get<CGUIPanel>(panel).SetBackground(m_sprites.Make(PaintPageBody(size, kPageBodyRows, marks)));
}

// Takes the id of a page panel, 1 to 4, and gives null for any other, including 0, the tab strip.
// OnControl relies on that null to drop events that belong to no page.
CDialogPage* CCommunityDlg::PageOf(int id) const
{
    switch (static_cast<Control>(id))
    {
    case Control::PartyPage:
        return m_party.get();
    case Control::FriendPage:
        return m_friends.get();
    case Control::RejectPage:
        return m_rejects.get();
    case Control::OptionPage:
        return m_options.get();
    default:
        return nullptr;
    }
}

int CCommunityDlg::GetSelectedTab() const
{
    return Get<CGUITabControl>(Control::Tabs).GetSelected();
}

// Switches the page itself, so the result does not depend on whether Select raises a tab event.
void CCommunityDlg::SelectTab(int tab)
{
    Get<CGUITabControl>(Control::Tabs).Select(tab);
    OnTabEvent(tab);
}

void CCommunityDlg::OnTabEvent(int tab)
{
    if (tab < kPartyTab || tab > kOptionTab || !m_party)
        return;
    // Page ids lie one above the tab numbers: tab 2 shows page 3, the reject list, and hides pages
    // 1, 2 and 4.
    for (int page = 1; page <= 4; ++page)
        PageOf(page)->Show(page == tab + 1);
}

void CCommunityDlg::OnControl(const ControlEvent& event)
{
    if (event.Is(Control::Tabs))
    {
        if (event.kind == ControlEventKind::Click)
            OnTabEvent(event.value);
        return;
    }
    if (CDialogPage* page = PageOf(PageOfControl(event.id)))
        page->Receive(event);
}

void CCommunityDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    // The friend and reject pages have their answers processed here only while the window is
    // visible and their tab is selected.
    switch (GetSelectedTab())
    {
    case kPartyTab:
        m_party->UpdateFrame();
        break;
    case kFriendTab:
        m_friends->ProcessAnswers();
        break;
    case kRejectTab:
        m_rejects->ProcessAnswers();
        break;
    default:
        break;
    }
}

void CCommunityDlg::StartWhisper(std::string_view name)
{
    PutWhisper(name, true);
}

// The whisper target and mode are set before the chat window is looked up, so they change even
// when there is none to type into.
void CCommunityDlg::PutWhisper(std::string_view name, bool asReplyName)
{
    CSocialRequestState& social = GetSocialRequestState();
    // Leaves room for the three bytes of "/s " and the closing space: 3 + 59 + 1 = 63, so the cut
    // of the whole line below never takes the space away.
    const std::string target(CutText(name, kWhisperSize - 4));
    social.whisperTarget = target;
    if (asReplyName)
        social.whisperReplyName = target;
    social.whisperMode = 1;
    CChatDlg* chat = GetChatDlg();
    if (!chat)
        return;
    CGUIEdit& input = chat->GetInputEdit();
    input.SetText(CutText("/s " + target + " ", kWhisperSize));
    input.SetFocus();
    input.SetFocusState(true);
    if (const CGUIManager* manager = CGUIManager::GetInstance(); manager && asReplyName)
        TextInput().CancelComposition(manager->GetWindow());
}

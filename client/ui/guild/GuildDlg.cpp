/*
 * Runs the guild window: it builds the frame, the tab strip and four pages, passes control events
 * and frame updates on to the pages, and takes the founding of a guild from the first question to
 * the request. A tab's index is its page's id less one, and the code that restores a tab relies on
 * it. The controls are built before the page objects and outlive them. Message boxes answer
 * through members of the window, which are polled on later frames instead of being waited for.
 */
#include "client/ui/guild/GuildDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacter.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildLink.h"
#include "client/gamedata/tables/WordFilter.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/core/GUITabButton.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/TextTable.h"
#include "client/net/protocol/GuildPackets.h"
#include "client/ui/character/NameTexts.h"
#include "client/ui/guild/GuildArt.h"
#include "client/ui/guild/GuildHostilityDlg.h"
#include "client/ui/guild/GuildInfoDlg.h"
#include "client/ui/guild/GuildListPanel.h"
#include "client/ui/guild/GuildMarkDlg.h"
#include "client/ui/guild/GuildMemberPanel.h"
#include "client/ui/guild/GuildPanel3.h"
#include "client/ui/guild/GuildPanel4.h"
#include "client/ui/guild/GuildWindowSupport.h"
#include "common/base/Format.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace
{
using Control = CGuildDlg::Control;
using guildui::ShowNotice;

// Set at the end of the constructor, so a window that is still being built is not handed out; null
// again once that window is destroyed.
CGuildDlg* g_guildDlg = nullptr;

enum Text
{
    NeedsAffiliationEnded = 4061,
    NeedsGuildForSafe = 4060,
    NeedsGuild = 1112,
    BadName = 1113,
    ConfirmName = 1114,
    NotEnoughGold = 1116,
    AskName = 1117,
    AlreadyInGuild = 1118,
    BlankName = 1989,
};

constexpr uint32_t kNameBoxStyle = 281;
constexpr GUIPoint kStart = {256, 135};
constexpr int kPageTop = 36;
constexpr GUISize kPageSize = {CGuildDlg::kWidth, 375};

/// The characters that a guild name may not hold.
constexpr wchar_t kForbidden[] = L" `~!@#$%^&*()=+{}|,.[]\\;':\"<>/";

const ControlLayout kControls[] = {
    Tabs(Control::Tabs, {1, 15}, {252, 23}, 3).Tab(1985).Tab(1986).Tab(1987).Tab(3944),
    Panel(Control::ListPanel, {0, kPageTop}, kPageSize),
    Panel(Control::SafePanel, {0, kPageTop}, kPageSize).Hidden(),
    Panel(Control::MemberPanel, {0, kPageTop}, kPageSize).Hidden(),
    Panel(Control::AffiliatePanel, {0, kPageTop}, kPageSize).Hidden(),
};

// The name is searched as wide characters because in a double-byte code page the second byte of a
// letter can equal a symbol such as the backslash, and a search by bytes would refuse that letter.
// The first conversion call only measures. An empty name, or one that cannot be converted, gives
// length 0 and counts as having no forbidden character.
bool HasForbiddenCharacter(std::string_view name)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(std::max(length, 0)));
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), wide.data(), length);
    return std::ranges::any_of(
        wide, [](wchar_t c) { return std::wstring_view(kForbidden).find(c) != std::wstring_view::npos; });
}
} // namespace

CGuildDlg* GetGuildDlg()
{
    return g_guildDlg;
}

CGuildDlg::CGuildDlg()
{
    SetSize(kWidth, kHeight);
    SetPosition(kStart.x, kStart.y);
    SetFrameType(5);
    SetTitleSprite(m_sprites.Make(PaintGuildTitle(kWidth)));
    SetBackgroundSprite(m_sprites.Make(PaintGuildBody({kWidth, kHeight - kGuildTitleHeight}, {})));
    BuildControls(kControls);
    // Each tab has its hint; the members' and the affiliates' tabs share theirs.
    constexpr int kTabHints[] = {1851, 1852, 1853, 1853};
    auto& tabs = Get<CGUITabControl>(Control::Tabs);
    for (int tab = 0; tab < 4; ++tab)
        if (CGUITabButton* button = tabs.GetTab(tab))
            button->SetTooltip(GetTooltips(), TableText(kTabHints[tab]), 18500 + tab, 2);
    // BuildPage fetches the page's panel, so these calls have to follow BuildControls(kControls),
    // which creates the panels.
    BuildPage(Control::ListPanel, CGuildListPanel::Controls(), CGuildListPanel::Marks());
    BuildPage(Control::SafePanel, CGuildPanel3::Controls(), CGuildPanel3::Marks());
    BuildPage(Control::MemberPanel, CGuildMemberPanel::Controls(), CGuildMemberPanel::Marks());
    BuildPage(Control::AffiliatePanel, CGuildPanel4::Controls(), CGuildPanel4::Marks());
    m_info = std::make_unique<CGuildInfoDlg>();
    m_mark = std::make_unique<CGuildMarkDlg>();
    m_hostility = std::make_unique<CGuildHostilityDlg>();
    m_list = std::make_unique<CGuildListPanel>(*this);
    m_safe = std::make_unique<CGuildPanel3>(*this);
    m_members = std::make_unique<CGuildMemberPanel>(*this);
    m_affiliates = std::make_unique<CGuildPanel4>(*this);
    g_guildDlg = this;
}

CGuildDlg::~CGuildDlg()
{
    // A window made later may have taken the global over; then its pointer is left alone.
    if (g_guildDlg == this)
        g_guildDlg = nullptr;
    // The pages let go of the guild table before the controls go.
    m_affiliates.reset();
    m_members.reset();
    m_safe.reset();
    m_list.reset();
    SetTitleSprite(nullptr);
    SetBackgroundSprite(nullptr);
}

int CGuildDlg::GetSelectedTab() const
{
    return Get<CGUITabControl>(Control::Tabs).GetSelected();
}

// The painted body ends where the window's end band begins. The page starts at row 36 of a window
// 413 high, so the body gets 377 rows less the height of that band, and the remainder of the
// page's 375 rows stays clear.
void CGuildDlg::BuildPage(Control panel, std::span<const ControlLayout> controls, std::span<const BodyMark> marks)
{
    BuildControls(controls);
    // A page is a body of its own over the window's, so that the world does not show through its lists.
    constexpr int kPageBodyRows = kHeight - kFrameBottomRect.Height() - kPageTop;
    Get<CGUIPanel>(panel).SetBackground(m_sprites.Make(PaintGuildPageBody(kPageSize, kPageBodyRows, marks)));
}

// Ids run from 1 to 4, as the panels do in Control. Any other id gives null, which OnControl
// checks for; the loops over 1 to 4 use the result unchecked and so need all four pages to exist.
CGuildPage* CGuildDlg::PageOf(int id) const
{
    switch (id)
    {
    case 1:
        return m_list.get();
    case 2:
        return m_safe.get();
    case 3:
        return m_members.get();
    case 4:
        return m_affiliates.get();
    default:
        return nullptr;
    }
}

void CGuildDlg::ShowPage(const CGuildPage& page)
{
    for (int id = 1; id <= 4; ++id)
        PageOf(id)->Show(id == page.GetPage());
}

void CGuildDlg::Show(bool visible)
{
    const bool wasVisible = IsVisible();
    CGUIDialog::Show(visible);
    // The pages are made late in the constructor and released in the destructor; without them
    // there is nothing to refresh or hide.
    if (!m_list)
        return;
    // Only a real change of visibility gets past here, so showing an open window again neither
    // refreshes its page nor resets anything in it.
    if (visible && !wasVisible)
    {
        if (GetSelectedTab() == 0)
            m_list->ShowOwnGuild();
        if (m_members->IsVisible())
            m_members->UpdateButtons();
        if (m_affiliates->IsVisible())
            m_affiliates->Refresh();
    }
    else if (!visible && wasVisible)
    {
        // Hidden pages are told as well, not just the one in front.
        for (int id = 1; id <= 4; ++id)
            PageOf(id)->OnHide();
    }
}

void CGuildDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    // The controls go first, so a tab click handled in this call already decides which page is
    // updated below.
    CGUIDialog::Update(handled, over);
    for (int id = 1; id <= 4; ++id)
        if (PageOf(id)->IsVisible())
            PageOf(id)->Update();
}

void CGuildDlg::OnControl(const ControlEvent& event)
{
    if (event.Is(Control::Tabs))
    {
        if (event.kind == ControlEventKind::Click)
            OnTabClick(event.value);
        return;
    }
    // The pages' controls are built into this window, so their events arrive here and are handed
    // on by the page that the control id belongs to. An id of no page is dropped.
    if (CGuildPage* page = PageOf(PageOfControl(event.id)))
        page->Receive(event);
}

void CGuildDlg::RefuseTab(int text)
{
    ShowNotice(text);
    // The page shown before stays, and so does its tab, so that the strip never names another page.
    for (int id = 1; id <= 4; ++id)
    {
        // With the members' page (id 3) in front, a refused click on tab 3 selects tab 2 again.
        if (PageOf(id)->IsVisible())
        {
            Get<CGUITabControl>(Control::Tabs).Select(id - 1);
            return;
        }
    }
}

// The list is open to everyone, while the other three tabs need a guild id above 0. The safe also
// needs a guild state of 0 on the player's creature; if no creature is found, that test is passed
// over. Conditions are checked before ShowPage, so a refusal leaves the pages untouched.
void CGuildDlg::OnTabClick(int tab)
{
    const int32_t guild = guildui::OwnGuildId();
    switch (tab)
    {
    case 0:
        ShowPage(*m_list);
        m_list->RequestPage();
        break;
    case 1: {
        const TAVCreature* own = FindOwnCreature();
        if (guild <= 0)
            RefuseTab(Text::NeedsGuildForSafe);
        else if (own && own->marks.guildState != 0)
            RefuseTab(Text::NeedsAffiliationEnded);
        else
        {
            ShowPage(*m_safe);
            // The list hands over the guild that it shows, which need not be the player's.
            m_safe->ShowOwnGuild();
            m_safe->Refresh();
        }
        break;
    }
    case 2:
        if (guild <= 0)
            return RefuseTab(Text::NeedsGuild);
        ShowPage(*m_members);
        m_members->UpdateButtons();
        break;
    case 3:
        if (guild <= 0)
            return RefuseTab(Text::NeedsGuild);
        ShowPage(*m_affiliates);
        m_affiliates->Refresh();
        break;
    default:
        break;
    }
}

// Only opens the name box and returns. Both conditions are tested before the question, so a player
// who is in a guild or has less than 1000000 gold is never asked for a name.
void CGuildDlg::BeginCreateGuild()
{
    const CGameData* game = FindGameData();
    if (!game)
        return;
    if (game->status.character.profile.guildId != 0)
        return ShowNotice(Text::AlreadyInGuild);
    if (game->status.character.gold < static_cast<uint32_t>(kFoundingGold))
        return ShowNotice(Text::NotEnoughGold);
    // Cleared before the box opens, so that an answer or a name from an earlier attempt is not
    // taken for the new one.
    m_nameAnswer = 0;
    m_guildName.clear();
    CMessageBox& box = CMessageBox::Create();
    box.Show(TableText(Text::AskName), kNameBoxStyle);
    box.answer = &m_nameAnswer;
    box.textOut = &m_guildName;
}

// The tests run in order and the first that fails supplies the text: an empty or all-blank name is
// reported as blank, not as a bad name.
std::optional<int> CGuildDlg::CheckGuildName(std::string_view name)
{
    if (name.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return Text::BlankName;
    // The limit counts bytes: ten single-byte letters fit, but only five double-byte ones.
    if (name.size() > kMaxGuildNameBytes || HasForbiddenCharacter(name))
        return Text::BadName;
    if (!CWordFilter::GetInstance().Check(name))
        return kNameNotAllowedText;
    return std::nullopt;
}

// Two steps, each started by an answer that is no longer 0. An accepted name leads to the
// confirmation box, and an accepted confirmation sends the request; any other answer is set back
// to 0 and ends the attempt. m_guildName has to keep its value between the two steps, because the
// request reads it again.
void CGuildDlg::UpdateCreateGuild()
{
    if (IsAcceptedAnswer(m_nameAnswer))
    {
        // Taken back before the name is checked, as the refusal returns early; otherwise the same
        // notice would come up again every frame.
        m_nameAnswer = 0;
        if (const std::optional<int> refusal = CheckGuildName(m_guildName))
            return ShowNotice(*refusal);
        m_confirmAnswer = 0;
        CMessageBox& box = CMessageBox::Create();
        box.Show(Format(TableText(Text::ConfirmName), m_guildName), MessageBoxStyle::kYesNo);
        box.answer = &m_confirmAnswer;
    }
    else if (m_nameAnswer != 0)
        m_nameAnswer = 0;
    if (IsAcceptedAnswer(m_confirmAnswer))
    {
        SendCharCreateGuild(GuildLink(), OwnCharacterId(), m_guildName);
        m_confirmAnswer = 0;
    }
    else if (m_confirmAnswer != 0)
        m_confirmAnswer = 0;
}

// The pages are switched one by one instead of through ShowPage, because the affiliates' page has
// to keep its state when `hideAffiliates` is false. The list is shown before it is told which
// guild was left.
void CGuildDlg::ReturnToList(uint32_t guildId, bool hideAffiliates)
{
    Get<CGUITabControl>(Control::Tabs).Select(0);
    m_list->Show(true);
    m_safe->Show(false);
    m_members->Show(false);
    if (hideAffiliates)
        m_affiliates->Show(false);
    m_list->OnGuildLeft(guildId);
}

// The pages are emptied before the list is brought back to the front, and the strip is set along
// with it, since ShowPage does not touch the tabs.
void CGuildDlg::Reset()
{
    m_list->Clear();
    m_members->Reset();
    m_safe->Reset();
    m_affiliates->Reset();
    m_info->Show(false);
    m_hostility->Show(false);
    Get<CGUITabControl>(Control::Tabs).Select(0);
    ShowPage(*m_list);
    m_list->SetSortIndex(0);
}

/*
 * Builds the castle management window from one control table and divides its work among three
 * panel objects, one for each tab. SetCastle passes the castle to all of them, and Update
 * refreshes only the one whose tab is selected. Clicks arrive in OnControl, which sends tab clicks
 * to OnTabClick and turns a line button's id into a line number for the tax or treasury panel. The
 * two editable tabs open only for the guild master. InitCtrl has to run before SetCastle, since it
 * creates the panel objects.
 */
#include "client/ui/castle/CastleManageDlg.h"

#include "client/game/guild/OwnGuild.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/ui/castle/CastleManageIds.h"
#include "client/ui/castle/CastleStatusPanel.h"
#include "client/ui/castle/CastleTaxPanel.h"
#include "client/ui/castle/CastleTreasuryPanel.h"
#include "client/ui/castle/CastleWindows.h"
#include "client/ui/siege/SiegeTexts.h"

#include <array>

namespace
{
using namespace CastleManage;

CCastleManageDlg* g_castleManageDlg = nullptr;

constexpr GUISize kPanelSize = {256, 245};

constexpr WindowLayout kLayout = {.size = {256, 281}, .frameType = 5, .centred = true};

constexpr int kLineY[kLineCount] = {28, 54, 98, 142, 168};
constexpr int kHeaderY[] = {8, 78, 122};
constexpr int kHeaderTexts[] = {4012, 4014, 4016};

constexpr int kTaxCaptions[kLineCount] = {4026, 4027, 4028, 4029, 4030};
constexpr int kTreasuryCaptions[kLineCount] = {4013, 2522, 4015, ControlLayout::kNoText, 4017};
constexpr int kTaxButtonText = 2026;
constexpr int kTreasuryButtonText = 4019;
constexpr int kMineralLineText = 4018;

/// The five lines of an editable panel under their three headers.
constexpr void AddLines(auto& lines, size_t& next, Control panel, int caption, int value, int unit, int button,
                        int headers, const int (&captions)[kLineCount], int buttonText)
{
    for (int header = 0; header < 3; ++header)
        lines[next++] = Label({8, kHeaderY[header]}, kHeaderTexts[header], headers + header).On(panel);
    for (int line = 0; line < kLineCount; ++line)
    {
        const int y = kLineY[line];
        // Each kind of control gets consecutive ids, one for each line. The constructor code and
        // OnControl rely on this when they add or subtract a line number.
        lines[next++] = Label({16, y}, captions[line], caption + line).On(panel);
        lines[next++] =
            Label(GUIRect{96, y, 170, y + 14}, GUIAlign::Centre, ControlLayout::kNoText, value + line).On(panel);
        lines[next++] = Label({174, y}, ControlLayout::kNoText, unit + line).On(panel);
        lines[next++] = Button(button + line, {204, y - 5}, 2, buttonText).Hint(kLineButtonHintText).On(panel);
    }
}

constexpr auto kControls = [] {
    // The size counts the tab strip and three panels, twelve status controls, and for each
    // editable panel three headers and four controls a line: 4 + 12 + 2 * 23 = 62. A control added
    // below needs the size raised too; a write past the end would stop the build, as the table is
    // computed at compile time.
    std::array<ControlLayout, 4 + 12 + 2 * (3 + 4 * kLineCount)> lines{};
    size_t next = 0;
    lines[next++] = Tabs(TabStrip, {1, 15}, {252, 22}, 5).Tab(4003).Tab(4004).Tab(4005);
    lines[next++] = Panel(StatusPanel, {0, 36}, kPanelSize);
    lines[next++] = Panel(TaxPanel, {0, 36}, kPanelSize).Hidden();
    lines[next++] = Panel(TreasuryPanel, {0, 36}, kPanelSize).Hidden();

    lines[next++] = Label({12, 10}, 4007, FirstStatusLabel).On(StatusPanel);
    lines[next++] =
        Label(GUIRect{12, 28, 244, 42}, GUIAlign::Centre, ControlLayout::kNoText, CastleLine).On(StatusPanel);
    lines[next++] = Label({12, 56}, 4008, FirstStatusLabel + 2).On(StatusPanel);
    lines[next++] = Label(GUIRect{12, 76, 100, 90}, GUIAlign::Centre, ControlLayout::kNoText, Radius).On(StatusPanel);
    lines[next++] = Label({104, 76}, ControlLayout::kNoText, FirstStatusLabel + 4).On(StatusPanel);
    lines[next++] =
        Label(GUIRect{130, 76, 196, 90}, GUIAlign::Centre, ControlLayout::kNoText, Percentage).On(StatusPanel);
    lines[next++] = Label({200, 76}, ControlLayout::kNoText, FirstStatusLabel + 6).On(StatusPanel);
    lines[next++] = Label({12, 104}, 4009, FirstStatusLabel + 7).On(StatusPanel);
    lines[next++] =
        Label(GUIRect{12, 124, 244, 138}, GUIAlign::Centre, ControlLayout::kNoText, GradeLine).On(StatusPanel);
    lines[next++] = Label({12, 152}, 4010, FirstStatusLabel + 9).On(StatusPanel);
    lines[next++] = Label(GUIRect{12, 172, 196, 186}, GUIAlign::Centre, ControlLayout::kNoText, Gold).On(StatusPanel);
    lines[next++] = Label({200, 172}, ControlLayout::kNoText, FirstStatusLabel + 11).On(StatusPanel);

    AddLines(lines, next, TaxPanel, TaxCaption, TaxValue, TaxUnit, TaxButton, TaxHeaders, kTaxCaptions, kTaxButtonText);
    AddLines(lines, next, TreasuryPanel, TreasuryCaption, TreasuryValue, TreasuryUnit, TreasuryButton, TreasuryHeaders,
             kTreasuryCaptions, kTreasuryButtonText);
    return lines;
}();

// Each panel has a background of its own, which covers the window's body.
constexpr BodyMark kStatusMarks[] = {
    Box({10, 25}, {236, 20}),  Box({10, 73}, {92, 18}),   Box({128, 73}, {70, 18}),
    Box({10, 121}, {236, 18}), Box({10, 169}, {188, 18}),
};
constexpr auto kLineMarks = [] {
    std::array<BodyMark, kLineCount> marks{};
    for (int line = 0; line < kLineCount; ++line)
        marks[static_cast<size_t>(line)] = Box({92, kLineY[line] - 3}, {80, 19});
    return marks;
}();
} // namespace

CCastleManageDlg* GetCastleManageDlg()
{
    return g_castleManageDlg;
}

CCastleManageDlg::CCastleManageDlg()
{
    SetUpFrame(kLayout);
    InitCtrl();
    g_castleManageDlg = this;
    Show(false);
}

CCastleManageDlg::~CCastleManageDlg()
{
    // The pointer is cleared only if it still names this window, so destroying an older instance
    // does not unregister a newer one.
    if (g_castleManageDlg == this)
        g_castleManageDlg = nullptr;
}

void CCastleManageDlg::InitCtrl()
{
    // The controls must exist before the Get calls that follow can give them backgrounds and
    // texts.
    BuildControls(kControls);
    Get<CGUIPanel>(StatusPanel).SetBackground(m_sprites.Make(PaintWindowBody(kPanelSize, kStatusMarks)));
    Get<CGUIPanel>(TaxPanel).SetBackground(m_sprites.Make(PaintWindowBody(kPanelSize, kLineMarks)));
    Get<CGUIPanel>(TreasuryPanel).SetBackground(m_sprites.Make(PaintWindowBody(kPanelSize, kLineMarks)));
    if (CGUITabButton* first = Get<CGUITabControl>(TabStrip).GetTab(0))
        first->SetTooltip(GetTooltips(), TableText(kFirstTabHintText), kFirstTabHintText, 2);
    Get<CGUILabel>(FirstStatusLabel + 4).SetText("m");
    Get<CGUILabel>(FirstStatusLabel + 6).SetText("%");
    Get<CGUILabel>(FirstStatusLabel + 11).SetText("Gold");
    // This line's caption has no text id in kTreasuryCaptions, so its text is set here.
    Get<CGUILabel>(TreasuryCaption + 3).SetText("Gold");
    for (int line = 0; line < kLineCount; ++line)
    {
        Get<CGUILabel>(TaxValue + line).SetText("000");
        Get<CGUILabel>(TaxUnit + line).SetText("%");
        Get<CGUILabel>(TreasuryValue + line).SetText("0000000000");
        Get<CGUILabel>(TreasuryUnit + line).SetText("Gold");
    }
    // This has to follow the loop, which gives every treasury line a number and a unit; the
    // mineral line shows a text without a unit instead.
    Get<CGUILabel>(TreasuryValue + CCastleTreasuryPanel::kMineralLine).SetText(TableText(kMineralLineText));
    Get<CGUILabel>(TreasuryUnit + CCastleTreasuryPanel::kMineralLine).SetText("");
    m_status = std::make_unique<CCastleStatusPanel>(*this);
    m_tax = std::make_unique<CCastleTaxPanel>(*this);
    m_treasury = std::make_unique<CCastleTreasuryPanel>(*this);
}

void CCastleManageDlg::SetCastle(uint32_t castleId)
{
    m_castleId = castleId;
    // All three panels get the id at once, so changing tabs needs no further setup.
    m_status->SetCastle(castleId);
    m_tax->SetCastle(castleId);
    m_treasury->SetCastle(castleId);
}

int CCastleManageDlg::GetSelectedTab() const
{
    return Get<CGUITabControl>(TabStrip).GetSelected();
}

void CCastleManageDlg::ShowPanel(int tab)
{
    Get<CGUIPanel>(StatusPanel).Show(tab == 0);
    Get<CGUIPanel>(TaxPanel).Show(tab == 1);
    Get<CGUIPanel>(TreasuryPanel).Show(tab == 2);
}

void CCastleManageDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    // The panels are null until InitCtrl has made them; a show that comes earlier stops after the
    // base class's part.
    if (!m_status)
        return;
    // Each opening starts on the status tab, whichever was selected before. The strip's selection
    // and the panels' visibility are separate, so both are set.
    Get<CGUITabControl>(TabStrip).Select(0);
    ShowPanel(0);
}

void CCastleManageDlg::OnControl(const ControlEvent& event)
{
    if (event.Is(TabStrip) && event.kind == ControlEventKind::Click)
        return OnTabClick(event.value);
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.id >= TaxButton && event.id < TaxButton + kLineCount)
        m_tax->OnButton(event.id - TaxButton);
    else if (event.id >= TreasuryButton && event.id < TreasuryButton + kLineCount)
        m_treasury->OnButton(event.id - TreasuryButton);
}

void CCastleManageDlg::OnTabClick(int tab)
{
    if (tab == 0)
        return ShowPanel(0);
    if (tab != 1 && tab != 2)
        return;
    // The rank is looked up at each click, so a change of rank counts from the next click on.
    if (GetOwnGuildRank() != GuildRank::kMaster)
    {
        // Update goes by the strip's selection, so it is put back to 0 to keep a refused panel
        // from being refreshed.
        Get<CGUITabControl>(TabStrip).Select(0);
        return castle::Notice(siegeui::kNotAllowedText);
    }
    ShowPanel(tab);
}

void CCastleManageDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    // The line panels take the number box's answer in their refresh, so an answer waits until its
    // tab is selected and the window is visible.
    switch (GetSelectedTab())
    {
    case 0:
        m_status->Refresh();
        break;
    case 1:
        m_tax->Refresh();
        break;
    case 2:
        m_treasury->Refresh();
        break;
    default:
        break;
    }
}

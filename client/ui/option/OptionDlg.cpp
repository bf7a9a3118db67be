/*
 * Runs two windows: the system menu, and the option window with its three tabbed pages. Constant
 * tables describe the controls, and each page control's id carries its page and number, which
 * OnControl splits again to find what was used. Edits go into one shared working copy, loaded from
 * the game data whenever the option window opens and written back by Save. The Sync methods carry
 * the copy into the controls under g_syncing, while OnCheck carries the player's clicks the other
 * way. Sound levels are the exception: they are heard at once, but wait in m_levels until page 2's
 * save button stores them.
 */
#include "client/ui/option/OptionDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/sound/AmbienceMgr.h"
#include "client/engine/sound/BgmMgr.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/gui/window/DialogPage.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/SystemPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/joystick/JoystickDlg.h"
#include "client/ui/option/OptionArt.h"
#include "common/base/Format.h"

#include <algorithm>
#include <span>
#include <vector>

namespace
{
// Neither pointer owns its window: the constructors set them and the destructors clear them, so
// both are null while no such window exists.
COptionDlg* g_optionDlg = nullptr;
COptionTabDlg* g_optionTabDlg = nullptr;

constexpr uint32_t kAreaBorder = 0xFF6E6857;
constexpr uint32_t kGaugeBorder = 0xFF959595;

// The system menu.
using MenuControl = COptionDlg::Control;
constexpr WindowLayout kMenuLayout{.size = {256, 193}, .frameType = 1, .centred = true};
constexpr BodyMark kMenuMarks[] = {
    Line({2, 0}, {252, 21}, 0xC0000000),
    Line({2, 20}, {252, 1}, 0xFFA88A60),
};
constexpr ControlLayout kMenuControls[] = {
    Label({9, 18}, 2202),
    Button(MenuControl::CharacterSelect, {87, 52}, 5, 2198),
    Button(MenuControl::Options, {87, 84}, 5, 2199),
    Button(MenuControl::Quit, {87, 116}, 5, 2200),
    Button(MenuControl::Close, {87, 148}, 5, 2201),
};

// The option window. Page controls are numbered 100, 200, 300 + their number on the page.
using TabControl = COptionTabDlg::Control;
// Bases to which a control's number is added: P1 + 14 is 214, and OnControl gets back page 214 /
// 100 - 1 = 1 and number 214 % 100 = 14. Numbers must therefore stay below 100.
constexpr int P0 = COptionTabDlg::PageControl(0, 0);
constexpr int P1 = COptionTabDlg::PageControl(1, 0);
constexpr int P2 = COptionTabDlg::PageControl(2, 0);
constexpr WindowLayout kTabLayout{.size = {256, 412}, .frameType = 5, .centred = true};

constexpr ControlLayout OnPage(ControlLayout line, TabControl page)
{
    return line.On(page);
}

/// A level's "-" or "+" button.
constexpr ControlLayout ArrowButton(int id, GUIPoint at, const HudArt::StateRects& faces)
{
    // The four faces go in the order of StateRects; OptionArt uses the hover face for the disabled
    // state too.
    ControlLayout line = PictureButton(id, at, {16, 16});
    return line.Images(OptionArt::kSheet, faces[0], faces[1], faces[2], faces[3]);
}

// The numbers added to P0, P1 and P2 are the same ones that OnCheck, OnControl and the Sync
// methods test, so a control renumbered here must be renumbered there. They follow neither
// position nor a gapless order: page 0 goes from 9 to 16, and on page 2 the middle row's mute box
// is 8 and the bottom row's is 7.
const ControlLayout kTabControls[] = {
    Tabs(TabControl::Tabs, {1, 15}, {252, 31}, 3).Tab(2167).Tab(2246).Tab(2247),
    Panel(TabControl::Page0, {0, 36}, {256, 440}),
    Panel(TabControl::Page1, {0, 36}, {256, 440}).Hidden(),
    Panel(TabControl::Page2, {0, 36}, {256, 440}).Hidden(),

    // Page 0: refusals, chat and display, overlays.
    OnPage(Label({27, 7}, 2168), TabControl::Page0),
    OnPage(CheckBox(P0 + 0, {42, 26}), TabControl::Page0),
    OnPage(Label({79, 28}, 2174), TabControl::Page0),
    OnPage(CheckBox(P0 + 1, {42, 45}), TabControl::Page0),
    OnPage(Label({78, 47}, 2175), TabControl::Page0),
    OnPage(CheckBox(P0 + 2, {42, 64}), TabControl::Page0),
    OnPage(Label({78, 66}, 2176), TabControl::Page0),
    OnPage(CheckBox(P0 + 3, {42, 83}), TabControl::Page0),
    OnPage(Label({78, 85}, 2177), TabControl::Page0),
    OnPage(CheckBox(P0 + 4, {42, 102}), TabControl::Page0),
    OnPage(Label({78, 104}, 2173), TabControl::Page0),
    OnPage(Label({28, 130}, 2169), TabControl::Page0),
    OnPage(CheckBox(P0 + 5, {42, 151}), TabControl::Page0),
    OnPage(Label({79, 154}, 2178), TabControl::Page0),
    OnPage(CheckBox(P0 + 6, {42, 170}), TabControl::Page0),
    OnPage(Label({79, 173}, 2179), TabControl::Page0),
    OnPage(CheckBox(P0 + 7, {42, 189}), TabControl::Page0),
    OnPage(Label({79, 192}, 2180), TabControl::Page0),
    OnPage(CheckBox(P0 + 8, {42, 208}), TabControl::Page0),
    OnPage(Label({79, 211}, 2181), TabControl::Page0),
    OnPage(Label({27, 238}, 2170), TabControl::Page0),
    OnPage(CheckBox(P0 + 9, {42, 259}), TabControl::Page0),
    OnPage(Label({79, 262}, 3159), TabControl::Page0),
    OnPage(CheckBox(P0 + 16, {42, 278}), TabControl::Page0),
    OnPage(Label({79, 281}, 3160), TabControl::Page0),
    OnPage(CheckBox(P0 + 17, {42, 297}), TabControl::Page0),
    OnPage(Label({79, 300}, 3161), TabControl::Page0),
    OnPage(CheckBox(P0 + 18, {42, 316}), TabControl::Page0),
    OnPage(Label({79, 319}, 3162), TabControl::Page0),
    OnPage(Button(P0 + 19, {154, 345}, 4, 2164), TabControl::Page0),
    OnPage(Button(P0 + 20, {54, 345}, 6, 4221), TabControl::Page0),

    // Page 1: skill effects, status effects, equipment.
    OnPage(Label({27, 9}, 2171), TabControl::Page1),
    OnPage(CheckBox(P1 + 0, {42, 32}), TabControl::Page1),
    OnPage(Label({78, 34}, 3150), TabControl::Page1),
    OnPage(CheckBox(P1 + 1, {42, 51}), TabControl::Page1),
    OnPage(Label({78, 53}, 3151), TabControl::Page1),
    OnPage(CheckBox(P1 + 2, {42, 70}), TabControl::Page1),
    OnPage(Label({78, 72}, 3152), TabControl::Page1),
    OnPage(CheckBox(P1 + 3, {42, 89}), TabControl::Page1),
    OnPage(Label({78, 91}, 3153), TabControl::Page1),
    OnPage(Label({27, 122}, 2172), TabControl::Page1),
    OnPage(Label({82, 148}, 3148), TabControl::Page1),
    OnPage(Label({150, 148}, 3149), TabControl::Page1),
    OnPage(Label({41, 165}, 1962), TabControl::Page1),
    OnPage(Label({41, 186}, 3154), TabControl::Page1),
    OnPage(Label({41, 205}, 3155), TabControl::Page1),
    OnPage(Label({41, 224}, 3156), TabControl::Page1),
    OnPage(CheckBox(P1 + 4, {97, 165}), TabControl::Page1),
    OnPage(CheckBox(P1 + 5, {97, 184}), TabControl::Page1),
    OnPage(CheckBox(P1 + 6, {97, 203}), TabControl::Page1),
    OnPage(CheckBox(P1 + 7, {97, 222}), TabControl::Page1),
    OnPage(CheckBox(P1 + 8, {165, 165}), TabControl::Page1),
    OnPage(CheckBox(P1 + 9, {165, 184}), TabControl::Page1),
    OnPage(CheckBox(P1 + 10, {165, 203}), TabControl::Page1),
    OnPage(CheckBox(P1 + 11, {165, 222}), TabControl::Page1),
    OnPage(Button(P1 + 14, {69, 244}, 4, 3157), TabControl::Page1),
    OnPage(Button(P1 + 15, {139, 244}, 4, 3158), TabControl::Page1),
    OnPage(Label({27, 284}, 971), TabControl::Page1),
    OnPage(CheckBox(P1 + 12, {42, 305}), TabControl::Page1),
    OnPage(Label({78, 307}, 972), TabControl::Page1),
    OnPage(Button(P1 + 13, {154, 345}, 4, 2164), TabControl::Page1),

    // Page 2: the three levels.
    OnPage(Label({27, 9}, 2248), TabControl::Page2),
    OnPage(Label({27, 90}, 2355), TabControl::Page2),
    OnPage(Label({27, 171}, 2354), TabControl::Page2),
    OnPage(ArrowButton(P2 + 1, {33, 37}, OptionArt::kLowerRects), TabControl::Page2),
    OnPage(ArrowButton(P2 + 5, {33, 118}, OptionArt::kLowerRects), TabControl::Page2),
    OnPage(ArrowButton(P2 + 3, {33, 199}, OptionArt::kLowerRects), TabControl::Page2),
    // A page draws its later controls first, so the percent labels, listed before the gauges, lie over their fill.
    OnPage(Label({99, 45}, ControlLayout::kNoText, TabControl::Percent0), TabControl::Page2),
    OnPage(Label({99, 126}, ControlLayout::kNoText, TabControl::Percent1), TabControl::Page2),
    OnPage(Label({99, 207}, ControlLayout::kNoText, TabControl::Percent2), TabControl::Page2),
    OnPage(ProgressBar(TabControl::Gauge0, {60, 43}, {98, 14}), TabControl::Page2),
    OnPage(ProgressBar(TabControl::Gauge1, {60, 124}, {98, 14}), TabControl::Page2),
    OnPage(ProgressBar(TabControl::Gauge2, {60, 205}, {98, 14}), TabControl::Page2),
    OnPage(ArrowButton(P2 + 0, {159, 37}, OptionArt::kRaiseRects), TabControl::Page2),
    OnPage(ArrowButton(P2 + 4, {159, 118}, OptionArt::kRaiseRects), TabControl::Page2),
    OnPage(ArrowButton(P2 + 2, {159, 199}, OptionArt::kRaiseRects), TabControl::Page2),
    OnPage(CheckBox(P2 + 6, {188, 41}), TabControl::Page2),
    OnPage(CheckBox(P2 + 8, {188, 122}), TabControl::Page2),
    OnPage(CheckBox(P2 + 7, {188, 203}), TabControl::Page2),
    OnPage(Button(P2 + 9, {154, 345}, 5, 2164), TabControl::Page2),
};

constexpr BodyMark Area(int x, int y, int width, int height, uint32_t border = kAreaBorder)
{
    return Box({x, y}, {width, height}, border);
}

constexpr BodyMark kPageAreas0[] = {Area(24, 22, 195, 100), Area(24, 145, 195, 84), Area(24, 253, 195, 84)};
constexpr BodyMark kPageAreas1[] = {Area(24, 24, 195, 88), Area(24, 137, 195, 138), Area(24, 299, 195, 30)};
// The first three boxes frame the rows. The last three frame the gauges with 2 pixels to spare on
// each side: a 98 x 14 gauge at (60, 43) sits in a 102 x 18 box at (58, 41), so the two tables
// have to move together.
constexpr BodyMark kPageAreas2[] = {
    Area(24, 24, 195, 48),
    Area(24, 105, 195, 48),
    Area(24, 186, 195, 48),
    Area(58, 41, 102, 18, kGaugeBorder),
    Area(58, 122, 102, 18, kGaugeBorder),
    Area(58, 203, 102, 18, kGaugeBorder),
};
constexpr std::span<const BodyMark> kPageAreas[3] = {kPageAreas0, kPageAreas1, kPageAreas2};

/// Where the pages lie in the window, and where the window's end band begins in a page.
constexpr int kPageTop = 36;
// The window's height less its bottom frame and the rows above the page. The 412 repeats the
// height in kTabLayout and must change with it.
constexpr int kPageBodyRows = 412 - kFrameBottomRect.Height() - kPageTop;

/// A page is a body of its own over the window's, so that the world does not show through its texts.
CGUIImage PaintPage(int page)
{
    return PaintPageBody({256, 395}, kPageBodyRows, kPageAreas[page]);
}

/// Page 0's refusal boxes: box number, refusal bit, and whether a checked box clears the bit.
struct RefusalBox
{
    int box;
    uint16_t mask;
    bool inverted;
};
// Boxes 0 to 4 are checked when their bit is set, boxes 5 and 6 when it is clear. With refusals at
// 0x0A, bits 0x08 and 0x02 are set: box 1 shows checked, box 5 unchecked, and box 6 checked
// because 0x20 is clear.
constexpr RefusalBox kRefusalBoxes[] = {
    {0, 0x04, false}, {1, 0x02, false}, {2, 0x01, false}, {3, 0x10, false},
    {4, 0x40, false}, {5, 0x08, true},  {6, 0x20, true},
};
// A box's place in this list is its bit in the overlays value: box 9 is bit 0, box 16 bit 1, box
// 17 bit 2 and box 18 bit 3. Reordering the list would change the meaning of saved options.
constexpr int kOverlayBoxes[] = {9, 16, 17, 18};

/// The group's mute value in the record, and its level.
int32_t& MuteOf(ClientOptions& options, COptionTabDlg::Group group)
{
    switch (group)
    {
    case COptionTabDlg::Master:
        return options.effectMute;
    case COptionTabDlg::Music:
        return options.musicMute;
    case COptionTabDlg::Ambience:
        break;
    }
    return options.ambienceMute;
}

// Master stands for the effect level here: it is kept in effectVolume and, in HandLevel, goes to
// CSoundMgr.
float& LevelOf(ClientOptions& options, COptionTabDlg::Group group)
{
    switch (group)
    {
    case COptionTabDlg::Master:
        return options.effectVolume;
    case COptionTabDlg::Music:
        return options.musicVolume;
    case COptionTabDlg::Ambience:
        break;
    }
    return options.ambienceVolume;
}

/// The mute box of a group on page 2.
constexpr int MuteBox(COptionTabDlg::Group group)
{
    // Matches the check boxes of page 2: 6 in the top row, 8 in the middle, 7 at the bottom.
    return group == COptionTabDlg::Master ? 6 : group == COptionTabDlg::Music ? 8 : 7;
}

// Passes a level on to the manager that plays the group, without storing it. Callers pass 0 for a
// muted group and keep the real level in m_levels.
void HandLevel(COptionTabDlg::Group group, float level)
{
    switch (group)
    {
    case COptionTabDlg::Master:
        CSoundMgr::GetInstance().SetVolume(level);
        break;
    case COptionTabDlg::Music:
        CBgmMgr::GetInstance().SetLevel(level);
        break;
    case COptionTabDlg::Ambience:
        CAmbienceMgr::GetInstance().SetLevel(level);
        break;
    }
}

void PlayClick()
{
    if (CGameData* data = FindGameData())
        data->PlayClickSound();
}

/// Syncing sets boxes from code, which must not count as the player's clicks.
bool g_syncing = false;
} // namespace

OptionWorkingCopy& GetOptionWorkingCopy()
{
    // Made on the first call and kept for the rest of the run, so it outlives any one option
    // window.
    static OptionWorkingCopy copy;
    return copy;
}

COptionDlg* GetOptionDlg()
{
    return g_optionDlg;
}

COptionTabDlg* GetOptionTabDlg()
{
    return g_optionTabDlg;
}

COptionDlg::COptionDlg()
{
    SetUpFrame(kMenuLayout, kMenuMarks);
    BuildControls(kMenuControls);
    g_optionDlg = this;
}

COptionDlg::~COptionDlg()
{
    // Clears the pointer only if it still names this window; a newer one that has registered
    // itself in the meantime stays reachable.
    if (g_optionDlg == this)
        g_optionDlg = nullptr;
}

// Each click closes the menu, whichever button it came from; Close needs no branch of its own.
// Without game data the two countdown buttons do nothing more than that.
void COptionDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    CGameData* data = FindGameData();
    if (event.Is(Control::CharacterSelect) && data)
    {
        // Of the two countdowns, the chosen one gets 15000 and the other 0, so that the last
        // choice replaces an earlier one. The Quit branch is the mirror image.
        data->StartQuitCountdown(0);
        data->StartCharSelectCountdown(15000);
        data->characterSelect.countdownSecond = 0;
    }
    else if (event.Is(Control::Quit) && data)
    {
        data->StartQuitCountdown(15000);
        data->StartCharSelectCountdown(0);
        data->characterSelect.countdownSecond = 0;
    }
    else if (event.Is(Control::Options))
    {
        if (COptionTabDlg* options = GetOptionTabDlg())
            options->Show(true);
    }
    Show(false);
}

// The order matters: the controls must exist before backgrounds, gauges and values are put into
// them, and each gauge needs its maximum of 100 before ShowLevel sets a percentage. ApplyOptions
// also hands the levels to the sound managers, so they take effect as soon as the window is made,
// before it is ever shown.
COptionTabDlg::COptionTabDlg()
{
    SetUpFrame(kTabLayout);
    BuildControls(kTabControls);
    for (int page = 0; page < 3; ++page)
    {
        // Relies on Page0, Page1 and Page2 having consecutive ids, as SelectPage does.
        auto& panel = Get<CGUIPanel>(static_cast<int>(TabControl::Page0) + page);
        panel.SetBackground(m_sprites.Make(PaintPage(page)));
    }
    for (const TabControl gauge : {TabControl::Gauge0, TabControl::Gauge1, TabControl::Gauge2})
    {
        Get<CGUIProgressBar>(gauge).SetMax(100);
        Get<CGUIProgressBar>(gauge).SetBarSprite(m_sprites.Cut(OptionArt::kSheet, OptionArt::kGaugeBar));
    }
    g_optionTabDlg = this;
    LoadWorkingCopy();
    ApplyOptions();
}

COptionTabDlg::~COptionTabDlg()
{
    if (g_optionTabDlg == this)
        g_optionTabDlg = nullptr;
}

// Takes both parts of the copy from the game data: the option record and the refusal bits. Without
// game data the copy keeps what it held.
void COptionTabDlg::LoadWorkingCopy()
{
    OptionWorkingCopy& copy = GetOptionWorkingCopy();
    if (const CGameData* data = FindGameData())
    {
        copy.options = data->GetOptions();
        copy.refusals = data->own.refusals;
    }
}

void COptionTabDlg::Show(bool visible)
{
    // Only the change from hidden to visible reloads, which discards edits left unsaved at the
    // last closing. A second Show(true) on an open window leaves the player's edits alone.
    if (visible && !IsVisible())
    {
        LoadWorkingCopy();
        ApplyOptions();
    }
    CGUIDialog::Show(visible);
}

void COptionTabDlg::ApplyOptions()
{
    SyncPage0();
    SyncPage1();
    SyncPage2();
}

void COptionTabDlg::SyncPage0()
{
    const OptionWorkingCopy& copy = GetOptionWorkingCopy();
    g_syncing = true;
    // Comparing with inverted flips the result for boxes 5 and 6 only. OnCheck uses the same
    // comparison in the other direction, so the two must stay in step.
    for (const RefusalBox& box : kRefusalBoxes)
        Get<CGUICheckBox>(P0 + box.box).SetChecked(((copy.refusals & box.mask) != 0) != box.inverted);
    Get<CGUICheckBox>(P0 + 7).SetChecked(copy.options.tips == 1);
    Get<CGUICheckBox>(P0 + 8).SetChecked(copy.options.normalChat == 1);
    for (size_t bit = 0; bit < std::size(kOverlayBoxes); ++bit)
        Get<CGUICheckBox>(P0 + kOverlayBoxes[bit]).SetChecked((copy.options.overlays >> bit & 1) != 0);
    g_syncing = false;
}

// Boxes 0 to 3 show the low four bits of effectRelations. Boxes 4 to 11 show bits 0 to 7 of
// statusEffectView, the left column holding bits 0 to 3 and the right one bits 4 to 7. Box 12
// shows bit 0 of appearance.
void COptionTabDlg::SyncPage1()
{
    const OptionWorkingCopy& copy = GetOptionWorkingCopy();
    g_syncing = true;
    for (int bit = 0; bit < 4; ++bit)
        Get<CGUICheckBox>(P1 + bit).SetChecked((copy.options.effectRelations >> bit & 1) != 0);
    for (int bit = 0; bit < 8; ++bit)
        Get<CGUICheckBox>(P1 + 4 + bit).SetChecked((copy.options.statusEffectView >> bit & 1) != 0);
    Get<CGUICheckBox>(P1 + 12).SetChecked((copy.options.appearance & 1) != 0);
    g_syncing = false;
}

// Besides filling the controls, this sends each level to its sound manager, so reopening the
// window also brings back the stored levels after changes that were heard but not saved.
void COptionTabDlg::SyncPage2()
{
    OptionWorkingCopy& copy = GetOptionWorkingCopy();
    g_syncing = true;
    for (const Group group : {Master, Ambience, Music})
    {
        m_levels[group] = m_remembered[group] = LevelOf(copy.options, group);
        const bool muted = MuteOf(copy.options, group) != 0;
        // A muted group is played at 0 while m_levels keeps its level, so the gauge still shows it
        // and unmuting can return to it.
        HandLevel(group, muted ? 0 : m_levels[group]);
        Get<CGUICheckBox>(P2 + MuteBox(group)).SetChecked(muted);
        ShowLevel(group);
    }
    g_syncing = false;
}

// Shows a level between 0 and 1 as a whole percentage, dropping the fraction: 0.255 gives 25. The
// group's value is added to the ids of the first gauge and the first label, so both sets must be
// numbered consecutively in group order.
void COptionTabDlg::ShowLevel(Group group)
{
    const int shown = static_cast<int>(m_levels[group] * 100);
    auto& gauge = Get<CGUIProgressBar>(static_cast<int>(TabControl::Gauge0) + group);
    gauge.SetPos(static_cast<uint32_t>(shown));
    auto& percent = Get<CGUILabel>(static_cast<int>(TabControl::Percent0) + group);
    percent.SetText(Format("%d%%", shown));
    // The figure's foot stands on the gauge's, which puts it 2 pixels below the gauge's top in a font 12 high; a
    // taller font lifts it, so that it never hangs below the bar.
    percent.SetY(gauge.GetY() + gauge.GetHeight() - GetTextHeight(percent.GetText()));
}

// A page outside 0 to 2 is ignored and the current one stays. m_page is kept because Update reads
// the level arrows only while page 2 is chosen.
void COptionTabDlg::SelectPage(int page)
{
    if (page < 0 || page > 2)
        return;
    m_page = page;
    for (int i = 0; i < 3; ++i)
        Find(static_cast<int>(TabControl::Page0) + i)->Show(i == page);
}

// A hidden window must not react, as UpdateSliders looks at the mouse directly and would otherwise
// change levels with nothing on screen.
void COptionTabDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    if (m_page == 2)
        UpdateSliders();
}

// Reads the held button on every update instead of waiting for clicks, so a level keeps moving for
// as long as an arrow is pressed. A step is 0.01 per update, whatever the time between them: going
// from 0 to full takes about 100 updates.
void COptionTabDlg::UpdateSliders()
{
    const CInputState& input = CInputState::GetInstance();
    if (!input.IsButtonDown(MouseButton::Left))
        return;
    const POINT cursor = input.GetCursorPosition();
    const int x = cursor.x - GetX();
    const int y = cursor.y - GetY();
    // Top edges of the arrow rows, relative to the window and indexed by group. With both edges
    // included they cover 76 to 92, 157 to 173 and 238 to 254; these do not overlap, so one cursor
    // position changes at most one level.
    constexpr int kRowTops[] = {76, 157, 238};
    for (const Group group : {Master, Music, Ambience})
    {
        const int top = kRowTops[group];
        if (y < top || y > top + 16)
            continue;
        const bool minus = x >= 36 && x <= 52;
        const bool plus = x >= 162 && x <= 178;
        if (!minus && !plus)
            continue;
        g_syncing = true;
        Get<CGUICheckBox>(P2 + MuteBox(group)).SetChecked(false);
        g_syncing = false;
        float& level = m_levels[group];
        // Both directions stop at the ends of the range: 0.005 goes down to 0 rather than below
        // it, and 0.995 goes up to 1.
        if (minus)
            level = level <= 0.01f ? 0 : level - 0.01f;
        else
            level = std::min(level + 0.01f, 1.0f);
        level = std::max(level, 0.0f);
        HandLevel(group, level);
        ShowLevel(group);
    }
}

// Writes one click of the player into the working copy; nothing reaches the game data before Save.
// The exception is page 2, where the mute is also heard at once.
void COptionTabDlg::OnCheck(int page, int number, bool checked)
{
    OptionWorkingCopy& copy = GetOptionWorkingCopy();
    ClientOptions& options = copy.options;
    // Changes a single bit and leaves the others: with bit 2, a value of 1 becomes 5 when checked,
    // and 5 becomes 1 again when unchecked.
    const auto setBit = [checked](uint32_t& value, int bit) {
        value = checked ? value | 1u << bit : value & ~(1u << bit);
    };
    if (page == 0)
    {
        for (const RefusalBox& box : kRefusalBoxes)
            if (box.box == number)
                copy.refusals = checked != box.inverted ? copy.refusals | box.mask
                                                        : static_cast<uint16_t>(copy.refusals & ~box.mask);
        if (number == 7)
            options.tips = checked ? 1 : 0;
        if (number == 8)
            options.normalChat = checked ? 1 : 0;
        for (size_t bit = 0; bit < std::size(kOverlayBoxes); ++bit)
            if (kOverlayBoxes[bit] == number)
                setBit(options.overlays, static_cast<int>(bit));
    }
    else if (page == 1)
    {
        if (number <= 3)
            setBit(options.effectRelations, number);
        else if (number <= 11)
            setBit(options.statusEffectView, number - 4);
        else if (number == 12)
            setBit(options.appearance, 0);
    }
    else
    {
        // Any number other than 6 and 8 counts as Ambience, whose box is 7.
        const Group group = number == 6 ? Master : number == 8 ? Music : Ambience;
        m_remembered[group] = m_levels[group];
        // Unmuting plays the level that the gauge shows, including one moved with the arrows and
        // not yet saved.
        HandLevel(group, checked ? 0 : m_remembered[group]);
        MuteOf(options, group) = checked ? 1 : 0;
    }
    PlayClick();
}

void COptionTabDlg::OnControl(const ControlEvent& event)
{
    // A tab's click carries the page to show as its value; SelectPage checks its range.
    if (event.Is(TabControl::Tabs) && event.kind == ControlEventKind::Click)
        return SelectPage(event.value);
    const int page = event.id / 100 - 1;
    const int number = event.id % 100;
    if (page < 0 || page > 2)
        return;
    if (event.kind == ControlEventKind::CheckChanged)
    {
        // A change made by code under g_syncing ends here. Without the test, filling the boxes
        // would write back into the copy and play a click for each of them.
        if (!g_syncing)
            OnCheck(page, number, static_cast<CGUICheckBox&>(event.control).IsChecked());
        return;
    }
    if (event.kind != ControlEventKind::Click)
        return;
    OptionWorkingCopy& copy = GetOptionWorkingCopy();
    if (page == 0 && number == 19)
        Save();
    else if (page == 0 && number == 20)
    {
        // The joystick window is opened only if there is a game scene that has one; the option
        // window closes in either case.
        CGameScene* scene = GetGameScene();
        if (CGUIWindow* joystick = scene ? scene->GetWindow<CJoystickDlg>() : nullptr)
            joystick->Show(true);
        Show(false);
    }
    else if (page == 1 && (number == 14 || number == 15))
    {
        // 255 sets all eight status effect bits and 0 clears them. The record is written directly
        // because the boxes are then changed under g_syncing, which keeps OnCheck from doing it.
        copy.options.statusEffectView = number == 14 ? 255 : 0;
        g_syncing = true;
        for (int box = 4; box <= 11; ++box)
            Get<CGUICheckBox>(P1 + box).SetChecked(number == 14);
        g_syncing = false;
    }
    else if (page == 1 && number == 13)
        Save();
    else if (page == 2 && number == 9)
    {
        // The arrows change only m_levels, so the levels have to be copied into the record before
        // Save passes it on.
        copy.options.effectVolume = m_levels[Master];
        copy.options.ambienceVolume = m_levels[Ambience];
        copy.options.musicVolume = m_levels[Music];
        Save();
    }
}

// Closes the window, writes the options to the client's file and sends the refusal bits to the
// server, as they are not part of the option record. Without game data it returns at once and the
// window stays open.
void COptionTabDlg::Save()
{
    CGameData* data = FindGameData();
    if (!data)
        return;
    const OptionWorkingCopy& copy = GetOptionWorkingCopy();
    // Compared before SaveOptions is called, while the game data can still supply the earlier
    // value. Only bit 0 counts: 1 against 0 is a change, and differences in other bits are masked
    // out.
    const bool appearanceChanged = ((copy.options.appearance ^ data->GetOptions().appearance) & 1) != 0;
    Show(false);
    data->SaveOptions(GetDataPaths().InstallFolder + "\\ClientOption.dat", copy.options);
    const CNetworkData* network = FindNetworkData();
    SendCharControlOption(GameLink(), network ? network->ownCharacterId : 0, copy.refusals);
    if (appearanceChanged)
    {
        // Gives each creature its own current equipment again, so that the new appearance setting
        // shows on those already in the world. The ids are gathered first and each is looked up
        // anew, with a null check for one that is not found.
        CCreatureManager& creatures = GetCreatureMgr();
        std::vector<uint32_t> ids;
        creatures.GetCreatureIdList(ids);
        for (const uint32_t id : ids)
            if (TAVCreature* creature = creatures.GetCreature(id))
            {
                const EquipmentNames parts = creature->GetEquipment();
                creature->ChangeEquipment(parts, creature->GetGradeWord(), true);
            }
    }
}

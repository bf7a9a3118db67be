/*
 * Builds the button bar once in its horizontal form and turns it by moving the same buttons and
 * swapping their pictures, so no control is rebuilt. One table gives the buttons both positions,
 * and their sheet rectangles follow from their numbers. Clicks arrive as control events, pass the
 * blocking check and then toggle a window of the in-game scene, in some cases with the scene's
 * window flags or the released cursor. The siege-time button and its animated twin share one
 * place, and the mode decides which of them shows.
 */
#include "client/ui/hud/DlgControl.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIHintButton.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/game/GameSceneLayout.h"
#include "client/ui/hud/HudArt.h"
#include "client/ui/inventory/InvenSkillDlg.h"

namespace
{
using Control = CDlgControl::Control;

// The bar built last, set in the constructor; null before the first one and after that one is
// destroyed.
CDlgControl* g_dlgControl = nullptr;

// One button in both layouts. The siege-time entry must stay at index 5, since the war button
// takes its place and tooltip from kButtons[5].
struct ButtonLine
{
    Control id;
    int tooltip;
    GUIPoint horizontal;
    GUIPoint vertical;
};
constexpr ButtonLine kButtons[] = {
    {Control::MiniMap, 1772, {2, 14}, {10, 13}},       {Control::CharInfo, 1773, {29, 14}, {10, 41}},
    {Control::Community, 1774, {56, 14}, {10, 69}},    {Control::Inventory, 1775, {83, 14}, {10, 97}},
    {Control::Guild, 1776, {110, 14}, {10, 125}},      {Control::SiegeTime, 3818, {137, 14}, {10, 153}},
    {Control::Unused, 1779, {164, 14}, {10, 181}},     {Control::Help, 1777, {191, 14}, {10, 209}},
    {Control::SystemMenu, 1780, {218, 14}, {10, 235}}, {Control::Layout, 1870, {221, 3}, {18, 3}},
};

constexpr uint32_t kFrameTime = 100;
/// Bits of the in-game scene's open-window mask.

HudArt::StateRects ButtonRects(int button, bool vertical)
{
    // The layout button is number 9, beyond the nine cells of the horizontal table, so it must be
    // sorted out first. Its picture is the same in both layouts.
    if (button == static_cast<int>(Control::Layout))
        return HudArt::kLayoutToggleRects;
    // Button 5, for example, is cut from {81, 190, 108, 215} when horizontal and from {41, 140,
    // 69, 168} when vertical.
    return vertical ? HudArt::VerticalButtonRects(button) : HudArt::HorizontalButtonRects(button);
}

int ButtonSheet(int button, bool vertical)
{
    // The sheet must match the rectangles that ButtonRects picks, hence the same exception for the
    // layout button.
    return vertical && button != static_cast<int>(Control::Layout) ? HudArt::kSecondSheet : HudArt::kMainSheet;
}

std::vector<ControlLayout> ControlLines()
{
    std::vector<ControlLayout> lines;
    for (const ButtonLine& button : kButtons)
    {
        const int index = static_cast<int>(button.id);
        const HudArt::StateRects rects = ButtonRects(index, false);
        ControlLayout line = PictureButton(button.id, button.horizontal);
        lines.push_back(
            line.Images(ButtonSheet(index, false), rects[0], rects[1], rects[2], rects[3]).Tooltip(button.tooltip, 0));
    }
    return lines;
}

/// Frames of the war button: cells of 27 x 25 on the third sheet.
SheetRect Cell(int x, int y)
{
    return {x, y, x + 27, y + 25};
}

// Adds one frame per left edge, all at the same height. The order of the calls matters, because
// SetWarButton picks frames by their number within a state.
void AddRow(CGUIHintButton& button, int state, int top, std::initializer_list<int> lefts)
{
    for (const int left : lefts)
        button.AddFrame(HudArt::kThirdSheet, Cell(left, top), state);
}

constexpr std::initializer_list<int> kNine = {0, 27, 54, 81, 108, 135, 162, 189, 216};

void AddWarFrames(CGUIHintButton& button)
{
    constexpr int kNormal = 0;
    constexpr int kPressed = 1;
    constexpr int kHover = 2;
    // The normal and the hover state each get two runs of 9 + 3 = 12 frames: 0 to 11 for mode 1,
    // then 12 to 23 for mode 2.
    AddRow(button, kNormal, 50, kNine);
    AddRow(button, kNormal, 25, {81, 108, 135});
    AddRow(button, kNormal, 125, kNine);
    AddRow(button, kNormal, 100, {81, 108, 135});
    AddRow(button, kHover, 0, kNine);
    AddRow(button, kHover, 25, {0, 27, 54});
    AddRow(button, kHover, 75, kNine);
    AddRow(button, kHover, 100, {0, 27, 54});
    // The pressed state has one still picture per mode: frame 0 for mode 1, frame 1 for mode 2.
    button.AddFrame(HudArt::kThirdSheet, {162, 25, 189, 50}, kPressed);
    button.AddFrame(HudArt::kThirdSheet, {162, 100, 189, 125}, kPressed);
}

void Toggle(CGUIWindow* window)
{
    if (window)
        window->Show(!window->IsVisible());
}

bool IsShown(CGUIWindow* window)
{
    return window && window->IsVisible();
}
} // namespace

CDlgControl* GetDlgControl()
{
    return g_dlgControl;
}

CDlgControl::CDlgControl(int x, int y, int vertical)
{
    SetPosition(x, y);
    SetSize(kHorizontalSize.width, kHorizontalSize.height);
    m_horizontalBackground = m_sprites.Cut(HudArt::kMainSheet, HudArt::kBarHorizontal);
    // The upright background lies in two pieces on the second sheet: 256 rows, then 12 more placed
    // at y 256, which together make the height of 268.
    CGUIImage upright = CGUIImage::CreateImage(kVerticalSize.width, kVerticalSize.height);
    BlitSheet(upright, HudArt::kSecondSheet, HudArt::kBarVerticalTop, 0, 0);
    BlitSheet(upright, HudArt::kSecondSheet, HudArt::kBarVerticalBottom, 0, 256);
    m_verticalBackground = m_sprites.Make(upright);
    SetBackgroundSprite(m_horizontalBackground);
    SetFrameType(0);
    g_dlgControl = this;
    BuildControls(ControlLines());

    // The war button has no line in kButtons, so it is built by hand on the siege-time button's
    // place and with its tooltip.
    auto war = std::make_unique<CGUIHintButton>(this);
    AddWarFrames(*war);
    war->SetFrameInterval(kFrameTime);
    war->SetPosition(kButtons[5].horizontal.x, kButtons[5].horizontal.y);
    war->SetTooltip(GetTooltips(), TableText(kButtons[5].tooltip), kButtons[5].tooltip, 0);
    war->Show(false);
    m_warButton = &Adopt(std::move(war), Control::War);
    // Mode 1 gives the button its frame ranges; mode 0 then hides it and brings the plain button
    // back.
    SetWarButton(1);
    SetWarButton(0);

    // ToggleLayout flips whatever this holds, so it must be 0 here for a vertical bar to come out
    // vertical.
    m_vertical = 0;
    if (vertical != 0)
        ToggleLayout();
}

CDlgControl::~CDlgControl()
{
    // Another bar may have taken the pointer over, and then it must keep it.
    if (g_dlgControl == this)
        g_dlgControl = nullptr;
    // The member m_sprites gives its sprites back before the base class is destroyed, so the
    // background lets go of its sprite first.
    SetBackgroundSprite(nullptr);
}

void CDlgControl::PlaceButtons(bool vertical)
{
    for (const ButtonLine& line : kButtons)
    {
        const int index = static_cast<int>(line.id);
        auto& button = Get<CGUIButton>(line.id);
        const GUIPoint at = vertical ? line.vertical : line.horizontal;
        button.SetPosition(at.x, at.y);
        const HudArt::StateRects rects = ButtonRects(index, vertical);
        for (int state = 0; state < 4; ++state)
            button.SetImage(ButtonSheet(index, vertical), rects[static_cast<size_t>(state)], state);
        // The anchor is a rectangle handed over, so it is set again once the button has moved.
        if (line.id != Control::Layout && button.GetTooltip())
            button.GetTooltip()->SetAnchor(button.GetRect());
    }
    const GUIPoint warAt = vertical ? kButtons[5].vertical : kButtons[5].horizontal;
    m_warButton->SetPosition(warAt.x, warAt.y);
    if (m_warButton->GetTooltip())
        m_warButton->GetTooltip()->SetAnchor(m_warButton->GetRect());
}

void CDlgControl::ToggleLayout()
{
    // The new state is worked out first and stored last; size, background and buttons all follow
    // the local value.
    const bool vertical = m_vertical != 1;
    const GUISize size = vertical ? kVerticalSize : kHorizontalSize;
    ResizeOnScreen(size.width, size.height);
    SetBackgroundSprite(vertical ? m_verticalBackground : m_horizontalBackground);
    PlaceButtons(vertical);
    m_vertical = vertical ? 1 : 0;
}

void CDlgControl::SetWarButton(int mode)
{
    m_warButton->Show(mode != 0);
    // The twins lie on the same spot, so one is hidden whenever the other shows.
    Find(Control::SiegeTime)->Show(mode == 0);
    constexpr int kNormal = 0;
    constexpr int kPressed = 1;
    constexpr int kHover = 2;
    if (mode == 1 || mode == 2)
    {
        // Mode 2 gives first = 12, so frames 12 to 23 run and frame 1 is the pressed one.
        const int first = mode == 1 ? 0 : 12;
        m_warButton->SetFrameRange(first, first + 11, kNormal);
        m_warButton->SetFrameRange(first, first + 11, kHover);
        m_warButton->SetFrameRange(mode - 1, mode - 1, kPressed);
    }
}

// Holds the whole bar back while a castle command or castle notice window shows, or while the
// player's own creature has the kind of a siege weapon or castle structure. Without a scene,
// network data or creature, the check concerned does not block.
bool CDlgControl::IsBlocked() const
{
    if (const CGameScene* scene = GetGameScene())
    {
        if (IsShown(scene->GetWindow<CCastleCmdDlg>()) || IsShown(scene->GetWindow<CCastleNoticeDlg>()))
            return true;
    }
    const CNetworkData* network = FindNetworkData();
    if (TAVCreature* own = network ? GetCreatureMgr().GetCreature(network->ownCharacterId) : nullptr)
        return IsSiegeWeaponId(own->siege.kindCode) || IsCastleStructureId(own->siege.kindCode);
    return false;
}

void CDlgControl::OnButtonClick(Control button)
{
    // This comes before the layout button's case, so a blocked bar cannot be turned by a click
    // either.
    if (IsBlocked())
        return;
    if (button == Control::Layout)
        return ToggleLayout();
    CGameScene* scene = GetGameScene();
    if (!scene)
        return;
    CGameData* game = FindGameData();
    switch (button)
    {
    case Control::MiniMap:
        Toggle(scene->GetWindow<CMiniMapDlg>());
        // The flag is read back after the toggle, so it records the new state and stays clear when
        // the window does not exist.
        scene->SetOpenWindowFlag(GameSceneLayout::kMiniMapVisible, IsShown(scene->GetWindow<CMiniMapDlg>()));
        return;
    case Control::CharInfo:
        return Toggle(scene->GetWindow<CCharInfoDlg>());
    case Control::Community:
        return Toggle(scene->GetWindow<CCommunityDlg>());
    case Control::Inventory: {
        if (CInvenSkillDlg* inventory = scene->GetInvenSkillDlg())
            inventory->ShowItemTab();
        Toggle(scene->GetWindow<CInvenSkillDlg>());
        if (!game || game->input.mouseInterface)
            return;
        // The cursor stays released as long as some cursor window is open, even if this click
        // closed the inventory.
        game->input.releasedCursor = scene->AnyCursorWindowShown() ? 1 : 0;
        return;
    }
    case Control::Guild:
        // Everything is hidden first, so that the guild window's own toggle has the last word on
        // whether it shows.
        scene->SetAllWindowsVisible(false);
        return Toggle(scene->GetWindow<CGuildDlg>());
    case Control::SiegeTime:
    case Control::War:
        Toggle(scene->GetWindow<CSiegeTimeDlg>());
        scene->SetOpenWindowFlag(GameSceneLayout::kSiegeTimeVisible, IsShown(scene->GetWindow<CSiegeTimeDlg>()));
        return;
    case Control::Help:
        return Toggle(scene->GetWindow<CHelpDlg>());
    case Control::SystemMenu:
        Toggle(scene->GetWindow<COptionDlg>());
        // Opening the menu releases the cursor; closing it here leaves the cursor state as it was.
        if (game && IsShown(scene->GetWindow<COptionDlg>()) && !game->input.mouseInterface)
            game->input.releasedCursor = 1;
        return;
    default:
        return;
    }
}

void CDlgControl::OnControl(const ControlEvent& event)
{
    if (event.kind == ControlEventKind::Click)
        OnButtonClick(static_cast<Control>(event.id));
}

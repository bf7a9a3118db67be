/*
 * Draws the own character's active effects as icons over the world and explains the one under the
 * cursor. Update and Render both take the icons from enchant::LayOut with the same game data, so
 * drawing, hover test and covered area agree without a stored list. Update advances the blink
 * phase and prepares the tooltip; Render reads both and changes neither. The sprites are cut from
 * two sheets once, in the constructor, and are stored under the effect number minus 1.
 */
#include "client/ui/enchant/EnchantDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/ui/enchant/EnchantRules.h"
#include "common/base/Clock.h"

#include <algorithm>
#include <optional>

namespace
{
constexpr GUISize kSize = {200, 80};
/// The mouse area reaches beyond the window, to the right and below.
constexpr int kMouseWidthExtra = 52;
// With the window's 200 by 80 pixels, the mouse area comes to 252 by 106.
constexpr int kMouseHeightExtra = 26;
// The length of one phase; a full blink, shown and hidden, takes twice as long.
constexpr uint32_t kBlinkMilliseconds = 500;
constexpr int kIconSize = 24;

// The status values alone are not enough for drawing: both the creature and its character data
// must exist under the own id.
bool OwnCharacterPresent()
{
    const CNetworkData* network = FindNetworkData();
    if (!network)
        return false;
    return GetCreatureMgr().GetCreature(network->ownCharacterId) &&
           GetCreatureMgr().GetCharDataMgr().GetCharData(network->ownCharacterId);
}
} // namespace

CEnchantDlg::CEnchantDlg(int x, int y)
{
    SetPosition(x, y);
    SetSize(kSize.width, kSize.height);
    SetFrameType(0);
    // An empty picture: the window draws its icons only.
    SetBackgroundSprite(m_sprites.Make(CGUIImage::CreateImage(kSize.width, kSize.height)));
    // Covers nothing until the first visible Update works out the real area.
    SetCoveredArea(GUIRect{});
    m_tooltip = std::make_unique<CGUITooltipBox>();
    m_tooltip->SetText("Enchant Info", 0, 0);
    // A starting value; Update moves the anchor to the icon under the cursor before it shows the
    // tooltip.
    m_tooltip->SetAnchor({x, y, x + kIconSize, y + kIconSize});
    m_blinkTime = TickCount();
    // The icon sheets lie in the interface texture folder, not in the sheets' folder that the windows are built in.
    const std::string folder = GetTextureFolder();
    // The folder is a global setting, so it is put back after the two loads. Otherwise textures
    // loaded later would be looked for in the wrong place.
    SetTextureFolder(GetDataPaths().InterfaceTexturePath);
    m_smallSheet.Load("Chanticon02.dds");
    m_largeSheet.Load("Chanticon01.dds");
    SetTextureFolder(folder);
    CreateIcons();
}

// Defined here because the header only declares CGUITooltipBox, and the unique_ptr needs the
// complete type to delete it.
CEnchantDlg::~CEnchantDlg() = default;

void CEnchantDlg::CreateIcons()
{
    // Effects count from 1 and the arrays from 0. An effect without a cell leaves its pointer
    // null, which the drawing code tests. Effect 12, for example, goes to index 11 and takes
    // column 1, row 1 of the large sheet but column 11, row 0 of the small one.
    for (int effect = 1; effect <= static_cast<int>(kIconCount); ++effect)
    {
        const size_t index = static_cast<size_t>(effect - 1);
        if (const auto cell = enchant::SmallCell(effect))
        {
            auto icon = std::make_unique<CSpriteRecord>();
            const int left = cell->column * enchant::kSmallCell;
            const int top = cell->row * enchant::kSmallCell;
            icon->Set(0, 0, left, top, left + enchant::kSmallCell, top + enchant::kSmallCell, &m_smallSheet);
            m_smallIcons[index] = std::move(icon);
        }
        if (const auto cell = enchant::LargeCell(effect))
        {
            auto icon = std::make_unique<CSpriteRecord>();
            const int left = cell->column * enchant::kLargeCell;
            const int top = cell->row * enchant::kLargeCell;
            icon->Set(0, 0, left, top, left + enchant::kLargeCell, top + enchant::kLargeCell, &m_largeSheet);
            m_largeIcons[index] = std::move(icon);
        }
    }
}

const CSpriteRecord* CEnchantDlg::GetSmallIcon(int effect) const
{
    // This is also the range check for the index below: numbers outside 1 to 32 and 56 to 62 stop
    // here, even where a small sprite was created, as for effect 35.
    if (!enchant::HasPartyIcon(effect))
        return nullptr;
    return m_smallIcons[static_cast<size_t>(effect - 1)].get();
}

// The result tells whether the effect has an icon, not whether it was drawn: without a device it
// is still true.
bool CEnchantDlg::DrawSmallIcon(int effect, int x, int y) const
{
    const CSpriteRecord* icon = GetSmallIcon(effect);
    if (!icon)
        return false;
    if (IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice())
    {
        CStateScope states(device);
        states.SetRenderStates({{D3DRS_ZENABLE, FALSE}});
        // A copy is placed, so the shared record keeps its own position and the method can stay
        // const.
        CSpriteRecord placed = *icon;
        placed.x = x;
        placed.y = y;
        placed.DrawScaled(device, 255);
    }
    return true;
}

void CEnchantDlg::DrawIcon(const CSpriteRecord& icon, int slot)
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!device)
        return;
    CSpriteRecord placed = icon;
    // SlotPlace answers in pixels from the window's corner, although it uses the same Cell type as
    // the sheet functions, which count cells.
    const enchant::Cell at = enchant::SlotPlace(slot);
    placed.x = GetX() + at.column;
    placed.y = GetY() + at.row;
    placed.DrawScaled(device, 255);
}

// Covers one rectangle around the icons, gaps included. {0, 0, 24, 24} and {26, 0, 50, 24}, for
// example, would join to {0, 0, 50, 24}. The blink phase is not asked, so the area stays the same
// while an icon is hidden. Coordinates are relative to the window.
void CEnchantDlg::CoverIcons()
{
    // The picture is empty: the world shows through the window wherever no icon stands.
    std::optional<GUIRect> covered;
    const CGameData* game = FindGameData();
    if (game && OwnCharacterPresent())
    {
        const CCharStatus& status = game->status;
        for (const enchant::Icon& icon :
             enchant::LayOut(game->playTime.timedServiceKind, status.effectLevels, status.effectSeconds))
        {
            if (!m_largeIcons[static_cast<size_t>(icon.effect - 1)])
                continue;
            const enchant::Cell at = enchant::SlotPlace(icon.slot);
            const GUIRect rect{at.column, at.row, at.column + enchant::kLargeCell, at.row + enchant::kLargeCell};
            covered = covered ? GUIRect{std::min(covered->left, rect.left), std::min(covered->top, rect.top),
                                        std::max(covered->right, rect.right), std::max(covered->bottom, rect.bottom)}
                              : rect;
        }
    }
    SetCoveredArea(covered.value_or(GUIRect{}));
}

void CEnchantDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    const CGameData* game = FindGameData();
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!game || !device || !OwnCharacterPresent())
        return;
    CStateScope states(device);
    states.SetRenderStates({{D3DRS_ZENABLE, FALSE}});
    const CCharStatus& status = game->status;
    for (const enchant::Icon& icon :
         enchant::LayOut(game->playTime.timedServiceKind, status.effectLevels, status.effectSeconds))
    {
        const auto effect = static_cast<size_t>(icon.effect);
        // A service icon has no entry in effectSeconds; the 0 keeps it from blinking.
        const uint16_t seconds = icon.service ? 0 : status.effectSeconds[effect];
        // An effect in its last seconds keeps its place but shows only every other phase.
        if (seconds >= 1 && seconds <= enchant::kBlinkSeconds && m_blinkPhase == 1)
            continue;
        if (const auto& sprite = m_largeIcons[effect - 1])
            DrawIcon(*sprite, icon.slot);
    }
    // Drawn last, so that it lies over the icons.
    if (m_tooltipShown)
        m_tooltip->Draw(device);
}

void CEnchantDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    m_tooltipShown = false;
    const uint32_t now = TickCount();
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100
    // is 512 milliseconds. After a long frame the phase still flips just once.
    if (now - m_blinkTime >= kBlinkMilliseconds)
    {
        m_blinkPhase ^= 1;
        m_blinkTime = now;
    }
    // Comes before the mouse test, because effects start and end while the cursor is elsewhere.
    CoverIcons();
    const CInputState& input = CInputState::GetInstance();
    const int x = GetX();
    const int y = GetY();
    if (!input.IsMouseInRect(x, y, x + GetWidth() + kMouseWidthExtra, y + GetHeight() + kMouseHeightExtra))
        return;

    if (const CGameData* game = FindGameData())
    {
        const CCharStatus& status = game->status;
        const POINT cursor = input.GetCursorPosition();
        for (const enchant::Icon& icon :
             enchant::LayOut(game->playTime.timedServiceKind, status.effectLevels, status.effectSeconds))
        {
            const enchant::Cell at = enchant::SlotPlace(icon.slot);
            const GUIRect rect{x + at.column, y + at.row, x + at.column + kIconSize, y + at.row + kIconSize};
            // The right and bottom edges are outside, so icons that touch cannot both claim the
            // cursor.
            if (cursor.x < rect.left || cursor.x >= rect.right || cursor.y < rect.top || cursor.y >= rect.bottom)
                continue;
            const auto effect = static_cast<size_t>(icon.effect);
            const std::string text =
                icon.service
                    ? enchant::ServiceTooltip(game->playTime.timedServiceKind, game->playTime.timedServiceMinutes)
                    : enchant::EffectTooltip(icon.effect, status.effectLevels[effect], status.effectSeconds[effect],
                                             status.GetEquipStatus(), status.GetFinalStatus());
            m_tooltip->SetAnchor(rect);
            m_tooltip->SetText(text, 0, 0);
            m_tooltipShown = true;
            break;
        }
    }
    // Holds for the whole mouse area, even where no icon is under the cursor. `handled` is only
    // ever raised here, so a true value from the caller survives.
    over = true;
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
        handled = handled || input.IsButtonDown(button) || input.WasButtonDown(button);
}

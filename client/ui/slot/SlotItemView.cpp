/*
 * Draws a slot's icon with its stack count, cool-down wipe and tooltip hook. The free functions go
 * through CSlotItemView::Of, which makes the view on demand. Render then fetches missing textures,
 * copies the slot's position into the icon, and lays count and wipe over it. The slot's x and y
 * drive both drawing and the mouse test, so they must be set before either.
 */
#include "client/ui/slot/SlotItemView.h"

#include "client/core/GameData.h"
#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gui/tooltip/Tooltip.h"
#include "client/ui/slot/ItemIconCache.h"
#include "client/ui/slot/SlotOverlay.h"

namespace
{
/// The in-game scene installs the item tooltip's.
SlotTooltipMaker g_tooltipMaker = nullptr;

/// The stack count's step per cell of the item's size: the quick-slot bar's cells are narrower.
constexpr int kBarCellWidth = 11;
constexpr int kBarCellHeight = 16;
constexpr int kCellStep = 13;

constexpr RenderState kOverlayStates[] = {{D3DRS_ZENABLE, FALSE},
                                          {D3DRS_ALPHABLENDENABLE, TRUE},
                                          {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                                          {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                                          {D3DRS_CULLMODE, D3DCULL_NONE}};
// Stage 0 takes colour and alpha from the vertices and stage 1 is off, so no texture shows in the
// overlay.
constexpr StageState kDiffuseOnly[] = {
    {0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, D3DTA_DIFFUSE},
    {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1}, {0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE},
    {1, D3DTSS_COLOROP, D3DTOP_DISABLE},    {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
};

void DrawOverlay(IDirect3DDevice8* device, const SlotOverlay& overlay)
{
    CStateScope states(device);
    states.SetRenderStates(kOverlayStates);
    states.SetStageStates(kDiffuseOnly);
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    device->SetVertexShader(LitScreenVertex::kFvf);
    const uint32_t first = overlay.firstTriangle;
    // Triangle n uses points n, n + 1 and the centre, so the points before the first triangle can
    // be left out. From triangle 5, the call covers the 5 points 5 to 9 and reads indices from 15
    // on.
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, first, SlotOverlay::kPointCount - first, overlay.triangleCount,
                                   &SlotOverlay::kIndices[first * 3], D3DFMT_INDEX16, overlay.vertices.data(),
                                   sizeof(LitScreenVertex));
}

void SetIcon(CSpriteRecord& sprite, const IconRect& rect)
{
    sprite.Set(0, 0, rect.left, rect.top, rect.right, rect.bottom, nullptr);
}
} // namespace

// The maker is read when a view is constructed, so views that already exist keep the tooltip they
// have, or none.
void SetSlotTooltipMaker(SlotTooltipMaker maker)
{
    g_tooltipMaker = maker;
}

CSlotItemView& CSlotItemView::Of(CSlotItem& slot)
{
    // The cast also yields null for an empty slot or a view of another type, which is then
    // replaced.
    if (auto* view = dynamic_cast<CSlotItemView*>(slot.view.get()))
        return *view;
    auto view = std::make_unique<CSlotItemView>(slot);
    CSlotItemView& made = *view;
    slot.view = std::move(view);
    return made;
}

CSlotItemView::CSlotItemView(CSlotItem& slot) : m_slot(slot)
{
    const IconRect& rect = slot.GetInfo().iconRect;
    SetIcon(m_icon, rect);
    if (slot.IsSkill())
        SetIcon(m_greyIcon, rect);
    if (g_tooltipMaker)
        m_tooltip = g_tooltipMaker(slot);
}

CSlotItemView::~CSlotItemView()
{
    // The hovered tooltip is a plain pointer to an object that this view owns, so it must be
    // withdrawn before the tooltip is destroyed.
    if (m_tooltip && HoveredSlotTooltip() == m_tooltip.get())
        HoveredSlotTooltip() = nullptr;
}

void CSlotItemView::AttachTextures()
{
    const std::string_view name = m_slot.GetInfo().iconFile;
    CItemIconCache& cache = CItemIconCache::GetInstance();
    if (!m_slot.IsSkill())
    {
        // Runs at every draw but asks the cache only while the pointer is null. The pointer is
        // then kept here for the view's life.
        if (!m_icon.texture)
            m_icon.texture = cache.GetItemIcon(name);
        return;
    }
    if (!m_icon.texture)
        m_icon.texture = cache.GetSkillIcon(name, true);
    if (!m_greyIcon.texture)
        m_greyIcon.texture = cache.GetSkillIcon(name, false);
}

void CSlotItemView::Render(IDirect3DDevice8* device)
{
    // A slot lies over its window's pictures, whatever their depth.
    CStateScope states(device);
    states.SetRenderState(D3DRS_ZENABLE, FALSE);
    AttachTextures();
    CSpriteRecord& icon = m_slot.IsSkill() && !m_slot.usable ? m_greyIcon : m_icon;
    icon.x = m_slot.x;
    icon.y = m_slot.y;
    icon.DrawScaled(device, 255);

    const int w = icon.source.Width();
    const int h = icon.source.Height();
    const ItemInfo& info = m_slot.GetInfo();
    const bool onBar = m_slot.GetRestingPos().Kind() == ContainerKind::QuickSlot;
    if (info.IsStackable() && m_slot.GetCount() > 1)
    {
        if (CGameData* game = FindGameData())
        {
            // For a 26-pixel icon at (100, 100) and an item of one cell, the bar gives (115, 117)
            // and other containers give (117, 114).
            const int cx = w / 2 + m_slot.x - 9 + (onBar ? kBarCellWidth : kCellStep) * info.width;
            const int cy = h / 2 + m_slot.y - 12 + (onBar ? kBarCellHeight : kCellStep) * info.height;
            game->DrawStackCount(device, static_cast<int16_t>(cx), static_cast<int16_t>(cy), m_slot.GetCount());
        }
    }
    if (onBar && m_slot.cooldown.IsRunning())
        DrawOverlay(device,
                    MakeCooldownWipe(m_slot.x, m_slot.y, w, h, m_slot.cooldown.total, m_slot.cooldown.remaining));

    // Only ever sets the hovered tooltip. Where slots overlap, the one drawn last wins.
    if (m_tooltip && IsMouseOver())
        HoveredSlotTooltip() = m_tooltip.get();
}

void CSlotItemView::RenderHighlight(IDirect3DDevice8* device) const
{
    DrawOverlay(device, MakeSlotHighlight(m_slot.x, m_slot.y, m_icon.source.Width(), m_icon.source.Height()));
}

bool CSlotItemView::IsMouseOver() const
{
    const auto edge = [](int start, int length) { return static_cast<uint16_t>(start + length); };
    return CInputState::GetInstance().IsMouseInRect(m_slot.x, m_slot.y, edge(m_slot.x, m_icon.source.Width()),
                                                    edge(m_slot.y, m_icon.source.Height()));
}

void RenderSlot(CSlotItem& slot, IDirect3DDevice8* device)
{
    CSlotItemView::Of(slot).Render(device);
}

void RenderSlotCentred(CSlotItem& slot, int centreX, int centreY, IDirect3DDevice8* device)
{
    CSlotItemView& view = CSlotItemView::Of(slot);
    // The position is written to the slot itself, so later mouse tests use it too. A 27-pixel icon
    // centred on 100 starts at 100 - 13 = 87.
    slot.x = static_cast<int16_t>(centreX - view.GetIconWidth() / 2);
    slot.y = static_cast<int16_t>(centreY - view.GetIconHeight() / 2);
    view.Render(device);
}

bool IsMouseOverSlot(CSlotItem& slot)
{
    return CSlotItemView::Of(slot).IsMouseOver();
}

#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/sprite/SpriteRecord.h"

#include <memory>

class CTooltip;

/// Makes the tooltip of a slot, which describes its owner: the item tooltip unless another is set. Without a maker,
/// slots have no tooltip.
using SlotTooltipMaker = std::unique_ptr<CTooltip> (*)(CSlotItem& owner);
void SetSlotTooltipMaker(SlotTooltipMaker maker);

/// What a window needs to show a slot: the icon (and a skill's grey icon, drawn while the slot is not usable), the
/// stack count, the cool-down's wipe on the quick-slot bar, the highlight, and the tooltip that the slot publishes as
/// the hovered one while the mouse rests on it. It is made on the slot's first use and dies with the slot.
///
/// The icons take their textures from CItemIconCache on the first draw; drawing allocates nothing after that.
class CSlotItemView final : public CSlotView
{
public:
    /// The slot's view, made now unless it has one.
    static CSlotItemView& Of(CSlotItem& slot);

    explicit CSlotItemView(CSlotItem& slot);
    ~CSlotItemView() override;

    /// At the slot's x and y.
    void Render(IDirect3DDevice8* device);
    /// A half-transparent yellow square over the icon.
    void RenderHighlight(IDirect3DDevice8* device) const;
    /// Whether the mouse lies on the icon, edges included.
    bool IsMouseOver() const;

    CTooltip* GetTooltip() const { return m_tooltip.get(); }
    int GetIconWidth() const { return m_icon.source.Width(); }
    int GetIconHeight() const { return m_icon.source.Height(); }

private:
    void AttachTextures();

    CSlotItem& m_slot;
    CSpriteRecord m_icon;
    CSpriteRecord m_greyIcon;
    std::unique_ptr<CTooltip> m_tooltip;
};

/// The same, through the slot's view.
void RenderSlot(CSlotItem& slot, IDirect3DDevice8* device);
/// Places the icon centred on the point (its halves truncated) and draws it.
void RenderSlotCentred(CSlotItem& slot, int centreX, int centreY, IDirect3DDevice8* device);
bool IsMouseOverSlot(CSlotItem& slot);

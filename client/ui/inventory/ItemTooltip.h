#pragma once

// The tooltip of an item or skill slot: the box of lines shown beside the mouse while it rests on the slot.

#include "client/gui/core/GUITypes.h"
#include "client/gui/tooltip/Tooltip.h"
#include "client/ui/inventory/ItemTooltipText.h"

#include <memory>
#include <optional>

class CGUIImageLabel;
class CGUIListView;
class CSlotItem;

/// Built afresh in every frame in which it is drawn, from the item, its prototype and the player, so that it never
/// shows stale values. Only the box and its rows live on; they are made again when the box's size changes, and the
/// frame that makes them draws nothing. Rows whose texts are unchanged keep their textures.
class CItemTooltip final : public CTooltip
{
public:
    /// The slot is borrowed and outlives the tooltip.
    explicit CItemTooltip(const CSlotItem* owner);
    ~CItemTooltip() override;

    bool IsBound() const override { return m_owner != nullptr; }
    void ReleaseBox() override;
    void Render(IDirect3DDevice8* device) override;

    /// Prices coloured by their size. Whether the slot is among a shop's goods, and sold for the second currency,
    /// the shop window marks on the slot itself.
    bool priceColour = false;

    /// The lines of the last frame, for tests and traces.
    const CTooltipLines& GetLines() const { return m_lines; }
    /// The box of the last frame that had one; empty before.
    GUIRect GetBoxRect() const;
    /// The trade tax of the camp that the NPC being talked to belongs to; none for an NPC of no camp.
    static std::optional<int32_t> TalkedNPCCampTax();

private:
    enum class Builder : uint8_t
    {
        Equipment,
        Usable,
        SkillBook,
        Rune,
        Skill,
    };
    Builder ChooseBuilder() const;
    /// Where the box goes and how large it is, in screen pixels.
    struct ListBox
    {
        POINT anchor{};
        int width = 0; ///< Of the widest line.
        int lineCount = 0;
        int socketHeight = 0;
        int right = 0;
        int bottom = 0;

        /// The width in which a line is centred.
        int LineWidth() const { return right - (anchor.x - 10); }
    };

    TooltipContext MakeContext() const;
    static POINT Anchor();
    // The measuring steps build the lines that their filling steps show, and keep the box on the screen.
    ListBox MeasureEquipment(const TooltipContext& context);
    ListBox MeasureUsable(const TooltipContext& context);
    ListBox MeasureSkillBook(const TooltipContext& context);
    ListBox MeasureLines() const;
    ListBox MeasureRune(const TooltipContext& context);
    void RenderEquipment(IDirect3DDevice8* device, const TooltipContext& context);
    void RenderUsable(IDirect3DDevice8* device, const TooltipContext& context);
    void RenderSkillBook(IDirect3DDevice8* device, const TooltipContext& context);
    void RenderRune(IDirect3DDevice8* device, const TooltipContext& context);
    void RenderSkill(IDirect3DDevice8* device);
    void RenderSockets(IDirect3DDevice8* device, int x, int y, int lineWidth, int width, const TooltipContext& context);
    /// Below the rune sockets, one line for each attribute that the set runes raise.
    void RenderRuneAttributes(int x, int top, int width);
    /// Draws the box picture, or makes a box of the new size and draws nothing in this frame.
    bool DrawBox(const ListBox& box);
    void FillEquipment(const ListBox& box);
    void FillUsable(const ListBox& box);
    void FillSkillBook(const ListBox& box);
    void CreateBox(int left, int top, int right, int bottom);
    void FillRows(int anchorX, int lineWidth);

    const CSlotItem* m_owner;
    std::unique_ptr<CGUIImageLabel> m_box;
    std::unique_ptr<CGUIListView> m_rows;
    CTooltipLines m_lines;
    int m_boxLeft = 0;
    int m_boxTop = 0;
};

/// The tooltip of a slot, in the form that the slots' views take a maker of tooltips.
std::unique_ptr<CTooltip> MakeItemTooltip(CSlotItem& owner);

#pragma once

// The item page of the inventory window: one panel per playable race, of which the window makes the one of the
// player's race. Each shows the sixteen equipment slots, the four-tab inventory grid, the gold and the own-stall
// button, and turns clicks into item moves. The race-0 panel also switches between the two weapon sets and the three
// body layers.
//
// The panels are twins that differ in their slot boxes, their drop areas and a few rules; CEquipPanel carries out what
// both do from the race's table.

#include "client/gamedata/inventory/EquipmentSlots.h"
#include "client/ui/hud/HudSprites.h"
#include "client/ui/inventory/InvenItemCtrl.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CGUIButton;
class CGUICheckBox;
class CGUILabel;

/// What a drop area stands for.
enum class DropArea : uint8_t
{
    Slot,     ///< The equipment slot named.
    MainHand, ///< The main hand of the active weapon set.
    OffHand,  ///< The off hand of the active weapon set.
    Body,     ///< The body layer that the held item's type names.
    Grid,
};

struct DropRect
{
    DropArea area;
    size_t slot;  ///< For DropArea::Slot.
    GUIRect rect; ///< Window-relative; right and bottom belong to it.
};

/// A race's panel, as numbers: slot boxes (x, y, width, height; empty width for none), drop areas in test order, the
/// picture of the panel's top, the stall button's place and the hand pieces with a linked skill.
struct EquipPanelLayout
{
    std::array<GUIRect, kEquipmentSlotCount> boxes;
    std::span<const DropRect> drops;
    int topSheet;
    GUIPoint stallButton;
    std::span<const uint16_t> linkedPieces;
    GUIRect rideBox; ///< Darkened while the ride is not in use.
};

class CEquipPanel : public CInvenItemCtrl
{
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 440;

    ~CEquipPanel() override;

    /// Places every icon; the window calls it each frame.
    void LayoutIcons();
    /// Input, once per frame while visible; -1 when hidden.
    int Update();
    /// Writes the purse into the gold box when it has changed since it was last written.
    void ShowGold();
    /// Icons, highlights and the held item, above the controls.
    void Draw(IDirect3DDevice8* device);

    void SelectTabButton(int tab);
    void SetRideActive(bool active) { m_rideActive = active; }
    bool IsRideActive() const { return m_rideActive; }

    /// The first drop area under the cursor, or null.
    const DropRect* DropAreaAt(int cursorX, int cursorY) const;
    /// The equipment slot that an area stands for with this held item; none for the grid or a body area that the item's
    /// type does not fit.
    std::optional<size_t> SlotOfArea(const DropRect& drop, const CSlotItem& held) const;

protected:
    CEquipPanel(CGUIWindow& window, const EquipPanelLayout& layout);
    void BuildCommonControls();
    /// Whether the slot shows and takes clicks: the shown body layer, the active weapon set.
    virtual bool IsSlotShown(size_t slot) const { return slot < kEquipmentSlotCount; }
    /// The body slot for the held item's type, also choosing the shown layer; none when the type is no body item.
    virtual std::optional<size_t> BodySlotFor(const CSlotItem& /*held*/) { return EquipSlot::kBody; }
    virtual std::optional<size_t> BodySlotOf(const CSlotItem& /*held*/) const { return EquipSlot::kBody; }
    /// Whether the main hand of the active set may be picked up.
    virtual bool MayPickMainHand() const { return true; }
    /// Whether the grid drop waits while an item move is under way.
    virtual bool WaitsForItemRequest() const { return false; }
    /// The two-handed ghost: the slot whose box takes the copy, or none.
    virtual std::optional<size_t> GhostSlot(const CSlotItem& mainHand) const = 0;

    template <class Control>
    Control& Keep(std::unique_ptr<Control> control)
    {
        Control& kept = *control;
        AddChild(control.get());
        m_controls.push_back(std::move(control));
        return kept;
    }
    CGUICheckBox& MakeBox(GUIPoint at, const SheetRect (&faces)[2], int hint, bool checked);

    const EquipPanelLayout& m_layout;

private:
    bool HandlePickUp();
    bool PickUpEquipment();
    bool PickUpInventoryItem();
    void DropOnGrid(unsigned column, unsigned line);
    bool RepairUnderMouse();
    void UseItemUnderMouse();
    CSlotItem* InventoryItemUnderMouse() const;
    void PlaceIcon(CSlotItem& item, const GUIRect& box) const;
    void DrawIcon(CSlotItem& item, IDirect3DDevice8* device) const;
    void DrawGridHighlight(const CSlotItem& held) const;
    void OpenOwnStall();

    CHudSprites m_sprites;
    std::vector<std::unique_ptr<CGUIObject>> m_controls;
    std::array<CGUICheckBox*, kInventoryTabs> m_tabBoxes{};
    CGUILabel* m_gold = nullptr;
    bool m_rideActive = false;
    uint32_t m_shownGold = ~0u;
};

/// The panel of race 0.
class CHumanEquipPanel final : public CEquipPanel
{
public:
    explicit CHumanEquipPanel(CGUIWindow& window);
    ~CHumanEquipPanel() override;

    /// Kind 1 asks for weapon set 0, kind 2 for set 1.
    void SwitchWeaponSet(int kind);
    void SelectWeaponSetButtons(int set);
    void SelectBodyLayerButton(int layer);
    /// The shirt, tunic or armour layer, with its button.
    void ShowBodyLayer(int layer);
    int GetBodyLayer() const { return m_bodyLayer; }

protected:
    bool IsSlotShown(size_t slot) const override;
    std::optional<size_t> BodySlotFor(const CSlotItem& held) override;
    std::optional<size_t> BodySlotOf(const CSlotItem& held) const override;
    bool MayPickMainHand() const override;
    bool WaitsForItemRequest() const override { return true; }
    std::optional<size_t> GhostSlot(const CSlotItem& mainHand) const override;

private:
    std::array<CGUICheckBox*, 4> m_setBoxes{};
    std::array<CGUICheckBox*, 3> m_layerBoxes{};
    int m_bodyLayer = 0;
};

/// The panel of race 1: no weapon sets and no body layers.
class COrmunEquipPanel final : public CEquipPanel
{
public:
    explicit COrmunEquipPanel(CGUIWindow& window);
    ~COrmunEquipPanel() override;

protected:
    std::optional<size_t> GhostSlot(const CSlotItem& mainHand) const override;
};

CHumanEquipPanel* GetHumanEquipPanel();
COrmunEquipPanel* GetOrmunEquipPanel();
/// Whichever of the two exists.
CEquipPanel* GetEquipPanel();

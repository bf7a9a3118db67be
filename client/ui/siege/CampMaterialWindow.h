#pragma once

// The common part of the camp's material windows: the box that shows the camp's material, takes material from the
// cursor and gives it all back, and the two buttons at the bottom. Each window adds what its action sends.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/slot/SlotShades.h"

#include <cstdint>

class CCampObject;
class CSlotItem;

class CCampMaterialWindow : public CGUIDialog
{
public:
    enum class Control
    {
        Action = 0,
        Cancel = 1,
        Title,
        Line,
        Count,
        Extra,
        SecondExtra,
    };

    static constexpr GUISize kSize = {256, 192};
    /// Where a click meets the box, from the window's corner, edges included.
    static constexpr GUIRect kSlotHit = {13, 88, 66, 142};

    ~CCampMaterialWindow() override;

    void SetCamp(uint32_t campId) { m_campId = campId; }
    uint32_t GetCamp() const { return m_campId; }

    /// The material box's click, once a frame while the window shows.
    void ClickSlot();
    /// What the action button does.
    virtual void Act() = 0;

    void Render(int x, int y) override;
    void Update(bool& handled, bool& over) override;

protected:
    CCampMaterialWindow() = default;
    /// Sets up the frame with the material box and builds the controls.
    void Build(std::span<const ControlLayout> controls);

    /// Whether the box takes the item held by the cursor.
    virtual bool Accepts(const CSlotItem& held, const CCampObject& camp) const;
    virtual uint32_t PreviewColour(const CSlotItem& /*held*/) const { return SlotShade::kAllowed; }

    /// The camp's material count, 0 without material.
    static uint32_t MaterialCount(const CCampObject& camp);
    /// Refuses with a box when the camp holds no material or less than `required`; true when enough.
    static bool CheckMaterial(const CCampObject& camp, uint32_t required);

    void OnControl(const ControlEvent& event) override;

    uint32_t m_campId = 0;
};

#pragma once

// The enhancement of an NPC: one attribute of a second piece of the same equipment (the material) is grafted onto the
// target, which takes the average of both values, rounded up. The window leads through three steps, one panel each:
// the target, then the material and the attribute with the gain and the fee shown beforehand, then the result. The
// request goes out when the start effect reaches its trigger point (the game state's effect step).

#include "client/gui/core/GUIPanel.h"
#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <array>
#include <cstdint>
#include <optional>

class CEnhanceDlg;
class CSlotItem;

/// One step's page; the window hands it the frame's input while its step is shown.
class CEnhancePanel : public CGUIPanel
{
public:
    explicit CEnhancePanel(CEnhanceDlg& window);
    virtual void ProcessInput(bool& taken, bool& over) = 0;
    /// The slot's highlight and item, above the controls.
    virtual void RenderSlot(IDirect3DDevice8* device) = 0;

protected:
    CEnhanceDlg& m_owner;
};

class CEnhancePanel1 final : public CEnhancePanel
{
public:
    using CEnhancePanel::CEnhancePanel;
    void ProcessInput(bool& taken, bool& over) override;
    void RenderSlot(IDirect3DDevice8* device) override;
};

class CEnhancePanel2 final : public CEnhancePanel
{
public:
    using CEnhancePanel::CEnhancePanel;
    void ProcessInput(bool& taken, bool& over) override;
    void RenderSlot(IDirect3DDevice8* device) override;

    /// The rows that the material's kind offers, with the target's values and the gains; no material clears them.
    void FillAttributeList(const CSlotItem* material);
    /// The window's attribute after a click on the list: the selectable row's code, or 255.
    uint8_t SelectAttribute();
    int GetRowCount() const { return m_rowCount; }
    int GetRowCode(int row) const { return m_rowCodes[static_cast<size_t>(row)]; }
    bool IsRowSelectable(int row) const { return m_selectable[static_cast<size_t>(row)] != 0; }
    int GetSelectedRow() const { return m_selectedRow; }

private:
    int m_selectedRow = -1;
    int m_rowCount = 0;
    std::array<int, 8> m_rowCodes{};
    std::array<uint8_t, 8> m_selectable{};
};

class CEnhancePanel3 final : public CEnhancePanel
{
public:
    using CEnhancePanel::CEnhancePanel;
    void ProcessInput(bool& taken, bool& over) override;
    void RenderSlot(IDirect3DDevice8* device) override;
    void ResetTexts();
};

class CEnhanceDlg final : public CGUIDialog
{
public:
    static constexpr uint8_t kNoAttribute = 255;
    /// The item that a graft uses up when the inventory holds one.
    static constexpr uint16_t kProtectionItem = 9207;

    enum class Control
    {
        Panel1 = 101,
        Panel2 = 102,
        Panel3 = 103,
        Close = 11,
        Next1 = 10,
        Back = 21,
        Next2 = 20,
        List = 24,
        Cost = 25,
        Result1 = 31,
        Result2 = 32,
        Result3 = 33,
        Result4 = 34,
    };

    CEnhanceDlg();
    ~CEnhanceDlg() override;

    void Show(bool visible) override;
    void Update(bool& handled, bool& over) override;
    void Render(int x, int y) override;

    void ShowStep();
    void OnNext();
    void OnBack();
    void StartEnhancement();

    int GetStep() const { return m_step; }
    void SetStep(int step) { m_step = step; }
    uint8_t GetSelectedAttribute() const { return m_selected; }
    void SetSelectedAttribute(uint8_t code) { m_selected = code; }
    int32_t& Answer() { return m_answer; }
    CEnhancePanel2& GetPanel2() const { return *m_panel2; }
    CEnhancePanel3& GetPanel3() const { return *m_panel3; }
    void ClearExtraItem() { m_hasExtraItem = false; }
    /// The fee of grafting the attribute, from a copy of the target; none when the check refuses.
    std::optional<uint32_t> PreviewCost(uint8_t code) const;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    CHudSprites m_sprites;
    int m_step = 0;
    CEnhancePanel1* m_panel1 = nullptr;
    CEnhancePanel2* m_panel2 = nullptr;
    CEnhancePanel3* m_panel3 = nullptr;
    uint8_t m_selected = kNoAttribute;
    bool m_hasExtraItem = false;
    int32_t m_answer = 0;
};

CEnhanceDlg* GetEnhanceDlg();

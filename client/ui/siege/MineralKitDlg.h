#pragma once

// The sixty seconds of a mineral kit's search; at the end the kit is used and the vein window shows what lies below.

#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/window/GUIDialog.h"

#include <cstdint>

class CMineralKitDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Cancel = 0,
        Progress,
    };

    static constexpr uint32_t kStepTime = 3000;
    static constexpr int kSteps = 20;

    CMineralKitDlg();
    ~CMineralKitDlg() override;

    /// The kit being used; the window finds it again when the search ends.
    void SetKitItem(CSlotItem* item);
    /// The marks since the start, and at the last the kit's use; once a frame.
    void Step();

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Render(int x, int y) override;
    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    /// The kit when it still lies where it was when the search began, else null.
    CSlotItem* FindKit() const;
    void UseKit();

    uint32_t m_startTime = 0;
    CSlotRef m_kit;
    ItemPos m_kitPos{};
};

CMineralKitDlg* GetMineralKitDlg();

#pragma once

// The castle information of a camp object: the castle in whose territory it stands, the castle's grade percentage
// and the tax rate that applies to a shop or a mine camp.

#include "client/gui/window/GUIDialog.h"
#include "common/base/math/Vector3.h"

#include <cstdint>

class CCastleInfoDlg : public CGUIDialog
{
public:
    enum class Control
    {
        CastleLine = 1,
        GradeValue,
        TaxCaption,
        TaxValue,
        Close,
    };
    enum Mode
    {
        kNone = 0,
        kShopTax = 1, ///< Tax entry 3.
        kMineTax = 2, ///< Tax entry 4.
    };

    CCastleInfoDlg();

    /// A position in world units.
    void SetCampTaxMode(const CVector3& position, int mode);
    int GetMode() const { return m_mode; }

    void OnHide(CGUIObject* sender) override;
    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void Refresh();

    CVector3 m_position{};
    int m_mode = kNone;
};

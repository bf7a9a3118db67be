#pragma once

// The minerals of the vein under the own character, read only; the mineral kit opens it when its search ends.

#include "client/ui/siege/MineralListDlg.h"

class CMineralVeinDlg : public CMineralListDlg
{
public:
    enum class Control
    {
        PreviousPage = 0,
        NextPage = 1,
        Page,
        Title,
        VeinName,
        FirstName = 20,
        FirstCount = 30,
    };

    static constexpr int kWidth = 256;

    CMineralVeinDlg();
    ~CMineralVeinDlg() override;

    /// Lists the vein at the own creature's place and shows the window, with an empty list where there is none;
    /// nothing without an own creature.
    void ShowVeinAtOwnPosition();
    /// Where the vein's name starts for a name of that width: centred, but not left of 15.
    static int NameX(int pixelWidth);

    void OnShow(CGUIObject* sender) override;
};

CMineralVeinDlg* GetMineralVeinDlg();

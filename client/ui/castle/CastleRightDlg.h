#pragma once

// The castle's rights: for each of five castle functions, the highest guild rank that may use it. The guild master
// changes them with two boxes per right, for rank 3 and rank 2.

#include "client/gui/window/GUIDialog.h"
#include "client/net/protocol/HoldingRecords.h"

#include <cstdint>

class CCastleRightDlg : public CGUIDialog
{
public:
    static constexpr int kRightCount = 5;
    enum Control
    {
        Ok = 17,
        Cancel = 18,
        FirstBox = 20,  ///< + right: rank 3 may use it.
        SecondBox = 30, ///< + right: rank 2 may use it.
    };

    CCastleRightDlg();

    /// Takes the castle's rights when the castle list holds it; the boxes show the first five.
    void SetCastle(uint32_t castleId);
    uint32_t GetCastle() const { return m_castleId; }
    /// The ten bytes as the boxes make them now.
    HoldingRights MakeRights() const;
    void SendRights();

    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void OnButton(int button);

    uint32_t m_castleId = 0;
    HoldingRights m_rights{};
};

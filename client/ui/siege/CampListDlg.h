#pragma once

// The minerals stored in a mining camp: start and stop the mining, and take minerals out.

#include "client/net/protocol/HoldingRecords.h"
#include "client/ui/siege/MineralListDlg.h"

#include <cstdint>
#include <span>

class CCampListDlg : public CMineralListDlg
{
public:
    enum class Control
    {
        PreviousPage = 0,
        NextPage = 1,
        Start = 2,
        Stop = 3,
        FirstTake = 4, ///< One per line, to 11.
        Status = 12,
        Page,
        Title,
        FirstName = 20,
        FirstCount = 30,
    };

    CCampListDlg();
    ~CCampListDlg() override;

    void SetCamp(uint32_t campId) { m_campId = campId; }
    uint32_t GetCamp() const { return m_campId; }

    /// The list of command 198; minerals the item table lacks are left out.
    void SetList(uint32_t status, std::span<const MineralRecord> minerals);
    /// Reply 17: the camp's creature takes the state; this window's camp shows it.
    void OnMiningState(uint32_t campId, uint8_t state);
    /// Reply 18: the mineral's new count; 0 removes it.
    void OnMineralCount(uint16_t prototypeId, uint32_t count);

    void Refresh() override;

    void OnShow(CGUIObject* sender) override;

protected:
    void PressOwnButton(int id) override;
    void Take(uint16_t prototypeId, uint32_t count) override;

private:
    void ShowState(uint8_t state);

    uint32_t m_campId = 0;
    uint32_t m_status = 0;
};

CCampListDlg* GetCampListDlg();

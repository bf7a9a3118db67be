#pragma once

// The minerals stored in a castle, asked for when the window shows; a line's button takes some out.

#include "client/net/protocol/HoldingRecords.h"
#include "client/ui/hud/HudSprites.h"
#include "client/ui/siege/MineralListDlg.h"

#include <cstdint>
#include <span>

class CCastleMineralDlg : public CMineralListDlg
{
public:
    enum class Control
    {
        PreviousPage = 0,
        NextPage = 1,
        FirstTake = 2, ///< One per line, to 9.
        Page = 10,
        Title,
        FirstName = 20,
        FirstCount = 30,
    };

    CCastleMineralDlg();
    ~CCastleMineralDlg() override;

    void SetCastle(uint32_t castleId) { m_castleId = castleId; }
    uint32_t GetCastle() const { return m_castleId; }

    /// The castle-mineral list, whether the window shows or not; the packet's castle is not used. Minerals the item
    /// table lacks are left out.
    void SetMinerals(uint32_t castleId, std::span<const MineralRecord> minerals);
    void OnShow(CGUIObject* sender) override;

protected:
    void Take(uint16_t prototypeId, uint32_t count) override;

private:
    /// Castle command 170 to the castle's main object; nothing without the castle or its main object.
    void SendToCastle(uint32_t firstValue, uint32_t secondValue, uint8_t command);

    CHudSprites m_sprites;
    uint32_t m_castleId = 0;
};

CCastleMineralDlg* GetCastleMineralDlg();

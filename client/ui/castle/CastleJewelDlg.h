#pragma once

// The jewel grid of a castle object: the guild puts gems into nine cells, and once every cell holds ten of the
// object's gem the object can be upgraded.

#include "client/gui/window/GUIDialog.h"
#include "client/net/protocol/WireTypes.h"

#include <cstdint>
#include <optional>

class CCastle;
class CSlotItem;
class TAVCreature;

class CCastleJewelDlg : public CGUIDialog
{
public:
    enum Control
    {
        Ok = 0,
        Cancel = 1,
        LevelLabel = 10,
        GemLabel = 11,
    };
    enum UpgradeCheck
    {
        kAllowed = 0,
        kRankTooLow = 1,
        kTopLevel = 2,
        kGridNotFull = 3,
        kWrongGems = 4,
    };
    static constexpr int kCellSize = 26;
    static constexpr int kGridLeft = 13;
    static constexpr int kGridTop = 89;
    static constexpr uint8_t kGemsPerCell = 10;

    CCastleJewelDlg();

    /// The popup command stores these before SetObject.
    void SetCastle(uint32_t castleId) { m_castleId = castleId; }
    /// Fills the level and gem texts from the object.
    void SetObject(CreatureId objectId);
    uint32_t GetCastle() const { return m_castleId; }
    CreatureId GetObject() const { return m_objectId; }

    /// The cell under a point of the window, edges included.
    static std::optional<int> CellAt(int x, int y);
    UpgradeCheck CheckUpgrade() const;
    /// What a press on a cell does; at most one request.
    void ClickCell(int cell);

    void Render(int x, int y) override;
    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void OnButton(int button);
    /// The refusal's text of a gem for this object, or none when it fits.
    std::optional<int> RefuseGem(const CCastle& castle, const TAVCreature& object, const CSlotItem& gem) const;

    uint32_t m_castleId = 0;
    CreatureId m_objectId = 0;
};

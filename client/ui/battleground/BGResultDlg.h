#pragma once

// The battle-ground result list: the score and the outcome of up to eight games.

#include "client/gui/window/GUIDialog.h"
#include "client/net/protocol/BattleGroundPackets.h"

#include <array>
#include <cstdint>

class CBGResultDlg : public CGUIDialog
{
public:
    static constexpr int kLineCount = 8;

    struct Line
    {
        uint8_t outcome = BattleResultRecord::kDraw;
        uint16_t firstScore = 0;
        uint16_t secondScore = 0;
    };

    CBGResultDlg();

    /// Indices beyond the eighth line are ignored.
    void SetRow(int index, const BattleResultRecord& record);
    const Line& GetLine(int index) const { return m_lines.at(static_cast<size_t>(index)); }

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Update(bool& handled, bool& over) override;

private:
    std::array<Line, kLineCount> m_lines{};
};

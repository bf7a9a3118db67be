#pragma once

// Tab 2 of the castle management window: the tax gold collected in four kinds, each taken out into the guild's safe
// through a number box, and a fifth line that opens the castle's minerals.

#include "client/ui/castle/CastleLinePanel.h"

class CCastleTreasuryPanel : public CCastleLinePanel
{
public:
    static constexpr int kMineralLine = 4;

    explicit CCastleTreasuryPanel(CGUIDialog& window);

    void OnButton(int line) override;
    void Refresh() override;

protected:
    void Accept(uint32_t amount) override;
};

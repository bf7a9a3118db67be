#pragma once

// Tab 1 of the castle management window: the castle's five tax rates, each changed through a number box.

#include "client/ui/castle/CastleLinePanel.h"

class CCastleTaxPanel : public CCastleLinePanel
{
public:
    static constexpr uint32_t kHighestRate = 50;

    explicit CCastleTaxPanel(CGUIDialog& window);

    void OnButton(int line) override;
    void Refresh() override;

protected:
    void Accept(uint32_t amount) override;
};

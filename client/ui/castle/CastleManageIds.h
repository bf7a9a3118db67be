#pragma once

// The control numbers of the castle management window and its three panels.

namespace CastleManage
{
enum Control
{
    TabStrip = 1,
    StatusPanel = 2,
    TaxPanel = 3,
    TreasuryPanel = 4,
    /// The status panel's labels.
    FirstStatusLabel = 10,
    CastleLine = 11,
    Radius = 13,
    Percentage = 15,
    GradeLine = 18,
    Gold = 20,
    /// Each editable panel's lines: caption, value, unit and button of line i at these numbers + i.
    TaxCaption = 30,
    TaxValue = 40,
    TaxUnit = 50,
    TaxButton = 60,
    TreasuryCaption = 70,
    TreasuryValue = 80,
    TreasuryUnit = 90,
    TreasuryButton = 100,
    TaxHeaders = 110,
    TreasuryHeaders = 115,
};
constexpr int kLineCount = 5;
} // namespace CastleManage

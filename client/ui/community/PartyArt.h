#pragma once

// Where the party window cuts its pictures: sheet 63 ("SimplePnS") for its frame, rows, badges, bars and marker,
// sheet 0 ("MainGui") for its two small buttons.

#include "client/gui/format/InterfaceSheets.h"

#include <array>

namespace PartyArt
{
constexpr int kSheet = 63;
constexpr int kButtonSheet = 0;
constexpr int kRows = 10;

constexpr SheetRect kWideTitle{0, 0, 155, 14};
constexpr SheetRect kCompactTitle{147, 175, 256, 189};
/// States 0, 1 (the leader, or a special state) and 2 (a state of the member's).
constexpr std::array<SheetRect, 3> kWideRows = {{{0, 14, 155, 34}, {0, 34, 155, 54}, {0, 54, 155, 74}}};
constexpr std::array<SheetRect, 3> kCompactRows = {{{147, 189, 256, 209}, {147, 209, 256, 229}, {147, 229, 256, 249}}};
constexpr std::array<SheetRect, kRows> kBadges = {{{1, 84, 15, 95},
                                                   {22, 84, 36, 95},
                                                   {43, 84, 57, 95},
                                                   {64, 84, 78, 95},
                                                   {85, 84, 98, 95},
                                                   {106, 84, 120, 95},
                                                   {127, 84, 141, 95},
                                                   {148, 84, 162, 95},
                                                   {169, 84, 182, 95},
                                                   {190, 84, 209, 95}}};
constexpr SheetRect kMarker{220, 84, 245, 95};
constexpr SheetRect kHitPointBar{155, 0, 185, 5};
constexpr SheetRect kManaBar{155, 5, 185, 10};
constexpr SheetRect kWideFrame{0, 74, 155, 81};
constexpr SheetRect kCompactFrame{147, 249, 256, 256};
constexpr SheetRect kButtonNormal{164, 0, 174, 9};
constexpr SheetRect kButtonPressed{164, 18, 174, 27};
constexpr SheetRect kButtonHover{164, 9, 174, 18};
constexpr SheetRect kButtonDisabled{176, 0, 186, 9};
} // namespace PartyArt

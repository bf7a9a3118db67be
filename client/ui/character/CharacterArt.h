#pragma once

// Where the character and quest windows cut their pictures. The windows and the sample art both go by these
// rectangles, so that what is painted is what is cut.

#include "client/gui/format/ControlSheet.h"

namespace CharacterArt
{
constexpr int kQuestSheet = 14;

/// The background of a running quest's entry, and of a completed quest's.
constexpr SheetRect kRunningEntryRect = {0, 0, 233, 42};
constexpr SheetRect kCompletedEntryRect = {0, 42, 233, 84};
/// The entry's map and detail buttons on the quest sheet: normal, pressed, hover, and normal again for disabled.
constexpr StateRects kMapButtonRects = {{{0, 84, 25, 109}, {25, 84, 50, 109}, {50, 84, 75, 109}, {0, 84, 25, 109}}};
constexpr StateRects kDetailButtonRects = {
    {{75, 84, 100, 109}, {100, 84, 125, 109}, {125, 84, 150, 109}, {75, 84, 100, 109}}};
/// The entry's cancel cross, cut from the close button of the main sheet; disabled looks like hover.
constexpr StateRects kCancelButtonRects = {
    {{202, 0, 212, 9}, {202, 18, 212, 27}, {202, 9, 212, 18}, {202, 9, 212, 18}}};

/// The status page's attribute button on the control sheet, and the attribute window's class marker.
constexpr StateRects kRaiseButtonRects = {
    {{84, 100, 104, 120}, {84, 140, 104, 160}, {84, 120, 104, 140}, {84, 100, 104, 120}}};
constexpr SheetRect kClassMarkerRect = {164, 126, 224, 144};
} // namespace CharacterArt

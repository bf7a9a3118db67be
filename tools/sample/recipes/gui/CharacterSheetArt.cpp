/*
 * Paints quest and character pieces into an interface sheet that the caller has already begun. The
 * sheet's number picks the set of pieces, and a sheet that is neither of the two known here is
 * left as it was. Buttons are painted on a small canvas of their own and then copied to their
 * rectangle, because the shared button painter returns a whole picture that starts at (0, 0).
 */
#include "tools/sample/recipes/gui/CharacterSheetArt.h"

#include "client/ui/character/CharacterArt.h"
#include "tools/sample/recipes/gui/ControlArt.h"

namespace sample
{
namespace
{
constexpr uint32_t kWell = 0xE0181018u;
constexpr uint32_t kGold = 0xFFC8A064u;
constexpr uint32_t kDarkGold = 0xFF6E5232u;
constexpr uint32_t kLetter = 0xFFF0E0C0u;
constexpr uint32_t kMarker = 0xFFE0B040u;

Rect AsRect(const SheetRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

/// A quest entry's plate: dark, with a gold rim; the completed one has a small seal at its right.
void PaintEntry(CCanvas& canvas, const SheetRect& rect, bool completed)
{
    const Rect plate = AsRect(rect);
    // The plate's colour is partly transparent, so the old pixels are cleared first, or they would
    // show through it and at the round corners.
    canvas.Set(plate, 0u).RoundedRect(plate, 3, kWell).Frame(plate, completed ? kDarkGold : kGold, 1, 3);
    if (completed)
        canvas.Disc({static_cast<float>(plate.right - 16), static_cast<float>(plate.top + 21)}, 7, kGold);
}

/// A 25-pixel button with a sign drawn over the standard small button.
void PaintEntryButton(CCanvas& canvas, const StateRects& rects, char sign)
{
    // Runs from hover down to normal, so that the normal face is painted last and stays whole
    // should rectangles share pixels. The disabled state, 3, is not painted here.
    for (int state = 2; state >= 0; --state)
    {
        const Rect place = AsRect(rects[static_cast<size_t>(state)]);
        CCanvas button(place.Width(), place.Height(), 0u);
        // Direction -1 leaves the face without an arrow, which makes room for the sign.
        button.Draw(0, 0, PaintArrowButton(place.Width(), place.Height(), -1, state));
        // The sign keeps its place and colour in all three states; only the face beneath it
        // changes.
        button.CenteredText(button.Bounds(), std::string(1, sign), kLetter, 2);
        canvas.Set(place, 0u).Draw(place.left, place.top, button.GetImage());
    }
}

void PaintQuestSheet(CCanvas& canvas)
{
    using namespace CharacterArt;
    PaintEntry(canvas, kRunningEntryRect, false);
    PaintEntry(canvas, kCompletedEntryRect, true);
    PaintEntryButton(canvas, kMapButtonRects, 'M');
    PaintEntryButton(canvas, kDetailButtonRects, '?');
}

void PaintControlSheetParts(CCanvas& canvas)
{
    using namespace CharacterArt;
    for (int state = 2; state >= 0; --state)
    {
        const Rect place = AsRect(kRaiseButtonRects[static_cast<size_t>(state)]);
        CCanvas button(place.Width(), place.Height(), 0u);
        // Direction 0 is the upward arrow, which PaintArrowButton itself shifts while pressed.
        button.Draw(0, 0, PaintArrowButton(place.Width(), place.Height(), 0, state));
        canvas.Set(place, 0u).Draw(place.left, place.top, button.GetImage());
    }
    const Rect marker = AsRect(kClassMarkerRect);
    canvas.Set(marker, 0u)
        .RoundedRect(marker, 4, 0xC0302010u)
        .Frame(marker, kMarker, 1, 4)
        .CenteredText(marker, "MAIN", kMarker);
}
} // namespace

void PaintCharacterParts(int sheet, CCanvas& canvas)
{
    // Only the rectangles of the chosen pieces are touched, so the rest of the sheet keeps what
    // earlier painters drew.
    if (sheet == CharacterArt::kQuestSheet)
        PaintQuestSheet(canvas);
    else if (sheet == kControlSheet)
        PaintControlSheetParts(canvas);
}
} // namespace sample

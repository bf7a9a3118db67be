#pragma once

// What the trade windows share: their wide frames, their grids of 26-pixel item cells, and the questions whose answers
// they poll in later frames.

#include "client/gamedata/inventory/ItemGrid.h"
#include "client/gui/core/GUITypes.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/window/WindowLayout.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class CGUIWindow;

namespace trade
{
constexpr int kCellPitch = 26;

/// A grid of item cells in a window: where its first cell lies from the window's corner, its size in cells, and the
/// rectangle, edges included, in which the cursor counts as over it.
struct GridFrame
{
    GUIPoint origin;
    int columns = 0;
    int lines = 0;
    GUIRect drop; ///< From the window's corner; right and bottom belong to it.

    bool Contains(int windowX, int windowY, int cursorX, int cursorY) const;
    /// The cell under a cursor inside the rectangle, by truncation.
    GUIPoint CellAt(int windowX, int windowY, int cursorX, int cursorY) const;
};

/// Centres the slot in the cells that its position and size cover, and keeps that place as its home.
void PlaceSlot(CSlotItem& slot, int windowX, int windowY, const GridFrame& frame);
void PlaceSlotAt(CSlotItem& slot, int left, int top, int cellX, int cellY);

/// The cells that the held item would cover from the cell under the cursor: blue where it could go (free, or over one
/// item), red where it is blocked. Nothing when it would reach past the grid's right or bottom edge.
struct CellHighlight
{
    GUIRect cells; ///< On the screen.
    bool allowed = false;
};
std::optional<CellHighlight> FindHighlight(const CSlotItem& held, const CItemGrid& grid, int windowX, int windowY,
                                           const GridFrame& frame, int cursorX, int cursorY, int tab = 0);
/// Fills the highlight's cells with alpha 128.
void DrawHighlight(const CellHighlight& highlight);

/// The slot's icon and count, where the window placed it.
void DrawSlot(CSlotItem& slot);
/// Places the slot in its cell of the window as it stands now, then draws it. The windows lay their items out in their
/// update, which does not run in a frame whose input another window took, nor before the first update after an item
/// arrives.
void DrawSlotInGrid(CSlotItem& slot, int windowX, int windowY, const GridFrame& frame);
bool IsSlotUnder(const CSlotItem& slot, int cursorX, int cursorY);

/// What dropping the held item onto a cell of a grid that takes items one at a time (the own exchange side, the
/// storage) comes to, by the rules both share. The caller has checked that the place is not blocked.
enum class DropKind
{
    PutBack, ///< Onto the cell it came from: no request.
    Split,   ///< A part of a stack that still lies at its source.
    Take,    ///< A move of the whole item, or as much as fits onto the stack there.
    Swap,    ///< With the item there.
    Nothing,
};
struct DropPlan
{
    DropKind kind = DropKind::Nothing;
    uint8_t count = 0;
};
/// `occupant` is the one item under the target, `source` what lies at the held item's own position, `ownAtSource`
/// whether an item of this same grid lies there.
DropPlan PlanDrop(const CSlotItem& held, ItemPos target, const CSlotItem* occupant, const CSlotItem* source,
                  bool ownAtSource);
/// Sends the request that the plan names; true when one went out.
bool SendDrop(const DropPlan& plan, const CSlotItem& held, ItemPos target, const CSlotItem* occupant);

/// A box without buttons, which closes by itself.
void ShowNotice(std::string_view text);
/// A question with yes and no; `answer` is cleared first and must outlive the box.
void Ask(std::string_view text, int32_t* answer);
/// The same with a number field, whose number goes to `number` (cleared first).
void AskNumber(std::string_view text, int32_t* answer, uint32_t* number, bool returnAccepts = true);
/// True while any message box shows.
bool IsAnyBoxOpen();

/// A chat-window line from the own character.
void PrintNotice(std::string_view text, int type);

/// The frame's top and body, `size` in all, for windows wider than the frame's 256-pixel pieces: the left and right
/// halves of each piece meet in the middle.
CGUIImage PaintWideTitle(int width);
CGUIImage PaintWideBody(GUISize size, const std::vector<BodyMark>& marks);
/// The frames of a grid's cells, 27 x 28 at the cell pitch, placed in the body (which starts below the title).
void AddCellFrames(std::vector<BodyMark>& marks, GUIPoint first, int columns, int lines);

/// Saturates at the largest purse.
uint32_t AddGold(uint32_t gold, uint64_t added);
} // namespace trade

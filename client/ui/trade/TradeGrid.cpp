/*
 * Turns cursor positions into grid cells, places and draws items there, and decides what dropping
 * an item means. A window finds the highlight for a held item first; once the place is known to be
 * free enough, PlanDrop picks the kind of move and SendDrop turns it into a request. The question
 * helpers return at once and leave their answer in the caller's variable, to be read in a later
 * frame. The rest paints frames for wide windows, writes chat notices and adds gold without
 * overflow.
 */
#include "client/ui/trade/TradeGrid.h"

#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/slot/SlotItemView.h"
#include "client/ui/slot/SlotShades.h"

#include <algorithm>
#include <limits>

namespace trade
{
namespace
{
// One pixel wider and two taller than the cell pitch, so neighbouring frames overlap and share
// their borders.
constexpr GUISize kCellFrame = {27, 28};
constexpr uint32_t kCellBorder = 0xFF6B5A45;
// Opaque: frames are written in place, and the window art around them lets a little of the world through, which
// inside the grid would put the names of the creatures behind the window among the items.
constexpr uint32_t kCellInside = 0xFF000000;

/// The fillers take red in the low byte.
constexpr uint32_t FillerColour(uint32_t argb)
{
    // Swaps the red and blue bytes and keeps alpha and green: 0xFF112233 becomes 0xFF332211.
    return (argb & 0xFF00FF00) | (argb & 0xFF) << 16 | (argb >> 16 & 0xFF);
}

/// The frame's pieces are 256 wide: a wider window joins the left and the right half of each.
void BlitWide(CGUIImage& image, const SheetRect& piece, int y)
{
    const CGUIImage& sheet = GetImageList().GetImage(kControlSheet);
    if (image.GetWidth() <= piece.Width())
    {
        // An image no wider than the piece shows the piece's left part, cut at the image's width.
        image.Blit({piece.left, piece.top, piece.left + image.GetWidth(), piece.bottom}, 0, y, sheet);
        return;
    }
    const int half = image.GetWidth() / 2;
    image.Blit({piece.left, piece.top, piece.left + std::min(half, piece.Width()), piece.bottom}, 0, y, sheet);
    // The middle of a very wide window repeats the piece's centre.
    for (int x = piece.Width() / 2; x < half; x += piece.Width() / 2)
        image.Blit({piece.left + piece.Width() / 4, piece.top, piece.left + piece.Width() * 3 / 4, piece.bottom}, x, y,
                   sheet);
    const int rest = image.GetWidth() - half;
    const int take = std::min(rest, piece.Width());
    // Blitted last, flush with the right edge, to cover what the centre repeats overpaint. For a
    // 400-wide image and a 256-wide piece, half is 200, the repeat at x = 128 reaches 256, and
    // this blit paints from 200 on.
    image.Blit({piece.right - take, piece.top, piece.right, piece.bottom}, image.GetWidth() - take, y, sheet);
}
} // namespace

bool GridFrame::Contains(int windowX, int windowY, int cursorX, int cursorY) const
{
    return cursorX >= windowX + drop.left && cursorX <= windowX + drop.right && cursorY >= windowY + drop.top &&
           cursorY <= windowY + drop.bottom;
}

GUIPoint GridFrame::CellAt(int windowX, int windowY, int cursorX, int cursorY) const
{
    // The result can lie one past the last cell, because the drop rectangle includes its far
    // edges: with the origin at 23 and 8 columns, a cursor at 231 gives (231 - 23) / 26 = 8.
    // Callers must check the cell against the grid. Left of the origin, truncation would still
    // give cell 0, so Contains has to come first.
    return {(cursorX - windowX - origin.x) / kCellPitch, (cursorY - windowY - origin.y) / kCellPitch};
}

void PlaceSlotAt(CSlotItem& slot, int left, int top, int cellX, int cellY)
{
    const ItemInfo& info = slot.GetInfo();
    // Half of the space that the icon leaves in its cells: a 20-pixel icon in one cell gives (26 -
    // 20 - 1) / 2 = 2. IsSlotUnder subtracts the same margin, so the two formulas must change
    // together.
    slot.x = static_cast<int16_t>(left + kCellPitch * cellX +
                                  (kCellPitch * info.CellWidth() - info.iconRect.Width() - 1) / 2);
    slot.y = static_cast<int16_t>(top + kCellPitch * cellY +
                                  (kCellPitch * info.CellHeight() - info.iconRect.Height() - 1) / 2);
    slot.homeX = slot.x;
    slot.homeY = slot.y;
}

void PlaceSlot(CSlotItem& slot, int windowX, int windowY, const GridFrame& frame)
{
    const ItemPos pos = slot.GetPos();
    PlaceSlotAt(slot, windowX + frame.origin.x, windowY + frame.origin.y, pos.X(), pos.Y());
}

std::optional<CellHighlight> FindHighlight(const CSlotItem& held, const CItemGrid& grid, int windowX, int windowY,
                                           const GridFrame& frame, int cursorX, int cursorY, int tab)
{
    if (!frame.Contains(windowX, windowY, cursorX, cursorY))
        return std::nullopt;
    const GUIPoint cell = frame.CellAt(windowX, windowY, cursorX, cursorY);
    const int width = held.GetInfo().CellWidth();
    const int height = held.GetInfo().CellHeight();
    // The cell under the cursor is the item's top left one. In a grid of 8 columns an item two
    // cells wide fits at column 6, but at column 7 it would need 9. This test also keeps cells
    // outside the grid from reaching Scan.
    if (cell.x + width > frame.columns || cell.y + height > frame.lines)
        return std::nullopt;
    const int left = windowX + frame.origin.x + kCellPitch * cell.x;
    const int top = windowY + frame.origin.y + kCellPitch * cell.y;
    return CellHighlight{
        .cells = {left, top, left + kCellPitch * width, top + kCellPitch * height},
        .allowed = grid.Scan(GridArea::Of(held.GetInfo(), cell.x, cell.y, tab)).allowed,
    };
}

void DrawHighlight(const CellHighlight& highlight)
{
    const uint32_t colour = FillerColour(highlight.allowed ? SlotShade::kAllowed : SlotShade::kBlocked);
    const GUIRect& cells = highlight.cells;
    CGUIRectFiller::FillRect(cells.left, cells.top, cells.right - cells.left, cells.bottom - cells.top,
                             SlotShade::kAlpha, colour);
}

void DrawSlot(CSlotItem& slot)
{
    // Without a device, nothing is drawn.
    if (IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice())
        RenderSlot(slot, device);
}

void DrawSlotInGrid(CSlotItem& slot, int windowX, int windowY, const GridFrame& frame)
{
    PlaceSlot(slot, windowX, windowY, frame);
    DrawSlot(slot);
}

bool IsSlotUnder(const CSlotItem& slot, int cursorX, int cursorY)
{
    const ItemInfo& info = slot.GetInfo();
    // Undoes the centring of PlaceSlotAt to get back to the corner of the item's cells, so the
    // whole cell area reacts and not just the icon. The slot must have been placed before. Right
    // and bottom edges are excluded, so neighbouring items never share a pixel.
    const int left = slot.x - (kCellPitch * info.CellWidth() - info.iconRect.Width() - 1) / 2;
    const int top = slot.y - (kCellPitch * info.CellHeight() - info.iconRect.Height() - 1) / 2;
    return cursorX >= left && cursorX < left + kCellPitch * info.CellWidth() && cursorY >= top &&
           cursorY < top + kCellPitch * info.CellHeight();
}

DropPlan PlanDrop(const CSlotItem& held, ItemPos target, const CSlotItem* occupant, const CSlotItem* source,
                  bool ownAtSource)
{
    // This comes first, since the held item may itself be the occupant of its own cell.
    if (held.GetPos().IsSame(target))
        return {DropKind::PutBack};
    const bool stacks = held.IsStackable();
    if (!occupant)
    {
        if (!stacks)
            return {DropKind::Take, 1};
        // Another item of the same kind at the held stack's position means that only a part was
        // picked up. Comparing with &held rules out a whole stack that still lies there itself.
        if (source && source != &held && source->GetProtoID() == held.GetProtoID())
            return {DropKind::Split, held.GetCount()};
        return {DropKind::Take, held.GetCount()};
    }
    const ItemPos at = occupant->GetPos();
    // Stacks merge only when the target is the occupant's own top left cell. GetMaxDurability
    // serves as the stack's limit here: 30 held over 240 of 250 leaves room for 10, so the plan
    // takes 10.
    if (stacks && at.X() == target.X() && at.Y() == target.Y() && occupant->GetProtoID() == held.GetProtoID() &&
        occupant->GetCount() < occupant->GetMaxDurability())
    {
        const int room = occupant->GetMaxDurability() - occupant->GetCount();
        return {DropKind::Take, static_cast<uint8_t>(std::min<int>(held.GetCount(), room))};
    }
    // Reached when the stack cannot merge with the occupant. It may still be swapped if it comes
    // from the cursor container or if no item of this grid lies at its source.
    if (stacks && held.GetPos().Kind() != ContainerKind::Cursor && ownAtSource)
        return {DropKind::Nothing};
    return {DropKind::Swap};
}

bool SendDrop(const DropPlan& plan, const CSlotItem& held, ItemPos target, const CSlotItem* occupant)
{
    // False means either that the plan needs no request or that the request function returned 0.
    switch (plan.kind)
    {
    case DropKind::Split:
        return RequestSplitItem(&held, target.word, plan.count) != 0;
    case DropKind::Take:
        return RequestTakeItem(&held, target.word, plan.count) != 0;
    case DropKind::Swap:
        return RequestSwapItem(&held, target.word, occupant) != 0;
    case DropKind::PutBack:
    case DropKind::Nothing:
        return false;
    }
    return false;
}

void ShowNotice(std::string_view text)
{
    CMessageBox::Create().Show(text, MessageBoxStyle::kNotice);
}

// The answer is cleared before the box appears, so that one left from an earlier question is not
// taken for this one's.
void Ask(std::string_view text, int32_t* answer)
{
    *answer = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(text, MessageBoxStyle::kYesNo);
    box.answer = answer;
}

void AskNumber(std::string_view text, int32_t* answer, uint32_t* number, bool returnAccepts)
{
    *answer = 0;
    *number = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(text, MessageBoxStyle::kYesNoNumber);
    // The box keeps both raw pointers, so the answer and the number must outlive it.
    box.answer = answer;
    box.numberOut = number;
    box.returnAccepts = returnAccepts;
}

bool IsAnyBoxOpen()
{
    return CMessageBoxMgr::GetInstance().GetCount() > 0;
}

void PrintNotice(std::string_view text, int type)
{
    // Without a chat window the text is dropped; without network data the line goes out under
    // character id 0.
    if (CChatDlg* chat = GetChatDlg())
    {
        const CNetworkData* network = FindNetworkData();
        chat->AddMessage(text, network ? network->ownCharacterId : 0, type);
    }
}

CGUIImage PaintWideTitle(int width)
{
    CGUIImage title = CGUIImage::CreateImage(width, kFrameTopRect.Height());
    BlitWide(title, kFrameTopRect, 0);
    return title;
}

CGUIImage PaintWideBody(GUISize size, const std::vector<BodyMark>& marks)
{
    CGUIImage body = CGUIImage::CreateImage(size.width, size.height);
    const int bottom = size.height - kFrameBottomRect.Height();
    // The last middle piece may run past the start of the bottom piece, which is therefore painted
    // after it. The marks come last, on top of the frame.
    for (int y = 0; y < bottom; y += kFrameMiddleRect.Height())
        BlitWide(body, kFrameMiddleRect, y);
    BlitWide(body, kFrameBottomRect, bottom);
    PaintBodyMarks(body, marks);
    return body;
}

void AddCellFrames(std::vector<BodyMark>& marks, GUIPoint first, int columns, int lines)
{
    for (int y = 0; y < lines; ++y)
        for (int x = 0; x < columns; ++x)
            marks.push_back(
                Box({first.x + kCellPitch * x, first.y + kCellPitch * y}, kCellFrame, kCellBorder, kCellInside));
}

uint32_t AddGold(uint32_t gold, uint64_t added)
{
    constexpr uint64_t kLargest = std::numeric_limits<uint32_t>::max();
    // The sum is taken in 64 bits, since 32 would wrap before the limit applies: 4294967000 plus
    // 1000 gives 4294967295.
    return static_cast<uint32_t>(std::min<uint64_t>(gold + added, kLargest));
}
} // namespace trade

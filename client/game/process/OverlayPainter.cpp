/*
 * Draws overlay labels, marks and boards on the screen, leaving out whatever windows, nearer
 * figures or other creatures' numbers cover. The three Draw methods work out a rectangle, hand it
 * with a drawing callback to DrawUncovered, and add it to the caller's room if that reports
 * success. DrawUncovered draws once when nothing is in the way, and otherwise once per part from
 * OpenParts, through a narrowed viewport. The figure and number lists must be filled before a
 * creature's draws, as they decide what is cut away.
 */
#include "client/game/process/OverlayPainter.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/game/process/PlatePlacement.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/SpriteRecord.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"

#include <algorithm>

namespace
{
GUIRect SpriteRect(const CSpriteRecord& sprite)
{
    return {sprite.x, sprite.y, sprite.x + sprite.source.Width(), sprite.y + sprite.source.Height()};
}
} // namespace

// The comparisons are strict, so rectangles that only share an edge, such as columns 0 to 10 and
// 10 to 20, do not overlap.
bool Overlaps(const GUIRect& a, const GUIRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The first rectangle is taken as it is, so that the screen's origin is never drawn into the room.
// After that the room only grows: 10,10,20,20 joined with 15,5,30,12 gives 10,5,30,20.
void AddRoom(std::optional<GUIRect>& room, const GUIRect& rect)
{
    if (!room)
        room = rect;
    else
        *room = {std::min(room->left, rect.left), std::min(room->top, rect.top), std::max(room->right, rect.right),
                 std::max(room->bottom, rect.bottom)};
}

// Text and margins go in before the alignment, whose result gives the label its size.
GUIRect PlaceLabel(CGUILabel& label, const std::string& text, int left, int top, int right, int bottom)
{
    label.SetText(text);
    label.SetMargins(left, top, right, bottom);
    const GUIRect placed = label.SetAlign(GUIAlign::Centre);
    label.SetWidth(placed.right - placed.left);
    label.SetHeight(placed.bottom - placed.top);
    return {label.GetX(), label.GetY(), label.GetX() + label.GetWidth(), label.GetY() + label.GetHeight()};
}

// The figure and number lists are not emptied here; their own Clear methods do that.
void COverlayPainter::BeginFrame()
{
    FindTopWindows(m_topWindows);
}

// The result refers to m_openParts, which the next call overwrites, so it must be used up before
// then.
const std::vector<GUIRect>& COverlayPainter::OpenParts(const CGUIManager* manager, const GUIRect& rect, bool numbers)
{
    if (manager != nullptr)
        manager->UncoveredParts(rect, m_openParts);
    else
        m_openParts.assign(1, rect);
    for (const GUIRect& figure : m_figuresInFront)
        CutAway(m_openParts, figure);
    if (numbers)
        for (const GUIRect& number : m_othersNumbers)
            CutAway(m_openParts, number);
    return m_openParts;
}

bool COverlayPainter::DrawUncovered(IDirect3DDevice8* device, const GUIRect& rect, void (*draw)(const void*),
                                    const void* context)
{
    // Reporting success without drawing makes the callers add their rectangle to the room. The
    // label or board has been moved by then, but is neither shown nor hidden.
    if (m_measuring)
        return true;
    // A text's outline reaches a pixel past its rectangle.
    constexpr int kOverhang = 2;
    const GUIRect reach{rect.left - kOverhang, rect.top - kOverhang, rect.right + kOverhang, rect.bottom + kOverhang};
    const CGUIManager* manager = CGUIManager::GetInstance();
    const auto touches = [&](const GUIRect& cover) { return Overlaps(cover, reach); };
    const bool behind = std::any_of(m_figuresInFront.begin(), m_figuresInFront.end(), touches) ||
                        std::any_of(m_othersNumbers.begin(), m_othersNumbers.end(), touches);
    if (device == nullptr || (!behind && (manager == nullptr || !manager->CoversAny(reach))))
    {
        draw(context);
        return true;
    }
    const std::vector<GUIRect>& parts = OpenParts(manager, reach, true);
    D3DVIEWPORT8 whole{};
    // The second call refills the list behind `parts`, which does no harm because the function
    // returns at once.
    if (parts.empty())
        return !m_othersNumbers.empty() && !OpenParts(manager, reach, false).empty();
    if (FAILED(device->GetViewport(&whole)))
        return false;
    for (const GUIRect& part : parts)
    {
        const int left = std::max(part.left, static_cast<int>(whole.X));
        const int top = std::max(part.top, static_cast<int>(whole.Y));
        const int right = std::min(part.right, static_cast<int>(whole.X + whole.Width));
        const int bottom = std::min(part.bottom, static_cast<int>(whole.Y + whole.Height));
        // A part outside the viewport would have a negative width or height, which turns into a
        // huge number as a DWORD.
        if (left >= right || top >= bottom)
            continue;
        const D3DVIEWPORT8 open{static_cast<DWORD>(left),
                                static_cast<DWORD>(top),
                                static_cast<DWORD>(right - left),
                                static_cast<DWORD>(bottom - top),
                                whole.MinZ,
                                whole.MaxZ};
        // The callback runs once for each part, so it must draw the same thing at the same place
        // every time.
        if (SUCCEEDED(device->SetViewport(&open)))
            draw(context);
    }
    // Later draws share the device and need the full viewport back.
    device->SetViewport(&whole);
    return true;
}

void COverlayPainter::DrawTextLabel(CGUILabel& label, const std::string& text, int left, int top, int right, int bottom,
                                    uint32_t colour, std::optional<GUIRect>& room)
{
    label.SetTextColor(colour);
    const GUIRect rect = PlaceLabel(label, text, left, top, right, bottom);
    // Shown only while some of it is drawn, so that a label beneath a window is not shown and hidden every frame.
    const bool drawn = DrawUncovered(BaseGraphicsLayer::GetDevice(), rect, [&] {
        label.Show(true);
        label.Render(label.GetX(), label.GetY());
    });
    // An empty text is still rendered but claims no room.
    if (!drawn)
        label.Show(false);
    else if (!text.empty())
        AddRoom(room, rect);
}

void COverlayPainter::DrawMark(IDirect3DDevice8* device, CSpriteRecord& sprite, std::optional<GUIRect>& room)
{
    const GUIRect rect = SpriteRect(sprite);
    if (DrawUncovered(device, rect, [&] { sprite.DrawScaled(device); }))
        AddRoom(room, rect);
}

void COverlayPainter::DrawBoard(CGUIImageLabel& board, const GUIRect& area, std::optional<GUIRect>& room)
{
    GUIRect rect = area;
    // For an area from 100 to 200 and a picture 90 wide, the board runs from 105 to 195. Without a
    // picture, or with one of no width, it keeps the area's own width.
    if (const CGUISprite* picture = board.GetSprite(); picture && picture->GetWidth() > 0)
    {
        rect.left = (area.left + area.right - picture->GetWidth()) / 2;
        rect.right = rect.left + picture->GetWidth();
    }
    board.SetX(rect.left);
    board.SetY(rect.top);
    board.SetWidth(rect.right - rect.left);
    board.SetHeight(rect.bottom - rect.top);
    const bool drawn = DrawUncovered(BaseGraphicsLayer::GetDevice(), rect, [&] {
        board.Show(true);
        board.Render(rect.left, rect.top);
    });
    if (!drawn)
        board.Show(false);
    else
        AddRoom(room, rect);
}

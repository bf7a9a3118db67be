/*
 * Paints the frames and page backgrounds of the guild windows into new images, from pieces of the
 * control sheet that may be narrower than the window. The painters share one helper that joins a
 * strip from two halves. Where marks are given they are drawn last, over the frame parts, and the
 * finished image is returned to the caller.
 */
#include "client/ui/guild/GuildArt.h"

#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/image/GUIImageList.h"

#include <algorithm>

namespace
{
// An image 328 wide takes the piece's first 164 columns and then its last 164, so both outer edges
// survive; an odd width gives the extra column to the right half. The image may be at most twice
// as wide as the piece.
void BlitJoined(CGUIImage& image, const SheetRect& piece, int y)
{
    const CGUIImage& sheet = GetImageList().GetImage(kControlSheet);
    const int width = image.GetWidth();
    if (width <= piece.Width())
    {
        image.Blit({piece.left, piece.top, piece.left + width, piece.bottom}, 0, y, sheet);
        return;
    }
    const int half = width / 2;
    image.Blit({piece.left, piece.top, piece.left + half, piece.bottom}, 0, y, sheet);
    const int rest = width - half;
    image.Blit({piece.right - rest, piece.top, piece.right, piece.bottom}, half, y, sheet);
}
} // namespace

CGUIImage PaintGuildTitle(int width)
{
    CGUIImage title = CGUIImage::CreateImage(width, kGuildTitleHeight);
    BlitJoined(title, kFrameTopRect, 0);
    return title;
}

CGUIImage PaintGuildBody(GUISize size, std::span<const BodyMark> marks)
{
    CGUIImage body = CGUIImage::CreateImage(size.width, size.height);
    const int bottom = size.height - kFrameBottomRect.Height();
    for (int y = 0; y < bottom; y += kFrameMiddleRect.Height())
        BlitJoined(body, kFrameMiddleRect, y);
    // The last middle strip can run past `bottom`, so the end band is drawn after the loop, over
    // the excess.
    BlitJoined(body, kFrameBottomRect, bottom);
    PaintBodyMarks(body, marks);
    return body;
}

CGUIImage PaintGuildPage(GUISize size, std::span<const BodyMark> marks)
{
    CGUIImage page = CGUIImage::CreateImage(size.width, size.height);
    PaintBodyMarks(page, marks);
    return page;
}

CGUIImage PaintGuildPageBody(GUISize size, int bodyRows, std::span<const BodyMark> marks)
{
    CGUIImage page = CGUIImage::CreateImage(size.width, size.height);
    const int rows = std::min(bodyRows, size.height);
    for (int y = 0; y < rows; y += kFrameMiddleRect.Height())
    {
        CGUIImage strip = CGUIImage::CreateImage(size.width, kFrameMiddleRect.Height());
        BlitJoined(strip, kFrameMiddleRect, 0);
        // No end band covers the excess here, so the last strip is cut to the rows that are left.
        page.Blit({0, 0, size.width, std::min(kFrameMiddleRect.Height(), rows - y)}, 0, y, strip);
    }
    PaintBodyMarks(page, marks);
    return page;
}

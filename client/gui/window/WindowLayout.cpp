#include "client/gui/window/WindowLayout.h"

#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImageList.h"

#include <algorithm>

namespace
{
/// Of a frame strip wider windows keep both ends and repeat the middle.
constexpr int kStripEnd = 16;
} // namespace

void BlitFrameStrip(CGUIImage& target, const SheetRect& strip, int y, int width, const CGUIImage& sheet)
{
    // A narrower window cuts the strip short before its right end, so that it still has its right edge.
    if (width < strip.Width())
    {
        const int left = std::max(width - kStripEnd, 0);
        target.Blit({strip.left, strip.top, strip.left + left, strip.bottom}, 0, y, sheet);
        target.Blit({strip.right - (width - left), strip.top, strip.right, strip.bottom}, left, y, sheet);
        return;
    }
    target.Blit(strip, 0, y, sheet);
    if (width == strip.Width())
        return;
    const SheetRect middle = {strip.left + kStripEnd, strip.top, strip.right - kStripEnd, strip.bottom};
    for (int x = strip.Width() - kStripEnd; x < width - kStripEnd; x += middle.Width())
        target.Blit(middle, x, y, sheet);
    target.Blit({strip.right - kStripEnd, strip.top, strip.right, strip.bottom}, width - kStripEnd, y, sheet);
}

CGUIImage PaintWindowBody(GUISize size, std::span<const BodyMark> marks, int endBand)
{
    const int bottom = endBand >= 0 ? endBand : size.height - kFrameBottomRect.Height();
    CGUIImage body = CGUIImage::CreateImage(size.width, std::max(size.height, bottom + kFrameBottomRect.Height()));
    const CGUIImage& sheet = GetImageList().GetImage(kControlSheet);
    // The middle strips reach the end band, which then covers the last of them.
    for (int y = 0; y <= bottom; y += kFrameMiddleRect.Height())
        BlitFrameStrip(body, kFrameMiddleRect, y, size.width, sheet);
    BlitFrameStrip(body, kFrameBottomRect, bottom, size.width, sheet);
    PaintBodyMarks(body, marks);
    return body;
}

void PaintBodyMarks(CGUIImage& body, std::span<const BodyMark> marks)
{
    if (marks.empty())
        return;
    // The marks are laid over the body, so that a translucent fill darkens it rather than cut a hole through which
    // the world shows.
    CGUIImage laid = CGUIImage::CreateImage(body.GetWidth(), body.GetHeight());
    for (const BodyMark& mark : marks)
    {
        if (mark.border > 0)
            laid.DrawFrame(mark.at.x, mark.at.y, mark.size.width, mark.size.height, mark.outer, mark.inner,
                           mark.border);
        else
            laid.FillRect(mark.at.x, mark.at.y, mark.size.width, mark.size.height, mark.outer);
    }
    body.Blit({0, 0, body.GetWidth(), body.GetHeight()}, 0, 0, laid, {.over = true});
}

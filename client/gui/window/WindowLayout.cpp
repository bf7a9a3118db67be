#include "client/gui/window/WindowLayout.h"

#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImageList.h"

#include <algorithm>

CGUIImage PaintWindowBody(GUISize size, std::span<const BodyMark> marks, int endBand)
{
    const int bottom = endBand >= 0 ? endBand : size.height - kFrameBottomRect.Height();
    CGUIImage body = CGUIImage::CreateImage(size.width, std::max(size.height, bottom + kFrameBottomRect.Height()));
    const CGUIImage& sheet = GetImageList().GetImage(kControlSheet);
    // The middle strips reach the end band, which then covers the last of them.
    for (int y = 0; y <= bottom; y += kFrameMiddleRect.Height())
        body.Blit(kFrameMiddleRect, 0, y, sheet);
    body.Blit(kFrameBottomRect, 0, bottom, sheet);
    PaintBodyMarks(body, marks);
    return body;
}

void PaintBodyMarks(CGUIImage& body, std::span<const BodyMark> marks)
{
    for (const BodyMark& mark : marks)
    {
        if (mark.border > 0)
            body.DrawFrame(mark.at.x, mark.at.y, mark.size.width, mark.size.height, mark.outer, mark.inner,
                           mark.border);
        else
            body.FillRect(mark.at.x, mark.at.y, mark.size.width, mark.size.height, mark.outer);
    }
}

#include "client/gui/window/WindowLayout.h"

#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImageList.h"

CGUIImage PaintWindowBody(GUISize size, std::span<const BodyMark> marks)
{
    CGUIImage body = CGUIImage::CreateImage(size.width, size.height);
    const CGUIImage& sheet = GetImageList().GetImage(kControlSheet);
    const int bottom = size.height - kFrameBottomRect.Height();
    for (int y = 0; y < bottom; y += kFrameMiddleRect.Height())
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

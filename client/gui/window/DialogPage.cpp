/*
 * Paints the background of a dialog page and reaches the page's controls by id. Controls are
 * looked up at each call instead of being kept, and an id that is not found is passed over
 * quietly.
 */
#include "client/gui/window/DialogPage.h"

#include "client/gui/core/GUIStaticBase.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/image/GUIImageList.h"

#include <algorithm>

CGUIImage PaintPageBody(GUISize size, int bodyRows, std::span<const BodyMark> marks)
{
    CGUIImage page = CGUIImage::CreateImage(size.width, size.height);
    CGUIImage strip = CGUIImage::CreateImage(size.width, kFrameMiddleRect.Height());
    BlitFrameStrip(strip, kFrameMiddleRect, 0, size.width, GetImageList().GetImage(kControlSheet));
    const int rows = std::min(bodyRows, size.height);
    // The last band is cut to the rows left: were the strip 16 high, 40 rows would take bands of
    // 16, 16 and 8. The marks follow, so that the bands do not cover them.
    for (int y = 0; y < rows; y += kFrameMiddleRect.Height())
        page.Blit({0, 0, size.width, std::min(kFrameMiddleRect.Height(), rows - y)}, 0, y, strip);
    PaintBodyMarks(page, marks);
    return page;
}

bool CDialogPage::IsVisible() const
{
    const CGUIObject* panel = m_dialog.Find(m_page);
    return panel && panel->IsVisible();
}

void CDialogPage::Show(bool visible)
{
    if (CGUIObject* panel = m_dialog.Find(m_page))
        panel->Show(visible);
}

std::string CDialogPage::GetText(int id) const
{
    // The cast limits this to static controls; another kind gives an empty text, just as an
    // unknown id does.
    if (const auto* label = dynamic_cast<const CGUIStaticBase*>(Find(id)))
        return std::string(label->GetText());
    return {};
}

void CDialogPage::SetText(int id, std::string_view text) const
{
    if (auto* label = dynamic_cast<CGUIStaticBase*>(Find(id)))
        label->SetText(text);
}

void CDialogPage::Enable(int id, bool enabled) const
{
    if (CGUIObject* control = Find(id))
        control->Enable(enabled);
}

// Changes the one control and leaves the panel's own visibility to Show.
void CDialogPage::ShowControl(int id, bool visible) const
{
    if (CGUIObject* control = Find(id))
        control->Show(visible);
}

#include "client/gui/window/DialogPage.h"

#include "client/gui/core/GUIStaticBase.h"
#include "client/gui/image/GUIImage.h"

CGUIImage PaintPageBackground(GUISize size, std::span<const BodyMark> marks)
{
    CGUIImage page = CGUIImage::CreateImage(size.width, size.height);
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

void CDialogPage::ShowControl(int id, bool visible) const
{
    if (CGUIObject* control = Find(id))
        control->Show(visible);
}

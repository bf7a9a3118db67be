#include "client/ui/community/CommunityPage.h"

#include "client/gui/core/GUIStaticBase.h"
#include "client/gui/image/GUIImage.h"

CGUIImage PaintCommunityPage(GUISize size, std::span<const BodyMark> marks)
{
    CGUIImage page = CGUIImage::CreateImage(size.width, size.height);
    PaintBodyMarks(page, marks);
    return page;
}

bool CCommunityPage::IsVisible() const
{
    const CGUIObject* panel = m_dialog.Find(m_page);
    return panel && panel->IsVisible();
}

void CCommunityPage::Show(bool visible)
{
    if (CGUIObject* panel = m_dialog.Find(m_page))
        panel->Show(visible);
}

std::string CCommunityPage::GetText(int id) const
{
    if (const auto* label = dynamic_cast<const CGUIStaticBase*>(Find(id)))
        return std::string(label->GetText());
    return {};
}

void CCommunityPage::SetText(int id, std::string_view text) const
{
    if (auto* label = dynamic_cast<CGUIStaticBase*>(Find(id)))
        label->SetText(text);
}

void CCommunityPage::Enable(int id, bool enabled) const
{
    if (CGUIObject* control = Find(id))
        control->Enable(enabled);
}

void CCommunityPage::ShowControl(int id, bool visible) const
{
    if (CGUIObject* control = Find(id))
        control->Show(visible);
}

#include "client/ui/guild/GuildPage.h"

#include "client/gui/core/GUIStaticBase.h"
#include "client/ui/guild/GuildDlg.h"

CGuildPage::CGuildPage(CGuildDlg& window, int page) : m_window(window), m_dialog(window), m_page(page) {}

bool CGuildPage::IsVisible() const
{
    const CGUIObject* panel = m_dialog.Find(m_page);
    return panel && panel->IsVisible();
}

void CGuildPage::Show(bool visible)
{
    if (CGUIObject* panel = m_dialog.Find(m_page))
        panel->Show(visible);
}

CGUIObject* CGuildPage::Find(int id) const
{
    return m_dialog.Find(100 * m_page + id);
}

void CGuildPage::SetText(int id, std::string_view text) const
{
    if (auto* label = dynamic_cast<CGUIStaticBase*>(Find(id)))
        label->SetText(text);
}

void CGuildPage::Enable(int id, bool enabled) const
{
    if (CGUIObject* control = Find(id))
        control->Enable(enabled);
}

void CGuildPage::ShowControl(int id, bool visible) const
{
    if (CGUIObject* control = Find(id))
        control->Show(visible);
}

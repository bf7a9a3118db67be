#include "client/gui/ime/GUICandidateBarBase.h"

#include "client/gui/core/GUIHooks.h"
#include "client/gui/core/GUIManager.h"

namespace
{
constexpr int kEntryGap = 2;
constexpr int kFrameOverhang = 2;
} // namespace

CGUICandidateBarBase::CGUICandidateBarBase() : CGUIObject(nullptr, GUIKind::CandidateBar)
{
    SetSize(kDefaultWidth, kDefaultHeight);
    CGUIObject::Show(false);
    m_leftButton.SetSize(GetHeight(), GetHeight());
    m_rightButton.SetSize(GetHeight(), GetHeight());
    m_rightButton.SetX(GetWidth() - m_rightButton.GetWidth());
    m_leftButton.onDraw = [this](auto... arguments) { DrawLeftButton(arguments...); };
    m_rightButton.onDraw = [this](auto... arguments) { DrawRightButton(arguments...); };
}

void CGUICandidateBarBase::Show(bool visible)
{
    if (Survives([&] { CGUIObject::Show(visible); }) && !visible)
        m_edit = nullptr;
}

CGUIControl* CGUICandidateBarBase::ButtonAt(int x, int y)
{
    for (CGUIControl* button : {&m_leftButton, &m_rightButton})
    {
        if (button->IsHit(GetX() + x, GetY() + y))
            return button;
    }
    return nullptr;
}

void CGUICandidateBarBase::OnMouseDown(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (!IsActive())
        return;
    if (CGUIControl* pageButton = ButtonAt(x, y))
    {
        pageButton->OnMouseDown(sender, button, modifier, x, y);
        if (m_edit && pageButton == &m_leftButton)
            m_edit->GetBuffer().NextCandidatePage();
        else if (m_edit)
            m_edit->GetBuffer().PrevCandidatePage();
    }
    else if (Survives([&] { CGUIObject::OnMouseDown(sender, button, modifier, x, y); }))
        Show(false);
}

void CGUICandidateBarBase::OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (!IsActive())
        return;
    if (CGUIControl* pageButton = ButtonAt(x, y))
        pageButton->OnMouseUp(sender, button, modifier, x, y);
    else if (Survives([&] { CGUIObject::OnMouseUp(sender, button, modifier, x, y); }))
        Show(false);
}

void CGUICandidateBarBase::OnMouseMove(CGUIObject* sender, GUIModifier modifier, int x, int y)
{
    if (!IsActive())
        return;
    CGUIObject* hovered = ButtonAt(x, y);
    if (hovered)
        hovered->OnMouseMove(sender, modifier, x, y);
    else if (Survives([&] { CGUIObject::OnMouseMove(sender, modifier, x, y); }))
        hovered = this;
    if (hovered && CGUIManager::Exists())
        CGUIManager::GetInstance()->ShowHint(*hovered, hovered->GetRect(), GetHint());
}

void CGUICandidateBarBase::Render(int, int)
{
    if (!IsVisible())
        return;
    GUIRect track = GetRect();
    track.left += m_leftButton.GetWidth();
    track.right -= m_rightButton.GetWidth();
    if (m_frame)
        m_frame->Draw(track.left - kFrameOverhang, track.top - kFrameOverhang);
    DrawBackground(this, track, GetDrawState());
    LayOutCandidates();
    for (CGUIControl* button : {&m_leftButton, &m_rightButton})
        button->Render(button->GetX(), button->GetY());
}

void CGUICandidateBarBase::LayOutCandidates()
{
    BeginLayout(this);
    m_leftButton.SetPosition(GetX() + m_leftButton.GetWidth(), GetY());
    int left = m_leftButton.GetX() + GetHeight();
    for (size_t index = 0; m_edit && index < m_edit->GetBuffer().GetCandidates().size(); ++index)
    {
        m_entryText.assign(std::to_string(index + 1)).append(m_edit->GetBuffer().GetCandidates()[index]);
        const int width = TheGUIHooks().textWidth(m_entryText);
        const int height = TheGUIHooks().textHeight(m_entryText);
        const GUIRect rect = {left, GetY() + (GetHeight() - height) / 2, left + width, GetY() + height};
        DrawCandidate(this, static_cast<int>(index), rect, m_entryText);
        left += width + kEntryGap;
    }
    m_rightButton.SetPosition(left + kEntryGap, GetY());
    EndLayout(this);
}

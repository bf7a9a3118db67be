/*
 * Runs the strip of candidates beside an edit: it draws a frame, a background, the numbered
 * entries and two page buttons, and turns presses on the buttons into page requests to the linked
 * edit's buffer. Button messages enter through TakeMouseMessage, which makes the screen point
 * relative to the bar and calls the mouse handlers. Rendering lays the candidates out afresh and
 * moves the page buttons, so hit tests between two renders go by the layout of the last one.
 */
#include "client/gui/ime/GUICandidateBarBase.h"

#include "client/gui/core/GUIHooks.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/GUISpriteRegistry.h"

#include <algorithm>

namespace
{
constexpr int kEntryGap = 2;
constexpr int kFrameOverhang = 2;
constexpr uint32_t kFrameOuter = 0xFFB99E6B;
constexpr uint32_t kFrameInner = 0xC0000000;

struct ButtonMessage
{
    UINT message;
    GUIMouseButton button;
    bool pressed;
};

// A double click counts as a press, because Windows sends it in place of the second button-down
// message to windows that ask for double clicks. Without those rows, quick paging would lose
// presses.
constexpr ButtonMessage kButtonMessages[] = {
    {WM_LBUTTONDOWN, GUIMouseButton::Left, true},    {WM_LBUTTONDBLCLK, GUIMouseButton::Left, true},
    {WM_LBUTTONUP, GUIMouseButton::Left, false},     {WM_RBUTTONDOWN, GUIMouseButton::Right, true},
    {WM_RBUTTONDBLCLK, GUIMouseButton::Right, true}, {WM_RBUTTONUP, GUIMouseButton::Right, false},
    {WM_MBUTTONDOWN, GUIMouseButton::Middle, true},  {WM_MBUTTONDBLCLK, GUIMouseButton::Middle, true},
    {WM_MBUTTONUP, GUIMouseButton::Middle, false},
};

CGUISprite* MakeFrame()
{
    CGUIImage image =
        CGUIImage::CreateImage(CGUICandidateBarBase::kFrameSize.width, CGUICandidateBarBase::kFrameSize.height);
    image.DrawFrame(0, 0, image.GetWidth(), image.GetHeight(), kFrameOuter, kFrameInner, 1);
    return GetSpriteRegistry().CreateSprite(image);
}

void CutPictures(CGUIButton& button, const StateRects& rects)
{
    for (int state = 0; state < 4; ++state)
        button.SetImage(kControlSheet, rects[static_cast<size_t>(state)], state);
}
} // namespace

CGUICandidateBarBase::CGUICandidateBarBase() : CGUIObject(nullptr, GUIKind::CandidateBar), m_frame(MakeFrame())
{
    SetSize(kDefaultWidth, kDefaultHeight);
    // The base version is enough here, as no edit is linked yet.
    CGUIObject::Show(false);
    CutPictures(m_rightButton, kCandidateRightRects);
    CutPictures(m_leftButton, kCandidateLeftRects);
    m_leftButton.SetSize(GetHeight(), GetHeight());
    m_rightButton.SetSize(GetHeight(), GetHeight());
    m_leftButton.SetPosition(GetX(), GetY());
    m_rightButton.SetPosition(GetX() + GetWidth() - m_rightButton.GetWidth(), GetY());
    // The handlers capture this and call virtual methods, so a derived bar's drawing is reached
    // once the bar is built.
    m_leftButton.onDraw = [this](auto... arguments) { DrawLeftButton(arguments...); };
    m_rightButton.onDraw = [this](auto... arguments) { DrawRightButton(arguments...); };
}

CGUICandidateBarBase::~CGUICandidateBarBase()
{
    // The buttons are members and still exist while this body runs, so their state images can
    // still be asked for.
    CGUISpriteRegistry& registry = GetSpriteRegistry();
    registry.Remove(m_frame);
    for (const CGUIButton* button : {&m_leftButton, &m_rightButton})
    {
        for (int state = 0; state < CGUIButtonCore::kStateCount; ++state)
            registry.Remove(button->GetStateImage(state));
    }
}

void CGUICandidateBarBase::Show(bool visible)
{
    // The edit is unlinked after the base call, and only if Survives returns true, so a bar that
    // ended during the call is not written to.
    if (Survives([&] { CGUIObject::Show(visible); }) && !visible)
        m_edit = nullptr;
}

CGUIButton* CGUICandidateBarBase::ButtonAt(int x, int y)
{
    for (CGUIButton* button : {&m_leftButton, &m_rightButton})
    {
        // The point is relative to the bar while the buttons keep screen positions, hence the
        // added origin.
        if (button->IsHit(GetX() + x, GetY() + y))
            return button;
    }
    return nullptr;
}

void CGUICandidateBarBase::OnMouseDown(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (!IsActive())
        return;
    if (CGUIButton* pageButton = ButtonAt(x, y))
    {
        pageButton->OnMouseDown(sender, button, modifier, x, y);
        // The link is tested only after the button has had its press: without an edit the button
        // still reacts, but there is no buffer to page.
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
    if (CGUIButton* pageButton = ButtonAt(x, y))
        pageButton->OnMouseUp(sender, button, modifier, x, y);
    else if (Survives([&] { CGUIObject::OnMouseUp(sender, button, modifier, x, y); }))
        Show(false);
}

void CGUICandidateBarBase::OnMouseMove(CGUIObject* sender, GUIModifier modifier, int x, int y)
{
    if (!IsActive())
        return;
    // Stays null when the pointer is on no button and the bar does not survive its own handler, so
    // that the hint below is skipped.
    CGUIObject* hovered = ButtonAt(x, y);
    if (hovered)
        hovered->OnMouseMove(sender, modifier, x, y);
    else if (Survives([&] { CGUIObject::OnMouseMove(sender, modifier, x, y); }))
        hovered = this;
    // Over a page button the hint is placed by the button, but its text is the bar's own.
    if (hovered && CGUIManager::Exists())
        CGUIManager::GetInstance()->ShowHint(*hovered, hovered->GetRect(), GetHint());
}

GUIRect CGUICandidateBarBase::GetFrameRect() const
{
    // With the bar at (100, 50) and a left button 20 wide, the frame runs from (118, 48) to (334,
    // 65).
    const int left = GetX() + m_leftButton.GetWidth() - kFrameOverhang;
    const int top = GetY() - kFrameOverhang;
    return {left, top, left + kFrameSize.width, top + kFrameSize.height};
}

bool CGUICandidateBarBase::Covers(int x, int y)
{
    // What is drawn: the frame and the page buttons. The frame's top rows lie under the edit, which keeps them.
    GUIRect frame = GetFrameRect();
    frame.top = GetY();
    return frame.Contains(x, y) || m_leftButton.IsHit(x, y) || m_rightButton.IsHit(x, y);
}

bool CGUICandidateBarBase::TakeMouseMessage(UINT message, LPARAM lParam)
{
    // Pointer moves are not in the table, so they are left to the caller, as is a click while the
    // bar is hidden or beside what it draws.
    const auto found = std::ranges::find(kButtonMessages, message, &ButtonMessage::message);
    const int x = LOWORD(lParam);
    const int y = HIWORD(lParam);
    if (found == std::end(kButtonMessages) || !IsVisible() || !Covers(x, y))
        return false;
    // The click counts as taken even when the handler ignores it because the bar is not active.
    // Nothing of the bar is read after the handler, which may have hidden it.
    if (found->pressed)
        OnMouseDown(this, found->button, GUIModifier::None, x - GetX(), y - GetY());
    else
        OnMouseUp(this, found->button, GUIModifier::None, x - GetX(), y - GetY());
    return true;
}

void CGUICandidateBarBase::Render(int, int)
{
    if (!IsVisible())
        return;
    GUIRect track = GetRect();
    track.left += m_leftButton.GetWidth();
    track.right -= m_rightButton.GetWidth();
    if (m_frame)
    {
        const GUIRect frame = GetFrameRect();
        m_frame->Draw(frame.left, frame.top);
    }
    DrawBackground(this, track, GetDrawState());
    // Must come before the buttons are rendered, since it moves both of them to fit the width of
    // the entries.
    LayOutCandidates();
    for (CGUIButton* button : {&m_leftButton, &m_rightButton})
        button->Render(button->GetX(), button->GetY());
}

void CGUICandidateBarBase::LayOutCandidates()
{
    BeginLayout(this);
    m_leftButton.SetPosition(GetX() + m_leftButton.GetWidth(), GetY());
    // The left button is as wide as the bar is high. For a bar at x 100 and 20 high, the button
    // goes to 120 and the first entry to 140; if that entry is 30 wide, the next would start at
    // 172, and with no more entries the right button lands at 174.
    int left = m_leftButton.GetX() + GetHeight();
    // The link and the list are read again on each pass, so a DrawCandidate that hides the bar
    // ends the loop instead of leaving it with a lost edit.
    for (size_t index = 0; m_edit && index < m_edit->GetBuffer().GetCandidates().size(); ++index)
    {
        // Entries are numbered from 1 with nothing in between: the first candidate "abc" becomes
        // "1abc". The member string is reused to spare an allocation per entry.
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

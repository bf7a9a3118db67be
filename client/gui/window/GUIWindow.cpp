/*
 * Draws a window's frame and switches it between its normal, collapsed and iconic states.
 * SetFrameType only marks the frame as dirty; the next DrawBackground lays it out, and BuildFrame
 * then makes and places the buttons and applies the current state again. State changes go through
 * SetWindowState, which notes the normal size before one of the three setters resizes the window
 * and hides or restores its children. Steps that can run handlers which destroy the window are
 * wrapped in Survives, and a false result means that no member may be touched any more.
 */
#include "client/gui/window/GUIWindow.h"

#include "client/gui/core/GUIReleaseOffsets.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/FontTextObject.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/gui/window/GUIWindowButtons.h"

#include <utility>

namespace
{
constexpr int kCaptionHeight = 16;
constexpr GUIPoint kCaptionOffset = {2, 4};
constexpr GUIPoint kTitleIconOffset = {2, 2};
/// The tooltip lies as if the button were on a page of the window.
constexpr int kCloseTooltipPlacement = 3;
// The three pictures stand in one column, each starting where the one above ends (0, 9, 18), and
// are 11 x 9 pixels.
constexpr SheetRect kCloseNormal = {202, 0, 213, 9};
constexpr SheetRect kClosePressed = {202, 18, 213, 27};
constexpr SheetRect kCloseOver = {202, 9, 213, 18};
constexpr int kCloseSheet = 0;

// The order is fixed, because ButtonsOf casts the remainder of the frame type straight to these
// values.
enum class Buttons
{
    None,
    Close,
    Collapse,
    Both,
};

// Type 6 leaves 2, so it gets Collapse as type 2 does. The type must not be negative, since the
// remainder would then match no value.
Buttons ButtonsOf(int frameType)
{
    return static_cast<Buttons>(frameType % 4);
}
} // namespace

CGUIWindow::CGUIWindow()
{
    SetBackColor(kDefaultBackColor);
    m_normalSize = {GetWidth(), GetHeight()};
}

// Defined here because the header only declares the classes that the unique_ptrs delete.
CGUIWindow::~CGUIWindow() = default;

// Setting the same type again also forces a new layout at the next draw.
int CGUIWindow::SetFrameType(int frameType)
{
    m_frameType = frameType;
    m_frameDirty = true;
    return frameType;
}

// From here on the body is filled with the back colour; the window keeps its size.
CGUISprite* CGUIWindow::TakeBackgroundSprite()
{
    return std::exchange(m_backgroundSprite, nullptr);
}

// The text object is made with the first caption, so a window that never gets one draws none.
void CGUIWindow::SetCaption(std::string_view text)
{
    CGUIForm::SetCaption(text);
    if (!m_captionText)
    {
        m_captionText = CFontManager::NewTextObject();
        m_captionText->SetColor(0xFFFFFFFF);
    }
    m_captionText->Resize(GetTextWidth(text), kCaptionHeight);
    m_captionText->SetText(text);
}

void CGUIWindow::Show(bool visible)
{
    if (Survives([&] { CGUIForm::Show(visible); }) && visible)
        SetWindowState(m_state);
}

void CGUIWindow::OnResize(CGUIObject* sender)
{
    CGUIForm::OnResize(sender);
    // A window with a title bar drags by it alone at any size: one that changes its layout after it was first drawn
    // would otherwise drag from its body, where its grids take items up.
    if (HasTitleBar() && m_titleHeight != 0)
        SetDragArea({0, 0, GetWidth(), m_titleHeight});
    // The state setters change m_state before they resize, so a collapsed or iconic size is not
    // recorded here.
    if (m_state == GUIWindowState::Normal)
        m_normalSize = {GetWidth(), GetHeight()};
}

void CGUIWindow::LayoutFrame()
{
    if (HasTitleBar())
    {
        // The title's height is settled once and then kept, because this method runs again
        // whenever the normal state is applied. A window of 300 without sprites grows to 320 the
        // first time and stays there.
        if (m_titleHeight == 0)
        {
            if (m_titleSprite)
                m_titleHeight = m_titleSprite->GetHeight();
            else
            {
                SetHeight(GetHeight() + kFilledTitleHeight);
                m_titleHeight = kFilledTitleHeight;
            }
        }
        if (m_backgroundSprite)
            SetSize(m_backgroundSprite->GetWidth(), m_backgroundSprite->GetHeight() + m_titleHeight);
        SetDragArea({0, 0, GetWidth(), m_titleHeight});
        return;
    }
    if (m_backgroundSprite)
        SetSize(m_backgroundSprite->GetWidth(), m_backgroundSprite->GetHeight());
    // Without a title bar the whole window can be dragged, and the zero height lets the body start
    // at the top.
    SetDragArea(RectAt(0, 0));
    m_titleHeight = 0;
}

void CGUIWindow::FillTitleBar(int x, int y)
{
    CGUIRectFiller::FillRect(x, y, GetWidth(), m_titleHeight, static_cast<uint8_t>(GetAlpha()), GetBackColor());
}

void CGUIWindow::DrawBackground(CGUIObject* sender, const GUIRect& rect)
{
    const int x = rect.left;
    const int y = rect.top;
    // The layout comes first, since the title and body need its height and BuildFrame places the
    // buttons by its width.
    const bool rebuild = m_frameDirty;
    if (rebuild)
        LayoutFrame();
    if (HasTitleBar())
    {
        if (m_titleSprite)
            m_titleSprite->Draw(x, y);
        else
            FillTitleBar(x, y);
        if (m_captionText)
            m_captionText->Draw(x + kCaptionOffset.x, y + kCaptionOffset.y);
    }
    if (rebuild && !Survives([&] { BuildFrame(m_frameType); }))
        return;

    // Read only now, as BuildFrame may have changed the state. An iconic window stops here, and
    // DrawForeground draws its picture; a collapsed one skips just the body.
    switch (m_state)
    {
    case GUIWindowState::Normal:
        if (m_backgroundSprite)
            m_backgroundSprite->Draw(x, y + m_titleHeight);
        else
            CGUIRectFiller::FillRect(x, y + m_titleHeight, GetWidth(), GetHeight() - m_titleHeight,
                                     static_cast<uint8_t>(GetAlpha()), GetBackColor());
        break;
    case GUIWindowState::Collapsed:
        break;
    case GUIWindowState::Iconic:
        return;
    }
    if (m_titleIconSprite)
        m_titleIconSprite->Draw(x + kTitleIconOffset.x, y + kTitleIconOffset.y);
    CGUIForm::DrawBackground(sender, rect);
}

void CGUIWindow::DrawForeground(CGUIObject* sender, const GUIRect& rect)
{
    CGUIForm::DrawForeground(sender, rect);
    if (m_state == GUIWindowState::Iconic && m_iconicSprite)
        m_iconicSprite->Draw(rect.left, rect.top);
}

void CGUIWindow::CreateCloseButton()
{
    // The window keeps the ownership, and the form gets a plain pointer. States 2 and 3 share one
    // picture.
    m_closeButton = std::make_unique<CGUIWindowCloseButton>(this);
    m_closeButton->SetImage(kCloseSheet, kCloseNormal, 0);
    m_closeButton->SetImage(kCloseSheet, kClosePressed, 1);
    m_closeButton->SetImage(kCloseSheet, kCloseOver, 2);
    m_closeButton->SetImage(kCloseSheet, kCloseOver, 3);
    m_closeButton->SetTooltip(GetTooltips(), TableText(kCloseHintText), kCloseHintText, kCloseTooltipPlacement);
    AddControl(m_closeButton.get());
}

void CGUIWindow::CreateMinButton()
{
    m_minButton = std::make_unique<CGUIWindowMinButton>(this);
    AddControl(m_minButton.get());
}

// An override has to call this one: the dirty flag is private and cleared only here, so the frame
// would otherwise be rebuilt at every draw.
void CGUIWindow::BuildFrame(int frameType)
{
    const auto place = [](CGUIButton& button, int x, int y) {
        button.Show(true);
        button.SetPosition(x, y);
        // The tooltip was anchored where the button was made; its placement puts it a page's depth lower.
        if (CGUITooltipBox* tooltip = button.GetTooltip())
            tooltip->SetAnchor(button.GetRect().Moved(0, kTabStripTop + kTabHeight));
    };
    const Buttons buttons = ButtonsOf(frameType);
    if (buttons == Buttons::None)
    {
        for (CGUIButton* button :
             {static_cast<CGUIButton*>(m_closeButton.get()), static_cast<CGUIButton*>(m_minButton.get())})
            if (button)
                button->Show(false);
    }
    // Buttons are made when a type first needs them and then kept; the switch below relies on them
    // being there.
    if ((buttons == Buttons::Close || buttons == Buttons::Both) && !m_closeButton)
        CreateCloseButton();
    if ((buttons == Buttons::Collapse || buttons == Buttons::Both) && !m_minButton)
        CreateMinButton();

    switch (buttons)
    {
    case Buttons::None:
        break;
    case Buttons::Close:
        place(*m_closeButton, GetWidth() - m_closeButton->GetWidth() - 2, 3);
        break;
    case Buttons::Collapse:
        place(*m_minButton, GetWidth() - m_minButton->GetWidth() - 34, 6);
        break;
    // With both buttons 11 wide in a window of 300, the close button goes to x = 255 and the other
    // to 244, directly to its left.
    case Buttons::Both:
        place(*m_closeButton, GetWidth() - m_closeButton->GetWidth() - 34, 6);
        place(*m_minButton, GetWidth() - m_minButton->GetWidth() - m_closeButton->GetWidth() - 34, 6);
        break;
    }
    // LayoutFrame may have given a collapsed or iconic window its full size, so the state's own
    // size is applied again.
    SetWindowState(m_state);
    m_frameDirty = false;
}

// Also called with the state the window already has, by Show and BuildFrame, to apply it afresh.
void CGUIWindow::SetWindowState(GUIWindowState state)
{
    // Only the normal layout is remembered: a collapsed or iconified size is never taken for it.
    if (m_state == GUIWindowState::Normal)
        m_normalSize = {GetWidth(), GetHeight()};
    switch (state)
    {
    case GUIWindowState::Normal:
        return SetStateNormal();
    case GUIWindowState::Collapsed:
        return SetStateCollapsed();
    case GUIWindowState::Iconic:
        return SetStateIconic();
    }
}

void CGUIWindow::SetStateNormal()
{
    const bool wasNormal = m_state == GUIWindowState::Normal;
    m_state = GUIWindowState::Normal;
    // Applying the normal state also shows a hidden window. The base's Show is named outright
    // because this class's own would come back here.
    if (!IsVisible() && !Survives([this] { CGUIForm::Show(true); }))
        return;
    SetSize(m_normalSize.width, m_normalSize.height);
    LayoutFrame();
    // The list is moved out before any child is shown, so the loop uses no member while handlers
    // run. References that have become null are passed over.
    if (wasNormal)
        return;
    // What collapsing or iconifying hid comes back.
    for (const GUIRef<CGUIObject>& child : std::exchange(m_hiddenByState, {}))
        if (child)
            child->Show(true);
}

// Children that are already hidden are not noted, so the return to normal leaves them hidden. The
// frame's buttons are left to the callers.
void CGUIWindow::HideChildrenForState()
{
    for (CGUIObject* child : GetChildren())
    {
        if (child->IsVisible() && child != m_closeButton.get() && child != m_minButton.get())
        {
            m_hiddenByState.emplace_back(child);
            child->Show(false);
        }
    }
}

void CGUIWindow::SetStateCollapsed()
{
    const bool wasNormal = m_state == GUIWindowState::Normal;
    m_state = GUIWindowState::Collapsed;
    // Only on leaving the normal state: coming from iconic, the children are already hidden and
    // noted.
    if (wasNormal)
        HideChildrenForState();
    // A window of 300 x 320 with a title of 20 becomes 300 x 20.
    SetSize(m_normalSize.width, m_titleHeight);
    for (CGUIButton* button :
         {static_cast<CGUIButton*>(m_closeButton.get()), static_cast<CGUIButton*>(m_minButton.get())})
        if (button)
            button->Show(true);
}

void CGUIWindow::SetStateIconic()
{
    // Without a picture there would be nothing to show, so the window goes to normal instead.
    if (!m_iconicSprite)
    {
        SetStateNormal();
        return;
    }
    const bool wasNormal = m_state == GUIWindowState::Normal;
    m_state = GUIWindowState::Iconic;
    if (wasNormal)
        HideChildrenForState();
    // A collapsed window still shows its buttons, so they are hidden and noted here whichever
    // state came before.
    for (CGUIButton* button :
         {static_cast<CGUIButton*>(m_closeButton.get()), static_cast<CGUIButton*>(m_minButton.get())})
        if (button && button->IsVisible())
        {
            m_hiddenByState.emplace_back(button);
            button->Show(false);
        }
    SetSize(m_iconicSprite->GetWidth(), m_iconicSprite->GetHeight());
}

void CGUIWindow::OnDoubleClick(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    const bool onIcon = m_titleIconSprite &&
                        GUIRect{0, 0, m_titleIconSprite->GetWidth(), m_titleIconSprite->GetHeight()}.Contains(x, y);
    // A double click anywhere on an iconic window restores it; in the other states only one on the
    // title icon has an effect here.
    if (m_state == GUIWindowState::Iconic)
    {
        if (!Survives([this] { SetWindowState(GUIWindowState::Normal); }))
            return;
    }
    else if (onIcon && !Survives([this] { SetWindowState(GUIWindowState::Iconic); }))
        return;
    CGUIForm::OnDoubleClick(sender, button, modifier, x, y);
}

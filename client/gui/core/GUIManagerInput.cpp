// How window messages reach forms and edits.

#include "client/engine/graphics/input/InputState.h"
#include "client/gui/core/GUIEditBase.h"
#include "client/gui/core/GUIForm.h"
#include "client/gui/core/GUIHooks.h"
#include "client/gui/core/GUIListBase.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/core/GUIReleaseOffsets.h"
#include "client/gui/core/GUIStaticBase.h"
#include "client/gui/ime/TextInput.h"
#include "common/base/Clock.h"

#include <algorithm>
#include <utility>

namespace
{
struct ButtonMessages
{
    GUIMouseButton button;
    UINT down;
    UINT up;
    UINT doubleClick;
};

/// How long a place that a form left of itself keeps presses from the world: longer than a hand takes to finish a
/// click it began at the form, and than a busy machine takes to show that the form has gone.
constexpr uint32_t kVacatedPlaceMilliseconds = 1500;

constexpr ButtonMessages kButtonMessages[] = {
    {GUIMouseButton::Left, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
    {GUIMouseButton::Right, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
    {GUIMouseButton::Middle, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
};

/// A button, a box, a tab or a field: what a press acts on by itself, and a list's scroll bar, at (x, y) of the screen.
/// The bare body of a form, its pictures, labels and the rows of its lists are left to what the form says in its
/// update.
bool IsControl(const CGUIObject* target, int x, int y)
{
    if (const auto* list = dynamic_cast<const CGUIListBase*>(target))
    {
        const CGUIForm* form = list->GetParentForm();
        const GUIPoint corner = list->GetPositionInForm();
        return form && list->IsOnScrollBar(x - form->GetX() - corner.x, y - form->GetY() - corner.y);
    }
    if (!target || dynamic_cast<const CGUIForm*>(target) || dynamic_cast<const CGUIPanel*>(target) ||
        dynamic_cast<const CGUIStaticBase*>(target) || target->GetKind() == GUIKind::IconLabel)
        return false;
    for (const CGUIPanel* panel = target->GetPanel(); panel; panel = panel->GetPanel())
        if (const auto* list = dynamic_cast<const CGUIListBase*>(panel))
            return target->GetPanel() == list && list->IsScrollPart(target);
    return true;
}

/// The most significant first.
constexpr std::pair<WPARAM, GUIModifier> kMouseModifiers[] = {
    {MK_MBUTTON, GUIModifier::MiddleButton}, {MK_RBUTTON, GUIModifier::RightButton},
    {MK_LBUTTON, GUIModifier::LeftButton},   {MK_CONTROL, GUIModifier::Ctrl},
    {MK_SHIFT, GUIModifier::Shift},
};

bool IsKeyHeld(int key)
{
    return GetKeyState(key) < 0;
}

GUIModifier GetKeyModifier(LPARAM lParam)
{
    if (HIWORD(lParam) & KF_ALTDOWN)
        return GUIModifier::Alt;
    if (IsKeyHeld(VK_CONTROL))
        return GUIModifier::Ctrl;
    return IsKeyHeld(VK_SHIFT) ? GUIModifier::Shift : GUIModifier::None;
}

GUIModifier GetMouseModifier(WPARAM keyFlags)
{
    if (IsKeyHeld(VK_MENU))
        return GUIModifier::Alt;
    for (const auto& [flag, modifier] : kMouseModifiers)
    {
        if (keyFlags & flag)
            return modifier;
    }
    return GUIModifier::None;
}
} // namespace

bool CGUIManager::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_focus && m_focus->HasFocus())
    {
        if (m_focus->HandleImeMessage(window, message, wParam, lParam))
            return FinishEditMessage(message, static_cast<int>(wParam));
    }
    else if (message == WM_IME_STARTCOMPOSITION)
    {
        TextInput().CancelComposition(window);
        return false;
    }

    if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP)
        return HandleSystemKey(message, static_cast<int>(wParam), lParam);
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && HandleMouse(message, wParam, lParam);
}

bool CGUIManager::FinishEditMessage(UINT message, int key)
{
    if (message != WM_KEYDOWN && message != WM_CHAR)
        return true;
    if (message == WM_KEYDOWN && key == VK_TAB)
        FocusNextEdit();
    if (m_focus && (message == WM_KEYDOWN || key != VK_RETURN))
        m_focus->OnKeyDown(m_focus, key, GUIModifier::None);
    // The game sees Return too: it opens and closes the chat line.
    return key != VK_RETURN;
}

bool CGUIManager::HandleSystemKey(UINT message, int key, LPARAM lParam)
{
    // Left to Windows, F10 would enter the menu loop and stop the game.
    if (message == WM_SYSKEYDOWN && key == VK_F10)
        return true;
    if (m_focus && message == WM_SYSKEYDOWN)
        m_focus->OnKeyDown(m_focus, key, GetKeyModifier(lParam));
    else if (m_focus)
        m_focus->OnKeyUp(m_focus, key, GetKeyModifier(lParam));
    return false;
}

bool CGUIManager::HandleMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = LOWORD(lParam);
    const int y = HIWORD(lParam);
    const GUIModifier modifier = GetMouseModifier(wParam);
    if (message == WM_MOUSEMOVE)
        return HitTestMouseMove(modifier, x, y);

    // A fresh press begins a new gesture; the second press of a double click belongs to the first's.
    if (message == WM_LBUTTONDOWN)
        m_clickedRect.reset();
    else if (message == WM_LBUTTONDBLCLK)
    {
        const bool closed = !m_capture && IsInClosedPlace(x, y);
        m_clickedRect.reset();
        if (closed)
            return SwallowPress(GUIMouseButton::Left);
    }
    for (const ButtonMessages& messages : kButtonMessages)
    {
        const auto index = static_cast<size_t>(messages.button);
        if (message == messages.up && std::exchange(m_pressSwallowed[index], false))
        {
            m_pointer = {x, y};
            KeepReleaseFromWorld(messages.button);
            return true;
        }
    }

    // What the world draws over the forms takes its presses and releases: they belong to the world. A control that
    // holds the mouse still gets its release, but the form beneath the overlay gets no click.
    const bool onOverlay = TheGUIHooks().isWorldOverlayAt(x, y);
    if (onOverlay && !m_capture)
    {
        for (const ButtonMessages& messages : kButtonMessages)
        {
            const auto index = static_cast<size_t>(messages.button);
            if (message == messages.down || message == messages.doubleClick)
            {
                m_pressOnForm[index] = false;
                m_unreadPresses[index].push_back({});
            }
            else if (message == messages.up)
                KeepReleaseFromWorld(messages.button);
        }
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
            m_clickTarget = nullptr;
        return false;
    }
    for (const ButtonMessages& messages : kButtonMessages)
    {
        const bool isLeft = messages.button == GUIMouseButton::Left;
        if (message == messages.doubleClick)
            HitTestDoubleClick(messages.button, modifier, x, y);
        if (message == messages.down || message == messages.doubleClick)
            return HitTestMouseDown(messages.button, isLeft ? GUIModifier::None : modifier, x, y);
        if (message == messages.up)
        {
            if (onOverlay || !FormUnder(x, y))
                KeepReleaseFromWorld(messages.button);
            m_pressOnForm[static_cast<size_t>(messages.button)] = false;
            const bool taken = HitTestMouseUp(messages.button, modifier, x, y);
            return isLeft && !onOverlay ? HitTestClick(x, y) : taken;
        }
    }
    return false;
}

template <typename Deliver>
bool CGUIManager::DeliverToForm(int x, int y, Deliver deliver)
{
    CGUIForm* form = m_modal ? m_modal.Get() : m_forms.Find([&](const CGUIForm& other) { return other.IsHit(x, y); });
    if (form && form->GetRect().Contains(x, y))
        deliver(*form, x - form->GetX(), y - form->GetY());
    return form != nullptr;
}

CGUIForm* CGUIManager::FormUnder(int x, int y) const
{
    CGUIForm* form = m_modal ? m_modal.Get() : m_forms.Find([&](const CGUIForm& other) { return other.IsHit(x, y); });
    return form && form->GetRect().Contains(x, y) ? form : nullptr;
}

GUIPoint CGUIManager::InCaptureForm(int x, int y) const
{
    const CGUIForm* form = m_capture->GetParentForm();
    return form ? GUIPoint{x - form->GetX(), y - form->GetY()} : GUIPoint{x, y};
}

bool CGUIManager::HitTestMouseDown(GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    m_pointer = {x, y};
    const auto index = static_cast<size_t>(button);
    UnreadPress& unread = m_unreadPresses[index].emplace_back();
    const auto press = [&](CGUIObject& target, int localX, int localY) {
        unread.taker = target.GetParentForm();
        target.OnMouseDown(&target, button, modifier, localX, localY);
    };
    if (!m_capture && !FormUnder(x, y) && IsInVacatedPlace(x, y))
    {
        // Taken by no one: the settling withholds the press from the world, and its release is kept from it too.
        m_pressOnControl[index] = false;
        unread.taken = m_pressOnForm[index] = true;
        m_controlPointerPending = true;
        if (button == GUIMouseButton::Left)
            m_clickTarget = nullptr;
        return true;
    }
    m_pressOnControl[index] = IsControl(m_capture ? m_capture.Get() : ClickTargetAt(x, y), x, y);
    m_controlPointerPending = m_controlPointerPending || m_pressOnControl[index];
    bool taken = true;
    if (!m_capture)
        taken = DeliverToForm(x, y, press);
    else if (const GUIPoint local = InCaptureForm(x, y); m_capture->IsVisible())
        press(*m_capture, local.x, local.y);
    unread.taken = taken;
    m_pressOnForm[index] = taken;
    if (button == GUIMouseButton::Left)
        m_clickTarget = ClickTargetAt(x, y);
    return taken;
}

void CGUIManager::KeepPressesFromVacatedPlace(const GUIRect& rect)
{
    m_vacatedPlaces.push_back({rect, TickCount()});
}

bool CGUIManager::IsInClosedPlace(int x, int y) const
{
    // The click's form is gone from the screen, whether its click closed it at once or its update did on the next
    // frame, as a message box does with its answer.
    const CGUIForm* form = m_clickedForm.Get();
    return m_clickedRect && m_clickedRect->Contains(x, y) && !(form && form->IsVisible());
}

bool CGUIManager::SwallowPress(GUIMouseButton button)
{
    const auto index = static_cast<size_t>(button);
    m_unreadPresses[index].push_back({.taken = true});
    m_pressOnControl[index] = false;
    m_pressOnForm[index] = m_pressSwallowed[index] = true;
    m_controlPointerPending = true;
    if (button == GUIMouseButton::Left)
        m_clickTarget = nullptr;
    return true;
}

bool CGUIManager::IsInVacatedPlace(int x, int y)
{
    const uint32_t now = TickCount();
    std::erase_if(m_vacatedPlaces,
                  [&](const VacatedPlace& place) { return now - place.since > kVacatedPlaceMilliseconds; });
    return std::ranges::any_of(m_vacatedPlaces, [&](const VacatedPlace& place) { return place.rect.Contains(x, y); });
}

void CGUIManager::KeepReleaseFromWorld(GUIMouseButton button)
{
    // A press that a form took and that is let go over the world, on the ground, on a creature or on the world's menu,
    // clicks nothing there: the release of a drag off a window's body would open a townsman's menu or choose an entry.
    if (!std::exchange(m_pressOnForm[static_cast<size_t>(button)], false))
        return;
    m_controlPointerPending = true;
    CInputState::GetInstance().WithholdRelease(static_cast<MouseButton>(button));
}

CGUIObject* CGUIManager::ClickTargetAt(int x, int y)
{
    CGUIObject* target = nullptr;
    DeliverToForm(x, y, [&](CGUIForm& form, int localX, int localY) { target = form.ClickTargetAt(localX, localY); });
    return target;
}

void CGUIManager::SettlePresses()
{
    CInputState& input = CInputState::GetInstance();
    const POINT cursor = input.GetCursorPosition();
    // A control may fold or move its form in the middle of the click, so that the form's update no longer finds the
    // pointer over it: a quick click on the chat's fold button would walk the character too.
    m_pointerHeldFromWorld = std::exchange(m_controlPointerPending, false);
    for (const ButtonMessages& messages : kButtonMessages)
    {
        const auto index = static_cast<size_t>(messages.button);
        const auto button = static_cast<MouseButton>(index);
        std::deque<UnreadPress>& presses = m_unreadPresses[index];
        if (!presses.empty() && input.IsButtonDown(button) && !input.WasButtonDown(button))
        {
            const UnreadPress press = presses.front();
            presses.pop_front();
            // The world reads the middle button only to turn the view, which pins the pointer: a form that took the
            // press would be dragged after the pinned pointer while the view turned.
            const CGUIForm* taker = press.taker;
            if (press.taken && (!taker || !taker->IsVisible() || !taker->IsHit(cursor.x, cursor.y) ||
                                messages.button == GUIMouseButton::Middle))
                input.WithholdPress(button);
        }
        // A press that no frame reads now or later is over.
        if (!input.IsPressToCome(button))
            presses.clear();
    }
}

bool CGUIManager::HitTestMouseMove(GUIModifier modifier, int x, int y)
{
    m_pointer = {x, y};
    if (m_capture)
    {
        if (const GUIPoint local = InCaptureForm(x, y); m_capture->IsVisible())
            m_capture->OnMouseMove(m_capture, modifier, local.x, local.y);
        return true;
    }
    // A form that the pointer has left hears of it, or its controls would go on being drawn as pointed at.
    if (CGUIForm* under = FormUnder(x, y); m_pointed.Get() != under)
        if (CGUIForm* left = std::exchange(m_pointed, under).Get())
            left->OnMouseLeave(left);
    return DeliverToForm(x, y, [&](CGUIForm& form, int localX, int localY) {
        if (!m_modal)
            PointTooltipAt(form);
        form.OnMouseMove(&form, modifier, localX, localY);
    });
}

bool CGUIManager::HitTestMouseUp(GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    m_pointer = {x, y};
    if (std::exchange(m_pressOnControl[static_cast<size_t>(button)], false))
        m_controlPointerPending = true;
    const GUIRef<CGUIObject> holder = m_capture;
    if (!holder)
    {
        return DeliverToForm(x, y, [&](CGUIForm& form, int localX, int localY) {
            form.OnMouseUp(&form, button, modifier, localX, localY);
        });
    }

    const GUIPoint local = InCaptureForm(x, y);
    const int frameType = holder->GetParentForm() ? holder->GetParentForm()->GetFrameType() : 0;
    const bool shifted = frameType == kUntitledPagedFrame || frameType == kTitledPagedFrame;
    holder->OnMouseUp(holder, button, modifier, local.x, local.y - (shifted ? kTabStripTop : 0));

    // An object that was disabled or hidden while pressed ignores the release, and would keep the mouse for good.
    if (holder && holder.Get() == m_capture.Get() && !(holder->IsVisible() && holder->IsEnabled()))
    {
        holder->SetPressed(false);
        ReleaseCapture();
    }
    return true;
}

bool CGUIManager::HitTestClick(int x, int y)
{
    // What is released on clicks only when the press was on it too: the end of a drag, or of a press that slid off a
    // button, clicks nothing that it ends over.
    const GUIRef<CGUIObject> pressed = std::exchange(m_clickTarget, nullptr);
    const bool clicks = pressed && ClickTargetAt(x, y) == pressed.Get();
    return DeliverToForm(x, y, [&](CGUIForm& form, int localX, int localY) {
        if (!clicks)
            return;
        m_clickedForm = &form;
        m_clickedRect = form.GetCoveredRect();
        form.OnClick(&form, localX, localY);
    });
}

bool CGUIManager::HitTestDoubleClick(GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    return DeliverToForm(x, y, [&](CGUIForm& form, int localX, int localY) {
        form.OnDoubleClick(&form, button, modifier, localX, localY);
    });
}

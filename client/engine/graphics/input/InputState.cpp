#include "client/engine/graphics/input/InputState.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"

#include <algorithm>

namespace
{
struct ButtonCodes
{
    BYTE key;
    UINT downMessage;
    UINT doubleClickMessage;
    UINT upMessage;
};

/// In the order of `MouseButton`.
constexpr ButtonCodes kButtonCodes[] = {
    {VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP},
    {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONUP},
    {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONDBLCLK, WM_MBUTTONUP},
};

POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
}

const std::bitset<256> kButtonKeys = [] {
    std::bitset<256> keys;
    for (const ButtonCodes& codes : kButtonCodes)
        keys.set(codes.key);
    return keys;
}();

/// The keys that save the window's picture: they are the window's, not the pointer's, and read wherever it is.
const std::bitset<256> kPointerFreeKeys = [] {
    std::bitset<256> keys;
    keys.set(VK_SNAPSHOT);
    keys.set(VK_SHIFT);
    return keys;
}();

/// The keys that the game window reads whichever window takes their messages: the chat line open for typing takes
/// every key, and a quick Print Screen would save nothing, a quick F12 hide nothing.
const std::bitset<256> kWindowKeys = [] {
    std::bitset<256> keys = kPointerFreeKeys;
    keys.set(VK_F12);
    return keys;
}();

bool IsBetween(int value, int low, int high)
{
    return static_cast<uint16_t>(low) <= static_cast<uint16_t>(value) &&
           static_cast<uint16_t>(value) <= static_cast<uint16_t>(high);
}
} // namespace

CInputState& CInputState::GetInstance()
{
    static CInputState state;
    return state;
}

void CInputState::OnMouseMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_MOUSEWHEEL)
        m_wheelNotchesPending = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
    for (size_t i = 0; i < m_buttons.size(); ++i)
    {
        if (message == kButtonCodes[i].doubleClickMessage)
            m_buttons[i].doubleClickPending = true;
    }
}

void CInputState::OnTakenMessage(UINT message, WPARAM wParam)
{
    const size_t key = wParam & 0xFF;
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && !kWindowKeys[key])
        m_takenPresses.set(key);
}

void CInputState::OnInputMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Bit 30 of a key-down message: the key was down before it, so the message is a repeat.
    constexpr LPARAM kWasDown = LPARAM{1} << 30;
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && (lParam & kWasDown) == 0)
    {
        const size_t key = wParam & 0xFF;
        if (m_pressMessages[key])
            m_secondPressMessages.set(key);
        m_pressMessages.set(key);
        // Only the used press's own key-down, which a frame may read before it comes, belongs to the used press; any
        // other is a press of its own, which may come before a frame has seen the key let go.
        if (!m_usedPressDownToCome[key])
            m_forgottenKeys.reset(key);
        m_usedPressDownToCome.reset(key);
        m_downsSinceUpdate.set(key);
        if (m_upsUnread[key])
            m_pressedAfterRelease.set(key);
        m_upsUnread.reset(key);
    }
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
        m_downByMessages.set(wParam & 0xFF);
    if (message == WM_KEYUP || message == WM_SYSKEYUP)
    {
        m_downByMessages.reset(wParam & 0xFF);
        m_usedPressDownToCome.reset(wParam & 0xFF);
        m_upsUnread.set(wParam & 0xFF);
    }
    for (size_t i = 0; i < m_buttons.size(); ++i)
    {
        if (message == kButtonCodes[i].upMessage && !m_releasePoints[i])
            m_releasePoints[i] = PointOf(lParam);
        if (message != kButtonCodes[i].downMessage && message != kButtonCodes[i].doubleClickMessage)
            continue;
        if (!m_pressPoints[i])
            m_pressPoints[i] = PointOf(lParam);
        // Both presses of a double click may come before the next update, as a key's two presses may.
        const size_t key = kButtonCodes[i].key;
        if (m_pressMessages[key])
            m_secondPressMessages.set(key);
        m_pressMessages.set(key);
    }
    bool shift = false;
    switch (message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // The thread's key state is the one of the message being handled, not of the moment the frame looks.
        shift = GetKeyState(VK_SHIFT) < 0;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        shift = (wParam & MK_SHIFT) != 0;
        break;
    default:
        return;
    }
    if (shift)
        m_heldAtMessages.set(VK_SHIFT);
}

bool CInputState::IsPressToCome(MouseButton button) const
{
    const size_t key = kButtonCodes[static_cast<size_t>(button)].key;
    return m_pressedTwice[key] || m_carriedPresses[key];
}

bool CInputState::HasUnreadClick() const
{
    const auto set = [](const std::optional<POINT>& point) { return point.has_value(); };
    return std::ranges::any_of(m_pressPoints, set) || std::ranges::any_of(m_releasePoints, set);
}

InputSample CInputState::SampleSystem() const
{
    InputSample sample;
    sample.fromSystem = true;
    GetCursorPos(&sample.screenCursor);
    sample.clientCursor = sample.screenCursor;
    ScreenToClient(m_mainWindow, &sample.clientCursor);

    const HWND focus = GetFocus();
    sample.hasFocus = !m_mainWindow || !m_textInputWindow || focus == m_mainWindow || focus == m_textInputWindow;

    for (size_t key = 0; key < sample.keys.size(); ++key)
    {
        const SHORT state = GetAsyncKeyState(static_cast<int>(key));
        sample.keys[key] = HIBYTE(state) != 0;
        sample.pressed[key] = (state & 1) != 0;
    }
    return sample;
}

void CInputState::Update()
{
    Update(m_sampleSource ? m_sampleSource() : SampleSystem());
}

void CInputState::Update(const InputSample& sample)
{
    m_downsBeforeUpdate = std::exchange(m_downsSinceUpdate, {});
    // A key-up that went to another window leaves no key down by its messages.
    m_downByMessages &= sample.keys;
    const POINT previous = std::exchange(m_screenCursor, sample.screenCursor);
    const POINT movedBefore = std::exchange(m_movementBeforeMove, {});
    const bool movementForgotten = std::exchange(m_movementForgotten, false);
    m_cursorFromSystem = sample.fromSystem;
    m_clientCursor = sample.clientCursor;
    const auto pressPoints = std::exchange(m_pressPoints, {});
    // Whether the cursor stands where the program put it or where a press of this frame was made.
    bool cursorSettled = std::exchange(m_cursorPlaced, false);
    for (size_t i = 0; i < m_buttons.size() && !cursorSettled; ++i)
    {
        const size_t key = kButtonCodes[i].key;
        if (pressPoints[i] && !m_buttons[i].down && (sample.pressed[key] || sample.keys[key]))
        {
            m_clientCursor = *pressPoints[i];
            cursorSettled = true;
        }
    }
    m_active = sample.hasFocus &&
               IsMouseInRect(0, 0, BaseGraphicsLayer::GetScreenWidth(), BaseGraphicsLayer::GetScreenHeight());
    if (!m_active)
    {
        // A press carried over from before belongs to a frame that the player no longer sees; but the picture's keys
        // go on while the window holds the keyboard.
        const std::bitset<256> read = sample.hasFocus ? kPointerFreeKeys : std::bitset<256>{};
        m_carriedPresses &= read;
        m_takenPresses &= read;
        m_pressMessages &= read;
        m_secondPressMessages &= read;
        m_pressedTwice &= read;
        UpdateKeys(sample, read);
        return Reset();
    }

    m_movement = movementForgotten ? POINT{}
                                   : POINT{previous.x - m_screenCursor.x + movedBefore.x,
                                           previous.y - m_screenCursor.y + movedBefore.y};
    UpdateKeys(sample, std::bitset<256>{}.set());
    for (size_t i = 0; i < m_buttons.size(); ++i)
    {
        Button& button = m_buttons[i];
        button.wasDown = std::exchange(button.down, IsKeyDown(kButtonCodes[i].key));
        if (button.releaseWithheld && !button.down)
            button.wasDown = button.releaseWithheld = false;
        // A double click whose first press this update reads waits for its second, which the next updates read.
        const size_t key = kButtonCodes[i].key;
        const bool secondPressToCome = m_pressedTwice[key] || m_carriedPresses[key];
        button.doubleClick = button.doubleClickPending && !secondPressToCome;
        button.doubleClickPending = button.doubleClickPending && secondPressToCome;
        if (button.down && !button.wasDown)
            button.keysAtPress = m_keys;
        button.movementSincePress = {};
        if (button.down && !button.wasDown && pressPoints[i])
            button.movementSincePress = {pressPoints[i]->x - sample.clientCursor.x,
                                         pressPoints[i]->y - sample.clientCursor.y};
    }
    // A button read as up has used its release point, or had none to use: one that reads as down only by a tap waits
    // for the next frame, which reads the tap's release.
    for (size_t i = 0; i < m_buttons.size(); ++i)
    {
        if (m_buttons[i].down)
            continue;
        const std::optional<POINT> releasePoint = std::exchange(m_releasePoints[i], std::nullopt);
        if (releasePoint && m_buttons[i].IsReleased() && !cursorSettled)
        {
            m_clientCursor = *releasePoint;
            cursorSettled = true;
        }
    }
    m_wheelNotches = std::exchange(m_wheelNotchesPending, 0);
}

void CInputState::UpdateKeys(const InputSample& sample, const std::bitset<256>& read)
{
    // A key that was up in the last frame and went down since counts as down now, even when it is up again; one held
    // through the last frame reads as it is, so that its release is not put off by its repeats. A key that read as down
    // only by such a tap and was pressed again since reads as up now and goes down in the next frame, so that neither
    // press is lost; so does a key that was pressed twice before the last frame read it.
    const auto within = [&read](std::bitset<256>& keys, const std::bitset<256>& now) {
        keys = (keys & ~read) | (now & read);
    };
    const std::bitset<256> pressed = sample.pressed & ~m_takenPresses & read;
    m_takenPresses &= ~read;
    // A button, which does not repeat, went down again since it was forgotten: that press is a new one.
    m_forgottenKeys &= ~(pressed & kButtonKeys);
    // A key read as down in the last frame, let go and pressed again since, is pressed anew as well: its release and
    // its new press both fell between the two frames.
    const std::bitset<256> relet = m_pressedAfterRelease & m_keys & ~m_takenPresses & read;
    m_pressedAfterRelease &= ~read;
    const std::bitset<256> again = (pressed & m_tappedKeys) | (m_pressedTwice & read) | relet;
    within(m_pressedTwice, pressed & m_secondPressMessages & ~m_keys);
    m_pressMessages &= ~read;
    m_secondPressMessages &= ~read;
    const std::bitset<256> fresh = (pressed | (m_carriedPresses & read)) & ~m_keys;
    within(m_carriedPresses, again);
    within(m_lastKeys, m_keys);
    within(m_keys, (sample.keys | fresh) & ~again & ~m_forgottenKeys);
    // A modifier held as a key or a button went down counts in this frame, also when it was already down in the last
    // one and has been let go since.
    within(m_keys, m_keys | (m_heldAtMessages & ~m_forgottenKeys));
    m_heldAtMessages &= ~read;
    within(m_tappedKeys, m_keys & ~sample.keys);
    // A release that a frame has read as the key up is over; one that came while the key still read as down waits for
    // the press after it.
    m_upsUnread &= ~(read & ~m_keys);
    // A release ends a forgotten press also while the keys are not read: the windows take the next press from its
    // message at once, wherever the pointer rests, and must not take it for the used one.
    m_forgottenKeys &= sample.keys;
}

void CInputState::Reset()
{
    m_buttons = {};
    m_releasePoints = {};
    m_movement = {};
    m_wheelNotches = 0;
    m_wheelNotchesPending = 0;
    ShowSystemCursor(true);
}

void CInputState::ForgetKey(BYTE key)
{
    m_keys[key] = false;
    m_lastKeys[key] = false;
    m_forgottenKeys[key] = true;
    // The system may show a frame the key down before the window gets the press's key-down message.
    m_usedPressDownToCome[key] = !m_downByMessages[key] && !m_downsBeforeUpdate[key] && !m_downsSinceUpdate[key];
}

void CInputState::WithholdPress(MouseButton button)
{
    Button& state = m_buttons[static_cast<size_t>(button)];
    if (!state.down || state.wasDown)
        return;
    state.doubleClick = false;
    state.movementSincePress = {};
    const BYTE key = kButtonCodes[static_cast<size_t>(button)].key;
    m_keys[key] = false;
    m_tappedKeys[key] = false;
    m_forgottenKeys[key] = true;
    state.down = false;
}

void CInputState::WithholdRelease(MouseButton button)
{
    Button& state = m_buttons[static_cast<size_t>(button)];
    if (state.IsReleased())
        state.wasDown = false;
    else if (state.down)
        state.releaseWithheld = true;
}

bool CInputState::IsMouseInRect(int left, int top, int right, int bottom) const
{
    return IsBetween(m_clientCursor.x, left, right) && IsBetween(m_clientCursor.y, top, bottom);
}

void CInputState::SetCursorPosition(int x, int y)
{
    if (m_cursorFromSystem)
    {
        POINT now{};
        GetCursorPos(&now);
        m_movementBeforeMove.x += m_screenCursor.x - now.x;
        m_movementBeforeMove.y += m_screenCursor.y - now.y;
    }
    m_clientCursor = {x, y};
    m_cursorPlaced = true;
    // From the client area's corner, not the window's: in a window with a caption the two differ, and the pointer
    // would rest that far above the point that was asked for.
    POINT screen{x, y};
    ClientToScreen(m_mainWindow, &screen);
    SetCursorPos(screen.x, screen.y);
    GetCursorPos(&m_screenCursor);
}

void CInputState::ShowSystemCursor(bool visible)
{
    while ((m_cursorDisplayCount >= 0) != visible)
        m_cursorDisplayCount = ShowCursor(visible);
}

#pragma once

#include "common/platform/Win32.h"

#include <array>
#include <bitset>
#include <functional>
#include <optional>

enum class MouseButton
{
    Left,
    Right,
    Middle,
};

/// What the system reports about keyboard and mouse at one moment.
struct InputSample
{
    POINT screenCursor{};
    POINT clientCursor{};
    bool hasFocus = true;
    std::bitset<256> keys; ///< By virtual-key code; the mouse buttons are among them.
    /// Went down since the system was last asked, whether or not still down now.
    std::bitset<256> pressed;
    /// The cursor is the system's, which goes on moving after the sample was taken.
    bool fromSystem = false;
};

/// Keyboard and mouse, sampled once per frame so that every reader in that frame sees the same thing.
///
/// A key or button that went down and came up again between two samples reads as down for one frame, so that a short
/// tap is not lost on a slow frame; a key only unless a window took its press. A key or button pressed twice between
/// two samples reads as down, up, and down again, so that the second press is not lost either; a double click so made
/// reads as a press and then as the double click, with its second press. A key held in one sample, let go and pressed
/// again before the next, reads as up and then down again, so that its new press is not taken for the old one held
/// on. A button's press reads so even then:
/// the window that took it reads it too, and it is that window's business (`WithholdPress`) to keep it from the world.
///
/// The cursor is where the system reports it at the sample, but in the frame where a button goes down it is where that
/// press was made, and in a frame where a button comes up and none goes down, where it was let go: on a slow frame the
/// pointer may have moved on before the sample, and the click, or the drop, belongs to what lay under it. Not while the
/// program places the pointer itself, which then stands where it was put.
///
/// While the cursor is outside the client area or the focus is elsewhere, the state is inactive: the mouse reads as
/// idle and the keys stay as they last were, but for Print Screen and Shift, which save the window's picture and are
/// read as long as the window holds the keyboard, wherever the cursor is.
class CInputState
{
public:
    /// The program's one input state.
    static CInputState& GetInstance();

    void SetMainWindow(HWND window) { m_mainWindow = window; }

    /// The one other window that may hold the keyboard focus. The focus is tested only once both are set.
    void SetTextInputWindow(HWND window) { m_textInputWindow = window; }

    /// Notes double clicks and the wheel for the next update.
    void OnMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    /// Notes a key press that a window has taken, so that the next update does not hand it to the world as well when
    /// it was over before the update looked; but for Print Screen and Shift, which save the window's picture, and F12,
    /// which hides its windows.
    void OnTakenMessage(UINT message, WPARAM wParam);
    /// Notes whether Shift is held as a key or a button goes down or a key comes up, before any window takes the
    /// message: the next update reads Shift as down although it was let go before the update looked, so that a Shift
    /// click or Shift with Print Screen is the one that was made, however soon Shift is let go after it. Notes too
    /// each key or button that goes down a second time (not by its repeats) before the next update, where each
    /// button first went down since it, and where each first came up since an update last read it as up.
    void OnInputMessage(UINT message, WPARAM wParam, LPARAM lParam);

    /// Where `Update()` takes a frame's sample from; empty for the system.
    using SampleSource = std::function<InputSample()>;
    void SetSampleSource(SampleSource source) { m_sampleSource = std::move(source); }
    /// What the system reports now.
    InputSample SampleSystem() const;

    /// Starts a frame with the sample of the source, or with the given sample.
    void Update();
    void Update(const InputSample& sample);

    /// Makes the mouse idle and the system cursor visible.
    void Reset();

    bool IsActive() const { return m_active; }

    /// In client pixels.
    POINT GetCursorPosition() const { return m_clientCursor; }
    /// Positive to the left and upwards.
    POINT GetCursorMovement() const { return m_movement; }
    int GetWheelNotches() const { return m_wheelNotches; }
    /// In the frame where the button goes down by a message: how far the pointer moved from where the press was made to
    /// this frame's sample, as `GetCursorMovement` counts it. A drag begun at once moves before a slow frame reads its
    /// press; those moves are the drag's, and the press's frame's movement also holds the moves made before it. Zero
    /// in any other frame.
    POINT GetMovementSincePress(MouseButton button) const { return GetButton(button).movementSincePress; }
    /// What the pointer moves from the last update to the next one is no movement of the next frame: the frames in
    /// between showed the player no view to aim it at, as when a load holds them up or its picture covers the world.
    void ForgetMovement() { m_movementForgotten = true; }

    /// Edges included. Everything is compared as unsigned 16-bit numbers.
    bool IsMouseInRect(int left, int top, int right, int bottom) const;

    /// Moves the system cursor to that client position of the main window, and takes it as the client position. What
    /// the system cursor moved since the frame's sample counts as movement in the next frame: the move would lose it.
    void SetCursorPosition(int x, int y);
    void ShowSystemCursor(bool visible);

    /// A button went down or came up by a message that no update has read yet: a click that the frames have still to
    /// act on.
    bool HasUnreadClick() const;

    bool IsButtonDown(MouseButton button) const { return GetButton(button).down; }
    bool WasButtonDown(MouseButton button) const { return GetButton(button).wasDown; }
    bool IsDoubleClick(MouseButton button) const { return GetButton(button).doubleClick; }
    /// Whether the key was down in the frame where the button last went down: a click's Shift is the one held as it
    /// began, however soon it is let go before the button.
    bool WasKeyDownAtPress(MouseButton button, BYTE key) const { return GetButton(button).keysAtPress[key]; }

    /// The button went down in this frame, and not as the second half of a double click.
    bool IsLButtonPressed() const { return GetButton(MouseButton::Left).IsPressed(); }
    bool IsRButtonPressed() const { return GetButton(MouseButton::Right).IsPressed(); }
    bool IsMButtonPressed() const { return GetButton(MouseButton::Middle).IsPressed(); }

    /// The button was pressed a second time before the last update, which read the first press; a later update reads
    /// the second.
    bool IsPressToCome(MouseButton button) const;

    /// The button went up in this frame.
    bool IsLButtonEdge() const { return GetButton(MouseButton::Left).IsReleased(); }
    bool IsRButtonEdge() const { return GetButton(MouseButton::Right).IsReleased(); }
    bool IsMButtonEdge() const { return GetButton(MouseButton::Middle).IsReleased(); }

    /// By virtual-key code.
    bool IsKeyDown(BYTE key) const { return m_keys[key]; }
    bool WasKeyDown(BYTE key) const { return m_lastKeys[key]; }
    bool IsKeyDownEdge(BYTE key) const { return IsKeyDown(key) && !WasKeyDown(key); }
    bool IsKeyUpEdge(BYTE key) const { return !IsKeyDown(key) && WasKeyDown(key); }
    /// Clears the key in this frame and the last, and reads it as up until it is released or pressed anew, so that a
    /// press that has been used is not seen again.
    void ForgetKey(BYTE key);
    /// The key's press was forgotten, and the key has been seen neither released nor pressed anew since. A key-down
    /// message that is not a repeat ends it, but for the used press's own, when the frame that used it read the key
    /// before that message came.
    bool IsKeyForgotten(BYTE key) const { return m_forgottenKeys[key]; }
    /// A press of the button in this frame, the second of a double click too, reads as none, and the button as up
    /// until it is released: the press belonged to what is no longer there to take it, or to a window.
    void WithholdPress(MouseButton button);
    /// The button's release in this frame, or its next one while it is down, reads as none: the click was taken by
    /// what it was meant for, and nothing under that may take its end as a click of its own.
    void WithholdRelease(MouseButton button);

private:
    /// Takes the sample's state of the keys that are read, and leaves the others as they are.
    void UpdateKeys(const InputSample& sample, const std::bitset<256>& read);

    struct Button
    {
        bool down = false;
        bool wasDown = false;
        bool doubleClick = false;
        bool doubleClickPending = false;
        bool releaseWithheld = false;
        std::bitset<256> keysAtPress;
        POINT movementSincePress{};

        bool IsPressed() const { return down && !wasDown && !doubleClick; }
        bool IsReleased() const { return !down && wasDown; }
    };

    const Button& GetButton(MouseButton button) const { return m_buttons[static_cast<size_t>(button)]; }

    HWND m_mainWindow = nullptr;
    HWND m_textInputWindow = nullptr;
    SampleSource m_sampleSource;
    bool m_active = false;

    POINT m_screenCursor{};
    POINT m_clientCursor{};
    POINT m_movement{};
    bool m_cursorFromSystem = false;
    /// Moved after the sample and before the cursor was put elsewhere; added to the next frame's movement.
    POINT m_movementBeforeMove{};
    /// The program put the cursor somewhere since the last update.
    bool m_cursorPlaced = false;
    bool m_movementForgotten = false;
    /// In client pixels, by `MouseButton`: where the button first went down by a message since the last update.
    std::array<std::optional<POINT>, 3> m_pressPoints;
    /// In client pixels, by `MouseButton`: where the button first came up by a message since an update last read it as
    /// up.
    std::array<std::optional<POINT>, 3> m_releasePoints;
    int m_cursorDisplayCount = 0;

    std::array<Button, 3> m_buttons;
    int m_wheelNotches = 0;
    int m_wheelNotchesPending = 0;

    std::bitset<256> m_keys;
    std::bitset<256> m_lastKeys;
    std::bitset<256> m_forgottenKeys;
    /// Forgotten before the press's key-down message came, which is still to come.
    std::bitset<256> m_usedPressDownToCome;
    /// Down by their messages: a key-down came, and no key-up since.
    std::bitset<256> m_downByMessages;
    /// Went down by a message, repeats not counted, since the last update; and between the update before and it.
    std::bitset<256> m_downsSinceUpdate;
    std::bitset<256> m_downsBeforeUpdate;
    /// Read as down in the last frame only because they were tapped since the one before.
    std::bitset<256> m_tappedKeys;
    /// Pressed again right after such a tap: they go down in the next frame.
    std::bitset<256> m_carriedPresses;
    /// Pressed since the last update, where a window took the press.
    std::bitset<256> m_takenPresses;
    /// Held as a key or a button message came since the last update.
    std::bitset<256> m_heldAtMessages;
    /// Went down by a message since the last update, repeats not counted; and went down so a second time.
    std::bitset<256> m_pressMessages;
    std::bitset<256> m_secondPressMessages;
    /// Pressed twice before the last update, which read the first press: the next reads the key as up, and the one
    /// after as down again.
    std::bitset<256> m_pressedTwice;
    /// Came up by a message that no update has yet read as the key up.
    std::bitset<256> m_upsUnread;
    /// Went down by a message after such a key-up: pressed anew, although an update may still read it as held.
    std::bitset<256> m_pressedAfterRelease;
};

#pragma once

// What the message boxes need of the game state, the game process and the in-game windows, which lie above the GUI.
// Each of those fills in its own hook; until then it does nothing.

#include <functional>

struct MessageBoxHooks
{
    /// A new box closes the character popup menu. The game state installs this and the two below.
    std::function<void()> closePopupMenu = [] {};
    /// Whether the windows are hidden for an NPC dialogue.
    std::function<bool()> isInterfaceHidden = [] { return false; };
    /// Ends the NPC dialogue's hiding: clears the flag, shows the in-game windows and the completion effect.
    std::function<void()> showInterface = [] {};
    /// A question with OK and Cancel holds back the world's input, unless that is already held back otherwise.
    std::function<void()> blockWorldInput = [] {};
    /// Forgets the three questions that wait for an answer, when every box is removed.
    std::function<void()> clearPendingQuestions = [] {};
    /// Hands the keyboard back to the first visible in-game window with an input field, or lets the chat give it up.
    std::function<void()> restoreInputFocus = [] {};
};

inline MessageBoxHooks& TheMessageBoxHooks()
{
    static MessageBoxHooks hooks;
    return hooks;
}

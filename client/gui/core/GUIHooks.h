#pragma once

// What the cores need from the layers above them. Each of those fills in its own hook; until then it does nothing.

#include "client/gui/tooltip/Tooltip.h"

#include <functional>
#include <string_view>

struct GUIHooks
{
    std::function<void()> playClickSound = [] {};
    /// An item or skill slot shows its own tooltip, which hides those of forms and controls.
    std::function<bool()> isSlotTooltipShown = [] { return HoveredSlotTooltip() != nullptr; };
    /// This and showNotice are the message-box manager's, from its LoadSkin on.
    std::function<bool()> isMessageBoxOpen = [] { return false; };
    /// Shows a text of the text table in a box that closes by itself.
    std::function<void(int textNumber)> showNotice = [](int) {};
    /// In pixels, in the interface font.
    std::function<int(std::string_view text)> textWidth = [](std::string_view) { return 0; };
    std::function<int(std::string_view text)> textHeight = [](std::string_view) { return 0; };
    /// Whether something that the world draws over every form, the character popup menu, lies at that point of the
    /// screen. The game state installs this; a press or release there is not a form's.
    std::function<bool(int x, int y)> isWorldOverlayAt = [](int, int) { return false; };
};

inline GUIHooks& TheGUIHooks()
{
    static GUIHooks hooks;
    return hooks;
}

#pragma once

#include "client/gui/window/GUIWindow.h"
#include "tests/support/gui/GUITest.h"

#include <initializer_list>

namespace test
{
/// The GUI on an 800 x 600 screen, with the player's input and the in-game scene's update of the windows.
class HudTest : public GUITest
{
protected:
    HudTest() : HudTest(800, 600) {}
    /// The GUI on a screen of that size.
    HudTest(int width, int height);
    ~HudTest() override;

    /// One frame of input: the cursor at (x, y) and these keys held, mouse buttons among them.
    void SampleInput(int x, int y, std::initializer_list<int> keys = {});
    struct Reported
    {
        bool handled = false;
        bool over = false;
    };
    /// One update of the GUI's windows, as the in-game scene runs it.
    Reported UpdateWindows();
};
} // namespace test

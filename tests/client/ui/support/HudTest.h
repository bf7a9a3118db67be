#pragma once

#include "client/gui/window/GUIWindow.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/gui/GUIDriver.h"

#include <initializer_list>
#include <string_view>

namespace test
{
/// The real device, the font library, the sample sheets and text table, and the GUI behind a window that takes the
/// player's messages, on an 800 x 600 screen. A text number without a text fails the test.
class HudTest : public GraphicsTest
{
protected:
    static constexpr uint32_t kCanvas = 0xFF204060;

    HudTest();
    ~HudTest() override;

    /// A frame of the GUI over the canvas colour.
    Image DrawGUI();
    /// Saves the frame as build/captures/<name>.png too.
    Image CaptureGUI(std::string_view name);
    /// One frame of input: the cursor at (x, y) and these keys held, mouse buttons among them.
    void SampleInput(int x, int y, std::initializer_list<int> keys = {});
    struct Reported
    {
        bool handled = false;
        bool over = false;
    };
    /// One update of the GUI's windows, as the in-game scene runs it.
    Reported UpdateWindows();

    CGUIDriver gui;
};

/// The smallest rectangle that holds every pixel of `image` inside `area` that is not `background`; empty if none.
GUIRect FindDrawn(const Image& image, const GUIRect& area, uint32_t background);
} // namespace test

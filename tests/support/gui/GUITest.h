#pragma once

#include "client/gui/core/GUITypes.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/gui/GUIDriver.h"
#include "tests/support/gui/SampleTexts.h"

#include <functional>
#include <string_view>

namespace test
{
/// The real device, the font library, the sample sheets and text table, and the GUI behind a window that takes the
/// player's messages. A text number without a text fails the test.
class GUITest : public GraphicsTest
{
protected:
    static constexpr uint32_t kCanvas = 0xFF204060;

    /// The GUI's screen is 800 x 600 whatever the device's size.
    GUITest(int width, int height);
    ~GUITest() override;

    /// A frame of the GUI over the canvas colour, or over another backdrop; `after` draws what the frame draws after
    /// the windows.
    Image DrawGUI(uint32_t backdrop = kCanvas, const std::function<void()>& after = {});
    /// Saves the frame as build/captures/<name>.png too.
    Image CaptureGUI(std::string_view name);

private:
    /// Before the GUI, so that it ends after it: the windows' texts give their textures back to it.
    CSampleTexts m_texts;

protected:
    CGUIDriver gui;

private:
    int m_width;
    int m_height;
};

/// The smallest rectangle that holds every pixel of `image` inside `area` that is not `background`; empty if none.
GUIRect FindDrawn(const Image& image, const GUIRect& area, uint32_t background);
} // namespace test

/*
 * Draws the GUI over a flat backdrop and finds which pixels differ from it. Construction fails the
 * test if the sample texts are not ready, and installs a handler that turns a missing text into a
 * failure until destruction removes it. CaptureGUI saves what DrawGUI renders; FindDrawn works on
 * any image.
 */
#include "tests/support/gui/GUITest.h"

#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/text/TextTable.h"
#include "tests/support/graphics/Pixels.h"

namespace test
{
GUITest::GUITest(int width, int height)
    : GraphicsTest({.width = width, .height = height}), m_width(width), m_height(height)
{
    EXPECT_TRUE(m_texts.Ready());
    SetMissingTextHandler([](int number) { ADD_FAILURE() << "text " << number << " has no text"; });
}

GUITest::~GUITest()
{
    SetMissingTextHandler(nullptr);
}

Image GUITest::DrawGUI(uint32_t backdrop, const std::function<void()>& after)
{
    return RenderFrame([&] {
        SetRenderStates(Device(), {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}, {D3DRS_ZENABLE, FALSE}});
        CGUIRectFiller::FillRect(0, 0, m_width, m_height, 255, PackSpriteColour(255, backdrop) & 0xFFFFFF);
        CGUIManager::GetInstance()->Render();
        if (after)
            after();
    });
}

Image GUITest::CaptureGUI(std::string_view name)
{
    Image frame = DrawGUI();
    SavePng(name, frame);
    return frame;
}

GUIRect FindDrawn(const Image& image, const GUIRect& area, uint32_t background)
{
    // Starts inside out, so the first differing pixel sets all four edges. Right and bottom are
    // inclusive: a lone pixel at (5, 7) gives 5, 7, 5, 7.
    GUIRect found{area.right, area.bottom, area.left - 1, area.top - 1};
    for (int y = area.top; y < area.bottom; ++y)
    {
        for (int x = area.left; x < area.right; ++x)
        {
            if (ColorDifference(image.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)), background) <= 8)
                continue;
            found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x),
                     std::max(found.bottom, y)};
        }
    }
    // Still inside out means that no pixel differed.
    return found.left > found.right ? GUIRect{} : found;
}
} // namespace test

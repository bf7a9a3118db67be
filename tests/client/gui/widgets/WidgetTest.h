#pragma once

#include "client/gui/sprite/GUISprite.h"
#include "tests/support/gui/GUITest.h"

namespace test
{
/// The GUI on a device of 400 x 300 unless the test asks for another size.
class WidgetTest : public GUITest
{
protected:
    explicit WidgetTest(int width = 400, int height = 300) : GUITest(width, height) {}
};

/// A solid sprite of the registry.
CGUISprite* SolidSprite(int width, int height, uint32_t colour);
} // namespace test

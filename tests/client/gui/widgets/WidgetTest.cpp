/*
 * Takes solid-colour sprites for the widget tests from the GUI's shared sprite registry.
 */
#include "tests/client/gui/widgets/WidgetTest.h"

#include "client/gui/sprite/GUISpriteRegistry.h"

namespace test
{
CGUISprite* SolidSprite(int width, int height, uint32_t colour)
{
    return GetSpriteRegistry().CreateSolidSprite(width, height, colour);
}
} // namespace test

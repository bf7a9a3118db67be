#include "tests/client/ui/support/HudTest.h"

#include "client/engine/graphics/input/InputState.h"
#include "client/gui/core/GUIManager.h"

namespace test
{
void HudTest::SampleInput(int x, int y, std::initializer_list<int> keys)
{
    InputSample sample;
    sample.clientCursor = {x, y};
    sample.screenCursor = {x, y};
    for (const int key : keys)
        sample.keys.set(static_cast<size_t>(key));
    CInputState::GetInstance().Update(sample);
}

HudTest::Reported HudTest::UpdateWindows()
{
    Reported reported;
    CGUIManager::GetInstance()->UpdateForms(reported.handled, reported.over);
    return reported;
}
} // namespace test

#include "tests/client/ui/support/HudTest.h"

#include "client/gui/core/GUIManager.h"
#include "client/ui/slot/ItemIconCache.h"
#include "tests/support/graphics/InputFrames.h"

namespace test
{
HudTest::HudTest(int width, int height) : GUITest(width, height)
{
    CGUIManager::GetInstance()->SetScreen(gui.Window(), width, height);
}

HudTest::~HudTest()
{
    // The icons that the windows drew are kept for the program's life, and would keep the device with them.
    CItemIconCache::GetInstance().Clear();
}

void HudTest::SampleInput(int x, int y, std::initializer_list<int> keys)
{
    UpdateInput({x, y}, {keys.begin(), keys.size()});
}

HudTest::Reported HudTest::UpdateWindows()
{
    Reported reported;
    CGUIManager::GetInstance()->UpdateForms(reported.handled, reported.over);
    return reported;
}
} // namespace test

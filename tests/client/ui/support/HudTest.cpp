#include "tests/client/ui/support/HudTest.h"

#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/TextTable.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/Pixels.h"

namespace test
{
namespace
{
constexpr int kWidth = 800;
constexpr int kHeight = 600;
} // namespace

HudTest::HudTest() : GraphicsTest({.width = kWidth, .height = kHeight})
{
    EXPECT_TRUE(CFontManager::Create());
    EXPECT_TRUE(CFontManager::GetInstance()->InitDevice());
    const std::string install = SampleInstall();
    EXPECT_TRUE(LoadTextTable(JoinPath(install, "Language\\ENG\\Script.mcf"), JoinPath(install, "KEYMSG.txt")));
    SetMissingTextHandler([](int number) { ADD_FAILURE() << "text " << number << " has no text"; });
}

HudTest::~HudTest()
{
    SetMissingTextHandler(nullptr);
    UnloadTextTable();
    CFontManager::Destroy();
}

Image HudTest::DrawGUI()
{
    return RenderFrame([&] {
        SetRenderStates(Device(), {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}, {D3DRS_ZENABLE, FALSE}});
        CGUIRectFiller::FillRect(0, 0, kWidth, kHeight, 255, PackSpriteColour(255, kCanvas) & 0xFFFFFF);
        CGUIManager::GetInstance()->Render();
    });
}

Image HudTest::CaptureGUI(std::string_view name)
{
    Image frame = DrawGUI();
    SavePng(name, frame);
    return frame;
}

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

GUIRect FindDrawn(const Image& image, const GUIRect& area, uint32_t background)
{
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
    return found.left > found.right ? GUIRect{} : found;
}
} // namespace test

#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/battleground/BGStatusDlg.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/community/PartyDlg.h"
#include "client/ui/enchant/EnchantDlg.h"
#include "client/ui/hud/HelpDlg.h"
#include "client/ui/hud/StatusDlg.h"
#include "client/ui/joystick/JoystickDlg.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/minimap/MiniMapDlg.h"
#include "tests/client/scene/game/WorldFixture.h"
#include "tests/support/graphics/Pixels.h"

#include <algorithm>
#include <string>
#include <typeinfo>

namespace
{
class WindowBody : public test::WorldFixture
{
};

/// The pixels of the window's body that differ between two frames by more than a name behind a solid body would
/// make them: the rows below the title bar, without the rounded corners of the frame's foot.
int SeeThroughPixels(const CGUIWindow& window, const Image& overCanvas, const Image& overWhite)
{
    constexpr int kTitleRows = 15;
    constexpr int kCorner = 3;
    constexpr int kVisible = 40;
    int count = 0;
    const int top = std::max(0, window.GetY() + kTitleRows);
    const int bottom = std::min<int>(static_cast<int>(overCanvas.height), window.GetY() + window.GetHeight() - kCorner);
    const int left = std::max(0, window.GetX() + kCorner);
    const int right = std::min<int>(static_cast<int>(overCanvas.width), window.GetX() + window.GetWidth() - kCorner);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            const auto at = [&](const Image& frame) {
                return frame.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            };
            if (test::ColorDifference(at(overCanvas), at(overWhite)) > kVisible)
                ++count;
        }
    return count;
}

// No window shows the world through its body: shown alone over two backdrops, each window's body looks the same over
// both, its lists, boxes, cells and fields too. The head-up pieces that are built without a body (the status bar, the
// mini map, the chat, the status-effect icons, the party's and the battle ground's lists) and the windows whose body
// is a picture of the install that they load as they open (help, large map, joystick) are not among them.
TEST_F(WindowBody, NoWindowShowsTheWorldThroughItsBody)
{
    m_scene->CreateInventoryWindows();
    AddOwnCreature();
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    const auto bodiless = m_scene->GetWindows<CStatusDlg, CMiniMapDlg, CChatDlg, CEnchantDlg, CPartyDlg, CBGStatusDlg,
                                              CHelpDlg, CLargeMapDlg, CJoystickDlg>();
    const auto windows = m_scene->GetSlotWindows();
    int checked = 0;
    for (CGUIWindow* window : windows)
    {
        if (!window || std::ranges::find(bodiless, window) != bodiless.end())
            continue;
        for (CGUIWindow* other : windows)
            if (other)
                other->Show(false);
        window->Show(true);
        // A blinking caret would tell the two frames apart, and so would texts drawn for the first time.
        CGUIManager::GetInstance()->SetFocus(nullptr);
        DrawGUI();
        const Image overCanvas = DrawGUI();
        const Image overWhite = DrawGUI(0xFFFFFFFF);
        const int seeThrough = SeeThroughPixels(*window, overCanvas, overWhite);
        if (seeThrough > 0)
            test::SavePng(std::string("see-through ") + typeid(*window).name(), overWhite);
        EXPECT_EQ(seeThrough, 0) << typeid(*window).name();
        ++checked;
    }
    EXPECT_GT(checked, 50);
}
} // namespace

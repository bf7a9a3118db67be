#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/battleground/BGScoreDlg.h"
#include "client/ui/battleground/BGStatusDlg.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/community/PartyDlg.h"
#include "client/ui/enchant/EnchantDlg.h"
#include "client/ui/hud/HelpDlg.h"
#include "client/ui/hud/StatusDlg.h"
#include "client/ui/joystick/JoystickDlg.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/minimap/MiniMapDlg.h"
#include "client/ui/quickslot/QuickSlotDlg.h"
#include "client/ui/skill/SkillTooltipWindow.h"
#include "client/ui/summon/NumberedListDlg.h"
#include "tests/client/scene/game/WorldFixture.h"
#include "tests/support/graphics/Pixels.h"

#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>

namespace
{
class WindowBody : public test::WorldFixture
{
};

/// The pixels of the window's body that differ between two frames by more than a name behind a solid body would
/// make them, and the first of them in window coordinates: the rows between the title bar and the frame's rounded
/// border at the foot, without the frame's rounded sides.
struct SeeThrough
{
    int count = 0;
    GUIPoint first;
};

SeeThrough SeeThroughPixels(const CGUIWindow& window, const Image& overCanvas, const Image& overWhite)
{
    constexpr int kTitleRows = 15;
    constexpr int kCorner = 3;
    constexpr int kFootBorder = 5;
    constexpr int kVisible = 8;
    SeeThrough found;
    const int top = std::max(0, window.GetY() + kTitleRows);
    const int bottom =
        std::min<int>(static_cast<int>(overCanvas.height), window.GetY() + window.GetHeight() - kFootBorder);
    const int left = std::max(0, window.GetX() + kCorner);
    const int right = std::min<int>(static_cast<int>(overCanvas.width), window.GetX() + window.GetWidth() - kCorner);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            const auto at = [&](const Image& frame) {
                return frame.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            };
            if (test::ColorDifference(at(overCanvas), at(overWhite)) <= kVisible)
                continue;
            if (found.count++ == 0)
                found.first = {x - window.GetX(), y - window.GetY()};
        }
    return found;
}

// No window shows the world through its body: shown alone over two backdrops, each window's body looks the same over
// both, its lists, boxes, cells and fields too. Not among them: the head-up pieces that are built without a body or on
// a translucent ground of their own (the status bar, the mini map, the chat, the status-effect icons, the party's and
// the battle ground's lists, the quick slots and the summon's commands), the score board that dims the world on
// purpose, and the windows whose body is a picture of the install that they load as they open (help, large map,
// joystick). A skill's tooltip is drawn after the windows, by the slot tooltip with the skill's icon, and so it is
// here.
TEST_F(WindowBody, NoWindowShowsTheWorldThroughItsBody)
{
    m_scene->CreateInventoryWindows();
    AddOwnCreature();
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    const auto bodiless =
        m_scene->GetWindows<CStatusDlg, CMiniMapDlg, CChatDlg, CEnchantDlg, CPartyDlg, CBGStatusDlg, CQuickSlotDlg,
                            CNumberedListDlg, CBGScoreDlg, CHelpDlg, CLargeMapDlg, CJoystickDlg>();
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
        auto* skillTooltip = dynamic_cast<CSkillTooltipWindow*>(window);
        const std::function<void()> after = [skillTooltip] {
            if (skillTooltip)
                skillTooltip->Draw();
        };
        DrawGUI(kCanvas, after);
        const Image overCanvas = DrawGUI(kCanvas, after);
        const Image overWhite = DrawGUI(0xFFFFFFFF, after);
        const SeeThrough seeThrough = SeeThroughPixels(*window, overCanvas, overWhite);
        if (seeThrough.count > 0)
            test::SavePng(std::string("see-through ") + typeid(*window).name(), overWhite);
        EXPECT_EQ(seeThrough.count, 0) << typeid(*window).name() << ", the first at (" << seeThrough.first.x << ", "
                                       << seeThrough.first.y << ")";
        ++checked;
    }
    EXPECT_GT(checked, 50);
}
} // namespace

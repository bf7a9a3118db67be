/*
 * Brings a scenario into the world and then, for one window at a time, opens it, waits for it,
 * measures it against the screen and keeps its picture. The opening helpers all end in Look, which
 * does the waiting, checking and capturing. A failed ASSERT only leaves the function it stands in,
 * so nested calls are wrapped in ASSERT_NO_FATAL_FAILURE to stop the caller as well.
 */
#include "tests/system/tour/TourSupport.h"

#include "client/gui/core/GUIForm.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "tools/standin/CharSelectState.h"

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

namespace tour
{
std::string SizeName(const test::ScreenSize& screen)
{
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

namespace
{
/// The window with every panel that it shows: a panel may reach beyond the window's own size.
GUIRect Extent(const CGUIObject& window)
{
    GUIRect extent{window.GetX(), window.GetY(), window.GetX() + window.GetWidth(), window.GetY() + window.GetHeight()};
    if (const auto* form = dynamic_cast<const CGUIForm*>(&window))
        for (const CGUIObject* child : form->GetChildren())
        {
            // Only direct children that are visible panels count; a window that is no form keeps
            // its own rectangle.
            if (!child->IsVisible() || !dynamic_cast<const CGUIPanel*>(child))
                continue;
            const GUIPoint at = child->GetPositionInForm();
            // A window at x 700, 80 wide, with a panel at 60 that is 50 wide: the right edge grows
            // from 780 to 810, too far for a screen of 800.
            extent.right = std::max(extent.right, window.GetX() + at.x + child->GetWidth());
            extent.bottom = std::max(extent.bottom, window.GetY() + at.y + child->GetHeight());
        }
    return extent;
}
} // namespace

void CTourTest::EnterWorld()
{
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    // If an assertion above fails, this is not reached and `scene` stays null.
    scene = GetGameScene();
    ASSERT_NE(scene, nullptr);
}

void CTourTest::EnterWorldAsGuildMaster()
{
    auto& slots = game.Server().State<standin::CharSelectState>().slots;
    // Must come before EnterWorld, which enters with the character in the first slot.
    std::swap(slots[0], slots[3]);
    EnterWorld();
}

void Tour::Look(const CGUIObject* window, std::string_view name) const
{
    ASSERT_NE(window, nullptr) << name;
    ASSERT_TRUE(game.StepUntil([&] { return window->IsVisible(); })) << name << " was not shown";
    // The window's first frames fill its lists and place its controls.
    game.Step(2);
    ASSERT_TRUE(window->IsVisible()) << name << " closed again by itself";
    const GUIRect extent = Extent(*window);
    // These are EXPECTs, so a window that is cut off still gets its picture. An edge equal to the
    // screen size passes.
    EXPECT_GE(extent.left, 0) << name;
    EXPECT_GE(extent.top, 0) << name;
    EXPECT_LE(extent.right, screen.width) << name << " is cut off on the right";
    EXPECT_LE(extent.bottom, screen.height) << name << " is cut off at the bottom";
    game.Capture("tour-" + SizeName(screen) + "-" + std::string(name));
}

void Tour::LookAt(const CGUIObject* window, std::string_view name, int x, int y) const
{
    ASSERT_NO_FATAL_FAILURE(Look(window, name));
    EXPECT_EQ(window->GetX(), x) << name;
    EXPECT_EQ(window->GetY(), y) << name;
}

void Tour::CloseAll() const
{
    if (CGameScene* scene = GetGameScene())
        scene->SetAllWindowsVisible(false);
    game.Step();
}

void Tour::PressFor(WORD key, const CGUIObject* window, std::string_view name) const
{
    ASSERT_NE(window, nullptr) << name;
    ASSERT_TRUE(game.PressSystemKeyUntil(key, [&] { return window->IsVisible(); })) << name << " did not open";
    ASSERT_NO_FATAL_FAILURE(Look(window, name));
}

void Tour::ClickFor(const CGUIObject& control, const CGUIObject* window, std::string_view name) const
{
    ASSERT_NE(window, nullptr) << name;
    game.Click(control);
    ASSERT_NO_FATAL_FAILURE(Look(window, name));
}
} // namespace tour

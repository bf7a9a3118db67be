/*
 * Tests how forms and the manager route mouse input, stack, drag, cover the screen and show
 * tooltips. The driver sends a press, move or release in screen coordinates, the manager finds the
 * form and control under it, and the tests watch the callbacks, the drawing order or the return
 * value, which tells whether the GUI took the message or left it to the world. The fixture's form
 * covers (100, 100) to (300, 250), with a button from (110, 110) to (150, 130). Draw state changes
 * only take effect with a frame, so several tests render between steps.
 */
#include "client/gui/core/GUIControl.h"
#include "client/gui/core/GUIHooks.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "common/base/Clock.h"
#include "tests/support/Environment.h"
#include "tests/support/gui/GUIDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
struct Forms : testing::Test
{
    Forms() { form.Place(button, 10, 10, 40, 20); }

    test::CGUIDriver gui;
    // Declared after gui, so the instance is fetched once the driver has been constructed.
    CGUIManager& manager = *CGUIManager::GetInstance();
    test::CPlainForm form{100, 100, 200, 150};
    CGUIControl button{&form};
};

TEST_F(Forms, AClickReachesCallbackThenListenerAndOnlyTheCallbackSounds)
{
    std::string log;
    TheGUIHooks().playClickSound = [&] { log += "sound "; };
    CGUIObject listener;
    listener.onClick = [&](CGUIObject* sender, int, int) { log += sender == &button ? "listener " : "stranger "; };
    button.SetListener(&listener);
    button.onClick = [&](CGUIObject*, int x, int y) { log += std::to_string(x) + "," + std::to_string(y) + " "; };

    // This is the button's bottom right corner, and it still counts as a hit. onClick gets the
    // point relative to the control: 150 - 110 = 40 and 130 - 110 = 20.
    EXPECT_TRUE(gui.Click(150, 130));
    EXPECT_TRUE(button.WasClicked());
    // The form's own corner is a hit too and makes a sound; one pixel further right the click is
    // no longer taken.
    EXPECT_TRUE(gui.Click(300, 250));
    EXPECT_FALSE(gui.Click(301, 250));
    EXPECT_EQ(log, "40,20 sound listener sound ");
}

TEST_F(Forms, AControlDrawnDisabledIgnoresClicksUntilItIsRedrawn)
{
    int clicks = 0;
    button.onClick = [&](auto...) { ++clicks; };
    button.Enable(false);
    manager.Render();
    button.Enable(true);
    // The button is enabled again, but the last frame drew it disabled, and that drawn state
    // decides.
    gui.Click(120, 120);
    EXPECT_EQ(clicks, 0);
    manager.Render();
    gui.Click(120, 120);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Forms, TheCaptureGetsTheReleaseAnywhereAndEndsEvenIfItsHolderWasDisabled)
{
    GUIPoint released;
    button.onMouseUp = [&](CGUIObject*, GUIMouseButton, GUIModifier, int x, int y) { released = {x, y}; };
    gui.Press(120, 120);
    EXPECT_EQ(button.GetDrawState(), GUIDrawState::Pressed);
    gui.Release(700, 20);
    // onMouseUp gets the point relative to the form, not the control as onClick does: 700 - 100 =
    // 600 and 20 - 100 = -80.
    EXPECT_EQ(released, (GUIPoint{600, -80}));

    gui.Press(120, 120);
    button.Enable(false);
    gui.Release(120, 120);
    // No form is here, so the press could only be taken if the disabled button still held the
    // capture.
    EXPECT_FALSE(gui.Press(700, 20));
}

TEST_F(Forms, AReleaseClicksOnlyWhatThePressWasOnToo)
{
    test::CPlainForm other(350, 100, 200, 150);
    CGUIControl second{&other};
    other.Place(second, 10, 10, 40, 20);
    // A picture over a control, as a form's clicks pass over it.
    CGUIIconLabel picture{&form};
    form.Place(picture, 20, 60, 20, 20);
    CGUIControl under{&form};
    form.Place(under, 10, 60, 60, 20);
    std::string clicks;
    const auto logs = [&](CGUIObject& control, std::string name) {
        // The name is copied into the callback because the parameter is gone by the time a click
        // arrives.
        control.onClick = [&clicks, name](auto...) { clicks += name + ' '; };
    };
    logs(button, "button");
    logs(second, "second");
    logs(under, "under");
    logs(form, "form");

    // Each row gives a press, a release and the callback expected. A click needs both ends on the
    // same control, or both on the bare form; an empty string means that nobody is clicked.
    const struct
    {
        const char* what;
        GUIPoint press;
        GUIPoint release;
        const char* clicked;
    } cases[] = {
        {"on the button", {120, 120}, {125, 125}, "button "},
        {"on the picture over a control", {125, 165}, {128, 168}, "under "},
        {"on the form", {200, 200}, {250, 220}, "form "},
        {"from the button onto the other form's", {120, 120}, {370, 120}, ""},
        {"from the button onto its form", {120, 120}, {200, 200}, ""},
        {"from the form onto its button", {200, 200}, {120, 120}, ""},
        {"from one control onto the one beside it", {165, 165}, {120, 120}, ""},
        {"from the world onto the button", {20, 500}, {120, 120}, ""},
    };
    for (const auto& c : cases)
    {
        clicks.clear();
        gui.Press(c.press.x, c.press.y);
        gui.Release(c.release.x, c.release.y);
        EXPECT_EQ(clicks, c.clicked) << c.what;
    }
}

// A form that the game takes away keeps the presses aimed at it from the world for a moment, except where another
// form lies now; one that the player closes does not, and later the place is the world's again.
TEST_F(Forms, APressWhereAWithdrawnFormStoodIsKeptFromTheWorldForAMoment)
{
    test::CPlainForm other{400, 100, 100, 100};
    test::CPlainForm below{250, 200, 100, 100};
    // The form has to be in front of the one it overlaps, so that the press at (260, 240) would
    // have been its own before it was withdrawn.
    manager.BringToFront(&form);
    const auto pressTaken = [&](int x, int y) {
        const bool taken = gui.Press(x, y);
        gui.Release(x, y);
        return taken;
    };
    form.Withdraw();
    other.Show(false);
    EXPECT_TRUE(pressTaken(120, 120)) << "the withdrawn form's place let the press through";
    // The press is swallowed, not passed on to the button that stood there.
    EXPECT_FALSE(button.WasClicked());
    int belowClicks = 0;
    below.onClick = [&](auto...) { ++belowClicks; };
    EXPECT_TRUE(pressTaken(260, 240));
    EXPECT_EQ(belowClicks, 1) << "the form beneath lost its click";
    EXPECT_FALSE(pressTaken(420, 120)) << "the place of a form that the player closed kept the press";
    const uint32_t withdrawn = TickCount();
    // This waits in real time. The unsigned difference stays right even if the tick count wraps
    // round meanwhile.
    ASSERT_TRUE(test::WaitUntil([&] { return TickCount() - withdrawn > 1600; }));
    EXPECT_FALSE(pressTaken(120, 120)) << "the place kept the presses for good";
}

TEST_F(Forms, ADraggedFormIsTranslucentAndSnapsToTheScreen)
{
    // The form is held 100 pixels from its left and top edges. Moving to x 102 would put it at x =
    // 2, which snaps to 0; moving to 790 would put it at 690, but 200 pixels of width on a screen
    // of 800 leave 600.
    gui.Press(200, 200);
    gui.MoveTo(102, 210);
    EXPECT_EQ(form.GetAlpha(), 100);
    EXPECT_EQ(form.GetRect(), (GUIRect{0, 110, 200, 260}));
    EXPECT_EQ(form.GetSnappedEdge(), GUIScreenEdge::Left);
    gui.MoveTo(790, 210);
    EXPECT_EQ(form.GetX(), 600);
    EXPECT_EQ(form.GetSnappedEdge(), GUIScreenEdge::Right);
    gui.Release(790, 210);
    EXPECT_EQ(form.GetAlpha(), 255);
}

// The world's labels are drawn through the open parts of their rectangles: together those make up all of the
// rectangle that no shown form covers, each pixel once, and none of them lies under a form.
TEST_F(Forms, TheOpenPartsOfARectangleAreAllOfItThatNoShownFormCovers)
{
    test::CPlainForm beside(350, 100, 200, 150);
    test::CPlainForm hidden(0, 0, 800, 600);
    hidden.Show(false);
    // Only its top band is drawn; the rest of its rectangle lies open.
    test::CPlainForm banded(100, 300, 300, 100);
    banded.SetCoveredArea(GUIRect{0, 0, 300, 20});
    const GUIRect covered[] = {form.GetRect(), beside.GetRect(), banded.GetCoveredRect()};
    // The right and bottom edges are left out here, so that rectangles side by side share no
    // pixel.
    const auto isCovered = [&](int x, int y) {
        return std::ranges::any_of(
            covered, [&](const GUIRect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
    };

    const GUIRect kCases[] = {
        {10, 10, 60, 40},     // clear of every form
        {50, 120, 150, 140},  // across a form's left edge
        {90, 90, 310, 260},   // round a form
        {250, 200, 400, 330}, // across two forms and a band
        {120, 120, 180, 180}, // within a form
        {150, 330, 250, 390}, // beneath a band, where its form is not drawn
    };
    std::vector<GUIRect> parts;
    for (const GUIRect& rect : kCases)
    {
        SCOPED_TRACE(testing::Message() << rect.left << "," << rect.top << " to " << rect.right << "," << rect.bottom);
        // The vector is reused from case to case and not cleared here, so the call must replace
        // what it holds; parts from the case before would fail the checks.
        manager.UncoveredParts(rect, parts);
        // One counter for each pixel, row by row. In the first case, 50 pixels wide, the pixel
        // (12, 11) is at 1 * 50 + 2 = 52. A count of 2 would mean overlapping parts, and 0 at an
        // open pixel a gap.
        std::vector<int> times(static_cast<size_t>((rect.right - rect.left) * (rect.bottom - rect.top)));
        for (const GUIRect& part : parts)
        {
            ASSERT_TRUE(part.left < part.right && part.top < part.bottom) << "an empty part";
            for (int y = part.top; y < part.bottom; ++y)
                for (int x = part.left; x < part.right; ++x)
                {
                    ASSERT_TRUE(x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
                        << x << "," << y << " lies outside the rectangle";
                    ++times[static_cast<size_t>((y - rect.top) * (rect.right - rect.left) + x - rect.left)];
                }
        }
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                ASSERT_EQ(times[static_cast<size_t>((y - rect.top) * (rect.right - rect.left) + x - rect.left)],
                          isCovered(x, y) ? 0 : 1)
                    << "at " << x << "," << y;
        // Nothing covers the rectangle only if the single part is the rectangle itself. Within a
        // form there are no parts at all, which also counts as covered.
        EXPECT_EQ(manager.CoversAny(rect), parts.size() != 1 || parts.front() != rect);
    }
}

TEST_F(Forms, APressRaisesAFormUnlessABoxOrAModalFormIsOpen)
{
    test::CPlainForm other(250, 100, 200, 150);
    std::string drawn;
    form.onDrawBackground = [&](auto...) { drawn += 'f'; };
    other.onDrawBackground = [&](auto...) { drawn += 'o'; };
    // Clicks a point that only the first form covers, then returns the drawing order from back to
    // front: the last letter is the form on top.
    const auto orderAfterClick = [&] {
        drawn.clear();
        gui.Click(200, 200);
        manager.Render();
        return drawn;
    };

    TheGUIHooks().isMessageBoxOpen = [] { return true; };
    EXPECT_EQ(orderAfterClick(), "fo");
    // Resetting the hooks removes the message box, so from here on the modal form alone holds the
    // order.
    TheGUIHooks() = {};
    other.ShowModal();
    EXPECT_EQ(orderAfterClick(), "fo");
    // No form lies at this point, yet the click is taken while a modal form is open.
    EXPECT_TRUE(gui.Click(5, 5));
    // Hiding this short-lived form ends the modal state, although the modal form itself stays
    // shown, and the next click raises its target again.
    test::CPlainForm(0, 0, 1, 1).Show(false);
    EXPECT_EQ(orderAfterClick(), "of");

    bool handled = false;
    bool over = false;
    form.takesMouse = true;
    // The first form is now in front and takes the mouse, so the update stops there and does not
    // reach the form behind.
    manager.UpdateForms(handled, over);
    EXPECT_EQ(form.updates, 1);
    EXPECT_EQ(other.updates, 0);
}

TEST_F(Forms, TheTooltipUnderThePointerYieldsToASlots)
{
    // A backslash begins each line of the tip, so the leading one adds no empty line. The 7 is the
    // id by which FindById finds it below.
    button.SetTooltip(form.GetTooltips(), "\\Sword\\Attack 10", 7, 3);
    gui.MoveTo(120, 120);
    // Stops on a mismatch, because the next two lines dereference the current tooltip.
    ASSERT_EQ(CurrentTooltip().Get(), form.GetTooltips().FindById(7));
    EXPECT_EQ(CurrentTooltip()->GetLines(), (std::vector<std::string>{"Sword", "Attack 10"}));
    EXPECT_EQ(CurrentTooltip()->GetAnchor(), (GUIRect{10, 46, 50, 66}));
    struct CSlotTip : CTooltip
    {
        bool IsBound() const override { return true; }
        void ReleaseBox() override {}
        void Render(IDirect3DDevice8*) override {}
    } slotTip;
    HoveredSlotTooltip() = &slotTip;
    // The pointer is still on the button, so only the slot's tooltip can have displaced the
    // button's.
    gui.MoveTo(121, 120);
    EXPECT_FALSE(CurrentTooltip());
    // The pointer is global and the tip is a local, so it has to be cleared before the tip is
    // destroyed.
    HoveredSlotTooltip() = nullptr;
}

TEST_F(Forms, ACallbackMayDestroyItsOwnWindow)
{
    auto window = std::make_unique<test::CPlainForm>(400, 400, 50, 50);
    auto close = std::make_unique<CGUIControl>(window.get());
    window->Place(*close, 0, 0, 20, 20);
    close->SetHasHint(true);
    // The form goes first and then the control whose callback is running. The second reset also
    // destroys this lambda, so nothing it captured may be used after it.
    close->onMouseUp = [&](auto...) {
        window.reset();
        close.reset();
    };
    gui.Press(405, 405);
    EXPECT_EQ(manager.GetHovered(), close.get());
    EXPECT_FALSE(gui.Release(405, 405));
    // Both pointers referred to the destroyed control and must be cleared, or the next mouse
    // message would go to it.
    EXPECT_EQ(manager.GetHovered(), nullptr);
    EXPECT_EQ(manager.GetCapture(), nullptr);
}
} // namespace

// The joystick settings window, driven with clicks on the real window.

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/ui/joystick/JoystickDlg.h"
#include "client/ui/joystick/JoystickMap.h"
#include "tests/client/game/control/devices/ControllerFixture.h"
#include "tests/client/game/control/joystick/RequestLog.h"
#include "tests/client/ui/support/HudTest.h"

#include <gtest/gtest.h>

namespace
{
class JoystickWindow : public test::HudTest
{
protected:
    // The devices are registered and created before the window is shown, and the corner is read
    // after Show, because the clicks are counted from it.
    JoystickWindow()
    {
        SetDirectInputDevices(&devices);
        pad.buttons = 12;
        EXPECT_TRUE(devices.Create(nullptr, false, false, true, test::FakeFactory({&pad})));
        window.GetMapPanel().SetRequestSink(&sink);
        window.Show(true);
        left = window.GetX();
        top = window.GetY();
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while the
    // devices still exist.
    ~JoystickWindow() override { SetDirectInputDevices(nullptr); }

    // Sets the buttons with the stick and the hat at rest and latches them, as one frame of the
    // controller would.
    void Hold(std::initializer_list<int> buttons)
    {
        test::SetControllerState(pad, 0, 0, static_cast<DWORD>(-1), buttons);
        CJoystickMap::Latch();
    }
    /// A click at a point of the mapping panel.
    void ClickPanel(int x, int y) { gui.Click(left + x, top + 36 + y); }
    // The panel begins 36 units below the window's top, so a panel y of 232 is 268 in the window.
    void DoubleClickPanel(int x, int y) { gui.DoubleClick(left + x, top + 36 + y); }
    // A cell that does not exist reads as empty text, so a wrong row fails the comparison instead
    // of dereferencing null.
    std::string Cell(int row, int column)
    {
        const std::string* text = window.Get<CGUIListView>(5).GetCellText(row, column);
        return text ? *text : "";
    }

    CDirectInput devices;
    test::FakeController pad = test::Gamepad();
    test::CRequestLog sink;
    CJoystickDlg window{true};
    int left = 0;
    int top = 0;
};

TEST_F(JoystickWindow, StandsAQuarterInAndListsTheFirstPage)
{
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(left, BaseGraphicsLayer::GetScreenWidth() / 4);
    EXPECT_EQ(top, 30);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((GUISize{window.GetWidth(), window.GetHeight()}), (GUISize{448, 400}));
    EXPECT_EQ(window.Get<CGUIListView>(5).GetRowCount(), 10);
    EXPECT_EQ(Cell(0, 0), "Move forward");
    EXPECT_EQ(Cell(0, 2), "Stick up");
    EXPECT_EQ(Cell(8, 2), "Button 3");
    CaptureGUI("joystick-window");

    CJoystickDlg hidden(false);
    hidden.Show(true);
    EXPECT_FALSE(hidden.IsVisible()) << "without the start-up setting the window never shows";
}

TEST_F(JoystickWindow, ClicksSelectCaptureAndSetABinding)
{
    // The points are written as a control's corner plus a few units, so that the click lands
    // inside it.
    ClickPanel(20 + 8, 230 + 8);
    EXPECT_FALSE(window.Get<CGUICheckBox>(0).IsChecked());
    EXPECT_FALSE(window.GetMapPanel().IsEnabled());
    EXPECT_EQ(sink.commands.size(), 1u);
    EXPECT_EQ(sink.Word(136), 0u);
    // Emptied so that the count of 1 further down is the binding's request alone. It also proves
    // that turning pages, selecting a row and capturing send nothing.
    sink.commands.clear();

    ClickPanel(416 + 6, 232 + 6);
    ClickPanel(416 + 6, 232 + 6);
    ClickPanel(416 + 6, 232 + 6);
    EXPECT_EQ(window.GetMapPanel().GetPage(), 3);
    EXPECT_EQ(window.Get<CGUIListView>(5).GetRowCount(), 3);
    EXPECT_EQ(Cell(2, 0), "Skill target");
    ClickPanel(400 + 6, 232 + 6);
    EXPECT_EQ(window.GetMapPanel().GetPage(), 2);
    // Two more steps back, from page 2 to page 0, so that a row's number is again its action's
    // number.
    ClickPanel(400 + 6, 232 + 6);
    ClickPanel(400 + 6, 232 + 6);

    // The third row, then Capture: the controller's two buttons make a chord.
    ClickPanel(60, 59 + 2 * 16 + 8);
    // Rows are 16 units high and start at 59, so y = 59 + 32 + 8 = 99 is the middle of row 2.
    ASSERT_EQ(window.GetMapPanel().GetSelectedAction(), 2);
    ClickPanel(284 + 20, 260 + 10);
    EXPECT_EQ(window.GetMapPanel().GetMode(), CJoystickMapPanel::Mode::Capturing);
    Hold({0});
    Hold({0, 4});
    // Both buttons are let go before Set is clicked; the chord has to outlast the release.
    Hold({});
    bool handled = false;
    bool over = false;
    window.Update(handled, over);
    CaptureGUI("joystick-window-captured");
    ClickPanel(284 + 20, 295 + 10);
    EXPECT_EQ(window.GetMapPanel().GetBindings()[2], 0x11000u);
    EXPECT_EQ(Cell(2, 2), "Button 1, Button 5");
    ASSERT_EQ(sink.commands.size(), 1u);
    ASSERT_EQ(sink.body.size(), 140u);
    // The bindings start at offset 4 with four bytes each, so action 2 is at offset 12.
    EXPECT_EQ(sink.Word(4 + 2 * 4), 0x11000u);

    ClickPanel(356 + 20, 295 + 10);
    EXPECT_EQ(window.GetMapPanel().GetBindings(), kDefaultJoystickBindings);
    EXPECT_EQ(Cell(2, 2), "Stick left");
    EXPECT_EQ(sink.commands.size(), 2u);
}

TEST_F(JoystickWindow, ADoubleClickIsTheTwoClicksItIsMadeOf)
{
    // One double click turns two pages, from 0 to 2. If the second click were swallowed, the page
    // would be 1.
    DoubleClickPanel(416 + 6, 232 + 6);
    EXPECT_EQ(window.GetMapPanel().GetPage(), 2);
    DoubleClickPanel(400 + 6, 232 + 6);
    EXPECT_EQ(window.GetMapPanel().GetPage(), 0);
    DoubleClickPanel(356 + 20, 295 + 10);
    EXPECT_EQ(sink.commands.size(), 2u) << "the defaults are sent once for each click";

    // The box turns the joystick off and on again.
    DoubleClickPanel(20 + 8, 230 + 8);
    EXPECT_TRUE(window.Get<CGUICheckBox>(0).IsChecked());
    EXPECT_TRUE(window.GetMapPanel().IsEnabled());
    // Two requests from the defaults and two from the box, off and then on.
    EXPECT_EQ(sink.commands.size(), 4u);
}
} // namespace

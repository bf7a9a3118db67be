// The joystick action map: its bindings, presses and the capture of new bindings.

#include "client/game/control/DirectInput.h"
#include "client/game/control/JoystickInput.h"
#include "client/gui/text/TextTable.h"
#include "client/ui/joystick/JoystickMap.h"
#include "client/ui/joystick/JoystickMapPanel.h"
#include "common/base/File.h"
#include "tests/client/game/control/devices/ControllerFixture.h"
#include "tests/client/game/control/joystick/RequestLog.h"
#include "tests/support/Environment.h"

#include <gtest/gtest.h>

namespace
{
using test::FakeController;
using test::Gamepad;

/// The settings window, as far as the map reads and writes it.
class CRecordingView : public CJoystickMapView
{
public:
    // The rows themselves are not modelled, only the page asked for, so a test sees which page the
    // panel last wanted shown.
    void ShowRows(uint8_t page) override { shownPage = page; }
    int GetSelectedRow() const override { return row; }
    void ShowSelectedAction(int action) override { shownAction = action; }
    void EnableCaptureButtons(bool enabled) override { captureButtons = enabled; }
    void EnableSet(bool enabled) override { set = enabled; }
    void ShowChecked(bool value) override { checked = value; }
    void ShowCapturedBinding(const std::string& text) override { captured = text; }
    bool IsPanelVisible() const override { return true; }

    // Stands in for the list's selection: a test sets it and the panel reads it through
    // GetSelectedRow. -1 means that no row is selected.
    int row = -1;
    int shownPage = -1;
    int shownAction = -1;
    bool captureButtons = false;
    bool set = false;
    bool checked = false;
    std::string captured;
};

class ActionMap : public test::ControllerFixture
{
protected:
    // Failures are reported with EXPECT, because the ASSERT macros return from the function and
    // cannot be used in a constructor. Twelve buttons give the numbers 0 to 11.
    ActionMap()
    {
        pad.buttons = 12;
        EXPECT_TRUE(Attach({&pad}));
        panel.SetRequestSink(&sink);
        const std::string install = test::SampleInstall();
        EXPECT_TRUE(LoadTextTable(JoinPath(install, "Language\\ENG\\Script.mcf"), JoinPath(install, "KEYMSG.txt")));
    }
    ~ActionMap() override { UnloadTextTable(); }

    // One frame of the controller: the state is written to the pad, then Latch takes it in, so the
    // queries after this call answer for these inputs. A hat of -1 is centred, and buttons count
    // from 0.
    void Frame(LONG x, LONG y, DWORD hat = static_cast<DWORD>(-1), std::initializer_list<int> buttons = {}, LONG rz = 0)
    {
        test::SetControllerState(pad, x, y, hat, buttons, 0, rz);
        CJoystickMap::Latch();
    }

    FakeController pad = Gamepad();
    // Declared before the panel, which is built on it and calls it: members are constructed in
    // this order and destroyed in reverse.
    CRecordingView view;
    CJoystickMapPanel panel{view};
    test::CRequestLog sink;
};

TEST_F(ActionMap, DefaultBindingsHoldTheirActionsAndChordsNeedBothInputs)
{
    Frame(0, -1000);
    EXPECT_TRUE(CJoystickMap::IsActionDown(JoystickAction::Forward));
    EXPECT_TRUE(panel.IsLatched(JoystickAction::Forward));
    Frame(0, -150);
    EXPECT_FALSE(CJoystickMap::IsActionDown(JoystickAction::Forward)) << "150 of 1000 is below one step";
    EXPECT_FALSE(panel.IsLatched(JoystickAction::Forward)) << "each frame clears the latches";

    // Action 10 is bound to a chord. Button 11 alone leaves it up; with the rz axis at 600 as well
    // it is down. Action 11 stays up in both frames.
    Frame(0, 0, static_cast<DWORD>(-1), {11});
    EXPECT_FALSE(CJoystickMap::IsActionDown(10));
    EXPECT_FALSE(CJoystickMap::IsActionDown(11));
    Frame(0, 0, static_cast<DWORD>(-1), {11}, 600);
    EXPECT_TRUE(CJoystickMap::IsActionDown(10));
    EXPECT_FALSE(CJoystickMap::IsActionDown(11));

    // The hat gives its angle in hundredths of a degree, so 4500 is 45 degrees and 0 is straight
    // up.
    Frame(0, 0, 4500);
    EXPECT_FALSE(CJoystickMap::IsActionDown(JoystickAction::SkillTarget)) << "a diagonal hat is not up";
    Frame(0, 0, 0);
    EXPECT_TRUE(CJoystickMap::IsActionDown(JoystickAction::SkillTarget));
    EXPECT_FALSE(CJoystickMap::IsActionDown(16)) << "unbound";
    // The last action is 32, so 40 is out of range and is answered with false like an unbound one.
    EXPECT_FALSE(CJoystickMap::IsActionDown(40));
}

TEST_F(ActionMap, APressIsReportedOnceUntilTheInputIsReleased)
{
    // Button 2 is down for three frames, up for one and down again. A press is the change from up
    // to down, so frames 0 and 4 report it and frames 1 and 2 do not.
    const bool expected[] = {true, false, false, false, true};
    const bool held[] = {true, true, true, false, true};
    for (size_t frame = 0; frame < std::size(held); ++frame)
    {
        Frame(0, 0, static_cast<DWORD>(-1), held[frame] ? std::initializer_list<int>{2} : std::initializer_list<int>{});
        EXPECT_EQ(CJoystickMap::IsActionPressed(JoystickAction::SkillTrigger), expected[frame]) << frame;
    }
}

TEST_F(ActionMap, CapturingTakesAChordKeepsItAndGivesItToTheSelectedAction)
{
    // An action is the page times ten plus the row, so row 2 on page 1 is action 12. Turning the
    // page is enough to select it.
    view.row = 2;
    panel.NextPage();
    ASSERT_EQ(panel.GetSelectedAction(), 12);
    panel.StartCapture();
    EXPECT_TRUE(view.set);

    Frame(0, -1000);
    EXPECT_FALSE(CJoystickMap::IsActionDown(JoystickAction::Forward)) << "no action while capturing";
    // Each input has its own bit in a binding. Buttons start at bit 12: button 0 is 0x1000, button
    // 4 is 0x10000, and the two together make 0x11000.
    Frame(0, 0, static_cast<DWORD>(-1), {0});
    EXPECT_EQ(panel.GetCaptured(), 0x1000u);
    Frame(0, 0, static_cast<DWORD>(-1), {0, 4});
    EXPECT_EQ(panel.GetCaptured(), 0x11000u);
    Frame(0, 0, static_cast<DWORD>(-1), {4});
    EXPECT_EQ(panel.GetCaptured(), 0x11000u) << "letting go of one input keeps the chord";
    Frame(0, 0);
    EXPECT_EQ(panel.GetCaptured(), 0x11000u);
    // The label counts buttons from 1, so buttons 0 and 4 read as 1 and 5.
    panel.UpdateCaptureLabel();
    EXPECT_EQ(view.captured, "Button 1, Button 5");

    panel.ApplyCapture();
    EXPECT_EQ(panel.GetBindings()[12], 0x11000u);
    EXPECT_EQ(panel.GetMode(), CJoystickMapPanel::Mode::Normal);
    EXPECT_FALSE(view.set);
    ASSERT_EQ(sink.commands, std::vector{Command::CharKeyInfo});
    // The body has four bytes in front, 33 bindings of four bytes from offset 4, and the enabled
    // flag at 136: 4 + 33 * 4 + 4 = 140. Action 12 is therefore at offset 52.
    ASSERT_EQ(sink.body.size(), 140u) << "152 bytes with the header";
    EXPECT_EQ(sink.Word(4 + 12 * 4), 0x11000u);
    EXPECT_EQ(sink.Word(136), 1u);

    // Hat up alone replaces what was captured; applying it takes it from the skill target.
    panel.StartCapture();
    Frame(0, 0, 0);
    EXPECT_EQ(panel.GetCaptured(), 0x10u);
    panel.ApplyCapture();
    EXPECT_EQ(panel.GetBindings()[12], 0x10u);
    EXPECT_EQ(panel.GetBindings()[JoystickAction::SkillTarget], 0u);

    // Set without touching the controller unbinds.
    panel.StartCapture();
    panel.ApplyCapture();
    // The new capture began at 0 and not at the 0x10 captured before, so 0 is what gets applied.
    EXPECT_EQ(panel.GetBindings()[12], 0u);

    panel.RestoreDefaults();
    EXPECT_EQ(panel.GetBindings(), kDefaultJoystickBindings);
    // Offset 4 holds action 0 and offset 16 holds action 3, so the restored bindings were sent as
    // well as stored.
    EXPECT_EQ(sink.Word(4), 0x1u);
    EXPECT_EQ(sink.Word(16), 0x8u);
}

TEST_F(ActionMap, TheCheckBoxTurnsTheJoystickOffAndOnAndTellsTheServer)
{
    panel.ToggleEnabled();
    EXPECT_FALSE(panel.IsEnabled());
    EXPECT_FALSE(view.checked);
    EXPECT_EQ(sink.Word(136), 0u);
    panel.ToggleEnabled();
    EXPECT_TRUE(panel.IsEnabled());
    EXPECT_EQ(sink.Word(136), 1u);
    EXPECT_EQ(sink.commands.size(), 2u);

    Frame(0, -1000);
    // The stick was latched while the joystick was on. Turning it off does not drop that latch, so
    // the flag has to be checked apart from the query.
    panel.SetEnabled(false);
    EXPECT_TRUE(CJoystickMap::IsActionDown(JoystickAction::Forward)) << "the query ignores the enabled flag";
}

TEST_F(ActionMap, PagesStopAtTheEndsAndALostSelectionEndsTheCapture)
{
    panel.PrevPage();
    EXPECT_EQ(panel.GetPage(), 0);
    // Five steps are more than the three that lead from page 0 to the last page, so the extra ones
    // must be ignored.
    for (int i = 0; i < 5; ++i)
        panel.NextPage();
    EXPECT_EQ(panel.GetPage(), 3);

    // Page 3 holds actions 30 to 32. Row 2 is the last of them, and row 3 would be action 33,
    // which does not exist.
    view.row = 2;
    panel.UpdateSelection();
    EXPECT_EQ(panel.GetSelectedAction(), 32);
    view.row = 3;
    panel.UpdateSelection();
    EXPECT_EQ(panel.GetSelectedAction(), -1) << "page 3 has three rows";

    view.row = 0;
    panel.UpdateSelection();
    panel.StartCapture();
    view.row = -1;
    panel.UpdateSelection();
    EXPECT_EQ(panel.GetMode(), CJoystickMapPanel::Mode::Normal);
    EXPECT_FALSE(view.captureButtons);
    EXPECT_FALSE(view.set);
    // The empty log also shows that turning pages, selecting rows and starting a capture send no
    // request.
    panel.ApplyCapture();
    EXPECT_TRUE(sink.commands.empty()) << "nothing selected, nothing applied";
}
} // namespace

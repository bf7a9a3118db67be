#include "client/engine/graphics/input/InputState.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
class InputState : public test::GraphicsTest
{
protected:
    void Step(std::initializer_list<BYTE> keys = {}, POINT cursor = {10, 10}, bool hasFocus = true)
    {
        InputSample sample{cursor, cursor, hasFocus, {}};
        for (const BYTE key : keys)
            sample.keys.set(key);
        input.Update(sample);
    }

    void TurnWheel(short delta) { input.OnMouseMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0); }

    CInputState input;
};

TEST_F(InputState, EachButtonReportsItsPressReleaseAndDoubleClickOnce)
{
    struct Case
    {
        BYTE key;
        UINT doubleClick;
        MouseButton button;
        bool (CInputState::*isPressed)() const;
        bool (CInputState::*isReleased)() const;
    };
    constexpr Case kCases[] = {
        {1, 0x203, MouseButton::Left, &CInputState::IsLButtonPressed, &CInputState::IsLButtonEdge},
        {2, 0x206, MouseButton::Right, &CInputState::IsRButtonPressed, &CInputState::IsRButtonEdge},
        {4, 0x209, MouseButton::Middle, &CInputState::IsMButtonPressed, &CInputState::IsMButtonEdge},
    };
    for (const Case& c : kCases)
    {
        std::string events;
        for (const char frame : std::string_view("-dd--Dd-"))
        {
            if (frame == 'D')
                input.OnMouseMessage(c.doubleClick, 0, 0);
            frame == '-' ? Step() : Step({c.key});
            events += (input.*c.isPressed)()          ? 'p'
                      : (input.*c.isReleased)()       ? 'r'
                      : input.IsDoubleClick(c.button) ? '2'
                                                      : '.';
        }
        EXPECT_EQ(events, ".p.r.2.r") << int{c.key};
    }
}

TEST_F(InputState, AKeyOrButtonTappedBetweenTwoSamplesReadsAsDownForOneFrame)
{
    // Per frame, what the system reports: '-' up, 'd' down, 't' up but went down since the last look (a tap, or a
    // repeat of a key let go since), 'D' down and gone down again (a repeat). Read back: 'p' went down, 'h' held, 'r'
    // came up, '.' up.
    struct Case
    {
        std::string_view frames;
        std::string_view read;
    };
    constexpr Case kCases[] = {
        {"-t--", ".pr."}, {"dd--", "phr."}, {"dDt-", "phr."}, {"t-d-", "prpr"}, {"-tt--", ".prpr"},
    };
    for (const BYTE key : {BYTE{VK_F11}, BYTE{VK_LBUTTON}})
    {
        for (const Case& c : kCases)
        {
            std::string read;
            for (const char frame : c.frames)
            {
                InputSample sample{{10, 10}, {10, 10}, true, {}, {}};
                sample.keys[key] = frame == 'd' || frame == 'D';
                sample.pressed[key] = frame == 't' || frame == 'D';
                input.Update(sample);
                read += input.IsKeyDownEdge(key) ? 'p'
                        : input.IsKeyUpEdge(key) ? 'r'
                        : input.IsKeyDown(key)   ? 'h'
                                                 : '.';
            }
            EXPECT_EQ(read, c.read) << int{key} << " " << c.frames;
        }
    }
    InputSample tap{{10, 10}, {10, 10}, true, {}, {}};
    tap.pressed[VK_LBUTTON] = true;
    input.Update(tap);
    EXPECT_TRUE(input.IsLButtonPressed());
    Step();
    EXPECT_TRUE(input.IsLButtonEdge());

    // A window that took a key's press keeps it: the tap does not read as down. The next tap, which no window took,
    // counts again.
    InputSample keyTap{{10, 10}, {10, 10}, true, {}, {}};
    keyTap.pressed[VK_F11] = true;
    input.OnTakenMessage(WM_KEYDOWN, VK_F11);
    input.Update(keyTap);
    EXPECT_FALSE(input.IsKeyDown(VK_F11));
    input.Update(keyTap);
    EXPECT_TRUE(input.IsKeyDownEdge(VK_F11));
    Step();
}

// Two presses of a key that both fall between two samples, as a quick hand makes them on a slow frame, read as two:
// down, up and down again. A repeat of a held key is no second press.
TEST_F(InputState, AKeyPressedTwiceBetweenTwoSamplesReadsAsTwoPresses)
{
    // Per frame: '-' up, 'd' down; '2' pressed twice and up again, 'W' pressed twice and down, 'R' pressed once and
    // repeated, down. Read back as in the test above.
    struct Case
    {
        std::string_view frames;
        std::string_view read;
    };
    constexpr Case kCases[] = {{"-2---", ".prpr"}, {"-Wdd-", ".prpr"}, {"-Rd-", ".phr"}};
    constexpr BYTE kKey = 'I';
    for (const Case& c : kCases)
    {
        std::string read;
        for (const char frame : c.frames)
        {
            if (frame == '2' || frame == 'W' || frame == 'R')
            {
                input.OnInputMessage(WM_KEYDOWN, kKey, 1);
                input.OnInputMessage(WM_KEYDOWN, kKey, frame == 'R' ? 0x40000001 : 1);
            }
            InputSample sample{{10, 10}, {10, 10}, true, {}, {}};
            sample.keys[kKey] = frame == 'd' || frame == 'W' || frame == 'R';
            sample.pressed[kKey] = frame == '2' || frame == 'W' || frame == 'R';
            input.Update(sample);
            read += input.IsKeyDownEdge(kKey) ? 'p' : input.IsKeyUpEdge(kKey) ? 'r' : input.IsKeyDown(kKey) ? 'h' : '.';
        }
        EXPECT_EQ(read, c.read) << c.frames;
    }
}

// A key held in one frame, let go and pressed again before the next, as a quick hand does on a slow frame, is pressed
// twice: the frames read it up and then down again, whether it is still down at the next sample or let go once more,
// and whether its key-down comes before that sample or only after it. Its repeats are no new press.
TEST_F(InputState, AKeyLetGoAndPressedAgainBetweenTwoSamplesIsPressedAnew)
{
    // Per frame, the messages that come before its sample: 'd' a key-down, 'R' a repeat, 'u' a key-up; then what the
    // sample reads: '+' down, '-' up, '*' up but gone down since. Read back as above.
    struct Case
    {
        std::vector<std::pair<std::string_view, char>> frames;
        std::string_view read;
    };
    const Case kCases[] = {
        {{{"", '-'}, {"d", '+'}, {"ud", '+'}, {"", '+'}, {"u", '-'}}, ".prpr"},
        {{{"", '-'}, {"d", '+'}, {"udu", '*'}, {"", '-'}, {"", '-'}}, ".prpr"},
        {{{"", '-'}, {"d", '+'}, {"u", '+'}, {"d", '+'}, {"", '+'}, {"u", '-'}}, ".phrpr"},
        {{{"", '-'}, {"d", '+'}, {"RR", '+'}, {"", '+'}, {"u", '-'}}, ".phhr"},
    };
    constexpr BYTE kKey = VK_RETURN;
    for (const Case& c : kCases)
    {
        std::string read;
        for (const auto& [messages, state] : c.frames)
        {
            for (const char message : messages)
                input.OnInputMessage(message == 'u' ? WM_KEYUP : WM_KEYDOWN, kKey,
                                     message == 'u'   ? 0xC0000001
                                     : message == 'R' ? 0x40000001
                                                      : 1);
            InputSample sample{{10, 10}, {10, 10}, true, {}, {}};
            sample.keys[kKey] = state == '+';
            sample.pressed[kKey] = state == '*' || (state == '+' && !messages.empty() && messages.back() == 'd');
            input.Update(sample);
            read += input.IsKeyDownEdge(kKey) ? 'p' : input.IsKeyUpEdge(kKey) ? 'r' : input.IsKeyDown(kKey) ? 'h' : '.';
        }
        EXPECT_EQ(read, c.read) << c.frames.size() << " frames";
    }
}

// A double click whose two clicks both fall between two samples reads as a press, a release, and then the double click
// with its second press, as it does when a frame falls between the clicks.
TEST_F(InputState, ADoubleClickBetweenTwoSamplesReadsAsAClickAndThenTheDoubleClick)
{
    // Per frame: '-' up; '2' both clicks, let go; 'c' the first click only; 'C' the double click's second press, let
    // go. Read back: 'p' pressed, '2' double click, 'r' released, '.' nothing.
    struct Case
    {
        std::string_view frames;
        std::string_view read;
    };
    constexpr Case kCases[] = {{"-2---", ".pr2r"}, {"-cC---", ".pr2r."}};
    for (const Case& c : kCases)
    {
        std::string read;
        for (const char frame : c.frames)
        {
            if (frame == '2' || frame == 'c')
                input.OnInputMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
            if (frame == '2' || frame == 'C')
            {
                input.OnInputMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
                input.OnMouseMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
            }
            InputSample sample{{10, 10}, {10, 10}, true, {}, {}};
            sample.pressed[VK_LBUTTON] = frame != '-';
            input.Update(sample);
            read += input.IsLButtonPressed()                 ? 'p'
                    : input.IsDoubleClick(MouseButton::Left) ? '2'
                    : input.IsLButtonEdge()                  ? 'r'
                                                             : '.';
        }
        EXPECT_EQ(read, c.read) << c.frames;
    }
}

TEST_F(InputState, AWithheldPressReadsAsNoneUntilTheButtonIsLetGo)
{
    // Per frame what the system reports ('-' up, 'd' down, 't' tapped since the last look, 'D' down as the second
    // press of a double click), whether the press of that frame is withheld ('w'), and what is read back ('p' pressed,
    // 'h' held, 'r' released, '2' the double click, '.' up).
    struct Case
    {
        std::string_view frames;
        std::string_view withheld;
        std::string_view read;
    };
    constexpr Case kCases[] = {
        {"-t--", "-w--", "...."},       // a quick click whose window has gone
        {"-ddd-", "-w---", "....."},    // a held one: its release is not seen either
        {"-dd-d-", "-w----", "....pr"}, // the next press counts
        {"-t-t-", "-w---", "...pr"},    // after a frame of rest
        {"-tt-", "-w--", "..pr"},       // or in the very next frame
        {"-dt-", "-w--", "..pr"},       // as does one after letting go of a held one there
        {"-dd-", "--w-", ".phr"},       // a button held since an earlier frame has no press to withhold
        {"-d-Dd-", "---w--", ".pr..."}, // the second press of a double click is a press too
        {"-d-Dd-", "------", ".pr2hr"},
    };
    struct Button
    {
        MouseButton button;
        BYTE key;
        UINT doubleClick;
    };
    for (const auto& [button, key, doubleClick] : {Button{MouseButton::Left, VK_LBUTTON, WM_LBUTTONDBLCLK},
                                                   Button{MouseButton::Right, VK_RBUTTON, WM_RBUTTONDBLCLK},
                                                   Button{MouseButton::Middle, VK_MBUTTON, WM_MBUTTONDBLCLK}})
    {
        for (const Case& c : kCases)
        {
            std::string read;
            for (size_t frame = 0; frame < c.frames.size(); ++frame)
            {
                const char now = c.frames[frame];
                if (now == 'D')
                    input.OnMouseMessage(doubleClick, 0, 0);
                InputSample sample{{10, 10}, {10, 10}, true, {}, {}};
                sample.keys[key] = now == 'd' || now == 'D';
                sample.pressed[key] =
                    now == 't' || now == 'D' ||
                    (now == 'd' && frame > 0 && c.frames[frame - 1] != 'd' && c.frames[frame - 1] != 'D');
                input.Update(sample);
                if (c.withheld[frame] == 'w')
                    input.WithholdPress(button);
                const bool down = input.IsButtonDown(button);
                const bool was = input.WasButtonDown(button);
                read += input.IsDoubleClick(button) ? '2' : down && !was ? 'p' : down ? 'h' : was ? 'r' : '.';
            }
            EXPECT_EQ(read, c.read) << int{key} << " " << c.frames << " " << c.withheld;
        }
    }
}

TEST_F(InputState, AFrameReadsAFreshPressWhereItsMessageSaidItWasMade)
{
    struct Case
    {
        BYTE key;
        UINT down;
    };
    constexpr Case kCases[] = {
        {VK_LBUTTON, WM_LBUTTONDOWN}, {VK_RBUTTON, WM_RBUTTONDBLCLK}, {VK_MBUTTON, WM_MBUTTONDOWN}};
    const auto cursor = [&] { return std::pair<int, int>{input.GetCursorPosition().x, input.GetCursorPosition().y}; };
    input.SetMainWindow(Window());
    for (const Case& c : kCases)
    {
        // Clicked at (30, 40), and the pointer at (200, 100) by the time the frame looks.
        Step();
        input.OnInputMessage(c.down, 0, MAKELPARAM(30, 40));
        input.OnInputMessage(c.down, 0, MAKELPARAM(31, 41));
        Step({c.key}, {200, 100});
        EXPECT_EQ(cursor(), std::pair(30, 40)) << int{c.key} << ": the first press counts";
        Step({c.key}, {200, 100});
        EXPECT_EQ(cursor(), std::pair(200, 100)) << int{c.key} << ": held, the button follows the pointer";

        // A message that the system's buttons never saw go down moves nothing.
        Step();
        input.OnInputMessage(c.down, 0, MAKELPARAM(30, 40));
        Step({}, {200, 100});
        EXPECT_EQ(cursor(), std::pair(200, 100)) << int{c.key};

        // Nor does a press while the program holds the pointer where it put it.
        input.OnInputMessage(c.down, 0, MAKELPARAM(30, 40));
        input.SetCursorPosition(160, 120);
        Step({c.key}, {170, 130});
        EXPECT_EQ(cursor(), std::pair(170, 130)) << int{c.key};
    }
}

TEST_F(InputState, AFrameReadsAReleaseWhereItsMessageSaidTheButtonWasLetGo)
{
    const auto cursor = [&] { return std::pair<int, int>{input.GetCursorPosition().x, input.GetCursorPosition().y}; };
    input.SetMainWindow(Window());

    // Held through a frame, let go at (30, 40), and the pointer at (200, 100) by the time the next frame looks.
    Step({VK_LBUTTON}, {30, 40});
    input.OnInputMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 40));
    input.OnInputMessage(WM_LBUTTONUP, 0, MAKELPARAM(31, 41));
    Step({}, {200, 100});
    ASSERT_TRUE(input.IsLButtonEdge());
    EXPECT_EQ(cursor(), std::pair(30, 40)) << "the first release counts";
    Step({}, {200, 100});
    EXPECT_EQ(cursor(), std::pair(200, 100)) << "up, the pointer is where it is";

    // Pressed at (50, 60) and let go at (52, 62) between two frames: the first reads the press where it was made, and
    // the release waits for the frame that reads it.
    input.OnInputMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 60));
    input.OnInputMessage(WM_LBUTTONUP, 0, MAKELPARAM(52, 62));
    InputSample tapped{{200, 100}, {200, 100}, true, {}};
    tapped.pressed.set(VK_LBUTTON);
    input.Update(tapped);
    ASSERT_TRUE(input.IsLButtonPressed());
    EXPECT_EQ(cursor(), std::pair(50, 60));
    Step({}, {200, 100});
    ASSERT_TRUE(input.IsLButtonEdge());
    EXPECT_EQ(cursor(), std::pair(52, 62));

    // The pointer that the program puts somewhere stays there.
    Step({VK_LBUTTON});
    input.OnInputMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 40));
    input.SetCursorPosition(160, 120);
    Step({}, {170, 130});
    EXPECT_EQ(cursor(), std::pair(170, 130));
}

TEST_F(InputState, TheLastWheelMessageOfAFrameCounts)
{
    TurnWheel(360);
    TurnWheel(-240);
    Step();
    EXPECT_EQ(input.GetWheelNotches(), -2);
    Step();
    EXPECT_EQ(input.GetWheelNotches(), 0);
    TurnWheel(-119);
    Step();
    EXPECT_EQ(input.GetWheelNotches(), 0);
}

TEST_F(InputState, LeavingTheWindowClearsTheMouseButKeepsTheKeys)
{
    Step({}, {310, 240});
    Step({VK_LBUTTON, 'W'}, {320, 230});
    EXPECT_TRUE(input.IsActive());
    EXPECT_EQ(input.GetCursorMovement().x, -10);
    EXPECT_EQ(input.GetCursorMovement().y, 10);
    EXPECT_TRUE(input.IsKeyDownEdge('W'));

    input.ShowSystemCursor(false);
    for (const POINT outside : {POINT{321, 0}, POINT{0, 241}, POINT{-1, 0}})
    {
        Step({}, outside);
        EXPECT_FALSE(input.IsActive());
    }
    EXPECT_FALSE(input.IsButtonDown(MouseButton::Left));
    EXPECT_FALSE(input.IsLButtonEdge());
    EXPECT_EQ(input.GetCursorMovement().x, 0);
    EXPECT_TRUE(input.IsKeyDown('W'));
    EXPECT_EQ(ShowCursor(TRUE), 1);
    ShowCursor(FALSE);

    Step();
    EXPECT_TRUE(input.IsKeyUpEdge('W'));
}

TEST_F(InputState, AUsedKeyLetGoAwayFromTheWindowIsAPressOfItsOwnAfterwards)
{
    // Let go while the pointer rests beside the window, or while the focus is elsewhere, the used press is over, and
    // does not come back with the pointer.
    constexpr POINT kBeside{330, 10};
    for (const bool hasFocus : {true, false})
    {
        Step({VK_RETURN});
        input.ForgetKey(VK_RETURN);
        Step({VK_RETURN}, kBeside, hasFocus);
        EXPECT_TRUE(input.IsKeyForgotten(VK_RETURN)) << "held, away, focus " << hasFocus;
        Step({}, kBeside, hasFocus);
        EXPECT_FALSE(input.IsKeyForgotten(VK_RETURN)) << "let go, away, focus " << hasFocus;
        Step();
        EXPECT_FALSE(input.IsKeyDown(VK_RETURN));
        Step({VK_RETURN});
        EXPECT_TRUE(input.IsKeyDownEdge(VK_RETURN));
        Step();
    }
}

TEST_F(InputState, AUsedKeyLetGoAndPressedAgainBetweenTwoSamplesIsAPressOfItsOwn)
{
    // The frame that uses a press may read the key before the press's key-down message comes, or after. That message,
    // and the used press's repeats, belong to the used press; the key-down of the next press, which comes before any
    // frame has seen the key let go, does not.
    constexpr LPARAM kRepeat = 0x40000001;
    const auto down = [&](LPARAM lParam = 1) { input.OnInputMessage(WM_KEYDOWN, VK_RETURN, lParam); };
    const auto up = [&] { input.OnInputMessage(WM_KEYUP, VK_RETURN, 0xC0000001); };
    for (const bool frameFirst : {false, true})
    {
        SCOPED_TRACE(frameFirst ? "the frame read the key before its message" : "the message came first");
        if (!frameFirst)
            down();
        Step({VK_RETURN});
        ASSERT_TRUE(input.IsKeyDownEdge(VK_RETURN));
        input.ForgetKey(VK_RETURN);
        if (frameFirst)
        {
            down();
            EXPECT_TRUE(input.IsKeyForgotten(VK_RETURN)) << "its own key-down ended the used press";
        }
        down(kRepeat);
        EXPECT_TRUE(input.IsKeyForgotten(VK_RETURN)) << "a repeat ended the used press";
        Step({VK_RETURN});
        EXPECT_FALSE(input.IsKeyDown(VK_RETURN));

        up();
        down();
        EXPECT_FALSE(input.IsKeyForgotten(VK_RETURN)) << "the next press's key-down";
        Step({VK_RETURN});
        EXPECT_TRUE(input.IsKeyDownEdge(VK_RETURN)) << "the next press";
        up();
        Step();
        EXPECT_TRUE(input.IsKeyUpEdge(VK_RETURN));
    }

    // A used press whose key-down never came, and whose key-up did, leaves the next press alone.
    Step({VK_RETURN});
    input.ForgetKey(VK_RETURN);
    up();
    down();
    EXPECT_FALSE(input.IsKeyForgotten(VK_RETURN));
}

TEST_F(InputState, SamplesTheSystemWhileOneOfItsWindowsHasTheFocus)
{
    const auto makeChild = [&] {
        return CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 1, 1, Window(), nullptr, nullptr, nullptr);
    };
    const HWND edit = makeChild();
    input.SetMainWindow(Window());
    input.SetTextInputWindow(edit);
    SetWindowPos(Window(), nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    SetFocus(edit);
    input.SetCursorPosition(30, 40);
    // Pressed again and again, since the display server resets the keys when the pointer enters a window.
    EXPECT_TRUE(test::WaitUntil([&] {
        keybd_event(VK_F5, 0, 0, 0);
        input.Update();
        return input.IsKeyDown(VK_F5);
    }));
    keybd_event(VK_F5, 0, KEYEVENTF_KEYUP, 0);
    EXPECT_TRUE(input.IsMouseInRect(30, 40, 30, 40));

    SetFocus(makeChild());
    input.Update();
    EXPECT_FALSE(input.IsActive());
}
} // namespace

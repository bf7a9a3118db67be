/*
 * Builds whole dialogs from constexpr control tables, drives them with simulated mouse, keyboard
 * and IME input, and checks both the drawn pixels and the events that reach the window. Control
 * events go through the dialog's OnControl override, which appends them to a public vector; a test
 * compares that vector with the exact sequence it expects. Clicks are given in screen coordinates,
 * so they add up the window's position, the offset of a panel and the place of the control. The
 * framed dialogs run on a larger 800 x 600 screen and also check the sprites and texture memory a
 * window owns. The last test mixes both dialog classes under a long random stream of messages.
 */
#include "client/engine/graphics/input/InputState.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUIComboBox.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/GUIDialog.h"
#include "tests/client/gui/widgets/WidgetTest.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/graphics/Pixels.h"

#include <random>

namespace
{
// The ids that the table gives its controls. Get and Find look controls up by them, and events
// carry them as plain ints, which is why Event casts.
enum class Control
{
    Title,
    Name,
    Confirm,
    Close,
    Page,
    Agree,
    Region,
    Centred,
};

// Index of the text that the tests expect to read back as "Close". The label, the caption, the
// hint and the tooltip all share it, so one index checks each of the four ways a table can refer
// to a text.
constexpr int kCloseText = 1868;

// Positions are relative to the window, except for entries with On, which are relative to that
// panel. The page starts at y 36 and is 184 high, so it ends at 220, the foot of the window. Agree
// at y 74 on the page is therefore at y 110 in the window.
constexpr ControlLayout kControls[] = {
    Label({8, 18}, kCloseText, Control::Title),
    Edit(Control::Name, {20, 30}, {120, 16}).MaxLength(8),
    Button(Control::Confirm, {20, 60}, 5),
    Button(Control::Close, {120, 60}, 4, kCloseText).Hint(kCloseText).Tooltip(kCloseText),
    // Controls added earlier are hit first, so the page under the buttons leaves them their clicks.
    Panel(Control::Page, {0, 36}, {256, 184}),
    CheckBox(Control::Agree, {10, 74}, kCloseText).On(Control::Page),
    ComboBox(Control::Region, {120, 74}, {100, 16}).On(Control::Page),
    Label({0, 104, 256, 120}, GUIAlign::Centre, kCloseText, Control::Centred).On(Control::Page),
};

// A dialog with one control of each basic kind, which keeps a log of what OnControl hears. The
// Close button hides the window, so a test has to click it last.
class CSampleDlg : public CGUIDialog
{
public:
    CSampleDlg()
    {
        // A paged window: 15 pixels of title and a tab strip above a page at y 36.
        SetPosition(40, 20);
        SetSize(256, 220);
        SetFrameType(5);
        SetTitleSprite(test::SolidSprite(256, 15, 0xFF602020));
        // The controls exist only from here on; the Get calls below would find nothing to return
        // if they came first.
        BuildControls(kControls);
        Get<CGUIComboBox>(Control::Region).AddItem("North", 0xFFFFFFFF, 0xFFFFFF00, 0);
        Get<CGUIComboBox>(Control::Region).AddItem("South", 0xFFFFFFFF, 0xFFFFFF00, 0);
        // The list is drawn over the window; the window gives it a ground of its own.
        Get<CGUIComboBox>(Control::Region).GetDropList().SetBackground(test::SolidSprite(106, 32, 0xFF101820));
    }

    // Id, kind and value of each recorded event, in the order of arrival.
    std::vector<std::tuple<int, ControlEventKind, int>> events;

private:
    void OnControl(const ControlEvent& event) override
    {
        // Key events are kept for Return alone. Typing "Rowan" would otherwise put its letters
        // into the log and tie the expected list to the text typed.
        if (event.kind != ControlEventKind::Key || event.value == VK_RETURN)
            events.emplace_back(event.id, event.kind, event.value);
        // The event is already in the log when the window hides, so the closing click can be
        // checked as well.
        if (event.Is(Control::Close))
            Show(false);
    }
};

using Dialogs = test::WidgetTest;

// Builds an expected log entry. The value defaults to 0, which is what the clicks and the check
// box report here; Return passes its key code and the combo box the index of the chosen item.
std::tuple<int, ControlEventKind, int> Event(Control id, ControlEventKind kind, int value = 0)
{
    return {static_cast<int>(id), kind, value};
}

TEST_F(Dialogs, ATableBuildsTheControlsAndOneFunctionHearsThem)
{
    CSampleDlg dialog;
    dialog.Show(true);
    CaptureGUI("dialog");

    EXPECT_EQ(dialog.Get<CGUILabel>(Control::Title).GetText(), "Close");
    // The table gives this button a position but no size. The size follows from the button itself:
    // 98 - 20 = 78 wide and 85 - 60 = 25 high.
    EXPECT_EQ(dialog.Get<CGUIButton>(Control::Confirm).GetRect(), (GUIRect{20, 60, 98, 85}));
    EXPECT_EQ(dialog.Get<CGUIButton>(Control::Close).GetCaption(), "Close");
    EXPECT_EQ(dialog.Get<CGUIButton>(Control::Close).GetHint(), "Close");
    const CGUITooltipBox* tooltip = dialog.GetTooltips().FindById(kCloseText);
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip, dialog.Get<CGUIButton>(Control::Close).GetTooltip());
    // The tooltip hangs on the button's own rectangle, so moving the button in the table moves
    // both.
    EXPECT_EQ(tooltip->GetAnchor(), dialog.Get<CGUIButton>(Control::Close).GetRect());
    const CGUILabel& centred = dialog.Get<CGUILabel>(Control::Centred);
    // The label's box spans the full 256 pixels of the page, so centring depends only on the width
    // of the text. A text 30 wide would start at (256 - 30) / 2 = 113.
    EXPECT_EQ(centred.GetX(), (256 - centred.GetWidth()) / 2);
    EXPECT_EQ(dialog.Find(Control::Page), dialog.Get<CGUICheckBox>(Control::Agree).GetPanel());
    // An id that no table entry uses gives null rather than some other control.
    EXPECT_EQ(dialog.Find(99), nullptr);

    // Point (30, 70) of the window lies in Confirm and also on the page, which begins at y 36. The
    // Click event in the log proves that the button wins. The next click at y 35 falls in the
    // edit, above the page, and gives it the focus that the typing needs.
    gui.Click(40 + 30, 20 + 70);
    gui.Click(40 + 30, 20 + 35);
    gui.Type("Rowan");
    gui.Key(VK_RETURN);
    EXPECT_EQ(dialog.Get<CGUIEdit>(Control::Name).GetText(), "Rowan");

    // The extra 36 is the page's own offset, because Agree is placed on the page: its y 74 is 36 +
    // 74 = 110 in the window, and 8 more reaches into the box.
    gui.Click(40 + 18, 20 + 36 + 74 + 8);
    EXPECT_TRUE(dialog.Get<CGUICheckBox>(Control::Agree).IsChecked());
    gui.Click(40 + 150, 20 + 36 + 74 + 8);
    EXPECT_TRUE(dialog.Get<CGUIComboBox>(Control::Region).GetDropList().IsVisible());
    CaptureGUI("dialog-combo-open");
    // The combo ends at 74 + 16 = 90 on the page and its list opens below. 16 + 5 = 21 pixels
    // further down is the second item, so the click that follows picks index 1, "South".
    gui.MoveTo(40 + 150, 20 + 36 + 90 + 16 + 5);
    CaptureGUI("dialog-combo-highlight");
    gui.Click(40 + 150, 20 + 36 + 90 + 16 + 5);
    EXPECT_EQ(dialog.Get<CGUIComboBox>(Control::Region).GetText(), "South");

    gui.Click(40 + 150, 20 + 70);
    EXPECT_FALSE(dialog.IsVisible());
    // The comparison is exact, so it also proves what is not reported: focusing the edit and
    // opening the combo's list add no entries.
    EXPECT_EQ(dialog.events, (std::vector{
                                 Event(Control::Confirm, ControlEventKind::Click),
                                 Event(Control::Name, ControlEventKind::Key, VK_RETURN),
                                 Event(Control::Agree, ControlEventKind::CheckChanged),
                                 Event(Control::Region, ControlEventKind::Selected, 1),
                                 Event(Control::Close, ControlEventKind::Click),
                             }));
}

// Calls Update directly with prepared input instead of sending window messages. Its two bool
// arguments come back as whether the pointer is over the window and whether the window has taken
// the mouse.
TEST_F(Dialogs, TheUpdateReportsThePointerAndTakesTheMouseWhenAButtonIsUsed)
{
    CSampleDlg dialog;
    dialog.Show(true);
    struct Case
    {
        POINT cursor;
        bool leftButton;
        bool over;
        bool handled;
    };
    // The window covers (40, 20) to (296, 240). The third case puts the cursor exactly on that far
    // corner, which still counts as over; the fourth lies beyond it, so even a pressed button is
    // left unhandled.
    const Case cases[] = {
        {{100, 100}, false, true, false},
        {{100, 100}, true, true, true},
        {{40 + 256, 20 + 220}, false, true, false},
        {{300, 250}, true, false, false},
    };
    for (const Case& test : cases)
    {
        InputSample sample;
        sample.clientCursor = sample.screenCursor = test.cursor;
        sample.keys[VK_LBUTTON] = test.leftButton;
        // The same sample goes in twice so that the last two samples are alike, and no case
        // depends on the button state that the case before it left.
        CInputState::GetInstance().Update(sample);
        CInputState::GetInstance().Update(sample);
        // Both flags start out false for each case, so a true result can only come from this
        // Update.
        bool handled = false;
        bool over = false;
        dialog.Update(handled, over);
        EXPECT_EQ(over, test.over) << test.cursor.x;
        EXPECT_EQ(handled, test.handled) << test.cursor.x;
    }
    // The input state is a singleton and the last case leaves the left button down; without the
    // reset, later tests would start with it held.
    CInputState::GetInstance().Reset();
}

// Centred on the 800 x 600 screen, this size gives x (800 - 256) / 2 = 272 and y (600 - 212) / 2 =
// 194, the origin used in the pixel checks.
constexpr WindowLayout kLayout = {.size = {256, 212}, .frameType = 1, .centred = true};
// Marks are placed relative to the body, which starts below the 15 pixel title. The line at y 20
// therefore shows at y 35 of the window.
constexpr BodyMark kMarks[] = {
    Line({2, 20}, {252, 1}, 0xFFAD9369),
    Box({64, 51}, {129, 19}),
};
constexpr ControlLayout kFramedControls[] = {
    Label({8, 18}, kCloseText),
    Button(Control::Close, {143, 177}, 5, kCloseText),
};

// A window whose title and body pictures are made from a layout and marks. Passing an empty span
// leaves the frame alone, without controls, which the memory test relies on.
class CFramedDlg : public CGUIDialog
{
public:
    explicit CFramedDlg(std::span<const ControlLayout> controls = kFramedControls)
    {
        SetUpFrame(kLayout, kMarks);
        BuildControls(controls);
        Show(true);
    }
};

enum class Paged
{
    Tabs,
    Members,
};

constexpr ControlLayout kPagedControls[] = {
    Tabs(Paged::Tabs, {1, 15}, {252, 22}, 3).Tab(kCloseText).Tab(kCloseText).Tab(kCloseText),
    ListView(Paged::Members, {10, 50}, {200, 100}, 2).RowHeight(16),
};

// A dialog with tabs and a list of four rows. Unlike CSampleDlg it records each event unfiltered.
class CPagedDlg : public CGUIDialog
{
public:
    CPagedDlg()
    {
        SetPosition(40, 20);
        SetSize(256, 220);
        SetFrameType(5);
        SetTitleSprite(test::SolidSprite(256, 15, 0xFF602020));
        BuildControls(kPagedControls);
        auto& members = Get<CGUIListView>(Paged::Members);
        // Setting column 0 starts a new row and column 1 completes it, so the order of the two
        // calls matters. "Cedar" ends up as row 2, the row clicked below.
        for (const char* name : {"Ash", "Birch", "Cedar", "Rowan"})
        {
            members.SetCell(0, name, 100, 0xFFFFFFFF);
            members.SetCell(1, "12", 40, 0xFFFFFFFF);
        }
        Show(true);
    }

    std::vector<std::tuple<int, ControlEventKind, int>> events;

private:
    void OnControl(const ControlEvent& event) override { events.emplace_back(event.id, event.kind, event.value); }
};

TEST_F(Dialogs, TabsAndListsReportTheTabOrRowThatWasClicked)
{
    CPagedDlg dialog;
    DrawGUI();
    const auto& tabs = dialog.Get<CGUITabControl>(Paged::Tabs);
    ASSERT_NE(tabs.GetTab(1), nullptr);
    const GUIRect second = tabs.GetTab(1)->GetRect();
    // The tab's rectangle is relative to the tab control, so the window's 40 and the control's 1
    // are added to its middle.
    gui.Click(40 + 1 + (second.left + second.right) / 2, 20 + 15 + 10);
    // The y is the window's 20, the list's 50, a 2 pixel border, two rows of 16 and half a row:
    // 112, the middle of row 2.
    gui.Click(40 + 60, 20 + 50 + 2 + 2 * 16 + 8);
    // Sent as a bare message, without a new press and release, so it adds a DoubleClick to the log
    // but no second Click.
    gui.Mouse(WM_LBUTTONDBLCLK, 40 + 60, 20 + 50 + 2 + 2 * 16 + 8, MK_LBUTTON);
    CaptureGUI("dialog-paged");
    EXPECT_EQ(dialog.Get<CGUITabControl>(Paged::Tabs).GetSelected(), 1);
    EXPECT_EQ(dialog.Get<CGUIListView>(Paged::Members).GetSelectedRow(), 2);
    EXPECT_EQ(dialog.events, (std::vector{
                                 std::tuple{static_cast<int>(Paged::Tabs), ControlEventKind::Click, 1},
                                 std::tuple{static_cast<int>(Paged::Members), ControlEventKind::Click, 2},
                                 std::tuple{static_cast<int>(Paged::Members), ControlEventKind::DoubleClick, 2},
                             }));
}

struct FramedDialogs : test::WidgetTest
{
    FramedDialogs() : WidgetTest(800, 600) {}
};

TEST_F(FramedDialogs, ALayoutGivesTheSizePlaceTitleAndMarkedBody)
{
    // Counted before the window exists, as the baseline for the check after it is destroyed. The
    // window is held by a unique_ptr so that it can go in the middle of the test.
    const size_t spritesBefore = GetSpriteRegistry().GetCount();
    auto dialog = std::make_unique<CFramedDlg>();
    const Image frame = CaptureGUI("dialog-framed");
    EXPECT_EQ(dialog->GetRect(), (GUIRect{272, 194, 528, 406}));
    EXPECT_EQ(dialog->GetTitleHeight(), kFrameTopRect.Height());
    ASSERT_NE(dialog->GetBackgroundSprite(), nullptr);
    EXPECT_EQ(dialog->GetBackgroundSprite()->GetHeight(), 212 - 15);

    // Turns a point of the window into a point of the captured frame, using the window's origin at
    // (272, 194).
    const auto at = [&](int x, int y) {
        return frame.At(static_cast<uint32_t>(272 + x), static_cast<uint32_t>(194 + y));
    };
    EXPECT_TRUE(test::IsColor(at(100, 15 + 20), 0xAD9369));
    EXPECT_TRUE(test::IsColor(at(64, 15 + 55), 0x959595));
    const CGUIImage& sheet = GetImageList().GetImage(kControlSheet);
    // Pixel (100, top + 2) of the strip in the sheet, whose rows are 256 pixels long. It is
    // compared with row 2 of the body, so the body must start at the strip's first row.
    const uint32_t strip = sheet.GetPixels()[static_cast<size_t>(kFrameMiddleRect.top + 2) * 256 + 100];
    EXPECT_TRUE(test::IsColor(at(100, 15 + 2), strip, 8)) << "the body is the frame's strip";
    // The translucent box darkens the body that it lies on and shows no more of what lies behind the window than
    // the body does.
    const Image overWhite = DrawGUI(0xFFFFFFFF);
    const uint32_t box = at(100, 15 + 60);
    EXPECT_TRUE(test::IsColor(overWhite.At(272 + 100, 194 + 15 + 60), box, 8));
    // The sum of the three channels, from 0 to 765, with alpha left out. 0x959595, for example,
    // gives 3 * 149 = 447.
    const auto brightness = [](uint32_t colour) {
        return (colour >> 16 & 0xFF) + (colour >> 8 & 0xFF) + (colour & 0xFF);
    };
    EXPECT_LT(brightness(box), brightness(at(100, 15 + 2)));

    dialog.reset();
    EXPECT_EQ(GetSpriteRegistry().GetCount(), spritesBefore) << "the pictures go with the window, its buttons' too";
}

/// A window's title and body are drawn only at their size, so their textures hold their largest level alone: each
/// smaller level would be one more lock, and a lock waits for the device. The title of 256 x 15 and the body of
/// 256 x 197 lie in textures of 256 x 16 and 256 x 256 texels of 4 bytes; with every level they would take a third
/// more.
TEST_F(FramedDialogs, TheTitleAndBodyHoldOnlyTheLevelThatIsDrawn)
{
    // Tracking has to be running before the dialog makes its textures, or their bytes would be
    // missing from the difference.
    const test::CDeviceObjectTracking tracking(Device());
    const int64_t before = test::DeviceObjectBytes();
    // Built without controls, so that only the title and body textures are counted.
    CFramedDlg dialog(std::span<const ControlLayout>{});
    // (4096 + 65536) texels of 4 bytes come to 278528 bytes; the comparison is exact, so one extra
    // level in either texture fails it.
    EXPECT_EQ(test::DeviceObjectBytes() - before, (256 * 16 + 256 * 256) * 4);

    // Drawn at its size, the body is the same as with every level.
    const Image drawn = CaptureGUI("dialog-frame-one-level");
    CGUISprite* oneLevel = dialog.GetBackgroundSprite();
    CGUISprite* everyLevel = GetSpriteRegistry().CreateSprite(PaintWindowBody({256, 212 - 15}, kMarks));
    dialog.SetBackgroundSprite(everyLevel);
    EXPECT_EQ(test::CountChangedPixels(DrawGUI(), drawn), 0u);
    // The dialog gets its own body back before the other sprite is removed. In the reverse order
    // it would still refer to a removed sprite.
    dialog.SetBackgroundSprite(oneLevel);
    GetSpriteRegistry().Remove(everyLevel);
}

// Sends 100,000 random messages while windows are created, replaced and destroyed. It mainly has
// to run through without a crash, and the final count guards against a run in which the windows
// ignored nearly everything.
TEST_F(Dialogs, RandomInputSurvivesWindowsComingAndGoing)
{
    test::CFakeTextInput input;
    input.composition.text = input.result = "\xC7\xD1";
    constexpr UINT kMouse[] = {WM_MOUSEMOVE,     WM_LBUTTONDOWN, WM_LBUTTONUP,
                               WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP};
    constexpr UINT kKeyMessages[] = {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_IME_COMPOSITION};
    constexpr WPARAM kKeys[] = {VK_TAB, VK_BACK, VK_RETURN, VK_LEFT, VK_SHIFT, VK_CONTROL, 'V', 'a', 0xB0};
    // The fixed seed makes a run repeat its sequence, so a failure can be reproduced.
    std::mt19937 random(7);
    // Gives a number from 0 to limit - 1, which makes it usable directly as an index when the
    // limit is the length of the array.
    const auto below = [&](unsigned limit) { return static_cast<int>(random() % limit); };
    std::unique_ptr<CGUIDialog> dialogs[3];
    int consumed = 0;
    for (int step = 0; step < 100'000; ++step)
    {
        auto& dialog = dialogs[below(3)];
        // An empty slot is always filled; a full one is replaced about once in 2000 visits. On
        // replacement the new window is built before the assignment destroys the old one, so both
        // exist for a moment.
        if (!dialog || below(2000) == 0)
        {
            if (below(2))
                dialog = std::make_unique<CSampleDlg>();
            else
                dialog = std::make_unique<CPagedDlg>();
            dialog->SetPosition(below(150), below(80));
            dialog->SetFrameType(below(8));
            dialog->Show(true);
        }
        else if (below(4000) == 0)
            dialog.reset();
        // The full frame has to be tested for first, since multiples of 5000 are multiples of 50
        // too. That makes 20 frames with an image and 1980 plain renders.
        if (step % 5000 == 0)
            DrawGUI();
        else if (step % 50 == 0)
            CGUIManager::GetInstance()->Render();
        // Windows reach at most x 149 + 256 = 405 and y 79 + 220 = 299, so points up to (419, 319)
        // also land beside them. Key messages pair any message with any key, including pairs that
        // a real keyboard would not send.
        consumed += below(2) ? gui.Mouse(kMouse[below(6)], below(420), below(320))
                             : gui.Send(kKeyMessages[below(4)], kKeys[below(9)]);
    }
    // Much of it reached the windows.
    EXPECT_GT(consumed, 20'000);
}
} // namespace

/*
 * Drives the basic controls with simulated mouse and keyboard input and checks the state they end
 * in. The fixture's form stands at (100, 100) on the screen, so a control placed at (x, y) in it
 * is hit from (100 + x, 100 + y) on. The last test sends a long run of random messages while forms
 * and the controls built by MakeControl are replaced under them.
 */
#include "client/gui/core/GUIComboBase.h"
#include "client/gui/core/GUIEditBase.h"
#include "client/gui/core/GUIListBase.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/core/GUIRadioGroup.h"
#include "client/gui/core/GUIStaticBase.h"
#include "tests/support/gui/GUIDriver.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
struct Controls : testing::Test
{
    test::CGUIDriver gui;
    test::CPlainForm form{100, 100, 300, 300};
    CGUIItem item;
};

struct CRecordingCombo : CGUIComboBase
{
    using CGUIComboBase::CGUIComboBase;
    // Does not call the base class, so a choice is recorded here and the base never applies it.
    void SelectItem(int index) override { chosen.push_back(index); }
    std::vector<int> chosen;
};

TEST_F(Controls, TabsAndACheckBoxOnAPageTakeClicks)
{
    form.frameType = 5;
    CGUIRadioGroup tabs(&form);
    form.Place(tabs, 0, 15, 300, 21);
    for (const char* caption : {"One", "Two", "Three"})
        tabs.AddTab(caption, 3);
    int groupClicks = 0;
    tabs.onClick = [&](auto...) { ++groupClicks; };
    CGUIPanel page(&form);
    form.Place(page, 0, 36, 300, 200);
    CGUICheckBoxBase box(&form);
    box.SetPosition(10, 50);
    page.AddChild(&box);

    EXPECT_TRUE(tabs.GetTab(0)->IsChecked());
    gui.Click(160, 130);
    // A second click on the chosen tab must leave it checked, yet the group still reports it,
    // hence two clicks below.
    gui.Click(160, 130);
    EXPECT_FALSE(tabs.GetTab(0)->IsChecked());
    EXPECT_TRUE(tabs.GetTab(1)->IsChecked());
    EXPECT_EQ(tabs.GetSelected(), 1);
    EXPECT_EQ(groupClicks, 2);

    // The box's top is at 100 + 36 + 50 = 186 on the screen. This click at 187 hits it; the later
    // release at 185 is one pixel above it and must not toggle it.
    gui.Click(115, 187);
    EXPECT_TRUE(box.IsMouseOver());
    EXPECT_TRUE(box.IsChecked());
    gui.Press(115, 187);
    gui.Release(115, 185);
    EXPECT_TRUE(box.IsChecked());
    box.SetCheckState(1);
    EXPECT_EQ(box.GetDrawState(), GUIDrawState::DisabledChecked);
}

TEST_F(Controls, AListScrollsByArrowsAndThumbAndSelectsRows)
{
    CGUIListBase list(&form, true);
    form.Place(list, 10, 20, 100, 144);
    for (int row = 0; row < 300; ++row)
        list.AddRow(&item);
    std::vector<int> drawn;
    list.onDrawRow = [&](CGUIObject*, int index, auto...) { drawn.push_back(index); };
    list.ComputeVisibleRows();

    // Two clicks on the lower arrow and one on the upper leave the list scrolled down by one row.
    // The click at y 151 is 31 pixels into the list, on the third visible row, so it selects index
    // 1 + 2 = 3.
    gui.Click(205, 260);
    gui.Click(205, 260);
    gui.Click(205, 125);
    gui.Click(120, 151);
    EXPECT_EQ(list.GetSelectedRow(), 3);

    gui.Press(206, 140);
    gui.MoveTo(500, 150);
    // The thumb was pulled 10 pixels. 290 is the highest top index, 300 rows less the 10 that fit,
    // and the integer division gives 29. The pointer is far to the right of the list by then, so
    // the drag must not depend on x.
    EXPECT_EQ(list.GetTopIndex(), 10 * 290 / 97);
    gui.MoveTo(500, 590);
    gui.Release(500, 590);
    // The button is up again, so this move over the scroll bar must not drag the thumb back from
    // the end.
    gui.MoveTo(206, 235);
    CGUIManager::GetInstance()->Render();
    EXPECT_EQ(drawn, (std::vector{290, 291, 292, 293, 294, 295, 296, 297, 298, 299}));

    list.SetTopRow(20);
    EXPECT_EQ(list.GetTopIndex(), 10);
    list.Clear();
    list.AddRow(&item);
    // The click is 80 pixels down, well past the only row. Selection and top index must both be 0,
    // with nothing left over from the 300 rows before.
    gui.Click(120, 200);
    EXPECT_EQ(list.GetSelectedRow(), 0);
    EXPECT_EQ(list.GetTopIndex(), 0);
}

TEST_F(Controls, AComboBoxHandsOverTheHighlightedItemWhenItCloses)
{
    CRecordingCombo combo(&form);
    form.Place(combo, 10, 100, 100, 20);
    CGUIDropList& list = combo.GetDropList();
    // With no items the list must not open.
    gui.Click(120, 205);
    EXPECT_FALSE(list.IsVisible());

    for (int count = 0; count < 3; ++count)
        combo.AddItem(&item);
    gui.Click(120, 205);
    EXPECT_EQ(list.GetRect(), (GUIRect{10, 120, 110, 168}));
    // This point is 40 pixels into a list 48 pixels high, on the last of its three items. The
    // click that follows is on the list's bottom edge, and the item highlighted here is still the
    // one handed over.
    gui.MoveTo(120, 260);
    gui.Click(120, 268);
    EXPECT_FALSE(list.IsVisible());
    EXPECT_EQ(combo.chosen, std::vector{2});

    list.SetOpensDownward(false);
    gui.Click(205, 210);
    EXPECT_TRUE(list.IsVisible());
    // Opening upward puts the list's bottom at the combo's top: 100 - 48 = 52.
    EXPECT_EQ(list.GetY(), 52);
    combo.Enable(false);
    EXPECT_FALSE(list.IsVisible());
}

TEST_F(Controls, AStaticTextReportsOnlyRealChanges)
{
    CGUIStaticBase label(&form);
    int changes = 0;
    label.onTextChanged = [&](auto...) { ++changes; };
    // The label starts empty, so the first text is no change, nor is the second "a".
    for (const char* text : {"", "a", "a", "b"})
        label.SetText(text);
    EXPECT_EQ(changes, 2);
}

// Builds one of five kinds of control, giving lists, combos and tab groups some content so that
// input has something to act on. The caller owns the control; the item is passed as a plain
// pointer and has to outlive it.
std::unique_ptr<CGUIObject> MakeControl(unsigned kind, CGUIForm* form, CGUIItem* item)
{
    switch (kind % 5)
    {
    case 0:
        return std::make_unique<CGUICheckBoxBase>(form);
    case 1: {
        auto list = std::make_unique<CGUIListBase>(form, true);
        for (int row = 0; row < 9; ++row)
            list->AddRow(item);
        return list;
    }
    case 2: {
        auto combo = std::make_unique<CGUIComboBase>(form);
        combo->AddItem(item);
        return combo;
    }
    case 3: {
        auto tabs = std::make_unique<CGUIRadioGroup>(form);
        tabs->AddTab("Tab", 2);
        return tabs;
    }
    default:
        return std::make_unique<CGUIEditBase>(form);
    }
}

TEST_F(Controls, RandomInputSurvivesControlsComingAndGoing)
{
    constexpr WPARAM kKeys[] = {VK_TAB,   VK_BACK,    VK_DELETE, VK_LEFT,   VK_RIGHT, VK_HOME, VK_END,
                                VK_SHIFT, VK_CONTROL, VK_INSERT, VK_ESCAPE, 'V',      'X',     0xB0};
    // WM_KEYDOWN is listed twice so that it is drawn twice as often as each of the others.
    constexpr UINT kKeyMessages[] = {WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_IME_COMPOSITION};
    test::CFakeTextInput input;
    input.composition.text = input.result = "\xC7\xD1";
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random(1);
    const auto below = [&](unsigned limit) { return static_cast<int>(random() % limit); };
    // Controls are held apart from their forms, so replacing a form leaves its controls alive
    // without it, and replacing a control takes it away from a living form. Both have to be
    // survived.
    std::unique_ptr<test::CPlainForm> forms[3];
    std::unique_ptr<CGUIObject> controls[12];

    int consumed = 0;
    GUIPoint pressed;
    for (int step = 0; step < 100'000; ++step)
    {
        // An empty slot is filled at once; a form that exists is replaced in about one step of
        // 500.
        if (auto& owner = forms[below(3)]; !owner || below(500) == 0)
            owner = std::make_unique<test::CPlainForm>(below(50), below(50), 150, 150);
        else if (below(30) == 0)
        {
            auto& control = controls[below(12)] = MakeControl(random(), owner.get(), &item);
            control->SetHasHint(true);
            control->SetTooltip(owner->GetTooltips(), "Tip", 0, 0);
            owner->Place(*control, below(100), below(100), 60, 60);
            CGUIManager::GetInstance()->Render();
        }
        if (below(2))
        {
            // The ten values run from WM_MOUSEMOVE to WM_MBUTTONDBLCLK: the move, then down, up
            // and double click for three buttons.
            const UINT message = WM_MOUSEMOVE + below(10);
            GUIPoint at{below(200), below(200)};
            // Most releases end where their press began, as the clicks that give an edit the keys do.
            if (message == WM_LBUTTONDOWN)
                pressed = at;
            else if (message == WM_LBUTTONUP && below(4) != 0)
                at = pressed;
            consumed += gui.Mouse(message, at.x, at.y);
        }
        else
            consumed += gui.Send(kKeyMessages[below(5)], kKeys[below(14)], below(2) * 8 + below(2) * 0x800);
    }
    // Guards against a run that passes only because hardly any input reached a control.
    EXPECT_GT(consumed, 30'000);
}
} // namespace

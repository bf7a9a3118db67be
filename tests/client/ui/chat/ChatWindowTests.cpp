#include "client/gui/core/GUIManager.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUIEdit.h"
#include "tests/client/ui/chat/ChatTest.h"
#include "tests/support/graphics/DeviceCounts.h"

#include <windows.h>

namespace
{
using Lines = std::vector<std::string>;
using Chat = test::ChatTest;

class LowChat : public test::ChatTest
{
protected:
    LowChat() : ChatTest(0) {}
};

// The rows are measured in the interface font, as the list draws them. The wide layouts wrap at 540 pixels, the
// narrow ones after 290 or 298.
std::string Ws(size_t count)
{
    return std::string(count, 'W');
}
const std::string kIndent(10, ' ');

/// How many characters of that width reach the limit.
size_t Reaching(int limit, int width)
{
    return static_cast<size_t>((limit + width - 1) / width);
}

TEST_F(Chat, WrapsAtTheLayoutsLimitWithAnIndentedContinuation)
{
    const int w = GetTextWidth("W");
    const std::string wide = "\xB0\xA1";
    const size_t first = Reaching(540, w);
    const size_t next = Reaching(540 - 10 * GetTextWidth(" "), w);
    std::string wides;
    for (size_t i = 0; i < Reaching(540, GetTextWidth(wide)); ++i)
        wides += wide;
    struct Case
    {
        std::string text;
        Lines rows;
    };
    const Case cases[] = {
        {Ws(first), {Ws(first)}},
        {Ws(first + 1), {Ws(first), kIndent + "W"}},
        {Ws(first + next + 1), {Ws(first), kIndent + Ws(next), kIndent + "W"}},
        // The double-byte character that reaches the limit ends its row whole.
        {wides + "ab", {wides, kIndent + "ab"}},
        // A lone lead byte at the end ends the text.
        {"ab\xB0", {"ab"}},
    };
    for (const Case& c : cases)
    {
        chat.ClearMessages();
        chat.AddWrappedLines(c.text, 0, ChatType::kNormal);
        EXPECT_EQ(Rows(), c.rows) << c.text.size();
    }
}

TEST_F(Chat, StallChatEndsALineWithTheCharacterThatPassesItsWidth)
{
    // No indent, and a line ends only once it is wider than 325 pixels.
    const size_t first = static_cast<size_t>(325 / GetTextWidth("W")) + 1;
    EXPECT_EQ(CChatDlg::WrapTradeChat(Ws(first)), (Lines{Ws(first)}));
    EXPECT_EQ(CChatDlg::WrapTradeChat(Ws(first + 2)), (Lines{Ws(first), Ws(2)}));
    EXPECT_EQ(CChatDlg::WrapTradeChat("ab\xB0"), (Lines{"ab"})) << "a lone lead byte ends the text";
}

TEST_F(Chat, NoRowRunsUnderTheScrollBarInAnyLayout)
{
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "W@M%m mwWQ \xB0\xA1 ";
    for (int layout = 0; layout < CChatDlg::kLayoutCount; ++layout)
    {
        chat.CycleLayout();
        chat.ClearMessages();
        chat.AddWrappedLines(text, 0, ChatType::kNormal);
        const int room = chat.GetMessageList().GetRowWidth();
        for (const std::string& row : Rows())
            EXPECT_LE(GetTextWidth(row), room) << "layout " << chat.GetLayoutType() << ": " << row;
    }
}

TEST_F(Chat, AnyLineIsShownAsTextAndCutAtCharacterBoundaries)
{
    std::string huge;
    while (huge.size() < 16000)
        huge += "%s%n%d \xB0\xA1";
    chat.AddMessage(huge, 0, ChatType::kNormal);
    ASSERT_EQ(chat.GetHistory().size(), 1u);
    const std::string& kept = chat.GetHistory().back().text;
    EXPECT_LE(kept.size(), CChatHistoryRecord::kTextCapacity);
    EXPECT_EQ(kept, huge.substr(0, kept.size()));
    EXPECT_NE(static_cast<uint8_t>(kept.back()), 0xB0u) << "a lead byte without its second";
    const Lines rows = Rows();
    EXPECT_EQ(static_cast<int>(rows.size()), CChatDlg::kListRowLimit + 1);
    for (const std::string& row : rows)
    {
        EXPECT_LE(row.size(), 10 + CChatDlg::kRowTextLimit);
        // The percent signs are shown as they are: every row is a piece of the text itself.
        const std::string piece = row.starts_with(kIndent) ? row.substr(kIndent.size()) : row;
        EXPECT_NE(huge.find(piece), std::string::npos) << row;
    }
    EXPECT_NE(rows.front().find('%'), std::string::npos);
}

TEST_F(Chat, KeepsAHundredMessagesAndRewrapsThemForEachLayout)
{
    for (int i = 0; i < 120; ++i)
        chat.AddMessage("line " + std::to_string(i) + " " + Ws(40), 0, ChatType::kNormal);
    EXPECT_EQ(chat.GetHistory().size(), 100u);
    EXPECT_EQ(chat.GetHistory().front().text.substr(0, 8), "line 20 ");
    EXPECT_EQ(chat.GetMessageList().GetRowCount(), 101);

    struct Step
    {
        int type;
        int width;
        int height;
        int visible;
        int rowsPerMessage;
    };
    // The layout button cycles 1, 2, 3, 0; the narrow layouts need two rows for each message.
    const Step steps[] = {{2, 359, 245, 13, 2}, {3, 563, 245, 13, 1}, {0, 359, 121, 4, 2}, {1, 563, 121, 4, 1}};
    for (const Step& step : steps)
    {
        gui.Click(chat.GetX() + CChatDlg::LayoutOf(chat.GetLayoutType()).layoutButtonX + 4, chat.GetY() + 6);
        EXPECT_EQ(chat.GetLayoutType(), step.type);
        EXPECT_EQ(chat.GetWidth(), step.width);
        EXPECT_EQ(chat.GetHeight(), step.height);
        EXPECT_EQ(CChatDlg::LayoutOf(step.type).visibleRows, step.visible);
        const Lines rows = Rows();
        // The list keeps its last 101 rows; their last message is the newest.
        EXPECT_EQ(static_cast<int>(rows.size()), std::min(101, 100 * step.rowsPerMessage));
        EXPECT_EQ(rows[rows.size() - static_cast<size_t>(step.rowsPerMessage)].substr(0, 9), "line 119 ");
        EXPECT_EQ(chat.GetMessageList().GetTopIndex(), static_cast<int>(rows.size()) - step.visible);
        CaptureGUI("chat_layout_" + std::to_string(step.type));
    }
}

TEST_F(Chat, TheListsGroundHidesTheWorldBeneathItInEveryLayout)
{
    // The names and signs of the world pass under the chat; nothing of them may show behind its lines, which would
    // also leave the red ones hard to read over a light ground.
    for (int step = 0; step < CChatDlg::kLayoutCount; ++step)
    {
        const ChatLayout& layout = CChatDlg::LayoutOf(chat.GetLayoutType());
        const Image overBlack = DrawGUI(0xFF000000);
        const Image overWhite = DrawGUI(0xFFFFFFFF);
        int showing = 0;
        for (int y = chat.GetY() + 38; y < chat.GetY() + 38 + layout.list.height; ++y)
            for (int x = chat.GetX() + 2; x < chat.GetX() + 2 + layout.list.width; ++x)
                showing += overBlack.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) !=
                           overWhite.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        EXPECT_EQ(showing, 0) << "pixels of the list of layout " << chat.GetLayoutType() << " let the backdrop through";
        gui.Click(chat.GetX() + layout.layoutButtonX + 4, chat.GetY() + 6);
    }
}

TEST_F(Chat, ALineAfterAFullListTakesOverTheTextureOfTheOldestRow)
{
    // The rows in view, left of the scroll bar, whose thumb moves with the row count.
    const CGUIListBox& list = chat.GetMessageList();
    const auto rowsInView = [&](const Image& frame) {
        const int left = chat.GetX() + list.GetX();
        const int top = chat.GetY() + list.GetY();
        Image rows(static_cast<uint32_t>(list.GetRowWidth()), static_cast<uint32_t>(list.GetHeight()));
        for (uint32_t y = 0; y < rows.height; ++y)
        {
            for (uint32_t x = 0; x < rows.width; ++x)
                rows.At(x, y) = frame.At(left + x, top + y);
        }
        return rows;
    };
    for (int i = 0; i < 120; ++i)
        chat.AddMessage("line " + std::to_string(i), 0, ChatType::kNormal);
    const Image before = rowsInView(DrawGUI());
    const test::DeviceCounts added = test::DeviceUseOf([&] { chat.AddMessage("line 120", 0, ChatType::kNormal); });
    EXPECT_EQ(added.textures, 0);
    const Lines rows = Rows();
    ASSERT_EQ(static_cast<int>(rows.size()), CChatDlg::kListRowLimit + 1);
    EXPECT_EQ(rows.front(), "line 20");
    EXPECT_EQ(rows.back(), "line 120");
    const Image shown = rowsInView(DrawGUI());
    EXPECT_FALSE(shown == before);

    // Four turns of the layout button bring the same layout back with the kept messages wrapped anew, each row with a
    // texture of its own.
    for (int i = 0; i < 4; ++i)
        gui.Click(chat.GetX() + CChatDlg::LayoutOf(chat.GetLayoutType()).layoutButtonX + 4, chat.GetY() + 6);
    ASSERT_EQ(chat.GetLayoutType(), 1);
    ASSERT_EQ(Rows().back(), "line 120");
    EXPECT_TRUE(rowsInView(DrawGUI()) == shown);
}

TEST(ChatLayouts, AStoredTypeOutsideTheTableIsTypeOne)
{
    EXPECT_EQ(CChatDlg::LayoutOf(4).window.width, 563);
    EXPECT_EQ(CChatDlg::LayoutOf(-1).visibleRows, 4);
}

TEST_F(Chat, AStoredTypeOutsideTheTableShowsTypeOne)
{
    CChatDlg odd(0, 0, 7);
    EXPECT_EQ(odd.GetLayoutType(), 1);
    EXPECT_EQ(odd.GetWidth(), 563);
}

TEST_F(Chat, AClickOnAWhisperRowAddressesItsName)
{
    struct Case
    {
        std::string row;
        std::string input;
        std::string target;
    };
    const Case cases[] = {
        {"(to. Bob) hi", "/s Bob ", "Bob"},
        {"(from. Ann) hello", "/s Ann ", "Ann"},
        {"Cid : good day", "/s Cid ", "Cid"},
        // A row without a name part empties both; a ")" before the name's start gives an empty name.
        {"          continued", "", ""},
        {"(t) x", "/s  ", ""},
        {"(f)", "/s  ", ""},
    };
    for (const Case& c : cases)
    {
        chat.ClearMessages();
        chat.AddWrappedLines(c.row, 0, ChatType::kWhisper);
        chat.GetMessageList().SetSelectedRow(0);
        chat.WhisperToSelectedRow();
        EXPECT_EQ(chat.GetInputEdit().GetText(), c.input) << c.row;
        EXPECT_EQ(social.whisperTarget, c.target) << c.row;
        EXPECT_EQ(social.whisperReplyName, c.target) << "the reply key answers the clicked name too";
        EXPECT_EQ(social.whisperMode, 1);
        EXPECT_TRUE(chat.IsInputFocused());
    }
}

TEST_F(Chat, ATooLongNameIsCutAtACharacterBoundary)
{
    chat.AddWrappedLines("(to. " + std::string(69, 'n') + "\xB0\xA1) hi", 0, ChatType::kWhisper);
    chat.GetMessageList().SetSelectedRow(0);
    chat.WhisperToSelectedRow();
    EXPECT_EQ(social.whisperTarget.size(), CChatDlg::kNameLimit);
    EXPECT_EQ(social.whisperTarget, std::string(CChatDlg::kNameLimit, 'n'));
}

TEST_F(Chat, AChatModeWritesItsPrefixWhileTheLineIsClosed)
{
    chat.ToggleShoutMode();
    chat.ReleaseInputFocus();
    chat.GetInputEdit().SetText("");
    SampleInput(0, 0);
    UpdateWindows();
    EXPECT_EQ(chat.GetInputEdit().GetText(), "/c ");

    // Another mode turns the first off; its own box again turns it off and empties the line.
    chat.TogglePartyMode();
    EXPECT_EQ(chat.GetShoutMode(), 0);
    UpdateWindows();
    EXPECT_EQ(chat.GetInputEdit().GetText(), "/p ");
    chat.TogglePartyMode();
    EXPECT_EQ(chat.GetPartyMode(), 0);
    EXPECT_EQ(chat.GetInputEdit().GetText(), "");
}

TEST_F(Chat, ADoubleClickOnAModeBoxIsItsTwoClicks)
{
    // The shout box: on with the first click, off with the second, whatever the double click between them.
    const int x = chat.GetX() + 20 + 8;
    const int y = chat.GetY() + CChatDlg::LayoutOf(chat.GetLayoutType()).rowY + 7;
    gui.Click(x, y);
    EXPECT_EQ(chat.GetShoutMode(), 1);
    gui.Mouse(WM_LBUTTONDBLCLK, x, y, MK_LBUTTON);
    gui.Release(x, y);
    EXPECT_EQ(chat.GetShoutMode(), 0);
    EXPECT_FALSE(chat.Get<CGUICheckBox>(CChatDlg::Control::ShoutMode).IsChecked());
}

TEST_F(LowChat, PageDownScrollsAPageEachFrameUntilTheLastPage)
{
    for (int i = 0; i < 10; ++i)
        chat.AddMessage(std::to_string(i), 0, ChatType::kNormal);
    chat.GetMessageList().SetTopIndex(0);
    SampleInput(0, 0, {VK_NEXT});
    UpdateWindows();
    EXPECT_EQ(chat.GetMessageList().GetTopIndex(), 4);
    UpdateWindows();
    EXPECT_EQ(chat.GetMessageList().GetTopIndex(), 6);
    SampleInput(0, 0, {VK_PRIOR});
    UpdateWindows();
    EXPECT_EQ(chat.GetMessageList().GetTopIndex(), 2);
}

TEST_F(Chat, ACollapsedWindowLetsClicksThrough)
{
    SampleInput(chat.GetX() + 100, chat.GetY() + 60, {VK_LBUTTON});
    EXPECT_TRUE(UpdateWindows().handled);
    chat.Collapse();
    SampleInput(chat.GetX() + 100, chat.GetY() + 61, {VK_LBUTTON});
    const auto reported = UpdateWindows();
    EXPECT_FALSE(reported.over);
    EXPECT_FALSE(reported.handled);
    chat.AddMessage("collapsed", 0, ChatType::kInfo);
    CaptureGUI("chat_collapsed");
}

// The world's labels beneath a window are left out; folded, the window covers its filter boxes with their names and its
// shaded list, and no longer the strip above them where its two small buttons stood.
TEST_F(Chat, FoldedItCoversItsFilterRowAndListAndNoLongerTheStripAboveThem)
{
    const CGUIManager& manager = *CGUIManager::GetInstance();
    const GUIRect buttonStrip{chat.GetX() + 10, chat.GetY(), chat.GetX() + chat.GetWidth(), chat.GetY() + 14};
    const CGUIObject& firstFilter = chat.Get<CGUIObject>(CChatDlg::Control::Filter1);
    const CGUIObject& lastFilter = chat.Get<CGUIObject>(CChatDlg::Control::Filter6);
    // The name of the last filter box, right of the box.
    const GUIRect lastName{chat.GetX() + lastFilter.GetX() + lastFilter.GetWidth() + 6, chat.GetY() + 18,
                           chat.GetX() + lastFilter.GetX() + lastFilter.GetWidth() + 20, chat.GetY() + 28};
    const CGUIObject& list = chat.GetMessageList();
    const GUIRect rows{chat.GetX() + list.GetX() + 10, chat.GetY() + list.GetY() + 10, chat.GetX() + list.GetX() + 100,
                       chat.GetY() + list.GetY() + 20};
    EXPECT_TRUE(manager.CoversAny(buttonStrip));
    const CGUIObject& collapse = chat.Get<CGUIObject>(CChatDlg::Control::Collapse);
    gui.Click(chat.GetX() + collapse.GetX() + collapse.GetWidth() / 2,
              chat.GetY() + collapse.GetY() + collapse.GetHeight() / 2);
    ASSERT_FALSE(chat.IsExpanded());
    EXPECT_FALSE(manager.CoversAny(buttonStrip));
    for (const CGUIObject* filter : {&firstFilter, &lastFilter})
    {
        ASSERT_TRUE(filter->IsVisible());
        const GUIRect box{chat.GetX() + filter->GetX(), chat.GetY() + filter->GetY(),
                          chat.GetX() + filter->GetX() + filter->GetWidth(),
                          chat.GetY() + filter->GetY() + filter->GetHeight()};
        EXPECT_TRUE(manager.CoversAny(box)) << "a filter box at " << box.left;
    }
    EXPECT_TRUE(manager.CoversAny(lastName));
    EXPECT_TRUE(manager.CoversAny(rows));
    chat.Show(false);
    EXPECT_FALSE(manager.CoversAny(rows)) << "a hidden window covers nothing";
}

TEST_F(Chat, EnterOpensTheLineAndClosesIt)
{
    chat.Collapse();
    chat.ToggleInput();
    EXPECT_TRUE(chat.IsExpanded());
    EXPECT_TRUE(chat.IsInputFocused());
    chat.ToggleInput();
    EXPECT_FALSE(chat.IsInputFocused());
}

TEST(ForeignText, PlainAsciiIsNotForeign)
{
    EXPECT_FALSE(CChatDlg::IsForeignText("Hello, world! 100% [ok] ~_~"));
    EXPECT_TRUE(CChatDlg::IsForeignText("\xC7\xD1\xB1\xDB"));
    EXPECT_TRUE(CChatDlg::IsForeignText("tab\there"));
    for (const uint16_t language : {4, 17, 18, 30})
        EXPECT_TRUE(CChatDlg::IsFilteredLanguage(language));
    EXPECT_FALSE(CChatDlg::IsFilteredLanguage(9));
}
} // namespace

namespace
{
TEST_F(Chat, AFilterBoxShowsItsHint)
{
    // Filter 2 lies at x 65 of the window, y 15.
    SampleInput(chat.GetX() + 70, chat.GetY() + 20);
    gui.MoveTo(chat.GetX() + 70, chat.GetY() + 20);
    UpdateWindows();
    const auto shown = CaptureGUI("chat_hint");
    const auto hidden = [&] {
        SampleInput(chat.GetX() + 200, chat.GetY() + 80);
        gui.MoveTo(chat.GetX() + 200, chat.GetY() + 80);
        UpdateWindows();
        return DrawGUI();
    }();
    // The hint box appears beside the pointer, and goes when the pointer leaves the filter row.
    int differing = 0;
    for (int y = chat.GetY() + 40; y < chat.GetY() + 80; ++y)
        for (int x = chat.GetX() + 70; x < chat.GetX() + 200; ++x)
            differing += shown.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) !=
                                 hidden.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y))
                             ? 1
                             : 0;
    EXPECT_GT(differing, 500);
}
} // namespace

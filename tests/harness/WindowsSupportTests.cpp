/*
 * Checks the test support on Windows: poisoned blocks, observed boxes, the code page and the
 * wording of real system boxes.
 */
#include "tests/support/Environment.h"
#include "tests/support/windows/ObservedBoxes.h"

#include <future>
#include <gmock/gmock.h>
#include <string>

TEST(Support, FreedBlocksArePoisoned)
{
    const volatile uint8_t* volatile block = new uint8_t[100]();
    delete[] block;
    EXPECT_EQ(uint8_t{block[99]}, 0xDD);
}

TEST(Support, SystemBoxesAreObservedAndAnswered)
{
    const test::CObservedBoxes boxes(IDNO);
    EXPECT_EQ(ShowSystemBox("Go on?", "Question", MB_YESNO), IDNO);
    EXPECT_THAT(boxes.Texts(), testing::ElementsAre("Go on?"));
}

TEST(Support, TextIsInTheKoreanCodePage)
{
    EXPECT_EQ(GetACP(), 949u);
    EXPECT_STREQ("한", "\xC7\xD1");
}

/// The programs' code page is Korean, but the system's own boxes are worded for the player, who reads English.
TEST(Support, SystemBoxesHaveEnglishButtons)
{
    struct Case
    {
        UINT flags;
        int first;
        int second;
        const char* firstText;
        const char* secondText;
    };
    constexpr Case kCases[] = {
        {MB_OKCANCEL, IDOK, IDCANCEL, "OK", "Cancel"},
        {MB_YESNO, IDYES, IDNO, "Yes", "No"},
    };
    // With no handler set, the real box appears. The former handler comes back at the end.
    const SystemBoxHandler previous = SetSystemBoxHandler({});
    for (const Case& box : kCases)
    {
        // The flags make each caption different, so the search cannot find the previous round's
        // box.
        const std::string caption = "Buttons " + std::to_string(box.flags);
        // The call blocks until the box is answered, so it needs a thread of its own.
        std::future<int> answer =
            std::async(std::launch::async, [&] { return ShowSystemBox("Go on?", caption, box.flags); });
        HWND window = nullptr;
        // "#32770" is the window class of system dialogs.
        ASSERT_TRUE(test::WaitUntil([&] { return (window = FindWindowA("#32770", caption.c_str())) != nullptr; }));
        const auto captionOf = [&](int button) {
            char text[64]{};
            GetDlgItemTextA(window, button, text, sizeof text);
            std::string words = text;
            // An ampersand marks the shortcut letter, as in "&Yes", and is no part of the wording.
            std::erase(words, '&');
            return words;
        };
        EXPECT_EQ(captionOf(box.first), box.firstText);
        EXPECT_EQ(captionOf(box.second), box.secondText);
        // A posted WM_COMMAND with the button's identifier acts as a click on it.
        PostMessageA(window, WM_COMMAND, box.second, 0);
        EXPECT_EQ(answer.get(), box.second);
    }
    SetSystemBoxHandler(previous);
}

#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/widgets/GUICandidateBar.h"
#include "client/gui/widgets/GUIEdit.h"
#include "tests/client/gui/widgets/WidgetTest.h"
#include "tests/support/graphics/Pixels.h"

namespace
{
struct Candidates : test::WidgetTest
{
    Candidates() { form.Place(edit, 50, 50, 100, 16); }

    /// Twenty-three Korean syllables, the twelfth selected, in pages of nine.
    void OpenCandidates()
    {
        gui.Click(60, 55);
        input.candidates = IMECandidateList{{}, 11, 9};
        for (int syllable = 0; syllable < 23; ++syllable)
            input.candidates->entries.push_back({'\xB0', static_cast<char>(0xA1 + syllable)});
        gui.Send(WM_IME_NOTIFY, IMN_OPENCANDIDATE);
    }

    test::CFakeTextInput input;
    test::CPlainForm form{0, 0, 400, 300};
    CGUIEdit edit{&form};
};

TEST_F(Candidates, NineNumberedEntriesShowInAFrameBetweenPageButtonsBelowTheEdit)
{
    OpenCandidates();
    const Image frame = CaptureGUI("candidate-bar");
    const CGUICandidateBar* bar = edit.GetCandidateBar();
    ASSERT_NE(bar, nullptr);
    const std::vector<std::string>& entries = edit.GetBuffer().GetCandidates();
    ASSERT_EQ(entries.size(), 9u);

    // The page buttons are square in the bar's height, and the entries lie between them, 2 pixels apart.
    const CGUIButton& left = bar->GetLeftButton();
    const CGUIButton& right = bar->GetRightButton();
    EXPECT_EQ(left.GetRect(), (GUIRect{50 + 16, 66, 50 + 32, 82}));
    int x = left.GetX() + bar->GetHeight();
    for (size_t index = 0; index < entries.size(); ++index)
        x += GetTextWidth(std::to_string(index + 1) + entries[index]) + 2;
    EXPECT_EQ(right.GetX(), x + 2);
    EXPECT_EQ(right.GetY(), 66);

    // The frame's gold edge starts 2 pixels above and left of the track; the edit covers its top.
    EXPECT_TRUE(test::IsColor(frame.At(50 + 16 - 2 + 215, 70), 0xFFB99E6B, 8));
    EXPECT_TRUE(test::IsColor(frame.At(50 + 16 + 100, 64 + 16), 0xFFB99E6B, 8));
    EXPECT_NE(left.GetStateImage(0), nullptr);
    EXPECT_NE(left.GetStateImage(1), right.GetStateImage(1));

    gui.Send(WM_IME_NOTIFY, IMN_CLOSECANDIDATE);
    DrawGUI();
    EXPECT_EQ(edit.GetCandidateBar(), nullptr);

    // Only the shared skins stay.
    const size_t sprites = GetSpriteRegistry().GetCount();
    OpenCandidates();
    DrawGUI();
    gui.Send(WM_IME_NOTIFY, IMN_CLOSECANDIDATE);
    DrawGUI();
    EXPECT_EQ(GetSpriteRegistry().GetCount(), sprites) << "a closed bar keeps no pictures";
}

TEST_F(Candidates, ThePageButtonsTurnThePagesAndAPressElsewhereOnTheBarClosesIt)
{
    OpenCandidates();
    DrawGUI();
    CGUICandidateBar* bar = edit.GetCandidateBar();
    ASSERT_NE(bar, nullptr);
    // The bar lies in no form: the presses on it are its own, and the form beneath it gets none of them.
    int formPresses = 0;
    form.onMouseDown = [&](auto...) { ++formPresses; };
    const GUIRect left = bar->GetLeftButton().GetRect();
    const GUIRect right = bar->GetRightButton().GetRect();
    EXPECT_TRUE(gui.Press(left.left + 2, left.top + 2));
    EXPECT_EQ(input.requestedPageStart, 18u) << "the left button asks for the next page";
    EXPECT_TRUE(gui.Release(left.left + 2, left.top + 2));
    EXPECT_FALSE(bar->GetLeftButton().IsPressed());
    EXPECT_TRUE(gui.Press(right.left + 2, right.top + 2));
    EXPECT_EQ(input.requestedPageStart, 0u) << "the right button asks for the previous page";
    gui.Release(right.left + 2, right.top + 2);
    EXPECT_EQ(formPresses, 0);
    // Left of the frame nothing of the bar is drawn.
    gui.Press(bar->GetX() + 2, bar->GetY() + 2);
    EXPECT_EQ(formPresses, 1);
    EXPECT_TRUE(bar->IsVisible());

    EXPECT_TRUE(gui.Press(bar->GetX() + bar->GetWidth() / 2 + 20, bar->GetY() + 2));
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(bar->GetLinkedEdit(), nullptr);
    EXPECT_EQ(formPresses, 1);
}
} // namespace

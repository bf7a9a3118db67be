#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/ui/notice/NoticeMgr.h"
#include "client/ui/notice/NoticeView.h"
#include "common/base/Bytes.h"
#include "common/base/File.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/Pixels.h"

namespace
{
using NoticeView = test::HudTest;

TEST_F(NoticeView, EveryLineStaysInsideItsBand)
{
    CNoticeMgr notices;
    notices.SetSoundPlayer([](const std::string&) {});
    std::string text;
    for (int i = 0; i < 9; ++i)
        text += "WWMM@@%%mmQQ wide ";
    notices.AddNotice(text, NoticeColour::kNormal, 30000.0f, false);
    CNoticeView view;
    const Image frame = RenderFrame([&] {
        SetRenderStates(Device(), {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}, {D3DRS_ZENABLE, FALSE}});
        view.Draw(Device(), notices, 800);
    });
    test::SavePng("notice_lines", frame);
    // The band is 503 pixels wide in the middle of the screen and a line 16 pixels high; the lines are wrapped as
    // the font draws them. The band is dark over the black screen, so only the text is found.
    const GUIRect drawn = test::FindDrawn(frame, {0, 0, 799, 599}, 0);
    EXPECT_GE(drawn.left, 148);
    EXPECT_LE(drawn.right, 651);
    EXPECT_LE(drawn.bottom, 48) << "three lines on the first page";
    for (const int line : {0, 1, 2})
        EXPECT_NE(test::FindDrawn(frame, {148, 16 * line, 651, 16 * line + 15}, 0).right, 0) << line;
}

TEST_F(NoticeView, EachTipOfTheSampleStandsClearOfTheStatusBar)
{
    // The status bar covers the screen's top-left 238 pixels and is drawn after the notices, so a tip that reaches
    // under it loses its first words.
    constexpr int kStatusBarRight = 238;
    const std::optional<Bytes> file = ReadWholeFile(test::SampleInstall("Tip.dat"));
    ASSERT_TRUE(file);
    int tips = 0;
    for (std::string_view rest = AsText(*file); !rest.empty();)
    {
        const size_t end = rest.find('\n');
        std::string tip(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!tip.empty() && tip.back() == '\r')
            tip.pop_back();
        if (tip.empty())
            continue;
        ++tips;
        CNoticeMgr notices;
        notices.SetSoundPlayer([](const std::string&) {});
        notices.AddNotice("Tip : " + tip, NoticeColour::kTip, 30000.0f, false);
        CNoticeView view;
        const Image frame = RenderFrame([&] {
            SetRenderStates(Device(),
                            {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}, {D3DRS_ZENABLE, FALSE}});
            view.Draw(Device(), notices, 800);
        });
        const GUIRect drawn = test::FindDrawn(frame, {0, 0, 799, 599}, 0);
        EXPECT_GT(drawn.left, kStatusBarRight) << tip;
        EXPECT_LT(drawn.bottom, 16) << "one line: " << tip;
    }
    EXPECT_GE(tips, 3);
}

TEST_F(NoticeView, LinesAreOutlinedOverTheirStrip)
{
    CNoticeMgr notices;
    notices.SetSoundPlayer([](const std::string&) {});
    notices.AddNotice("WWMM outlined", NoticeColour::kNormal, 30000.0f, false);
    CNoticeView view;
    const Image frame = RenderFrame([&] {
        SetRenderStates(Device(), {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}, {D3DRS_ZENABLE, FALSE}});
        // Bright ground: the strip darkens it to grey, and only an outline is black.
        DrawFilledRect(Device(), 0, 0, 800, 600, 0xFFFFFFFF, 255);
        view.Draw(Device(), notices, 800);
    });
    test::SavePng("notice_outline", frame);
    const Image band = test::Crop(frame, 148, 0, 503, 16);
    EXPECT_GT(test::CountPixels(band, 0x000000, 20), 20u) << "the text is drawn with a black border";
}

TEST_F(NoticeView, LetsGoOfTheLinesWhenTheLastPageEnds)
{
    CNoticeMgr notices;
    notices.SetSoundPlayer([](const std::string&) {});
    notices.AddNotice("Tip : a line of its own", NoticeColour::kTip, 1000.0f, false);
    CNoticeView view;
    const auto draw = [&] { RenderFrame([&] { view.Draw(Device(), notices, 800); }); };
    draw();
    ASSERT_FALSE(view.IsEmpty());
    notices.Update(500.0f);
    draw();
    EXPECT_FALSE(view.IsEmpty()) << "the page is still on show";
    notices.Update(600.0f);
    draw();
    EXPECT_TRUE(view.IsEmpty()) << "a view with nothing to show keeps the last page's string textures";
}
} // namespace

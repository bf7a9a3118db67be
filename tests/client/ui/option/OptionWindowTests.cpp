#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/sound/BgmMgr.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/ui/notice/NoticeMgr.h"
#include "client/ui/option/OptionDlg.h"
#include "common/base/File.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/link/QuietGameLink.h"
#include "tests/support/TempFolder.h"
#include "tools/standin/Server.h"

#include <gtest/gtest.h>

namespace
{
using Group = COptionTabDlg::Group;

/// The option window over a game state whose install folder is a scratch folder.
class OptionWindow : public test::HudTest
{
protected:
    OptionWindow()
    {
        savedPaths = GetDataPaths();
        GetDataPaths().InstallFolder = folder.Path();
        ClientOptions stored;
        stored.musicVolume = 0.5f;
        stored.musicMute = 1;
        game.SaveOptions(folder.Path("ClientOption.dat"), stored);
        game.own.refusals = 0x0108;
        options = std::make_unique<COptionTabDlg>();
    }
    ~OptionWindow() override
    {
        options.reset();
        GetDataPaths() = savedPaths;
    }

    CGUICheckBox& Box(int page, int number) const
    {
        return options->Get<CGUICheckBox>(COptionTabDlg::PageControl(page, number));
    }
    /// Page controls lie on a page at (0, 36) of the window.
    void Click(int page, int number)
    {
        const CGUIObject& control = *options->Find(COptionTabDlg::PageControl(page, number));
        gui.Click(options->GetX() + control.GetX() + 4, options->GetY() + 36 + control.GetY() + 4);
    }
    void SelectTab(int tab) { gui.Click(options->GetX() + 29 + 54 * tab, options->GetY() + 23); }
    /// Frames with the left button held at window-relative (x, y).
    void Hold(int x, int y, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            SampleInput(options->GetX() + x, options->GetY() + y, {VK_LBUTTON});
            UpdateWindows();
        }
        SampleInput(0, 0);
    }

    test::CTempFolder folder;
    DataPaths savedPaths;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "test"};
    std::unique_ptr<COptionTabDlg> options;
};

TEST_F(OptionWindow, BuildingTheWindowAppliesTheStoredLevelsAndBoxes)
{
    EXPECT_FLOAT_EQ(CBgmMgr::GetInstance().GetLevel(), 0) << "music is muted";
    EXPECT_FLOAT_EQ(CSoundMgr::GetInstance().GetVolume(), 1);
    EXPECT_TRUE(Box(2, 8).IsChecked());
    EXPECT_EQ(options->Get<CGUILabel>(COptionTabDlg::Control::Percent1).GetText(), "50%");
    // Refusal bit 3 set clears its inverted box 5; bit 8 is none of the window's.
    EXPECT_FALSE(Box(0, 5).IsChecked());
    EXPECT_TRUE(Box(0, 6).IsChecked());
    EXPECT_FALSE(Box(0, 0).IsChecked());
}

TEST_F(OptionWindow, SavingWritesTheWholeRecordAndKeepsTheOtherRefusalBits)
{
    options->Show(true);
    CaptureGUI("option_window_game");
    Click(0, 0);
    EXPECT_EQ(GetOptionWorkingCopy().refusals, 0x010C);
    Click(0, 7);
    EXPECT_EQ(GetOptionWorkingCopy().options.tips, 0);
    Click(0, 16);
    EXPECT_EQ(GetOptionWorkingCopy().options.overlays, 13u);
    Click(0, 19);
    EXPECT_FALSE(options->IsVisible());

    const auto bytes = ReadWholeFile(folder.Path("ClientOption.dat"));
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 48u);
    const auto stored = ParseClientOptions(*bytes);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->tips, 0);
    EXPECT_EQ(stored->overlays, 13u);
    EXPECT_FLOAT_EQ(stored->musicVolume, 0.5f);
    EXPECT_EQ(game.GetOptions(), *stored);
    EXPECT_EQ(game.own.refusals, 0x0108) << "the server's reply changes the stored flags";
}

TEST_F(OptionWindow, TurningTheTipsOffTakesTheTipOnShowAwayAndLeavesTheOtherNotices)
{
    CNoticeMgr& notices = CNoticeMgr::GetInstance();
    notices.Clear();
    notices.AddNotice("Tip : Press E to pick up an item lying near you.", NoticeColour::kTip, 30000.0f, false);
    notices.AddNotice("The war begins.", NoticeColour::kWar, 30000.0f, false);
    options->Show(true);
    Click(0, 7);
    std::vector<std::string> lines;
    uint32_t colour = 0;
    ASSERT_TRUE(notices.GetFrontPage(lines, colour));
    EXPECT_EQ(colour, NoticeColour::kTip) << "the tip goes only when the options are saved";
    Click(0, 19);
    ASSERT_FALSE(options->IsVisible());
    ASSERT_TRUE(notices.GetFrontPage(lines, colour));
    EXPECT_EQ(colour, NoticeColour::kWar);
    EXPECT_EQ(notices.GetPageCount(), 1u);
    notices.Clear();
}

TEST_F(OptionWindow, SlidersPlayAtOnceButOnlyTheSoundPagesSaveStoresThem)
{
    options->Show(true);
    SelectTab(2);
    ASSERT_EQ(options->GetSelectedPage(), 2);
    CaptureGUI("option_window_sound");

    // Music "+" at y 157-173: the mute box clears, the value stays muted, and the music plays at once.
    Hold(170, 160, 3);
    EXPECT_NEAR(options->GetLevel(COptionTabDlg::Music), 0.53f, 1e-5);
    EXPECT_FALSE(Box(2, 8).IsChecked());
    EXPECT_NEAR(CBgmMgr::GetInstance().GetLevel(), 0.53f, 1e-5);
    EXPECT_EQ(GetOptionWorkingCopy().options.musicMute, 1);

    // Master "-" from 1.0 down past 0 stops at exactly 0; "+" never passes 1.
    Hold(40, 80, 105);
    EXPECT_EQ(options->GetLevel(COptionTabDlg::Master), 0);
    Hold(165, 80, 120);
    EXPECT_EQ(options->GetLevel(COptionTabDlg::Master), 1);

    // Saving from the first page keeps the saved levels.
    SelectTab(0);
    Click(0, 19);
    EXPECT_FLOAT_EQ(game.GetOptions().musicVolume, 0.5f);

    // Opening again drops what was not saved; saving from the sound page stores the shown levels.
    options->Show(true);
    EXPECT_FLOAT_EQ(options->GetLevel(COptionTabDlg::Music), 0.5f);
    EXPECT_TRUE(Box(2, 8).IsChecked());
    SelectTab(2);
    Click(2, 8);
    EXPECT_FALSE(Box(2, 8).IsChecked());
    EXPECT_FLOAT_EQ(CBgmMgr::GetInstance().GetLevel(), 0.5f);
    Hold(170, 160, 2);
    EXPECT_NEAR(CBgmMgr::GetInstance().GetLevel(), 0.52f, 1e-5) << "the shown level, not the saved one";
    Click(2, 9);
    EXPECT_NEAR(game.GetOptions().musicVolume, 0.52f, 1e-5);
    EXPECT_EQ(game.GetOptions().musicMute, 0);
}

TEST_F(OptionWindow, TheTableButtonsSetAllEightStatusBoxes)
{
    options->Show(true);
    SelectTab(1);
    Click(1, 15);
    EXPECT_EQ(GetOptionWorkingCopy().options.statusEffectView, 0u);
    for (int box = 4; box <= 11; ++box)
        EXPECT_FALSE(Box(1, box).IsChecked()) << box;
    Click(1, 14);
    EXPECT_EQ(GetOptionWorkingCopy().options.statusEffectView, 255u);
    Click(1, 6);
    EXPECT_EQ(GetOptionWorkingCopy().options.statusEffectView, 255u & ~4u);
    CaptureGUI("option_window_effects");
}

TEST_F(OptionWindow, SavingSendsTheRefusalFlagsToTheGameServer)
{
    standin::CServer server{test::LoopbackAddress(), {}};
    CClientSocket& socket = CClientSocket::CreateInstance();
    ASSERT_TRUE(test::OpenQuietGameLink(socket));
    network.ownCharacterId = 44;

    options->Show(true);
    Click(0, 4);
    Click(0, 19);
    const standin::Request request = server.WaitForRequest(Command::CharControlOption);
    CByteReader in = request.Reader();
    EXPECT_EQ(in.U32(), 44u);
    EXPECT_EQ(in.U16(), 0x0148);
    EXPECT_TRUE(in.Ok());
    CClientSocket::DestroyInstance();
}
/// The sound page as drawn: each "+" beside a gauge leaves the right edge of the gauge's frame in sight, and each
/// level's figure lies on the gauge's bar with a row of the bar clear above and below it.
TEST_F(OptionWindow, EachLevelGaugeShowsItsWholeFrameAndItsFigureOnTheBar)
{
    options->Show(true);
    SelectTab(2);
    const Image frame = CaptureGUI("option_window_sound");
    constexpr uint32_t kFrameBorder = 0xFF959595;
    // In page coordinates the frames stand at (58, 41 + 81 n), 102 x 18, and the bars inside them at (60, 43 + 81 n),
    // 98 x 14.
    const auto at = [&](int x, int y) {
        return frame.At(static_cast<uint32_t>(options->GetX() + x), static_cast<uint32_t>(options->GetY() + 36 + y));
    };
    for (int row = 0; row < 3; ++row)
    {
        const int frameTop = 41 + 81 * row;
        for (int y = frameTop; y < frameTop + 18; ++y)
            EXPECT_TRUE(test::IsColor(at(58 + 102 - 1, y), kFrameBorder)) << "row " << row << ", y " << y;
        // The figure is white, which none of the bar's colours comes near.
        const int barTop = frameTop + 2;
        int highestInk = -1;
        int lowestInk = -1;
        for (int y = frameTop; y < frameTop + 18; ++y)
            for (int x = 60; x < 158; ++x)
                if (test::ColorDifference(at(x, y), 0xFFFFFFFF) < 0x30)
                {
                    highestInk = highestInk < 0 ? y : highestInk;
                    lowestInk = y;
                }
        ASSERT_GE(highestInk, 0) << "row " << row << " shows no figure";
        EXPECT_GT(highestInk, barTop) << "row " << row;
        EXPECT_LT(lowestInk, barTop + 14 - 1) << "row " << row << "'s figure stands on the bar's foot";
    }
}
/// Every text of the three pages, the headings above the framed areas among them, ends inside the areas' width.
TEST_F(OptionWindow, EveryTextOfThePagesStaysWithinTheirFramedAreas)
{
    // The areas of every page span x 24 to 219 of the page.
    constexpr int kAreasRight = 24 + 195;
    for (const auto page :
         {COptionTabDlg::Control::Page0, COptionTabDlg::Control::Page1, COptionTabDlg::Control::Page2})
    {
        for (const CGUIObject* child : options->Get<CGUIPanel>(page).GetChildren())
        {
            const auto* label = dynamic_cast<const CGUILabel*>(child);
            if (!label || label->GetText().empty())
                continue;
            EXPECT_LE(label->GetX() + GetTextWidth(label->GetText()), kAreasRight) << label->GetText();
        }
    }
}
/// Each page hides what lies behind the window, in its framed areas too, so that the world does not show through
/// its texts: drawn over white, the window looks as it does over the canvas.
TEST_F(OptionWindow, NoPageShowsWhatLiesBehindTheWindow)
{
    options->Show(true);
    for (int tab = 0; tab < 3; ++tab)
    {
        SelectTab(tab);
        const Image overCanvas = DrawGUI();
        const Image overWhite = DrawGUI(0xFFFFFFFF);
        const auto at = [&](const Image& frame, int x, int y) {
            return frame.At(static_cast<uint32_t>(options->GetX() + x),
                            static_cast<uint32_t>(options->GetY() + 36 + y));
        };
        // Left of the framed areas at the top, the middle and the foot of the page, and inside the first area.
        for (const POINT point : {POINT{12, 40}, POINT{12, 200}, POINT{12, 360}, POINT{28, 60}})
            EXPECT_TRUE(test::IsColor(at(overWhite, point.x, point.y), at(overCanvas, point.x, point.y)))
                << "page " << tab << " at (" << point.x << ", " << point.y << ")";
    }
}
} // namespace

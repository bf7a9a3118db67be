#include "client/core/GameData.h"
#include "common/base/File.h"
#include "tests/support/scenario/InstallCopy.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
using test::CScenario;

TEST(Screenshot, NamesLeaveOutWhatAFileNameCannotHold)
{
    CScenario game;
    game.ReachLogin();
    const DateTime moment{.year = 2026, .month = 3, .day = 7, .hour = 9, .minute = 5};
    struct Case
    {
        std::string character;
        bool bitmap;
        std::string name;
    };
    const Case cases[] = {
        {"", false, "Emberfall_QEL_2026_03_07_09_05(1).jpg"},
        {"Rowan", true, "Emberfall_Rowan_2026_03_07_09_05(1).bmp"},
        {"<GM>\\..\\x:y", false, "Emberfall__GM__.._x_y_2026_03_07_09_05(1).jpg"},
    };
    for (const Case& c : cases)
    {
        CScenario::Game().status.character.profile.name = c.character;
        EXPECT_EQ(game.App().FormScreenshotName(moment, c.bitmap), c.name);
    }
}

TEST(Screenshot, EachKindCountsItsOwnShotsAndAnExistingFileStopsOne)
{
    // The shots go into the data folder, which must not be the shared install that other tests read.
    const test::CInstallCopy install;
    CScenario game({.programFolder = install.Path(), .dataFolder = install.Path()});
    game.ReachLogin();
    const std::string folder = install.Path("ScreenShots");
    const auto nextName = [&](bool bitmap) {
        return JoinPath(folder, game.App().FormScreenshotName(ToDateTime(UnixTime() * 1000), bitmap));
    };

    const std::string firstJpeg = nextName(false);
    game.App().SaveScreenshot(false);
    const std::string firstBitmap = nextName(true);
    game.App().SaveScreenshot(true);
    const std::string secondJpeg = nextName(false);
    game.App().SaveScreenshot(false);
    EXPECT_NE(firstJpeg, secondJpeg);
    EXPECT_EQ(game.App().GetNextJpegNumber(), 3);
    EXPECT_EQ(game.App().GetNextBmpNumber(), 2);

    const Bytes jpeg = ReadWholeFile(firstJpeg).value_or(Bytes());
    ASSERT_GE(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8) << "a JPEG";
    const Bytes bitmap = ReadWholeFile(firstBitmap).value_or(Bytes());
    ASSERT_GE(bitmap.size(), 54u);
    EXPECT_EQ(AsText(ByteView(bitmap).first(2)), "BM");
    const auto screen = static_cast<size_t>(GetSystemMetrics(SM_CXSCREEN) * GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(bitmap.size(), 54u + screen * 4) << "the front buffer is the display's";
    EXPECT_TRUE(FileExists(secondJpeg));

    WriteWholeFile(nextName(false), AsBytes("left by an earlier run"));
    game.App().SaveScreenshot(false);
    EXPECT_EQ(game.App().GetNextJpegNumber(), 3) << "a file of the same name stops the shot";
}
} // namespace

#include "client/core/GameData.h"
#include "client/core/OwnCharacter.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/AVCreature.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/chat/ChatDlg.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "tests/support/graphics/DeviceMethods.h"
#include "tests/support/graphics/JpegFile.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/scenario/InstallCopy.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
using test::CScenario;

/// A 32-bit bottom-up BMP file read by its header's fields; nothing for any other file.
std::optional<Image> ReadBitmap(const Bytes& file)
{
    const auto field = [&](size_t offset) {
        return static_cast<int32_t>(file[offset] | file[offset + 1] << 8 | file[offset + 2] << 16 |
                                    uint32_t{file[offset + 3]} << 24);
    };
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || (file[28] | file[29] << 8) != 32)
        return std::nullopt;
    const int32_t width = field(18);
    const int32_t height = field(22);
    const auto pixels = static_cast<size_t>(field(10));
    if (width <= 0 || height <= 0 || file.size() < pixels + size_t{4} * width * height)
        return std::nullopt;
    Image image(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
        {
            const size_t at = pixels + (size_t{image.height - 1 - y} * image.width + x) * 4;
            image.At(x, y) = 0xFF000000u | uint32_t{file[at + 2]} << 16 | uint32_t{file[at + 1]} << 8 | file[at];
        }
    return image;
}

/// Moves the test's calendar on to the start of the next minute, which names the shots that follow it within the
/// minute: their names, formed before each shot, hold however long the journey before took.
void StartAMinute(CScenario& game)
{
    game.Clock().SetLocalTime(ToDateTime((UnixTime() / 60 + 1) * 60 * 1000));
}

/// Shift+Print Screen at the start of a minute, in the world of `game` on the copy of the install, and the bytes of the
/// bitmap file that it saved; none when it saved none.
Bytes SaveBitmapFile(CScenario& game, const test::CInstallCopy& install)
{
    StartAMinute(game);
    const std::string bitmap =
        JoinPath(install.Path("ScreenShots"), game.App().FormScreenshotName(ToDateTime(UnixTime() * 1000), true));
    game.HoldKey(VK_SHIFT);
    game.TapKey(VK_SNAPSHOT);
    game.ReleaseKey(VK_SHIFT);
    return ReadWholeFile(bitmap).value_or(Bytes());
}

/// The picture of the bitmap that Shift+Print Screen saved; nothing when none could be read.
std::optional<Image> SaveBitmapShot(CScenario& game, const test::CInstallCopy& install)
{
    return ReadBitmap(SaveBitmapFile(game, install));
}

/// The first `count` bytes of the first segment of a JPEG file with this marker ahead of its scan, after the
/// segment's length; nothing when the file holds no such segment.
Bytes JpegSegment(const Bytes& file, uint8_t marker, size_t count)
{
    constexpr uint8_t kStartOfScan = 0xDA;
    for (size_t at = 2; at + 4 <= file.size() && file[at] == 0xFF && file[at + 1] != kStartOfScan;)
    {
        const size_t length = size_t{file[at + 2]} << 8 | file[at + 3];
        if (file[at + 1] == marker && length >= 2 + count && at + 2 + length <= file.size())
            return Bytes(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                         file.begin() + static_cast<std::ptrdiff_t>(at + 4 + count));
        at += 2 + length;
    }
    return {};
}

/// The rows where the saved picture's line in the notice yellow stands, from the left edge on.
std::optional<std::pair<uint32_t, uint32_t>> NoticeRows(const Image& picture)
{
    constexpr uint32_t kNoticeColour = 0xFFFFDE00;
    std::optional<std::pair<uint32_t, uint32_t>> rows;
    for (uint32_t y = 0; y < picture.height; ++y)
        for (uint32_t x = 0; x < 200; ++x)
            if (test::ColorDifference(picture.At(x, y), kNoticeColour) <= 8)
                rows = rows ? std::pair{rows->first, y} : std::pair{y, y};
    return rows;
}

TEST(Screenshot, PrintScreenSavesThePictureOfTheGameAtItsOwnSize)
{
    const test::CInstallCopy install;
    CScenario game({.programFolder = install.Path(), .dataFolder = install.Path()});
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
    game.Step(10);
    const Image shown = game.Capture("screenshot-shown");
    const std::string folder = install.Path("ScreenShots");
    StartAMinute(game);
    const std::string jpeg = JoinPath(folder, game.App().FormScreenshotName(ToDateTime(UnixTime() * 1000), false));
    const std::string bitmap = JoinPath(folder, game.App().FormScreenshotName(ToDateTime(UnixTime() * 1000), true));

    game.TapKey(VK_SNAPSHOT);
    game.HoldKey(VK_SHIFT);
    game.TapKey(VK_SNAPSHOT);
    game.ReleaseKey(VK_SHIFT);

    // Each file holds the frame, but for the line that names the file, which stands 182 pixels above the foot, 15
    // high, on its shade a few pixels wider.
    constexpr uint32_t kLineTop = 600 - 182 - 2;
    constexpr uint32_t kLineBottom = 600 - 182 + 15 + 4;
    const std::optional<Image> fromJpeg = test::ReadJpegFile(jpeg);
    const std::optional<Image> fromBitmap = ReadBitmap(ReadWholeFile(bitmap).value_or(Bytes()));
    for (const auto& [picture, tolerance] : {std::pair(&fromJpeg, 48), std::pair(&fromBitmap, 8)})
    {
        ASSERT_TRUE(picture->has_value());
        const Image& saved = **picture;
        ASSERT_EQ(saved.width, 800u);
        ASSERT_EQ(saved.height, 600u);
        EXPECT_GT(test::CountOtherPixels(saved, 0, 8), saved.pixels.size() / 2) << "not a black picture";
        for (const auto& [top, bottom] : {std::pair(0u, kLineTop), std::pair(kLineBottom, 600u)})
            EXPECT_LT(test::CountChangedPixels(test::Crop(shown, 0, top, 800, bottom - top),
                                               test::Crop(saved, 0, top, 800, bottom - top), tolerance),
                      800u * (bottom - top) / 50);
    }
}

TEST(Screenshot, NamesLeaveOutWhatAFileNameCannotHold)
{
    CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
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
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
    const std::string folder = install.Path("ScreenShots");
    StartAMinute(game);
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
    // At quality 75 the standard brightness table starts 16, 11, 12, 14, 12, 10, 16, 14 in the file's zigzag order,
    // halved and rounded; the picture is 800 x 600 in three parts, the brightness sampled twice across for each
    // sample of the two colour parts (4:2:2).
    EXPECT_EQ(JpegSegment(jpeg, 0xDB, 9), (Bytes{0, 8, 6, 6, 7, 6, 5, 8, 7})) << "the brightness table of quality 75";
    EXPECT_EQ(JpegSegment(jpeg, 0xC0, 15),
              (Bytes{8, 600 >> 8, 600 & 0xFF, 800 >> 8, 800 & 0xFF, 3, 1, 0x21, 0, 2, 0x11, 1, 3, 0x11, 1}))
        << "800 x 600, 4:2:2";
    const Bytes bitmap = ReadWholeFile(firstBitmap).value_or(Bytes());
    ASSERT_GE(bitmap.size(), 54u);
    EXPECT_EQ(AsText(ByteView(bitmap).first(2)), "BM");
    EXPECT_EQ(bitmap.size(), 54u + 800 * 600 * 4) << "the back buffer's size";
    EXPECT_TRUE(FileExists(secondJpeg));

    WriteWholeFile(nextName(false), AsBytes("left by an earlier run"));
    game.App().SaveScreenshot(false);
    EXPECT_EQ(game.App().GetNextJpegNumber(), 3) << "a file of the same name stops the shot";
}
/// In the world the saved picture names its file in a line between the player's figure in the middle and the chat
/// window where that stands at first, on each screen.
TEST(Screenshot, TheLineThatNamesTheFileStandsBetweenThePlayerAndTheChat)
{
    for (const test::ScreenSize screen : {test::ScreenSize{800, 600}, test::ScreenSize{1024, 768}})
    {
        SCOPED_TRACE(Format("%d x %d", screen.width, screen.height));
        const test::CInstallCopy install;
        CScenario game({.programFolder = install.Path(), .dataFolder = install.Path(), .screen = screen});
        ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
        game.Step(10);
        const std::optional<Image> saved = SaveBitmapShot(game, install);
        ASSERT_TRUE(saved.has_value());
        const auto rows = NoticeRows(*saved);
        ASSERT_TRUE(rows) << "the picture names its file";
        const auto top = static_cast<int>(rows->first);
        const auto bottom = static_cast<int>(rows->second);
        EXPECT_LT(bottom - top, 15) << "one line";
        const CChatDlg* chat = GetChatDlg();
        ASSERT_NE(chat, nullptr);
        EXPECT_LT(bottom, chat->GetY()) << "the line crosses the chat window";
        // The name and the mark stand over the head, the figure down to the feet: all of it above the line.
        TAVCreature* own = FindOwnCreature();
        ASSERT_NE(own, nullptr);
        CVector3 feet;
        ASSERT_TRUE(BaseGraphicsLayer::ProjectToScreen(own->GetPosition(), feet));
        EXPECT_GT(top, static_cast<int>(feet.y)) << "the line runs into the player's figure or name";
    }
}

namespace backbufferalpha
{
test::MethodFunction<IDirect3DSurface8, D3DLOCKED_RECT*, const RECT*, DWORD> g_lock = nullptr;
IDirect3DSurface8* g_backBuffer = nullptr;

/// The back buffer read as hardware that keeps the frame's alpha gives it, where blended ground layers and shadows
/// have left it low.
HRESULT STDMETHODCALLTYPE LockWithLowAlpha(IDirect3DSurface8* surface, D3DLOCKED_RECT* locked, const RECT* area,
                                           DWORD flags)
{
    const HRESULT result = g_lock(surface, locked, area, flags);
    D3DSURFACE_DESC description{};
    if (SUCCEEDED(result) && surface == g_backBuffer && SUCCEEDED(surface->GetDesc(&description)) &&
        description.Format == D3DFMT_A8R8G8B8)
        for (UINT y = 0; y < description.Height; ++y)
        {
            auto* row = static_cast<uint8_t*>(locked->pBits) + static_cast<size_t>(y) * locked->Pitch;
            for (UINT x = 0; x < description.Width; ++x)
                row[x * 4 + 3] = 0x40;
        }
    return result;
}
} // namespace backbufferalpha

// Many viewers read the fourth byte of each pixel of a 32-bit bitmap as its opacity: where the frame's own alpha is
// low, as the world's blended ground and shadows leave it on hardware that keeps it, the saved picture is still opaque
// everywhere, so that no viewer shows holes in the ground and white shadows.
TEST(Screenshot, TheBitmapIsOpaqueWhateverAlphaTheFrameLeft)
{
    const test::CInstallCopy install;
    CScenario game({.programFolder = install.Path(), .dataFolder = install.Path()});
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    game.Step(10);
    ComPtr<IDirect3DSurface8> backBuffer;
    ASSERT_EQ(BaseGraphicsLayer::GetDevice()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, backBuffer.Put()), D3D_OK);
    backbufferalpha::g_backBuffer = backBuffer.Get();
    backbufferalpha::g_lock =
        test::ExchangeMethod(backBuffer.Get(), &IDirect3DSurface8::LockRect, backbufferalpha::LockWithLowAlpha);
    const Bytes file = SaveBitmapFile(game, install);
    test::ExchangeMethod(backBuffer.Get(), &IDirect3DSurface8::LockRect, backbufferalpha::g_lock);
    backbufferalpha::g_backBuffer = nullptr;

    ASSERT_EQ(file.size(), 54u + 800 * 600 * 4);
    size_t seeThrough = 0;
    for (size_t at = 54 + 3; at < file.size(); at += 4)
        seeThrough += file[at] != 0xFF;
    EXPECT_EQ(seeThrough, 0u) << "pixels that a viewer shows as see-through";
    const std::optional<Image> picture = ReadBitmap(file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_GT(test::CountOtherPixels(*picture, 0, 8), picture->pixels.size() / 2) << "not a black picture";
}

// With the character window open across the line's place, the line still reads: none of the window's texts and
// frames shows among its letters.
TEST(Screenshot, TheLineThatNamesTheFileReadsAcrossAnOpenWindow)
{
    const test::CInstallCopy install;
    CScenario game({.programFolder = install.Path(), .dataFolder = install.Path()});
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    game.TapKey('U');
    const CCharInfoDlg* window = GetCharInfoDlg();
    ASSERT_TRUE(game.StepUntil([&] { return window && window->IsVisible(); })) << "U opened no character window";
    game.Step(2);
    const std::optional<Image> saved = SaveBitmapShot(game, install);
    ASSERT_TRUE(saved.has_value());
    const auto rows = NoticeRows(*saved);
    ASSERT_TRUE(rows) << "the picture names its file";
    ASSERT_GE(static_cast<int>(rows->first), window->GetY());
    ASSERT_LE(static_cast<int>(rows->second), window->GetY() + window->GetHeight()) << "the line is not across it";
    // The window's white and grey letters and frames have blue in them; the yellow letters and their shade have none.
    size_t windowPixels = 0;
    const auto right = static_cast<uint32_t>(window->GetX() + window->GetWidth());
    for (uint32_t y = rows->first; y <= rows->second; ++y)
        for (uint32_t x = static_cast<uint32_t>(std::max(window->GetX(), 0)); x < right; ++x)
            windowPixels += (saved->At(x, y) & 0xFF) > 110;
    EXPECT_EQ(windowPixels, 0u) << "the window shows among the line's letters";
}
} // namespace

namespace
{
/// Presses the key through the system's input until the file is there; false when it never came.
bool PressForFile(CScenario& game, WORD key, const std::string& file)
{
    return game.PressSystemKeyUntil(key, [&] { return FileExists(file); });
}

// The picture is the window's, not the pointer's: while the window holds the keyboard, Print Screen and Shift with
// it save the game's picture wherever the pointer is, off the window too.
TEST(Screenshot, PrintScreenSavesThePictureWithThePointerOffTheWindow)
{
    const test::CInstallCopy install;
    CScenario game({.programFolder = install.Path(), .dataFolder = install.Path()});
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    game.PointThroughSystem(800 + 60, 300);
    ASSERT_FALSE(CInputState::GetInstance().IsActive()) << "the pointer is still on the window";
    StartAMinute(game);
    const auto next = [&](bool bitmap) {
        return JoinPath(install.Path("ScreenShots"),
                        game.App().FormScreenshotName(ToDateTime(UnixTime() * 1000), bitmap));
    };

    const std::string jpeg = next(false);
    ASSERT_TRUE(PressForFile(game, VK_SNAPSHOT, jpeg)) << "no picture";
    const std::string bitmap = next(true);
    INPUT shift{.type = INPUT_KEYBOARD};
    shift.ki.wVk = VK_SHIFT;
    SendInput(1, &shift, sizeof(shift));
    const bool saved = PressForFile(game, VK_SNAPSHOT, bitmap);
    shift.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &shift, sizeof(shift));
    game.Step();
    ASSERT_TRUE(saved) << "no picture with Shift";
    const std::optional<Image> picture = ReadBitmap(ReadWholeFile(bitmap).value_or(Bytes()));
    ASSERT_TRUE(picture.has_value());
    EXPECT_GT(test::CountOtherPixels(*picture, 0, 8), picture->pixels.size() / 2) << "not a black picture";
}
} // namespace

namespace
{
void SendKey(WORD key, DWORD flags = 0)
{
    INPUT input{.type = INPUT_KEYBOARD};
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

// A hand holds Shift while frames go by, then taps Print Screen and lets Shift go before the next frame looks: the
// picture is the one that Shift asks for, as Shift was held when Print Screen went down.
TEST(Screenshot, ShiftLetGoInTheFrameOfAQuickPrintScreenStillSavesABitmap)
{
    const test::CInstallCopy install;
    CScenario game({.programFolder = install.Path(), .dataFolder = install.Path()});
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    const std::string folder = install.Path("ScreenShots");
    StartAMinute(game);
    const std::string bitmap = JoinPath(folder, game.App().FormScreenshotName(ToDateTime(UnixTime() * 1000), true));
    const std::string jpeg = JoinPath(folder, game.App().FormScreenshotName(ToDateTime(UnixTime() * 1000), false));

    ASSERT_TRUE(game.HoldSystemKeyThroughFrames(VK_SHIFT, 2));
    SendKey(VK_SNAPSHOT);
    SendKey(VK_SNAPSHOT, KEYEVENTF_KEYUP);
    SendKey(VK_SHIFT, KEYEVENTF_KEYUP);
    ASSERT_TRUE(game.StepUntil([&] { return FileExists(bitmap) || FileExists(jpeg); })) << "no picture";
    EXPECT_TRUE(FileExists(bitmap)) << "a JPEG in place of the bitmap";
}

// The chat line open for typing takes the keys that type, not the picture's: a quick Print Screen, and one with Shift,
// save their pictures, and the line stays open with what was typed.
TEST(Screenshot, AQuickPrintScreenSavesThePictureWhileTheChatLineIsOpen)
{
    const test::CInstallCopy install;
    CScenario game({.programFolder = install.Path(), .dataFolder = install.Path()});
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    CChatDlg* chat = GetChatDlg();
    ASSERT_NE(chat, nullptr);
    SendKey(VK_RETURN);
    SendKey(VK_RETURN, KEYEVENTF_KEYUP);
    ASSERT_TRUE(game.StepUntil([&] { return chat->IsInputFocused(); })) << "Return did not open the chat line";
    SendKey('A');
    SendKey('A', KEYEVENTF_KEYUP);
    ASSERT_TRUE(game.StepUntil([&] { return chat->GetInputEdit().GetText() == "a"; })) << "nothing typed";
    const std::string folder = install.Path("ScreenShots");
    StartAMinute(game);
    const std::string jpeg = JoinPath(folder, game.App().FormScreenshotName(ToDateTime(UnixTime() * 1000), false));
    const std::string bitmap = JoinPath(folder, game.App().FormScreenshotName(ToDateTime(UnixTime() * 1000), true));

    // A picture comes in the frame that reads the key, or never: a few frames are waited for the key to arrive.
    const auto savedWithinFrames = [&](const std::string& file) {
        for (int frame = 0; frame < 30 && !FileExists(file); ++frame)
            game.Step();
        return FileExists(file);
    };
    SendKey(VK_SNAPSHOT);
    SendKey(VK_SNAPSHOT, KEYEVENTF_KEYUP);
    EXPECT_TRUE(savedWithinFrames(jpeg)) << "no picture while typing";
    ASSERT_TRUE(game.HoldSystemKeyThroughFrames(VK_SHIFT, 0));
    SendKey(VK_SNAPSHOT);
    SendKey(VK_SNAPSHOT, KEYEVENTF_KEYUP);
    EXPECT_TRUE(savedWithinFrames(bitmap)) << "no picture with Shift while typing";
    SendKey(VK_SHIFT, KEYEVENTF_KEYUP);
    game.Step();
    EXPECT_TRUE(chat->IsInputFocused());
    EXPECT_EQ(chat->GetInputEdit().GetText(), "a");
}
} // namespace

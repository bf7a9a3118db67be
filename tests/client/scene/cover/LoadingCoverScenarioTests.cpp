#include "client/core/GameData.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/scene/loading/LoadingScreen.h"
#include "client/scene/Scene.h"
#include "client/scene/ScreenPicture.h"
#include "tests/client/scene/scenario/ScenarioSteps.h"
#include "tests/support/graphics/Pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using test::CurrentScene;

/// The notice that the world is being entered.
constexpr int kEnteringText = 24;

/// Some 38 ticks of the world's 35-per-second timer: every frame under the picture lags, as on a busy machine.
constexpr uint32_t kSlowFrame = 1100;
/// The zone's settling lasts 60 frames of their own length, and the entry's fall comes after it.
constexpr int kSettledFrames = 120;

/// A 16-bit display rounds each channel by up to 8; what is drawn over the picture is far brighter than that.
constexpr int kRounding = 24;

/// The pixels of the frame that are brighter than the loading picture alone at that fade level would make them.
size_t CountBrighterThanThePicture(const Image& frame, const CGUIImage& picture, int32_t level)
{
    const int alpha = CScene::FadeAlpha(level);
    const GUIPoint place = ScreenPicturePlace();
    const auto pixels = picture.GetPixels();
    size_t brighter = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
        {
            const uint32_t source = pixels[static_cast<size_t>(y) * picture.GetWidth() + x];
            const uint32_t shown = frame.At(static_cast<uint32_t>(place.x + x), static_cast<uint32_t>(place.y + y));
            const int weight = alpha * static_cast<int>(source >> 24) / 255;
            for (const int shift : {0, 8, 16})
            {
                const int expected = static_cast<int>((source >> shift) & 0xFF) * weight / 255;
                if (static_cast<int>((shown >> shift) & 0xFF) > expected + kRounding)
                {
                    ++brighter;
                    break;
                }
            }
        }
    return brighter;
}

/// From the frame in which the server takes the chosen character until the world comes, the notice that the world is
/// being entered stands, and only one of it.
void EnterWatchingTheNotice(test::CScenario& game)
{
    int framesTaken = 0;
    int framesWithoutNotice = 0;
    int framesWithTwoNotices = 0;
    game.AfterEachSample([&] {
        if (CurrentScene() != CScene::kCharSelect || test::CScenario::Game().phase != GamePhase::ChannelChoice)
            return;
        ++framesTaken;
        const CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
        const std::vector<std::string> notice{TableText(kEnteringText)};
        size_t notices = 0;
        for (size_t i = 0; i < boxes.GetCount(); ++i)
            if (const CMessageBox* box = boxes.GetBox(i); box && box->GetLines() == notice)
                ++notices;
        framesWithoutNotice += notices == 0 ? 1 : 0;
        framesWithTwoNotices += notices > 1 ? 1 : 0;
    });
    ASSERT_NO_FATAL_FAILURE(game.StartWorldEntry());
    game.AfterEachSample(nullptr);
    EXPECT_GT(framesTaken, 0) << "the start was never seen taken";
    EXPECT_EQ(framesWithoutNotice, 0) << "frames between the start and the world without the notice";
    EXPECT_EQ(framesWithTwoNotices, 0);
}

/// Every frame that the loading picture covers shows the picture and nothing over it, though the village's entry
/// effect may play on the screen meanwhile. True when it did. The world has settled under the picture, also in frames
/// longer by `slowFrame`: the view that comes after it stays.
bool ExpectOnlyThePictureWhileItCovers(test::CScenario& game, const std::string& name, uint32_t slowFrame = 0)
{
    const CLoadingScreen* loading = CLoadingScreen::GetInstance();
    EXPECT_NE(loading, nullptr);
    const CGUIImage picture = ComposeScreenPicture(CLoadingScreen::kFirstImage);
    EXPECT_TRUE(picture.HasPixels());
    if (!loading || !picture.HasPixels())
        return false;
    bool effectUnder = false;
    if (slowFrame != 0)
        game.AfterEachSample([&] { game.Clock().Advance(slowFrame); });
    for (int frame = 0; loading->GetLevel() >= 0; ++frame)
    {
        if (frame == 20)
        {
            ADD_FAILURE() << "the loading picture does not fade";
            break;
        }
        const int32_t level = loading->GetLevel() - CLoadingScreen::kFadeStep;
        const Image shown = game.StepCaptured(name + "-" + std::to_string(frame));
        if (!loading->CoversTheScreen())
            continue;
        effectUnder = effectUnder || GetEffectMgr().GetScriptEffectCount() > 0;
        EXPECT_EQ(CountBrighterThanThePicture(shown, picture, level), 0u)
            << "something lies over the picture, frame " << frame;
    }
    game.AfterEachSample(nullptr);

    const CVector3 eye = CViewCamera::GetInstance().GetPosition();
    game.Step(kSettledFrames);
    const CVector3 later = CViewCamera::GetInstance().GetPosition();
    EXPECT_LT(Vec3Distance(eye, later), 1.0f)
        << "the view moves on after the picture, from a height of " << eye.y << " to " << later.y;
    return effectUnder;
}

// The first entry, in slow frames and with the village's entry effect under the picture, and the one after a return
// to the character select. The client runs once per test program.
TEST(LoadingCoverScenario, TheStartShowsItsNoticeAtOnceAndThePictureCoversTheWorldUntilItHasSettled)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    EnterWatchingTheNotice(game);
    EXPECT_TRUE(ExpectOnlyThePictureWhileItCovers(game, "cover-first", kSlowFrame))
        << "no screen effect played while the picture covered the screen";

    test::ReturnToCharacterSelect(game);
    EnterWatchingTheNotice(game);
    ExpectOnlyThePictureWhileItCovers(game, "cover-again");
}
} // namespace

// The toolkit as the running client uses it in the world.

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/hud/DlgControl.h"
#include "common/base/Format.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
using test::CScenario;

constexpr size_t kClickBuffers = 5;

/// The in-game scene, once the notices of the entry have gone.
CGameScene* EnterWorld(CScenario& game)
{
    game.ReachWorld();
    if (testing::Test::HasFatalFailure() ||
        !game.StepUntil([] { return GetChatDlg() && CMessageBoxMgr::GetInstance().GetCount() == 0; }))
        return nullptr;
    return GetGameScene();
}

// The click is the sample's short "click.mnd"; made to loop here, it is still playing when the test looks.
TEST(ToolkitInTheWorld, AButtonWithAClickOfItsOwnSoundsTheClick)
{
    CScenario game;
    CGameScene* scene = EnterWorld(game);
    ASSERT_NE(scene, nullptr);
    const std::string path = Format("%s\\Sound\\Interface\\click.mnd", GetDataPaths().InstallFolder);
    const auto click = [&] { return CSoundMgr::GetInstance().GetSound(path, kClickBuffers); };
    ASSERT_NE(click(), nullptr);
    click()->SetLooping(true);
    ASSERT_FALSE(click()->IsSoundPlaying());

    game.Click(scene->GetDlgControl()->Get<CGUIButton>(CDlgControl::Control::Help));
    EXPECT_TRUE(click()->IsSoundPlaying());
    click()->SetLooping(false);
    click()->Stop();
}

// The box is set by the mouse move, and must outlive the frames that follow it while the pointer rests.
TEST(ToolkitInTheWorld, AButtonShowsItsTooltipWhileThePointerRestsOnIt)
{
    CScenario game;
    CGameScene* scene = EnterWorld(game);
    ASSERT_NE(scene, nullptr);
    const auto& help = scene->GetDlgControl()->Get<CGUIButton>(CDlgControl::Control::Help);
    ASSERT_NE(help.GetTooltip(), nullptr);
    const CGUIObject& bar = *help.GetParentForm();

    game.PointThroughSystem(bar.GetX() + help.GetX() + help.GetWidth() / 2,
                            bar.GetY() + help.GetY() + help.GetHeight() / 2);
    game.Step(3);
    EXPECT_EQ(CurrentTooltip().Get(), help.GetTooltip());
    const Image shot = game.Capture("help-tooltip");
    ASSERT_FALSE(shot.pixels.empty());

    game.PointThroughSystem(bar.GetX() - 200, bar.GetY() - 200);
    game.Step(3);
    EXPECT_EQ(CurrentTooltip().Get(), nullptr);
}
} // namespace

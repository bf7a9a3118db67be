#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gui/core/GUITabButton.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/character/CharInfoPagePanel.h"
#include "client/ui/character/QuestListPanel.h"
#include "client/ui/character/StatusInfoPanel.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/quest/QuestDetailDlg.h"
#include "common/base/ByteWriter.h"
#include "common/base/Format.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/Server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Row = CQuestListPanel::Control;

/// Quests of the sample script: ten running, the last of them one that only the server ends, and three completed.
constexpr uint16_t kRunning[] = {1, 2, 4, 5, 6, 7, 9, 10, 12, 0x1004};
constexpr uint16_t kCompleted[] = {3, 8, 13};

Bytes QuestList(CreatureId own)
{
    CByteWriter records;
    for (const uint16_t quest : kRunning)
        records.U16(quest).U8(1).U8(quest == 2 ? 3 : 5).Zeros(9);
    CByteWriter body;
    body.U32(own).Zeros(10).U16(static_cast<uint16_t>(records.Size())).U16(sizeof(kCompleted));
    body.Bytes(records.Take());
    for (const uint16_t quest : kCompleted)
        body.U16(quest);
    return body.Take();
}

/// Enters the world and waits until its greeting boxes have gone: the scene, with its character window, or null when
/// any step fails.
CGameScene* EnterTheWorld(test::CScenario& game)
{
    game.ReachWorld();
    if (testing::Test::HasFatalFailure() ||
        !game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }))
        return nullptr;
    CGameScene* scene = GetGameScene();
    return scene && scene->GetCharInfoDlg() ? scene : nullptr;
}

TEST(CharacterScenario, TheCharacterKeyOpensTheStatusAndTheQuestKeyTheQuestsWithTheirDetail)
{
    test::CScenario game;
    CGameScene* scene = EnterTheWorld(game);
    ASSERT_NE(scene, nullptr);
    CCharInfoDlg* info = scene->GetCharInfoDlg();
    CQuestDetailDlg* detail = scene->GetQuestDetailDlg();
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(info->IsVisible());

    ASSERT_TRUE(game.PressSystemKeyUntil('U', [&] { return info->IsVisible(); }));
    EXPECT_TRUE(info->GetStatusPanel().IsVisible());
    game.Step(2);
    EXPECT_EQ(info->Get<CGUILabel>(100 + CStatusInfoPanel::Name).GetText(),
              test::CScenario::Game().status.character.profile.name);
    // The nation's code, and over it the name that the character select gave the nation.
    const auto& nation = info->Get<CGUILabel>(100 + CStatusInfoPanel::Nation);
    EXPECT_EQ(nation.GetText(), "VA");
    ASSERT_NE(nation.GetTooltip(), nullptr);
    EXPECT_EQ(nation.GetTooltip()->GetLines(), std::vector<std::string>{TableText(2233)});
    game.Capture("char-info-status");

    // The server lists the quests, as it does after the world entry.
    standin::CConnection* link = game.Server().Client(standin::Service::Game);
    ASSERT_NE(link, nullptr);
    link->Send({Command::CharQuestInfo, QuestList(test::CScenario::Network().ownCharacterId)});
    CQuestListPanel& running = info->GetQuestPanel();
    ASSERT_TRUE(game.StepUntil([&] { return running.GetEntryCount() == std::size(kRunning); }));
    EXPECT_EQ(info->GetCompletedPanel().GetEntryCount(), std::size(kCompleted));

    ASSERT_TRUE(game.PressSystemKeyUntil('T', [&] { return running.IsVisible(); }));
    EXPECT_TRUE(info->IsVisible());
    EXPECT_EQ(info->Get<CGUILabel>(200 + CQuestListPanel::PageLabel).GetText(), "  1 /  2");
    game.Step(2);
    game.Capture("char-info-quests");

    // The second quest's detail: its hunt has two of five wolves done.
    game.Click(info->Get<CGUIObject>(200 + CQuestListPanel::FirstRow + 10 + Row::DetailButton));
    ASSERT_TRUE(game.StepUntil([&] { return detail->IsVisible(); }));
    EXPECT_EQ(detail->GetTitle(), "Wolves at the Fold");
    EXPECT_EQ(detail->Get<CGUILabel>(CQuestDetailDlg::Control::CountValue).GetText(), "  2 /  5");
    game.Step(2);
    game.Capture("quest-detail");

    // The map button shows the quest on the large map, which covers the screen until the player closes it.
    CLargeMapDlg* map = scene->GetLargeMapDlg();
    ASSERT_NE(map, nullptr);
    game.Click(info->Get<CGUIObject>(200 + CQuestListPanel::FirstRow + 10 + Row::MapButton));
    ASSERT_TRUE(game.StepUntil([&] { return map->IsVisible(); }));
    EXPECT_EQ(running.GetSelectedQuest(), std::optional<uint16_t>(2));
    game.Step(2);
    game.Capture("quest-on-large-map");
    map->Show(false);
    game.Step(2);

    // The second page holds the ninth and the tenth quest, the last without a cancel button.
    game.Click(info->Get<CGUIObject>(200 + CQuestListPanel::NextPage));
    game.Step(2);
    EXPECT_EQ(info->Get<CGUILabel>(200 + CQuestListPanel::FirstRow + 10 + Row::TitleLabel).GetText(),
              "Oath of the Village");
    EXPECT_TRUE(info->Get<CGUIObject>(200 + CQuestListPanel::FirstRow + Row::CancelButton).IsVisible());
    EXPECT_FALSE(info->Get<CGUIObject>(200 + CQuestListPanel::FirstRow + 10 + Row::CancelButton).IsVisible());

    const CGUITabButton* tab = info->Get<CGUITabControl>(CCharInfoDlg::Control::Tabs).GetTab(2);
    ASSERT_NE(tab, nullptr);
    game.Click(*tab);
    ASSERT_TRUE(game.StepUntil([&] { return info->GetCompletedPanel().IsVisible(); }));
    EXPECT_EQ(info->Get<CGUILabel>(300 + 10).GetText(), "The Marked Spot");
    game.Step(2);
    game.Capture("char-info-completed");
}

/// The strip of the frame below the window's top and as wide as the window: its title, its body and the parts that
/// it draws below its own height.
Image PictureOf(const Image& frame, const CGUIObject& window)
{
    const auto left = static_cast<uint32_t>(std::max(window.GetX(), 0));
    const auto top = static_cast<uint32_t>(std::max(window.GetY(), 0));
    const uint32_t width = std::min(static_cast<uint32_t>(window.GetWidth()), frame.width - left);
    return test::Crop(frame, left, top, width, frame.height - top);
}

// A window opened by its key, or a page turned to by one, shows its figures (the character's name and values, the
// inventory's gold, the points of the skill and ability pages) in the first frame that draws it, as it shows them a
// moment later.
TEST(CharacterScenario, AWindowOpenedByItsKeyShowsItsFiguresInTheFirstFrameThatDrawsIt)
{
    test::CScenario game;
    CGameScene* scene = EnterTheWorld(game);
    ASSERT_NE(scene, nullptr);
    CCharInfoDlg* info = scene->GetCharInfoDlg();
    CInvenSkillDlg* inventory = scene->GetInvenSkillDlg();
    ASSERT_NE(inventory, nullptr);
    const auto onTab = [inventory](int tab) {
        return [inventory, tab] { return inventory->IsVisible() && inventory->GetShownTab() == tab; };
    };
    struct Case
    {
        BYTE key;
        const char* page;
        const CGUIObject* window;
        std::function<bool()> shown;
    };
    const Case cases[] = {
        {'U', "status", info, [info] { return info->IsVisible() && info->GetStatusPanel().IsVisible(); }},
        {'I', "items", inventory, onTab(0)},
        {'K', "skills", inventory, onTab(1)},
        {'L', "abilities", inventory, onTab(2)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        game.HoldKey(c.key);
        const bool opened = game.StepUntil(c.shown);
        game.ReleaseKey(c.key);
        ASSERT_TRUE(opened);
        const Image first = PictureOf(game.Capture(Format("first-frame-%s", c.page)), *c.window);
        game.Step(3);
        const Image later = PictureOf(game.Capture(Format("later-frame-%s", c.page)), *c.window);
        EXPECT_LT(test::CountChangedPixels(first, later, 16), 20u) << "figures filled after the first frame";
        game.TapKey(c.key);
        ASSERT_TRUE(game.StepUntil([&c] { return !c.window->IsVisible(); }));
    }
}

/// Moves the system's pointer to that point of the window, after whatever input was sent before, and runs no frame.
void SendMoveTo(HWND window, POINT at)
{
    ClientToScreen(window, &at);
    INPUT input{.type = INPUT_MOUSE};
    input.mi.dx = at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
}

// A click and a move onto a button can come before the same frame, which reads the pointer where the click was made;
// the button's tooltip stands beside the pointer that found it, not at the click, over the window's figures.
TEST(CharacterScenario, ATooltipStandsWhereThePointerFoundItAndNotAtAClickMadeBefore)
{
    test::CScenario game;
    CGameScene* scene = EnterTheWorld(game);
    ASSERT_NE(scene, nullptr);
    CCharInfoDlg* info = scene->GetCharInfoDlg();
    ASSERT_TRUE(game.PressSystemKeyUntil('U', [&] { return info->IsVisible(); }));
    game.Step(2);
    const CGUIObject& ranking = info->Get<CGUIObject>(100 + CStatusInfoPanel::Ranking);
    const CGUITooltipBox* tooltip = ranking.GetTooltip();
    ASSERT_NE(tooltip, nullptr);
    const GUIPoint corner = ranking.GetPositionInForm();
    const POINT onRanking{info->GetX() + corner.x + ranking.GetWidth() / 2,
                          info->GetY() + corner.y + ranking.GetHeight() / 2};
    // The top of the window, beside the character's name: a box drawn beside it lies on the window.
    const POINT press{info->GetX() + 20, info->GetY() + 30};
    const GUIRect atPress{press.x + 7, press.y + 27, press.x + 7 + tooltip->GetWidth() + 6, press.y + 27 + 18 + 6};
    ASSERT_TRUE(info->GetRect().Contains(atPress.right, atPress.bottom));

    ASSERT_TRUE(game.PointThroughSystemUntilSeen(press));
    test::SendButton(MOUSEEVENTF_LEFTDOWN);
    test::SendButton(MOUSEEVENTF_LEFTUP);
    SendMoveTo(game.App().GetWindow(), onRanking);
    const Image clicked = game.StepCaptured("tooltip-after-a-click");
    ASSERT_EQ(CurrentTooltip().Get(), tooltip) << "the move did not reach the button before the frame";
    game.Step(2);
    const Image resting = game.StepCaptured("tooltip-resting");
    ASSERT_EQ(CurrentTooltip().Get(), tooltip);

    const auto box = [](const Image& frame, const GUIRect& rect) {
        return test::Crop(frame, static_cast<uint32_t>(rect.left), static_cast<uint32_t>(rect.top),
                          static_cast<uint32_t>(rect.right - rect.left), static_cast<uint32_t>(rect.bottom - rect.top));
    };
    EXPECT_EQ(test::CountChangedPixels(box(clicked, atPress), box(resting, atPress)), 0u)
        << "the tooltip stood at the click";
}
} // namespace

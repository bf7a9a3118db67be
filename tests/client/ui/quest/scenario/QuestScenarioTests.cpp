#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/QuestPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/character/CharInfoPagePanel.h"
#include "client/ui/character/QuestListPanel.h"
#include "client/ui/quest/QuestOfferDlg.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint16_t kLetterQuest = 1;
constexpr uint8_t kTalkTrigger = 3;

TEST(QuestScenario, AnAcceptedQuestRunsEndsAtItsTalkAndIsKept)
{
    test::CScenario game;
    game.ReachWorld();
    CGameScene* scene = GetGameScene();
    ASSERT_NE(scene, nullptr);
    CQuestOfferDlg* offer = scene->GetQuestOfferDlg();
    ASSERT_NE(offer, nullptr);
    const CQuestData* quest = CQuestMgr::GetInstance().FindQuest(kLetterQuest);
    ASSERT_NE(quest, nullptr);

    offer->Show(true);
    offer->SetQuest(0, kLetterQuest, quest->title, quest->levelText, quest->description, quest->awardText);
    game.Step(2);
    game.Capture("quest-offer");
    game.Click(offer->Get<CGUIObject>(CQuestOfferDlg::Control::Accept));
    game.Step(5);
    ASSERT_FALSE(offer->IsVisible()) << "the accept button was not pressed";
    ASSERT_TRUE(game.WaitForRequest(Command::CharStartQuest));
    CCharStatus& status = test::CScenario::Game().status;
    ASSERT_TRUE(game.StepUntil([&] { return status.FindQuest(kLetterQuest) != nullptr; }));
    EXPECT_FALSE(offer->IsVisible());
    EXPECT_EQ(status.FindQuest(kLetterQuest)->phaseNumber, 1u);
    CCharInfoDlg* info = scene->GetCharInfoDlg();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetQuestPanel().GetEntryCount(), 1u);

    // Talking to the smith is the second phase's trigger: the server spends it, and the quest ends.
    const CreatureId own = test::CScenario::Network().ownCharacterId;
    ASSERT_TRUE(SendCharOperateTrigger(GameLink(), {.characterId = own,
                                                    .questId = kLetterQuest,
                                                    .phase = 2,
                                                    .triggerKind = kTalkTrigger,
                                                    .triggerIndex = 0,
                                                    .counter = 1}));
    game.Step(30);
    ASSERT_TRUE(game.StepUntil([&] { return status.IsQuestCompleted(kLetterQuest); }));
    EXPECT_EQ(status.FindQuest(kLetterQuest), nullptr);
    // The ended quest leaves the running page for the completed one.
    EXPECT_EQ(info->GetQuestPanel().GetEntryCount(), 0u);
    EXPECT_TRUE(info->GetCompletedPanel().HasQuest(kLetterQuest));
    game.Step(2);
    game.Capture("quest-ended");
}
} // namespace

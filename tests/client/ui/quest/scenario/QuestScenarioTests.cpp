#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/Command.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/character/CharInfoPagePanel.h"
#include "client/ui/character/QuestListPanel.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/quest/QuestOfferDlg.h"
#include "tests/support/scenario/Scenario.h"
#include "tests/support/scenario/View.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr uint16_t kLetterQuest = 1;
constexpr CreatureId kSmith = 0x40000002;
constexpr CreatureId kElder = 0x40000003;
constexpr uint16_t kLetter = 3601;
constexpr int32_t kOfferCommand = 108;
constexpr int32_t kQuestTalkCommand = 109;
/// Where the popup menu's entries lie below its top edge, and how far apart.
constexpr int kFirstEntryMiddle = 22;
constexpr int kEntryHeight = 18;

bool CarriesLetter()
{
    const auto& items = test::CScenario::Game().status.GetInventory().GetItems();
    return std::ranges::any_of(items, [](const auto& item) { return item->GetProtoID() == kLetter; });
}

bool ChatHasLine(std::string_view text)
{
    const CChatDlg* chat = GetChatDlg();
    return chat && std::ranges::any_of(chat->GetHistory(), [&](const auto& line) { return line.text == text; });
}

/// Opens the NPC's menu, as a click on the NPC does, and clicks the entry of that command and quest.
void ChooseFromMenu(test::CScenario& game, CreatureId npc, int32_t command, uint16_t quest)
{
    CGameProcess* process = GetGameProcess();
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return GetCreatureMgr().GetCreature(npc) != nullptr; })) << "NPC not placed";
    ASSERT_TRUE(process->BuildNPCPopupMenu(CNPCMgr::GetInstance().FindNPC(npc), static_cast<int32_t>(npc)));
    const std::vector<PopupMenuEntry>& entries = process->popup.entries;
    const auto entry = std::ranges::find_if(
        entries, [&](const PopupMenuEntry& e) { return e.command == command && e.param == quest; });
    ASSERT_NE(entry, entries.end()) << "the menu has no entry " << command << " for the quest";
    game.Step(2);
    ASSERT_TRUE(process->popup.open) << "the NPC is not on the screen";
    const auto row = static_cast<int>(entry - entries.begin());
    game.ClickThroughSystem(process->popup.x + 30, process->popup.y + kFirstEntryMiddle + kEntryHeight * row);
    ASSERT_TRUE(game.StepUntil([&] { return !process->popup.open; }))
        << "the entry was not hit; the menu is at " << process->popup.x << ", " << process->popup.y;
}

/// The character enters south of the market, with the elder and the smith in front of the camera, and the player
/// chooses the letter's offer from the elder's menu, up to the offer showing. Failures are the test's.
void OpenTheEldersOffer(test::CScenario& game, CQuestOfferDlg*& offer)
{
    ASSERT_NO_FATAL_FAILURE(test::ReachWorldAt(game, test::kSouthOfTheMarket));
    ASSERT_NE(GetGameScene(), nullptr);
    offer = GetGameScene()->GetQuestOfferDlg();
    ASSERT_NE(offer, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(game, kElder, kOfferCommand, kLetterQuest));
    ASSERT_TRUE(game.StepUntil([&] { return offer->IsVisible(); }));
}

TEST(QuestScenario, AQuestTakenFromTheElderIsFinishedAtTheSmithAndKept)
{
    test::CScenario game;
    CQuestOfferDlg* offer = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheEldersOffer(game, offer));
    CGameScene* scene = GetGameScene();
    ASSERT_NE(CQuestMgr::GetInstance().FindQuest(kLetterQuest), nullptr);
    EXPECT_EQ(offer->GetNpc(), kElder);
    game.Step(2);
    game.Capture("quest-offer");
    game.Click(offer->Get<CGUIObject>(CQuestOfferDlg::Control::Accept));
    ASSERT_TRUE(game.WaitForRequest(Command::CharStartQuest));
    CCharStatus& status = test::CScenario::Game().status;
    // The server spends the first phase's start trigger: the letter is handed over and the second phase begins.
    ASSERT_TRUE(game.StepUntil([&] {
        const QuestEntry* quest = status.FindQuest(kLetterQuest);
        return quest && quest->phaseNumber == 2;
    }));
    ASSERT_TRUE(game.StepUntil(CarriesLetter)) << "the elder's letter is not in the inventory";
    EXPECT_TRUE(ChatHasLine("You picked up Sealed Letter.")) << "the chat does not say that the letter came";
    EXPECT_FALSE(offer->IsVisible());
    CCharInfoDlg* info = scene->GetCharInfoDlg();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetQuestPanel().GetEntryCount(), 1u);

    // Talking to the smith is the second phase's trigger: the server spends it, pays the award and ends the quest.
    const CharacterRecord before = status.character;
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(game, kSmith, kQuestTalkCommand, kLetterQuest));
    ASSERT_TRUE(game.WaitForRequest(Command::CharOperateTrigger));
    ASSERT_TRUE(game.StepUntil([&] { return status.IsQuestCompleted(kLetterQuest); }));
    EXPECT_EQ(status.FindQuest(kLetterQuest), nullptr);
    EXPECT_EQ(status.character.experience, before.experience + 50) << "the award that the offer promised";
    EXPECT_EQ(status.character.gold, before.gold + 100);
    EXPECT_TRUE(ChatHasLine("You received 100 gold."));
    EXPECT_FALSE(CarriesLetter()) << "the smith has the letter";
    // The ended quest leaves the running page for the completed one.
    EXPECT_EQ(info->GetQuestPanel().GetEntryCount(), 0u);
    EXPECT_TRUE(info->GetCompletedPanel().HasQuest(kLetterQuest));
    game.Step(2);
    game.Capture("quest-ended");
}

TEST(QuestScenario, TheSecondPressOfADoubleClickOnAcceptDoesNotOpenTheChatLineBeneath)
{
    test::CScenario game;
    CQuestOfferDlg* offer = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheEldersOffer(game, offer));
    const CChatDlg* chat = GetGameScene()->GetChatDlg();
    ASSERT_NE(chat, nullptr);
    game.Step(2);

    // Accept closes the offer on the first click; the second lands on the chat beneath, where the hand did not aim.
    const CGUIObject& accept = offer->Get<CGUIObject>(CQuestOfferDlg::Control::Accept);
    const GUIPoint corner = accept.GetPositionInForm();
    const int x = offer->GetX() + corner.x + accept.GetWidth() / 2;
    const int y = offer->GetY() + corner.y + accept.GetHeight() / 2;
    ASSERT_TRUE(chat->GetCoveredRect().Contains(x, y)) << "the chat does not lie beneath Accept";
    // Its four halves come before the next frame, so that the two presses fall within the system's double-click time
    // however slowly the frames run; the first click closes the offer as its release is handled.
    game.QuickDoubleClickThroughSystem(x, y);
    ASSERT_TRUE(game.WaitForRequest(Command::CharStartQuest));
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().status.FindQuest(kLetterQuest) != nullptr; }));
    game.Step(5);
    EXPECT_FALSE(offer->IsVisible());
    EXPECT_FALSE(chat->IsInputFocused()) << "the second press opened the chat line";

    // A fresh click on the chat's lines opens the chat line, as it always does.
    game.ClickThroughSystem(x, y);
    EXPECT_TRUE(game.StepUntil([&] { return chat->IsInputFocused(); }));
}

TEST(QuestScenario, AQuestTakenBeforeAReturnToTheCharacterSelectIsOnlyOnItsOwnCharactersQuestPage)
{
    test::CScenario game;
    CQuestOfferDlg* offer = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheEldersOffer(game, offer));
    CCharInfoDlg* info = GetGameScene()->GetCharInfoDlg();
    ASSERT_NE(info, nullptr);
    game.Click(offer->Get<CGUIObject>(CQuestOfferDlg::Control::Accept));
    ASSERT_TRUE(game.StepUntil([&] { return info->GetQuestPanel().GetEntryCount() == 1; }));

    // Ilse, who stands at the left of the stage, has taken no quest.
    constexpr POINT kIlse{138, 305};
    ASSERT_NO_FATAL_FAILURE(game.LeaveForTheCharacterSelect());
    ASSERT_NO_FATAL_FAILURE(game.EnterWorld(kIlse));
    ASSERT_EQ(test::CScenario::Game().status.character.profile.name, "Ilse");
    ASSERT_TRUE(game.PressSystemKeyUntil('T', [&] { return info->IsVisible(); }));
    game.Step(2);
    game.Capture("quest-page-of-another-character");
    EXPECT_EQ(info->GetQuestPanel().GetEntryCount(), 0u) << "the quest of the character before her";
    EXPECT_EQ(test::CScenario::Game().status.FindQuest(kLetterQuest), nullptr);

    // The first finds his quest again, in the phase where he left it.
    ASSERT_NO_FATAL_FAILURE(game.LeaveForTheCharacterSelect());
    ASSERT_NO_FATAL_FAILURE(game.EnterWorld());
    ASSERT_TRUE(game.PressSystemKeyUntil('T', [&] { return info->IsVisible(); }));
    ASSERT_TRUE(game.StepUntil([&] { return info->GetQuestPanel().GetEntryCount() == 1; }));
    const QuestEntry* quest = test::CScenario::Game().status.FindQuest(kLetterQuest);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->phaseNumber, 2u);
}

TEST(QuestScenario, TheEldersWordsStayWholeOnTheScreenWhileHeStandsAtItsEdge)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachWorldAt(game, test::kSouthOfTheMarket));
    TAVCreature* elder = nullptr;
    ASSERT_TRUE(game.StepUntil([&] {
        elder = GetCreatureMgr().GetCreature(kElder);
        return elder && elder->GetLabelGroup() && !elder->GetLabelGroup()[0].GetText().empty();
    })) << "the elder says nothing of his quest";

    // The player turns the view, Space held and the pointer moving left, until the elder stands at the right edge.
    const int screenWidth = BaseGraphicsLayer::GetScreenWidth();
    const auto atTheEdge = [&] {
        const std::optional<OverlayAnchor> anchor = OverlayAnchorOf(*elder);
        return anchor && anchor->x > screenWidth - 80 && anchor->x < screenWidth - 20;
    };
    ASSERT_TRUE(test::TurnTheViewUntil(game, -2, atTheEdge)) << "the view did not turn the elder to the edge";
    game.Capture("elder-words-at-the-edge");
    for (size_t i = 0; i < 3; ++i)
    {
        const CGUILabel& line = elder->GetLabelGroup()[i];
        if (line.GetText().empty())
            continue;
        EXPECT_GE(line.GetX(), 0) << line.GetText();
        EXPECT_LE(line.GetX() + line.GetWidth(), screenWidth) << line.GetText();
    }
}
} // namespace

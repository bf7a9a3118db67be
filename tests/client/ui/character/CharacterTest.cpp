/*
 * Builds the game, network and window state that the character window tests share, and drives it
 * as a player would. Quest makes table data, Run starts a quest in the status and on the quest
 * page, ClickOn presses a control, and BoxText and Answer read and settle the front message box.
 * The singletons would outlive a fixture, so the destructor removes them before the next test.
 */
#include "tests/client/ui/character/CharacterTest.h"

#include "client/gamedata/quest/QuestMgr.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/ui/character/QuestListPanel.h"
#include "tests/support/Environment.h"
#include "tests/support/link/QuietGameLink.h"

#include <utility>

namespace test
{
CharacterTest::CharacterTest() : server(LoopbackAddress()), socket(CClientSocket::CreateInstance())
{
    network.ownCharacterId = kOwnId;
    EXPECT_TRUE(OpenQuietGameLink(socket));
}

CharacterTest::~CharacterTest()
{
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    CQuestMgr::DestroyInstance();
    CClientSocket::DestroyInstance();
}

CQuestData CharacterTest::Quest(uint16_t id, std::string title, QuestTrigger trigger)
{
    CQuestData quest;
    quest.id = id;
    // Two phases are announced but one is stored, so a quest in its first phase reads as 1/2.
    quest.phaseCount = 2;
    quest.title = std::move(title);
    quest.levelText = "Level 1-20";
    quest.shortDescription = "A short text.";
    quest.awardText = "Gold";
    quest.phases.push_back({.zone = 8, .number = 1, .text = "First do this.", .triggers = {trigger}});
    return quest;
}

QuestEntry& CharacterTest::Run(uint16_t id)
{
    QuestEntry& quest = game.status.AddQuest(id);
    CQuestLog::SetQuestPhase(quest, 1);
    info.GetQuestPanel().AddEntry(quest);
    return quest;
}

void CharacterTest::ClickOn(const CGUIObject& control)
{
    const CGUIObject* form = control.GetParentForm();
    const GUIPoint at = control.GetPositionInForm();
    gui.Click(form->GetX() + at.x + control.GetWidth() / 2, form->GetY() + at.y + control.GetHeight() / 2);
}

std::string CharacterTest::Squeezed(std::string_view text)
{
    std::string squeezed(text);
    // The box may break its lines at other places than the table text does, so blanks and
    // backslashes are left out of the comparison.
    std::erase_if(squeezed, [](char c) { return c == ' ' || c == '\\'; });
    return squeezed;
}

std::string CharacterTest::BoxText()
{
    std::string text;
    if (const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront())
        for (const std::string& line : box->GetLines())
            text += line;
    return Squeezed(text);
}

void CharacterTest::Answer(int32_t answer)
{
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->answer, nullptr);
    // The pointer is taken off the box first, so removing the boxes finds no answer to write to;
    // the value is stored last.
    int32_t* out = std::exchange(box->answer, nullptr);
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    *out = answer;
}
} // namespace test

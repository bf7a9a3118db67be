#include "client/core/GameData.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/protocol/Command.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint16_t kDraught = 3001;
/// "You cannot use that item now.": the server's refusal of a draught at full hit points.
constexpr int kNotNowText = 2626;

void SendKey(WORD key, DWORD flags = 0)
{
    INPUT input{.type = INPUT_KEYBOARD};
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

/// Down for a few frames and up again, as a hand strikes a key.
void StrikeKey(test::CScenario& game, WORD key)
{
    SendKey(key);
    game.Step(4);
    SendKey(key, KEYEVENTF_KEYUP);
    game.Step(4);
}

/// Enters the world at full hit points with draughts in the inventory's first cell; false when it fails.
bool ReachWorldWithDraughts(test::CScenario& game)
{
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kDraught, .count = 3, .position = ItemPos::Cell(ContainerKind::Inventory, 0, 0).word}};
    game.ReachWorld();
    return !testing::Test::HasFatalFailure() &&
           game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; });
}

bool OpenTheInventory(test::CScenario& game)
{
    game.TapKey('I');
    const CInvenSkillDlg* inventory = GetInvenSkillDlg();
    return inventory && inventory->IsVisible();
}

/// Uses a draught by a right click, which the server refuses with a box that OK or Return closes.
void BringUpTheRefusal(test::CScenario& game)
{
    const CSlotItem* draughts = test::CScenario::Game().status.FindInventoryItemById(kDraught);
    ASSERT_NE(draughts, nullptr);
    game.RightClickThroughSystem(draughts->x + 8, draughts->y + 8);
    ASSERT_TRUE(game.WaitForRequest(Command::CharUseItem));
    CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    ASSERT_TRUE(game.StepUntil([&] { return boxes.IsAnyOpen(); })) << "no word of the refusal";
    ASSERT_FALSE(boxes.GetFront()->GetLines().empty());
    ASSERT_EQ(boxes.GetFront()->GetLines().front(), TableText(kNotNowText));
}

void AnswerTheBoxWithReturn(test::CScenario& game)
{
    StrikeKey(game, VK_RETURN);
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }))
        << "Return did not close the box";
    game.Step(4);
}

// The Return that closes a box is the box's alone: the folded chat stays folded, and the next Return opens its line.
TEST(BoxKeyScenario, ReturnAtABoxLeavesTheFoldedChatFolded)
{
    test::CScenario game;
    ASSERT_TRUE(ReachWorldWithDraughts(game));
    CChatDlg* chat = GetChatDlg();
    ASSERT_NE(chat, nullptr);
    // Folded first: at 800 x 600 the inventory opens over the fold button.
    game.ClickThroughSystem(chat->Get<CGUIObject>(CChatDlg::Control::Collapse));
    ASSERT_FALSE(chat->IsExpanded());
    ASSERT_TRUE(OpenTheInventory(game));
    ASSERT_NO_FATAL_FAILURE(BringUpTheRefusal(game));
    ASSERT_FALSE(chat->IsExpanded());

    ASSERT_NO_FATAL_FAILURE(AnswerTheBoxWithReturn(game));
    EXPECT_FALSE(chat->IsExpanded()) << "the Return that closed the box unfolded the chat";
    EXPECT_FALSE(chat->IsInputFocused());

    StrikeKey(game, VK_RETURN);
    EXPECT_TRUE(game.StepUntil([&] { return chat->IsExpanded() && chat->IsInputFocused(); }))
        << "Return after the box did not open the chat line";
}

// A box that comes up while the player types answers the next Return, which neither sends nor empties the line. The
// box leaves the keyboard to no edit as it closes, so the Return after it opens the line again, and the next one
// sends what was typed.
TEST(BoxKeyScenario, ReturnAtABoxLeavesTheChatLineItsWords)
{
    test::CScenario game;
    ASSERT_TRUE(ReachWorldWithDraughts(game));
    ASSERT_TRUE(OpenTheInventory(game));
    CChatDlg* chat = GetChatDlg();
    ASSERT_NE(chat, nullptr);
    StrikeKey(game, VK_RETURN);
    ASSERT_TRUE(game.StepUntil([&] { return chat->IsInputFocused(); })) << "Return did not open the chat line";
    game.TypeThroughSystem("hello");
    ASSERT_TRUE(game.StepUntil([&] { return chat->GetInputEdit().GetText() == "hello"; }));
    ASSERT_NO_FATAL_FAILURE(BringUpTheRefusal(game));

    ASSERT_NO_FATAL_FAILURE(AnswerTheBoxWithReturn(game));
    EXPECT_TRUE(game.Server().Requests(Command::CharChat).empty()) << "the Return that closed the box sent the line";
    EXPECT_EQ(chat->GetInputEdit().GetText(), "hello");
    EXPECT_TRUE(chat->IsExpanded());

    StrikeKey(game, VK_RETURN);
    ASSERT_TRUE(game.StepUntil([&] { return chat->IsInputFocused(); })) << "Return after the box did not open the line";
    EXPECT_TRUE(game.Server().Requests(Command::CharChat).empty());
    StrikeKey(game, VK_RETURN);
    ASSERT_TRUE(game.WaitForRequest(Command::CharChat)) << "Return did not send the line";
    EXPECT_FALSE(chat->IsInputFocused());
}
} // namespace

namespace
{
// The press that answered a box is the box's alone, but the next one is the player's, however soon it comes: let go
// while the pointer rests beside the window, where the frames read no keys, or let go and pressed again before the
// next frame looks, it opens the chat line.
TEST(BoxKeyScenario, TheReturnAfterTheOneThatAnsweredABoxOpensTheChatLine)
{
    for (const bool besideTheWindow : {true, false})
    {
        SCOPED_TRACE(besideTheWindow ? "let go beside the window" : "let go and pressed again between two frames");
        test::CScenario game;
        ASSERT_TRUE(ReachWorldWithDraughts(game));
        ASSERT_TRUE(OpenTheInventory(game));
        CChatDlg* chat = GetChatDlg();
        ASSERT_NE(chat, nullptr);
        ASSERT_NO_FATAL_FAILURE(BringUpTheRefusal(game));

        SendKey(VK_RETURN);
        ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }))
            << "Return did not close the box";
        game.Step(2);
        ASSERT_FALSE(chat->IsInputFocused());
        if (besideTheWindow)
        {
            game.PointThroughSystem(1000, 300);
            ASSERT_TRUE(game.StepUntil([] { return !CInputState::GetInstance().IsActive(); }));
            SendKey(VK_RETURN, KEYEVENTF_KEYUP);
            game.Step(4);
            SendKey(VK_RETURN);
        }
        else
        {
            SendKey(VK_RETURN, KEYEVENTF_KEYUP);
            SendKey(VK_RETURN);
        }
        game.Step(4);
        SendKey(VK_RETURN, KEYEVENTF_KEYUP);
        EXPECT_TRUE(game.StepUntil([&] { return chat->IsExpanded() && chat->IsInputFocused(); }))
            << "the second Return was lost";
    }
}
} // namespace

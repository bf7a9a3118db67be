/*
 * Tests what the message boxes do to the game state around them: blocking input, closing the popup
 * menu and dropping the subjects of pending questions. Boxes are opened through Ask, and DrawGUI
 * runs a frame before their effect is checked.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "tests/client/ui/support/HudTest.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <gtest/gtest.h>

namespace
{
class MessageBoxHooks : public test::HudTest
{
protected:
    // Runs before the members are destroyed, so the boxes are removed while the game state still
    // exists.
    ~MessageBoxHooks() override { CMessageBoxMgr::GetInstance().RemoveAll(false); }

    // The box keeps the address of the answer, not a copy of its value.
    static CMessageBox& Ask(uint32_t style, int32_t* answer)
    {
        CMessageBox& box = CMessageBox::Create();
        box.Show("?", style);
        box.answer = answer;
        return box;
    }

    CNetworkData network{1, ServerType::Normal, "test"};
    CGameData game;
};

TEST_F(MessageBoxHooks, AQuestionWithOkAndCancelHoldsBackTheWorldsInput)
{
    int32_t answer = 0;
    Ask(MessageBoxStyle::kYesNo, &answer);
    DrawGUI();
    EXPECT_EQ(game.input.inputBlocking[0], 0);
    Ask(MessageBoxStyle::kCloseOkCancel, &answer);
    DrawGUI();
    EXPECT_EQ(game.input.inputBlocking[0], 1);

    // With the second entry already set, the same kind of box leaves the first at 0.
    game.input.inputBlocking = {0, 1};
    Ask(MessageBoxStyle::kCloseOkCancel, &answer);
    DrawGUI();
    EXPECT_EQ(game.input.inputBlocking[0], 0);
}

TEST_F(MessageBoxHooks, RemovingEveryBoxForgetsTheUseItemSubjects)
{
    const sample::CGameTableSet tables("item 1001 \"Potion\" type=POTION size=1,1 flags=usable,stack count=1,10\n");
    CItemMgr::GetInstance().SetItems(sample::TableContents(tables.items));
    SlotPtr item = CSlotItem::CreateFromProtoID(1001, {});
    ASSERT_TRUE(item);
    // The pending entry refers to the item without being cleared by hand; removing the boxes must
    // empty it even though the test still holds the item.
    game.pending.useItem[1] = item.get();
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    EXPECT_EQ(game.pending.useItem[1].Get(), nullptr);
    // The test lets go of its item before the factory is destroyed.
    item.reset();
    CItemFactory::DestroyInstance();
}

TEST_F(MessageBoxHooks, TheGameProcessGoesOnlyAfterTheBoxesThatPointIntoIt)
{
    game.account.nationChosen = true;
    ASSERT_EQ(game.CreateGameProcess(0), 1);
    CGameProcess* process = game.GetGameProcess();
    process->popup.open = 1;
    // The answer's address lies inside the process, so a box that outlived the process would point
    // into freed memory. DestroyGameProcess therefore has to leave no box behind, as the count of
    // 0 below confirms.
    CMessageBox& box = Ask(MessageBoxStyle::kYesNo, &process->questions.guild);
    DrawGUI();
    // A new box closes the popup menu.
    EXPECT_EQ(process->popup.open, 0);
    ASSERT_TRUE(CMessageBoxMgr::GetInstance().Contains(&box));

    game.DestroyGameProcess();
    EXPECT_EQ(game.GetGameProcess(), nullptr);
    EXPECT_EQ(CMessageBoxMgr::GetInstance().GetCount(), 0u);
    // A second process can be created only if the first was fully let go.
    ASSERT_EQ(game.CreateGameProcess(1), 1);
    EXPECT_NE(game.GetGameProcess(), nullptr);
}
} // namespace

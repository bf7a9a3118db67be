#include "client/core/GameData.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/net/protocol/Command.h"
#include "client/ui/inventory/EquipPanels.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint16_t kPotion = 3001;

void Tap(test::CScenario& game, BYTE key)
{
    game.HoldKey(key);
    game.Step(2);
    game.ReleaseKey(key);
    game.Step(2);
}

/// Through the system's pointer and buttons, which the frame's input sample reads.
void RightClick(test::CScenario& game, int x, int y)
{
    POINT at{x, y};
    ClientToScreen(game.App().GetWindow(), &at);
    SetCursorPos(at.x, at.y);
    game.Step();
    for (const DWORD flag : {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP})
    {
        INPUT input{.type = INPUT_MOUSE};
        input.mi.dwFlags = flag;
        SendInput(1, &input, sizeof(input));
        game.Step();
    }
}

TEST(InventoryScenario, TheKeyOpensTheItemPageWhereARightClickUsesAPotionOnce)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CGameData& data = test::CScenario::Game();
    SlotPtr potion = CSlotItem::CreateFromProtoID(kPotion, ItemPos::Cell(ContainerKind::Inventory, 0, 0));
    ASSERT_TRUE(potion);
    potion->SetCount(5);
    ASSERT_FALSE(data.status.AddInventoryItem(std::move(potion), false));

    CInvenSkillDlg* inventory = GetInvenSkillDlg();
    ASSERT_NE(inventory, nullptr);
    EXPECT_FALSE(inventory->IsVisible());
    Tap(game, 'I');
    ASSERT_TRUE(inventory->IsVisible());
    EXPECT_EQ(inventory->GetShownTab(), 0);
    Tap(game, 'K');
    EXPECT_TRUE(inventory->IsVisible()) << "another tab's key switches the page";
    EXPECT_EQ(inventory->GetShownTab(), 1);
    Tap(game, 'I');
    EXPECT_EQ(inventory->GetShownTab(), 0);
    game.Step(2);

    const int x = inventory->GetX() + 38 + 13;
    const int y = inventory->GetY() + 290 + 13;
    RightClick(game, x, y);
    EXPECT_TRUE(game.WaitForRequest(Command::CharUseItem));
    // Within the cool-down a second use sends nothing.
    RightClick(game, x, y);
    game.Step(5);
    EXPECT_EQ(game.Server().Requests(Command::CharUseItem).size(), 1u);
    game.Capture("inventory_world");

    Tap(game, 'I');
    EXPECT_FALSE(inventory->IsVisible()) << "the key of the shown tab closes the window";
}
} // namespace

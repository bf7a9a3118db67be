/*
 * Brings a running scenario to the smith's menu and moves items by real clicks for the tests of
 * his windows. Every wait is a StepUntil with a condition, so the steps follow the client's state
 * and not a fixed delay. The functions report failures through gtest's fatal assertions, which
 * only leave the function they stand in, so callers wrap them in ASSERT_NO_FATAL_FAILURE or check
 * for a failure afterwards.
 */
#include "tests/client/ui/inventory/scenario/AtTheSmith.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/net/protocol/WireTypes.h"
#include "tests/support/scenario/PopupMenu.h"
#include "tests/support/scenario/View.h"
#include "tools/standin/AuthState.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

namespace test
{
namespace
{
constexpr CreatureId kSmith = 0x40000002;
} // namespace

void ChooseAtTheSmith(CScenario& game, int32_t command)
{
    // Zone and position are set before the world is entered, since the entry places the character
    // by them.
    game.Server().State<standin::AuthState>().zone = 8;
    game.Server().State<standin::WorldState>().own = test::kSouthOfTheMarket;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    game.Step(10);
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(game, kSmith, command));
}

void ClickIcon(CScenario& game, const CSlotItem& item)
{
    // The item's x and y are the top left corner of its icon on the screen, so half the icon's
    // size leads to its middle.
    const auto& icon = item.GetInfo().iconRect;
    game.ClickThroughSystem(item.x + icon.Width() / 2, item.y + icon.Height() / 2);
}

void LayIntoSlot(CScenario& game, const CSlotItem& item, POINT onScreen, SpecialSlot slot)
{
    ClickIcon(game, item);
    ASSERT_EQ(CScenario::Game().GetPickedItem(), &item) << "the item was not picked up";
    // A piece taken off is asked of the server, and the client moves no other item until its answer has come.
    ASSERT_TRUE(game.StepUntil([] { return !CScenario::Network().itemMoveMark; })) << "the pick-up was not answered";
    game.ClickThroughSystem(onScreen.x, onScreen.y);
    // Compares the pointer and not the prototype, so another item of the same kind in the slot
    // does not count.
    ASSERT_TRUE(game.StepUntil([&] { return CScenario::Game().status.GetSpecialItem(slot) == &item; }))
        << "the slot did not take the item";
}
} // namespace test

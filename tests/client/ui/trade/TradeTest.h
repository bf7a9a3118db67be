#pragma once

#include "client/gamedata/slot/SlotItem.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/worldwindow/WorldWindowTest.h"

#include <optional>
#include <vector>

namespace test
{
/// The GUI with the game state, a few sample goods and a quiet game link to a stand-in that answers nothing, so that
/// a test sees exactly the requests that the windows send.
///
///     item 10 Draught: stacks to 20, 100 gold     item 20 Sword: 1 x 3 equipment, 1000 gold
///     item 30 Crate: 2 x 2, 500 gold               item 40 Letter: neither sold nor traded
///     item 3401 Token: stacks to 100              item 60 Charm: asks for token kind 2 (item 3401)
///     item 61 Marked Tonic: second gold price 80, 40 of the second currency
class TradeTest : public TLinkedWindowTest<HudTest>
{
protected:
    static constexpr uint32_t kOwnId = 7;

    TradeTest();
    ~TradeTest() override;

    SlotPtr Item(uint16_t prototype, ItemPos pos, uint8_t count = 1, uint64_t serial = 0) const;

    /// Answers the box in front, with a number in its field when given.
    static void Answer(bool yes, std::optional<uint32_t> number = std::nullopt) { PressBox(yes, number); }
    static void CloseBoxes() { RemoveBoxes(); }

    /// Lets the next item operation go out, as the reply to the last one would.
    void Replied(Command command);
    /// What has reached the stand-in so far.
    std::vector<standin::Request> Sent(Command command) const { return Requests(command); }
};
} // namespace test

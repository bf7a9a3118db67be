#pragma once

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/net/ClientSocket.h"
#include "tests/client/ui/support/HudTest.h"
#include "tools/standin/Server.h"

#include <optional>
#include <string>
#include <string_view>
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
/// A text without its spaces, to compare with what a box shows.
std::string Squeezed(std::string_view text);

class TradeTest : public HudTest
{
protected:
    static constexpr uint32_t kOwnId = 7;

    TradeTest();
    ~TradeTest() override;

    SlotPtr Item(uint16_t prototype, ItemPos pos, uint8_t count = 1, uint64_t serial = 0) const;
    /// One frame of the windows with the cursor there and these keys held.
    void Frame(int x, int y, std::initializer_list<int> keys = {});
    /// A press in one frame and the release in the next.
    void ClickAt(int x, int y, int button = VK_LBUTTON);

    /// The text of the box in front without its spaces, since the box breaks its lines where it likes; or empty.
    std::string BoxText() const;
    /// Answers the box in front, with a number in its field when given.
    void Answer(bool yes, std::optional<uint32_t> number = std::nullopt);
    void CloseBoxes();

    /// Lets the next item operation go out, as the reply to the last one would.
    void Replied(Command command);
    /// What has reached the stand-in so far.
    std::vector<standin::Request> Sent(Command command);

    standin::CServer server;
    CClientSocket& socket;
    CNetworkData network{1, ServerType::Normal, "test"};
    CGameData game;
};
} // namespace test

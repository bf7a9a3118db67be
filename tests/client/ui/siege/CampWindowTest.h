#pragma once

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/net/ClientSocket.h"
#include "tests/client/ui/support/HudTest.h"
#include "tools/standin/Server.h"

#include <optional>
#include <string>
#include <vector>

namespace test
{
/// The GUI with the game state, a registry of creatures with the own character in it, empty camp and castle lists, a
/// few sample items and a quiet link to a stand-in that answers nothing, so that a test sees exactly the requests the
/// windows send.
///
///     item 7104 Camp Stone: ETC, stacks to 100      item 7105 Iron Ore: ETC, stacks to 100
///     item 10 Draught: potion                        item 3300 Ram Kit: kit of type 58, usable
///     item 3301 Plain Kit: kit of type 58, not usable item 3400 Mineral Kit: type 63, usable
class CampWindowTest : public HudTest
{
protected:
    static constexpr uint32_t kOwnId = 7;

    CampWindowTest();
    ~CampWindowTest() override;

    SlotPtr Item(uint16_t prototype, ItemPos pos, uint8_t count = 1) const;
    /// A camp of that kind, with its creature in the registry and its character data.
    TAVCreature& AddCamp(uint32_t campId, CreatureId creatureId, uint16_t kind, uint8_t materialCount = 0);

    /// One frame of the windows with the cursor there and these keys held.
    void Frame(int x, int y, std::initializer_list<int> keys = {});
    /// A press in one frame and the release in the next.
    void ClickAt(int x, int y, int button = VK_LBUTTON);

    /// The text of the box in front without spaces, or empty.
    std::string BoxText() const;
    /// Answers the box in front, with a number in its field when given.
    void Answer(bool yes, std::optional<uint32_t> number = std::nullopt);
    void CloseBoxes();

    /// The bodies of the requests that have reached the stand-in so far, as hexadecimal text.
    std::vector<std::string> Sent(Command command);

    standin::CServer server;
    CClientSocket& socket;
    CNetworkData network{1, ServerType::Normal, "test"};
    CGameData game;
    CCreatureManager creatures;
    TAVCreature* own = nullptr;
};

/// A text without its spaces, to compare with what a box shows.
std::string SqueezedText(std::string_view text);
} // namespace test

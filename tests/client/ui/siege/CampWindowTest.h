#pragma once

#include "client/gamedata/slot/SlotItem.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/worldwindow/WorldWindowTest.h"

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
class CampWindowTest : public TLinkedWindowTest<HudTest>
{
protected:
    static constexpr uint32_t kOwnId = 7;

    CampWindowTest();
    ~CampWindowTest() override;

    SlotPtr Item(uint16_t prototype, ItemPos pos, uint8_t count = 1) const;
    /// A camp of that kind, with its creature in the registry and its character data.
    TAVCreature& AddCamp(uint32_t campId, CreatureId creatureId, uint16_t kind, uint8_t materialCount = 0);

    /// Answers the box in front, with a number in its field when given.
    static void Answer(bool yes, std::optional<uint32_t> number = std::nullopt) { PressBox(yes, number); }
    static void CloseBoxes() { RemoveBoxes(); }

    /// The bodies of the requests that have reached the stand-in so far, as hexadecimal text.
    std::vector<std::string> Sent(Command command) const;

    TAVCreature* own = nullptr;
};

/// A text without its spaces, to compare with what a box shows.
inline std::string SqueezedText(std::string_view text)
{
    return Squeezed(text);
}
} // namespace test

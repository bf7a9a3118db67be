#pragma once

#include "client/gamedata/item/Item.h"
#include "client/net/protocol/Command.h"
#include "common/base/ByteWriter.h"
#include "tests/support/items/SampleItems.h"
#include "tests/tools/standin/StandInClient.h"
#include "tools/standin/Carried.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace test
{
/// A raw client of the stand-in as the first sample character, a fighter of level 12 who wields the training sword,
/// for the features that take his items into a window's slots and work on them there.
class CarriedItemsClient : public StandInClient
{
protected:
    static constexpr uint32_t kCharacter = 5001;
    static constexpr uint16_t kWieldedSword = 0x00B1; // equipment, the weapon's slot
    static constexpr uint16_t kFirstCell = 0x0002;    // inventory, column 0, line 0
    static constexpr uint16_t kSecondCell = 0x0012;   // inventory, column 1, line 0
    /// The serial that opens an item record; a server gives each new piece its own.
    static constexpr size_t kSerialSize = 8;

    /// Moves that many of the item at one place to another, as the player takes it out of the bag, off the body or
    /// into a window's slot, and waits for its answer.
    void Take(uint16_t from, uint16_t to, uint8_t count = 1)
    {
        CByteWriter move;
        move.U32(kCharacter).U16(from).U16(to).U8(count);
        AnswerPacket(Command::CharTakeItem, move.Take());
    }

    /// The item as the client makes it from what the character carries at the place; null for none.
    std::unique_ptr<CItem> Made(uint16_t position)
    {
        return ItemFromRecord(server.State<standin::CCarried>().RecordAt(position));
    }

    /// What the character carries at those places, to compare before and after.
    std::vector<std::optional<standin::CarriedItem>> At(std::initializer_list<uint16_t> positions)
    {
        std::vector<std::optional<standin::CarriedItem>> items;
        for (const uint16_t position : positions)
        {
            const standin::CarriedItem* item = server.State<standin::CCarried>().At(position);
            items.push_back(item ? std::optional(*item) : std::nullopt);
        }
        return items;
    }
};
} // namespace test

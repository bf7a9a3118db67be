// Combining items by the combination table of the game folder. The player holds a stack, or part of one, and drops
// it on another item of the inventory; the stack keeps its place meanwhile (or the cursor, when a move put it there),
// which is where the request names it, with the count held. The table's rule for that pair, held item first, says how
// many of each one use of it takes and what it makes. The server combines as often as both allow: the result takes the
// place of the item that it was dropped on. What is left of the held stack stays held, at its place; what is left of
// the other one is held next, on the cursor.

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <memory>

namespace standin
{
namespace
{
// The answer's error codes, by what the client says to each.
constexpr uint16_t kCannotCombine = 2;
constexpr uint16_t kTooFew = 3;
constexpr uint16_t kUnevenCounts = 4;
constexpr uint16_t kNotLearned = 5;

constexpr uint16_t kCursor = CCarried::kCursorKind;

uint16_t ErrorOf(ChemicalResult refusal)
{
    switch (refusal)
    {
    case ChemicalResult::TooFew:
        return kTooFew;
    case ChemicalResult::UnevenCount:
        return kUnevenCounts;
    default:
        return kCannotCombine;
    }
}

/// The request: the character, where the held stack lies, the item that it was dropped on and the held count.
struct Combination
{
    uint32_t character = 0;
    uint16_t material = 0;
    uint16_t target = 0;
    uint8_t count = 0;
};

void Refuse(CConnection& client, const Combination& asked, uint16_t error)
{
    CByteWriter out;
    out.U32(asked.character).U16(asked.material).U16(asked.target).U16(0).U8(0).U8(0);
    client.Send({.command = Command::CharItemCompound, .body = out.Take(), .error = error});
}

bool HasLearned(const WorldState& world, uint16_t ability)
{
    return std::ranges::find(world.learnedSkills, ability) != world.learnedSkills.end();
}

void AnswerCompound(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const Combination asked{.character = in.U32(), .material = in.U16(), .target = in.U16(), .count = in.U8()};
    if (!in.Ok())
        return;
    CServer& server = client.Server();
    CCarried& carried = server.State<CCarried>();
    const CarriedItem* held = carried.At(asked.material);
    const CarriedItem* target = carried.At(asked.target);
    if (!held || !target || asked.material == asked.target ||
        CCarried::KindOf(asked.target) != CCarried::kInventoryKind || asked.count == 0 || asked.count > held->count)
        return Refuse(client, asked, kCannotCombine);

    ChemicalInfo combination{.firstId = held->prototype,
                             .secondId = target->prototype,
                             .firstCount = asked.count,
                             .secondCount = target->count};
    if (const ChemicalResult found = server.ItemTable().Prototypes().FindChemical(combination);
        found != ChemicalResult::Combined)
        return Refuse(client, asked, ErrorOf(found));
    if (combination.abilityId != 0 && !HasLearned(server.State<WorldState>(), combination.abilityId))
        return Refuse(client, asked, kNotLearned);
    const std::unique_ptr<CItem> made =
        server.ItemTable().Make(combination.resultId, asked.target, combination.resultCount);
    if (!made)
        return Refuse(client, asked, kCannotCombine);

    // At most one of the two has some left: the one that the rule's counts fit more often.
    const CarriedItem material = *held;
    const CarriedItem other = *target;
    const bool otherLeft = combination.secondCount != 0;
    const uint8_t notHeld = static_cast<uint8_t>(material.count - asked.count);
    carried.Put(asked.material,
                {.prototype = material.prototype, .count = static_cast<uint8_t>(notHeld + combination.firstCount)});
    const uint16_t leftAt = otherLeft ? kCursor : asked.material;
    if (otherLeft)
        carried.Put(kCursor, {.prototype = other.prototype, .count = combination.secondCount});
    made->SetUID(carried.NewSerial());
    const Bytes record = made->ToRecord();
    carried.Put(asked.target, CarriedItemOf(record));

    CByteWriter out;
    out.U32(asked.character)
        .U16(leftAt)
        .U16(asked.target)
        .U16(otherLeft ? other.prototype : material.prototype)
        .U8(otherLeft ? combination.secondCount : combination.firstCount)
        .U8(static_cast<uint8_t>(record.size()))
        .Bytes(record);
    client.Send({.command = Command::CharItemCompound, .body = out.Take()});
}
} // namespace

void AddCompound(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharItemCompound, AnswerCompound);
}
} // namespace standin

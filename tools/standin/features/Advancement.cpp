// The game server's answers to a character that takes a new name or an advanced class: the name is taken and kept for
// the character select, and the class is granted with the character's level and fame.

#include "client/net/protocol/WireTypes.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <string>

namespace standin
{
namespace
{
constexpr uint8_t kRenamed = 1;
/// The reply gives the new name more room than the request does.
constexpr size_t kRenamedNameSize = 24;

SlotCharacter* FindSlot(CServer& server, uint32_t id)
{
    auto& slots = server.State<CharSelectState>().slots;
    const auto found = std::ranges::find_if(slots, [&](const SlotCharacter& slot) { return slot.id == id; });
    return found == slots.end() || id == 0 ? nullptr : &*found;
}

void AnswerChangeName(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const std::string name = in.FixedText(kCharacterNameSize);
    in.U32();
    const uint32_t character = in.U32();
    in.U8();
    const uint16_t item = in.U16();
    if (!in.Ok() || name.empty())
        return;
    if (SlotCharacter* slot = FindSlot(client.Server(), character))
        slot->name = name;
    CByteWriter out;
    out.FixedText(name, kRenamedNameSize).U8(kRenamed).U16(item);
    client.Send({.command = Command::CharChangeName, .body = out.Take()});
}

void AnswerClassUpgrade(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint8_t classId = in.U8();
    if (!in.Ok())
        return;
    SlotCharacter* slot = FindSlot(client.Server(), character);
    if (!slot)
        return;
    slot->classId = classId;
    if (WorldState& world = client.Server().State<WorldState>(); world.characterId == character)
        world.ownClass = classId;
    // The character keeps its attributes and points: the stat record carries them again.
    CByteWriter out;
    out.U16(slot->unspentPoints);
    for (const uint16_t attribute : slot->attributes)
        out.U16(attribute);
    out.U32(character).U32(slot->fame).U8(slot->level).U8(classId);
    client.Send({.command = Command::CharClassUpgrade, .body = out.Take()});
}
} // namespace

void AddAdvancement(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharChangeName, AnswerChangeName);
    responders.Add(Service::Game, Command::CharClassUpgrade, AnswerClassUpgrade);
}
} // namespace standin

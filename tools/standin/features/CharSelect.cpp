// The authentication server's character select: the character list, creation, deletion, the nation and the start.

#include "client/net/protocol/WireTypes.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/AuthState.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/Server.h"

#include <algorithm>

namespace standin
{
namespace
{
constexpr size_t kSlotCount = 5;
constexpr size_t kDeleteCodeSize = 5;
// An empty slot is written with this size, so it has to equal what WriteCharacterHead and the
// equipment take together. Otherwise the slots after an empty one would shift in the character
// list.
constexpr size_t kSlotRecordSize = 73;

// Refusals, as the client tells them apart.
constexpr uint16_t kNotLoggedIn = 1;
// The numbers have a meaning only together with the command they answer: 2 is a taken name on
// creation, an unknown character on deletion or start, and a nation already chosen on the nation's
// request.
constexpr uint16_t kNameTaken = 2;
constexpr uint16_t kBadSlot = 3;
constexpr uint16_t kUnknownCharacter = 2;
constexpr uint16_t kWrongCode = 3;
constexpr uint16_t kNationChosen = 2;

/// The 73 bytes of a slot as the character list and the creation reply carry it.
void WriteSlot(CByteWriter& out, const SlotCharacter& character)
{
    // An empty slot is all zeros.
    if (character.id == 0)
    {
        out.Zeros(kSlotRecordSize);
        return;
    }
    WriteCharacterHead(out, character);
    for (const uint16_t item : character.equipment)
        out.U16(item);
}

// Hands out the error set in the state once and puts 0 back, so the request after it is judged
// normally. The handlers call it before their own checks, and an error from here takes precedence
// over them.
uint16_t TakeError(CharSelectState& state)
{
    return std::exchange(state.nextError, 0);
}

void AnswerUserLogin(CConnection& client, const Request& request)
{
    const AuthState& auth = client.Server().State<AuthState>();
    CharSelectState& state = client.Server().State<CharSelectState>();
    CByteReader in = request.Reader();
    in.U32();
    in.Skip(4);
    const uint8_t reentry = in.U8();
    uint16_t error = TakeError(state);
    if (error == 0 && !auth.loggedIn)
        error = kNotLoggedIn;
    CByteWriter out;
    out.U32(auth.accountId).Zeros(4);
    for (const SlotCharacter& character : state.slots)
        WriteSlot(out, character);
    // A second pass over the slots: the guild rows follow after all the slot records and are not
    // mixed in with them. Empty slots get a row too, which keeps the positions fixed.
    for (const SlotCharacter& character : state.slots)
        out.U8(character.guildNation).FixedText(character.guildName, kCharacterNameSize);
    out.U32(0).U8(state.nation).U32(0).U32(0).U16(state.userLevel).U8(0).U8(0).U8(reentry == 1 ? 1 : 0);
    client.Send({.command = Command::UserLogin, .body = out.Take(), .error = error});
}

// Reads the whole request before judging it, then stores the character only if no check failed.
// The reply has the same size either way.
void AnswerCharCreate(CConnection& client, const Request& request)
{
    const AuthState& auth = client.Server().State<AuthState>();
    CharSelectState& state = client.Server().State<CharSelectState>();
    CByteReader in = request.Reader();
    in.U32();
    const uint32_t slot = in.U32();
    SlotCharacter character;
    character.name = in.FixedText(kCharacterNameSize);
    character.sex = in.U8();
    character.hair = in.U8();
    character.face = in.U8();
    character.race = in.U8();
    character.classId = in.U16();
    for (uint16_t& item : character.equipment)
        item = in.U16();
    for (uint16_t& attribute : character.attributes)
        attribute = in.U16();
    uint16_t error = TakeError(state);
    // Empty slots are left out by their id of 0, so a name is free again once its character has
    // been deleted.
    const bool taken = std::ranges::any_of(
        state.slots, [&](const SlotCharacter& other) { return other.id != 0 && other.name == character.name; });
    // The order decides which refusal the client sees: a taken name sent for an occupied slot
    // gives kBadSlot, not kNameTaken. The range is tested before the slot is indexed, and the
    // short circuit keeps a slot of 5 or more from reaching the array.
    if (error == 0 && !auth.loggedIn)
        error = kNotLoggedIn;
    else if (error == 0 && (!in.Ok() || slot >= kSlotCount || state.slots[slot].id != 0))
        error = kBadSlot;
    else if (error == 0 && taken)
        error = kNameTaken;
    if (error == 0)
    {
        // The number is drawn only on success, so refused attempts leave no gaps in the ids.
        character.id = state.nextCharacterId++;
        state.slots[slot] = character;
    }
    CByteWriter out;
    out.U32(auth.accountId).U32(error == 0 ? slot : 0);
    // A refusal carries slot 0 and an empty record, which WriteSlot turns into zeros.
    WriteSlot(out, error == 0 ? character : SlotCharacter{});
    client.Send({.command = Command::CharCreate, .body = out.Take(), .error = error});
}

void AnswerCharDelete(CConnection& client, const Request& request)
{
    const AuthState& auth = client.Server().State<AuthState>();
    CharSelectState& state = client.Server().State<CharSelectState>();
    CByteReader in = request.Reader();
    in.U32();
    const uint32_t id = in.U32();
    const uint32_t slot = in.U32();
    const std::string code = in.FixedText(kDeleteCodeSize);
    uint16_t error = TakeError(state);
    // Slot and id have to agree. The test for 0 is needed because an empty slot has id 0 as well,
    // and a request with id 0 would otherwise match it. The code is compared only after this, so a
    // wrong id is reported before a wrong code.
    if (error == 0 && (!in.Ok() || slot >= kSlotCount || state.slots[slot].id != id || id == 0))
        error = kUnknownCharacter;
    else if (error == 0 && code != state.deleteCode)
        error = kWrongCode;
    if (error == 0)
        state.slots[slot] = {};
    CByteWriter out;
    out.U32(auth.accountId).U32(slot < kSlotCount ? slot : 0);
    client.Send({.command = Command::CharDelete, .body = out.Take(), .error = error});
}

void AnswerSelectAccountNation(CConnection& client, const Request& request)
{
    const AuthState& auth = client.Server().State<AuthState>();
    CharSelectState& state = client.Server().State<CharSelectState>();
    CByteReader in = request.Reader();
    in.U32();
    const uint8_t kind = in.U8();
    const uint8_t nation = in.U8();
    uint16_t error = TakeError(state);
    if (error == 0 && (!in.Ok() || nation < 1 || nation > 3))
        error = kBadSlot;
    else if (error == 0 && kind == 1 && state.nation != 0)
        error = kNationChosen;
    if (error == 0)
        state.nation = nation;
    CByteWriter out;
    // Sends the nation that now holds, not the one asked for: with nation 2 set, a request of kind
    // 1 for nation 3 gets error 2 and nation 2.
    out.U32(auth.accountId).U8(kind).U8(state.nation);
    client.Send({.command = Command::SelectAccountNation, .body = out.Take(), .error = error});
}

// Checks that one of the slots holds the character, then sends the zone and the load of each
// channel. The body is the same on a refusal, so only the error tells the two apart. The choice
// itself is not stored here.
void AnswerCharSelect(CConnection& client, const Request& request)
{
    const AuthState& auth = client.Server().State<AuthState>();
    CharSelectState& state = client.Server().State<CharSelectState>();
    CByteReader in = request.Reader();
    in.U32();
    const uint32_t id = in.U32();
    uint16_t error = TakeError(state);
    const bool known = id != 0 && std::ranges::any_of(state.slots, [&](const auto& slot) { return slot.id == id; });
    if (error == 0 && (!in.Ok() || !known))
        error = kUnknownCharacter;
    CByteWriter out;
    out.U8(auth.zone);
    for (const uint16_t load : auth.channels)
        out.U16(load);
    client.Send({.command = Command::CharSelect, .body = out.Take(), .error = error});
}
} // namespace

void AddCharSelect(CResponders& responders)
{
    responders.Add(Service::Auth, Command::UserLogin, AnswerUserLogin);
    responders.Add(Service::Auth, Command::CharCreate, AnswerCharCreate);
    responders.Add(Service::Auth, Command::CharDelete, AnswerCharDelete);
    responders.Add(Service::Auth, Command::SelectAccountNation, AnswerSelectAccountNation);
    responders.Add(Service::Auth, Command::CharSelect, AnswerCharSelect);
}
} // namespace standin

// The game server's social side, as far as a person trying it needs: on entering the world the character has 21
// friends and two rejected characters; a friend or rejected character moves between the lists or is removed when
// asked; inviting the other player, or accepting her invitation, forms a party of four with two friends, one of whom
// is in another zone; the party commands are confirmed; the party finder lists a few seekers and parties; and the
// character enters or leaves peace mode when it asks.

#include "client/net/protocol/WireTypes.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <string>
#include <vector>

namespace standin
{
// Named outside the anonymous namespace: the server keys its states by type_info, whose ordering here is only
// consistent among named types.
struct SocialContact
{
    uint32_t id = 0;
    uint32_t flags = 0;
    std::string name;
    uint32_t guild = 0;
    uint16_t classId = 1;
    uint8_t level = 1;
    // Packed as SocialPlace makes it: the zone in the top byte, the channel in the next. It is 0
    // for a contact whose whereabouts are not told.
    uint32_t place = 0;
};

// A default-made member also stands for an empty slot in the party record, so these initial values
// go to the client: id 0 and an empty name, but class 1 and level 1.
struct SocialMember
{
    uint32_t id = 0;
    std::string name;
    uint32_t place = 0;
    uint16_t classId = 1;
    uint8_t level = 1;
    bool marked = false;
    /// What the member's bars show while it is in the character's zone.
    uint16_t maxHitPoints = 0;
    uint16_t hitPoints = 0;
    uint16_t maxMana = 0;
    uint16_t mana = 0;
};

inline constexpr uint32_t kSocialOnline = 0x1;

// The zone is widened before the shift: a zone of 128 or more, promoted only to int, would reach
// the sign bit. Zone 2 on channel 0 gives 0x02000000.
inline uint32_t SocialPlace(uint8_t zone, uint8_t channel = 0)
{
    return uint32_t{zone} << 24 | uint32_t{channel} << 16;
}

// The server's single copy of the lists and the party. The lists are filled once, at construction,
// and keep every later addition, move and removal across logins; the party is dropped at each
// login.
struct WorldSocialState
{
    WorldSocialState()
    {
        constexpr const char* kNames[] = {"Alder", "Brisa", "Corin", "Dalia", "Edric", "Fenna", "Gorm",
                                          "Hale",  "Iona",  "Jory",  "Kestr", "Lira",  "Mosh",  "Nell",
                                          "Osric", "Pella", "Quill", "Rhea",  "Soren", "Tobin", "Ulla"};
        // The ids run from 7001 to 7021 in the order of the names. FormParty repeats 7001 (Alder)
        // and 7004 (Dalia) as literals, so a name put in front of those two would make the party
        // disagree with the friend list.
        uint32_t id = 7001;
        for (const char* name : kNames)
        {
            // Taken before the id advances, so it counts from 0. Index 12, Mosh, gets id 7013, is
            // online as 12 % 3 is 0, has class 1 and level 29, and is in zone 2 as 12 % 4 is 0.
            // Index 4, Edric, is away, so his place stays 0 although 4 divides by four.
            const auto index = static_cast<uint16_t>(id - 7001);
            // Every third friend is online, every fourth is in another zone; the rest are away.
            const bool online = index % 3 == 0;
            friends.push_back({.id = id++,
                               .flags = online ? kSocialOnline : 0,
                               .name = name,
                               .classId = static_cast<uint16_t>(1 + index % 4),
                               .level = static_cast<uint8_t>(5 + index * 2),
                               .place = online ? SocialPlace(index % 4 == 0 ? 2 : 1) : 0});
        }
        rejects.push_back({.id = 7101, .name = "Grubb", .classId = 2, .level = 12});
        rejects.push_back({.id = 7102, .name = "Vesk", .classId = 18, .level = 30, .place = SocialPlace(1)});
    }

    std::vector<SocialContact> friends;
    std::vector<SocialContact> rejects;
    // Starts above every id handed out in the constructor and only grows. A contact that is
    // removed and added again therefore gets a new id, and a removal by id can match no more than
    // one entry.
    uint32_t nextId = 7200;
    // Empty means that there is no party. Only FormParty fills it, always with four, and the
    // commands only shrink it, so it stays within the ten slots of the party record.
    std::vector<SocialMember> members;
    uint32_t leader = 0;
};

namespace
{
constexpr size_t kFriendEntrySize = 35;
constexpr size_t kRejectEntrySize = 31;
constexpr uint8_t kFriendList = 5;
constexpr uint8_t kRejectList = 6;
constexpr size_t kMaxMembers = 10;
constexpr uint32_t kPartyId = 0x7001;

enum class Change : uint8_t
{
    FriendAdded = 1,
    RejectBecameFriend = 2,
    FriendRemoved = 3,
    RejectAdded = 4,
    FriendBecameReject = 5,
    RejectRemoved = 6,
};

// Unscoped, so that the 16-bit word of a request can be switched on directly and handed on as it
// came. Answers carry it as one byte, which all these values fit.
enum PartyCommand : uint16_t
{
    Invite = 0,
    Accept = 1,
    Expel = 3,
    Leave = 4,
    TransferLead = 5,
    FirstSearchSwitch = 11,
    SecondSearchSwitch = 12,
    SetMark = 13,
    ClearMark = 14,
};

// The flags make an entry four bytes longer. They belong only to the entries of the friend list;
// the reject list and the change messages go without them.
void WriteContact(CByteWriter& out, const SocialContact& entry, bool withFlags)
{
    out.U32(entry.id);
    if (withFlags)
        out.U32(entry.flags);
    out.FixedText(entry.name, kCharacterNameSize).U32(entry.guild).U16(entry.classId).U8(entry.level).U32(entry.place);
}

// The entries are written to a buffer of their own first, because their total size in bytes, not
// their count, stands in the header before them. An empty list is still sent, with size 0.
void SendList(CConnection& client, const std::vector<SocialContact>& entries, bool friends)
{
    CByteWriter list;
    for (const SocialContact& entry : entries)
        WriteContact(list, entry, friends);
    const Bytes records = list.Take();
    CByteWriter out;
    out.Zeros(22).U32(static_cast<uint32_t>(records.size())).Zeros(11).U8(friends ? kFriendList : kRejectList);
    out.Bytes(records);
    client.Send({.command = Command::CharFriendDB, .body = out.Take()});
}

// A move between the lists is told by one message with its own code, not by a removal and an
// addition.
void SendChange(CConnection& client, const SocialContact& entry, Change change)
{
    CByteWriter out;
    WriteContact(out, entry, false);
    out.U8(static_cast<uint8_t>(change));
    client.Send({.command = Command::CharFriendAck, .body = out.Take()});
}

void SendPartyInfo(CConnection& client, const WorldSocialState& state)
{
    CByteWriter out;
    out.U32(state.members.empty() ? 0 : kPartyId).U32(state.leader).U8(static_cast<uint8_t>(state.members.size()));
    // The record is laid out by field, not by member: ten names, then ten ids, and so on. Every
    // column must run over all ten slots, or each later field would shift.
    const auto column = [&](auto write) {
        for (size_t slot = 0; slot < kMaxMembers; ++slot)
            write(slot < state.members.size() ? state.members[slot] : SocialMember{});
    };
    column([&](const SocialMember& member) { out.FixedText(member.name, kCharacterNameSize); });
    column([&](const SocialMember& member) { out.U32(member.id); });
    column([&](const SocialMember& member) { out.U32(member.place); });
    column([&](const SocialMember& member) { out.U16(member.classId); });
    column([&](const SocialMember& member) { out.U8(member.level); });
    column([&](const SocialMember&) { out.U32(0); });
    column([&](const SocialMember& member) { out.U8(member.marked ? 1 : 0); });
    column([&](const SocialMember&) { out.Zeros(12); });
    client.Send({.command = Command::CharPartyInfo, .body = out.Take()});
}

/// The hit points and mana of the members who have them, as the server sends them after the party record.
void SendMemberVitals(CConnection& client, const WorldSocialState& state)
{
    // Four bits for the four values written below. The values follow the order given here, with
    // both maximums first, which is not the order of the fields in SocialMember.
    constexpr uint16_t kVitalFields = 0x78; // maximum hit points, maximum mana, hit points, mana
    CByteWriter out;
    // A maximum of 0 marks a member without vitals. Of the party that FormParty makes, the own
    // character and Dalia are passed over, so two records of 14 bytes each go out.
    for (const SocialMember& member : state.members)
        if (member.maxHitPoints != 0)
            out.U32(member.id)
                .U16(kVitalFields)
                .U16(member.maxHitPoints)
                .U16(member.maxMana)
                .U16(member.hitPoints)
                .U16(member.mana);
    client.Send({.command = Command::CharPartyMemberUpdate, .body = out.Take()});
}

// What the value means depends on the command: the place for an acceptance, 0 or 1 for the search
// switches, and 0 for the rest.
void SendPartyCommand(CConnection& client, std::string_view name, uint32_t subject, uint32_t value, uint16_t command)
{
    CByteWriter out;
    out.Zeros(36)
        .FixedText(name, kCharacterNameSize)
        .Zeros(4)
        .U32(subject)
        .U32(value)
        .Zeros(4)
        .U8(static_cast<uint8_t>(command));
    client.Send({.command = Command::CharPartyCmd, .body = out.Take()});
}

// Null when no slot has the id of the character in the world. The pointer leads into the slot list
// itself, so it is for use at once, not for keeping.
const SlotCharacter* Own(CServer& server)
{
    const uint32_t id = server.State<WorldState>().characterId;
    const auto& slots = server.State<CharSelectState>().slots;
    const auto found = std::ranges::find_if(slots, [&](const SlotCharacter& slot) { return slot.id == id; });
    return found == slots.end() ? nullptr : &*found;
}

/// The own character, the other player and two friends, one of them in another zone.
void FormParty(CServer& server, WorldSocialState& state, uint32_t leader)
{
    const WorldState& world = server.State<WorldState>();
    const SlotCharacter* own = Own(server);
    // Replaces the whole member list. Without a slot for the own character it still enters, with
    // no name, class 1 and level 1. Alder and Dalia are written out here and not looked up, so
    // removing them from the friends does not change the party.
    state.members = {
        {.id = world.characterId,
         .name = own ? own->name : "",
         .place = SocialPlace(world.zone),
         .classId = own ? own->classId : uint16_t{1},
         .level = own ? own->level : uint8_t{1}},
        {.id = world.other.id,
         .name = WorldState::kOtherName,
         .place = SocialPlace(world.zone),
         .classId = 3,
         .level = 9,
         .maxHitPoints = 180,
         .hitPoints = 150,
         .maxMana = 240,
         .mana = 90},
        {.id = 7001,
         .name = "Alder",
         .place = SocialPlace(world.zone),
         .classId = 1,
         .level = 5,
         .maxHitPoints = 210,
         .hitPoints = 70,
         .maxMana = 60,
         .mana = 60},
        {.id = 7004, .name = "Dalia", .place = SocialPlace(2), .classId = 4, .level = 11},
    };
    state.leader = leader;
}

void AnswerLogin(CConnection& client, const Request& /*request*/)
{
    WorldSocialState& state = client.Server().State<WorldSocialState>();
    // Only the party is reset. This keeps a party formed by the character that was in the world
    // before from blocking the next invitation, which is refused while there are members.
    state.members.clear();
    state.leader = 0;
    SendList(client, state.friends, true);
    SendList(client, state.rejects, false);
}

// The match is exact, including upper and lower case. The iterator must be used before the list is
// next changed.
std::vector<SocialContact>::iterator FindByName(std::vector<SocialContact>& list, std::string_view name)
{
    return std::ranges::find(list, name, &SocialContact::name);
}

void AnswerFriendAdd(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const std::string name = in.FixedText(kCharacterNameSize);
    in.Skip(4);
    // 0 asks for the friend list and 1 for the reject list. Any other value, a short body or an
    // empty name is dropped without an answer.
    const uint8_t list = in.U8();
    if (!in.Ok() || name.empty() || list > 1)
        return;
    WorldSocialState& state = client.Server().State<WorldSocialState>();
    const bool toFriends = list == 0;
    std::vector<SocialContact>& target = toFriends ? state.friends : state.rejects;
    std::vector<SocialContact>& other = toFriends ? state.rejects : state.friends;
    // A name already on the wanted list changes nothing and gets no answer, so a list never holds
    // a name twice.
    if (FindByName(target, name) != target.end())
        return;
    SocialContact entry;
    Change change = toFriends ? Change::FriendAdded : Change::RejectAdded;
    if (const auto moving = FindByName(other, name); moving != other.end())
    {
        // Copied before the erase, which ends the iterator. The contact keeps its id, guild,
        // class, level and place: Vesk, made a friend, is still 7102 with class 18 and level 30.
        entry = *moving;
        other.erase(moving);
        change = toFriends ? Change::RejectBecameFriend : Change::FriendBecameReject;
    }
    else
        entry = {.id = state.nextId++, .name = name, .level = 1};
    // A moved contact loses its online mark for good. Alder, rejected and then befriended again,
    // is listed as offline at the next login too.
    entry.flags = 0;
    target.push_back(entry);
    SendChange(client, entry, change);
}

void AnswerFriendDelete(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    // The name is read only to get to the id behind it; the entry is found by id alone.
    in.FixedText(kCharacterNameSize);
    const uint32_t id = in.U32();
    const uint8_t list = in.U8();
    if (!in.Ok() || list > 1)
        return;
    WorldSocialState& state = client.Server().State<WorldSocialState>();
    std::vector<SocialContact>& entries = list == 0 ? state.friends : state.rejects;
    const auto found = std::ranges::find(entries, id, &SocialContact::id);
    if (found == entries.end())
        return;
    // The confirmation needs the contact after it has left the list, and the erase invalidates the
    // iterator, hence the copy.
    const SocialContact entry = *found;
    entries.erase(found);
    SendChange(client, entry, list == 0 ? Change::FriendRemoved : Change::RejectRemoved);
}

void AnswerPartyCommand(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    const uint32_t target = in.U32();
    const uint32_t character = in.U32();
    const uint16_t command = in.U16();
    CServer& server = client.Server();
    // A client leads, expels and leaves only as the character that it logged in with.
    if (!in.Ok() || !server.State<WorldState>().IsOwn(character))
        return;
    WorldSocialState& state = server.State<WorldSocialState>();
    const auto member = std::ranges::find(state.members, target, &SocialMember::id);
    // A copy, since an expulsion erases the member before its name is sent. It is empty when the
    // target is not in the party.
    const std::string name = member != state.members.end() ? member->name : std::string();
    switch (command)
    {
    case Invite:
        // Only the other player can be invited, and only while there is no party; other
        // invitations get no answer.
        if (target != server.State<WorldState>().other.id || !state.members.empty())
            return;
        FormParty(server, state, character);
        // The invitation is answered as if she had accepted at once: the command goes back as
        // Accept, with her name and id and the place of the own zone. The party record and then
        // the vitals follow.
        SendPartyCommand(client, WorldState::kOtherName, target, SocialPlace(server.State<WorldState>().zone), Accept);
        SendPartyInfo(client, state);
        return SendMemberVitals(client, state);
    case Accept:
        if (!state.members.empty())
            return;
        // Here the target is the one who invited, and becomes the leader; after an own invitation
        // the own character leads.
        FormParty(server, state, target);
        SendPartyInfo(client, state);
        return SendMemberVitals(client, state);
    case Expel:
        // Both must hold: the target is a member and the asking character leads. The confirmation
        // alone tells of the change; no new party record is sent.
        if (member == state.members.end() || character != state.leader)
            return;
        state.members.erase(member);
        return SendPartyCommand(client, name, target, 0, Expel);
    case Leave: {
        const auto own = std::ranges::find(state.members, character, &SocialMember::id);
        if (own == state.members.end())
            return;
        // Copied before the list is cleared, which destroys the member. Leaving ends the whole
        // party, so a new invitation can be accepted afterwards.
        const std::string ownName = own->name;
        state.members.clear();
        state.leader = 0;
        return SendPartyCommand(client, ownName, character, 0, Leave);
    }
    case TransferLead:
        if (member == state.members.end() || character != state.leader)
            return;
        state.leader = target;
        return SendPartyCommand(client, name, target, 0, TransferLead);
    case FirstSearchSwitch:
    case SecondSearchSwitch:
        // For the two switches the target field is not an id but on or off: any value other than 0
        // is sent back as 1, with the own character as the subject.
        return SendPartyCommand(client, "", character, target != 0 ? 1 : 0, command);
    case SetMark:
    case ClearMark:
        // Target 0 means every member. An id that is not in the party marks nobody, yet the
        // command is still confirmed, with an empty name.
        for (SocialMember& each : state.members)
            if (target == 0 || each.id == target)
                each.marked = command == SetMark;
        return SendPartyCommand(client, name, target, 0, command);
    default:
        return;
    }
}

void AnswerPartyFind(CConnection& client, const Request& /*request*/)
{
    struct Entry
    {
        const char* name;
        uint8_t first;
        uint8_t second;
    };
    constexpr Entry kSeekers[] = {{"Wren", 14, 2}, {"Yorick", 22, 1}, {"Zella", 8, 3}};
    constexpr Entry kParties[] = {{"Brisa", 20, 3}, {"Hale", 31, 5}};
    CByteWriter out;
    // Both counts come before either list, so the seekers must all be written before the parties.
    // They are taken from the arrays and follow any entry added there.
    out.Zeros(4).U8(std::size(kSeekers)).U8(std::size(kParties));
    for (const Entry& entry : kSeekers)
        out.FixedText(entry.name, kCharacterNameSize).U8(entry.first).U8(entry.second);
    for (const Entry& entry : kParties)
        out.FixedText(entry.name, kCharacterNameSize).U8(entry.first).U8(entry.second);
    client.Send({.command = Command::CharPartyFind, .body = out.Take()});
}
/// At once: no countdown, and the mode as asked.
void AnswerPeaceMode(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    // This byte is not used, but must be read to reach the wanted mode behind it.
    in.U8();
    const uint8_t peace = in.U8();
    if (!in.Ok() || !client.Server().State<WorldState>().IsOwn(character))
        return;
    CByteWriter out;
    // Any mode other than 0 is sent back as 1. Nothing is stored, so the mode lives only in this
    // answer.
    out.U32(character).U8(0).U8(peace != 0 ? 1 : 0);
    client.Send({Command::CharPeaceMode, out.Take()});
}
} // namespace

void AddWorldSocial(CResponders& responders)
{
    // Behind the world's own answer, so that the lists arrive once the character is in the world.
    responders.Add(Service::Game, Command::CharLogin, AnswerLogin);
    responders.Add(Service::Game, Command::CharFriendAdd, AnswerFriendAdd);
    responders.Add(Service::Game, Command::CharFriendDelete, AnswerFriendDelete);
    responders.Add(Service::Game, Command::CharPartyCmd, AnswerPartyCommand);
    responders.Add(Service::Game, Command::CharPartyFind, AnswerPartyFind);
    responders.Add(Service::Game, Command::CharPeaceMode, AnswerPeaceMode);
}
} // namespace standin

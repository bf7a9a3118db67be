// The guilds of the stand-in's world: a dozen guilds with their masters, fame and marks, the members and affiliates
// of "Lanterns", whose master is the sample character Ilse, an applicant, and relations with other guilds, one of
// them hostile. A character without a guild that applies to one is taken in at once, as its master would, unless the
// guild is full; what a character joins, founds or leaves here its slot of the character list keeps, and the rank he
// holds the roster keeps. A member entering the world hears his guild's rights and his rank in it.

#include "client/net/protocol/WireTypes.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/Guilds.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace standin
{
namespace
{
constexpr size_t kRightCount = 50;
constexpr size_t kMarkSize = 433;
constexpr uint32_t kPendingBit = 0x80000000;
constexpr uint8_t kById = 5;
constexpr uint8_t kOwnGuild = 4;
constexpr int kPageSize = 10;
constexpr int kRelationPageSize = 5;
constexpr uint32_t kMarkPrice = 5000000;
/// Ranks run from the master (1) to an applicant (5); a master and an officer may run the guild's members.
constexpr uint8_t kMasterRank = 1;
constexpr uint8_t kOfficerRank = 2;
constexpr uint8_t kMemberRank = 3;
/// A member who set his own rank down.
constexpr uint8_t kLoweredRank = 4;
constexpr uint8_t kApplicantRank = 5;
/// The level shown for the master of a guild that has no staged roster.
constexpr uint8_t kRosterMasterLevel = 30;
/// How many members a guild of each level holds.
constexpr std::array<uint8_t, 5> kMaxMembers = {10, 20, 30, 40, 50};

/// The sub-commands of a guild command that the stand-in answers.
enum SubCommand : uint16_t
{
    kJoined = 1,
    kApply = 3,
    kRemove = 5,
    kSetRank = 6,
};

/// Errors of a guild command, a guild mark and the guild safe.
constexpr uint16_t kNotAllowed = 5;
constexpr uint16_t kGuildCannot = 3;
constexpr uint16_t kMarkRefused = 2;
constexpr uint16_t kMarkUnpaid = 6;
constexpr uint16_t kSafeRefused = 3;

struct Guild
{
    uint32_t id = 0;
    std::string name;
    std::string master;
    uint8_t nation = 1;
    uint32_t fame = 0;
    uint8_t level = 0;
    uint8_t members = 0;
    /// Empty without a mark, else the 433 bytes of one.
    std::vector<uint8_t> mark;
};

struct Member
{
    uint32_t id = 0;
    std::string name;
    uint8_t rank = kMemberRank;
    uint8_t level = 1;
    uint8_t classId = 1;
    uint8_t zone = 1;
    uint8_t state = 0;
    uint32_t fame = 0;
};

/// The relation that a guild holds with its ally.
constexpr uint8_t kAlly = 5;

struct Relation
{
    uint32_t guild = 0;
    uint8_t ours = 0;
    uint8_t theirs = 0;
};

/// A mark of two colours, split on a slant that differs from guild to guild.
std::vector<uint8_t> PaintMark(uint32_t seed)
{
    constexpr uint16_t kColours[] = {0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF81F};
    const uint16_t front = kColours[seed % 5];
    const uint16_t back = kColours[(seed + 2) % 5];
    CByteWriter out;
    out.U8(0xFF);
    for (uint32_t y = 0; y < 12; ++y)
        for (uint32_t x = 0; x < 18; ++x)
            out.U16(x + y / 2 < 9 + seed % 5 ? front : back);
    const Bytes bytes = out.Take();
    return {bytes.begin(), bytes.end()};
}

struct GuildWorld
{
    GuildWorld()
    {
        const char* names[] = {"Ashguard",  "Brightmoor", "Cinderfall", "Duskwatch", "Emberkin",
                               "Frostvale", "Greyhollow", "Lanterns",   "Ironroot",  "Ravens",
                               "Stonewake", "Tidecall",   "Wyrmbane"};
        const char* masters[] = {"Aldric", "Bera", "Caius", "Dara", "Edric",  "Fenna", "Gorm",
                                 "Ilse",   "Ivo",  "Rook",  "Sten", "Tamsin", "Wulf"};
        // The members of the guilds without a roster of their own, so that each lists as many as it counts.
        const char* folk[] = {"Alva",  "Berin",  "Cade",  "Dagny", "Eamon",  "Fara",  "Garrit", "Hilde",
                              "Isen",  "Jora",   "Kael",  "Liss",  "Maddoc", "Nell",  "Osric",  "Perra",
                              "Quill", "Rhosyn", "Soren", "Tilda", "Ulric",  "Vesna", "Wren",   "Yorick"};
        for (uint32_t i = 0; i < std::size(names); ++i)
        {
            // Each guild's level leaves room for one more member.
            const uint32_t members = 5 + i;
            Guild guild{.id = 70 + i,
                        .name = names[i],
                        .master = masters[i],
                        .nation = static_cast<uint8_t>(1 + i % 3),
                        .fame = 1000 + (i * 7919) % 20000,
                        .level = static_cast<uint8_t>(std::max(i % 5, members / 10)),
                        .members = static_cast<uint8_t>(members)};
            if (i % 4 == 0)
                guild.mark = PaintMark(i);
            guilds[guild.id] = guild;
            std::vector<Member>& staff = staffs[guild.id];
            for (uint32_t k = 0; k + 1 < members; ++k)
                staff.push_back({.id = kStaffIds + guild.id * kStaffSpan + k,
                                 .name = folk[(i * 5 + k) % std::size(folk)],
                                 .rank = k == 0 ? kOfficerRank : kMemberRank,
                                 .level = static_cast<uint8_t>(4 + (i * 3 + k * 7) % 25),
                                 .classId = static_cast<uint8_t>(1 + (i + k) % 4),
                                 .zone = static_cast<uint8_t>(1 + k % 3),
                                 .fame = 40 * (k + i)});
        }
        staffs.erase(kLanterns);
        Guild& lanterns = guilds[kLanterns];
        lanterns.nation = 2;
        lanterns.fame = 4200;
        lanterns.level = 1;
        lanterns.members = 12;
        const char* memberNames[] = {"Ilse",  "Brannoc", "Corra", "Derrin", "Elsbet",  "Faolan",
                                     "Gisla", "Hadric",  "Ione",  "Jorund", "Kestrel", "Lisbet"};
        for (uint32_t i = 0; i < std::size(memberNames); ++i)
            members.push_back({.id = i == 0 ? 5002u : 7000 + i,
                               .name = memberNames[i],
                               .rank = i == 0  ? kMasterRank
                                       : i < 3 ? kOfficerRank
                                               : kMemberRank,
                               .level = static_cast<uint8_t>(5 + i * 3),
                               .classId = static_cast<uint8_t>(1 + i % 4),
                               .zone = static_cast<uint8_t>(1 + i % 3),
                               .fame = 100 * i});
        members.push_back({.id = 7100, .name = "Mirelle", .rank = kApplicantRank, .level = 3, .classId = 2, .zone = 1});
        affiliates = {{.id = 7200, .name = "Nessa", .rank = kMemberRank, .level = 20, .classId = 3, .fame = 300},
                      {.id = 7201, .name = "Orrin", .rank = kMemberRank, .level = 18, .classId = 1, .fame = 120},
                      {.id = 7202, .name = "Perrin", .rank = kApplicantRank, .level = 9, .classId = 2, .state = 2}};
        // Ravens are at war with the Lanterns; Emberkin are their allies; the rest have dealt with them before.
        relations = {{79, 1, 1}, {74, kAlly, kAlly}};
        for (uint32_t id = 70; id < 83; ++id)
            if (id != kLanterns && id != 79 && id != 74 && relations.size() < 11)
                relations.push_back({id, static_cast<uint8_t>(id % 2 == 0 ? 3 : 2), 0});
        rights.fill(0);
        for (size_t i = 0; i < 13; ++i)
            rights[i] = 2;
    }

    static constexpr uint32_t kLanterns = 77;
    static constexpr uint32_t kStaffIds = 9000;
    static constexpr uint32_t kStaffSpan = 32;

    std::map<uint32_t, Guild> guilds;
    std::vector<Member> members;
    /// The members other than the master of each guild but the Lanterns, who have theirs in members.
    std::map<uint32_t, std::vector<Member>> staffs;
    std::vector<Member> affiliates;
    std::vector<Relation> relations;
    std::array<uint8_t, kRightCount> rights{};
    uint32_t safeGold = 12000000;
    uint32_t nextGuildId = 200;
    /// The guild of each character that joined one here, and the rank that he holds in it.
    std::map<uint32_t, uint32_t> joined;
    std::map<uint32_t, uint8_t> joinedRanks;
};

/// Whether another member fits in the guild at its level.
bool HasRoom(const Guild& guild)
{
    return guild.level < kMaxMembers.size() && guild.members < kMaxMembers[guild.level];
}

/// The guild's place when all guilds are ordered by fame, the first 1; equal fame goes by identifier.
uint16_t FameRank(const GuildWorld& world, const Guild& guild)
{
    const auto ahead = std::ranges::count_if(world.guilds, [&](const auto& entry) {
        const Guild& other = entry.second;
        return other.fame > guild.fame || (other.fame == guild.fame && other.id < guild.id);
    });
    return static_cast<uint16_t>(ahead + 1);
}

/// The character list's slot of the character, when it is one of the account's.
SlotCharacter* SlotOf(CServer& server, uint32_t character)
{
    for (SlotCharacter& slot : server.State<CharSelectState>().slots)
        if (slot.id == character && slot.id != 0)
            return &slot;
    return nullptr;
}

/// The slot of a character that joined or founded a guild, or left one (none), shows it from then on.
void KeepInSlot(CServer& server, uint32_t character, const Guild* guild)
{
    if (SlotCharacter* slot = SlotOf(server, character))
    {
        slot->guildId = guild ? guild->id : 0;
        slot->guildNation = guild ? guild->nation : 0;
        slot->guildName = guild ? guild->name : std::string();
    }
}
} // namespace

uint32_t GuildOf(CServer& server, uint32_t character)
{
    GuildWorld& world = server.State<GuildWorld>();
    if (const auto found = world.joined.find(character); found != world.joined.end())
        return found->second;
    for (const SlotCharacter& slot : server.State<CharSelectState>().slots)
        if (slot.id == character && slot.id != 0)
            return slot.guildId & ~kPendingBit;
    return 0;
}

namespace
{
bool IsOwn(CServer& server, uint32_t character)
{
    return server.State<WorldState>().IsOwn(character);
}

std::string CharacterName(CServer& server, uint32_t character)
{
    for (const SlotCharacter& slot : server.State<CharSelectState>().slots)
        if (slot.id == character && slot.id != 0)
            return slot.name;
    return {};
}

void WriteHead(CByteWriter& out, const GuildWorld& world, const Guild& guild, uint8_t position)
{
    out.U32(guild.id)
        .U8(position)
        .U8(guild.nation)
        .U16(FameRank(world, guild))
        .U32(guild.fame)
        .U8(guild.level)
        .U8(guild.members)
        .FixedText(guild.name, kGuildNameSize)
        .FixedText(guild.master, kCharacterNameSize);
}

Relation RelationWith(const GuildWorld& world, uint32_t ownGuild, uint32_t other)
{
    if (ownGuild != GuildWorld::kLanterns)
        return {};
    const auto found = std::ranges::find(world.relations, other, &Relation::guild);
    return found == world.relations.end() ? Relation{} : *found;
}

void WriteFull(CByteWriter& out, const GuildWorld& world, const Guild& guild, uint8_t position, uint32_t ownGuild)
{
    WriteHead(out, world, guild, position);
    if (guild.mark.size() == kMarkSize)
        out.Bytes(guild.mark);
    else
        out.Zeros(kMarkSize);
    const Relation relation = RelationWith(world, ownGuild, guild.id);
    out.U8(relation.ours).U8(relation.theirs);
}

void SendGuildInfo(CConnection& client, const GuildWorld& world, uint8_t ownRank)
{
    CByteWriter out;
    out.U32(world.safeGold).Bytes(world.rights).U8(ownRank);
    client.Send({.command = Command::CharGuildInfoUpdate, .body = out.Take()});
}

void SendGuildCommand(CConnection& client, uint32_t guild, uint32_t subject, uint32_t value, std::string_view guildName,
                      std::string_view name, uint16_t command)
{
    CByteWriter out;
    out.U32(guild)
        .U32(subject)
        .U32(value)
        .FixedText(guildName, kGuildNameSize)
        .FixedText(name, kCharacterNameSize)
        .U16(command);
    client.Send({.command = Command::CharGuildCmd, .body = out.Take()});
}

/// The guild's record as it now stands, for the client's table; it changes neither the list's page nor its order.
void SendGuildRecord(CConnection& client, const GuildWorld& world, const Guild& guild, uint32_t ownGuild)
{
    CByteWriter out;
    out.U32(0).U8(kById).U8(0).U8(0).U8(1);
    WriteFull(out, world, guild, 0, ownGuild);
    client.Send({.command = Command::CharGuildListById, .body = out.Take()});
}

uint8_t OwnRank(CServer& server, const GuildWorld& world, uint32_t character);

void AnswerGuildListById(CConnection& client, const Request& request)
{
    GuildWorld& world = client.Server().State<GuildWorld>();
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint8_t sort = in.U8();
    const uint8_t page = in.U8();
    const uint8_t count = in.U8();
    in.Skip(1);
    std::vector<uint32_t> asked;
    for (uint8_t i = 0; i < count; ++i)
    {
        asked.push_back(in.U32());
        in.U32();
    }
    if (!in.Ok() || !IsOwn(client.Server(), character))
        return;
    const uint32_t own = GuildOf(client.Server(), character);

    std::vector<const Guild*> chosen;
    if (sort == kById || sort == kOwnGuild)
    {
        for (const uint32_t id : asked)
            if (const auto found = world.guilds.find(id & ~kPendingBit); found != world.guilds.end())
                chosen.push_back(&found->second);
        // The own-guild view asked for without a record of its own still gets the player's guild.
        if (const auto found = world.guilds.find(own);
            sort == kOwnGuild && chosen.empty() && found != world.guilds.end())
            chosen.push_back(&found->second);
    }
    else
    {
        for (const auto& [id, guild] : world.guilds)
        {
            const Relation relation = RelationWith(world, own, id);
            const bool hostile = relation.ours != 0 && relation.ours != 4;
            if (sort <= 1 || (sort == 2 && hostile) || (sort == 3 && relation.ours == 0 && relation.theirs == 0))
                chosen.push_back(&guild);
        }
        if (sort == 0)
            std::ranges::sort(chosen, std::greater{}, &Guild::fame);
        else
            std::ranges::sort(chosen, {}, &Guild::name);
        const size_t first = std::min(chosen.size(), size_t{page} * kPageSize);
        chosen = {chosen.begin() + static_cast<std::ptrdiff_t>(first),
                  chosen.begin() + static_cast<std::ptrdiff_t>(std::min(chosen.size(), first + kPageSize))};
    }
    CByteWriter out;
    out.U32(0).U8(sort).U8(page).U8(0).U8(static_cast<uint8_t>(chosen.size()));
    for (size_t i = 0; i < chosen.size(); ++i)
        WriteFull(out, world, *chosen[i], static_cast<uint8_t>(i), own);
    client.Send({.command = Command::CharGuildListById, .body = out.Take()});
    if (sort == kOwnGuild && own != 0)
        SendGuildInfo(client, world, OwnRank(client.Server(), world, character));
}

/// A member who is one of the account's characters is shown as that character is: its name, level, class and fame.
Member AsShown(CServer& server, const Member& member)
{
    Member shown = member;
    for (const SlotCharacter& slot : server.State<CharSelectState>().slots)
        if (slot.id == member.id && slot.id != 0)
        {
            shown.name = slot.name;
            shown.level = slot.level;
            shown.classId = static_cast<uint8_t>(slot.classId);
            shown.fame = slot.fame;
        }
    return shown;
}

/// The members (list 0) or affiliates (list 1) of a guild: for the Lanterns those staged above, for another guild its
/// master and its staff; then the characters that joined the guild here, a founder as its master.
std::vector<Member> RosterOf(CServer& server, const GuildWorld& world, uint32_t guildId, uint8_t list)
{
    constexpr uint32_t kMasterIds = 8000;
    const auto guild = world.guilds.find(guildId);
    if (guild == world.guilds.end())
        return {};
    if (list != 0)
        return guildId == GuildWorld::kLanterns ? world.affiliates : std::vector<Member>{};
    const auto joinedHere = [&](const auto& entry) { return entry.second == guildId; };
    std::vector<Member> roster;
    if (guildId == GuildWorld::kLanterns)
        roster = world.members;
    else if (std::ranges::none_of(world.joined, [&](const auto& entry) {
                 return joinedHere(entry) && CharacterName(server, entry.first) == guild->second.master;
             }))
        roster.push_back({.id = kMasterIds + guildId,
                          .name = guild->second.master,
                          .rank = kMasterRank,
                          .level = kRosterMasterLevel});
    if (const auto staff = world.staffs.find(guildId); staff != world.staffs.end())
        roster.insert(roster.end(), staff->second.begin(), staff->second.end());
    for (const auto& entry : world.joined)
        if (joinedHere(entry) && std::ranges::find(roster, entry.first, &Member::id) == roster.end())
        {
            const std::string name = CharacterName(server, entry.first);
            const auto rank = world.joinedRanks.find(entry.first);
            roster.push_back({.id = entry.first,
                              .name = name,
                              .rank = rank != world.joinedRanks.end() ? rank->second
                                      : name == guild->second.master  ? kMasterRank
                                                                      : kMemberRank});
        }
    return roster;
}

/// Whether the character may remove the guild's members and give them ranks: its master or one of its officers.
bool RunsGuild(CServer& server, const GuildWorld& world, uint32_t guildId, uint32_t character)
{
    if (GuildOf(server, character) != guildId)
        return false;
    const std::vector<Member> roster = RosterOf(server, world, guildId, 0);
    const auto found = std::ranges::find(roster, character, &Member::id);
    return found != roster.end() && found->rank <= kOfficerRank;
}

/// The rank that the character holds in his own guild, as its roster names it.
uint8_t OwnRank(CServer& server, const GuildWorld& world, uint32_t character)
{
    const std::vector<Member> roster = RosterOf(server, world, GuildOf(server, character), 0);
    const auto found = std::ranges::find(roster, character, &Member::id);
    return found != roster.end() ? found->rank : kMemberRank;
}

/// The roster of the asking character's own guild; empty without one.
void AnswerGuildMemberList(CConnection& client, const Request& request)
{
    GuildWorld& world = client.Server().State<GuildWorld>();
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint8_t list = in.U8();
    const uint8_t sort = in.U8();
    const uint8_t page = in.U8();
    if (!in.Ok() || list > 1 || !IsOwn(client.Server(), character))
        return;
    const std::vector<Member> roster = RosterOf(client.Server(), world, GuildOf(client.Server(), character), list);
    std::vector<const Member*> chosen;
    for (const Member& member : roster)
        if (list == 1 || sort != 7 || member.rank == kApplicantRank)
            chosen.push_back(&member);
    const size_t total = chosen.size();
    const size_t first = std::min(total, size_t{page} * kPageSize);
    const size_t last = std::min(total, first + kPageSize);
    CByteWriter out;
    out.U32(0).U8(list).U8(sort).U8(page).U8(static_cast<uint8_t>(total)).U8(static_cast<uint8_t>(last - first));
    for (size_t i = first; i < last; ++i)
    {
        const Member member = AsShown(client.Server(), *chosen[i]);
        out.U32(member.id)
            .FixedText(member.name, kCharacterNameSize)
            .U8(member.state)
            .U32(member.fame)
            .U32(member.level * 1000);
        out.Zeros(3).U8(member.zone).Zeros(1).U8(member.rank).U8(member.level).U8(member.classId).U8(0);
    }
    client.Send({.command = Command::CharGuildMemberList, .body = out.Take()});
}

void AnswerGuildMemberInfo(CConnection& client, const Request& request)
{
    GuildWorld& world = client.Server().State<GuildWorld>();
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint32_t guild = in.U32() & ~kPendingBit;
    if (!in.Ok() || !IsOwn(client.Server(), character))
        return;
    CByteWriter out;
    const bool known = guild == GuildWorld::kLanterns;
    out.U32(0).U32(guild).U16(static_cast<uint16_t>(known ? world.relations.size() : 0));
    if (known)
        for (const Relation& relation : world.relations)
            out.U32(relation.guild).U8(relation.ours).U8(relation.theirs);
    client.Send({.command = Command::CharGuildMemberInfo, .body = out.Take()});
}

void AnswerGuildHostility(CConnection& client, const Request& request)
{
    GuildWorld& world = client.Server().State<GuildWorld>();
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    int page = in.U8();
    const uint8_t direction = in.U8();
    if (!in.Ok() || !IsOwn(client.Server(), character))
        return;
    // The page names the asker's own guild and its ally; only the Lanterns have dealt with other guilds.
    const uint32_t own = GuildOf(client.Server(), character);
    const auto ownGuild = world.guilds.find(own);
    const std::string ownName = ownGuild != world.guilds.end() ? ownGuild->second.name : std::string();
    std::string allyName;
    static const std::vector<Relation> kNone;
    const std::vector<Relation>& relations = own == GuildWorld::kLanterns ? world.relations : kNone;
    for (const Relation& relation : relations)
        if (relation.ours == kAlly && world.guilds.contains(relation.guild))
            allyName = world.guilds.at(relation.guild).name;
    const int total = static_cast<int>(relations.size());
    const int pages = std::max(1, (total + kRelationPageSize - 1) / kRelationPageSize);
    page = std::clamp(page + (direction == 2 ? 1 : direction == 1 ? -1 : 0), 1, pages);
    const int first = (page - 1) * kRelationPageSize;
    const int last = std::min(total, first + kRelationPageSize);
    CByteWriter out;
    out.U32(0)
        .U8(static_cast<uint8_t>(page))
        .U8(0)
        .U8(static_cast<uint8_t>(last - first))
        .U16(static_cast<uint16_t>(total));
    out.FixedText(ownName, kGuildNameSize).FixedText(allyName, kGuildNameSize);
    for (int i = first; i < last; ++i)
    {
        const Relation& relation = relations[static_cast<size_t>(i)];
        out.FixedText(world.guilds[relation.guild].name, kGuildNameSize).U8(relation.ours);
    }
    client.Send({.command = Command::CharGuildHostility, .body = out.Take()});
}

void AnswerGuildCmd(CConnection& client, const Request& request)
{
    CServer& server = client.Server();
    GuildWorld& world = server.State<GuildWorld>();
    CByteReader in = request.Reader();
    const uint32_t guildId = in.U32() & ~kPendingBit;
    const uint32_t subject = in.U32();
    const uint32_t value = in.U32();
    in.Skip(27);
    const uint16_t command = in.U16();
    if (!in.Ok())
        return;
    const auto refuse = [&] {
        client.Send({.command = Command::CharGuildCmd, .body = Bytes(41), .error = kNotAllowed});
    };
    const auto guild = world.guilds.find(guildId);
    if (guild == world.guilds.end())
        return refuse();
    // A character applies for itself, leaves by itself and sets its own rank down and back; only the guild's master
    // and officers remove others and give ranks.
    const uint32_t own = server.State<WorldState>().characterId;
    const bool itself = IsOwn(server, subject) && GuildOf(server, own) == guildId;
    const bool allowed = command == kApply     ? IsOwn(server, subject)
                         : command == kRemove  ? itself || RunsGuild(server, world, guildId, own)
                         : command == kSetRank ? (itself && (value == kMemberRank || value == kLoweredRank)) ||
                                                     RunsGuild(server, world, guildId, own)
                                               : true;
    if (!allowed)
        return refuse();
    const auto member = std::ranges::find(world.members, subject, &Member::id);
    const std::string name = member != world.members.end() ? member->name : CharacterName(server, subject);
    const bool inGuild = GuildOf(server, subject) == guildId;
    switch (command)
    {
    case kApply: // an application, which the master accepts at once
        if (GuildOf(server, subject) != 0 || !HasRoom(guild->second))
            return client.Send({.command = Command::CharGuildCmd, .body = Bytes(41), .error = kGuildCannot});
        world.joined[subject] = guildId;
        ++guild->second.members;
        KeepInSlot(server, subject, &guild->second);
        SendGuildCommand(client, guildId, subject, kApplicantRank, guild->second.name, name, kJoined);
        SendGuildRecord(client, world, guild->second, guildId);
        SendGuildCommand(client, guildId, subject, kMemberRank, guild->second.name, name, kSetRank);
        // A new member learns what the guild keeps, as one does entering the world: the safe, the rights, his rank.
        SendGuildInfo(client, world, kMemberRank);
        break;
    case kRemove: {
        // An applicant was never counted among the members.
        const bool counted = member != world.members.end() ? member->rank != kApplicantRank : inGuild;
        if (member != world.members.end())
            world.members.erase(member);
        world.joined.erase(subject);
        world.joinedRanks.erase(subject);
        if (counted && guild->second.members > 1)
            --guild->second.members;
        if (inGuild)
            KeepInSlot(server, subject, nullptr);
        SendGuildCommand(client, guildId, subject, value, guild->second.name, name, kRemove);
        break;
    }
    case kSetRank:
        if (member != world.members.end())
            member->rank = static_cast<uint8_t>(value);
        else if (world.joined.contains(subject))
            world.joinedRanks[subject] = static_cast<uint8_t>(value);
        SendGuildCommand(client, guildId, subject, value, guild->second.name, name, kSetRank);
        break;
    default:
        break;
    }
}

void AnswerCreateGuild(CConnection& client, const Request& request)
{
    CServer& server = client.Server();
    GuildWorld& world = server.State<GuildWorld>();
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    in.Skip(5);
    const std::string name = in.FixedText(kGuildNameSize);
    if (!in.Ok() || !IsOwn(server, character))
        return;
    if (std::ranges::any_of(world.guilds, [&](const auto& entry) { return entry.second.name == name; }))
        return client.Send({.command = Command::CharCreateGuild, .body = Bytes(20), .error = 2});
    const Guild guild{
        .id = world.nextGuildId++, .name = name, .master = CharacterName(server, character), .members = 1};
    world.guilds[guild.id] = guild;
    world.joined[character] = guild.id;
    world.joinedRanks[character] = kMasterRank;
    KeepInSlot(server, character, &world.guilds[guild.id]);
    for (const uint32_t founder : {character, 0u})
    {
        CByteWriter out;
        out.U32(founder).U32(guild.id).U8(guild.nation).FixedText(guild.name, kGuildNameSize);
        client.Send({.command = Command::CharCreateGuild, .body = out.Take()});
    }
    SendGuildCommand(client, guild.id, character, kMasterRank, guild.name, guild.master, kJoined);
}

void AnswerGuildSafe(CConnection& client, const Request& request)
{
    CServer& server = client.Server();
    GuildWorld& world = server.State<GuildWorld>();
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint32_t amount = in.U32();
    const uint8_t kind = in.U8();
    if (!in.Ok())
        return;
    uint32_t& playerGold = server.State<CCarried>().Gold();
    uint16_t error = 0;
    // The client waits for an answer before it lets the safe be used again.
    if (!IsOwn(server, character))
        error = kSafeRefused;
    else if (kind == 1)
        error = playerGold < amount ? 3 : 0;
    else if (kind == 0 || kind == 2)
        error = world.safeGold < amount ? 2 : 0;
    else
        error = 8;
    if (error == 0)
    {
        if (kind == 1)
        {
            playerGold -= amount;
            world.safeGold += amount;
        }
        else
        {
            world.safeGold -= amount;
            if (kind == 0)
                playerGold += amount;
        }
    }
    CByteWriter out;
    out.U32(character).U32(0).U32(world.safeGold).U32(playerGold).U8(kind);
    out.FixedText(CharacterName(server, character), kCharacterNameSize);
    client.Send({.command = Command::CharGuildSafe, .body = out.Take(), .error = error});
}

void AnswerMyGuildInfo(CConnection& client, const Request& request)
{
    GuildWorld& world = client.Server().State<GuildWorld>();
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const auto rights = in.Array<uint8_t, kRightCount>();
    if (!in.Ok() || !IsOwn(client.Server(), character))
        return;
    world.rights = rights;
    CByteWriter out;
    out.U32(0).Bytes(world.rights);
    client.Send({.command = Command::CharMyGuildInfo, .body = out.Take()});
}

void AnswerGuildMark(CConnection& client, const Request& request)
{
    GuildWorld& world = client.Server().State<GuildWorld>();
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint32_t guildId = in.U32() & ~kPendingBit;
    const ByteView mark = in.Bytes(kMarkSize);
    if (!in.Ok() || !IsOwn(client.Server(), character))
        return;
    const auto guild = world.guilds.find(guildId);
    const uint16_t error = guild == world.guilds.end() || GuildOf(client.Server(), character) != guildId ? kMarkRefused
                           : world.safeGold < kMarkPrice                                                 ? kMarkUnpaid
                                                                                                         : 0;
    if (error == 0)
    {
        world.safeGold -= kMarkPrice;
        guild->second.mark.assign(mark.begin(), mark.end());
    }
    CByteWriter out;
    out.U32(character).U32(guildId).Bytes(mark).U32(world.safeGold);
    client.Send({.command = Command::CharGuildMark, .body = out.Take(), .error = error});
}

void AnswerGuildRight(CConnection& client, const Request& request)
{
    CServer& server = client.Server();
    GuildWorld& world = server.State<GuildWorld>();
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint8_t level = in.U8();
    if (!in.Ok() || !IsOwn(server, character))
        return;
    const auto guild = world.guilds.find(GuildOf(server, character));
    if (guild == world.guilds.end() || level > 4)
        return client.Send({.command = Command::CharGuildRight, .body = Bytes(9), .error = 2});
    guild->second.level = level;
    CByteWriter out;
    out.U32(guild->first).U8(level).U32(world.safeGold);
    client.Send({.command = Command::CharGuildRight, .body = out.Take()});
}
} // namespace

void SendOwnGuildInfo(CConnection& client, uint32_t character)
{
    const GuildWorld& world = client.Server().State<GuildWorld>();
    if (GuildOf(client.Server(), character) != 0)
        SendGuildInfo(client, world, OwnRank(client.Server(), world, character));
}

void AddGuild(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharGuildListById, AnswerGuildListById);
    responders.Add(Service::Game, Command::CharGuildMemberList, AnswerGuildMemberList);
    responders.Add(Service::Game, Command::CharGuildMemberInfo, AnswerGuildMemberInfo);
    responders.Add(Service::Game, Command::CharGuildHostility, AnswerGuildHostility);
    responders.Add(Service::Game, Command::CharGuildCmd, AnswerGuildCmd);
    responders.Add(Service::Game, Command::CharCreateGuild, AnswerCreateGuild);
    responders.Add(Service::Game, Command::CharGuildSafe, AnswerGuildSafe);
    responders.Add(Service::Game, Command::CharMyGuildInfo, AnswerMyGuildInfo);
    responders.Add(Service::Game, Command::CharGuildMark, AnswerGuildMark);
    responders.Add(Service::Game, Command::CharGuildRight, AnswerGuildRight);
}
} // namespace standin

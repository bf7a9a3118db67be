// The guild's camps beside the character, staged by chat words, and what their windows ask of the server:
//
//     siege shop      a shop camp of the character's guild         siege mine     a mining camp
//     siege engine    an empty world weapon                        siege waiting  a camp that waits for its master
//     siege worn camp      a damaged camp, to upgrade and repair
//     siege loaded engine  a world weapon loaded and ready to fire
//
// Camp commands are confirmed and change what the camp holds: material put in and taken out, upgrades, repairs,
// conversions, the shop's tax, the mining and its minerals, and the world weapon's loading (ready at once) and shot.
// The castle of "siege castle" keeps minerals too. A siege weapon's confirmation is answered.

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace standin
{
namespace
{
constexpr uint32_t kGuild = 77;
constexpr uint32_t kCastleId = 7;
constexpr uint8_t kWaitingStage = 5;
constexpr uint8_t kMaterialLimit = 100;
constexpr uint32_t kMiningStatus = 40;
constexpr size_t kRightCount = 10;
constexpr uint8_t kLoadedSubStage = 2;

// One row of the table below. The members with defaults come last, so a row that sets hitPoints
// has to spell out subStage too, as the worn camp does with 0 and 12000. The rows are constant:
// what commands alter is kept in CampState under the campId, which therefore has to differ from
// row to row.
struct StagedCamp
{
    const char* word;
    uint32_t creatureId;
    uint32_t campId;
    uint16_t kind;
    float east; ///< Metres beside the character.
    float north;
    uint8_t stage;
    uint8_t subStage = 0;
    uint32_t hitPoints = 20000;
};

/// In a row ahead of the character, beyond the staged castle and vehicles, where the camera behind him sees them.
constexpr StagedCamp kCamps[] = {
    {"siege shop", 0x10000011, 21, 5812, -9, -18, 0},
    {"siege mine", 0x10000012, 22, 5758, -3, -22, 0},
    {"siege engine", 0x10000013, 23, 5866, 4, -22, 0},
    {"siege waiting", 0x10000014, 24, 5379, 10, -18, kWaitingStage},
    {"siege worn camp", 0x10000015, 25, 5379, 10, -18, 0, 0, 12000},
    {"siege loaded engine", 0x10000016, 26, 5866, 4, -22, 0, kLoadedSubStage},
};

struct Mineral
{
    uint16_t prototype;
    uint16_t count;
};

// What the commands change, shared by the handlers below. Both maps are keyed by campId and start
// empty; indexing a camp that has no entry yet adds one with 0, so a camp needs no setup before
// its first command.
struct CampState
{
    std::map<uint32_t, uint8_t> material;
    std::map<uint32_t, uint8_t> steps;
    std::vector<Mineral> campMinerals{{2001, 12}, {2002, 7}, {2003, 3}};
    std::vector<Mineral> castleMinerals{{2001, 30}, {2003, 9}, {2004, 2}};
};

// The pointer leads into the constant table, so it stays valid and nobody frees it. An id that no
// row carries gives null, and the handlers that ask then send no answer.
const StagedCamp* FindCamp(uint32_t campId)
{
    for (const StagedCamp& camp : kCamps)
        if (camp.campId == campId)
            return &camp;
    return nullptr;
}

// East is added to x and north to z, while y is the character's own: with him at x 1400 and z
// 1400, the siege shop stands at 1391 and 1382. Steps and material come from CampState, so staging
// a camp again shows what commands did to them; stage and hit points come from the table and are
// the same each time.
void SendCampRecord(CConnection& client, const StagedCamp& camp)
{
    const WorldState& world = client.Server().State<WorldState>();
    CByteWriter out;
    out.U32(0).U32(camp.creatureId).U32(camp.campId).U32(kGuild).U32(camp.hitPoints).U16(camp.kind).Zeros(2);
    out.U8(camp.stage).U8(camp.subStage).U8(client.Server().State<CampState>().steps[camp.campId]).U8(1);
    // The rights go out as zeros even after AnswerCampRight has confirmed others, since that
    // handler stores nothing.
    out.Zeros(kRightCount).F32(world.own.x + camp.east).F32(world.own.y).F32(world.own.z + camp.north);
    out.U8(client.Server().State<CampState>().material[camp.campId]);
    client.Send({Command::CharCreateCamp, out.Take()});
}

// Has the layout of the request that AnswerCampCommand reads: two ids, one byte, two 32-bit
// values, and the command last, at offset 17. What the two values mean depends on the command.
void SendCampReply(CConnection& client, const StagedCamp& camp, uint32_t first, uint32_t second, uint8_t command)
{
    CByteWriter out;
    out.U32(camp.creatureId).U32(camp.campId).U8(0).U32(first).U32(second).U8(command);
    client.Send({Command::CharCampCmd, out.Take()});
}

void WriteMinerals(CByteWriter& out, const std::vector<Mineral>& minerals)
{
    for (const Mineral& mineral : minerals)
        out.U16(mineral.prototype).U16(mineral.count);
}

void SendCampMinerals(CConnection& client)
{
    const std::vector<Mineral>& minerals = client.Server().State<CampState>().campMinerals;
    CByteWriter out;
    // The count has to match the rows written after it. One byte is enough, as the list begins
    // with three rows and only shrinks.
    out.Zeros(4).U32(kMiningStatus).Zeros(2).U8(static_cast<uint8_t>(minerals.size())).Zeros(2);
    WriteMinerals(out, minerals);
    client.Send({Command::CharCastleTaxInfo, out.Take()});
}

void SendCastleMinerals(CConnection& client)
{
    const std::vector<Mineral>& minerals = client.Server().State<CampState>().castleMinerals;
    CByteWriter out;
    out.U32(kCastleId).Zeros(1).U8(static_cast<uint8_t>(minerals.size())).Zeros(2);
    WriteMinerals(out, minerals);
    client.Send({Command::CharCastleMineral, out.Take()});
}

/// Takes some of a mineral; answers what is left of it.
uint16_t TakeMineral(std::vector<Mineral>& minerals, uint16_t prototype, uint32_t count)
{
    const auto found = std::find_if(minerals.begin(), minerals.end(),
                                    [&](const Mineral& mineral) { return mineral.prototype == prototype; });
    if (found == minerals.end())
        return 0;
    // Asking for more than there is empties the mineral instead of wrapping the unsigned count: 5
    // from 12 leaves 7, 20 from 12 leaves 0.
    found->count = static_cast<uint16_t>(found->count > count ? found->count - count : 0);
    // Copied before the erase, which makes the iterator invalid.
    const uint16_t left = found->count;
    if (left == 0)
        minerals.erase(found);
    return left;
}

// The words are searched for in the whole packet body, without parsing the fields ahead of the
// text. The first matching row wins, so one line stages at most one camp.
void AnswerChat(CConnection& client, const Request& request)
{
    const std::string text(reinterpret_cast<const char*>(request.packet.data()), request.packet.size());
    for (const StagedCamp& camp : kCamps)
        if (text.find(camp.word) != std::string::npos)
        {
            return SendCampRecord(client, camp);
        }
}

void AnswerCampCommand(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.Skip(4);
    const uint32_t campId = in.U32();
    in.Skip(1);
    const uint32_t first = in.U32();
    const uint32_t second = in.U32();
    const uint8_t command = in.U8();
    const StagedCamp* camp = FindCamp(campId);
    // Has to come before the maps are indexed, because operator[] would add entries for ids that
    // no camp has.
    if (!in.Ok() || !camp)
        return;
    CampState& state = client.Server().State<CampState>();
    uint8_t& material = state.material[campId];
    switch (command)
    {
    case 3:
        return SendCampReply(client, *camp, 0, 0, 3);
    case 5:
        material = 0;
        // The step is raised first and the new value is sent, so the first upgrade answers 1. The
        // camp's record carries the same number from then on.
        return SendCampReply(client, *camp, ++state.steps[campId], 0, 5);
    case 7:
    case 11:
        material = 0;
        return SendCampReply(client, *camp, 0, 0, command);
    case 16:
        return SendCampMinerals(client);
    case 17:
    case 19:
        return SendCampReply(client, *camp, first, 0, command);
    case 18:
        // Here first names the mineral and second says how much to take; the reply carries what is
        // left. From the starting stock, taking 5 of 2001 answers 2001 and 7.
        return SendCampReply(client, *camp, first,
                             TakeMineral(state.campMinerals, static_cast<uint16_t>(first), second), 18);
    case 21:
        material = 0;
        // One request gets two replies: 22 follows 21 at once, without a wait or a further
        // request.
        SendCampReply(client, *camp, 0, 0, 21);
        return SendCampReply(client, *camp, 0, 0, 22);
    case 23:
        return SendCampReply(client, *camp, first, second, 23);
    default:
        return;
    }
}

void AnswerCampRight(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.Skip(4);
    const uint32_t campId = in.U32();
    const ByteView rights = in.Bytes(kRightCount);
    if (!in.Ok())
        return;
    CByteWriter out;
    out.Zeros(4).U32(campId).Bytes(rights);
    client.Send({Command::CharCampRight, out.Take()});
}

void AnswerTakeMaterial(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint32_t campId = in.U32();
    const uint8_t direction = in.U8();
    const uint8_t count = in.U8();
    const uint16_t item = in.U16();
    if (!in.Ok() || !FindCamp(campId))
        return;
    uint8_t& material = client.Server().State<CampState>().material[campId];
    // Direction 1 adds, and every other value empties the camp whatever the count. The sum is made
    // in int and cut to the limit before it is narrowed: 100 and 200 give 100, where a byte would
    // have wrapped to 44.
    material = direction == 1 ? static_cast<uint8_t>(std::min<int>(material + count, kMaterialLimit)) : 0;
    CByteWriter out;
    out.U32(character).U32(campId).U8(direction).U8(count).U16(item);
    client.Send({Command::CharTakeMaterial, out.Take()});
}

void AnswerCastleCommand(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.Skip(12);
    const uint32_t first = in.U32();
    const uint32_t second = in.U32();
    in.Skip(1);
    const uint8_t command = in.U8();
    if (!in.Ok())
        return;
    // Taking comes before sending, so the list already shows the result: once all 9 of mineral
    // 2003 are taken, it has two rows instead of three. Command 11 sends the list unchanged.
    if (command == 12)
        TakeMineral(client.Server().State<CampState>().castleMinerals, static_cast<uint16_t>(first), second);
    if (command == 11 || command == 12)
        SendCastleMinerals(client);
}

void AnswerSiegeArmsConfirm(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint32_t object = in.U32();
    in.Skip(5);
    // The byte is read before Ok is asked, so that the check covers this last read as well.
    if (in.U8() != 3 || !in.Ok())
        return;
    CByteWriter out;
    out.U32(character).U32(object).U8(0).U32(0).U8(3);
    client.Send({Command::CharSiegeArmsCmd, out.Take()});
}
} // namespace

void AddCamps(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharChat, AnswerChat);
    responders.Add(Service::Game, Command::CharCampCmd, AnswerCampCommand);
    responders.Add(Service::Game, Command::CharCampRight, AnswerCampRight);
    responders.Add(Service::Game, Command::CharTakeMaterial, AnswerTakeMaterial);
    responders.Add(Service::Game, Command::CharCastleCmd, AnswerCastleCommand);
    responders.Add(Service::Game, Command::CharSiegeArmsCmd, AnswerSiegeArmsConfirm);
}
} // namespace standin

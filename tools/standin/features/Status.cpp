// The game server's side of the character's attributes: a bonus point is placed while the character has one, and a
// redistribution is taken as the client sends it and becomes the character's. The character enters the world with
// the points and attributes of its slot; a raise is refused once no point is left in the pool.

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <array>

namespace standin
{
namespace
{
constexpr uint16_t kNoPointsLeft = 2;
constexpr size_t kLearnedSkillBlockSize = 164;

/// The world state's record of the character's points, or a copy of it.
struct StatusState
{
    uint16_t unspentPoints = 0;
    std::array<uint16_t, 5> attributes{};

    static StatusState Of(const WorldState& world) { return {world.ownUnspentPoints, world.ownAttributes}; }
    void Into(WorldState& world) const
    {
        world.ownUnspentPoints = unspentPoints;
        world.ownAttributes = attributes;
    }
};

void WriteStats(CByteWriter& out, const StatusState& state)
{
    out.U16(state.unspentPoints);
    for (const uint16_t attribute : state.attributes)
        out.U16(attribute);
}

bool ReadStats(CByteReader& in, StatusState& state)
{
    state.unspentPoints = in.U16();
    for (uint16_t& attribute : state.attributes)
        attribute = in.U16();
    return in.Ok();
}

void AnswerIncreasePoint(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint8_t attribute = in.U8();
    if (!in.Ok() || attribute < 1 || attribute > 5)
        return;
    WorldState& world = client.Server().State<WorldState>();
    StatusState state = StatusState::Of(world);
    uint16_t error = 0;
    if (state.unspentPoints == 0)
        error = kNoPointsLeft;
    else
    {
        --state.unspentPoints;
        ++state.attributes[attribute - 1];
        state.Into(world);
    }
    CByteWriter out;
    WriteStats(out, state);
    out.U32(character);
    client.Send({Command::CharIncreasePoint, out.Take(), error});
}

void AnswerRetrain(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    StatusState wanted;
    if (!ReadStats(in, wanted))
        return;
    uint16_t payment = 0;
    if (request.command == Command::CharStatusRetrainItem)
    {
        payment = in.U16();
        if (!in.Ok())
            return;
    }
    wanted.Into(client.Server().State<WorldState>());
    CByteWriter out;
    WriteStats(out, wanted);
    out.Zeros(kLearnedSkillBlockSize);
    if (request.command == Command::CharStatusRetrainItem)
    {
        // The deed is used up; the purse is as it was.
        CCarried& carried = client.Server().State<CCarried>();
        carried.Take(payment, 1);
        out.U16(payment).U32(carried.Gold());
    }
    client.Send({request.command, out.Take()});
}
} // namespace

void AddStatus(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharIncreasePoint, AnswerIncreasePoint);
    responders.Add(Service::Game, Command::CharStatusRetrain, AnswerRetrain);
    responders.Add(Service::Game, Command::CharStatusRetrainItem, AnswerRetrain);
}
} // namespace standin

// The game server's side of the character's attributes: a bonus point is placed while the character has one, and a
// redistribution is taken as the client sends it and becomes the character's. The character enters the world without
// bonus points, so a raise is refused until a redistribution has left some in the pool.

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"

#include <array>

namespace standin
{
namespace
{
constexpr uint16_t kNoPointsLeft = 2;
constexpr size_t kLearnedSkillBlockSize = 164;
constexpr uint32_t kGold = 5000;

struct StatusState
{
    uint16_t unspentPoints = 0;
    std::array<uint16_t, 5> attributes{};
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
    StatusState& state = client.Server().State<StatusState>();
    uint16_t error = 0;
    if (state.unspentPoints == 0)
        error = kNoPointsLeft;
    else
    {
        --state.unspentPoints;
        ++state.attributes[attribute - 1];
    }
    CByteWriter out;
    WriteStats(out, state);
    out.U32(character);
    client.Send({Command::CharIncreasePoint, out.Take(), error});
}

void AnswerRetrain(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    StatusState& state = client.Server().State<StatusState>();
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
    state = wanted;
    CByteWriter out;
    WriteStats(out, state);
    out.Zeros(kLearnedSkillBlockSize);
    if (request.command == Command::CharStatusRetrainItem)
        out.U16(payment).U32(kGold);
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

// The option window's refusal flags: the stand-in takes what the client sends and confirms it, as a server would.

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"

namespace standin
{
namespace
{
void AnswerControlOption(CConnection& client, const Request& request)
{
    const Bytes body = request.Body();
    CByteReader in(body);
    const uint32_t characterId = in.U32();
    const uint16_t options = in.U16();
    if (!in.Ok())
        return;
    CByteWriter out;
    out.U32(characterId).U16(options);
    client.Send({Command::CharControlOption, out.Take()});
}
} // namespace

void AddOptions(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharControlOption, AnswerControlOption);
}
} // namespace standin

// The quick-slot bar's moves and the skill panel's forgetting: the stand-in grants each as a server would, echoing
// what the client asked for.

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"

namespace standin
{
namespace
{
void AnswerQuickSlotMove(CConnection& client, const Request& request)
{
    const Bytes body = request.Body();
    CByteReader in(body);
    const uint16_t source = in.U16();
    const uint16_t target = in.U16();
    const uint8_t swap = in.U8();
    if (!in.Ok())
        return;
    CByteWriter out;
    out.U16(source).U16(target).U8(swap);
    client.Send({Command::CharQuickSlotMove, out.Take()});
}

void AnswerSkillErase(CConnection& client, const Request& request)
{
    const Bytes body = request.Body();
    CByteReader in(body);
    const uint32_t characterId = in.U32();
    const uint16_t skillId = in.U16();
    const uint8_t entry = in.U8();
    in.Skip(1);
    const uint16_t scroll = in.U16();
    if (!in.Ok())
        return;
    CByteWriter out;
    out.U32(characterId).U16(skillId).U8(entry).U8(0).U16(scroll);
    client.Send({Command::CharSkillErase, out.Take()});
}
} // namespace

void AddSlots(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharQuickSlotMove, AnswerQuickSlotMove);
    responders.Add(Service::Game, Command::CharSkillErase, AnswerSkillErase);
}
} // namespace standin

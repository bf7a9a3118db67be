// The quick-slot bar's moves and the skill panel's forgetting: the stand-in grants each as a server would, echoing
// what the client asked for, and keeps the bar for the character's next login.

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/QuickSlots.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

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
    const uint16_t id = in.U16();
    const uint8_t grade = in.U8();
    const uint8_t level = in.U8();
    if (!in.Ok())
        return;
    // The character login hands every skill over at grade 0 and level 1.
    constexpr QuickSlotRecord kLearned{.grade = 0, .level = 1};
    client.Server().State<CQuickSlots>().Apply(
        client.Server().State<WorldState>().characterId,
        {.source = source, .target = target, .swapFlag = swap, .id = id, .grade = grade, .level = level}, kLearned);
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

// Duels with the other player: she takes up every challenge, and the duel ends when her hit points run low.

#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

namespace standin
{
namespace
{
// Sub-commands of the duel command.
constexpr uint8_t kPropose = 0;
constexpr uint8_t kAccept = 1;

void AnswerCharDuelCmd(CConnection& client, const Request& request)
{
    WorldState& world = client.Server().State<WorldState>();
    CByteReader in = request.Reader();
    const uint32_t asker = in.U32();
    const uint32_t other = in.U32();
    const uint8_t command = in.U8();
    // Refusals and answers to her own challenges need no reply.
    if (!in.Ok() || command != kPropose || other != world.other.id || world.duel)
        return;
    world.duel = true;
    world.other.hitPoints = WorldState::kOtherMaxHitPoints;
    CByteWriter out;
    out.U32(other).U32(asker).U8(kAccept);
    client.Send({.command = Command::CharDuelCmd, .body = out.Take()});
}
} // namespace

void AddDuel(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharDuelCmd, AnswerCharDuelCmd);
}
} // namespace standin

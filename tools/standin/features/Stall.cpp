// The other player keeps a stall: once the character is in the world and moves, the server names her stall, so that
// her sign board shows and a click on her name goes in. Every entry into the world tells it anew, since the client
// forgets the world's boards when it leaves it.

#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

namespace standin
{
/// What the other player's stall has told since the character entered the world.
struct OtherStallState
{
    bool announced = false;
};

namespace
{
constexpr size_t kTitleSize = 32;
constexpr std::string_view kOtherTitle = "Maren's draughts";

void ForgetAnnouncement(CConnection& client, const Request&)
{
    client.Server().State<OtherStallState>().announced = false;
}

void AnnounceOtherStall(CConnection& client, const Request&)
{
    OtherStallState& state = client.Server().State<OtherStallState>();
    if (state.announced)
        return;
    state.announced = true;
    CByteWriter out;
    out.U32(client.Server().State<WorldState>().other.id).FixedText(kOtherTitle, kTitleSize);
    client.Send({.command = Command::CharStallOpen, .body = out.Take()});
}
} // namespace

void AddStall(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharLogin, ForgetAnnouncement);
    responders.Add(Service::Game, Command::CharMove, AnnounceOtherStall);
}
} // namespace standin

#include "tests/support/scenario/Invitations.h"

#include "client/net/protocol/Command.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/WorldState.h"

namespace test
{
void SendPartyInvitation(CScenario& game)
{
    CByteWriter out;
    out.Zeros(36).FixedText(standin::WorldState::kOtherName, 16).Zeros(4);
    out.U32(game.Server().State<standin::WorldState>().other.id).U32(0).Zeros(4).U8(0);
    game.Server().WaitForClient(standin::Service::Game).Send({.command = Command::CharPartyCmd, .body = out.Take()});
}
} // namespace test

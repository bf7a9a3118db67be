#include "tests/support/scenario/Invitations.h"

#include "client/net/protocol/Command.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/WorldState.h"

namespace test
{
void SendPartyInvitation(CScenario& game)
{
    SendPartyInvitation(game.Server().WaitForClient(standin::Service::Game),
                        game.Server().State<standin::WorldState>().other.id, standin::WorldState::kOtherName);
}

void SendPartyInvitation(standin::CConnection& game, uint32_t inviter, std::string_view name)
{
    CByteWriter out;
    // Puts the inviter at offset 56 (36 + 16 + 4).
    out.Zeros(36).FixedText(name, 16).Zeros(4);
    out.U32(inviter).U32(0).Zeros(4).U8(0);
    game.Send({.command = Command::CharPartyCmd, .body = out.Take()});
}
} // namespace test

// The ends of a character's stay in the world, which its play time counts up to: the logout, and the user login of
// the return to the character select. The character login begins the stay (World.cpp).

#include "tools/standin/PlayTime.h"
#include "tools/standin/Server.h"

namespace standin
{
namespace
{
void EndStay(CConnection& client, const Request&)
{
    client.Server().State<PlayTimeState>().EndStay();
}

/// A logout that names another character than the one in the world ends nothing.
void EndStayOnLogout(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    PlayTimeState& state = client.Server().State<PlayTimeState>();
    if (in.Ok() && character != 0 && character == state.staying)
        state.EndStay();
}
} // namespace

void AddPlayTime(CResponders& responders)
{
    responders.Add(Service::Auth, Command::UserLogin, EndStay);
    responders.Add(Service::Game, Command::CharLogout, EndStayOnLogout);
}
} // namespace standin

// The game server's end of a character's stay: the logout that the client sends when its count has run out is
// answered by closing the game link, as the server does. A logout that names another character than the one in the
// world is not this client's to send, and changes nothing.

#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

namespace standin
{
namespace
{
void AnswerCharLogout(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    if (!in.Ok() || character == 0 || character != client.Server().State<WorldState>().characterId)
        return;
    client.Close();
}
} // namespace

void AddLogout(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharLogout, AnswerCharLogout);
}
} // namespace standin

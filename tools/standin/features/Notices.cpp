#include "tools/standin/Responders.h"

namespace standin
{
/// Requests that only tell the game server something, here the weapon set or the riding that the player switched to.
/// A game server answers them with nothing, and so does the stand-in.
void AddNotices(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharStatusFlag, [](CConnection&, const Request&) {});
}
} // namespace standin

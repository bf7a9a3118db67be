#pragma once

#include "tools/standin/Connection.h"

#include <cstdint>

namespace standin
{
/// Gives the character in the world that much experience and tells the client. Once its experience reaches what its
/// level needs, the character rises a level as the client expects of a game server: the experience keeps only what
/// lies beyond the level's need (as the client itself counts it on the award), its class's growth joins its
/// attributes, its bars fill, and the level-up notice follows the award.
void AwardExperience(CConnection& client, uint32_t amount);
} // namespace standin

#pragma once

// Valid packets of every command that the client takes: those that the stand-in sent on the way into the world, and,
// for each command of the two links, one made to the length that its reader wants.

#include "tools/standin/Server.h"

#include <cstdint>
#include <vector>

namespace hostile
{
/// Three made packets for each command of the game link's table: one of a pattern of small bytes, and two of zeros
/// and ones with the own character's id where most of them keep the character that they are about.
std::vector<standin::Packet> MadeGamePackets(uint32_t ownId);

/// One made packet for each reply of the authentication link.
std::vector<standin::Packet> MadeAuthPackets();

/// What the stand-in sent on the service, each distinct packet once.
std::vector<standin::Packet> SentPackets(const standin::CServer& server, standin::Service service);
} // namespace hostile

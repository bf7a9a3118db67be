#pragma once

// A game link to the stand-in server for tests that only look at the requests the client sends.

#include "client/net/ClientSocket.h"
#include "tools/standin/Server.h"

namespace test
{
/// Connects `socket` to the stand-in's game service with a link that takes the game slot as the game's own link does
/// and reads nothing but the command of each packet, which it releases. True once the link holds the slot.
bool OpenQuietGameLink(CClientSocket& socket);

/// Sends a request that always goes out on the game link and waits until `server` has it: whatever was sent before
/// has arrived by then.
void FlushGameLink(const standin::CServer& server);
} // namespace test

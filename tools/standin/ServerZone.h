#pragma once

#include "common/base/Bytes.h"

#include <cstdint>

namespace standin
{
class CServer;

/// The body of the reply that names the game server for a channel of a zone: the server's own game service, whichever
/// of its services is asked.
Bytes ServerZoneBody(const CServer& server, uint8_t channel, uint8_t zone);
} // namespace standin

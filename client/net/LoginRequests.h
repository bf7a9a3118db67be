#pragma once

// The first request of each link. Both forget the game server's address of the last hand-over, then go out on their
// link, or to the null handler when there is none.

#include "client/net/protocol/WireTypes.h"

#include <string_view>

class CClientSocket;

/// Adds the serial number of drive C:. `loginFlags` takes the `kLogin...` bits of AuthPackets.h.
bool SendAuthAccount(CClientSocket& socket, std::string_view accountName, std::string_view passwordField,
                     uint32_t clientVersion, uint16_t loginFlags);

/// Refused when the account or the character is 0.
bool SendCharLogin(CClientSocket& socket, uint32_t accountId, CreatureId characterId, uint32_t userId);

/// 0 when the drive cannot be read.
uint32_t GetVolumeSerial(char driveLetter);

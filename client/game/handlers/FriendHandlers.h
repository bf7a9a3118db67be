#pragma once

// The friend and reject lists, the fame report, and what other characters ask the player's consent for.

#include "client/net/protocol/Reply.h"

class CGameEventHandler;

bool ParseCharFriendAck(CGameEventHandler& link, PacketBytes packet);
bool ParseCharFriendDB(CGameEventHandler& link, PacketBytes packet);
bool ParseCharFriendAdd(CGameEventHandler& link, PacketBytes packet);
bool ParseCharFameInfo(CGameEventHandler& link, PacketBytes packet);
/// A resurrection offer is asked only while the player is dead, another request only while alive.
bool ParseCharAuthorizePanel(CGameEventHandler& link, PacketBytes packet);

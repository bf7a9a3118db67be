#pragma once

// The handlers of entering and moving in the world: the character login and the storage reply that completes the
// entry, the zone and server moves, the joystick bindings, the movement notices and the creature broadcast.

#include "client/net/protocol/Reply.h"

class CGameEventHandler;

bool ParseCharLogin(CGameEventHandler& link, PacketBytes packet);
bool ParseCharDepositInfo(CGameEventHandler& link, PacketBytes packet);
bool ParseCharMoveZone(CGameEventHandler& link, PacketBytes packet);
bool ParseCharServerZone(CGameEventHandler& link, PacketBytes packet);
bool ParseCharKeyInfo(CGameEventHandler& link, PacketBytes packet);
bool ParseCharMove(CGameEventHandler& link, PacketBytes packet);
bool ParseCharMonsterMove(CGameEventHandler& link, PacketBytes packet);
bool ParseCharBroadcast(CGameEventHandler& link, PacketBytes packet);

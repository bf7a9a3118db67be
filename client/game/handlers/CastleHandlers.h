/*
 * Declares the packet handlers for sieges and wars, all with one signature: the event handler they
 * were called from, the packet's bytes and a bool result. Each one reads its own packet type and
 * applies it to shared game state, so nothing is handed back to the caller.
 */
#pragma once

// The handlers of castles, camps, siege objects, battle grounds and wars.

#include "client/net/protocol/Reply.h"

// A forward declaration is enough because the handlers take the link by reference; code that uses
// its members needs the full class.
class CGameEventHandler;

bool ParseCharNewSiegeBroadCast(CGameEventHandler& link, PacketBytes packet);

bool ParseCharCastleInfo(CGameEventHandler& link, PacketBytes packet);
bool ParseCharCreateCamp(CGameEventHandler& link, PacketBytes packet);
bool ParseCharCastleRight(CGameEventHandler& link, PacketBytes packet);
bool ParseCharCampRight(CGameEventHandler& link, PacketBytes packet);
bool ParseCharCastleFlag(CGameEventHandler& link, PacketBytes packet);
bool ParseCharCastleTaxInfo(CGameEventHandler& link, PacketBytes packet);
bool ParseCharTakeMaterial(CGameEventHandler& link, PacketBytes packet);
bool ParseCharCastleUpgradeInfo(CGameEventHandler& link, PacketBytes packet);
bool ParseCharCastleState(CGameEventHandler& link, PacketBytes packet);
bool ParseCharTakeCastleJewel(CGameEventHandler& link, PacketBytes packet);
bool ParseCharCastleMineral(CGameEventHandler& link, PacketBytes packet);
bool ParseCharCastleNotice(CGameEventHandler& link, PacketBytes packet);
bool ParseCharOwnCreatureFlag(CGameEventHandler& link, PacketBytes packet);

// These two each cover a whole family of actions: a command byte inside the reply picks the
// change, and an error code picks a text from that handler's own table.
bool ParseCharCastleCmd(CGameEventHandler& link, PacketBytes packet);
bool ParseCharCampCmd(CGameEventHandler& link, PacketBytes packet);

bool ParseCharSiegeArmsCreate(CGameEventHandler& link, PacketBytes packet);
bool ParseCharSiegeArmsCmd(CGameEventHandler& link, PacketBytes packet);

bool ParseCharWarState(CGameEventHandler& link, PacketBytes packet);
bool ParseCharMapMarker(CGameEventHandler& link, PacketBytes packet);
bool ParseCharWarMessage(CGameEventHandler& link, PacketBytes packet);

bool ParseCharBGRoomList(CGameEventHandler& link, PacketBytes packet);
bool ParseCharBGResult(CGameEventHandler& link, PacketBytes packet);
bool ParseCharBGMoveZone(CGameEventHandler& link, PacketBytes packet);
bool ParseCharBGExchange(CGameEventHandler& link, PacketBytes packet);
bool ParseCharWorldWeaponInfo(CGameEventHandler& link, PacketBytes packet);

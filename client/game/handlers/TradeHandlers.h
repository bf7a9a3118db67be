#pragma once

// The handlers of trading between players and of the storage: the exchange (33, 72), gold moving between containers
// (71), the storage's steps (92), and the stalls of players and the shops of camps (94 to 97). The storage's contents
// on entering the world (93) are the world's handlers'.

#include "client/net/protocol/Reply.h"

class CGameEventHandler;

bool ParseCharExchangeCmd(CGameEventHandler& link, PacketBytes packet);
bool ParseCharExchangeItem(CGameEventHandler& link, PacketBytes packet);
bool ParseCharTransferGold(CGameEventHandler& link, PacketBytes packet);
bool ParseCharDepositCmd(CGameEventHandler& link, PacketBytes packet);
bool ParseCharStallOpen(CGameEventHandler& link, PacketBytes packet);
bool ParseCharStallRegisterItem(CGameEventHandler& link, PacketBytes packet);
bool ParseCharStallEnter(CGameEventHandler& link, PacketBytes packet);
bool ParseCharStallItemInfo(CGameEventHandler& link, PacketBytes packet);
